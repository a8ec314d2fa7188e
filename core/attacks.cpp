#include "bitboards.h"
#include "position.h"

using namespace bitboards;

namespace {
constexpr int Index(Position::Piece::Kind kind) { return static_cast<int>(kind); }
constexpr int PAWN = Index(Position::Piece::Kind::PAWN);
constexpr int ROOK = Index(Position::Piece::Kind::ROOK);
constexpr int KNIGHT = Index(Position::Piece::Kind::KNIGHT);
constexpr int BISHOP = Index(Position::Piece::Kind::BISHOP);
constexpr int QUEEN = Index(Position::Piece::Kind::QUEEN);
constexpr int KING = Index(Position::Piece::Kind::KING);
}  // namespace

// Is `square`, owned by `colour`, attacked by one of `attackers` (men of the
// other colour) with the board occupied as `occupied` says? The callers pass
// sets that describe the board after a move that has not been made.
bool Position::AttackedBy(int square, Bitboard occupied, Bitboard attackers, int colour) const {
  if (TABLES.knight[square] & attackers & byKind[KNIGHT]) return true;
  if (TABLES.king[square] & attackers & byKind[KING]) return true;
  if (TABLES.pawnAttackers[colour][square] & attackers & byKind[PAWN]) return true;
  const Bitboard straight = attackers & (byKind[ROOK] | byKind[QUEEN]);
  if (straight && (RookAttacks(square, occupied) & straight)) return true;
  const Bitboard diagonal = attackers & (byKind[BISHOP] | byKind[QUEEN]);
  return diagonal && (BishopAttacks(square, occupied) & diagonal);
}

bool Position::SquareAttacked(int rank, int file, int colour) const {
  const int other = colour == Resources::BLACK ? Resources::WHITE : Resources::BLACK;
  return AttackedBy(rank * 8 + file, byColour[0] | byColour[1], byColour[other], colour);
}

bool Position::InCheck(int colour) const { return SquareAttacked(kingRank[colour], kingFile[colour], colour); }

Position::Mover Position::SideToMove() const {
  const int square = kingRank[whoseTurn] * 8 + kingFile[whoseTurn];
  return {whoseTurn, square, InCheck(whoseTurn)};
}

// Would the move leave the mover's king attacked? Answers from the occupancy
// sets alone, without touching the board. A man that is not on a line with its
// own king cannot uncover an attack on it, so while the king is safe most
// moves need no look at all.
bool Position::Exposes(const Mover& mover, int from, int to, bool kingMoves, bool enPassant) const {
  if (!kingMoves && !enPassant && !mover.inCheck && !(TABLES.lines[mover.kingSquare] & Bit(from))) return false;
  Bitboard occupied = ((byColour[0] | byColour[1]) & ~Bit(from)) | Bit(to);
  Bitboard attackers = byColour[mover.colour ^ 1] & ~Bit(to);
  if (enPassant) {
    const Bitboard taken = Bit((from & ~7) | (to & 7));
    occupied &= ~taken;
    attackers &= ~taken;
  }
  return AttackedBy(kingMoves ? to : mover.kingSquare, occupied, attackers, mover.colour);
}

bool Position::MoveIntoCheck(const Move& m) {
  Piece* moved = m.pieceMoved.get();
  if (moved->is<King>()) {
    kingRank[moved->colour] = m.newRank;
    kingFile[moved->colour] = m.newFile;
  }
  if (m.castling == Move::QUEEN_SIDE) {
    Put(m.newRank, 3, squares[m.newRank][0]);
    Put(m.newRank, 0, nullptr);
  } else if (m.castling == Move::KING_SIDE) {
    Put(m.newRank, 5, squares[m.newRank][7]);
    Put(m.newRank, 7, nullptr);
  }
  if (m.enPassant) Put(m.oldRank, m.newFile, nullptr);
  Put(m.newRank, m.newFile, moved);
  Put(m.oldRank, m.oldFile, nullptr);
  const bool attacked = SquareAttacked(kingRank[whoseTurn], kingFile[whoseTurn], whoseTurn);
  PartialUndoMove(m);
  return attacked;
}

void Position::PartialUndoMove(const Move& m) {
  Piece* moved = m.pieceMoved.get();
  if (moved->is<King>()) {
    kingRank[moved->colour] = m.oldRank;
    kingFile[moved->colour] = m.oldFile;
  }
  if (m.castling == Move::QUEEN_SIDE) {
    Put(m.newRank, 0, squares[m.newRank][3]);
    Put(m.newRank, 3, nullptr);
  } else if (m.castling == Move::KING_SIDE) {
    Put(m.newRank, 7, squares[m.newRank][5]);
    Put(m.newRank, 5, nullptr);
  }
  Put(m.oldRank, m.oldFile, moved);
  if (m.enPassant) {
    Put(m.oldRank, m.newFile, m.pieceTaken.get());
    Put(m.newRank, m.newFile, nullptr);
  } else {
    Put(m.newRank, m.newFile, m.pieceTaken.get());
  }
}
