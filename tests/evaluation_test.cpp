// Static evaluation: the score of a position in centipawns, White positive.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

#include "board_fixture.h"
#include "position.h"

namespace {

// One scored position: a label shown in the failure trace, an optional FEN, the coordinate moves
// played on top of it (space separated, possibly empty) and the exact score Evaluate must return
// afterwards.
struct ScoreCase {
  const char* what;
  const char* fen;  // nullptr: the start position
  const char* moves;
  int expected;
};

// Kings that LoadFen gives no castling right count as moved; with one on each
// side those two penalties cancel, so most cases below see only their own term.
const ScoreCase kScores[] = {
    {"start position", nullptr, "", 0},
    {"1. e4: centre pawn", nullptr, "e2e4", 50},
    {"1. e4 e5", nullptr, "e2e4 e7e5", 0},
    {"2. Nf3 develops a knight", nullptr, "e2e4 e7e5 g1f3", 25},

    {"isolated a and c files", "k7/8/8/8/8/8/P1P5/7K w - -", "", 200 - 50},
    {"neighbouring files a and b", "k7/8/8/8/8/8/PP6/7K w - -", "", 200},
    {"edge files a and h, each tested on one side", "k7/8/8/8/8/8/P6P/7K w - -", "", 200 - 50},
    {"three on one file: two doubled, one isolated file", "k7/8/4P3/8/8/4P3/4P3/7K w - -", "", 300 - 75},
    {"doubled on a file with a neighbour", "k7/8/8/8/8/3P4/3PP3/7K w - -", "", 300 - 25},
    {"black penalties raise the score", "k7/p1p5/8/8/8/8/8/7K w - -", "", -200 + 50},

    {"unmoved minors with 9 moves in history", "k7/8/8/8/8/8/8/NB5K w - -",
     "h1g1 a8b8 g1h1 b8a8 h1g1 a8b8 g1h1 b8a8 h1g1", 625 - 50},
    {"unmoved minors with 10 moves in history", "k7/8/8/8/8/8/8/NB5K w - -",
     "h1g1 a8b8 g1h1 b8a8 h1g1 a8b8 g1h1 b8a8 h1g1 a8b8", 625},

    {"kings unmoved", "4k3/7p/8/8/8/8/8/4K3 w Kk -", "", -100 + 25},
    {"white king moved", "4k3/7p/8/8/8/8/8/4K3 w Kk -", "e1d1 h7h6", -100 + 25 - 50},
    {"white king moved and came back", "4k3/7p/8/8/8/8/8/4K3 w Kk -", "e1d1 h7h6 d1e1", -100 + 25 - 50},

    {"castling rights only", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -", "", 0},
    {"white castles short", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -", "e1g1", 50},
    {"white castles long", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -", "e1c1", 50},
    {"white king steps aside", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -", "e1f1", -50},
    {"both castle", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -", "e1g1 e8c8", 0},
    {"white walks, black castles", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -", "e1f1 e8g8", -100},
    {"a castled king may move on", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -", "e1g1 e8g8 g1h1", 0},

    {"king in the corner", "7k/8/8/8/8/8/8/K7 w - -", "", 0},
    {"king on d4", "7k/8/8/8/3K4/8/8/8 w - -", "", 50},
    {"all four centre squares", "7k/8/8/3RB3/3QN3/8/8/K7 w - -", "", 2025 - 50 + 200},
    {"black queen on e5", "7k/8/8/4q3/8/8/8/K7 w - -", "", -900 - 50},
    {"c4 and f5 are not centre squares", "7k/8/8/5Q2/2Q5/8/8/K7 w - -", "", 1800},
};

// Each case loads its FEN only when one is given, plays its moves, then checks the score and that
// Evaluate leaves the snapshot unchanged. The two "unmoved minors" rows differ only by one extra
// move in the history, and their scores differ by 50, so the unmoved-minor term applies with nine
// history entries and no longer with ten.
TEST(Evaluation, ScoresEachTerm) {
  for (const ScoreCase& c : kScores) {
    SCOPED_TRACE(c.what);
    Position position;
    if (c.fen) PositionTestAccess::LoadFen(position, c.fen);
    // ASSERT_TRUE returns from the whole test, so a move list that fails to play also skips every
    // later case.
    ASSERT_TRUE(PlayMoves(position, c.moves));
    // The snapshot is taken after the setup moves, so the comparison below sees only what Evaluate
    // itself might change.
    const std::string before = PositionTestAccess::Snapshot(position);
    EXPECT_EQ(position.Evaluate(), c.expected);
    EXPECT_EQ(PositionTestAccess::Snapshot(position), before) << "Evaluate changed the position";
  }
}

// Flips the case of a letter and leaves digits, slashes and '-' as they are; the cast to unsigned
// char keeps isupper and its kin defined for negative char values.
char SwapCase(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
}

// Ranks reversed and colours swapped: the side to move, the castling rights
// and the case of every man change over.
std::string MirrorFen(const std::string& fen) {
  // Only placement, side and rights are read; the en-passant field is always written as "-" and
  // any move counters are dropped.
  std::istringstream in(fen);
  std::string placement, side, rights;
  in >> placement >> side >> rights;
  std::string rows[8];
  std::istringstream ranks(placement);
  for (std::string& row : rows) std::getline(ranks, row, '/');
  std::string mirrored;
  // Writing the rows last to first reverses the ranks while files stay put, and the case swap
  // recolours each man: "k7/8/8/8/8/8/8/7K w - -" becomes "7k/8/8/8/8/8/8/K7 b - -".
  for (int i = 7; i >= 0; --i) {
    for (const char c : rows[i]) mirrored += SwapCase(c);
    if (i) mirrored += '/';
  }
  for (char& c : rights) c = SwapCase(c);
  // Any side other than "w" becomes White to move; rights "KQkq" become "kqKQ", and "-" stays "-".
  return mirrored + (side == "w" ? " b " : " w ") + rights + " -";
}

// Each rank digit d becomes 9 - d while file letters are kept, so "e2e4" becomes "e7e5" and "e1g1"
// becomes "e8g8".
std::string MirrorMoves(const std::string& moves) {
  std::string out = moves;
  for (char& c : out)
    if (c >= '1' && c <= '8') c = static_cast<char>('1' + '8' - c);
  return out;
}

// Castled flags are not part of a FEN, so each setup states them for the test to write into both
// positions directly.
struct MirrorCase {
  const char* fen;
  bool whiteCastled;
  bool blackCastled;
};

const MirrorCase kMirrorSetups[] = {
    {"r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R w KQkq -", false, false},
    {"4k3/8/8/3Q4/8/8/P1P1P3/4K3 w - -", false, false},
    {"8/8/3k4/8/4P3/8/PP6/6K1 w - -", false, false},
    {"r4rk1/ppp2ppp/8/8/3P4/8/PPP2PPP/2KR3R w - -", true, true},
    {"r4rk1/ppp2ppp/8/4n3/3P4/8/PPP2PPP/4K2R b K -", false, true},
    {"4k3/pp6/1p6/8/2P5/2P5/2P5/4K3 w - -", false, false},
};

TEST(Evaluation, ColourMirrorNegatesTheScore) {
  for (const MirrorCase& c : kMirrorSetups) {
    SCOPED_TRACE(c.fen);
    Position original, mirror;
    PositionTestAccess::LoadFen(original, c.fen);
    PositionTestAccess::LoadFen(mirror, MirrorFen(c.fen));
    // The two boards receive the pair in opposite order, so a side that had castled on the
    // original is matched by its colour-swapped twin on the mirror.
    original.castled = {c.blackCastled, c.whiteCastled};
    mirror.castled = {c.whiteCastled, c.blackCastled};
    EXPECT_EQ(mirror.Evaluate(), -original.Evaluate());
  }
}

// Whole games keep real move counts, castled flags and a history of the same
// length on both boards; every prefix is compared, across the end of the opening.
const char* const kMirrorGames[] = {
    "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5 d2d4 c7c6 g1f3 c8g4 f1e2 e7e6 e1g1 b8d7 c1e3 e8c8",
    "d2d4 e7e5 d4e5 f8b4 c2c3 b4c3 b1c3 d8h4 c1g5 e8f8 d1d2 h4h5 e1c1 h5g5",
};

// The mirrored start FEN has the start placement with Black to move, so on the mirror Black plays
// first: White's e2e4 on the original is answered by Black's e7e5 there.
TEST(Evaluation, MirroredGamesScoreNegativesAfterEveryMove) {
  const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
  for (const char* game : kMirrorGames) {
    Position original, mirror;
    PositionTestAccess::LoadFen(mirror, MirrorFen(start));
    std::istringstream moves(game);
    std::string text;
    int ply = 0;
    while (moves >> text) {
      SCOPED_TRACE(std::string(game) + " ply " + std::to_string(++ply));
      // One move per step, so the scores are compared after every prefix of the game, not only at
      // its end.
      ASSERT_TRUE(PlayMoves(original, text));
      ASSERT_TRUE(PlayMoves(mirror, MirrorMoves(text)));
      EXPECT_EQ(mirror.Evaluate(), -original.Evaluate());
    }
  }
}

}  // namespace
