// The XBoard protocol end to end: the real program with its input on a pipe,
// playing the part of a chess GUI.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "console_session.h"
#include "move.h"
#include "position.h"
#include "xboard_interface.h"

namespace {

using corvalt_test::ConsoleSession;
using corvalt_test::RunProgram;

const std::string handshake = "xboard\nprotover 2\n";
const std::string feature =
    "feature reuse=0 colors=1 san=0 sigint=0 sigterm=0 draw=0 myname=\"Corvalt\" done=1\n";

TEST(XBoardFormat, ThinkingLineGivesTheTimeInCentiseconds) {
  EXPECT_EQ(XBoardInterface::ThinkingLine(3, -25, 1234.9, 5678, "T"), "3 -25 123 5678 T");
  EXPECT_EQ(XBoardInterface::ThinkingLine(1, 25, 9.99, 0, "1... e5"), "1 25 0 0 1... e5");
  // White's lines begin with a blank of their own.
  EXPECT_EQ(XBoardInterface::ThinkingLine(5, 0, 1e13, 2147483647, " 1. e4"), "5 0 1000000000000 2147483647  1. e4");
}

// Runs that never ask the engine to move: the whole output is known.
TEST(XBoardSession, HandshakeAndLinesWithoutAReply) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input, out;
  };
  const std::string unknown =
      "accepted reuse\nrandom\nlevel 40 5 0\npost\nhard\ntime 30000\notim 30000\ncomputer\n"
      "result 1-0 {White mates}\nping 1\nusermove e2e4\nE2E4\ne2e4 \n\n";
  const Case cases[] = {
      {{"xboard"}, handshake, feature},
      {{"xboard", "more", "words"}, handshake + "quit\n", feature},
      {{"xboard"}, handshake + unknown, feature},
      {{"xboard"}, handshake + "off\nterse\nnormal\nverbose\nnorandom\nforce\nnew\nblack\nwhite\nrestart\n", feature},
      // Any other second line is swallowed, and no feature line goes out.
      {{"xboard"}, "xboard\nnew\n", ""},
      {{"xboard"}, "xboard\nprotover 1\n", ""},
      {{"xboard"}, "xboard\nprotover 2 \n", ""},
      // A wrong first line, or input that ends in the handshake: nothing at all.
      {{"xboard"}, "uci\n" + handshake, ""},
      {{"xboard"}, "xboard \nprotover 2\n", ""},
      {{"xboard"}, "XBOARD\nprotover 2\n", ""},
      {{"xboard"}, "xboard\n", ""},
      {{"xboard"}, "", ""},
  };
  for (const Case& c : cases) {
    const auto run = RunProgram(c.input, c.arguments);
    EXPECT_EQ(run.out, c.out) << c.input;
    EXPECT_EQ(run.err, "") << c.input;
    EXPECT_EQ(run.status, 0) << c.input;
  }
}

TEST(XBoardSession, ReadErrorIsReportedAndEndsTheRun) {
  ConsoleSession session({"xboard"}, "/");  // reading a directory fails
  EXPECT_EQ(session.Finish(), 0);
  EXPECT_EQ(session.Output(), "");
  EXPECT_EQ(session.Errors(), "error reading stdin: " + std::string(std::strerror(EISDIR)) + "\n");
}

const std::regex thinkingLine("\\d+ -?\\d+ \\d+ \\d+ .+");
const std::regex moveLine("move [a-h][1-8][a-h][1-8]");
const std::string refusal = "Illegal move: ";

struct LineCounts {
  int thinking = 0, moves = 0, refusals = 0;
};

// Checks that the output is the feature line (when asked for), then only
// thinking lines, move lines and refusals of moves, each whole; returns how
// many of each.
LineCounts ThinkingAndMoveLines(const std::string& out, bool withFeature) {
  std::istringstream lines(out);
  std::string line;
  if (withFeature) {
    std::getline(lines, line);
    EXPECT_EQ(line + "\n", feature);
  }
  LineCounts counts;
  while (std::getline(lines, line)) {
    if (std::regex_match(line, thinkingLine))
      ++counts.thinking;
    else if (std::regex_match(line, moveLine))
      ++counts.moves;
    else if (line.starts_with(refusal))
      ++counts.refusals;
    else
      ADD_FAILURE() << "unexpected line: " << line;
  }
  EXPECT_TRUE(out.empty() || out.back() == '\n') << out;
  return counts;
}

// The GUI's side of a game: a board of its own on which it plays what it
// sends and what the engine answers, so that each engine move is checked
// for legality in the position the GUI believes in.
//
// A step is a line sent as it stands, or:
//   "+e2e4"   send the move and play it on the GUI's board (a promotion
//             letter is sent but not played: both sides make a queen);
//   "=white", "=black", "=new"   send the command and make its change;
//   "!e1c1"   send the move and wait for its refusal, "Illegal move: e1c1";
//   "*"       wait for the engine's move line and play it;
//   "#"       the game on the GUI's board is over;
//   "?"       send the first legal move on the GUI's board and play it.
class Gui {
 public:
  explicit Gui(const std::string& hello) : session({"xboard"}) { session.Send(hello); }

  void Step(const std::string& step) {
    if (step == "*") {
      const std::string line = session.Between("move ", "\n");
      ASSERT_FALSE(line.empty()) << "no move line in:\n" << session.Output();
      Play(line.substr(5, 4));
    } else if (step[0] == '!') {
      session.Send(step.substr(1) + "\n");
      ASSERT_TRUE(session.WaitFor(refusal + step.substr(1) + "\n")) << session.Output();
    } else if (step == "#") {
      EXPECT_TRUE(IsGameOver(board.getGameState())) << session.Output();
    } else if (step == "?") {
      const std::string move = board.DetermineLegalMoves().at(0)->AsCommand();
      session.Send(move + "\n");
      Play(move);
    } else if (step[0] == '+') {
      session.Send(step.substr(1) + "\n");
      Play(step.substr(1, 4));
    } else if (step[0] == '=') {
      session.Send(step.substr(1) + "\n");
      if (step == "=new") board.Reset();
      if (step == "=white") board.setWhoseTurn(Resources::WHITE);
      if (step == "=black") board.setWhoseTurn(Resources::BLACK);
    } else {
      session.Send(step + "\n");
    }
  }

  ConsoleSession session;

 private:
  void Play(const std::string& move) {
    const Ref<Move> found = FindMove(board, move);
    ASSERT_TRUE(found) << move << " is not legal on the GUI's board:\n" << session.Output();
    board.MakeMove(found);
  }

  Position board;
};

std::vector<std::string> Then(std::vector<std::string> steps, const std::vector<std::string>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

// White's pawn on h7 may take the knight on g8, and its d-pawn may advance.
const std::vector<std::string> whiteToPromote = {"force", "+h2h4", "+g7g5", "+h4g5", "+a7a6",
                                                 "+g5g6", "+a6a5", "+g6h7", "+a5a4"};
// Black's pawn on h2 may take the knight on g1.
const std::vector<std::string> blackToPromote = {"force", "+g2g4", "+h7h5", "+g4h5", "+g7g5", "+a2a3", "+g5g4",
                                                 "+a3a4",  "+g4g3", "+a4a5", "+g3h2", "+a5a6"};

// White may castle queen side but for the bishop on f5, which attacks b1.
const std::vector<std::string> whiteToCastlePastB1 = {"force", "+c2c4", "+d7d6", "+b1c3", "+c8f5", "+d2d4", "+g8f6",
                                                      "+c1g5", "+b8c6", "+d1b3", "+e7e6"};
// White's rook on h1 may take the rook on h8.
const std::vector<std::string> whiteRookToH8 = {"force", "+h2h4", "+g7g5", "+h4g5", "+h7h5", "+g2g4", "+h5g4"};

struct Game {
  const char* name;
  std::string hello;
  std::vector<std::string> steps;
  bool thinking = true;
  // The program shares one CPU with the test: the test, woken by a move
  // line, answers before the engine thread that wrote the line runs on, so
  // a program that lets go of the position only after that line is caught
  // on every run, not only when the scheduler happens to interleave so.
  bool oneCpu = false;
};

const Game games[] = {
    {"EngineAnswersAsBlack", handshake, {"+e2e4", "*"}},
    {"SecondLineIsSwallowed", "xboard\nforce\n", {"+e2e4", "*"}},
    {"GoRightAfterTheHandshake", handshake, {"go", "*"}},
    {"LinesThatAreNoMove",
     handshake,
     {"E2E4", "e2e4 ", "usermove e2e4", "", "e2e9", "i2e4", "e2e", "e2e4k", "e7e8q ", "go", "*"}},
    {"IllegalMovesAreRefused", handshake, {"!e2e5", "!e7e5", "!a1a1", "+e2e4", "*"}},
    {"CommandsItDoesNotKnow",
     handshake,
     {"accepted reuse", "level 40 5 0", "post", "hard", "time 30000", "otim 30000", "computer", "ping 1",
      "result 1-0 {White mates}", "+e2e4", "*"}},
    {"ForceThenMovesOfBothSides", handshake, {"force", "+e2e4", "+e7e5", "+g1f3", "go", "*"}},
    // Read while the engine searches: each would change the game under it.
    {"GameLinesDuringASearchAreIgnored", handshake, {"+e2e4", "e7e5", "new", "white", "go", "restart", "*", "?", "*"}},
    {"OffSilencesTheThinkingLines", handshake, {"off", "+e2e4", "*"}, false},
    {"BlackAtTheStart", handshake, {"=black", "!e2e4", "+e7e5", "*"}},
    {"WhiteWithBlackToMove", handshake, {"force", "+e2e4", "=white", "+d2d4", "*"}},
    {"PromotionWithQ", handshake, Then(whiteToPromote, {"+h7g8q", "go", "*"})},
    {"PromotionWithoutALetter", handshake, Then(whiteToPromote, {"+h7g8", "go", "*"})},
    {"BlacksPromotionWithQ", handshake, Then(blackToPromote, {"+h2g1q", "go", "*"})},
    {"NoOtherPromotionLetterAndQOnlyOnAPromotion",
     handshake,
     Then(whiteToPromote, {"!h7g8n", "!h7g8r", "!h7g8b", "h7g8Q", "h7g8qq", "!d2d4q", "go", "*"})},
    {"UnderpromotionRefusedInPlay", handshake, Then(whiteToPromote, {"=white", "!h7g8n", "+h7g8", "*"})},
    {"QOnARookMoveToTheLastRank", handshake, Then(whiteRookToH8, {"=white", "!h1h8q", "+h1h8", "*"})},
    {"QueenSideCastlingPastAnAttackedSquare", handshake, Then(whiteToCastlePastB1, {"=white", "!e1c1", "+e2e3", "*"})},
    {"QueenSideCastlingPastAnAttackedSquareInForce",
     handshake,
     Then(whiteToCastlePastB1, {"!e1c1", "+e2e3", "go", "*"})},
    {"FinishedGameIgnoresMovesAndGoUntilNew",
     handshake,
     {"force", "+f2f3", "+e7e5", "+g2g4", "go", "*", "#", "g8f6", "go", "=new", "go", "*"}},
    {"NewAfterForceGivesTheEngineBlack", handshake, {"force", "=new", "+e2e4", "*"}},
    {"GuiAnswersTheInstantTheMoveLineIsOut", handshake, {"+e2e4", "*", "?", "*", "?", "*", "?", "*"}, true, true},
};

void PrintTo(const Game& game, std::ostream* out) { *out << game.name; }

// Keeps this thread, and the programs it starts from now on, on the one CPU
// that it runs on now; puts back the CPUs it had before on the way out.
class OneCpu {
 public:
  OneCpu() {
    sched_getaffinity(0, sizeof before, &before);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0) << std::strerror(errno);
  }
  ~OneCpu() { sched_setaffinity(0, sizeof before, &before); }
  OneCpu(const OneCpu&) = delete;
  OneCpu& operator=(const OneCpu&) = delete;

 private:
  cpu_set_t before;
};

class XBoardGame : public testing::TestWithParam<Game> {};

TEST_P(XBoardGame, IsPlayedAsTheGuiExpects) {
  const Game& game = GetParam();
  std::optional<OneCpu> pinned;
  if (game.oneCpu) pinned.emplace();
  Gui gui(game.hello);
  for (const std::string& step : game.steps) {
    gui.Step(step);
    if (HasFatalFailure()) return;
  }
  gui.session.Send("quit\n");
  EXPECT_EQ(gui.session.Finish(), 0);
  EXPECT_EQ(gui.session.Errors(), "");
  const LineCounts counts = ThinkingAndMoveLines(gui.session.Output(), game.hello == handshake);
  const auto refused = [](const std::string& step) { return step[0] == '!'; };
  EXPECT_EQ(counts.thinking > 0, game.thinking) << gui.session.Output();
  EXPECT_EQ(counts.moves, std::count(game.steps.begin(), game.steps.end(), "*")) << gui.session.Output();
  EXPECT_EQ(counts.refusals, std::count_if(game.steps.begin(), game.steps.end(), refused)) << gui.session.Output();
}

INSTANTIATE_TEST_SUITE_P(Games, XBoardGame, testing::ValuesIn(games),
                         [](const testing::TestParamInfo<Game>& info) { return info.param.name; });

// XBoard may interrupt an engine before it has read "sigint=0" from the
// feature line; the program plays on.
TEST(XBoardSession, InterruptIsIgnored) {
  ConsoleSession gui({"xboard"});
  gui.Send(handshake);
  ASSERT_TRUE(gui.WaitFor(feature));
  gui.Signal(SIGINT);
  gui.Send("e2e4\n");
  EXPECT_TRUE(gui.WaitFor("move ")) << gui.Output();
  gui.Send("quit\n");
  EXPECT_EQ(gui.Finish(), 0);
}

// The run ends during a search, whichever way: at most the move line of the
// cut-short search comes after the thinking lines.
TEST(XBoardSession, StopsDuringASearch) {
  for (const std::string end : {"quit\n", ""}) {
    const auto run = RunProgram(handshake + "e2e4\n" + end, {"xboard"});
    EXPECT_EQ(run.status, 0) << end;
    EXPECT_EQ(run.err, "");
    EXPECT_LE(ThinkingAndMoveLines(run.out, true).moves, 1) << run.out;
  }
}

}  // namespace
