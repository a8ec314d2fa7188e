// The board record: start position, making and taking back moves, the game
// state kept in the history, the men's own fields, GameState and MoveStack.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "game_state.h"
#include "move.h"
#include "move_stack.h"
#include "piece.h"
#include "position.h"
#include "position_helpers.h"
#include "resources.h"

namespace {

using namespace corvalt_test;
using Piece = Position::Piece;
// The tests find the other side as 1 - mover, so they rely on these two colour values adding up to
// 1.
constexpr int W = Resources::WHITE;
constexpr int B = Resources::BLACK;
const std::string kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// Checks every field a fresh start position must hold: 3950 material per side is 8 pawns at 100, 2
// rooks at 500, 2 knights at 300, 2 bishops at 325 and a queen at 900, with kings left out. Ranks
// and files count from zero, so rank 0, file 4 is e1 and rank 7, file 4 is e8.
void ExpectStartPosition(const Position& position) {
  EXPECT_EQ(Placement(position), kStart);
  EXPECT_EQ(position.getWhoseTurn(), W);
  EXPECT_EQ(position.CurrentPlayer(), W);
  EXPECT_EQ(position.OtherPlayer(), B);
  EXPECT_EQ(position.getGameState(), GameState::IN_PROGRESS);
  EXPECT_TRUE(position.getScoreSheet().empty());
  EXPECT_EQ(position.getMovesSinceLastTake(), 0);
  EXPECT_EQ(position.totalMaterial[W], 3950);
  EXPECT_EQ(position.totalMaterial[B], 3950);
  EXPECT_EQ(position.kingRank[W], 0);
  EXPECT_EQ(position.kingFile[W], 4);
  EXPECT_EQ(position.kingRank[B], 7);
  EXPECT_EQ(position.kingFile[B], 4);
  EXPECT_FALSE(position.castled[W]);
  EXPECT_FALSE(position.castled[B]);
  for (int rank = 0; rank < 8; ++rank)
    for (int file = 0; file < 8; ++file) {
      // No square may carry the last-destination mark on a new or reset board, and no man may have
      // moved yet.
      EXPECT_FALSE(position.IsLastDestination(rank, file)) << rank << "," << file;
      if (const Piece* man = position.getPieceAt(rank, file)) {
        EXPECT_EQ(man->moveCount, 0);
      }
    }
}

TEST(PositionStart, NewPositionIsTheStartPosition) {
  Position position;
  ExpectStartPosition(position);
}

// Fool's mate ends the game, and Reset must then clear the checkmate, the history and the
// destination mark.
TEST(PositionStart, ResetAfterAFinishedGameSetsUpNewMen) {
  Position position;
  ASSERT_TRUE(PlayMoves(position, "f2f3 e7e5 g2g4 d8h4"));
  // PlayMoves does not set the mark, so it is set here to prove that Reset clears it.
  position.SetLastDestination(position.getScoreSheet().peek());
  ASSERT_EQ(position.getGameState(), GameState::WHITE_CHECKMATED);
  // The old black queen stands on h4 (rank 3, file 7). Holding both men in Refs lets the checks
  // after Reset compare them by address with the men Reset puts down.
  Ref<Piece> oldPawn = position.getPieceAt(1, 0);
  Ref<Piece> oldQueen = position.getPieceAt(3, 7);

  position.Reset();

  ExpectStartPosition(position);
  // Reset must put down new men, not move the old ones back: the a2 pawn and the d8 queen differ
  // from those held above.
  EXPECT_NE(position.getPieceAt(1, 0), oldPawn.get());
  EXPECT_NE(position.getPieceAt(7, 3), oldQueen.get());
  EXPECT_EQ(LegalCommands(position).size(), 20u);
}

// After e2e4 Black is to move. Forcing White must leave the history, the game state, the e4 mark
// (rank 3, file 4) and the board as they were.
TEST(PositionStart, SetWhoseTurnChangesOnlyTheSideToMove) {
  Position position;
  ASSERT_TRUE(PlayMoves(position, "e2e4"));
  position.SetLastDestination(position.getScoreSheet().peek());
  const std::string placement = Placement(position);

  position.setWhoseTurn(W);

  EXPECT_EQ(position.getWhoseTurn(), W);
  EXPECT_EQ(position.CurrentPlayer(), W);
  EXPECT_EQ(position.OtherPlayer(), B);
  EXPECT_EQ(position.getScoreSheet().size(), 1);
  EXPECT_EQ(position.getGameState(), GameState::IN_PROGRESS);
  EXPECT_TRUE(position.IsLastDestination(3, 4));
  EXPECT_EQ(Placement(position), placement);

  // On a fresh board, setting Black works while the history is still empty.
  Position fresh;
  fresh.setWhoseTurn(B);
  EXPECT_EQ(fresh.getWhoseTurn(), B);
  EXPECT_EQ(fresh.CurrentPlayer(), B);
  EXPECT_EQ(fresh.OtherPlayer(), W);
  EXPECT_TRUE(fresh.getScoreSheet().empty());
  EXPECT_EQ(fresh.getGameState(), GameState::IN_PROGRESS);
}

// The mark is set once, on e4, and the later moves never set it. It must stay on that one square
// through two undos, and also through the undo of e2e4 itself.
TEST(PositionStart, LastDestinationMarksOneSquareAndOutlivesMakeAndUndo) {
  Position position;
  Ref<Move> e4 = FindMove(position, "e2e4");
  ASSERT_TRUE(e4);
  position.MakeMove(e4);
  position.SetLastDestination(*e4);
  ASSERT_TRUE(PlayMoves(position, "e7e5 g1f3"));
  position.UndoMove();
  position.UndoMove();
  for (int rank = 0; rank < 8; ++rank)
    for (int file = 0; file < 8; ++file)
      EXPECT_EQ(position.IsLastDestination(rank, file), rank == 3 && file == 4) << rank << "," << file;
  position.UndoMove();
  EXPECT_TRUE(position.IsLastDestination(3, 4));
  // A square off the board reads as unmarked rather than failing.
  EXPECT_FALSE(position.IsLastDestination(42, 42));
}

// Each special kind of move, made and taken back: the board after the move,
// the material and king squares it leaves, and the very same men put back.
struct MakeCase {
  const char* name;
  const char* fen;
  const char* move;
  const char* after;  // placement after the move
  // Expected totalMaterial of each side after the move, kings excluded.
  int whiteMaterial;
  int blackMaterial;
  const char* kingSquare;  // of the mover, after the move
  // Expected castled flag of the mover after the move.
  bool castles;
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const MakeCase& c, std::ostream* os) { *os << c.name; }

// Worked totals: the capture e4d5 leaves Black 3950 - 100 = 3850. A promotion counts the new queen
// at 900 and drops the pawn's 100. A lone king reads 0. WhitePromotionCapture also removes Black's
// only rook, so Black drops to 0.
const MakeCase kMakeCases[] = {
    {"QuietPawnStep", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4",
     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 3950, 3950, "e1", false},
    {"Capture", "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", "e4d5",
     "rnbqkbnr/ppp1pppp/8/3P4/8/8/PPPP1PPP/RNBQKBNR", 3950, 3850, "e1", false},
    {"KingMoveCapture", "4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", "e1e2", "4k3/8/8/8/8/8/4K3/8", 0, 0, "e2",
     false},
    {"WhiteKingSide", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "r3k2r/8/8/8/8/8/8/R4RK1", 1000,
     1000, "g1", true},
    {"WhiteQueenSide", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "r3k2r/8/8/8/8/8/8/2KR3R", 1000,
     1000, "c1", true},
    {"BlackKingSide", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "r4rk1/8/8/8/8/8/8/R3K2R", 1000,
     1000, "g8", true},
    {"BlackQueenSide", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "2kr3r/8/8/8/8/8/8/R3K2R", 1000,
     1000, "c8", true},
    {"WhiteEnPassant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5d6", "4k3/8/3P4/8/8/8/8/4K3", 100, 0,
     "e1", false},
    {"BlackEnPassant", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "d4e3", "4k3/8/8/8/8/4p3/8/4K3", 0, 100,
     "e8", false},
    {"WhitePromotion", "8/P7/8/8/8/7k/8/4K3 w - - 0 1", "a7a8", "Q7/8/8/8/8/7k/8/4K3", 900, 0, "e1",
     false},
    {"WhitePromotionCapture", "1r6/P7/8/8/8/7k/8/4K3 w - - 0 1", "a7b8", "1Q6/8/8/8/8/7k/8/4K3", 900, 0,
     "e1", false},
    {"BlackPromotionCapture", "4k3/8/8/8/8/8/p7/1N2K3 b - - 0 1", "a2b1", "4k3/8/8/8/8/8/8/1q2K3", 0,
     900, "e8", false},
};

class MakeUndoTest : public ::testing::TestWithParam<MakeCase> {};

TEST_P(MakeUndoTest, MakesTheMoveAndTakesItBackExactly) {
  const MakeCase& c = GetParam();
  Position position;
  PositionTestAccess::LoadFen(position, c.fen);
  const std::string before = PositionTestAccess::Snapshot(position);
  const int mover = position.getWhoseTurn();
  const int historyBefore = position.getScoreSheet().size();
  Ref<Move> m = FindMove(position, c.move);
  ASSERT_TRUE(m) << c.move << " not offered";
  Ref<Piece> moved = m->pieceMoved;
  Ref<Piece> taken = m->pieceTaken;
  const int countBefore = moved->moveCount;
  // The destination is the third and fourth characters of the command, so "e2e4" gives "e4".
  const std::string to(c.move + 2, 2);

  position.MakeMove(m);

  EXPECT_EQ(Placement(position), c.after);
  EXPECT_EQ(position.totalMaterial[W], c.whiteMaterial);
  EXPECT_EQ(position.totalMaterial[B], c.blackMaterial);
  EXPECT_EQ(position.kingRank[mover], RankOf(c.kingSquare));
  EXPECT_EQ(position.kingFile[mover], FileOf(c.kingSquare));
  EXPECT_EQ(position.castled[mover], c.castles);
  // Only the mover's castled flag may change; the opponent's stays false in every case here.
  EXPECT_FALSE(position.castled[1 - mover]);
  EXPECT_EQ(position.getWhoseTurn(), 1 - mover);
  EXPECT_EQ(position.getScoreSheet().size(), historyBefore + 1);
  // The history must hold this very Move object, not a copy.
  EXPECT_EQ(&position.getScoreSheet().peek(), m.get());
  EXPECT_EQ(moved->moveCount, countBefore + 1);
  // MakeMove stores the resulting state in the move; UNKNOWN would mean nothing was stored.
  EXPECT_NE(m->stateAfterMove, GameState::UNKNOWN);
  const Piece* landed = position.getPieceAt(RankOf(to), FileOf(to));
  ASSERT_NE(landed, nullptr);
  // A pawn arriving on rank 0 or rank 7 promotes. The man on the square is then a new queen of the
  // mover's colour, with moveCount 0 and the 8-entry queen table, not the pawn itself.
  if (moved->is<Position::Pawn>() && (RankOf(to) == 0 || RankOf(to) == 7)) {
    EXPECT_TRUE(landed->is<Position::Queen>());
    EXPECT_NE(landed, moved.get());
    EXPECT_EQ(landed->colour, mover);
    EXPECT_EQ(landed->moveCount, 0);
    EXPECT_EQ(landed->standardMoves.size(), 8u);
  } else {
    EXPECT_EQ(landed, moved.get());
  }
  if (c.castles) {
    const int back = RankOf(c.kingSquare);
    // After castling the rook stands on file 5 (f) king-side or file 3 (d) queen-side, and counts
    // one move of its own.
    const Piece* rook = position.getPieceAt(back, m->castling == Move::KING_SIDE ? 5 : 3);
    ASSERT_NE(rook, nullptr);
    EXPECT_TRUE(rook->is<Position::Rook>());
    EXPECT_EQ(rook->moveCount, 1);
  }

  position.UndoMove();

  // Undo must restore the whole snapshot, and the same objects must stand on the squares again.
  EXPECT_EQ(PositionTestAccess::Snapshot(position), before);
  EXPECT_EQ(position.getPieceAt(m->oldRank, m->oldFile), moved.get());
  EXPECT_EQ(moved->moveCount, countBefore);
  if (taken) {
    // An en passant victim stood beside the mover, on its old rank: for e5d6 that is d5, rank 4,
    // file 3. Every other victim stood on the destination square.
    const int takenRank = m->enPassant ? m->oldRank : m->newRank;
    EXPECT_EQ(position.getPieceAt(takenRank, m->newFile), taken.get());
  }
  // After undoing en passant the destination square is empty again, since nothing stood there
  // before the move.
  if (m->enPassant) {
    EXPECT_EQ(position.getPieceAt(m->newRank, m->newFile), nullptr);
  }
}

// Each case's name becomes its test name, so names must stay unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(SpecialMoves, MakeUndoTest, ::testing::ValuesIn(kMakeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two plies deep from positions rich in castling, en passant and promotion:
// every make/undo pair must restore the whole position, and the kept totals
// and king squares must agree with the board after every move.
void WalkRoundTrips(Position& position, int depth) {
  // Walks the legal tree to the given depth, making and undoing each move. After every move it
  // checks the kept material and king squares against the board, and after every undo it compares
  // the whole snapshot.
  const std::string before = PositionTestAccess::Snapshot(position);
  for (const Ref<Move>& m : position.DetermineLegalMoves()) {
    position.MakeMove(m);
    for (int colour : {B, W}) {
      EXPECT_EQ(position.totalMaterial[colour], MaterialOnBoard(position, colour)) << m->AsCommand();
      const Piece* king = position.getPieceAt(position.kingRank[colour], position.kingFile[colour]);
      EXPECT_TRUE(king && king->is<Position::King>() && king->colour == colour) << m->AsCommand();
    }
    if (depth > 1) WalkRoundTrips(position, depth - 1);
    position.UndoMove();
    // A failing ASSERT returns only from this level of the walk. The caller's loop still goes on
    // to its next move.
    ASSERT_EQ(PositionTestAccess::Snapshot(position), before) << "after taking back " << m->AsCommand();
  }
}

TEST(MakeUndo, EveryMoveTwoPliesDeepRoundTrips) {
  // The fourth position gives White e5f6 en passant at once. The others are perft positions with
  // castling and promotion.
  const char* fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
  };
  for (const char* fen : fens) {
    SCOPED_TRACE(fen);
    Position position;
    PositionTestAccess::LoadFen(position, fen);
    WalkRoundTrips(position, 2);
  }
}

// Undo on an empty history must throw EmptyStackError and change nothing, both on a new board and
// on one emptied by undoing its only move.
TEST(MakeUndo, UndoOnEmptyHistoryThrowsAndChangesNothing) {
  Position position;
  const std::string fresh = PositionTestAccess::Snapshot(position);
  EXPECT_THROW(position.UndoMove(), EmptyStackError);
  EXPECT_EQ(PositionTestAccess::Snapshot(position), fresh);

  ASSERT_TRUE(PlayMoves(position, "e2e4"));
  position.UndoMove();
  const std::string emptiedAgain = PositionTestAccess::Snapshot(position);
  EXPECT_THROW(position.UndoMove(), EmptyStackError);
  EXPECT_EQ(PositionTestAccess::Snapshot(position), emptiedAgain);
  // The 20 start moves show that the failed undo left move generation unharmed.
  EXPECT_EQ(LegalCommands(position).size(), 20u);
}

// The state stored in a move when it is made, read back after every step.
struct StateCase {
  const char* name;
  const char* fen;
  const char* moves;
  // Expected state after the last of the moves, both as read from the position and as stored in
  // that move.
  GameState state;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

const StateCase kStateCases[] = {
    {"QuietMove", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4",
     GameState::IN_PROGRESS},
    {"FoolsMate", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "f2f3 e7e5 g2g4 d8h4",
     GameState::WHITE_CHECKMATED},
    {"ScholarsMate", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
     "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7", GameState::BLACK_CHECKMATED},
    {"WhiteInCheck", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "f2f3 e7e5 e1f2 d8h4",
     GameState::WHITE_IN_CHECK},
    {"BlackInCheck", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2e4 f7f6 d1h5",
     GameState::BLACK_IN_CHECK},
    // Only a capture of the checking man answers this check.
    {"CheckAnsweredByCapture", "R7/4k3/8/8/8/8/r5PP/7K b - - 0 1", "a2a1", GameState::WHITE_IN_CHECK},
    {"BlackStalemated", "7k/8/8/6Q1/8/8/8/K7 w - - 0 1", "g5g6", GameState::BLACK_STALEMATED},
    {"WhiteStalemated", "k7/8/8/8/8/8/4q3/7K b - - 0 1", "e2f2", GameState::WHITE_STALEMATED},
    // The side to move keeps only a pinned man, and the pin holds it fast.
    {"StalematedPawnPinnedOnADiagonal", "8/8/8/3nb3/8/8/1Pk5/K7 b - - 0 1", "d5b4",
     GameState::WHITE_STALEMATED},
    {"StalematedPawnPinnedOnARank", "7r/8/8/1n6/2k5/8/KP6/7r b - - 0 1", "h8h2", GameState::WHITE_STALEMATED},
    {"StalematedKnightPinnedOnADiagonal", "1B5k/4N1n1/6K1/8/8/8/8/8 w - - 0 1", "b8e5",
     GameState::BLACK_STALEMATED},
    {"StalematedBishopPinnedOnAFile", "7r/8/8/8/8/8/B1k5/K7 b - - 0 1", "h8a8", GameState::WHITE_STALEMATED},
    // The pinned pawn's one move is to take its pinner.
    {"PinnedPawnCanTakeThePinner", "8/8/8/3n4/8/2b5/1Pk5/K7 b - - 0 1", "d5b4", GameState::IN_PROGRESS},
};

class GameStateAfterMoveTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(GameStateAfterMoveTest, StoresTheStateInTheMoveJustMade) {
  const StateCase& c = GetParam();
  Position position;
  PositionTestAccess::LoadFen(position, c.fen);
  ASSERT_TRUE(PlayMoves(position, c.moves));
  EXPECT_EQ(position.getGameState(), c.state);
  EXPECT_EQ(position.getScoreSheet().peek().stateAfterMove, c.state);
  // Only mate and stalemate end a game here; no draw or resignation is reached by these moves.
  const bool over = c.state == GameState::WHITE_CHECKMATED || c.state == GameState::BLACK_CHECKMATED ||
                    c.state == GameState::WHITE_STALEMATED || c.state == GameState::BLACK_STALEMATED;
  EXPECT_EQ(IsGameOver(position.getGameState()), over);
  // Move generation must agree with the state: the legal list is empty exactly when the game is
  // over.
  EXPECT_EQ(position.DetermineLegalMoves().empty(), over);
}

INSTANTIATE_TEST_SUITE_P(States, GameStateAfterMoveTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameStateHistory, UndoKeepsEveryStoredStateAndReadsItBack) {
  Position position;
  ASSERT_TRUE(PlayMoves(position, "e2e4 f7f6 d1h5 g7g6"));
  // The list holds the moves oldest first, so history[2] is d1h5, the checking move.
  const std::vector<Ref<Move>> history = position.getScoreSheet().getArrayList();
  ASSERT_EQ(history.size(), 4u);
  EXPECT_EQ(history[2]->stateAfterMove, GameState::BLACK_IN_CHECK);
  EXPECT_EQ(history[3]->stateAfterMove, GameState::IN_PROGRESS);

  position.UndoMove();
  // After g7g6 is undone, the state is read from d1h5, the move now on top.
  EXPECT_EQ(position.getGameState(), GameState::BLACK_IN_CHECK);
  EXPECT_EQ(history[2]->stateAfterMove, GameState::BLACK_IN_CHECK);
  EXPECT_EQ(history[3]->stateAfterMove, GameState::IN_PROGRESS);

  // The state after an undo is the one stored, not worked out again.
  history[1]->stateAfterMove = GameState::FIFTY_MOVE_DRAW;
  position.UndoMove();
  EXPECT_EQ(position.getGameState(), GameState::FIFTY_MOVE_DRAW);
  EXPECT_EQ(history[2]->stateAfterMove, GameState::BLACK_IN_CHECK);

  position.UndoMove();
  position.UndoMove();
  // With the history empty again, the state reads IN_PROGRESS.
  EXPECT_EQ(position.getGameState(), GameState::IN_PROGRESS);
}

// Ordinals follow declaration order, and IsGameOver is true from EXITING (ordinal 4) onward.
// GameStateValueOf wants the exact name, so an empty string, lowercase, a trailing space or an
// unknown word each throw.
TEST(GameStateEnum, OrdinalsNamesAndGameOver) {
  EXPECT_EQ(ordinal(GameState::EXITING), 4);
  const char* names[] = {"IN_PROGRESS",      "WHITE_IN_CHECK",   "BLACK_IN_CHECK",     "UNKNOWN",
                         "EXITING",          "BLACK_CHECKMATED", "WHITE_CHECKMATED",   "BLACK_STALEMATED",
                         "WHITE_STALEMATED", "DRAW_BY_REPETITION", "FIFTY_MOVE_DRAW", "WHITE_RESIGNED",
                         "BLACK_RESIGNED"};
  const auto values = GameStateValues();
  ASSERT_EQ(values.size(), std::size(names));
  for (int i = 0; i < static_cast<int>(values.size()); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(ordinal(values[i]), i);
    EXPECT_EQ(name(values[i]), names[i]);
    EXPECT_EQ(GameStateValueOf(names[i]), values[i]);
    EXPECT_EQ(IsGameOver(values[i]), i >= 4);
  }
  for (const char* bad : {"", "in_progress", "IN_PROGRESS ", "CHECKMATE"})
    EXPECT_THROW(GameStateValueOf(bad), std::invalid_argument) << '"' << bad << '"';
}

// The stack is last in, first out. peek returns a reference to the top move, pop returns the Ref,
// and getArrayList puts the first pushed move at index 0. Any peek or pop on an empty stack throws
// and leaves it empty.
TEST(MoveStackTest, PushPeekPopAndEmptyErrors) {
  Position position;
  // Built straight from zero-based coordinates: (1,4) to (3,4) is e2e4, and (6,4) to (4,4) is
  // e7e5.
  Ref<Move> first(new Move(1, 4, 3, 4, position));
  Ref<Move> second(new Move(6, 4, 4, 4, position));
  MoveStack stack;
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(stack.size(), 0);
  EXPECT_THROW(stack.peek(), EmptyStackError);
  EXPECT_THROW(stack.pop(), EmptyStackError);
  EXPECT_TRUE(stack.empty());

  stack.push(first);
  stack.push(second);
  EXPECT_FALSE(stack.empty());
  EXPECT_EQ(&stack.peek(), second.get());
  EXPECT_EQ(stack.size(), 2);
  ASSERT_EQ(stack.getArrayList().size(), 2u);
  EXPECT_EQ(stack.getArrayList()[0], first);
  EXPECT_EQ(stack.pop(), second);
  EXPECT_EQ(stack.size(), 1);
  EXPECT_EQ(stack.pop(), first);
  EXPECT_TRUE(stack.empty());
  EXPECT_THROW(stack.pop(), EmptyStackError);
  EXPECT_TRUE(stack.empty());
}

// The six kinds: value, image name, kind word and direction table.
struct KindCase {
  const char* word;
  int value;
  // Factory for a man of this kind in the given colour.
  Ref<Piece> (*make)(int colour);
  // Expected direction table, entry by entry in order; the pawn's table is empty.
  std::vector<Piece::PieceMove> table;
};

template <class K>
Ref<Piece> Make(int colour) {
  return Ref<Piece>(new K(colour));
}

// All eight directions, sliding, ordered by rank offset and then file offset.
const std::vector<Piece::PieceMove> kQueenTable = {{-1, -1, true}, {-1, 0, true}, {-1, 1, true},
                                                   {0, -1, true},  {0, 1, true},  {1, -1, true},
                                                   {1, 0, true},   {1, 1, true}};

// Takes a copy of the table and turns off sliding in each entry, so the king has the queen's
// directions one step at a time.
std::vector<Piece::PieceMove> Stepping(std::vector<Piece::PieceMove> table) {
  for (auto& entry : table) entry.repeatable = false;
  return table;
}

// Built once on first call, as a function-local static.
const std::vector<KindCase>& Kinds() {
  static const std::vector<KindCase> kinds = {
      {"pawn", 100, &Make<Position::Pawn>, {}},
      {"rook", 500, &Make<Position::Rook>, {{-1, 0, true}, {1, 0, true}, {0, -1, true}, {0, 1, true}}},
      {"knight",
       300,
       &Make<Position::Knight>,
       {{1, -2, false},
        {2, -1, false},
        {2, 1, false},
        {1, 2, false},
        {-1, 2, false},
        {-2, 1, false},
        {-2, -1, false},
        {-1, -2, false}}},
      {"bishop",
       325,
       &Make<Position::Bishop>,
       {{-1, -1, true}, {-1, 1, true}, {1, -1, true}, {1, 1, true}}},
      {"queen", 900, &Make<Position::Queen>, kQueenTable},
      {"king", Resources::INFINITY, &Make<Position::King>, Stepping(kQueenTable)},
  };
  return kinds;
}

// Every kind of either colour starts with moveCount 0 and moveRepeatable false. Its icon is the
// colour letter, the kind word and ".png", such as "bknight.png", and toString puts the colour
// word before the kind word.
TEST(Pieces, EachKindHasItsValueIconNameAndTable) {
  for (const KindCase& kind : Kinds()) {
    SCOPED_TRACE(kind.word);
    for (int colour : {W, B}) {
      Ref<Piece> man = kind.make(colour);
      const std::string colourWord = colour == W ? "white" : "black";
      EXPECT_EQ(man->value, kind.value);
      EXPECT_EQ(man->colour, colour);
      EXPECT_EQ(man->moveCount, 0);
      EXPECT_FALSE(man->moveRepeatable);
      EXPECT_EQ(man->icon, std::string(colour == W ? "w" : "b") + kind.word + ".png");
      EXPECT_EQ(man->FullName(), kind.word);
      EXPECT_EQ(man->toString(), colourWord + " " + kind.word);
      ASSERT_EQ(man->standardMoves.size(), kind.table.size());
      for (size_t i = 0; i < kind.table.size(); ++i) {
        EXPECT_EQ(man->standardMoves[i].rankOffset, kind.table[i].rankOffset) << i;
        EXPECT_EQ(man->standardMoves[i].fileOffset, kind.table[i].fileOffset) << i;
        EXPECT_EQ(man->standardMoves[i].repeatable, kind.table[i].repeatable) << i;
      }
    }
  }
}

// The clone is a new object of the same kind. It keeps colour, icon and a moveCount already raised
// to 3.
TEST(Pieces, CloneKeepsKindFieldsAndSharesTheTable) {
  Ref<Piece> knight = Make<Position::Knight>(B);
  knight->moveCount = 3;
  Ref<Piece> copy = knight->clone();
  EXPECT_NE(copy.get(), knight.get());
  EXPECT_TRUE(copy->is<Position::Knight>());
  EXPECT_EQ(copy->colour, B);
  EXPECT_EQ(copy->moveCount, 3);
  EXPECT_EQ(copy->icon, "bknight.png");
  // Equal data pointers mean the clone reads the same table storage as the original, not a copy of
  // it.
  EXPECT_EQ(copy->standardMoves.data(), knight->standardMoves.data());
}

}  // namespace
