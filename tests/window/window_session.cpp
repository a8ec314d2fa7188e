/*
 * Drives the real main window for tests. The constructor points CorvaltChess's engine, players and
 * interface at this session's members, files the 64 board buttons by rank and file, shows the
 * window and may start the engine thread. Tests then click squares, wait until the window's
 * thinking flag clears, and read back what it shows: men by matching icons against resource
 * images, markers by a red corner pixel, the selection from the panel's sourceSquare, and the two
 * text panes. The destructor stops the engine thread before it clears the globals.
 */
#include "window_session.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include "score_sheet.h"

namespace {

// Far above any real search; it only keeps a broken handover from hanging the run.
constexpr int REPLY_BOUND_MS = 120000;

// Each name serves both as the resource image's file name and as the string ManShown returns.
const char* const men[] = {"wpawn", "wrook", "wknight", "wbishop", "wqueen", "wking",
                           "bpawn", "brook", "bknight", "bbishop", "bqueen", "bking"};

}  // namespace

WindowSession::WindowSession(bool startEngine) {
  CorvaltChess::engine = &engine;
  CorvaltChess::player = {&computer, &you};
  CorvaltChess::userInterface = &window;
  // Squares are filed as [rank][file] with 0 for rank 1 and file a, the layout Square and Name
  // rely on.
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (auto* square = dynamic_cast<BoardPanel::BoardSquare*>(button)) squares[square->rank][square->file] = square;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window was never shown");
  // With false, a human move leaves thinking set until StartEngine lets the engine answer.
  if (startEngine) StartEngine();
}

// The engine thread ends first, so that no report of it reaches a window
// that is gone.
WindowSession::~WindowSession() {
  // Quit and then WakeAll, so that a thread waiting on engineLock wakes and sees the quit before
  // join waits for it.
  engine.Quit();
  engine.engineLock.WakeAll();
  engine.join();
  CorvaltChess::userInterface = nullptr;
  CorvaltChess::player = {};
  CorvaltChess::engine = nullptr;
}

void WindowSession::StartEngine() { engine.start(); }

bool WindowSession::AwaitReply() {
  // False only if thinking is still set once the bound has passed.
  return QTest::qWaitFor([this] { return !window.thinking; }, REPLY_BOUND_MS);
}

BoardPanel::BoardSquare& WindowSession::Square(const QString& name) {
  // For "e4", '4' - '1' gives rank 3 and 'e' - 'a' gives file 4, so squares[3][4].
  return *squares[name.at(1).toLatin1() - '1'][name.at(0).toLatin1() - 'a'];
}

void WindowSession::Click(const QString& square) { QTest::mouseClick(&Square(square), Qt::LeftButton); }

void WindowSession::Play(const QString& moves) {
  for (const QString& move : moves.split(' ', Qt::SkipEmptyParts)) {
    Click(move.left(2));
    // Only the first four characters count, so a promotion such as "b7a8" is two clicks.
    Click(move.mid(2, 2));
  }
}

void WindowSession::PlayBothSides(const QString& moves) {
  // Only a normal return from Play turns the computer back on.
  computer.computer = false;
  Play(moves);
  computer.computer = true;
}

QAction& WindowSession::MenuItem(const QString& text) {
  for (QAction* item : window.findChildren<QAction*>())
    if (item->text() == text) return *item;
  qFatal("no menu item %s", qPrintable(text));
}

QString WindowSession::ManShown(const QString& square) {
  const QIcon icon = Square(square).icon();
  if (icon.isNull()) return QString();
  for (const char* man : men) {
    const QImage image = QImage(QStringLiteral(":/NET/corvalt/chess/images/%1.png").arg(man))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Both images are drawn at one size and in one format, so the equality is pixel for pixel.
    if (icon.pixmap(image.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == image)
      return man;
  }
  // An icon that matches no man gives this text, never an empty string.
  return QStringLiteral("an image of no man");
}

// The marker is the only red on the board, and it runs along the square's edge.
QStringList WindowSession::MarkedSquares() {
  QStringList marked;
  // Rows run from rank 8 down to rank 1 and files from a to h, so a8 is listed first.
  for (int rank = 7; rank >= 0; --rank)
    for (int file = 0; file < 8; ++file)
      if (squares[rank][file]->grab().toImage().pixelColor(0, 0) == QColor(255, 0, 0))
        marked << Name(*squares[rank][file]);
  return marked;
}

QString WindowSession::Selected() {
  const BoardPanel::BoardSquare* selected = window.findChild<BoardPanel*>()->sourceSquare;
  // If no square is selected, sourceSquare is null and the name is empty.
  return selected ? Name(*selected) : QString();
}

QString WindowSession::ScoreSheetText() { return window.findChild<ScoreSheet*>()->toPlainText(); }

QString WindowSession::ThinkingText() {
  return window.findChild<QPlainTextEdit*>(QStringLiteral("thinkingArea"))->toPlainText();
}

QString WindowSession::Name(const BoardPanel::BoardSquare& square) {
  // This is the inverse of Square: rank 3 and file 4 give "e4".
  return QString(QChar('a' + square.file)) + QChar('1' + square.rank);
}
