#pragma once
#include "text_area.h"

class Move;
class Position;

// The game in numbered short algebraic notation, one full move a line (White's
// move, a tab, Black's reply), and the result once the game has ended. The
// sheet keeps no record of its own: its text is all it knows.
class ScoreSheet : public TextArea {
  Q_OBJECT

 public:
  ScoreSheet(int rows, int columns, Position& position);

  // Rebuilds the whole text from the position's history.
  void SynchronizeDisplay();
  // Appends a move of the history, then the result if the game has ended.
  void DisplayMove(const Move& move);

 private:
  Position& theBoard;
};
