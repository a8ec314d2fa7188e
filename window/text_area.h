#pragma once
#include <QPlainTextEdit>

// A multi-line text pane that asks for room for a number of rows and columns
// of its font and does not wrap lines. It is its own scroll pane.
class TextArea : public QPlainTextEdit {
  Q_OBJECT

 public:
  TextArea(int rows, int columns);

  // Adds the text at the end as it stands, line ends included, and keeps the
  // end in view so that the newest lines show.
  void Append(const QString& text);

 protected:
  QSize viewportSizeHint() const override;

 private:
  const int rows;
  const int columns;
};
