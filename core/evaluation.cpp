#include <array>
#include <cstdint>

#include "position.h"

namespace {
using Bitboard = std::uint64_t;
constexpr int Index(Position::Piece::Kind kind) { return static_cast<int>(kind); }
constexpr int KING_MOVED_WITHOUT_CASTLING = 50;

// The baseline x86-64 target has no popcount instruction, and the library's
// stand-in is a call. The sets counted here fit in a byte or are mostly
// empty, so a table or a pass per man costs less.
constexpr std::array<unsigned char, 256> BYTE_BITS = [] {
  std::array<unsigned char, 256> bits{};
  for (int byte = 1; byte < 256; ++byte) bits[byte] = static_cast<unsigned char>(bits[byte / 2] + byte % 2);
  return bits;
}();

// One pass per man, for sets that are mostly empty.
int SparseBits(Bitboard set) {
  int count = 0;
  for (; set; set &= set - 1) ++count;
  return count;
}

// Each man's file filled from its square to the eighth rank.
Bitboard FileFillNorth(Bitboard men) {
  men |= men << 8;
  men |= men << 16;
  return men | men << 32;
}

// d4 and e4 are bits 27 and 28, d5 and e5 bits 35 and 36: gathered into one nibble.
unsigned CentreSquares(Bitboard men) { return static_cast<unsigned>(((men >> 27) & 3) | ((men >> 33) & 0xC)); }

// The terms of one colour: what it is penalised for, and what earns it a bonus.
struct Terms {
  int penalty;
  int bonus;
};

// Men that have never moved stand where the game began, so in a game a
// colour's unmoved minors all lie on its first rank, one byte of the set; a
// position set up otherwise is counted man by man.
int UnmovedMinors(Bitboard minors, int homeRankShift) {
  return BYTE_BITS[(minors >> homeRankShift) & 0xFF] + SparseBits(minors & ~(Bitboard{0xFF} << homeRankShift));
}

// Of a file's k pawns, the k - 1 with a pawn of their own behind them are the
// doubled ones, and there are seldom any.
Terms SideTerms(Bitboard men, Bitboard pawns, int undevelopedMinors, bool castled, bool kingMovedWithoutCastling) {
  const Bitboard fill = FileFillNorth(pawns);
  const unsigned files = static_cast<unsigned>(fill >> 56);
  const int doubledPawns = SparseBits(pawns & fill << 8);
  const int isolatedFiles = BYTE_BITS[files & ~((files << 1) | (files >> 1)) & 0xFF];
  return {doubledPawns * Position::DOUBLED_PAWN + isolatedFiles * Position::ISOLATED_PAWN +
              undevelopedMinors * Position::MINOR_PIECE_NOT_MOVED +
              (kingMovedWithoutCastling ? KING_MOVED_WITHOUT_CASTLING : 0),
          (castled ? Position::CASTLED : 0) + BYTE_BITS[CentreSquares(men)] * Position::CENTRE_SQUARE_OCCUPIED};
}
}  // namespace

// The pawn-structure and development terms come from the occupancy sets, so
// the board is never scanned square by square. The history counts the
// search's own moves too.
int Position::Evaluate() const {
  const bool opening = plies.size() < END_OF_OPENING;
  const Bitboard minors = byKind[Index(Piece::Kind::KNIGHT)] | byKind[Index(Piece::Kind::BISHOP)];
  const auto score = [&](int colour) {
    const Bitboard own = byColour[colour];
    const int undeveloped = opening ? UnmovedMinors(own & minors & unmoved, colour == Resources::WHITE ? 0 : 56) : 0;
    const Terms terms = SideTerms(own, own & byKind[Index(Piece::Kind::PAWN)], undeveloped, castled[colour],
                                  !castled[colour] && !(own & byKind[Index(Piece::Kind::KING)] & unmoved));
    return terms.penalty * penaltyModifier[colour] + terms.bonus * bonusModifier[colour];
  };
  return totalMaterial[Resources::WHITE] - totalMaterial[Resources::BLACK] + score(Resources::BLACK) +
         score(Resources::WHITE);
}
