#pragma once
// The attack test and the legality test, shared by the attack operations and
// by move generation, where they run for every candidate move.
#include "bitboards.h"
#include "position.h"

namespace attack_test {
using namespace bitboards;
constexpr int Index(Position::Piece::Kind kind) { return static_cast<int>(kind); }
constexpr int PAWN = Index(Position::Piece::Kind::PAWN);
constexpr int ROOK = Index(Position::Piece::Kind::ROOK);
constexpr int KNIGHT = Index(Position::Piece::Kind::KNIGHT);
constexpr int BISHOP = Index(Position::Piece::Kind::BISHOP);
constexpr int QUEEN = Index(Position::Piece::Kind::QUEEN);
constexpr int KING = Index(Position::Piece::Kind::KING);
}  // namespace attack_test

// Is `square`, owned by `colour`, attacked by one of `attackers` (men of the
// other colour) with the board occupied as `occupied` says? The callers pass
// sets that describe the board after a move that has not been made.
inline bool Position::AttackedBy(int square, Bitboard occupied, Bitboard attackers, int colour) const {
  using namespace attack_test;
  if (TABLES.knight[square] & attackers & byKind[KNIGHT]) return true;
  if (TABLES.king[square] & attackers & byKind[KING]) return true;
  if (TABLES.pawnAttackers[colour][square] & attackers & byKind[PAWN]) return true;
  const Bitboard straight = attackers & (byKind[ROOK] | byKind[QUEEN]);
  if ((TABLES.straightLines[square] & straight) && (RookAttacks(square, occupied) & straight)) return true;
  const Bitboard diagonal = attackers & (byKind[BISHOP] | byKind[QUEEN]);
  return (TABLES.diagonalLines[square] & diagonal) && (BishopAttacks(square, occupied) & diagonal);
}

// The own men that alone stand between the king on `kingSquare` and an enemy
// slider that would attack it along that line. While the king is safe, only
// such a man (or the king itself, or an en-passant capture) can uncover an
// attack on it, so every other man's moves need no legality test.
inline Position::Bitboard Position::Pinned(int colour, int kingSquare) const {
  using namespace attack_test;
  const Bitboard enemy = byColour[colour ^ 1];
  Bitboard snipers = ((TABLES.straightLines[kingSquare] & (byKind[ROOK] | byKind[QUEEN])) |
                      (TABLES.diagonalLines[kingSquare] & (byKind[BISHOP] | byKind[QUEEN]))) &
                     enemy;
  const Bitboard occupied = byColour[0] | byColour[1];
  Bitboard pinned = 0;
  for (; snipers; snipers &= snipers - 1) {
    const int sniper = std::countr_zero(snipers);
    const int direction = TABLES.direction[kingSquare][sniper];
    const Bitboard between = TABLES.ray[direction][kingSquare] & ~TABLES.ray[direction][sniper] & ~Bit(sniper);
    const Bitboard blockers = between & occupied;
    if (blockers && !(blockers & (blockers - 1))) pinned |= blockers & byColour[colour];
  }
  return pinned;
}

// Would the move leave the mover's king attacked? Answers from the occupancy
// sets alone, without touching the board.
inline bool Position::Exposes(const Mover& mover, int from, int to, bool kingMoves, bool enPassant) const {
  using namespace attack_test;
  Bitboard occupied = ((byColour[0] | byColour[1]) & ~Bit(from)) | Bit(to);
  Bitboard attackers = byColour[mover.colour ^ 1] & ~Bit(to);
  if (enPassant) {
    const Bitboard taken = Bit((from & ~7) | (to & 7));
    occupied &= ~taken;
    attackers &= ~taken;
  }
  return AttackedBy(kingMoves ? to : mover.kingSquare, occupied, attackers, mover.colour);
}
