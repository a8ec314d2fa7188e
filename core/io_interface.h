#pragma once
#include <string>

#include "move.h"

// The front-end contract: the only way the engine reports to the user.
class IOInterface {
 public:
  virtual ~IOInterface() = default;

  // A text for the user; the engine never sends one.
  virtual void Message(const std::string& text) = 0;
  // One report from the root of the search, on the engine thread with engineLock held.
  virtual void Thinking(int depth, int score, double time, int nodes, const std::string& line) = 0;
  // A move just made on the board, by either side.
  virtual void MoveMade(const Ref<Move>& move) = 0;
  // Runs the front-end, on the main thread.
  virtual void Start() = 0;
  // The engine has searched and made its move, on the engine thread with
  // engineLock held. The move is none when the engine found nothing to play
  // (no legal move although the game goes on, or a search cut short by Quit);
  // no MoveMade follows then, and the front-end is no longer waiting.
  virtual void Finished(double time, int nodes, const Ref<Move>& move, int nodesPerSecond) = 0;
};

// A Thinking report as one line of text, as the console and the window show
// it: depth, score (signed when above 0), whole milliseconds and node count,
// each padded with blanks to its column, then the line as it came.
std::string ThinkingLine(int depth, int score, double time, int nodes, const std::string& line);

// The process-wide values. The program entry fills them on the main thread
// before the engine thread starts; the engine reads userInterface at each report.
namespace CorvaltChess {
inline IOInterface* userInterface = nullptr;
}
