#pragma once
#include <string>

#include "perft.h"
#include "position.h"

// Test-only access to a position's internals.
class PositionTestAccess {
 public:
  // Replaces the board with a FEN setup: placement, side to move, castling
  // rights and en-passant square. A man on its start square whose castling
  // right is given (king and rook), and a pawn on its start rank, has moveCount
  // 0; every other man has 1. An en-passant square is made real by playing the
  // double step on the board, so that it is the top of the history.
  static void LoadFen(Position& position, const std::string& fen);

  // A compact text of the whole position (men by identity, move counts, side,
  // king squares, castled flags, material, history, last move and destination),
  // for checking that make/undo pairs leave everything as it was. It also
  // checks the internal occupancy sets against the grid.
  static std::string Snapshot(const Position& position);

 private:
  // The squares of men whose move count is 0, as the position keeps them.
  static Position::Bitboard UnmovedSquares(const Position& position);
};

// The legal move with this coordinate text, or none.
Ref<Move> FindMove(Position& position, const std::string& command);

// Plays coordinate moves from the current position through DetermineLegalMoves;
// fails the test (returns false) when one is not legal.
bool PlayMoves(Position& position, const std::string& moves);
