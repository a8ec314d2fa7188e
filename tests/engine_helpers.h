#pragma once
// Shared by the evaluation, search and engine tests: a front-end that records
// every report, and test-only access to the engine's private search state.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board_fixture.h"
#include "engine.h"
#include "io_interface.h"

namespace corvalt_test {

// One call of the front-end contract, as the engine made it.
struct Report {
  enum Kind { MESSAGE, THINKING, MOVE_MADE, START, FINISHED };
  explicit Report(Kind kind) : kind(kind), thread(std::this_thread::get_id()) {}
  Kind kind;
  std::thread::id thread;
  int depth = 0;
  int score = 0;
  double time = 0;
  int nodes = 0;
  std::string line;
  Ref<Move> move;
  std::string moveText;  // taken on the reporting thread, while the move is still the engine's to read
  int nodesPerSecond = 0;
};

// Records every call under its own lock, so that the main thread can wait for
// the engine thread's reports. An optional hook runs on the reporting thread
// after the call is recorded and outside the recorder's lock.
class RecordingInterface : public IOInterface {
 public:
  std::function<void(const Report&)> hook;

  void Message(const std::string& text) override {
    Report r(Report::MESSAGE);
    r.line = text;
    Add(std::move(r));
  }
  void Thinking(int depth, int score, double time, int nodes, const std::string& line) override {
    Report r(Report::THINKING);
    r.depth = depth;
    r.score = score;
    r.time = time;
    r.nodes = nodes;
    r.line = line;
    Add(std::move(r));
  }
  void MoveMade(const Ref<Move>& move) override {
    Report r(Report::MOVE_MADE);
    r.move = move;
    if (move) r.moveText = move->AsCommand();
    Add(std::move(r));
  }
  void Start() override { Add(Report(Report::START)); }
  void Finished(double time, int nodes, const Ref<Move>& move, int nodesPerSecond) override {
    Report r(Report::FINISHED);
    r.time = time;
    r.nodes = nodes;
    r.move = move;
    if (move) r.moveText = move->AsCommand();
    r.nodesPerSecond = nodesPerSecond;
    Add(std::move(r));
  }

  std::vector<Report> Reports() {
    std::lock_guard<std::mutex> hold(mutex);
    return reports;
  }
  std::vector<Report> Reports(Report::Kind kind) {
    std::vector<Report> out;
    for (Report& r : Reports())
      if (r.kind == kind) out.push_back(std::move(r));
    return out;
  }
  void Clear() {
    std::lock_guard<std::mutex> hold(mutex);
    reports.clear();
  }

  // Waits until this many reports of the kind have arrived. The bound only
  // keeps a broken engine from hanging the run; it is far above any real
  // search here.
  bool WaitFor(Report::Kind kind, size_t count = 1, std::chrono::seconds bound = std::chrono::seconds(120)) {
    std::unique_lock<std::mutex> hold(mutex);
    return arrived.wait_for(hold, bound, [&] {
      size_t seen = 0;
      for (const Report& r : reports)
        if (r.kind == kind) ++seen;
      return seen >= count;
    });
  }

 private:
  void Add(Report r) {
    {
      std::lock_guard<std::mutex> hold(mutex);
      reports.push_back(r);
    }
    arrived.notify_all();
    if (hook) hook(r);
  }

  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<Report> reports;
};

// An engine on a FEN setup, searching deterministically.
inline void Prepare(Engine& engine, const std::string& fen, int debug = Engine::TERSE) {
  PositionTestAccess::LoadFen(engine.theBoard, fen);
  engine.DetermineImmediateMoves();
  engine.random = false;
  engine.debug = debug;
}

// Two searches that reported alike, apart from the times.
inline void ExpectSameReports(const std::vector<Report>& a, const std::vector<Report>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("report " + std::to_string(i));
    EXPECT_EQ(a[i].kind, b[i].kind);
    EXPECT_EQ(a[i].depth, b[i].depth);
    EXPECT_EQ(a[i].score, b[i].score);
    EXPECT_EQ(a[i].nodes, b[i].nodes);
    EXPECT_EQ(a[i].line, b[i].line);
  }
}

// The moves of a thinking line, move numbers left out.
inline std::vector<std::string> LineMoves(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> moves;
  for (std::string word; in >> word;)
    if (word.back() != '.') moves.push_back(word);
  return moves;
}

// Points the engine's front-end reference at a recorder for one test.
class UseInterface {
 public:
  explicit UseInterface(IOInterface& ui) : previous(CorvaltChess::userInterface) { CorvaltChess::userInterface = &ui; }
  ~UseInterface() { CorvaltChess::userInterface = previous; }
  UseInterface(const UseInterface&) = delete;
  UseInterface& operator=(const UseInterface&) = delete;

 private:
  IOInterface* previous;
};

}  // namespace corvalt_test

// Test-only access to the engine's private search. Called on the main thread
// while the engine thread is not running, or after it has reported.
class EngineTestAccess {
 public:
  static double Analyse(Engine& e) { return e.Analyse(); }
  static Ref<SearchResult> BuildTree(Engine& e, int depth, int alpha, int beta) {
    return Ref<SearchResult>(new SearchResult(e.BuildTree(depth, alpha, beta)));
  }
  static void SetDepths(Engine& e, int requested, int maximum) {
    e.requestedDepth = requested;
    e.maxSearchDepth = maximum;
  }
  static int RequestedDepth(const Engine& e) { return e.requestedDepth; }
  static void ClearCounts(Engine& e) { e.movesCalculated = e.rootMoveTotal = 0; }
  static std::string Thinking(const Engine& e, const Move& m) { return e.Thinking(m); }
  static int MovesCalculated(const Engine& e) { return e.movesCalculated; }
  static double MovesPerSecond(const Engine& e) { return e.movesPerSecond; }
  static Ref<SearchResult> BestMove(const Engine& e) { return e.bestMove; }
  static std::thread::id ThreadId(const Engine& e) { return e.thread.get_id(); }
  // Before the engine thread starts, or while it is not searching.
  static void SetClock(Engine& e, std::function<double()> clock) { e.clock = std::move(clock); }
};
