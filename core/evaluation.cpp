#include <array>
#include <bit>
#include <cstdint>

#include "position.h"

namespace {
constexpr int Index(Position::Piece::Kind kind) { return static_cast<int>(kind); }
constexpr int KING_MOVED_WITHOUT_CASTLING = 50;

// One bit per file that holds a man of the set.
unsigned Files(std::uint64_t men) {
  men |= men >> 32;
  men |= men >> 16;
  men |= men >> 8;
  return static_cast<unsigned>(men & 0xFF);
}

// d4 and e4 are bits 27 and 28, d5 and e5 bits 35 and 36: gathered into one nibble.
unsigned CentreSquares(std::uint64_t men) { return static_cast<unsigned>(((men >> 27) & 3) | ((men >> 33) & 0xC)); }

// What the terms of one colour are made of.
struct Side {
  std::uint64_t men;
  std::uint64_t pawns;
  std::uint64_t undevelopedMinors;
  bool castled;
  bool kingMovedWithoutCastling;
};

// Bit counts are most of the evaluation's work: the processor's popcount
// instruction is used where it has one, chosen once at load time, since the
// baseline x86-64 target lacks it. ThreadSanitizer cannot start a program
// whose functions are chosen at load time, so its build counts without.
#if defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("popcnt", "default")))
#endif
int Terms(const std::array<Side, 2>& sides) {
  int score = 0;
  for (const int colour : {Resources::BLACK, Resources::WHITE}) {
    const Side& side = sides[colour];
    const unsigned files = Files(side.pawns);
    const int doubledPawns = std::popcount(side.pawns) - std::popcount(files);
    const int isolatedFiles = std::popcount(files & ~((files << 1) | (files >> 1)));
    const int penalty = doubledPawns * Position::DOUBLED_PAWN + isolatedFiles * Position::ISOLATED_PAWN +
                        std::popcount(side.undevelopedMinors) * Position::MINOR_PIECE_NOT_MOVED +
                        (side.kingMovedWithoutCastling ? KING_MOVED_WITHOUT_CASTLING : 0);
    const int bonus =
        (side.castled ? Position::CASTLED : 0) + std::popcount(CentreSquares(side.men)) * Position::CENTRE_SQUARE_OCCUPIED;
    score += penalty * Position::penaltyModifier[colour] + bonus * Position::bonusModifier[colour];
  }
  return score;
}
}  // namespace

// The pawn-structure and development terms come from the occupancy sets, so
// the board is never scanned square by square. The history counts the
// search's own moves too.
int Position::Evaluate() const {
  const bool opening = plies.size() < END_OF_OPENING;
  const Bitboard minors = byKind[Index(Piece::Kind::KNIGHT)] | byKind[Index(Piece::Kind::BISHOP)];
  std::array<Side, 2> sides;
  for (const int colour : {Resources::BLACK, Resources::WHITE}) {
    const Bitboard own = byColour[colour];
    const Bitboard king = Bitboard{1} << (kingRank[colour] * 8 + kingFile[colour]);
    sides[colour] = {own, own & byKind[Index(Piece::Kind::PAWN)], opening ? own & minors & unmoved : 0,
                     castled[colour], !castled[colour] && !(unmoved & king)};
  }
  return totalMaterial[Resources::WHITE] - totalMaterial[Resources::BLACK] + Terms(sides);
}
