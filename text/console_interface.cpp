#include "console_interface.h"

#include <cstdio>

#include "engine.h"
#include "line_reader.h"
#include "output.h"
#include "player.h"
#include "resources.h"
#include "side_commands.h"

namespace {

constexpr int BLACK = Resources::BLACK;
constexpr int WHITE = Resources::WHITE;

const char* const helpLines[] = {
    "moves     to display legal moves",
    "board     to display the board",
    "material  to display the material tally",
    "terse     to display level one debugging",
    "normal    to display level two debugging",
    "verbose   to display level three debugging",
    "off       to turn off debugging",
    "restart   to restart the game",
    "quit      to exit the program",
    "\nmoves are entered by typing the rank and file to move from followed by the rank and file to move to, eg: "
    "e2e4\n",
};

// The board letter of a man: its kind, upper case for White.
char Letter(const Position::Piece& man) {
  const char letter = man.facts().letter;
  return man.colour == WHITE ? letter : static_cast<char>(letter - 'A' + 'a');
}

}  // namespace

const std::string ConsoleInterface::frame = "    +-+-+-+-+-+-+-+-+";

ConsoleInterface::ConsoleInterface(Engine& engine) : engine(engine), theBoard(engine.theBoard) {}

void ConsoleInterface::Start() {
  WriteLine("\n CORVALT CHESS ENGINE\n");
  UpdateDisplay(engine.GetCurrentPosition());
  while (Pass()) {
  }
  // The engine thread now finds the game over or its exit flag set, and ends.
  engine.engineLock.WakeAll();
}

// One pass of the dialogue; false when the dialogue has ended.
//
// A pass that asks for a search goes straight on to read, with no prompt, so
// that the line after the engine's move is read however soon the engine is
// done; until such a line has been taken, the dialogue neither prompts nor
// ends for a game that the engine's move has ended.
bool ConsoleInterface::Pass() {
  if (exiting) return false;
  if (!thinking) {
    const bool over = IsGameOver(theBoard.getGameState());
    if (over && !engineMoveUnanswered) return false;
    const int colour = theBoard.CurrentPlayer();
    if (!over && CorvaltChess::player[colour]->computer) {
      thinking = true;
      engineMoveUnanswered = true;
      WriteLine("\nanalysing position...");
      engine.StartThinking();
    } else if (!engineMoveUnanswered) {
      WriteOut(Resources::englishColour[colour] + " to move (? for help) >");
    }
  }
  std::string line;
  if (!ReadLine(line)) {
    StopReading();
    return true;
  }
  // Looked at once, so that the line is judged as it was taken. A line
  // taken once the engine has let go of the position answers its move.
  const bool searching = thinking;
  if (!searching) engineMoveUnanswered = false;
  Act(line, searching);
  return true;
}

void ConsoleInterface::StopReading() {
  engine.Quit();
  exiting = true;
}

void ConsoleInterface::Act(const std::string& line, bool searching) {
  if (AnyTimeCommand(line)) return;
  // While the engine searches, the position is its alone.
  if (searching) {
    WriteLine("can only quit while engine is thinking\n");
    return;
  }
  GameCommand(line);
}

// The commands that leave the position alone, and so work during a search.
bool ConsoleInterface::AnyTimeCommand(const std::string& line) {
  if (line == "quit" || line == "resign") {
    StopReading();
  } else if (line == "off") {
    engine.debug = Engine::OFF;
    WriteLine("debugging turned off\n");
  } else if (line == "terse") {
    engine.debug = Engine::TERSE;
    WriteLine("debugging set to terse\n");
  } else if (line == "normal") {
    engine.debug = Engine::NORMAL;
    WriteLine("debugging set to normal\n");
  } else if (line == "verbose") {
    engine.debug = Engine::VERBOSE;
    WriteLine("debugging set to verbose\n");
  } else if (line == "force") {
    SideCommands::Force();
    WriteLine("force mode on\n");
  } else if (line == "norandom") {
    engine.random = false;
    WriteLine("moves will not be shuffled before searching\n");
  } else if (line == "random") {
    engine.random = true;
    WriteLine("moves now shuffled before searching\n");
  } else if (line == "result") {
    Message(line);
  } else {
    return false;
  }
  return true;
}

void ConsoleInterface::GameCommand(const std::string& line) {
  Position& position = engine.GetCurrentPosition();
  if (line == "go") {
    SideCommands::GiveEngine(position.getWhoseTurn());
  } else if (line == "white") {
    SideCommands::SetSideToMove(engine, WHITE);
  } else if (line == "black") {
    SideCommands::SetSideToMove(engine, BLACK);
  } else if (line == "moves") {
    DisplayLegalMoves();
  } else if (line == "material") {
    WriteLine("white material: " + std::to_string(position.totalMaterial[WHITE]) +
              ", black matierial: " + std::to_string(position.totalMaterial[BLACK]));
  } else if (line == "board") {
    UpdateDisplay(position);
  } else if (line == "restart" || line == "new") {
    engine.Reset();
    UpdateDisplay(engine.GetCurrentPosition());
  } else if (line == "?") {
    for (const char* help : helpLines) WriteLine(help);
  } else if (!IsGameOver(theBoard.getGameState()) && engine.IsLegalMove(line)) {
    engine.HumanMove(line);
  } else if (!line.empty()) {
    WriteLine(line + " is not a legal command or move\n");
  }
}

void ConsoleInterface::DisplayLegalMoves() {
  WriteLine("legal moves for " + Resources::englishColour[theBoard.getWhoseTurn()] + ":");
  for (const Ref<Move>& move : engine.getImmediateMoves()) WriteLine("   " + move->toString());
  WriteLine("");
}

// The whole board goes out in one write, so no report of the engine can
// fall between its lines.
void ConsoleInterface::UpdateDisplay(const Position& position) { WriteOut(BoardText(position)); }

std::string ConsoleInterface::BoardText(const Position& position) {
  std::string board = frame + "\n";
  for (int rank = 7; rank >= 0; --rank) {
    board += "  ";
    board += Move::rankNumber[rank];
    board += " |";
    for (int file = 0; file < 8; ++file) {
      const Position::Piece* man = position.getPieceAt(rank, file);
      board += man ? Letter(*man) : (rank - file) % 2 == 0 ? '#' : ' ';
      board += '|';
    }
    board += "\n" + frame + "\n";
  }
  return board + "\n     a b c d e f g h \n\n";
}

void ConsoleInterface::Thinking(int depth, int score, double time, int nodes, const std::string& line) {
  WriteLine(ThinkingLine(depth, score, time, nodes, line));
}

void ConsoleInterface::Finished(double time, int nodes, const Ref<Move>& move, int nodesPerSecond) {
  const std::string totals = TotalsLine(time, nodes, nodesPerSecond);
  if (move) {
    WriteOut(totals);
    return;
  }
  // Nothing was played and no MoveMade follows. Handing the game back to the
  // human keeps the loop from asking the engine again and again. The game is
  // the human's before the text appears, so that no line sent after it is
  // refused.
  SideCommands::Force();
  thinking = false;
  WriteOut(totals + "no move to make\n");
}

std::string ConsoleInterface::TotalsLine(double time, int nodes, int nodesPerSecond) {
  char text[160];
  std::snprintf(text, sizeof text, "total time = %.0f, total nodes = %d (%d nodes/second)\n", time, nodes,
                nodesPerSecond);
  return text;
}

// The whole report is put together before the position is let go, and
// written after: the main thread touches the position only once this report
// no longer reads it, and a line sent after the report has appeared always
// finds the position free.
void ConsoleInterface::MoveMade(const Ref<Move>& move) {
  const std::string report = "\n" + move->NumberedAlgebraic() + "\n" + BoardText(engine.theBoard) + DisplayResult();
  thinking = false;
  WriteOut(report);
}

std::string ConsoleInterface::DisplayResult() const {
  switch (engine.theBoard.getGameState()) {
    case GameState::WHITE_CHECKMATED:
      return "checkmate: 0-1\n";
    case GameState::BLACK_CHECKMATED:
      return "checkmate: 1-0\n";
    case GameState::WHITE_STALEMATED:
    case GameState::BLACK_STALEMATED:
      return "stalemate: 1/2 - 1/2\n";
    default:
      return "";
  }
}

void ConsoleInterface::Message(const std::string& text) { WriteLine(text); }
