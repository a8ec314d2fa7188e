#include "text_area.h"

#include <QFontMetrics>

TextArea::TextArea(int rows, int columns) : rows(rows), columns(columns) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // The size comes from the rows and columns, whatever the text holds.
  setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

void TextArea::Append(const QString& text) {
  moveCursor(QTextCursor::End);
  insertPlainText(text);
  ensureCursorVisible();
}

// A column is as wide as an 'm'.
QSize TextArea::viewportSizeHint() const {
  const QFontMetrics metrics(font());
  const int column = metrics.horizontalAdvance(QLatin1Char('m'));
  const int margin = 2 * static_cast<int>(document()->documentMargin());
  return QSize(columns * column + margin, rows * metrics.lineSpacing() + margin);
}
