// The board view: how it draws the position and turns clicks into moves.
#include <QRegularExpression>
#include <QTest>

#include "window_session.h"

class BoardPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void startPosition();
  void clicks_data();
  void clicks();
  void legalMoveAsksTheEngine();
  void specialMoves_data();
  void specialMoves();
  void noMoveAfterTheGameEnds_data();
  void noMoveAfterTheGameEnds();
};

// a8 at the top left, a1 and h8 dark, h1 and a8 light; nothing marked.
void BoardPanelTest::startPosition() {
  WindowSession s;
  QVERIFY(s.Square("a8").pos().x() < s.Square("b8").pos().x());
  QVERIFY(s.Square("a8").pos().y() < s.Square("a7").pos().y());
  const QColor light(210, 190, 150), dark(104, 74, 31);
  const auto background = [&](const char* square) { return s.Square(square).grab().toImage().pixelColor(2, 2); };
  QCOMPARE(background("a1"), dark);
  QCOMPARE(background("h8"), dark);
  QCOMPARE(background("h1"), light);
  QCOMPARE(background("a8"), light);
  QCOMPARE(s.Square("e4").size(), QSize(55, 55));
  QCOMPARE(s.ManShown("a8"), QString("brook"));
  QCOMPARE(s.ManShown("d1"), QString("wqueen"));
  QCOMPARE(s.ManShown("e8"), QString("bking"));
  QCOMPARE(s.ManShown("e4"), QString());
  QCOMPARE(s.MarkedSquares(), QStringList());
  QCOMPARE(s.Selected(), QString());
}

// Clicks that play no move, after an opening played by the human for both sides.
void BoardPanelTest::clicks_data() {
  QTest::addColumn<QString>("opening");
  QTest::addColumn<QString>("clicks");
  QTest::addColumn<QString>("selected");
  QTest::addColumn<QStringList>("marked");
  QTest::newRow("a man of the side to move is selected") << "" << "e2" << "e2" << QStringList{"e2"};
  QTest::newRow("a man of the side not to move is not") << "" << "e7" << "" << QStringList{};
  QTest::newRow("an empty square is not") << "" << "e4" << "" << QStringList{};
  QTest::newRow("the selected square again deselects") << "" << "e2 e2" << "" << QStringList{};
  QTest::newRow("another man of the side to move reselects") << "" << "e2 d2" << "d2" << QStringList{"d2"};
  QTest::newRow("an illegal target keeps the selection") << "" << "e2 e5" << "e2" << QStringList{"e2"};
  QTest::newRow("a man that cannot be taken keeps it too") << "" << "e2 e7" << "e2" << QStringList{"e2"};
  QTest::newRow("the last move is marked") << "e2e4 e7e5" << "" << "" << QStringList{"e5"};
  QTest::newRow("an empty square leaves the marker") << "e2e4 e7e5" << "d4" << "" << QStringList{"e5"};
  QTest::newRow("a selection takes the marker") << "e2e4 e7e5" << "d2" << "d2" << QStringList{"d2"};
  QTest::newRow("deselecting leaves no square marked") << "e2e4 e7e5" << "d2 d2" << "" << QStringList{};
}

void BoardPanelTest::clicks() {
  QFETCH(QString, opening);
  QFETCH(QString, clicks);
  QFETCH(QString, selected);
  QFETCH(QStringList, marked);
  WindowSession s;
  s.PlayBothSides(opening);
  const int played = s.HistorySize();
  for (const QString& square : clicks.split(' ', Qt::SkipEmptyParts)) s.Click(square);
  QCOMPARE(s.Selected(), selected);
  QCOMPARE(s.MarkedSquares(), marked);
  QCOMPARE(s.HistorySize(), played);
  QVERIFY(!s.window.thinking);
}

// The move is played and shown at once; the engine's search then owns the
// position, and clicks do nothing until its reply has been shown.
void BoardPanelTest::legalMoveAsksTheEngine() {
  WindowSession s(false);
  s.Play("e2e4");
  QCOMPARE(s.ManShown("e2"), QString());
  QCOMPARE(s.ManShown("e4"), QString("wpawn"));
  QCOMPARE(s.MarkedSquares(), QStringList{"e4"});
  QCOMPARE(s.Selected(), QString());
  QCOMPARE(s.ScoreSheetText(), QString("1. e4"));
  QVERIFY(s.window.thinking);

  // Black's men, which the engine is moving: neither selected nor moved.
  s.Click("d7");
  QCOMPARE(s.Selected(), QString());
  s.Play("e7e5");
  QCOMPARE(s.Selected(), QString());
  QCOMPARE(s.MarkedSquares(), QStringList{"e4"});
  QCOMPARE(s.HistorySize(), 1);

  s.StartEngine();
  QVERIFY(s.AwaitReply());
  QCOMPARE(s.HistorySize(), 2);
  const QStringList marked = s.MarkedSquares();
  QCOMPARE(marked.size(), 1);
  QVERIFY(s.ManShown(marked.front()).startsWith('b'));
  QVERIFY(QRegularExpression("^1\\. e4\\t1\\. \\S+\\n$").match(s.ScoreSheetText()).hasMatch());
  s.Click("d2");
  QCOMPARE(s.Selected(), QString("d2"));
}

// What the board shows after the moves that change more than two squares.
void BoardPanelTest::specialMoves_data() {
  QTest::addColumn<QString>("moves");
  QTest::addColumn<QStringList>("squares");  // square=man, or square= for an empty one
  QTest::newRow("castling king side") << "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1"
                                      << QStringList{"g1=wking", "f1=wrook", "e1=", "h1="};
  QTest::newRow("castling queen side") << "d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 e1c1"
                                       << QStringList{"c1=wking", "d1=wrook", "a1=", "b1=", "e1="};
  QTest::newRow("promotion to a queen") << "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8"
                                        << QStringList{"a8=wqueen", "b7="};
  QTest::newRow("en passant") << "e2e4 a7a6 e4e5 d7d5 e5d6" << QStringList{"d6=wpawn", "d5=", "e5="};
}

void BoardPanelTest::specialMoves() {
  QFETCH(QString, moves);
  QFETCH(QStringList, squares);
  WindowSession s;
  s.PlayBothSides(moves);
  QCOMPARE(s.HistorySize(), moves.count(' ') + 1);
  for (const QString& expected : squares) {
    const QString square = expected.section('=', 0, 0);
    QCOMPARE(square + "=" + s.ManShown(square), expected);
  }
  QCOMPARE(s.MarkedSquares(), QStringList{squares.front().left(2)});
}

// After a move that ends the game the engine's list of legal moves is not
// rebuilt, so no click plays a move until New or Undo move.
void BoardPanelTest::noMoveAfterTheGameEnds_data() {
  QTest::addColumn<QString>("opening");  // both sides by the human
  QTest::addColumn<QString>("last");     // by the human, the engine answering if the game goes on
  QTest::addColumn<QString>("tryAfter");
  QTest::newRow("the human mates") << scholarsMate << "h5f7" << "a7a6";
  QTest::newRow("the engine mates") << foolsMate << "g2g4" << "a2a3";
}

void BoardPanelTest::noMoveAfterTheGameEnds() {
  QFETCH(QString, opening);
  QFETCH(QString, last);
  QFETCH(QString, tryAfter);
  WindowSession s;
  s.PlayBothSides(opening);
  s.Play(last);
  QVERIFY(s.AwaitReply());
  QVERIFY(IsGameOver(s.engine.theBoard.getGameState()));
  const int played = s.HistorySize();
  s.Play(tryAfter);
  QCOMPARE(s.HistorySize(), played);
  QVERIFY(!s.window.thinking);

  s.MenuItem("New").trigger();
  s.Play("a2a3");
  QVERIFY(s.AwaitReply());
  QCOMPARE(s.HistorySize(), 2);
}

QTEST_MAIN(BoardPanelTest)
#include "board_panel_test.moc"
