// The text forms of a move, its full-move number and its order by search value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "board_fixture.h"
#include "move.h"
#include "position.h"
#include "position_helpers.h"
#include "resources.h"

namespace {

using namespace corvalt_test;
// A full FEN with clocks; the other case FENs in this file carry them too.
const char* const kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// algebraic is the text once the move is made, with + or # when it applies; numbered is the
// full-move form; listing is the toString form.
struct TextCase {
  const char* name;
  const char* fen;
  const char* setup;
  const char* move;
  const char* algebraic;  // once made, with its mark
  const char* numbered;
  const char* listing;
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The numbered form uses the full-move number for both sides with no dots for Black, so Black's
// e7e5 is "1. e5" and White's reply after a loaded Black d7d5 is "1. exd6"; promotions name no new
// piece.
const TextCase kTextCases[] = {
    {"PawnStep", kStartFen, "", "e2e4", "e4", "1. e4", "e2e4 (white pawn on e2 to e4)"},
    {"BlackRepliesWithTheSameNumber", kStartFen, "e2e4", "e7e5", "e5", "1. e5", "e7e5 (black pawn on e7 to e5)"},
    {"KnightMove", kStartFen, "e2e4 e7e5", "g1f3", "Nf3", "2. Nf3", "g1f3 (white knight on g1 to f3)"},
    {"PawnCapture", kStartFen, "e2e4 d7d5", "e4d5", "exd5", "2. exd5", "e4d5 (white pawn on e4 takes d5)"},
    {"BishopCapture", kStartFen, "e2e4 e7e5 f1b5 b8c6", "b5c6", "Bxc6", "3. Bxc6",
     "b5c6 (white bishop on b5 takes c6)"},
    {"KingCapture", "4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", "", "e1e2", "Kxe2", "1. Kxe2",
     "e1e2 (white king on e1 takes e2)"},
    {"RookMove", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "", "a1a7", "Ra7", "1. Ra7", "a1a7 (white rook on a1 to a7)"},
    {"Check", kStartFen, "e2e4 f7f6", "d1h5", "Qh5+", "2. Qh5+", "d1h5 (white queen on d1 to h5)"},
    {"BlackMates", kStartFen, "f2f3 e7e5 g2g4", "d8h4", "Qh4#", "2. Qh4#", "d8h4 (black queen on d8 to h4)"},
    {"CaptureMates", kStartFen, "e2e4 e7e5 f1c4 b8c6 d1h5 g8f6", "h5f7", "Qxf7#", "4. Qxf7#",
     "h5f7 (white queen on h5 takes f7)"},
    {"StalemateHasNoMark", "7k/8/8/6Q1/8/8/8/K7 w - - 0 1", "", "g5g6", "Qg6", "1. Qg6",
     "g5g6 (white queen on g5 to g6)"},
    // Castling never carries a mark, even when the rook gives check.
    {"KingSideCastlingWithCheck", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", "", "e1g1", "O-O", "1. O-O",
     "e1g1 (white king on e1 to g1)"},
    {"QueenSideCastlingWithCheck", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "", "e1c1", "O-O-O", "1. O-O-O",
     "e1c1 (white king on e1 to c1)"},
    {"BlackQueenSideCastling", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "", "e8c8", "O-O-O", "1. O-O-O",
     "e8c8 (black king on e8 to c8)"},
    {"EnPassant", "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", "d7d5", "e5d6", "exd6", "1. exd6",
     "e5d6 (white pawn on e5 takes d6)"},
    {"Promotion", "8/P7/8/8/8/7k/8/4K3 w - - 0 1", "", "a7a8", "a8", "1. a8", "a7a8 (white pawn on a7 to a8)"},
    {"PromotionCapture", "1r6/P7/8/8/8/7k/8/4K3 w - - 0 1", "", "a7b8", "axb8", "1. axb8",
     "a7b8 (white pawn on a7 takes b8)"},
    {"PromotionWithCheck", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "", "a7a8", "a8+", "1. a8+",
     "a7a8 (white pawn on a7 to a8)"},
    // No disambiguation: both knights write the same text.
    {"FirstKnightToD2", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "", "b1d2", "Nd2", "1. Nd2",
     "b1d2 (white knight on b1 to d2)"},
    {"SecondKnightToD2", "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", "", "f1d2", "Nd2", "1. Nd2",
     "f1d2 (white knight on f1 to d2)"},
};

// Drops one trailing check or mate mark; an empty string or one without a mark comes back
// unchanged.
std::string WithoutMark(std::string text) {
  if (!text.empty() && (text.back() == '+' || text.back() == '#')) text.pop_back();
  return text;
}

class MoveTextTest : public ::testing::TestWithParam<TextCase> {};

// The move is looked up in the legal list, so a case whose move is not generated stops at the
// assertion rather than failing later.
TEST_P(MoveTextTest, WritesAllFourForms) {
  const TextCase& c = GetParam();
  Position position;
  PositionTestAccess::LoadFen(position, c.fen);
  ASSERT_TRUE(PlayMoves(position, c.setup));
  Ref<Move> m = FindMove(position, c.move);
  ASSERT_TRUE(m) << c.move << " not offered";

  // Before it is made a move has no state and so no mark.
  EXPECT_EQ(m->AsCommand(), c.move);
  EXPECT_EQ(m->Algebraic(), WithoutMark(c.algebraic));
  EXPECT_EQ(m->toString(), c.listing);

  // Making the move gives it a state, and from then on Algebraic, NumberedAlgebraic and
  // ScoreSheetAlgebraic all carry its mark.
  position.MakeMove(m);
  EXPECT_EQ(m->Algebraic(), c.algebraic);
  EXPECT_EQ(m->NumberedAlgebraic(), c.numbered);
  EXPECT_EQ(m->ScoreSheetAlgebraic(position), c.numbered);
  EXPECT_EQ(m->AsCommand(), c.move);
  EXPECT_EQ(m->toString(), c.listing);

  // Taken back, it keeps the mark of its last making.
  position.UndoMove();
  EXPECT_EQ(m->Algebraic(), c.algebraic);
}

INSTANTIATE_TEST_SUITE_P(Texts, MoveTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Castling leaves Black in check, yet the score sheet's last entry, read with peek, still writes
// "O-O".
TEST(MoveText, CastlingGivesCheckYetWritesNoMark) {
  Position position;
  PositionTestAccess::LoadFen(position, "5k2/8/8/8/8/8/8/4K2R w K - 0 1");
  ASSERT_TRUE(PlayMoves(position, "e1g1"));
  EXPECT_EQ(position.getGameState(), GameState::BLACK_IN_CHECK);
  EXPECT_EQ(position.getScoreSheet().peek().Algebraic(), "O-O");
}

// moveNumber counts plies from 1 while MoveNumber gives the full move: plies 1, 2, 3, 4 map to 1,
// 1, 2, 2, and the makers alternate starting with White.
TEST(MoveNumbering, PliesOneToFourAreMovesOneOneTwoTwo) {
  Position position;
  ASSERT_TRUE(PlayMoves(position, "e2e4 e7e5 g1f3 b8c6"));
  const auto& history = position.getScoreSheet().getArrayList();
  ASSERT_EQ(history.size(), 4u);
  const int fullMoves[] = {1, 1, 2, 2};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(history[i]->moveNumber, i + 1);
    EXPECT_EQ(history[i]->MoveNumber(), fullMoves[i]);
    EXPECT_EQ(history[i]->madeBy, i % 2 == 0 ? Resources::WHITE : Resources::BLACK);
  }
}

// compareTo returns this move's first SearchResult value minus the other's and ignores the second:
// 35 against 35 gives 0 despite 2 and 4, and 35 against -15 gives 50 one way and -50 the other.
TEST(MoveOrder, CompareToIsTheDifferenceOfEvaluations) {
  Position position;
  Ref<Move> a = FindMove(position, "e2e4");
  Ref<Move> b = FindMove(position, "d2d4");
  ASSERT_TRUE(a && b);
  a->result = Ref<SearchResult>(new SearchResult(35, 2));
  b->result = Ref<SearchResult>(new SearchResult(35, 4));
  EXPECT_EQ(a->compareTo(*b), 0);
  EXPECT_EQ(b->compareTo(*a), 0);
  b->result = Ref<SearchResult>(new SearchResult(-15, 4));
  EXPECT_EQ(a->compareTo(*b), 50);
  EXPECT_EQ(b->compareTo(*a), -50);
  // A SearchResult built from these two values has no leadsTo.
  EXPECT_FALSE(b->result->leadsTo);
}

}  // namespace
