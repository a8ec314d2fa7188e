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

// What move generation needs to know of the side to move, in one pass over
// the enemy sliders on the king's lines: one with nothing between gives
// check, one with a single own man between pins that man. While the king is
// safe, only a pinned man (or the king itself, or an en-passant capture) can
// uncover an attack on it, so every other man's moves need no legality test.
inline Position::Mover Position::SideToMove() const {
  using namespace attack_test;
  const int colour = whoseTurn;
  const int king = kingRank[colour] * 8 + kingFile[colour];
  const Bitboard enemy = byColour[colour ^ 1];
  const Bitboard occupied = byColour[0] | byColour[1];
  bool inCheck = ((TABLES.knight[king] & byKind[KNIGHT]) | (TABLES.king[king] & byKind[KING]) |
                  (TABLES.pawnAttackers[colour][king] & byKind[PAWN])) &
                 enemy;
  Bitboard snipers = ((TABLES.straightLines[king] & (byKind[ROOK] | byKind[QUEEN])) |
                      (TABLES.diagonalLines[king] & (byKind[BISHOP] | byKind[QUEEN]))) &
                     enemy;
  Bitboard pinned = 0;
  for (; snipers; snipers &= snipers - 1) {
    const int sniper = std::countr_zero(snipers);
    const int direction = TABLES.direction[king][sniper];
    const Bitboard blockers = TABLES.ray[direction][king] & ~TABLES.ray[direction][sniper] & ~Bit(sniper) & occupied;
    if (!blockers)
      inCheck = true;
    else if (!(blockers & (blockers - 1)))
      pinned |= blockers & byColour[colour];
  }
  return {colour, king, inCheck, pinned};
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
