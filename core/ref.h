#pragma once
// Shared ownership for men, moves and search results.
//
// Men, moves and results are shared by the board, the history, the legal-move
// lists and the principal-variation chains, and a move can be handed from the
// engine thread to a front-end. Counts are atomic so that any thread may drop
// its last reference; chains only ever point one ply deeper, so no cycles form.
// Moves and results are made and dropped many times in every search, so
// their storage comes from pools of blocks that each thread keeps at hand,
// instead of the heap.

#include <atomic>
#include <cstddef>
#include <mutex>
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

// Fixed-size blocks for objects of type T, recycled through free lists.
//
// Each thread keeps up to two batches of free blocks of its own, so that the
// search takes and gives back blocks without a lock. Beyond that, whole
// batches go to a depot that all threads share, and a thread that runs dry
// takes a batch from there before it makes new blocks. So blocks that one
// thread frees for another (the main thread starting a new game frees the
// moves the engine thread made) come back into use instead of piling up.
// Blocks are never given back to the heap; each chunk stays listed so it stays
// reachable.
template <class T>
class BlockPool {
 public:
  static constexpr std::size_t BATCH = 512;

  static void* Allocate() {
    Cache& cache = Local();
    if (!cache.loaded.head) cache.Reload();
    return cache.loaded.Pop();
  }
  static void Free(void* object) {
    Cache& cache = Local();
    if (cache.loaded.count == BATCH) cache.Unload();
    cache.loaded.Push(static_cast<Block*>(object));
  }
  // The chunks of BATCH blocks taken from the heap so far.
  static std::size_t Chunks() {
    std::lock_guard<std::mutex> hold(Depot().mutex);
    return Depot().chunks.size();
  }

 private:
  union Block {
    Block* next;
    alignas(T) unsigned char storage[sizeof(T)];
  };
  struct List {
    Block* head = nullptr;
    std::size_t count = 0;

    void Push(Block* block) {
      block->next = head;
      head = block;
      ++count;
    }
    Block* Pop() {
      Block* block = head;
      head = block->next;
      --count;
      return block;
    }
  };
  struct Shared {
    std::mutex mutex;
    std::vector<List> full;  // batches of BATCH blocks
    std::vector<Block*> chunks;
  };
  // A thread's own blocks: `loaded` is used first; `spare` is either empty
  // or a full batch.
  struct Cache {
    List loaded;
    List spare;

    // `loaded` is empty. Kept out of line, so that the common path stays
    // small enough to be inlined where moves are made.
    [[gnu::noinline]] void Reload() {
      if (spare.count) {
        std::swap(loaded, spare);
        return;
      }
      Shared& depot = Depot();
      std::lock_guard<std::mutex> hold(depot.mutex);
      if (!depot.full.empty()) {
        loaded = depot.full.back();
        depot.full.pop_back();
        return;
      }
      Block* chunk = new Block[BATCH];
      depot.chunks.push_back(chunk);
      for (std::size_t i = 0; i < BATCH; ++i) loaded.Push(&chunk[i]);
    }
    // `loaded` is full.
    [[gnu::noinline]] void Unload() {
      if (spare.count) {
        Shared& depot = Depot();
        std::lock_guard<std::mutex> hold(depot.mutex);
        depot.full.push_back(spare);
      }
      spare = loaded;
      loaded = List();
    }
  };

  static Cache& Local() {
    thread_local Cache cache;
    return cache;
  }
  static Shared& Depot() {
    static Shared* depot = new Shared;
    return *depot;
  }
};

// Gives T its storage from the block pool of its type. Sanitizer builds use
// the plain heap so that lifetime faults are still seen.
template <class T>
class Pooled {
 public:
#ifndef CORVALT_NO_POOL
  static void* operator new(std::size_t size) {
    return size == sizeof(T) ? BlockPool<T>::Allocate() : ::operator new(size);
  }
  static void operator delete(void* object, std::size_t size) {
    if (size == sizeof(T))
      BlockPool<T>::Free(object);
    else
      ::operator delete(object);
  }
#endif
};
