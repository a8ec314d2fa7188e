#pragma once
#include <atomic>
#include <string>

#include "io_interface.h"

class Engine;
class Position;

// The front-end for a chess GUI speaking the XBoard protocol, version 2, on
// standard input and output. It writes only the feature line, the engine's
// moves, its thinking lines and the refusal of a GUI move that it does not
// play: no command is acknowledged and nothing unknown is reported.
class XBoardInterface : public IOInterface {
 public:
  explicit XBoardInterface(Engine& engine);

  void Finished(double time, int nodes, const Ref<Move>& move, int nodesPerSecond) override;
  void Start() override;
  void Thinking(int depth, int score, double time, int nodes, const std::string& line) override;
  void Message(const std::string& text) override;
  void MoveMade(const Ref<Move>& move) override;

  // The one line of the handshake, sent in reply to "protover 2".
  static const std::string featureLine;

  // What Thinking writes: depth, score, time in centiseconds, count and line.
  static std::string ThinkingLine(int depth, int score, double time, int nodes, const std::string& line);

 private:
  void Handshake();
  void Pass();
  void Act(const std::string& line);
  bool AnyTimeCommand(const std::string& line);
  void GameCommand(const std::string& line);
  std::string MoveText(const std::string& line) const;
  void StopReading();

  Engine& engine;
  Position& theBoard;
  // Set from the request for a search until the engine has made its move;
  // meanwhile the engine thread alone may touch the position.
  std::atomic<bool> thinking{false};
  bool exiting = false;
};
