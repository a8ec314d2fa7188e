#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "move.h"
#include "position.h"

// The engine's monitor, the one lock of the program: a mutex with a
// condition that the engine thread waits on for requests.
//
// A wake-up is a deliberate act: the waker marks it under the lock, and a
// waiter returns only for a marked one. A spurious return from the platform's
// wait would otherwise let the engine thread look at the position while a
// front-end is changing it.
class Monitor {
 public:
  std::mutex mutex;

  // Take the lock, wake every waiter, give the lock up.
  void WakeAll() {
    std::lock_guard<std::mutex> hold(mutex);
    NotifyAll(hold);
  }
  // Wake every waiter; the caller holds the lock.
  void NotifyAll(const std::lock_guard<std::mutex>&) { Notify(); }
  // Drop a wake-up that came while nobody waited, as the platform's own
  // condition would; the caller holds the lock.
  void Forget(const std::unique_lock<std::mutex>&) { woken = false; }
  // Give the lock up until woken, then take it again.
  void Wait(std::unique_lock<std::mutex>& hold) {
    wakeUp.wait(hold, [this] { return woken; });
    woken = false;
  }

 private:
  void Notify() {
    woken = true;
    wakeUp.notify_all();
  }

  std::condition_variable wakeUp;
  bool woken = false;
};

// The game controller: owns the one position and its legal moves, and on
// request searches on its own named thread and plays the chosen move.
class Engine {
 public:
  // Levels of thinking output
  static constexpr int OFF = 0;
  static constexpr int TERSE = 1;
  static constexpr int NORMAL = 2;
  static constexpr int VERBOSE = 3;

  explicit Engine(std::string name);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The thread
  void start();
  void join();
  const std::string& getName() const { return name; }
  void run();

  // Requests from the front-ends
  void StartThinking();
  void Quit();
  Ref<Move> HumanMove(const std::string& text);
  Ref<Move> ComputerMove();
  Ref<Move> IsLegalMove(const std::string& text) const;
  void Reset();
  MoveList& getImmediateMoves() { return immediateMoves; }
  void DetermineImmediateMoves();
  Position& GetCurrentPosition() { return theBoard; }

  const int LOOK_AHEAD_PLY = 5;
  const int MAXIMUM_DEPTH = 6;

 private:
  friend class EngineTestAccess;

  // The search
  double Analyse();
  SearchResult BuildTree(int depth, int alpha, int beta);
  template <class List> SearchResult SearchMoves(const List& moves, int depth, int alpha, int beta);
  Ref<Move> Keep(const Ref<Move>& move, SearchResult&& below);
  Ref<Move> Keep(const PlainMove& move, SearchResult&& below);
  void Report(const Move& move, const SearchResult& result, int score);
  std::string Thinking(const Move& move) const;
  void SortMoves();
  void Shuffle();
  static double SteadyMillis();

  void AnnounceRunning();

  std::string name;
  std::thread thread;
  std::condition_variable started;  // with engineLock: the thread has made its first test
  bool running = false;             // guarded by engineLock
  int requestedDepth = 0;
  int maxSearchDepth = 0;
  // Where the search reads the time, in milliseconds; a test may fix the
  // time a search takes by putting a clock of its own here.
  std::function<double()> clock = SteadyMillis;

 public:
  Position theBoard;
  std::atomic<int> debug{TERSE};

 private:
  std::atomic<bool> interrupted{false};
  std::atomic<bool> exiting{false};

 public:
  std::atomic<bool> random{true};

 private:
  bool thinking = false;  // guarded by engineLock

 public:
  Monitor engineLock;

 private:
  int movesCalculated = 0;
  int rootMoveTotal = 0;
  double startTime = 0;
  double movesPerSecond = 0;
  MoveList immediateMoves;
  Ref<SearchResult> bestMove;
};
