// The engine thread and game control, seen through a recording front-end.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board_fixture.h"
#include "engine.h"
#include "engine_helpers.h"
#include "position_helpers.h"

namespace {

using corvalt_test::Commands;
using corvalt_test::LineMoves;
using corvalt_test::Placement;
using corvalt_test::Prepare;
using corvalt_test::RecordingInterface;
using corvalt_test::Report;
using corvalt_test::UseInterface;
using Access = EngineTestAccess;
using namespace std::chrono_literals;

const char* const kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";
// Few men, so that a whole search stays short under the sanitizers.
const char* const kSmallGame = "4k3/8/8/8/8/8/4P3/4K3 w - -";

// Joins the engine thread on a helper thread, so that a thread that should
// end but does not fails the test instead of hanging it.
class Joiner {
 public:
  explicit Joiner(Engine& engine)
      : engine(engine), done(std::async(std::launch::async, [&engine] { engine.join(); })) {}
  ~Joiner() {
    // A correct engine always ends on this; the future then waits for the join.
    engine.Quit();
    engine.engineLock.WakeAll();
  }
  bool EndsWithin(std::chrono::milliseconds bound) { return done.wait_for(bound) == std::future_status::ready; }
  bool Ended() { return EndsWithin(120s); }

 private:
  Engine& engine;
  std::future<void> done;
};

// The engine holds its lock everywhere in its loop except in its wait, so
// once the lock has been had after the engine's last report, it is waiting.
void UntilWaiting(Engine& engine) { std::lock_guard<std::mutex> hold(engine.engineLock.mutex); }

std::vector<Report::Kind> Kinds(const std::vector<Report>& reports) {
  std::vector<Report::Kind> kinds;
  for (const Report& r : reports) kinds.push_back(r.kind);
  return kinds;
}

TEST(EngineThread, NewEngineHasWhitesTwentyMoves) {
  Engine engine("CorvaltChessEngine");
  EXPECT_EQ(engine.theBoard.getWhoseTurn(), Resources::WHITE);
  EXPECT_EQ(engine.getImmediateMoves().size(), 20u);
  EXPECT_EQ(engine.debug, Engine::TERSE);
  EXPECT_TRUE(engine.random);
  EXPECT_EQ(engine.getName(), "CorvaltChessEngine");
}

// One search reports Thinking (as the level allows), then Finished, then
// MoveMade with the same move, all on the engine thread; by Finished the move
// is on the board and the list holds the replies.
TEST(EngineThread, ReportsThinkingThenFinishedThenMoveMade) {
  for (const int debug : {Engine::OFF, Engine::TERSE}) {
    SCOPED_TRACE("debug " + std::to_string(debug));
    bool madeAtFinished = false, repliesAtFinished = false;  // written by the hook on the engine thread
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("CorvaltChessEngine");
    Prepare(engine, kSmallGame, debug);
    ui.hook = [&](const Report& r) {
      if (r.kind != Report::FINISHED || !r.move) return;
      Position& board = engine.theBoard;
      madeAtFinished = &board.getScoreSheet().peek() == r.move.get() &&
                       r.move->stateAfterMove != GameState::UNKNOWN &&
                       board.IsLastDestination(r.move->newRank, r.move->newFile);
      repliesAtFinished = !engine.getImmediateMoves().empty();
      for (const Ref<Move>& m : engine.getImmediateMoves())
        repliesAtFinished = repliesAtFinished && m->madeBy == Resources::BLACK;
    };
    engine.start();
    const std::thread::id engineThread = Access::ThreadId(engine);
    engine.StartThinking();
    ASSERT_TRUE(ui.WaitFor(Report::MOVE_MADE));
    UntilWaiting(engine);

    const std::vector<Report> reports = ui.Reports();
    ASSERT_GE(reports.size(), 2u);
    const Report& finished = reports[reports.size() - 2];
    const Report& made = reports.back();
    ASSERT_EQ(finished.kind, Report::FINISHED);
    ASSERT_EQ(made.kind, Report::MOVE_MADE);
    for (size_t i = 0; i + 2 < reports.size(); ++i) EXPECT_EQ(reports[i].kind, Report::THINKING);
    EXPECT_EQ(reports.size() > 2, debug != Engine::OFF) << "thinking reports only when the level allows";
    for (const Report& r : reports) {
      EXPECT_EQ(r.thread, engineThread);
      EXPECT_NE(r.thread, std::this_thread::get_id());
    }

    ASSERT_TRUE(finished.move);
    EXPECT_EQ(made.move, finished.move);
    EXPECT_TRUE(madeAtFinished);
    EXPECT_TRUE(repliesAtFinished);
    EXPECT_EQ(finished.nodes, Access::MovesCalculated(engine));
    EXPECT_EQ(finished.nodesPerSecond, static_cast<int>(Access::MovesPerSecond(engine)));
    EXPECT_NEAR(finished.nodesPerSecond, finished.nodes * 1000.0 / finished.time, 1.0);
    EXPECT_EQ(engine.theBoard.getScoreSheet().size(), 1);

    Joiner joiner(engine);
    engine.Quit();
    engine.engineLock.WakeAll();
    EXPECT_TRUE(joiner.Ended());
    EXPECT_EQ(ui.Reports().size(), reports.size()) << "nothing more after the end";
  }
}

// Every report's time counts from the start of the search, not from the
// clock's own zero. Finished gets the moves generated per second of the whole
// search: the count times 1000 over the milliseconds it took, and the count
// itself for a search that took no time at all. The test's clock makes each
// search take exactly as long as the case says, from its first report on.
TEST(EngineThread, ReportsTimeSinceTheSearchBeganAndMovesPerSecond) {
  for (const double elapsed : {0.0, 0.25, 250.0, 1500.0}) {
    SCOPED_TRACE(std::to_string(elapsed) + " ms");
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("CorvaltChessEngine");
    Prepare(engine, kSmallGame, Engine::TERSE);
    Access::SetClock(engine, [elapsed, started = false]() mutable {
      const double now = started ? 5000 + elapsed : 5000;
      started = true;
      return now;
    });
    engine.start();
    engine.StartThinking();
    ASSERT_TRUE(ui.WaitFor(Report::FINISHED));
    UntilWaiting(engine);

    const std::vector<Report> thinking = ui.Reports(Report::THINKING);
    EXPECT_FALSE(thinking.empty());
    for (const Report& r : thinking) EXPECT_EQ(r.time, elapsed) << r.line;
    const Report finished = ui.Reports(Report::FINISHED).at(0);
    EXPECT_EQ(finished.time, elapsed);
    EXPECT_GT(finished.nodes, 0);
    if (elapsed == 0)
      EXPECT_EQ(finished.nodesPerSecond, finished.nodes);
    else
      EXPECT_NEAR(finished.nodesPerSecond, finished.nodes * 1000.0 / elapsed, 1.0);
  }
}

// A reported move and the line hanging from it belong to the front-end as
// much as to the engine: the front-end reads them and lets them go on its own
// thread while the engine is already searching again. Under ThreadSanitizer
// this shows that the two threads share the moves' counts safely.
TEST(EngineThread, ReportedMovesStayWholeWhileTheNextSearchRuns) {
  RecordingInterface ui;
  UseInterface use(ui);
  Engine engine("CorvaltChessEngine");
  Prepare(engine, "4k3/3n4/8/8/8/8/3NP3/4K3 w - -");
  engine.start();
  Joiner joiner(engine);
  engine.StartThinking();
  for (int search = 1; search <= 3; ++search) {
    SCOPED_TRACE("search " + std::to_string(search));
    ASSERT_TRUE(ui.WaitFor(Report::MOVE_MADE));
    std::vector<Report> reports = ui.Reports();
    ui.Clear();
    engine.StartThinking();

    ASSERT_GE(reports.size(), 3u);
    const Report& made = reports.back();
    const Report& best = reports[reports.size() - 3];  // the last improvement: the move played
    ASSERT_EQ(made.kind, Report::MOVE_MADE);
    ASSERT_EQ(best.kind, Report::THINKING);
    ASSERT_TRUE(made.move);
    std::vector<std::string> line;
    for (const Move* m = made.move.get(); m; m = m->result ? m->result->leadsTo.get() : nullptr)
      line.push_back(m->Algebraic());
    EXPECT_EQ(line, LineMoves(best.line));
    EXPECT_EQ(made.move->AsCommand(), made.moveText);
    reports.clear();
  }
  engine.Quit();
  engine.engineLock.WakeAll();
  EXPECT_TRUE(joiner.Ended());
}

// Requests made before the thread first waits are not lost, and however many
// there are, they give one search.
TEST(EngineThread, RequestsBeforeTheThreadRunsGiveOneSearch) {
  for (const int requests : {1, 2}) {
    SCOPED_TRACE(std::to_string(requests) + " requests");
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("CorvaltChessEngine");
    Prepare(engine, kSmallGame, Engine::OFF);
    for (int i = 0; i < requests; ++i) engine.StartThinking();
    engine.start();
    ASSERT_TRUE(ui.WaitFor(Report::MOVE_MADE));
    UntilWaiting(engine);
    Joiner joiner(engine);
    engine.Quit();
    engine.engineLock.WakeAll();
    EXPECT_TRUE(joiner.Ended());
    EXPECT_EQ(Kinds(ui.Reports()), (std::vector<Report::Kind>{Report::FINISHED, Report::MOVE_MADE}));
    EXPECT_EQ(engine.theBoard.getScoreSheet().size(), 1);
  }
}

// The thread ends only at a wake-up that finds Quit: a wake-up without a
// request or Quit, and Quit without a wake-up, both leave it waiting. The
// short bounds below can only let a faulty engine pass, never fail a good one.
TEST(EngineThread, EndsOnlyAtAWakeUpAfterQuit) {
  RecordingInterface ui;
  UseInterface use(ui);
  Engine engine("CorvaltChessEngine");
  Prepare(engine, kSmallGame, Engine::OFF);
  engine.start();
  engine.StartThinking();
  ASSERT_TRUE(ui.WaitFor(Report::MOVE_MADE));
  UntilWaiting(engine);
  Joiner joiner(engine);

  engine.engineLock.WakeAll();
  EXPECT_FALSE(joiner.EndsWithin(200ms)) << "a bare wake-up ended the thread";
  engine.Quit();
  EXPECT_FALSE(joiner.EndsWithin(200ms)) << "Quit alone ended the thread";
  engine.engineLock.WakeAll();
  EXPECT_TRUE(joiner.Ended());
  EXPECT_EQ(Kinds(ui.Reports()), (std::vector<Report::Kind>{Report::FINISHED, Report::MOVE_MADE}));
}

TEST(EngineThread, QuitBeforeAnyRequestEndsWithoutReports) {
  RecordingInterface ui;
  UseInterface use(ui);
  Engine engine("CorvaltChessEngine");
  engine.start();
  Joiner joiner(engine);
  engine.Quit();
  engine.engineLock.WakeAll();
  EXPECT_TRUE(joiner.Ended());
  EXPECT_TRUE(ui.Reports().empty());
  EXPECT_EQ(engine.theBoard.getScoreSheet().size(), 0);
}

// Quit from the main thread while the search is at its first root move: every
// node entered afterwards returns at once, so the search counts only the
// root's own list, and the engine still reports before the wake-up ends it.
TEST(EngineThread, QuitDuringASearchCutsItShort) {
  // Declared before the engine, whose thread runs the hook until it is joined.
  std::mutex gate;
  std::condition_variable turn;
  bool searching = false, quitSent = false;
  RecordingInterface ui;
  UseInterface use(ui);
  Engine engine("CorvaltChessEngine");
  engine.random = false;
  engine.debug = Engine::TERSE;
  ui.hook = [&](const Report& r) {
    if (r.kind != Report::THINKING) return;
    std::unique_lock<std::mutex> hold(gate);
    if (searching) return;
    searching = true;
    turn.notify_all();
    turn.wait_for(hold, 120s, [&] { return quitSent; });
  };
  // Started first: the hook holds the engine thread, so no thread may be
  // waiting for the engine's lock meanwhile.
  engine.start();
  engine.StartThinking();
  {
    std::unique_lock<std::mutex> hold(gate);
    ASSERT_TRUE(turn.wait_for(hold, 120s, [&] { return searching; }));
    engine.Quit();
    quitSent = true;
  }
  turn.notify_all();
  ASSERT_TRUE(ui.WaitFor(Report::FINISHED));
  UntilWaiting(engine);
  Joiner joiner(engine);
  engine.engineLock.WakeAll();
  EXPECT_TRUE(joiner.Ended());

  std::vector<Report> finished = ui.Reports(Report::FINISHED), made = ui.Reports(Report::MOVE_MADE);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].nodes, 20) << "only the root's list was generated";
  if (finished[0].move) {
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].move, finished[0].move);
    EXPECT_EQ(engine.theBoard.getScoreSheet().size(), 1);
  } else {
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(engine.theBoard.getScoreSheet().size(), 0);
  }
  EXPECT_EQ(ui.Reports().back().kind, finished[0].move ? Report::MOVE_MADE : Report::FINISHED);
}

// Side to move without a legal move, though the position (set up without a
// history) says the game goes on: nothing is played, Finished carries no
// move and no MoveMade follows.
TEST(EngineThread, NoMoveToPlayGivesFinishedWithoutAMove) {
  for (const char* fen : {"k7/8/8/8/8/8/5q2/7K w - -", "7K/8/8/8/8/8/5Q2/7k b - -"}) {
    SCOPED_TRACE(fen);
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("CorvaltChessEngine");
    Prepare(engine, fen, Engine::NORMAL);
    engine.StartThinking();
    engine.start();
    ASSERT_TRUE(ui.WaitFor(Report::FINISHED));
    UntilWaiting(engine);
    Joiner joiner(engine);
    engine.Quit();
    engine.engineLock.WakeAll();
    EXPECT_TRUE(joiner.Ended());
    const std::vector<Report> reports = ui.Reports();
    ASSERT_EQ(Kinds(reports), std::vector<Report::Kind>{Report::FINISHED});
    EXPECT_FALSE(reports[0].move);
    EXPECT_EQ(engine.theBoard.getScoreSheet().size(), 0);
  }
}

struct HumanCase {
  const char* fen;  // nullptr: the start position
  const char* text;
  bool legal;
};

const HumanCase kHumanMoves[] = {
    {nullptr, "E2E4", false},
    {nullptr, "e2e4 ", false},
    {nullptr, " e2e4", false},
    {nullptr, "e2e5", false},
    {nullptr, "e7e5", false},
    {nullptr, "", false},
    {nullptr, "g1f3", true},
    // Castling is the king's move, and only while it is legal.
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1g1", true},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1c1", true},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1h1", false},
    {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq -", "e1g1", false},
    {"r3kr2/8/8/8/8/8/8/R3K2R w KQq -", "e1g1", false},
    // A promotion is named without a piece letter.
    {"k7/4P3/8/8/8/8/8/K7 w - -", "e7e8", true},
    {"k7/4P3/8/8/8/8/8/K7 w - -", "e7e8q", false},
};

TEST(GameControl, HumanMoveTakesOnlyTheExactCoordinateText) {
  for (const HumanCase& c : kHumanMoves) {
    SCOPED_TRACE(std::string(c.fen ? c.fen : "start") + " '" + c.text + "'");
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("CorvaltChessEngine");
    if (c.fen) Prepare(engine, c.fen);
    const std::string before = PositionTestAccess::Snapshot(engine.theBoard);
    const std::vector<std::string> moves = Commands(engine.getImmediateMoves());

    const Ref<Move> m = engine.HumanMove(c.text);
    if (!c.legal) {
      EXPECT_FALSE(m);
      EXPECT_TRUE(ui.Reports().empty());
      EXPECT_EQ(PositionTestAccess::Snapshot(engine.theBoard), before);
      EXPECT_EQ(Commands(engine.getImmediateMoves()), moves);
      continue;
    }
    ASSERT_TRUE(m);
    EXPECT_EQ(m->AsCommand(), c.text);
    EXPECT_EQ(&engine.theBoard.getScoreSheet().peek(), m.get());
    const std::vector<Report> reports = ui.Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].kind, Report::MOVE_MADE);
    EXPECT_EQ(reports[0].move, m);
  }
}

// The human's move is reported on the calling thread before the list is
// rebuilt for the other side.
TEST(GameControl, HumanMoveReportsBeforeTheListIsRebuilt) {
  RecordingInterface ui;
  UseInterface use(ui);
  Engine engine("CorvaltChessEngine");
  std::vector<int> moversInside;
  ui.hook = [&](const Report&) {
    for (const Ref<Move>& m : engine.getImmediateMoves()) moversInside.push_back(m->madeBy);
  };
  const Ref<Move> m = engine.HumanMove("e2e4");
  ASSERT_TRUE(m);
  const std::vector<Report> reports = ui.Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].kind, Report::MOVE_MADE);
  EXPECT_EQ(reports[0].move, m);
  EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
  EXPECT_EQ(moversInside, std::vector<int>(20, Resources::WHITE));
  EXPECT_EQ(m->stateAfterMove, GameState::IN_PROGRESS);
  EXPECT_TRUE(engine.theBoard.IsLastDestination(3, 4));
  ASSERT_EQ(engine.getImmediateMoves().size(), 20u);
  for (const Ref<Move>& reply : engine.getImmediateMoves()) EXPECT_EQ(reply->madeBy, Resources::BLACK);
}

// A human mate leaves the list as it was; Reset then starts a new game on the
// very same position object.
TEST(GameControl, MateKeepsTheListAndResetStartsAgainInPlace) {
  RecordingInterface ui;
  UseInterface use(ui);
  Engine engine("CorvaltChessEngine");
  Position* const board = &engine.GetCurrentPosition();
  for (const char* text : {"f2f3", "e7e5", "g2g4"}) ASSERT_TRUE(engine.HumanMove(text)) << text;
  const std::vector<std::string> blackMoves = Commands(engine.getImmediateMoves());
  const Ref<Move> mate = engine.HumanMove("d8h4");
  ASSERT_TRUE(mate);
  EXPECT_EQ(mate->stateAfterMove, GameState::WHITE_CHECKMATED);
  EXPECT_EQ(ui.Reports().back().move, mate);
  EXPECT_EQ(Commands(engine.getImmediateMoves()), blackMoves);
  EXPECT_FALSE(engine.HumanMove("e1f2")) << "no move after the mate";

  engine.Reset();
  EXPECT_EQ(&engine.GetCurrentPosition(), board);
  EXPECT_EQ(&engine.theBoard, board);
  EXPECT_EQ(board->getGameState(), GameState::IN_PROGRESS);
  EXPECT_EQ(board->getWhoseTurn(), Resources::WHITE);
  EXPECT_EQ(board->getScoreSheet().size(), 0);
  EXPECT_EQ(Placement(*board), kStart);
  ASSERT_EQ(engine.getImmediateMoves().size(), 20u);
  for (const Ref<Move>& m : engine.getImmediateMoves()) EXPECT_EQ(m->madeBy, Resources::WHITE);
}

// The engine's own mating move is reported like any other; the next wake-up
// then finds the game over and ends the thread without Quit, unless a new
// game has been started before it. The engine waits after its move whether
// the request came before or after the thread was started.
struct GameOverCase {
  const char* what;
  bool requestBeforeStart;
  bool reset;
};

const GameOverCase kGameOver[] = {
    {"wake-up after the mate", false, false},
    {"new game before the next request", false, true},
    {"request before start, wake-up after the mate", true, false},
};

TEST(EngineThread, GameOverEndsTheThreadAtTheNextWakeUpUnlessResetComesFirst) {
  // White's one legal move promotes with mate.
  const char* fen = "k7/pp2P3/8/8/8/7p/4n2P/7K w - -";
  for (const GameOverCase& c : kGameOver) {
    SCOPED_TRACE(c.what);
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("CorvaltChessEngine");
    Prepare(engine, fen, Engine::OFF);
    ASSERT_EQ(Commands(engine.getImmediateMoves()), std::vector<std::string>{"e7e8"});
    if (c.requestBeforeStart) engine.StartThinking();
    engine.start();
    if (!c.requestBeforeStart) engine.StartThinking();
    ASSERT_TRUE(ui.WaitFor(Report::MOVE_MADE));
    UntilWaiting(engine);
    ASSERT_EQ(Kinds(ui.Reports()), (std::vector<Report::Kind>{Report::FINISHED, Report::MOVE_MADE}));
    EXPECT_EQ(ui.Reports().back().move->stateAfterMove, GameState::BLACK_CHECKMATED);
    EXPECT_EQ(engine.theBoard.getGameState(), GameState::BLACK_CHECKMATED);

    Joiner joiner(engine);
    if (!c.reset) {
      EXPECT_FALSE(joiner.EndsWithin(200ms)) << "the thread ended before a wake-up";
      engine.engineLock.WakeAll();
      EXPECT_TRUE(joiner.Ended());
      continue;
    }
    engine.Reset();
    // A second search, kept short: the new game goes on from a small position.
    PositionTestAccess::LoadFen(engine.theBoard, kSmallGame);
    engine.DetermineImmediateMoves();
    engine.StartThinking();
    ASSERT_TRUE(ui.WaitFor(Report::MOVE_MADE, 2));
    UntilWaiting(engine);
    EXPECT_EQ(ui.Reports(Report::FINISHED).size(), 2u);
    engine.Quit();
    engine.engineLock.WakeAll();
    EXPECT_TRUE(joiner.Ended());
  }
}

}  // namespace
