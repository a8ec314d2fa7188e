// Runs the program as "corvalt-chess swing more" (arguments after the first
// are ignored), plays e2e4 with two clicks and closes the window while it
// waits for the engine's reply. The process must end right there with status
// 0; the end of this main is never reached.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "board_panel.h"
#include "corvalt_chess.h"
#include "swing_interface.h"

namespace {

void ClickSquare(SwingInterface& window, int rank, int file) {
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    auto* square = dynamic_cast<BoardPanel::BoardSquare*>(button);
    if (square && square->rank == rank && square->file == file) square->click();
  }
}

// Runs as the toolkit is made; its timer fires once the window is shown.
void CloseDuringSearch() {
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<SwingInterface*>(widget)) {
        ClickSquare(*window, 1, 4);
        ClickSquare(*window, 3, 4);
        if (!window->thinking) std::_Exit(2);
        window->close();
        return;
      }
    }
    std::_Exit(3);
  });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(CloseDuringSearch)

int main() {
  CorvaltChess::main({"swing", "more"});
  return 1;
}
