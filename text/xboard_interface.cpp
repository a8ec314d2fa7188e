#include "xboard_interface.h"

#include <csignal>
#include <cstdint>
#include <string_view>

#include "engine.h"
#include "line_reader.h"
#include "output.h"
#include "piece.h"
#include "player.h"
#include "resources.h"
#include "side_commands.h"

namespace {
constexpr int BLACK = Resources::BLACK;
constexpr int WHITE = Resources::WHITE;

// Coordinate text: from-square and to-square, then at most a promotion letter.
bool IsMoveForm(const std::string& line) {
  const auto square = [&line](std::size_t at) {
    return line[at] >= 'a' && line[at] <= 'h' && line[at + 1] >= '1' && line[at + 1] <= '8';
  };
  const bool letter = line.size() == 5 && std::string_view("qrbn").find(line[4]) != std::string_view::npos;
  return (line.size() == 4 || letter) && square(0) && square(2);
}
}  // namespace

const std::string XBoardInterface::featureLine =
    "feature reuse=0 colors=1 san=0 sigint=0 sigterm=0 draw=0 myname=\"Corvalt\" done=1";

// The feature line asks the GUI for no interrupts, but XBoard may send one
// before it has read that line, and an interrupt must not end the game.
XBoardInterface::XBoardInterface(Engine& engine) : engine(engine), theBoard(engine.theBoard) {
  std::signal(SIGINT, SIG_IGN);
}

// The text goes out after `thinking` is cleared: the GUI may answer the
// instant it sees the line, and its move must find the position free.
void XBoardInterface::Finished(double, int, const Ref<Move>& move, int) {
  if (!move) {
    // Nothing was played and the GUI gets no move. Handing both sides to
    // the GUI keeps the loop from asking the engine again for every line.
    SideCommands::Force();
    thinking = false;
    return;
  }
  const std::string line = "move " + move->AsCommand();
  thinking = false;
  WriteLine(line);
}

void XBoardInterface::Start() {
  Handshake();
  while (!exiting) Pass();
  // The engine thread now finds its exit flag set, and ends.
  engine.engineLock.WakeAll();
}

void XBoardInterface::Handshake() {
  std::string line;
  if (!ReadLine(line) || line != "xboard") return StopReading();
  if (!ReadLine(line)) return StopReading();
  // Any other second line is dropped, not acted on as a command.
  if (line == "protover 2") WriteLine(featureLine);
}

// Either asks the engine for its move or handles one line.
void XBoardInterface::Pass() {
  // `thinking` is tested first, so that the position is not read during a search.
  if (!thinking && !IsGameOver(theBoard.getGameState()) &&
      CorvaltChess::player[theBoard.CurrentPlayer()]->computer) {
    thinking = true;
    engine.StartThinking();
    return;
  }
  std::string line;
  if (ReadLine(line))
    Act(line);
  else
    StopReading();
}

void XBoardInterface::StopReading() {
  engine.Quit();
  exiting = true;
}

void XBoardInterface::Act(const std::string& line) {
  if (AnyTimeCommand(line)) return;
  // While the engine searches the position is its alone, and a finished
  // game takes nothing more until a new one.
  if (thinking || IsGameOver(theBoard.getGameState())) return;
  GameCommand(line);
}

// The commands that leave the position alone, and so act during a search;
// "new" alone waits for the search to end.
bool XBoardInterface::AnyTimeCommand(const std::string& line) {
  if (line == "quit") {
    StopReading();
  } else if (line == "off") {
    engine.debug = Engine::OFF;
  } else if (line == "terse") {
    engine.debug = Engine::TERSE;
  } else if (line == "normal") {
    engine.debug = Engine::NORMAL;
  } else if (line == "verbose") {
    engine.debug = Engine::VERBOSE;
  } else if (line == "new") {
    if (thinking) return true;
    engine.Reset();
    SideCommands::GiveEngine(BLACK);
  } else if (line == "force") {
    SideCommands::Force();
  } else if (line == "norandom") {
    engine.random = false;
  } else if (line == "random") {
    engine.random = true;
  } else {
    return false;
  }
  return true;
}

void XBoardInterface::GameCommand(const std::string& line) {
  if (line == "go") {
    SideCommands::GiveEngine(theBoard.getWhoseTurn());
  } else if (line == "white") {
    SideCommands::SetSideToMove(engine, WHITE);
  } else if (line == "black") {
    SideCommands::SetSideToMove(engine, BLACK);
  } else if (line == "restart") {
    engine.Reset();
  } else if (IsMoveForm(line)) {
    // A GUI waits for the answer to its move; one that this program will
    // not play (castling past an attacked square, say, which other rules
    // allow) must be refused, or the GUI waits for ever.
    const std::string text = MoveText(line);
    if (engine.IsLegalMove(text))
      engine.HumanMove(text);
    else
      WriteLine("Illegal move: " + line);
  }
}

// A GUI sends a pawn's move to the last rank with the letter of the piece it
// becomes. This program always makes a queen, so "q" names the very move it
// plays; any other letter asks for a man it cannot make, and no move matches
// the line as it stands.
std::string XBoardInterface::MoveText(const std::string& line) const {
  if (line.size() != 5 || line[4] != 'q') return line;
  const std::string text = line.substr(0, 4);
  const Ref<Move> m = engine.IsLegalMove(text);
  const bool promotion = m && m->pieceMoved->is<Position::Pawn>() && (m->newRank == 0 || m->newRank == 7);
  return promotion ? text : line;
}

void XBoardInterface::Thinking(int depth, int score, double time, int nodes, const std::string& line) {
  WriteLine(ThinkingLine(depth, score, time, nodes, line));
}

// The protocol counts time in centiseconds.
std::string XBoardInterface::ThinkingLine(int depth, int score, double time, int nodes, const std::string& line) {
  return std::to_string(depth) + " " + std::to_string(score) + " " +
         std::to_string(static_cast<std::int64_t>(time / 10)) + " " + std::to_string(nodes) + " " + line;
}

void XBoardInterface::Message(const std::string& text) { WriteLine("telluser " + text); }

// The engine's own move went out from Finished, and the GUI's are not echoed.
void XBoardInterface::MoveMade(const Ref<Move>&) {}
