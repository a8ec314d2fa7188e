#pragma once
#include <atomic>
#include <string>

#include "io_interface.h"

class Engine;
class Position;

// The interactive text front-end: a board drawn in characters, typed
// commands and moves on standard input, and the engine's reports as lines.
class ConsoleInterface : public IOInterface {
 public:
  explicit ConsoleInterface(Engine& engine);

  void Finished(double time, int nodes, const Ref<Move>& move, int nodesPerSecond) override;
  void Start() override;
  void Thinking(int depth, int score, double time, int nodes, const std::string& line) override;
  void Message(const std::string& text) override;
  // The result line when the engine's position ends the game, else nothing.
  std::string DisplayResult() const;
  void MoveMade(const Ref<Move>& move) override;

  // The rule line above, between and below the ranks of the board.
  static const std::string frame;

  // What Finished prints, its own line end included.
  static std::string TotalsLine(double time, int nodes, int nodesPerSecond);

 private:
  void DisplayLegalMoves();
  void UpdateDisplay(const Position& position);
  static std::string BoardText(const Position& position);

  bool Pass();
  void Act(const std::string& line, bool searching);
  bool AnyTimeCommand(const std::string& line);
  void GameCommand(const std::string& line);
  void StopReading();

  Engine& engine;
  Position& theBoard;
  // Set from the request for a search until the engine's last report no
  // longer reads the position; meanwhile the engine thread alone may touch it.
  std::atomic<bool> thinking{false};
  bool exiting = false;
  // Set from the request for a search until a line is taken after the
  // engine's move: that line is read and acted on even when the move ended
  // the game, and no prompt comes before it.
  bool engineMoveUnanswered = false;
};
