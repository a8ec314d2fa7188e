// Legal move lists: their order, castling, en passant, pins and checks, the
// attack test and the in-place legality test behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "move.h"
#include "position.h"
#include "position_helpers.h"
#include "resources.h"

namespace {

using namespace corvalt_test;
using Strings = std::vector<std::string>;
// Short names for the colour constants used in expectations and in SquareAttacked calls.
constexpr int W = Resources::WHITE;
constexpr int B = Resources::BLACK;

// Splits on whitespace; an empty string yields an empty list, which is how a table entry of ""
// asks for no moves at all.
Strings Split(const std::string& text) {
  std::istringstream in(text);
  Strings out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

bool Contains(const Strings& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Pins the whole order of White's first moves: every knight jump before any pawn, then pawns from
// a to h with the single step ahead of the double step.
TEST(GenerationOrder, StartPositionKnightsFirstThenPawnsByFile) {
  Position position;
  EXPECT_EQ(LegalCommands(position),
            Split("b1a3 b1c3 g1f3 g1h3 a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 "
                  "g2g3 g2g4 h2h3 h2h4"));
}

// Black's list puts all pawns before both knights, unlike White's, and the knight targets come as
// b8c6 b8a6 and g8h6 g8f6, so the test fixes Black's order exactly rather than assuming it mirrors
// White's.
TEST(GenerationOrder, BlackRepliesToE4PawnsBeforeKnights) {
  Position position;
  ASSERT_TRUE(PlayMoves(position, "e2e4"));
  EXPECT_EQ(LegalCommands(position),
            Split("a7a6 a7a5 b7b6 b7b5 c7c6 c7c5 d7d6 d7d5 e7e6 e7e5 f7f6 f7f5 g7g6 g7g5 h7h6 h7h5 "
                  "b8c6 b8a6 g8h6 g8f6"));
}

// After two plies every freshly generated move must carry ply number 3, White as its maker, an
// UNKNOWN state, no castling, promotion, en passant or search result, and the man standing on its
// origin square.
TEST(GenerationOrder, NewMovesCarryPlyColourAndNoState) {
  Position position;
  ASSERT_TRUE(PlayMoves(position, "e2e4 e7e5"));
  for (const Ref<Move>& m : position.DetermineLegalMoves()) {
    SCOPED_TRACE(m->AsCommand());
    EXPECT_EQ(m->moveNumber, 3);
    EXPECT_EQ(m->madeBy, W);
    EXPECT_EQ(m->stateAfterMove, GameState::UNKNOWN);
    EXPECT_EQ(m->castling, Move::NOT_CASTLING);
    EXPECT_FALSE(m->promotedPawn);
    EXPECT_FALSE(m->enPassant);
    EXPECT_FALSE(m->result);
    // Compares raw pointers, so the move must refer to the board's own man rather than to a copy.
    EXPECT_EQ(m->pieceMoved.get(), position.getPieceAt(m->oldRank, m->oldFile));
  }
}

// The exact list of one man, for the cases where order and omissions matter.
struct ManCase {
  // Also becomes the test's name through the instantiation lambda, so each must be a unique
  // identifier.
  const char* name;
  const char* fen;
  // The man's square in algebraic form; moves is its expected list as space-separated commands in
  // order, "" for none.
  const char* square;
  const char* moves;
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const ManCase& c, std::ostream* os) { *os << c.name; }

// In RayGoesOnPastDroppedMoves the rook on h3 must keep walking past g3 to d3, each of which
// leaves the bishop's check on e1 standing, to reach c3, the only blocking square.
// SliderNearestFirstCaptureLast shows a ray ends at its capture (a5) before the next direction
// starts, and PromotionStepThenCapture shows a promotion is listed once per target square.
const ManCase kManCases[] = {
    {"RookPinnedOnFileStaysOnFile", "7k/4r3/8/8/8/4R3/8/4K3 w - - 0 1", "e3", "e3e2 e3e4 e3e5 e3e6 e3e7"},
    {"KnightPinnedHasNoMove", "7k/4r3/8/8/8/4N3/8/4K3 w - - 0 1", "e3", ""},
    {"PawnPinnedOnDiagonalTakesThePinner", "4k3/8/8/8/8/6b1/5P2/4K3 w - - 0 1", "f2", "f2g3"},
    {"BishopPinnedOnDiagonalSlidesAlongIt", "4k3/8/8/8/7b/8/5B2/4K3 w - - 0 1", "f2", "f2g3 f2h4"},
    {"KingCannotStepAwayAlongTheCheckingFile", "k3r3/8/8/8/8/8/4K3/8 w - - 0 1", "e2",
     "e2d1 e2f1 e2d2 e2f2 e2d3 e2f3"},
    {"KingKeepsOffTheEnemyKing", "8/8/8/8/8/3k4/8/4K3 w - - 0 1", "e1", "e1d1 e1f1 e1f2"},
    {"RayGoesOnPastDroppedMoves", "4k3/8/8/8/1b6/7R/8/4K3 w - - 0 1", "h3", "h3c3"},
    {"SliderNearestFirstCaptureLast", "4k3/8/8/p7/8/8/8/R3K3 w - - 0 1", "a1",
     "a1a2 a1a3 a1a4 a1a5 a1b1 a1c1 a1d1"},
    {"KnightJumpsInTableOrder", "4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", "d4", "d4b5 d4c6 d4e6 d4f5 d4f3 d4e2 d4c2 d4b3"},
    {"PawnBlockedByEnemyRightAhead", "4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2", ""},
    {"PawnBlockedByOwnManRightAhead", "4k3/8/8/8/8/4N3/4P3/4K3 w - - 0 1", "e2", ""},
    {"PawnBlockedTwoAheadStepsOnce", "4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1", "e2", "e2e3"},
    {"PawnCaptureOrder", "4k3/8/8/3p1p2/4P3/8/8/4K3 w - - 0 1", "e4", "e4e5 e4d5 e4f5"},
    // The last move is a double step, but by another pawn than the one beside.
    {"NoEnPassantAgainstAnOlderArrival", "4k3/8/8/3pP2p/8/8/8/4K3 w - h6 0 1", "e5", "e5e6"},
    {"BlackPawnStepsDoubleStepsAndCaptures", "4k3/4p3/3P1P2/8/8/8/8/4K3 b - - 0 1", "e7",
     "e7e6 e7e5 e7d6 e7f6"},
    {"PromotionStepThenCapture", "4k2r/6P1/8/8/8/8/8/4K3 w - - 0 1", "g7", "g7g8 g7h8"},
    {"CastlingAfterTheSteps", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "e1d1 e1f1 e1d2 e1e2 e1f2 e1c1 e1g1"},
};

class ManMovesTest : public ::testing::TestWithParam<ManCase> {};

// The man's own list and its share of the side's list are the same.
TEST_P(ManMovesTest, ListsExactlyTheseMovesInOrder) {
  const ManCase& c = GetParam();
  Position position;
  PositionTestAccess::LoadFen(position, c.fen);
  EXPECT_EQ(MovesFrom(position, c.square), Split(c.moves));
  // RankOf and FileOf give zero-based indices with rank 0 as White's back rank, matching
  // getPieceAt(0, 4) holding the e1 king in the castling undo test.
  const int rank = RankOf(c.square), file = FileOf(c.square);
  // Moves is called on the man directly, so the man-level list must already drop moves that leave
  // the king attacked, and keep the same order as the side's list.
  EXPECT_EQ(Commands(position.getPieceAt(rank, file)->Moves(position, rank, file)), Split(c.moves));
}

// The lambda names each instantiated test after its case, which is why the names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Lists, ManMovesTest, ::testing::ValuesIn(kManCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Castling for White (or Black when the FEN gives Black the move), after any
// setup moves: whether each side's castling is offered.
struct CastlingCase {
  const char* name;
  const char* fen;
  // setup holds moves played after loading; queenSide and kingSide say whether the king's move to
  // the c-file and to the g-file must be offered.
  const char* setup;
  bool queenSide;
  bool kingSide;
};

void PrintTo(const CastlingCase& c, std::ostream* os) { *os << c.name; }

// Rights in the FEN are not enough: a king or rook that moved and came back loses castling though
// the FEN granted it, and a missing right blocks castling even with an unmoved rook in the corner.
// Attacked squares block on the king's path and, on the queen side, on b1 and b8 as well.
const CastlingCase kCastlingCases[] = {
    {"BothOffered", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "", true, true},
    {"BlackBothOffered", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "", true, true},
    {"NotOutOfCheck", "4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", "", false, false},
    {"NotAfterKingMovedAndCameBack", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1e2 e8e7 e2e1 e7e8", false,
     false},
    {"NotWithTheMovedCornerRook", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a2 a8a7 a2a1 a7a8", false,
     true},
    {"NotWithTheMovedKingSideRook", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h2 h8h7 h2h1 h7h8", true, false},
    {"NotWithAnUnmovedRookWithoutTheRight", "r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", "", false, true},
    {"NotWithAnEmptyCorner", "r3k2r/8/8/8/8/8/8/4K2R w Kkq - 0 1", "", false, true},
    {"NotThroughAManOnB1", "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", "", false, true},
    {"NotThroughAManOnD1", "r3k2r/8/8/8/8/8/8/R2QK2R w KQkq - 0 1", "", false, true},
    {"NotThroughAManOnF1", "r3k2r/8/8/8/8/8/8/R3KB1R w KQkq - 0 1", "", true, false},
    {"NotOntoAManOnG1", "r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1", "", true, false},
    {"NotWhenD1Attacked", "3rk2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "", false, true},
    {"NotWhenC1Attacked", "2r1k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "", false, true},
    {"NotWhenF1Attacked", "r3kr2/8/8/8/8/8/8/R3K2R w KQq - 0 1", "", true, false},
    {"NotWhenG1Attacked", "r3k1r1/8/8/8/8/8/8/R3K2R w KQq - 0 1", "", true, false},
    // The queen side also wants b1 unattacked, though the king never crosses it.
    {"NotWhenB1Attacked", "r3k2r/8/8/8/8/n7/8/R3K2R w KQkq - 0 1", "", false, true},
    {"BlackNotWhenB8Attacked", "r3k2r/8/N7/8/8/8/8/R3K2R b KQkq - 0 1", "", false, true},
    // An attack on the corner rook itself does not matter.
    {"StillWhenTheRookIsAttacked", "r3k2r/8/8/4b3/8/8/8/R3K2R w KQkq - 0 1", "", true, true},
};

class CastlingTest : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(CastlingTest, OffersCastlingOnlyWhenAllowed) {
  const CastlingCase& c = GetParam();
  Position position;
  PositionTestAccess::LoadFen(position, c.fen);
  ASSERT_TRUE(PlayMoves(position, c.setup));
  // Index 0 for White and 7 for Black picks the king's home square and, through Move::rankNumber,
  // the rank character of both castling commands.
  const int back = position.getWhoseTurn() == W ? 0 : 7;
  const std::string king = back == 0 ? "e1" : "e8";
  const std::string rank(1, Move::rankNumber[back]);
  const Strings moves = LegalCommands(position);
  EXPECT_EQ(Contains(moves, king + "c" + rank), c.queenSide);
  EXPECT_EQ(Contains(moves, king + "g" + rank), c.kingSide);
  // Every king move must be tagged consistently: a two-file move is QUEEN_SIDE when it lands on
  // file 2 and KING_SIDE otherwise, so e1g1 (4 to 6) is KING_SIDE and e1c1 (4 to 2) is QUEEN_SIDE,
  // while one-step moves are NOT_CASTLING.
  for (const Ref<Move>& m : position.DetermineLegalMoves()) {
    if (!m->pieceMoved->is<Position::King>()) continue;
    const bool twoSquares = m->newFile - m->oldFile == 2 || m->oldFile - m->newFile == 2;
    const int expected = !twoSquares ? Move::NOT_CASTLING
                         : m->newFile == 2 ? Move::QUEEN_SIDE
                                           : Move::KING_SIDE;
    EXPECT_EQ(m->castling, expected) << m->AsCommand();
  }
}

INSTANTIATE_TEST_SUITE_P(Castling, CastlingTest, ::testing::ValuesIn(kCastlingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking the king out and back forbids castling; undoing all four plies must bring its moveCount
// back to 0, after which both castlings are offered again, so undo has to restore whatever the
// castling check reads.
TEST(Castling, OfferedAgainOnceUndoBringsTheKingBackToUnmoved) {
  Position position;
  PositionTestAccess::LoadFen(position, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  ASSERT_TRUE(PlayMoves(position, "e1f1 e8f8 f1e1 f8e8"));
  Strings moves = LegalCommands(position);
  EXPECT_FALSE(Contains(moves, "e1c1"));
  EXPECT_FALSE(Contains(moves, "e1g1"));
  // Four undos remove exactly the four setup plies.
  for (int i = 0; i < 4; ++i) position.UndoMove();
  EXPECT_EQ(position.getPieceAt(0, 4)->moveCount, 0);
  moves = LegalCommands(position);
  EXPECT_TRUE(Contains(moves, "e1c1"));
  EXPECT_TRUE(Contains(moves, "e1g1"));
}

// The en-passant capture takes the pawn on d5 (rank index 4, file 3), not a man on d6 where the
// capturer lands, and the list puts the step e5e6 before it.
TEST(EnPassant, OfferedRightAfterTheDoubleStepOnly) {
  Position position;
  PositionTestAccess::LoadFen(position, "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  ASSERT_TRUE(PlayMoves(position, "d7d5"));
  Ref<Move> ep = FindMove(position, "e5d6");
  ASSERT_TRUE(ep);
  EXPECT_TRUE(ep->enPassant);
  EXPECT_EQ(ep->pieceTaken.get(), position.getPieceAt(4, 3));
  EXPECT_EQ(MovesFrom(position, "e5"), Split("e5e6 e5d6"));

  // Another move in between ends the chance; taking it back restores it.
  ASSERT_TRUE(PlayMoves(position, "e1f1 e8f8"));
  // The two undos step back over e8f8 and e1f1 to the position straight after d7d5.
  EXPECT_FALSE(FindMove(position, "e5d6"));
  position.UndoMove();
  position.UndoMove();
  EXPECT_TRUE(FindMove(position, "e5d6"));
}

// d7d6 and d6d5 bring the pawn to the square a double step would reach, yet only a double step as
// the last move opens en passant.
TEST(EnPassant, NotAfterTwoSingleSteps) {
  Position position;
  PositionTestAccess::LoadFen(position, "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  ASSERT_TRUE(PlayMoves(position, "d7d6 e1f1 d6d5"));
  EXPECT_EQ(MovesFrom(position, "e5"), Split("e5e6"));
}

// A double step landing between two pawns lets each of them take, each listing the capture after
// its own step.
TEST(EnPassant, BothNeighboursMayTakeInListOrder) {
  Position position;
  PositionTestAccess::LoadFen(position, "4k3/3p4/8/2P1P3/8/8/8/4K3 b - - 0 1");
  ASSERT_TRUE(PlayMoves(position, "d7d5"));
  EXPECT_EQ(MovesFrom(position, "c5"), Split("c5c6 c5d6"));
  EXPECT_EQ(MovesFrom(position, "e5"), Split("e5e6 e5d6"));
}

// With no history, the FEN's en-passant square alone must enable d4e3, which removes the pawn on
// e4 (rank index 3, file 4).
TEST(EnPassant, BlackTakesTooFromALoadedEnPassantSquare) {
  Position position;
  PositionTestAccess::LoadFen(position, "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1");
  Ref<Move> ep = FindMove(position, "d4e3");
  ASSERT_TRUE(ep);
  EXPECT_TRUE(ep->enPassant);
  EXPECT_EQ(ep->pieceTaken.get(), position.getPieceAt(3, 4));
}

// White's king on a5 and Black's rook on h5 share rank 5 with only the two pawns between them;
// taking en passant lifts both off the rank at once, so it is refused with the rook and offered
// without it, while b5b6 stays legal either way.
TEST(EnPassant, RefusedWhenBothPawnsLeavingTheRankExposeTheKing) {
  struct {
    const char* fen;
    bool offered;
  } cases[] = {
      {"8/2p5/8/KP5r/8/8/8/7k b - - 0 1", false},
      {"8/2p5/8/KP6/8/8/8/7k b - - 0 1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    Position position;
    PositionTestAccess::LoadFen(position, c.fen);
    ASSERT_TRUE(PlayMoves(position, "c7c5"));
    const Strings moves = LegalCommands(position);
    EXPECT_EQ(Contains(moves, "b5c6"), c.offered);
    EXPECT_TRUE(Contains(moves, "b5b6"));
  }
}

// A side never gets a move that takes the enemy king, even when it is given
// the move while the enemy king stands attacked.
TEST(KingCapture, NeverOffered) {
  // Each setup hands the move to a side that could take the enemy king: a rook on its rank, a pawn
  // one diagonal away, a knight a jump away, and two kings side by side.
  struct {
    const char* fen;
    const char* setup;
  } cases[] = {
      {"4k2R/8/8/8/8/8/8/4K3 w - - 0 1", ""},
      {"3k4/4P3/8/8/8/8/8/4K3 w - - 0 1", ""},
      {"4k3/8/3N4/8/8/8/8/4K3 w - - 0 1", ""},
      {"8/8/8/8/8/8/8/3Kk3 b - - 0 1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    Position position;
    PositionTestAccess::LoadFen(position, c.fen);
    for (const Ref<Move>& m : position.DetermineLegalMoves())
      EXPECT_FALSE(m->pieceTaken && m->pieceTaken->is<Position::King>()) << m->AsCommand();
  }

  // The same after a mate, when the winner is handed the move again.
  Position position;
  // Fool's mate leaves White mated; setWhoseTurn then gives Black a second move, which must exist
  // but must not include the queen taking e1.
  ASSERT_TRUE(PlayMoves(position, "f2f3 e7e5 g2g4 d8h4"));
  position.setWhoseTurn(B);
  const Strings moves = LegalCommands(position);
  EXPECT_FALSE(moves.empty());
  EXPECT_FALSE(Contains(moves, "h4e1"));
}

// The square belongs to colour, and attacked says whether a man of the other colour hits it,
// whatever stands on it.
struct AttackCase {
  const char* name;
  const char* fen;
  const char* square;
  int colour;  // the side that owns the square
  bool attacked;
};

void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

// The king cases test d7 and c6 against Black's king on e8, so a king hits only adjacent squares;
// pawns hit diagonally forward for their own colour only, and sliders stop at the first man of
// either colour.
const AttackCase kAttackCases[] = {
    {"BlackPawnOnD2HitsE1", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e1", W, true},
    {"BlackPawnOnF2HitsE1", "4k3/8/8/8/8/8/5p2/4K3 w - - 0 1", "e1", W, true},
    {"BlackPawnOnE2DoesNot", "4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", "e1", W, false},
    {"OwnPawnOnD2DoesNot", "4k3/8/8/8/8/8/3P4/4K3 w - - 0 1", "e1", W, false},
    {"WhitePawnOnD7HitsE8", "4k3/3P4/8/8/8/8/8/4K3 b - - 0 1", "e8", B, true},
    {"WhitePawnOnF7HitsE8", "4k3/5P2/8/8/8/8/8/4K3 b - - 0 1", "e8", B, true},
    {"WhitePawnOnE7DoesNot", "4k3/4P3/8/8/8/8/8/4K3 b - - 0 1", "e8", B, false},
    {"BlackPawnDoesNotHitBackwards", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "e3", W, false},
    {"RookDownTheFile", "k3r3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", W, true},
    {"RookBlockedByItsOwnKnight", "k3r3/8/8/4n3/8/8/8/4K3 w - - 0 1", "e1", W, false},
    {"RookBlockedByAWhiteMan", "k3r3/8/8/4N3/8/8/8/4K3 w - - 0 1", "e1", W, false},
    {"QueenOnTheDiagonal", "4k3/8/8/q7/8/8/8/4K3 w - - 0 1", "e1", W, true},
    {"QueenOnTheRank", "4k3/8/8/8/8/8/8/q3K3 w - - 0 1", "e1", W, true},
    {"BishopNotOnTheFile", "4b3/8/8/8/8/8/8/k3K3 w - - 0 1", "e1", W, false},
    {"KnightJump", "4k3/8/8/8/8/3n4/8/4K3 w - - 0 1", "e1", W, true},
    {"KingOneStepAway", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "d7", W, true},
    {"KingTwoStepsAway", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "c6", W, false},
    {"EmptySquareOnTheBackRank", "r3k2r/8/8/8/8/n7/8/R3K2R w KQkq - 0 1", "b1", W, true},
};

class SquareAttackedTest : public ::testing::TestWithParam<AttackCase> {};

TEST_P(SquareAttackedTest, FindsTheAttackersOfTheOtherColourOnly) {
  const AttackCase& c = GetParam();
  Position position;
  PositionTestAccess::LoadFen(position, c.fen);
  EXPECT_EQ(position.SquareAttacked(RankOf(c.square), FileOf(c.square), c.colour), c.attacked);
}

INSTANTIATE_TEST_SUITE_P(Attacks, SquareAttackedTest, ::testing::ValuesIn(kAttackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// InCheck takes the colour whose king is asked about: after e4 f6 Qh5, Black is in check and White
// is not.
TEST(InCheckTest, AsksTheKingSquareOfThatColour) {
  Position position;
  EXPECT_FALSE(position.InCheck(W));
  EXPECT_FALSE(position.InCheck(B));
  ASSERT_TRUE(PlayMoves(position, "e2e4 f7f6 d1h5"));
  EXPECT_TRUE(position.InCheck(B));
  EXPECT_FALSE(position.InCheck(W));
}

// The in-place legality test must leave no trace: board, men, king squares
// and history are exactly as before, whatever the answer.
TEST(MoveIntoCheckTest, LeavesThePositionExactlyAsItFoundIt) {
  // Coordinates are zero-based rank and file; the move is built from bare coordinates, so its
  // castling kind is set by hand before the test runs.
  struct {
    const char* name;
    const char* fen;
    const char* setup;
    int oldRank, oldFile, newRank, newFile;
    int castling;
    bool intoCheck;
  } cases[] = {
      {"Capture", "4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "", 3, 4, 4, 3, Move::NOT_CASTLING, false},
      {"EnPassantCapture", "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", "d7d5", 4, 4, 5, 3, Move::NOT_CASTLING, false},
      {"EnPassantExposingTheKing", "8/2p5/8/KP5r/8/8/8/7k b - - 0 1", "c7c5", 4, 1, 5, 2, Move::NOT_CASTLING,
       true},
      {"KingMove", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "", 0, 4, 1, 4, Move::NOT_CASTLING, false},
      {"KingMoveIntoAttack", "4k3/8/8/8/8/8/8/3rK3 w - - 0 1", "", 0, 4, 1, 3, Move::NOT_CASTLING, true},
      {"KingSideCastling", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "", 0, 4, 0, 6, Move::KING_SIDE, false},
      {"QueenSideCastling", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "", 7, 4, 7, 2, Move::QUEEN_SIDE, false},
      // Out of a check along the back rank, the castled rook stands between the checker and the king.
      {"KingSideRookShields", "4k3/8/8/8/8/8/8/r3K2R w K - 0 1", "", 0, 4, 0, 6, Move::KING_SIDE, false},
      {"QueenSideRookShields", "4k3/8/8/8/8/8/8/R3K2r w Q - 0 1", "", 0, 4, 0, 2, Move::QUEEN_SIDE, false},
      {"KingStepAlongTheCheckingRank", "4k3/8/8/8/8/8/8/r3K2R w K - 0 1", "", 0, 4, 0, 5, Move::NOT_CASTLING,
       true},
      {"PinnedRookLeavesTheFile", "7k/4r3/8/8/8/4R3/8/4K3 w - - 0 1", "", 2, 4, 2, 3, Move::NOT_CASTLING,
       true},
      {"PromotionCapture", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "", 6, 0, 7, 1, Move::NOT_CASTLING, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Position position;
    PositionTestAccess::LoadFen(position, c.fen);
    ASSERT_TRUE(PlayMoves(position, c.setup));
    const std::string before = PositionTestAccess::Snapshot(position);
    // The mover's king square is saved because king moves and castling change it during the probe,
    // and it must be put back.
    const int mover = position.getWhoseTurn();
    const int kingRank = position.kingRank[mover], kingFile = position.kingFile[mover];
    // Built by its constructor rather than taken from the generator, so the probe also sees moves
    // the generator would never offer, such as KingMoveIntoAttack.
    Ref<Move> m(new Move(c.oldRank, c.oldFile, c.newRank, c.newFile, position));
    m->castling = c.castling;
    // The answer concerns only the position after the move: castling while a back-rank rook gives
    // check still answers false when the castled rook blocks, so refusing to castle out of check
    // has to happen in the generator.
    EXPECT_EQ(position.MoveIntoCheck(*m), c.intoCheck);
    EXPECT_EQ(PositionTestAccess::Snapshot(position), before);
    EXPECT_EQ(position.kingRank[mover], kingRank);
    EXPECT_EQ(position.kingFile[mover], kingFile);
    // Probing must not record a game state on the move.
    EXPECT_EQ(m->stateAfterMove, GameState::UNKNOWN);
  }
}

}  // namespace
