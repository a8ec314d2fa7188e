#pragma once
#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <array>
#include <map>
#include <string>

class Engine;
class Position;
class SwingInterface;

// The board in the window: 8 x 8 square buttons with White at the bottom,
// the men drawn from their images, and the two clicks that make a move. The
// last move's destination, or the selected man, carries a red border.
class BoardPanel : public QFrame {
  Q_OBJECT

 public:
  class BoardSquare;

  // The one click handler shared by all 64 squares; the square clicked is its argument.
  class SquareAction {
   public:
    explicit SquareAction(BoardPanel& panel) : panel(panel) {}
    void operator()(BoardSquare& square) const;

   private:
    void PlayMove(const BoardSquare& target) const;

    BoardPanel& panel;
  };

  // One square: a button with no text that never takes the keyboard focus.
  class BoardSquare : public QPushButton {
   public:
    BoardSquare(BoardPanel& panel, int rank, int file);
    void SetDefaultColour();
    // The red line border of the last move or of the selection, or none.
    void SetMarker(bool marked);

    const int rank;
    const int file;

   private:
    void Restyle();

    BoardPanel& panel;
    QColor background;
    bool marked = false;
  };

  BoardPanel(Engine& engine, SwingInterface& window);

  // Redraws every square from the position.
  void SynchronizeDisplay();

  BoardSquare* sourceSquare = nullptr;       // the man chosen to move, or none
  BoardSquare* highlightedSquare = nullptr;  // the square with the red border, or none

 private:
  void Select(BoardSquare& square);
  QIcon Image(const std::string& icon);

  Position& theBoard;
  Engine& engine;
  SwingInterface& swingInterface;
  SquareAction squareAction;
  std::array<std::array<BoardSquare*, 8>, 8> squares{};
  std::map<std::string, QIcon> images;  // by icon name; a null icon for an image not found
};
