#pragma once
// Square sets for the attack test: one bit per square, bit rank * 8 + file.
// The grid of men stays the board of record; these sets mirror it so that
// "is this square attacked" is a few table look-ups instead of a board walk.
#include <array>
#include <bit>
#include <cstdint>

namespace bitboards {

using Bitboard = std::uint64_t;

constexpr Bitboard Bit(int square) { return Bitboard{1} << square; }
constexpr bool OnBoard(int rank, int file) { return rank >= 0 && rank < 8 && file >= 0 && file < 8; }

// Ray directions: the first four run towards higher squares.
enum Direction { NORTH, EAST, NORTH_EAST, NORTH_WEST, SOUTH, WEST, SOUTH_EAST, SOUTH_WEST };
constexpr int RANK_STEP[8] = {1, 0, 1, 1, -1, 0, -1, -1};
constexpr int FILE_STEP[8] = {0, 1, 1, -1, 0, -1, 1, -1};

// The squares a stepping man reaches from one square, in its kind's table order.
struct Targets {
  unsigned char count = 0;
  unsigned char squares[8]{};
};

struct Tables {
  Bitboard knight[64]{};
  Targets knightJumps[64]{};
  Targets kingSteps[64]{};
  Bitboard king[64]{};
  Bitboard pawnAttackers[2][64]{};  // where the other colour's pawns stand to attack a square
  Bitboard ray[8][64]{};
  Bitboard lines[64]{};  // every square on a rank, file or diagonal through a square
  Bitboard straightLines[64]{};  // the rank and file through a square
  Bitboard diagonalLines[64]{};
  signed char direction[64][64]{};  // the ray from the first square that holds the second, or -1
};

constexpr Tables MakeTables() {
  Tables t;
  constexpr int KNIGHT_JUMPS[8][2] = {{1, -2}, {2, -1}, {2, 1}, {1, 2}, {-1, 2}, {-2, 1}, {-2, -1}, {-1, -2}};
  constexpr int KING_STEPS[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  for (int square = 0; square < 64; ++square) {
    const int rank = square / 8, file = square % 8;
    for (const auto& jump : KNIGHT_JUMPS) {
      if (!OnBoard(rank + jump[0], file + jump[1])) continue;
      const int to = (rank + jump[0]) * 8 + file + jump[1];
      t.knight[square] |= Bit(to);
      t.knightJumps[square].squares[t.knightJumps[square].count++] = static_cast<unsigned char>(to);
    }
    for (const auto& step : KING_STEPS)
      if (OnBoard(rank + step[0], file + step[1]))
        t.kingSteps[square].squares[t.kingSteps[square].count++] =
            static_cast<unsigned char>((rank + step[0]) * 8 + file + step[1]);
    for (int d = 0; d < 8; ++d) {
      if (OnBoard(rank + RANK_STEP[d], file + FILE_STEP[d]))
        t.king[square] |= Bit((rank + RANK_STEP[d]) * 8 + file + FILE_STEP[d]);
      for (int r = rank + RANK_STEP[d], f = file + FILE_STEP[d]; OnBoard(r, f); r += RANK_STEP[d], f += FILE_STEP[d])
        t.ray[d][square] |= Bit(r * 8 + f);
      t.lines[square] |= t.ray[d][square];
      (RANK_STEP[d] == 0 || FILE_STEP[d] == 0 ? t.straightLines : t.diagonalLines)[square] |= t.ray[d][square];
    }
    for (int other = 0; other < 64; ++other) t.direction[square][other] = -1;
    for (int side : {-1, 1}) {
      if (OnBoard(rank + 1, file + side)) t.pawnAttackers[1][square] |= Bit((rank + 1) * 8 + file + side);
      if (OnBoard(rank - 1, file + side)) t.pawnAttackers[0][square] |= Bit((rank - 1) * 8 + file + side);
    }
  }
  for (int square = 0; square < 64; ++square)
    for (int d = 0; d < 8; ++d)
      for (int other = 0; other < 64; ++other)
        if (t.ray[d][square] & Bit(other)) t.direction[square][other] = static_cast<signed char>(d);
  return t;
}

inline constexpr Tables TABLES = MakeTables();

// The squares a slider on `square` reaches along one direction, the first
// man met included.
inline Bitboard RayAttacks(int direction, int square, Bitboard occupied) {
  const Bitboard ray = TABLES.ray[direction][square];
  const Bitboard blockers = ray & occupied;
  if (!blockers) return ray;
  const int first = direction < SOUTH ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
  return ray ^ TABLES.ray[direction][first];
}

inline Bitboard RookAttacks(int square, Bitboard occupied) {
  return RayAttacks(NORTH, square, occupied) | RayAttacks(EAST, square, occupied) |
         RayAttacks(SOUTH, square, occupied) | RayAttacks(WEST, square, occupied);
}

inline Bitboard BishopAttacks(int square, Bitboard occupied) {
  return RayAttacks(NORTH_EAST, square, occupied) | RayAttacks(NORTH_WEST, square, occupied) |
         RayAttacks(SOUTH_EAST, square, occupied) | RayAttacks(SOUTH_WEST, square, occupied);
}

}  // namespace bitboards
