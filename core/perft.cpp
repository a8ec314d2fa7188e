#include "perft.h"

// The last ply is counted by the size of its list, and no move below the root
// needs the game-state decision, so moves are played on the board alone.
long long Perft(Position& position, int depth) {
  PlainMoveList moves;
  position.GenerateMoves(moves);
  if (depth <= 1) return moves.size();
  long long leaves = 0;
  for (const PlainMove& m : moves) {
    position.Play(m, false);
    leaves += Perft(position, depth - 1);
    position.TakeBack();
  }
  return leaves;
}
