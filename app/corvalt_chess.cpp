#include "corvalt_chess.h"

#include <memory>

#include "console_interface.h"
#include "engine.h"
#include "output.h"
#include "resources.h"

namespace CorvaltChess {
namespace {

// The front-end named by the arguments, or none for a name we do not know.
// "xboard" and "swing" are not built into this program yet.
std::unique_ptr<IOInterface> BuildInterface(const std::vector<std::string>& arguments, Engine& theEngine) {
  if (arguments.empty()) return std::make_unique<ConsoleInterface>(theEngine);
  return nullptr;
}

}  // namespace

int main(const std::vector<std::string>& arguments) {
  // The engine comes first: every front-end is built on it.
  auto theEngine = std::make_unique<Engine>("CorvaltChessEngine");
  engine = theEngine.get();
  Player computer("Computer", true);
  Player you("You", false);
  player[Resources::BLACK] = &computer;
  player[Resources::WHITE] = &you;

  std::unique_ptr<IOInterface> chosen = BuildInterface(arguments, *theEngine);
  if (chosen) {
    userInterface = chosen.get();
    engine->start();
    userInterface->Start();
    // The front-end has stopped reading and woken the engine, which now ends.
    engine->join();
  } else {
    WriteLine("unknown interface: " + arguments.front());
  }
  userInterface = nullptr;
  player = {};
  engine = nullptr;
  return 0;
}

}  // namespace CorvaltChess
