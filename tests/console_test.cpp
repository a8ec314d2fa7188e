// The console dialogue end to end: the real program with its input on a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <regex>
#include <string>
#include <vector>

#include "console_session.h"

namespace {

using corvalt_test::ConsoleSession;
using corvalt_test::RunProgram;

const std::string startBoard =
    "    +-+-+-+-+-+-+-+-+\n"
    "  8 |r|n|b|q|k|b|n|r|\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "  7 |p|p|p|p|p|p|p|p|\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "  6 | |#| |#| |#| |#|\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "  5 |#| |#| |#| |#| |\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "  4 | |#| |#| |#| |#|\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "  3 |#| |#| |#| |#| |\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "  2 |P|P|P|P|P|P|P|P|\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "  1 |R|N|B|Q|K|B|N|R|\n"
    "    +-+-+-+-+-+-+-+-+\n"
    "\n"
    "     a b c d e f g h \n"
    "\n";

// The start board with some ranks drawn anew: each rank's number and its row
// of squares as the console draws it, so that a case shows only what changed.
std::string StartBoardWith(const std::vector<std::pair<char, std::string>>& ranks) {
  std::string board = startBoard;
  for (const auto& [rank, row] : ranks) board.replace(board.find(std::string("  ") + rank + " |") + 4, 17, row);
  return board;
}

// e2 and e4 are both light squares: one shows a blank, the other the pawn.
const std::string boardAfterE4 = StartBoardWith({{'4', "| |#| |#|P|#| |#|"}, {'2', "|P|P|P|P| |P|P|P|"}});

// After 1. f3 e5 2. g4 Qh4#.
const std::string foolsMateBoard = StartBoardWith({
    {'8', "|r|n|b|#|k|b|n|r|"},
    {'7', "|p|p|p|p|#|p|p|p|"},
    {'5', "|#| |#| |p| |#| |"},
    {'4', "| |#| |#| |#|P|q|"},
    {'3', "|#| |#| |#|P|#| |"},
    {'2', "|P|P|P|P|P|#| |P|"},
});

// After 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7#.
const std::string scholarsMateBoard = StartBoardWith({
    {'8', "|r|#|b|q|k|b| |r|"},
    {'7', "|p|p|p|p|#|Q|p|p|"},
    {'6', "| |#|n|#| |n| |#|"},
    {'5', "|#| |#| |p| |#| |"},
    {'4', "| |#|B|#|P|#| |#|"},
    {'2', "|P|P|P|P| |P|P|P|"},
    {'1', "|R|N|B| |K| |N|R|"},
});

const std::string boardEnd = "     a b c d e f g h \n\n";
const std::string opening = "\n CORVALT CHESS ENGINE\n\n" + startBoard;
const std::string whitePrompt = "white to move (? for help) >";
const std::string blackPrompt = "black to move (? for help) >";
const std::string refusal = "can only quit while engine is thinking\n\n";

std::string NotLegal(const std::string& line) { return line + " is not a legal command or move\n\n"; }

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What "moves" lists at the start.
std::string StartMoves() {
  std::string moves = "legal moves for white:\n";
  for (const char* move : {"b1a3 (white knight on b1 to a3)", "b1c3 (white knight on b1 to c3)",
                           "g1f3 (white knight on g1 to f3)", "g1h3 (white knight on g1 to h3)"})
    moves += "   " + std::string(move) + "\n";
  for (char file = 'a'; file <= 'h'; ++file)
    for (char to : {'3', '4'}) {
      const std::string from = std::string(1, file) + "2";
      moves += "   " + from + file + to + " (white pawn on " + from + " to " + file + to + ")\n";
    }
  return moves + "\n";
}

TEST(ConsoleDialogue, EndOfInputAtThePromptEndsQuietly) {
  const auto run = RunProgram("");
  EXPECT_EQ(run.out, opening + whitePrompt);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Lines that leave the game as it was: each gets its reply and the prompt again.
TEST(ConsoleDialogue, RepliesToEachLineWithWhiteToMove) {
  const std::string help =
      "moves     to display legal moves\n"
      "board     to display the board\n"
      "material  to display the material tally\n"
      "terse     to display level one debugging\n"
      "normal    to display level two debugging\n"
      "verbose   to display level three debugging\n"
      "off       to turn off debugging\n"
      "restart   to restart the game\n"
      "quit      to exit the program\n"
      "\nmoves are entered by typing the rank and file to move from followed by the rank and file to move "
      "to, eg: e2e4\n\n";
  const std::string binary = std::string("a\0\xff\x01\x7f", 5) + std::string(200000, 'x');

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"?", help},
      {"moves", StartMoves()},
      {"material", "white material: 3950, black matierial: 3950\n"},
      {"board", startBoard},
      {"new", startBoard},
      {"restart", startBoard},
      {"result", "result\n"},
      {"", ""},
      {"quit ", NotLegal("quit ")},
      {" quit", NotLegal(" quit")},
      {"QUIT", NotLegal("QUIT")},
      {"E2E4", NotLegal("E2E4")},
      {"e2e5", NotLegal("e2e5")},
      {"e7e5", NotLegal("e7e5")},
      {"e2e4q", NotLegal("e2e4q")},
      {binary, NotLegal(binary)},
      {"off", "debugging turned off\n\n"},
      {"terse", "debugging set to terse\n\n"},
      {"normal", "debugging set to normal\n\n"},
      {"verbose", "debugging set to verbose\n\n"},
      {"norandom", "moves will not be shuffled before searching\n\n"},
      {"random", "moves now shuffled before searching\n\n"},
      {"force", "force mode on\n\n"},
  };
  std::string input, expected = opening;
  for (const auto& [line, reply] : cases) {
    input += line + "\n";
    expected += whitePrompt + reply;
  }
  const auto run = RunProgram(input + "quit\nboard\n");
  EXPECT_EQ(run.out, expected + whitePrompt);
  EXPECT_EQ(run.status, 0);
}

TEST(ConsoleDialogue, PrintsTheMoveAndTheBoardAfterAMove) {
  const auto run = RunProgram("force\ne2e4\nboard\n");
  EXPECT_EQ(run.out, opening + whitePrompt + "force mode on\n\n" + whitePrompt + "\n1. e4\n" + boardAfterE4 +
                         blackPrompt + boardAfterE4 + blackPrompt);
  EXPECT_EQ(run.status, 0);
}

// A file saved on any platform plays alike: "\r\n" and a lone "\r" end a
// line as "\n" does, also mixed, and a last line needs no line end at all.
TEST(ConsoleDialogue, LineEndsOfEveryPlatformReadAlike) {
  const std::string expected = opening + whitePrompt + StartMoves() + whitePrompt + "force mode on\n\n" +
                               whitePrompt + "\n1. e4\n" + boardAfterE4 + blackPrompt + boardAfterE4 + blackPrompt;
  const std::vector<std::string> files = {
      "moves\nforce\ne2e4\nboard\nquit\nboard\n",
      "moves\r\nforce\r\ne2e4\r\nboard\r\nquit\r\nboard\r\n",
      "moves\rforce\re2e4\rboard\rquit\rboard\r",
      "moves\r\nforce\re2e4\nboard",
  };
  // A name of its own, since the builds' tests may run side by side.
  std::string path = ::testing::TempDir() + "corvalt_line_ends_XXXXXX";
  const int made = mkstemp(path.data());
  ASSERT_GE(made, 0) << path;
  close(made);
  for (const std::string& file : files) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    ConsoleSession session({}, path);
    EXPECT_EQ(session.Finish(), 0);
    EXPECT_EQ(session.Output(), expected) << std::quoted(file);
  }
  std::remove(path.c_str());
}

// A lone "\r" ends its line at once: the reply does not wait for the next
// byte, and a "\n" that comes later makes no empty line of its own.
TEST(ConsoleDialogue, CarriageReturnEndsTheLineWithoutWaiting) {
  const std::string material = "white material: 3950, black matierial: 3950\n";
  ConsoleSession session;
  session.Send("material\r");
  ASSERT_TRUE(session.WaitFor(whitePrompt + material + whitePrompt));
  session.Send("\nboard\r\nquit\r\n");
  EXPECT_EQ(session.Finish(false), 0);
  EXPECT_EQ(session.Output(), opening + whitePrompt + material + whitePrompt + startBoard + whitePrompt);
}

// The mate is printed with the result for the side that gave it, and the
// line after it is not read.
TEST(ConsoleDialogue, HumanCheckmateEndsTheDialogue) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"f2f3\ne7e5\ng2g4\nd8h4\n", "\n2. Qh4#\n" + foolsMateBoard + "checkmate: 0-1\n"},
      {"e2e4\ne7e5\nf1c4\nb8c6\nd1h5\ng8f6\nh5f7\n", "\n4. Qxf7#\n" + scholarsMateBoard + "checkmate: 1-0\n"},
  };
  for (const auto& [moves, end] : cases) {
    const auto run = RunProgram("force\n" + moves + "board\n");
    EXPECT_TRUE(EndsWith(run.out, end)) << run.out;
    EXPECT_EQ(run.status, 0);
  }
}

TEST(ConsoleDialogue, ReadErrorIsReportedAndEndsTheDialogue) {
  ConsoleSession session({}, "/");  // reading a directory fails
  EXPECT_EQ(session.Finish(), 0);
  EXPECT_EQ(session.Output(), opening + whitePrompt);
  EXPECT_EQ(session.Errors(), "error reading stdin: " + std::string(std::strerror(EISDIR)) + "\n");
}

TEST(ProgramEntry, UnknownInterfaceIsNamedAndTheProgramEnds) {
  const std::vector<std::vector<std::string>> cases = {
      {"chess"}, {""}, {"XBoard"}, {"SWING"}, {"chess", "xboard"}};
  for (const auto& arguments : cases) {
    const auto run = RunProgram("e2e4\n", arguments);
    EXPECT_EQ(run.out, "unknown interface: " + arguments.front() + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

// From here the engine searches. Its replies come while the dialogue goes
// on, so the tests wait for them before typing on.

const std::regex engineReport(
    "total time = \\d+, total nodes = \\d+ \\(\\d+ nodes/second\\)\n\n\\d+\\. [^\n]+\n(    \\+-[^]*)");

// Waits for the engine's totals, move and board, and checks their form.
std::string EngineMove(ConsoleSession& session) {
  const std::string report = session.Between("total time = ", boardEnd);
  EXPECT_TRUE(std::regex_match(report, engineReport)) << session.Output();
  return report;
}

TEST(ConsoleEngine, RefusesLinesThatTouchTheGameWhileThinking) {
  ConsoleSession session;
  session.Send("e2e4\nboard\n\ngo\ne7e5\noff\n");
  ASSERT_TRUE(session.WaitFor("\nanalysing position...\n"));
  EngineMove(session);
  session.Send("quit\n");
  EXPECT_EQ(session.Finish(false), 0);
  EXPECT_EQ(Count(session.Output(), refusal), 4) << session.Output();
  EXPECT_EQ(Count(session.Output(), "debugging turned off\n\n"), 1);
}

TEST(ConsoleEngine, QuitWhileThinkingEndsTheProgram) {
  ConsoleSession session;
  session.Send("e2e4\nquit\n");
  EXPECT_EQ(session.Finish(false), 0);
  EXPECT_TRUE(session.WaitFor("\nanalysing position...\n"));
}

// Every line that reads or changes the game is refused while the engine
// thinks. The lines go in with the request for a search that takes far longer
// than reading them, so all of them are read while the engine searches; the
// reply to "result", which is answered at any time, closes the replies.
TEST(ConsoleEngine, RefusesEachGameCommandWhileThinking) {
  const std::vector<std::string> refused = {"moves", "material", "?",     "white", "black",
                                            "restart", "new",    "board", "go",    "d2d4"};
  std::string lines, replies;
  for (const std::string& line : refused) {
    lines += line + "\n";
    replies += refusal;
  }
  const std::string twoKnights = "e2e4\ne7e5\ng1f3\nb8c6\nf1c4\ng8f6\nf3g5\nd7d5\ne4d5\nf6d5\n";
  ConsoleSession session;
  session.Send("force\n" + twoKnights + "off\ngo\n" + lines + "result\n");
  EXPECT_EQ(session.Between("\nanalysing position...\n", "result\n"),
            "\nanalysing position...\n" + replies + "result\n");
  session.Send("quit\n");
  EXPECT_EQ(session.Finish(false), 0);
}

// With the root moves left unshuffled the engine answers the same way every time.
TEST(ConsoleEngine, ReplyWithoutShufflingIsReproducible) {
  std::vector<std::string> replies;
  for (int run = 0; run < 2; ++run) {
    ConsoleSession session;
    session.Send("norandom\noff\ne2e4\n");
    const std::string report = EngineMove(session);
    // At the OFF level no thinking line comes before the totals.
    EXPECT_TRUE(session.Output().find("\n1. e4\n" + boardAfterE4 + "\nanalysing position...\ntotal time = ") !=
                std::string::npos)
        << session.Output();
    replies.push_back(report.substr(report.find("\n\n")));
    session.Send("quit\n");
    EXPECT_EQ(session.Finish(false), 0);
  }
  EXPECT_EQ(replies[0], replies[1]);
}

TEST(ConsoleEngine, GoHandsTheSideToMoveToTheEngine) {
  ConsoleSession session;
  session.Send("norandom\noff\ngo\n");
  ASSERT_TRUE(session.WaitFor(whitePrompt + "\nanalysing position...\n"));
  EXPECT_TRUE(EngineMove(session).find("\n1. ") != std::string::npos);
  // Black is the human's now, and then the engine plays White again.
  session.Send("b8c6\n");
  ASSERT_TRUE(session.WaitFor("\n1. Nc6\n"));
  ASSERT_TRUE(session.WaitFor("\nanalysing position...\n"));
  EXPECT_TRUE(EngineMove(session).find("\n2. ") != std::string::npos);
  session.Send("quit\n");
  EXPECT_EQ(session.Finish(), 0);
  EXPECT_EQ(Count(session.Output(), whitePrompt), 3);  // before norandom, off and go
}

TEST(ConsoleEngine, BlackAtTheStartGivesWhiteToTheEngine) {
  ConsoleSession session;
  session.Send("black\ne2e4\ne7e5\n");
  ASSERT_TRUE(session.WaitFor(whitePrompt + blackPrompt + NotLegal("e2e4") + blackPrompt + "\n1. e5\n"));
  ASSERT_TRUE(session.WaitFor("\nanalysing position...\n"));
  EngineMove(session);
  session.Send("quit\n");
  EXPECT_EQ(session.Finish(), 0);
}

// After the engine's game-ending move the line already being read is still
// acted on; only a new game lets the dialogue go on. A move that the engine's
// side had just before its mate is no longer a move.
TEST(ConsoleEngine, LineAfterTheEnginesMateIsTheLast) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"e7e6", NotLegal("e7e6")},
      {"g8f6", NotLegal("g8f6")},
      {"board", foolsMateBoard},
      {"new", startBoard + whitePrompt},
  };
  const std::string mate = "\n2. Qh4#\n" + foolsMateBoard + "checkmate: 0-1\n";
  for (const auto& [line, reply] : cases) {
    ConsoleSession session;
    session.Send("norandom\noff\nforce\nf2f3\ne7e5\ng2g4\ngo\n");
    ASSERT_TRUE(session.WaitFor(mate));
    session.Send(line + "\n" + (line == "new" ? "quit\n" : ""));
    EXPECT_EQ(session.Finish(false), 0) << line;
    EXPECT_TRUE(EndsWith(session.Output(), mate + reply)) << session.Output();
  }
}

// A line sent the moment the engine's report has appeared finds the position
// free and is acted on, with no prompt before its reply.
TEST(ConsoleEngine, LineRightAfterTheEnginesMoveIsActedOn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"g1f3", "\n2. Nf3\n"},
      {"board", "    +-+-+-+-+-+-+-+-+\n  8 |"},
      {"moves", "legal moves for white:\n"},
      {"new", startBoard + whitePrompt},
  };
  for (const auto& [line, reply] : cases) {
    ConsoleSession session;
    session.Send("off\ne2e4\n");
    EngineMove(session);
    const std::size_t reportEnd = session.Output().size() - session.Rest().size();
    session.Send(line + "\n");
    ASSERT_TRUE(session.WaitFor(reply)) << line << session.Output();
    EXPECT_EQ(session.Output().compare(reportEnd, reply.size(), reply), 0) << session.Output();
    session.Send("quit\n");
    EXPECT_EQ(session.Finish(false), 0);
    EXPECT_EQ(Count(session.Output(), refusal), 0) << session.Output();
  }
}

// Black is left with no legal move although the game goes on: its king on e8
// is hemmed in by the queen on c7 and the bishop on a3, and its last pawn has
// just run into the pawn on h5. White's men took the rest, moving again and
// again ("white", then "force" so that the engine stays out).
std::string BlackWithoutLegalMoves() {
  const char* white[] = {"e2e4", "d1h5", "h5f7", "f7g7", "g7g8", "g8h8", "h8f8", "f8e7", "e7d7", "d7c7", "c7b7",
                         "b7a7", "a7a8", "a8b8", "b8c8", "c8d8", "d8c7", "b2b3", "c1a3", "h2h4", "h4h5"};
  std::string input = "force\n";
  for (const char* move : white) input += std::string(move) + "\nwhite\nforce\n";
  // The last White move leaves Black to move; undo the last "white" turn.
  return input.substr(0, input.size() - std::string("white\nforce\n").size()) + "h7h6\nblack\n";
}

TEST(ConsoleEngine, EngineWithNoLegalMoveHandsTheGameBack) {
  ConsoleSession session;
  session.Send(BlackWithoutLegalMoves() + "moves\ngo\n");
  ASSERT_TRUE(
      session.WaitFor(blackPrompt + "legal moves for black:\n\n" + blackPrompt + "\nanalysing position...\n"));
  ASSERT_TRUE(session.WaitFor("\nno move to make\n"));
  // The engine is asked no more; the human, still Black, is prompted again.
  session.Send("moves\nquit\n");
  EXPECT_EQ(session.Finish(false), 0);
  EXPECT_TRUE(EndsWith(session.Output(), "legal moves for black:\n\n" + blackPrompt)) << session.Output();
  EXPECT_EQ(Count(session.Output(), "analysing position..."), 1);
  EXPECT_EQ(Count(session.Output(), " is not a legal command or move"), 0);
}

}  // namespace
