#pragma once
// Shared ownership for men, moves and search results.
//
// Men, moves and results are shared by the board, the history, the legal-move
// lists and the principal-variation chains, and a move can be handed from the
// engine thread to a front-end. Counts are atomic so that any thread may drop
// its last reference; chains only ever point one ply deeper, so no cycles form.
// Moves and results are made and dropped millions of times per search, so
// their storage comes from a per-thread free list instead of the heap.

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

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

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CORVALT_NO_POOL 1
#endif

// Fixed-size blocks recycled through a free list of the thread that frees
// them. A block freed on another thread simply joins that thread's list.
// Blocks are never given back; each chunk stays listed so it stays reachable.
// Sanitizer builds use the plain heap so that lifetime faults are still seen.
template <class T>
class Pooled {
 public:
#ifndef CORVALT_NO_POOL
  static void* operator new(std::size_t size) {
    if (size != sizeof(T)) return ::operator new(size);
    Block*& head = FreeList();
    if (!head) Refill(head);
    Block* block = head;
    head = block->next;
    return block;
  }
  static void operator delete(void* object, std::size_t size) {
    if (size != sizeof(T)) return ::operator delete(object);
    Block*& head = FreeList();
    Block* block = static_cast<Block*>(object);
    block->next = head;
    head = block;
  }

 private:
  union Block {
    Block* next;
    alignas(T) unsigned char storage[sizeof(T)];
  };
  static constexpr std::size_t CHUNK = 512;

  static Block*& FreeList() {
    thread_local Block* head = nullptr;
    return head;
  }
  static void Refill(Block*& head) {
    Block* chunk = new Block[CHUNK];
    static std::vector<Block*>* chunks = new std::vector<Block*>;
    static std::atomic_flag busy = ATOMIC_FLAG_INIT;
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    chunks->push_back(chunk);
    busy.clear(std::memory_order_release);
    for (std::size_t i = 0; i < CHUNK; ++i) {
      chunk[i].next = head;
      head = &chunk[i];
    }
  }
#endif
};
