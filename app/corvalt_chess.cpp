#include "corvalt_chess.h"

#include <QApplication>
#include <memory>

#include "console_interface.h"
#include "engine.h"
#include "output.h"
#include "resources.h"
#include "swing_interface.h"
#include "xboard_interface.h"

namespace CorvaltChess {
namespace {

// The window's toolkit, made for "swing" alone so that the text front-ends
// run without a display. It is given the program's name only: the arguments
// after the first are not for it.
std::unique_ptr<QApplication> StartToolkit() {
  static int argc = 1;
  static char name[] = "corvalt-chess";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

// The front-end named by the arguments, or none for a name we do not know.
std::unique_ptr<IOInterface> BuildInterface(const std::vector<std::string>& arguments, Engine& theEngine,
                                            std::unique_ptr<QApplication>& toolkit) {
  if (arguments.empty()) return std::make_unique<ConsoleInterface>(theEngine);
  if (arguments.front() == "xboard") return std::make_unique<XBoardInterface>(theEngine);
  if (arguments.front() == "swing") {
    toolkit = StartToolkit();
    return std::make_unique<SwingInterface>(theEngine);
  }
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

  std::unique_ptr<QApplication> toolkit;
  std::unique_ptr<IOInterface> chosen = BuildInterface(arguments, *theEngine, toolkit);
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
