#include "score_sheet.h"

#include <QFontMetrics>

#include "fonts.h"
#include "move.h"
#include "position.h"
#include "resources.h"

namespace {

// What the sheet shows after the last move for each state of the game.
QString ResultText(GameState state) {
  switch (state) {
    case GameState::WHITE_CHECKMATED:
      return QStringLiteral("checkmate: 0-1");
    case GameState::BLACK_CHECKMATED:
      return QStringLiteral("checkmate: 1-0");
    case GameState::WHITE_STALEMATED:
    case GameState::BLACK_STALEMATED:
      return QStringLiteral("stalemate: 1/2 - 1/2");
    default:
      return QString();
  }
}

}  // namespace

ScoreSheet::ScoreSheet(int rows, int columns, Position& position) : TextArea(rows, columns), theBoard(position) {
  setReadOnly(true);
  setFont(SansSerif(14));
  setFrameStyle(QFrame::Box | QFrame::Sunken);  // etched
  // Black's replies line up in a column of their own, eight columns in.
  setTabStopDistance(8 * QFontMetrics(font()).horizontalAdvance(QLatin1Char('m')));
}

void ScoreSheet::SynchronizeDisplay() {
  clear();
  for (const Ref<Move>& move : theBoard.getScoreSheet().getArrayList()) DisplayMove(*move);
}

// The state is the position's, read now: for a move just made that is its own
// state, and during a rebuild the state after the last move of the history.
void ScoreSheet::DisplayMove(const Move& move) {
  const QString text = QString::fromStdString(move.ScoreSheetAlgebraic(theBoard));
  Append(move.madeBy == Resources::WHITE ? text : "\t" + text + "\n");
  Append(ResultText(theBoard.getGameState()));
}
