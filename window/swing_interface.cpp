#include "swing_interface.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "about_dialog.h"
#include "board_panel.h"
#include "engine.h"
#include "fonts.h"
#include "player.h"
#include "score_sheet.h"
#include "text_area.h"

namespace {

// One component's place in the window's grid: its cell and span, the stretch
// it asks for across and down, whether it fills its cell or keeps its own size
// in the cell's centre, and the blank space kept around it.
struct Constraints {
  int column;
  int row;
  int columnSpan;
  int rowSpan;
  int stretchAcross;
  int stretchDown;
  bool fill;
  QMargins insets;  // left, top, right, bottom
};

// A spanning component's stretch goes to the last column and row of its span;
// a column or row stretches as much as the most that any component asks of it.
void Add(QGridLayout& grid, QWidget* component, const Constraints& c) {
  auto* cell = new QWidget;
  auto* inset = new QVBoxLayout(cell);
  inset->setContentsMargins(c.insets);
  inset->addWidget(component);
  grid.addWidget(cell, c.row, c.column, c.rowSpan, c.columnSpan, c.fill ? Qt::Alignment() : Qt::AlignCenter);
  const int column = c.column + c.columnSpan - 1;
  const int row = c.row + c.rowSpan - 1;
  grid.setColumnStretch(column, std::max(grid.columnStretch(column), c.stretchAcross));
  grid.setRowStretch(row, std::max(grid.rowStretch(row), c.stretchDown));
}

// The board at the top left; to its right the title and below it the score
// sheet; the thinking pane across the whole width below, taking all height to spare.
const Constraints boardPlace{0, 0, 1, 2, 0, 0, false, QMargins(2, 2, 5, 5)};
const Constraints thinkingPlace{0, 2, 2, 1, 100, 100, true, QMargins(2, 0, 2, 2)};
const Constraints titlePlace{1, 0, 1, 1, 100, 0, false, QMargins(5, 10, 5, 5)};
const Constraints scoreSheetPlace{1, 1, 1, 1, 100, 0, true, QMargins(0, 10, 2, 5)};

// The thinking pane and the score sheet scroll alike.
void SetScrollBars(TextArea& area) {
  area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The board and the thinking pane sit in the same lowered bevel.
void SetLoweredBevel(QFrame& frame) {
  frame.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame.setLineWidth(2);
}

// The title keeps the box the window was laid out for, whatever the font: a
// label would otherwise ask for the room its text takes.
class TitleLabel : public QLabel {
 public:
  TitleLabel() : QLabel(QStringLiteral("Human vs Computer")) {
    setMinimumSize(box);
    setAlignment(Qt::AlignCenter);
    setFont(SansSerif(18));
  }
  QSize sizeHint() const override { return box; }

 private:
  static constexpr QSize box{200, 35};
};

}  // namespace

SwingInterface::SwingInterface(Engine& engine) : engine(engine), theBoard(engine.theBoard) {
  setWindowTitle(QStringLiteral("Corvalt Chess"));
  auto* content = new QWidget;
  auto* grid = new QGridLayout(content);
  grid->setSpacing(0);
  grid->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(content);

  boardPanel = new BoardPanel(engine, *this);
  SetLoweredBevel(*boardPanel);
  Add(*grid, boardPanel, boardPlace);

  thinkingArea = new TextArea(10, 40);
  thinkingArea->setObjectName(QStringLiteral("thinkingArea"));
  thinkingArea->setReadOnly(true);
  SetLoweredBevel(*thinkingArea);
  thinkingArea->setFont(Monospaced(12));
  QPalette colours = thinkingArea->palette();
  colours.setColor(QPalette::Text, QColor(0, 200, 200));
  colours.setColor(QPalette::Base, QColor(50, 50, 50));
  thinkingArea->setPalette(colours);
  SetScrollBars(*thinkingArea);
  Add(*grid, thinkingArea, thinkingPlace);

  Add(*grid, new TitleLabel, titlePlace);

  scoreSheet = new ScoreSheet(20, 12, theBoard);
  SetScrollBars(*scoreSheet);
  Add(*grid, scoreSheet, scoreSheetPlace);

  MakeMenus();
  // The preferred size as it stands: adjustSize would cap it to a share of the screen.
  resize(sizeHint());
}

void SwingInterface::MakeMenus() {
  QMenu* game = menuBar()->addMenu(QStringLiteral("Game"));
  connect(game->addAction(QStringLiteral("New")), &QAction::triggered, this, NewGameListener(*this));
  undoItem = game->addAction(QStringLiteral("Undo move"));
  undoItem->setEnabled(false);
  connect(undoItem, &QAction::triggered, this, UndoMoveListener(*this));
  // Configure has no action: choosing it does nothing.
  menuBar()->addMenu(QStringLiteral("Options"))->addAction(QStringLiteral("Configure"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
  connect(help->addAction(QStringLiteral("About")), &QAction::triggered, this, AboutMenuListener(*this));
}

void SwingInterface::Start() {
  show();
  QApplication::exec();
  // The window is closed. The engine may be searching on the position right
  // now, so the run ends here at once: waiting for the engine, or taking down
  // the program's statics under it, would do no good, and nothing is kept.
  std::_Exit(EXIT_SUCCESS);
}

void SwingInterface::StartThinking() {
  thinking = true;
  thinkingArea->clear();
  engine.StartThinking();
}

void SwingInterface::Message(const std::string&) {}

// Runs the work on the event thread, in the order handed over, without waiting for it.
template <class Work>
void SwingInterface::HandOver(Work work) {
  QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

// Engine thread.
void SwingInterface::Thinking(int depth, int score, double time, int nodes, const std::string& line) {
  HandOver([this, text = ThinkingLine(depth, score, time, nodes, line) + "\n"] {
    thinkingArea->Append(QString::fromStdString(text));
  });
}

// Engine thread. When a move was played, its MoveMade follows at once and
// takes these totals along; otherwise nothing follows.
void SwingInterface::Finished(double time, int nodes, const Ref<Move>& move, int nodesPerSecond) {
  const Totals totals{time, nodes, nodesPerSecond};
  if (move) {
    finishedTotals = totals;
    return;
  }
  HandOver([this, totals] { ShowFinished(totals); });
}

// On the event thread for the human's move, from inside HumanMove; on the
// engine thread for the engine's, right after its Finished.
void SwingInterface::MoveMade(const Ref<Move>& move) {
  if (std::this_thread::get_id() == eventThread) {
    ShowMove(*move);
    return;
  }
  HandOver([this, totals = std::exchange(finishedTotals, std::nullopt), move] {
    if (totals) ShowFinished(*totals);
    ShowMove(*move);
  });
}

void SwingInterface::ShowFinished(const Totals& totals) {
  thinking = false;
  boardPanel->SynchronizeDisplay();
  thinkingArea->Append(QStringLiteral("\ntotal time = %1ms, total nodes = %2 (%3 nodes/second)\n\n")
                           .arg(static_cast<int>(totals.time))
                           .arg(totals.nodes)
                           .arg(totals.nodesPerSecond));
}

void SwingInterface::ShowMove(const Move& move) {
  scoreSheet->DisplayMove(move);
  undoItem->setEnabled(true);
}

void SwingInterface::UpdateDisplay() {
  boardPanel->SynchronizeDisplay();
  scoreSheet->SynchronizeDisplay();
}

void NewGameListener::operator()() const {
  if (window.thinking) return;
  window.engine.Reset();
  window.scoreSheet->clear();
  window.boardPanel->sourceSquare = nullptr;
  window.boardPanel->highlightedSquare = nullptr;
  window.undoItem->setEnabled(false);
  window.UpdateDisplay();
}

// After the engine's reply two moves go, the reply and the human's move; after
// a human move that ended the game (the engine was not asked) only that one.
void UndoMoveListener::operator()() const {
  if (window.thinking) return;
  Position& board = window.theBoard;
  if (board.getScoreSheet().empty()) return;
  if (CorvaltChess::player[board.OtherPlayer()]->computer) board.UndoMove();
  if (!board.getScoreSheet().empty()) board.UndoMove();
  if (board.getScoreSheet().size() == 0) window.undoItem->setEnabled(false);
  window.engine.DetermineImmediateMoves();
  window.boardPanel->sourceSquare = nullptr;
  window.boardPanel->highlightedSquare = nullptr;
  window.UpdateDisplay();
}

void AboutMenuListener::operator()() const { AboutDialog::getInstance(window).show(); }
