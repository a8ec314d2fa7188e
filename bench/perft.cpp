// Counts the leaves of the legal-move tree: the yardstick of the rules'
// correctness and of the speed of move generation.
//   perft DEPTH [coordinate moves...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "perft.h"
#include "position.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: perft DEPTH [coordinate moves...]\n");
    return 2;
  }
  const int depth = std::atoi(argv[1]);
  Position position;
  for (int i = 2; i < argc; ++i) {
    Ref<Move> found;
    for (const Ref<Move>& m : position.DetermineLegalMoves())
      if (m->AsCommand() == argv[i]) found = m;
    if (!found) {
      std::fprintf(stderr, "not a legal move: %s\n", argv[i]);
      return 2;
    }
    position.MakeMove(found);
  }
  const auto start = std::chrono::steady_clock::now();
  const long long leaves = Perft(position, depth);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("perft %d: %lld moves, %.3f s, %.0f moves/second\n", depth, leaves, seconds,
              seconds > 0 ? leaves / seconds : 0.0);
  return 0;
}
