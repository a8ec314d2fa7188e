// The score sheet's text: one full move a line, the result after the last move.
#include <QTest>

#include "window_session.h"

// QTest runs each private slot as a test, and runs games once for every row that games_data adds.
class ScoreSheetTest : public QObject {
  Q_OBJECT

 private slots:
  void games_data();
  void games();
  void engineMoves();
};

// Games clicked by the human for both sides.
void ScoreSheetTest::games_data() {
  QTest::addColumn<QString>("moves");
  QTest::addColumn<QString>("sheet");
  // A tab splits White's move from Black's, and a newline ends each full move, so a lone White
  // move has nothing after it.
  QTest::newRow("White's move alone has no line end yet") << "e2e4" << "1. e4";
  QTest::newRow("a full move is one line") << "e2e4 e7e5 g1f3" << "1. e4\t1. e5\n2. Nf3";
  QTest::newRow("a check adds no result") << "e2e4 f7f6 d1h5" << "1. e4\t1. f6\n2. Qh5+";
  // The result is joined straight onto White's mating move, with no space or line break between
  // them.
  QTest::newRow("White mates: the result follows on the line")
      << "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7"
      << "1. e4\t1. e5\n2. Bc4\t2. Nc6\n3. Qh5\t3. Nf6\n4. Qxf7#checkmate: 1-0";
  // Black's mating move closes its line with a newline, so the result begins the next line.
  QTest::newRow("Black mates: the result starts a line") << "f2f3 e7e5 g2g4 d8h4"
                                                         << "1. f3\t1. e5\n2. g4\t2. Qh4#\ncheckmate: 0-1";
  QTest::newRow("Black stalemated") << "e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 d7b7 d8d3 b7b8 d3h7 "
                                "b8c8 f7g6 c8e6"
                             << "1. e3\t1. a5\n2. Qh5\t2. Ra6\n3. Qxa5\t3. h5\n4. h4\t4. Rh6\n5. Qxc7\t5. f6\n"
                                "6. Qxd7+\t6. Kf7\n7. Qxb7\t7. Qd3\n8. Qxb8\t8. Qh7\n9. Qxc8\t9. Kg6\n"
                                "10. Qe6stalemate: 1/2 - 1/2";
  QTest::newRow("White stalemated")
      << "a2a4 e7e6 a1a2 d8h4 a2a3 h4a4 h2h4 h7h5 a3h3 a4c2 f2f3 c2d2 e1f2 d2b2 d1d6 b2b1 d6h2 b1c1 f2g3 c1e3"
      << "1. a4\t1. e6\n2. Ra2\t2. Qh4\n3. Ra3\t3. Qxa4\n4. h4\t4. h5\n5. Rh3\t5. Qxc2\n"
         "6. f3\t6. Qxd2+\n7. Kf2\t7. Qxb2\n8. Qd6\t8. Qxb1\n9. Qh2\t9. Qxc1\n10. Kg3\t10. Qe3\n"
         "stalemate: 1/2 - 1/2";
}

void ScoreSheetTest::games() {
  QFETCH(QString, moves);
  QFETCH(QString, sheet);
  WindowSession s;
  // The human clicks both sides here, so the engine never moves and the sheet holds only these
  // moves.
  s.PlayBothSides(moves);
  QCOMPARE(s.ScoreSheetText(), sheet);
}

// The engine's moves reach the sheet from its own thread, its mate included.
void ScoreSheetTest::engineMoves() {
  WindowSession s;
  s.PlayBothSides(foolsMate);
  // The computer is back on for this move, so Black's mating reply comes from the engine thread
  // and AwaitReply waits for it.
  s.Play("g2g4");
  QVERIFY(s.AwaitReply());
  QCOMPARE(s.ScoreSheetText(), QString("1. f3\t1. e5\n2. g4\t2. Qh4#\ncheckmate: 0-1"));
}

QTEST_MAIN(ScoreSheetTest)
#include "score_sheet_test.moc"
