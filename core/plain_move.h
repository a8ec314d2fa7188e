#pragma once
#include <array>
#include <cstdint>

// A generated move as the search and perft see it: two squares and the marks
// that make/undo need, nothing counted and nothing on the heap. A node's whole
// list lives in one fixed array on the stack; a counted Move is built only for
// a move that outlives its node.
struct PlainMove {
  std::uint8_t from;      // rank * 8 + file
  std::uint8_t to;
  std::uint8_t castling;  // Move::NOT_CASTLING, QUEEN_SIDE or KING_SIDE
  bool enPassant;
};

// No position has more than 218 legal moves.
class PlainMoveList {
 public:
  void push(PlainMove move) { moves[count++] = move; }
  const PlainMove* begin() const { return moves.data(); }
  const PlainMove* end() const { return moves.data() + count; }
  int size() const { return count; }

 private:
  std::array<PlainMove, 256> moves;
  int count = 0;
};
