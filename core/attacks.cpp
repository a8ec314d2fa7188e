#include "attack_test.h"

using namespace bitboards;

bool Position::SquareAttacked(int rank, int file, int colour) const {
  const int other = colour == Resources::BLACK ? Resources::WHITE : Resources::BLACK;
  return AttackedBy(rank * 8 + file, byColour[0] | byColour[1], byColour[other], colour);
}

bool Position::InCheck(int colour) const { return SquareAttacked(kingRank[colour], kingFile[colour], colour); }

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
