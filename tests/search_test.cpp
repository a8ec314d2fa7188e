// The search, run on the main thread through the engine's private entry
// points, with the root moves in generation order (random off).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine.h"
#include "engine_helpers.h"
#include "position_helpers.h"

namespace {

using corvalt_test::ExpectSameReports;
using corvalt_test::LineMoves;
using corvalt_test::Prepare;
using corvalt_test::RecordingInterface;
using corvalt_test::Report;
using corvalt_test::UseInterface;
using Access = EngineTestAccess;

constexpr int MATE = 30000;
constexpr int WINDOW = MATE + 1;

// The whole search; it must hand the position back exactly as it found it.
void Search(Engine& engine) {
  const std::string before = PositionTestAccess::Snapshot(engine.theBoard);
  Access::Analyse(engine);
  EXPECT_EQ(PositionTestAccess::Snapshot(engine.theBoard), before) << "the search left the position changed";
}

Ref<Move> RootMove(Engine& engine, const std::string& command) {
  for (const Ref<Move>& m : engine.getImmediateMoves())
    if (m->AsCommand() == command) return m;
  ADD_FAILURE() << command << " is not a root move";
  return nullptr;
}

struct ScoredMoveCase {
  const char* what;
  const char* fen;
  const char* move;
  int expected;  // that move's result
  int best;      // the root's result
};

const ScoredMoveCase kScoredMoves[] = {
    {"white mates in one", "k7/8/1K6/8/8/8/8/7R w - -", "h1h8", MATE, MATE},
    {"black mates in one", "7r/8/8/8/8/1k6/8/K7 b - -", "h8h1", -MATE, -MATE},
    {"white's queen stalemates", "k7/8/2K5/8/8/8/8/1Q6 w - -", "b1b6", 0, MATE},
    {"black's queen stalemates", "1q6/8/8/8/8/2k5/8/K7 b - -", "b8b3", 0, -MATE},
};

TEST(Search, MatesAndStalematesAtTheRoot) {
  RecordingInterface ui;
  UseInterface use(ui);
  for (const ScoredMoveCase& c : kScoredMoves) {
    SCOPED_TRACE(c.what);
    Engine engine("test");
    Prepare(engine, c.fen, Engine::OFF);
    Search(engine);
    const Ref<Move> move = RootMove(engine, c.move);
    ASSERT_TRUE(move && move->result);
    EXPECT_EQ(move->result->evaluation, c.expected);
    EXPECT_EQ(Access::BestMove(engine)->evaluation, c.best);
    // The engine plays a move that carries the root's value.
    const Ref<Move> played = engine.ComputerMove();
    ASSERT_TRUE(played);
    EXPECT_EQ(played->result->evaluation, c.best);
  }
}

// What the engine was doing at each thinking report: the iteration and the
// place of the root move (on top of the history while it is reported).
struct Observed {
  int iteration;
  int rootIndex;
  Report report;
};

std::vector<Observed> SearchObserved(Engine& engine, RecordingInterface& ui) {
  std::vector<Observed> seen;
  ui.hook = [&](const Report& r) {
    if (r.kind != Report::THINKING) return;
    const Move* top = &engine.theBoard.getScoreSheet().peek();
    const MoveList& roots = engine.getImmediateMoves();
    int index = -1;
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == top) index = static_cast<int>(i);
    seen.push_back({Access::RequestedDepth(engine), index, r});
  };
  Search(engine);
  ui.hook = nullptr;
  return seen;
}

const char* const kReportPositions[] = {
    "4k3/8/8/3p4/4P3/8/8/4K3 w - -",
    "4k3/8/8/3p4/4P3/8/8/4K3 b - -",
};

TEST(Search, ReportsFollowTheDebugLevel) {
  for (const char* fen : kReportPositions) {
    for (const int debug : {Engine::OFF, Engine::TERSE, Engine::NORMAL}) {
      SCOPED_TRACE(std::string(fen) + " debug " + std::to_string(debug));
      RecordingInterface ui;
      UseInterface use(ui);
      Engine engine("test");
      Prepare(engine, fen, debug);
      const bool white = engine.theBoard.getWhoseTurn() == Resources::WHITE;
      const int rootCount = static_cast<int>(engine.getImmediateMoves().size());
      testing::internal::CaptureStdout();
      const std::vector<Observed> seen = SearchObserved(engine, ui);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "only VERBOSE prints";

      std::map<int, std::vector<Observed>> byIteration;
      for (const Observed& o : seen) byIteration[o.iteration].push_back(o);
      if (debug == Engine::OFF) {
        EXPECT_TRUE(seen.empty());
        continue;
      }
      ASSERT_EQ(byIteration.size(), 5u);
      for (const auto& [iteration, reports] : byIteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.front().rootIndex, 0) << "the first root move always improves";
        for (const Observed& o : reports) {
          EXPECT_LE(std::abs(o.report.score), MATE);
          EXPECT_EQ(o.report.line.rfind(white ? " 1. " : "1... ", 0), 0u) << o.report.line;
        }
        if (debug == Engine::NORMAL) {
          ASSERT_EQ(static_cast<int>(reports.size()), rootCount) << "one report per root move";
          for (int i = 0; i < rootCount; ++i) EXPECT_EQ(reports[i].rootIndex, i);
          continue;
        }
        // TERSE: improvements only, each one strictly better for the side to
        // move, and the reported depth is the length of the reported line.
        for (size_t i = 0; i < reports.size(); ++i) {
          const Report& r = reports[i].report;
          EXPECT_EQ(r.depth, static_cast<int>(LineMoves(r.line).size())) << r.line;
          if (i > 0) {
            const int previous = reports[i - 1].report.score;
            EXPECT_TRUE(white ? r.score > previous : r.score < previous) << previous << " then " << r.score;
            EXPECT_GT(reports[i].rootIndex, reports[i - 1].rootIndex);
          }
        }
      }
    }
  }
}

// The same reports as TERSE, plus four listings of the root moves in ascending
// order of value, after iterations 1 to 4, each framed by a line of hyphens.
TEST(Search, VerbosePrintsFourAscendingListings) {
  const char* fen = kReportPositions[0];
  const std::string rule(28, '-');
  RecordingInterface terseUi, verboseUi;
  Engine terse("terse"), verbose("verbose");
  Prepare(terse, fen, Engine::TERSE);
  Prepare(verbose, fen, Engine::VERBOSE);
  const size_t rootCount = verbose.getImmediateMoves().size();
  {
    UseInterface use(terseUi);
    Search(terse);
  }
  std::string printed;
  {
    UseInterface use(verboseUi);
    testing::internal::CaptureStdout();
    Search(verbose);
    printed = testing::internal::GetCapturedStdout();
  }

  std::istringstream in(printed);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4 * (rootCount + 2)) << printed;
  for (size_t listing = 0; listing < 4; ++listing) {
    const size_t first = listing * (rootCount + 2);
    EXPECT_EQ(lines[first], rule);
    EXPECT_EQ(lines[first + rootCount + 1], rule);
    int previous = -WINDOW;
    for (size_t i = first + 1; i <= first + rootCount; ++i) {
      const size_t blank = lines[i].rfind(' ');
      ASSERT_NE(blank, std::string::npos) << lines[i];
      const int value = std::stoi(lines[i].substr(blank + 1));
      EXPECT_GE(value, previous) << printed;
      previous = value;
    }
  }

  ExpectSameReports(terseUi.Reports(), verboseUi.Reports());
}

struct LineCase {
  const char* before;  // played first
  const char* line;    // the root move, then its principal variation
  const char* expected;
};

const LineCase kLines[] = {
    {"", "e2e4 e7e5 g1f3", " 1. e4 e5 2. Nf3"},
    {"e2e4", "e7e5 g1f3 b8c6", "1... e5 2. Nf3 Nc6"},
    {"e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", "e1g1 f6e4 f1e1", " 4. O-O Nxe4 5. Re1"},
    {"e2e4 e7e5", "g1f3", " 2. Nf3"},
};

TEST(Search, LineTextNumbersWhiteMovesAndMarksBlackStarts) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.expected);
    Engine engine("test");
    ASSERT_TRUE(PlayMoves(engine.theBoard, c.before));
    // Chain the line's moves through their results, as the search leaves them.
    std::vector<Ref<Move>> chain;
    std::istringstream in(c.line);
    for (std::string text; in >> text;) {
      const Ref<Move> m = FindMove(engine.theBoard, text);
      ASSERT_TRUE(m) << text;
      engine.theBoard.MakeMove(m);
      chain.push_back(m);
    }
    for (size_t i = 0; i < chain.size(); ++i) {
      chain[i]->result = Ref<SearchResult>(new SearchResult(0, static_cast<int>(chain.size() - i - 1)));
      if (i + 1 < chain.size()) chain[i]->result->leadsTo = chain[i + 1];
    }
    for (size_t i = 0; i < chain.size(); ++i) engine.theBoard.UndoMove();
    EXPECT_EQ(Access::Thinking(engine, *chain.front()), c.expected);
  }
}

// The line of a search from a real game numbers each move by its ply in the
// game: the root's ply follows the history, and each move below it is one
// ply later.
std::string NumberedFrom(int ply, const std::vector<std::string>& moves) {
  std::string text;
  for (const std::string& move : moves) {
    const bool white = ply % 2 == 1;
    const std::string number = std::to_string((ply + 1) / 2);
    if (text.empty() && !white) text = number + "...";
    text += " " + (white ? number + ". " : "") + move;
    ++ply;
  }
  return text;
}

TEST(Search, LinesNumberTheSearchsMovesByTheirPlyInTheGame) {
  for (const char* game : {"e2e4", "e2e4 e7e5"}) {
    SCOPED_TRACE(game);
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("test");
    engine.random = false;
    ASSERT_TRUE(PlayMoves(engine.theBoard, game));
    engine.DetermineImmediateMoves();
    Search(engine);
    const int rootPly = engine.theBoard.getScoreSheet().size() + 1;
    const std::vector<Report> reports = ui.Reports(Report::THINKING);
    ASSERT_FALSE(reports.empty());
    EXPECT_GE(LineMoves(reports.back().line).size(), 3u) << "the last line reaches below the root's reply";
    for (const Report& r : reports) EXPECT_EQ(r.line, NumberedFrom(rootPly, LineMoves(r.line)));
  }
}

// White's queen can take a pawn that a pawn defends. Searching one ply from
// here as iteration 4 does, the capture ends the line and looks like a won
// pawn; as the last iteration does, the capture gets one full ply of replies,
// whose own capture is then scored statically.
TEST(Search, OnlyTheLastIterationExtendsCapturesAtTheHorizon) {
  const char* fen = "k7/8/4p3/3p4/8/8/8/3Q2K1 w - -";
  RecordingInterface ui;
  UseInterface use(ui);
  Engine engine("test");
  Prepare(engine, fen, Engine::OFF);
  Position& board = engine.theBoard;
  const int rootCount = static_cast<int>(board.DetermineLegalMoves().size());
  const Ref<Move> capture = FindMove(board, "d1d5");
  ASSERT_TRUE(capture);
  board.MakeMove(capture);
  const int staticAfterCapture = board.Evaluate();
  const int replies = static_cast<int>(board.DetermineLegalMoves().size());
  board.UndoMove();
  const std::string before = PositionTestAccess::Snapshot(board);

  // Iteration 4: a node one ply above the horizon.
  Access::SetDepths(engine, engine.LOOK_AHEAD_PLY - 1, engine.LOOK_AHEAD_PLY - 1);
  Access::ClearCounts(engine);
  Ref<SearchResult> r = Access::BuildTree(engine, 1, -WINDOW, WINDOW);
  ASSERT_TRUE(r->leadsTo);
  EXPECT_EQ(r->leadsTo->AsCommand(), "d1d5");
  EXPECT_EQ(r->evaluation, staticAfterCapture);
  EXPECT_EQ(Access::MovesCalculated(engine), rootCount) << "no node below the horizon expands";
  EXPECT_EQ(PositionTestAccess::Snapshot(board), before);

  // Last iteration: the same node.
  Access::SetDepths(engine, engine.LOOK_AHEAD_PLY, engine.MAXIMUM_DEPTH);
  Access::ClearCounts(engine);
  r = Access::BuildTree(engine, 1, -WINDOW, WINDOW);
  ASSERT_TRUE(r->leadsTo);
  EXPECT_NE(r->leadsTo->AsCommand(), "d1d5") << "the recapture is seen";
  EXPECT_LT(r->evaluation, staticAfterCapture);
  EXPECT_EQ(Access::MovesCalculated(engine), rootCount + replies)
      << "only the capture's node expands, and the recapture below it does not";
  EXPECT_EQ(PositionTestAccess::Snapshot(board), before);
}

// The root list after a search is in the order that the fourth iteration's
// sort gave it: best first for the side to move, equal values in list order
// for Black and in reverse list order for White, since White's list is the
// ascending sort turned round.
struct RootOrderCase {
  const char* fen;
  const char* order;
};

const RootOrderCase kRootOrders[] = {
    {"k7/8/4p3/3p4/8/8/8/3Q2K1 w - -",
     "d1c1 d1b1 d1a1 d1e1 d1f1 d1c2 d1b3 d1a4 d1d2 d1d3 d1e2 d1g4 d1h5 g1f1 g1h1 g1f2 g1g2 g1h2 d1d4 d1f3 d1d5"},
    {"6k1/5ppp/4p3/3P4/8/8/5PPP/3R2K1 b - -", "e6d5 g7g6 g7g5 h7h6 h7h5 g8f8 g8h8 f7f6 f7f5 e6e5"},
};

TEST(Search, LeavesTheRootMovesInTheOrderOfTheFourthIteration) {
  for (const RootOrderCase& c : kRootOrders) {
    SCOPED_TRACE(c.fen);
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("test");
    Prepare(engine, c.fen, Engine::OFF);
    Search(engine);
    std::string order;
    for (const std::string& move : corvalt_test::Commands(engine.getImmediateMoves()))
      order += (order.empty() ? "" : " ") + move;
    EXPECT_EQ(order, c.order);
  }
}

struct GameCase {
  const char* fen;
  const char* moves;
};

// Positions with castling, en passant and promotion in reach, so that every
// kind of move is made and taken back during the search.
const GameCase kGames[] = {
    {"r3k2r/pp3ppp/8/3pP3/8/8/PP3PPP/R3K2R w KQkq d6", ""},
    {"8/P5k1/8/8/8/8/1p4K1/8 w - -", ""},
    {"8/5k2/3p4/2pP4/2P5/4K3/8/8 w - -", "e3e4 f7f6"},
};

// With random off the same game gives the same search: the same reports apart
// from their times, the same count of moves and the same move played.
TEST(Search, IsDeterministicWithRandomOff) {
  for (const GameCase& c : kGames) {
    SCOPED_TRACE(c.fen);
    RecordingInterface ui[2];
    std::string played[2];
    int moves[2] = {};
    for (int run = 0; run < 2; ++run) {
      UseInterface use(ui[run]);
      Engine engine("test");
      Prepare(engine, c.fen, Engine::NORMAL);
      ASSERT_TRUE(PlayMoves(engine.theBoard, c.moves));
      engine.DetermineImmediateMoves();
      Search(engine);
      moves[run] = Access::MovesCalculated(engine);
      const Ref<Move> m = engine.ComputerMove();
      ASSERT_TRUE(m);
      played[run] = m->AsCommand();
    }
    EXPECT_EQ(played[0], played[1]);
    EXPECT_EQ(moves[0], moves[1]);
    EXPECT_GT(moves[0], 0);
    ASSERT_FALSE(ui[0].Reports().empty());
    ExpectSameReports(ui[0].Reports(), ui[1].Reports());
  }
}

struct EmptyRootCase {
  const char* fen;
  int root;
};

// Positions set up without a history read IN_PROGRESS although the side to
// move has no legal move.
const EmptyRootCase kEmptyRoots[] = {
    {"k7/8/8/8/8/8/5q2/7K w - -", -WINDOW},
    {"7K/8/8/8/8/8/5Q2/7k b - -", WINDOW},
};

TEST(Search, EmptyRootListWhileTheGameGoesOnGivesTheWindowBound) {
  for (const EmptyRootCase& c : kEmptyRoots) {
    SCOPED_TRACE(c.fen);
    RecordingInterface ui;
    UseInterface use(ui);
    Engine engine("test");
    Prepare(engine, c.fen, Engine::NORMAL);
    ASSERT_TRUE(engine.getImmediateMoves().empty());
    ASSERT_EQ(engine.theBoard.getGameState(), GameState::IN_PROGRESS);
    Search(engine);
    const Ref<SearchResult> best = Access::BestMove(engine);
    EXPECT_EQ(best->evaluation, c.root);
    EXPECT_EQ(best->searchDepth, 0);
    EXPECT_FALSE(best->leadsTo);
    EXPECT_TRUE(ui.Reports().empty());
    EXPECT_FALSE(engine.ComputerMove());
    EXPECT_EQ(engine.theBoard.getScoreSheet().size(), 0);
  }
}

}  // namespace

