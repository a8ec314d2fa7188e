// The main window: its menus, the thinking pane and the engine's reports.
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "about_dialog.h"
#include "window_session.h"

class SwingInterfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void windowTexts();
  void windowLook();
  void reportsInThePane();
  void searchFillsThePane();
  void newGame();
  void newAndUndoWhileThinking();
  void undo_data();
  void undo();
  void about();
};

namespace {

// Every square's man, a8 to h1.
QStringList Board(WindowSession& s) {
  QStringList board;
  for (char rank = '8'; rank >= '1'; --rank)
    for (char file = 'a'; file <= 'h'; ++file) board << s.ManShown(QString(QChar(file)) + QChar(rank));
  return board;
}

}  // namespace

void SwingInterfaceTest::windowTexts() {
  WindowSession s;
  QCOMPARE(s.window.windowTitle(), QString("Corvalt Chess"));
  QStringList menus;
  for (QAction* menu : s.window.menuBar()->actions()) menus << menu->text();
  QCOMPARE(menus, (QStringList{"Game", "Options", "Help"}));
  QVERIFY(s.window.findChild<QLabel*>() && s.window.findChild<QLabel*>()->text() == "Human vs Computer");
  QVERIFY(!s.MenuItem("Undo move").isEnabled());
  s.MenuItem("Configure").trigger();
  QCOMPARE(s.ThinkingText(), QString());
  QCOMPARE(s.HistorySize(), 0);
}

// The title keeps its box whatever the font; the thinking pane has the
// board's bevel.
void SwingInterfaceTest::windowLook() {
  WindowSession s;
  QLabel* title = s.window.findChild<QLabel*>();
  QCOMPARE(title->sizeHint(), QSize(200, 35));
  QCOMPARE(title->minimumSize(), QSize(200, 35));
  QFont wider = title->font();
  wider.setPixelSize(40);
  title->setFont(wider);
  QCOMPARE(title->sizeHint(), QSize(200, 35));
  const auto* thinkingArea = s.window.findChild<QFrame*>(QStringLiteral("thinkingArea"));
  const QFrame* board = s.window.findChild<BoardPanel*>();
  QCOMPARE(board->frameWidth(), 2);
  QCOMPARE(thinkingArea->frameWidth(), board->frameWidth());
  QCOMPARE(thinkingArea->frameShadow(), board->frameShadow());
}

// The reports as the engine thread sends them: a line each, then the totals.
void SwingInterfaceTest::reportsInThePane() {
  WindowSession s;
  s.window.thinking = true;
  s.window.Thinking(3, 25, 140.7, 1234, "1... e5");
  s.window.Finished(999.9, 5, nullptr, 1999);
  QVERIFY(QTest::qWaitFor([&] { return !s.window.thinking; }));
  QCOMPARE(s.ThinkingText(), QString(" 3  [+25]  140ms     1234 nodes     1... e5\n"
                                     "\ntotal time = 999ms, total nodes = 5 (1999 nodes/second)\n\n"));
}

// Each search empties the pane, then fills it with its lines and its totals.
void SwingInterfaceTest::searchFillsThePane() {
  WindowSession s;
  for (const char* move : {"e2e4", "d2d4"}) {
    s.Play(move);
    QVERIFY(s.AwaitReply());
    const QStringList lines = s.ThinkingText().split('\n');
    QVERIFY(lines.size() > 4);
    const QRegularExpression thinkingLine("^ \\d +\\[[+-]?\\d+\\] +\\d+ms +\\d+ nodes +\\S");
    for (const QString& line : lines.mid(0, lines.size() - 4))
      QVERIFY2(thinkingLine.match(line).hasMatch(), qPrintable(line));
    QCOMPARE(lines.at(lines.size() - 4), QString());
    QVERIFY(QRegularExpression("^total time = \\d+ms, total nodes = \\d+ \\(\\d+ nodes/second\\)$")
                .match(lines.at(lines.size() - 3))
                .hasMatch());
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"", ""}));
  }
}

// A new game in place: the start position, an empty sheet, nothing marked,
// "Undo move" off, the thinking pane kept and the engine not asked.
void SwingInterfaceTest::newGame() {
  WindowSession s;
  const QStringList start = Board(s);
  s.Play("e2e4");
  QVERIFY(s.AwaitReply());
  s.Click("d2");
  const QString pane = s.ThinkingText();
  s.MenuItem("New").trigger();
  QCOMPARE(Board(s), start);
  QCOMPARE(s.ScoreSheetText(), QString());
  QCOMPARE(s.MarkedSquares(), QStringList());
  QCOMPARE(s.Selected(), QString());
  QVERIFY(!s.MenuItem("Undo move").isEnabled());
  QCOMPARE(s.ThinkingText(), pane);
  QVERIFY(!s.window.thinking);
  QCOMPARE(s.HistorySize(), 0);
}

void SwingInterfaceTest::newAndUndoWhileThinking() {
  WindowSession s(false);
  s.Play("e2e4");
  const QStringList board = Board(s);
  s.MenuItem("New").trigger();
  s.MenuItem("Undo move").trigger();
  QCOMPARE(Board(s), board);
  QCOMPARE(s.ScoreSheetText(), QString("1. e4"));
  QCOMPARE(s.MarkedSquares(), QStringList{"e4"});
  QVERIFY(s.MenuItem("Undo move").isEnabled());
  s.StartEngine();
  QVERIFY(s.AwaitReply());
  QCOMPARE(s.HistorySize(), 2);
}

// Undo move brings back the board and sheet as they stood before the undone
// move: two moves after the engine's reply, one after a human move that ended
// the game. The undone move can then be played again.
void SwingInterfaceTest::undo_data() {
  QTest::addColumn<QString>("opening");  // both sides by the human
  QTest::addColumn<QString>("kept");     // the human's moves, each answered by the engine
  QTest::addColumn<QString>("undone");   // one more, answered unless it ends the game
  QTest::newRow("the first exchange") << "" << "" << "e2e4";
  QTest::newRow("the second exchange") << "" << "e2e4" << "d2d4";
  QTest::newRow("a human move that mates") << scholarsMate << "" << "h5f7";
  QTest::newRow("a human move the engine mates") << foolsMate << "" << "g2g4";
}

void SwingInterfaceTest::undo() {
  QFETCH(QString, opening);
  QFETCH(QString, kept);
  QFETCH(QString, undone);
  WindowSession s;
  s.PlayBothSides(opening);
  for (const QString& move : kept.split(' ', Qt::SkipEmptyParts)) {
    s.Play(move);
    QVERIFY(s.AwaitReply());
  }
  const QStringList board = Board(s);
  const QString sheet = s.ScoreSheetText();
  const int played = s.HistorySize();

  s.Play(undone);
  QVERIFY(s.AwaitReply());
  s.MenuItem("Undo move").trigger();
  QCOMPARE(Board(s), board);
  QCOMPARE(s.ScoreSheetText(), sheet);
  QCOMPARE(s.HistorySize(), played);
  QCOMPARE(s.MenuItem("Undo move").isEnabled(), played > 0);
  QCOMPARE(s.engine.theBoard.getWhoseTurn(), int(Resources::WHITE));
  QCOMPARE(s.Selected(), QString());

  s.Play(undone);
  QVERIFY(s.AwaitReply());
  QVERIFY(s.HistorySize() > played);
}

// One box for the run, shown again and again, also during a search.
void SwingInterfaceTest::about() {
  WindowSession s(false);
  s.Play("e2e4");
  s.MenuItem("About").trigger();
  QCOMPARE(s.window.findChildren<AboutDialog*>().size(), 1);
  AboutDialog* box = s.window.findChild<AboutDialog*>();
  QVERIFY(box->isVisible());
  QVERIFY(box->isModal());
  QCOMPARE(box->windowTitle(), QString("About"));
  QCOMPARE(box->pos(), QPoint(84, 215));
  QCOMPARE(box->size(), QSize(340, 111));
  const QList<QLabel*> labels = box->findChildren<QLabel*>();
  QCOMPARE(labels.size(), 1);
  const QLabel& label = *labels.front();
  QCOMPARE(label.text(), QString("Corvalt Chess by the Corvalt Chess developers"));
  QCOMPARE(label.alignment(), Qt::AlignCenter);
  // One line, all of it within the box.
  QVERIFY(!label.wordWrap());
  QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width());

  QPushButton* ok = box->findChild<QPushButton*>();
  QCOMPARE(ok->text(), QString("OK"));
  QTest::mouseClick(ok, Qt::LeftButton);
  QVERIFY(!box->isVisible());

  QWidget otherOwner;
  QCOMPARE(&AboutDialog::getInstance(otherOwner), box);
  s.MenuItem("About").trigger();
  QVERIFY(box->isVisible());
  QCOMPARE(s.window.findChildren<AboutDialog*>().size(), 1);
  QCOMPARE(box->parentWidget(), &s.window);
}

QTEST_MAIN(SwingInterfaceTest)
#include "swing_interface_test.moc"
