// The search on a fixed set of positions, random off and no thinking output.
// The total of moves generated is the bench signature: with random off the
// search is deterministic, so the signature moves only when its behaviour does.
//   corvalt-bench                 the fixed set
//   corvalt-bench MOVES...        one position, reached by coordinate moves
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "io_interface.h"

namespace {
// A named position, reached from the start by playing the blank-separated coordinate moves in
// order; an empty string leaves the starting position.
struct BenchPosition {
  const char* name;
  std::string moves;
};

// The shared start of the two endgame entries, which differ only in Black's last move appended to
// it.
const std::string ROOK_ENDGAME =
    "e2e4 e7e5 g1f3 b8c6 d2d4 e5d4 f3d4 c6d4 d1d4 d8f6 d4f6 g8f6 f1d3 f8c5 b1c3 d7d6 c1g5 c8g4 g5f6 g7f6 "
    "h2h3 g4e6 c3d5 e6d5 e4d5 e8c8 e1c1 h8e8 h1e1 e8e1 d1e1";

const BenchPosition POSITIONS[] = {
    {"start", ""},
    {"ruy-lopez", "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6"},
    {"two-knights", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 f3g5 d7d5 e4d5 f6d5"},
    {"najdorf-6bg5", "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 c1g5 e7e6 f2f4"},
    {"qgd-castled", "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5 f8e7 e2e3 e8g8 g1f3 b8d7 a1c1 c7c6 f1d3 d5c4 d3c4"},
    {"muzio-gambit", "e2e4 e7e5 f2f4 e5f4 g1f3 g7g5 f1c4 g5g4 e1g1 g4f3 d1f3 d8f6"},
    {"en-passant", "e2e4 d7d5 e4e5 f7f5 e5f6 g8f6 d2d4 b8c6 g1f3 c8g4"},
    {"rook-endgame", ROOK_ENDGAME + " c8b8"},
    {"mate-ties", ROOK_ENDGAME + " c8d7"},
};

// Waits for the engine's Finished and keeps what it reports.
class BenchInterface : public IOInterface {
 public:
  void Message(const std::string&) override {}
  void Thinking(int, int, double, int, const std::string&) override {}
  void MoveMade(const Ref<Move>&) override {}
  void Start() override {}
  // Runs on the engine thread; taking the same mutex as Await makes every field written here
  // visible to the main thread once it wakes. A null move is shown as none.
  void Finished(double t, int n, const Ref<Move>& m, int) override {
    std::lock_guard<std::mutex> hold(mutex);
    time = t;
    nodes = n;
    move = m ? m->AsCommand() : "none";
    done = true;
    finished.notify_all();
  }
  // The predicate covers a Finished that came before the wait began as well as spurious wake-ups,
  // so this returns only after a real report.
  void Await() {
    std::unique_lock<std::mutex> hold(mutex);
    finished.wait(hold, [this] { return done; });
  }

  double time = 0;
  int nodes = 0;
  std::string move;

 private:
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
};
}  // namespace

// Any arguments replace the fixed set with a single position named given.
int main(int argc, char** argv) {
  std::vector<BenchPosition> positions(std::begin(POSITIONS), std::end(POSITIONS));
  if (argc > 1) {
    std::string moves;
    // Each argument is followed by a blank; the stream read below skips the trailing one.
    for (int i = 1; i < argc; ++i) moves += std::string(argv[i]) + " ";
    positions = {{"given", moves}};
  }
  long long totalNodes = 0;
  double totalTime = 0;
  std::printf("%-14s %10s %9s %12s  %s\n", "position", "moves", "ms", "moves/s", "move");
  for (const BenchPosition& position : positions) {
    // A fresh reporter and engine for each position, so no done flag or search state carries over.
    // The engine is declared after the reporter, so it is destroyed first and its thread is
    // stopped before the reporter it reports to goes away.
    BenchInterface report;
    // Installed before any move is played, because HumanMove reports each move through
    // userInterface.
    CorvaltChess::userInterface = &report;
    Engine engine("CorvaltChessEngine");
    engine.random = false;
    engine.debug = Engine::OFF;
    std::istringstream moves(position.moves);
    for (std::string text; moves >> text;) {
      if (!engine.HumanMove(text)) {
        std::fprintf(stderr, "%s: %s is not legal\n", position.name, text.c_str());
        return 2;
      }
    }
    // start returns only once the engine thread has made its first test and is waiting, so the
    // request from StartThinking reaches a waiting thread.
    engine.start();
    engine.StartThinking();
    report.Await();
    totalNodes += report.nodes;
    totalTime += report.time;
    // Time is in milliseconds, hence the 0.001: 50000 moves in 250 ms give 200000 moves per
    // second. A zero time prints 0 instead of dividing.
    std::printf("%-14s %10d %9.0f %12.0f  %s\n", position.name, report.nodes, report.time,
                report.time > 0 ? report.nodes / (report.time * 0.001) : 0.0, report.move.c_str());
  }
  // Totals over every position run, including the rate from the summed moves and time.
  std::printf("signature %lld moves, %.0f ms, %.0f moves/second\n", totalNodes, totalTime,
              totalTime > 0 ? totalNodes / (totalTime * 0.001) : 0.0);
  return 0;
}
