#include "bitboards.h"
#include "position.h"

using bitboards::Count;
using bitboards::CountByte;

namespace {
constexpr int Index(Position::Piece::Kind kind) { return static_cast<int>(kind); }
constexpr int KING_MOVED_WITHOUT_CASTLING = 50;

// One bit per file that holds a man of the set.
int Files(std::uint64_t men) {
  men |= men >> 32;
  men |= men >> 16;
  men |= men >> 8;
  return static_cast<int>(men & 0xFF);
}

// d4 and e4 are bits 27 and 28, d5 and e5 bits 35 and 36: gathered into one nibble.
int CentreSquares(std::uint64_t men) { return static_cast<int>(((men >> 27) & 3) | ((men >> 33) & 0xC)); }
}  // namespace

// The pawn-structure and development terms come from the occupancy sets, so
// the board is never scanned square by square. The history counts the
// search's own moves too.
int Position::Evaluate() const {
  int score = totalMaterial[Resources::WHITE] - totalMaterial[Resources::BLACK];
  const bool opening = plies.size() < END_OF_OPENING;
  const Bitboard minors = byKind[Index(Piece::Kind::KNIGHT)] | byKind[Index(Piece::Kind::BISHOP)];
  for (const int colour : {Resources::BLACK, Resources::WHITE}) {
    const Bitboard own = byColour[colour];
    const Bitboard pawns = own & byKind[Index(Piece::Kind::PAWN)];
    const int files = Files(pawns);
    const int doubledPawns = Count(pawns) - CountByte(files);
    const int isolatedFiles = CountByte(files & ~((files << 1) | (files >> 1)));
    int penalty = doubledPawns * DOUBLED_PAWN + isolatedFiles * ISOLATED_PAWN;
    if (opening) penalty += Count(own & minors & unmoved) * MINOR_PIECE_NOT_MOVED;
    if (!castled[colour] && !(unmoved & bitboards::Bit(kingRank[colour] * 8 + kingFile[colour])))
      penalty += KING_MOVED_WITHOUT_CASTLING;
    const int bonus = (castled[colour] ? CASTLED : 0) + CountByte(CentreSquares(own)) * CENTRE_SQUARE_OCCUPIED;
    score += penalty * penaltyModifier[colour] + bonus * bonusModifier[colour];
  }
  return score;
}
