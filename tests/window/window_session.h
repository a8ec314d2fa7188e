#pragma once
// The whole window on a live engine, built as the program builds it (the
// human plays White, the engine Black), and the ways a test reads and drives
// it: clicks on squares, the menu items, what each square and pane shows.
#include <QAction>
#include <QString>
#include <QStringList>
#include <array>

#include "board_panel.h"
#include "engine.h"
#include "player.h"
#include "swing_interface.h"

// Openings after which one move mates: h5f7 for White; g2g4 for White, then
// d8h4 for Black.
inline const QString scholarsMate = QStringLiteral("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6");
inline const QString foolsMate = QStringLiteral("f2f3 e7e5");

class WindowSession {
 public:
  // With startEngine false, a search asked for waits until StartEngine: the
  // window then stays "thinking" for as long as the test needs.
  explicit WindowSession(bool startEngine = true);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  void StartEngine();
  // Processes events until the engine's reply has been handled; false if it
  // never comes within a bound far above any real search.
  bool AwaitReply();

  // Squares by name ("e2"); moves as coordinate text, blank-separated, each
  // played as two clicks.
  BoardPanel::BoardSquare& Square(const QString& name);
  void Click(const QString& square);
  void Play(const QString& moves);
  // The same with both sides clicked by the human, so the engine is never asked.
  void PlayBothSides(const QString& moves);

  QAction& MenuItem(const QString& text);

  // What the board shows: the image on a square ("wqueen", or "" for none),
  // the squares with the red border, the selected square ("" for none).
  QString ManShown(const QString& square);
  QStringList MarkedSquares();
  QString Selected();

  QString ScoreSheetText();
  QString ThinkingText();
  int HistorySize() { return engine.theBoard.getScoreSheet().size(); }

  Engine engine{"CorvaltChessEngine"};
  Player computer{"Computer", true};
  Player you{"You", false};
  SwingInterface window{engine};

 private:
  static QString Name(const BoardPanel::BoardSquare& square);
  std::array<std::array<BoardPanel::BoardSquare*, 8>, 8> squares{};
};
