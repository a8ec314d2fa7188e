#pragma once
// Shared ownership for men, moves and search results.
//
// Men, moves and results are shared by the board, the history, the legal-move
// lists and the principal-variation chains, and a move can be handed from the
// engine thread to a front-end. Counts are atomic so that any thread may drop
// its last reference; chains only ever point one ply deeper, so no cycles form.

#include <atomic>
#include <cstddef>
#include <utility>

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) : refs(0) {}
  RefCounted& operator=(const RefCounted&) { return *this; }

 private:
  template <class T> friend class Ref;
  mutable std::atomic<int> refs{0};
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : p(object) { Retain(); }
  Ref(const Ref& other) : p(other.p) { Retain(); }
  Ref(Ref&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& other) : p(other.get()) { Retain(); }
  ~Ref() { Release(); }

  Ref& operator=(const Ref& other) {
    Ref(other).swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    Ref(std::move(other)).swap(*this);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Release();
    p = nullptr;
    return *this;
  }

  T* get() const { return p; }
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
  void swap(Ref& other) noexcept { std::swap(p, other.p); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.p == b.p; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.p == nullptr; }

 private:
  void Retain() const {
    if (p) p->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void Release() {
    if (p && p->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p;
  }

  T* p = nullptr;
};
