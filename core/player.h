#pragma once
#include <array>
#include <atomic>
#include <string>

class Engine;

// One side of the board. Only `computer` is ever read: whether the engine
// plays this side. The front-ends rewrite it on the main thread while other
// threads read it, hence the atomic.
class Player {
 public:
  Player(std::string name, bool computer) : name(std::move(name)), computer(computer) {}

  std::string name;
  int colour = 0;
  std::atomic<bool> computer;
};

// The process-wide values beside userInterface (declared with the front-end
// contract). All are set on the main thread before the engine thread starts.
namespace CorvaltChess {
inline std::array<Player*, 2> player{};  // indexed by colour
inline Engine* engine = nullptr;
}  // namespace CorvaltChess
