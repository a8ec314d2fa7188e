#include "board_panel.h"

#include <QGridLayout>

#include "engine.h"
#include "player.h"
#include "swing_interface.h"

namespace {

const QColor lightSquare(210, 190, 150);
const QColor darkSquare(104, 74, 31);
constexpr int SQUARE_SIZE = 55;
constexpr int IMAGE_SIZE = 48;  // the drawn images, with room left for the marker

}  // namespace

BoardPanel::BoardPanel(Engine& engine, SwingInterface& window)
    : theBoard(engine.theBoard), engine(engine), swingInterface(window), squareAction(*this) {
  auto* grid = new QGridLayout(this);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  // The grid fills from the top left: rank 8 at the top, the a-file on the left.
  for (int rank = 7; rank >= 0; --rank) {
    for (int file = 0; file < 8; ++file) {
      squares[rank][file] = new BoardSquare(*this, rank, file);
      grid->addWidget(squares[rank][file], 7 - rank, file);
    }
  }
  SynchronizeDisplay();
}

void BoardPanel::SynchronizeDisplay() {
  for (int rank = 7; rank >= 0; --rank) {
    for (int file = 0; file < 8; ++file) {
      BoardSquare& square = *squares[rank][file];
      const Position::Piece* man = theBoard.getPieceAt(rank, file);
      if (!man) {
        square.setIcon(QIcon());
        square.SetMarker(false);
        continue;
      }
      const QIcon image = Image(man->icon);
      if (!image.isNull()) square.setIcon(image);
      const bool last = theBoard.IsLastDestination(rank, file);
      square.SetMarker(last);
      if (last) highlightedSquare = &square;
    }
  }
}

QIcon BoardPanel::Image(const std::string& icon) {
  auto found = images.find(icon);
  if (found == images.end()) {
    const QPixmap image(QStringLiteral(":/NET/corvalt/chess/images/") + QString::fromStdString(icon));
    found = images.emplace(icon, image.isNull() ? QIcon() : QIcon(image)).first;
  }
  return found->second;
}

// Marks the square as the man chosen to move, in place of any other mark.
void BoardPanel::Select(BoardSquare& square) {
  sourceSquare = &square;
  if (highlightedSquare) highlightedSquare->SetMarker(false);
  highlightedSquare = &square;
  square.SetMarker(true);
}

void BoardPanel::SquareAction::operator()(BoardSquare& square) const {
  // During a search the position is the engine's alone.
  if (panel.swingInterface.thinking) return;
  const Position::Piece* man = panel.theBoard.getPieceAt(square.rank, square.file);
  const bool moverMan = man && man->colour == panel.theBoard.getWhoseTurn();
  if (!panel.sourceSquare) {
    if (moverMan) panel.Select(square);
  } else if (&square == panel.sourceSquare) {
    square.SetMarker(false);
    panel.highlightedSquare = nullptr;
    panel.sourceSquare = nullptr;
  } else if (moverMan) {
    panel.Select(square);
  } else {
    PlayMove(square);
  }
}

// The selected man to the target square, if that is a legal move; otherwise
// the selection stays so that another target can be clicked.
void BoardPanel::SquareAction::PlayMove(const BoardSquare& target) const {
  const BoardSquare& source = *panel.sourceSquare;
  const std::string text{Move::fileLetter[source.file], Move::rankNumber[source.rank], Move::fileLetter[target.file],
                         Move::rankNumber[target.rank]};
  if (!panel.engine.IsLegalMove(text)) return;
  panel.sourceSquare = nullptr;
  panel.engine.HumanMove(text);
  panel.SynchronizeDisplay();
  const Position& board = panel.theBoard;
  if (!IsGameOver(board.getGameState()) && CorvaltChess::player[board.CurrentPlayer()]->computer &&
      !panel.swingInterface.thinking)
    panel.swingInterface.StartThinking();
}

BoardPanel::BoardSquare::BoardSquare(BoardPanel& panel, int rank, int file) : rank(rank), file(file), panel(panel) {
  setFixedSize(SQUARE_SIZE, SQUARE_SIZE);
  setIconSize(QSize(IMAGE_SIZE, IMAGE_SIZE));
  setFocusPolicy(Qt::NoFocus);
  SetDefaultColour();
  connect(this, &QPushButton::clicked, &panel, [this] { this->panel.squareAction(*this); });
}

// a1 is dark: (rank - file) even.
void BoardPanel::BoardSquare::SetDefaultColour() {
  background = (rank - file) % 2 != 0 ? lightSquare : darkSquare;
  Restyle();
}

void BoardPanel::BoardSquare::SetMarker(bool marked) {
  if (marked == this->marked) return;
  this->marked = marked;
  Restyle();
}

void BoardPanel::BoardSquare::Restyle() {
  setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: %2; }")
                    .arg(background.name(), marked ? QStringLiteral("2px solid #ff0000") : QStringLiteral("none")));
}
