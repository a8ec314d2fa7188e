#include "attack_test.h"

using namespace bitboards;

bool Position::SquareAttacked(int rank, int file, int colour) const {
  const int other = colour == Resources::BLACK ? Resources::WHITE : Resources::BLACK;
  return AttackedBy(rank * 8 + file, byColour[0] | byColour[1], byColour[other], colour);
}

bool Position::InCheck(int colour) const { return SquareAttacked(kingRank[colour], kingFile[colour], colour); }

// The legality test of move generation, asked of a move record: it reads the
// occupancy sets as they would be, so the board is never touched.
bool Position::MoveIntoCheck(const Move& m) {
  const int from = m.oldRank * 8 + m.oldFile, to = m.newRank * 8 + m.newFile;
  const Mover mover = SideToMove();
  if (m.castling == Move::NOT_CASTLING) return Exposes(mover, from, to, m.pieceMoved->is<King>(), m.enPassant);
  // The rook lands beside the king's new square and may shield it along the back rank.
  const Bitboard rook = Bit(RookCorner(to, m.castling)) | Bit(RookBeside(to, m.castling));
  const Bitboard occupied = (byColour[0] | byColour[1]) ^ Bit(from) ^ Bit(to) ^ rook;
  return AttackedBy(to, occupied, byColour[mover.colour ^ 1], mover.colour);
}
