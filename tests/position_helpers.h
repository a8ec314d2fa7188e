#pragma once
// Small readers shared by the core tests: squares in coordinate text, move
// lists as coordinate text, and the board as a FEN placement.
#include <cctype>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "position.h"

namespace corvalt_test {

inline int RankOf(const std::string& square) { return square.at(1) - '1'; }
inline int FileOf(const std::string& square) { return square.at(0) - 'a'; }

inline std::vector<std::string> Commands(const MoveList& moves) {
  std::vector<std::string> out;
  for (const Ref<Move>& m : moves) out.push_back(m->AsCommand());
  return out;
}

inline std::vector<std::string> LegalCommands(Position& position) {
  return Commands(position.DetermineLegalMoves());
}

// The legal moves of the man on one square, in list order.
inline std::vector<std::string> MovesFrom(Position& position, const std::string& square) {
  std::vector<std::string> out;
  for (const std::string& c : LegalCommands(position))
    if (c.compare(0, 2, square) == 0) out.push_back(c);
  return out;
}

inline char Letter(const Position::Piece& man) {
  const char letter = man.facts().letter;
  return man.colour == Resources::WHITE ? letter : static_cast<char>(std::tolower(letter));
}

// The board as the placement field of a FEN, rank 8 first.
inline std::string Placement(const Position& position) {
  std::string out;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const Position::Piece* man = position.getPieceAt(rank, file);
      if (!man) {
        ++empty;
        continue;
      }
      if (empty) out += static_cast<char>('0' + empty);
      empty = 0;
      out += Letter(*man);
    }
    if (empty) out += static_cast<char>('0' + empty);
    if (rank) out += '/';
  }
  return out;
}

// Material of a colour counted from the board, kings left out.
inline int MaterialOnBoard(const Position& position, int colour) {
  int sum = 0;
  for (int rank = 0; rank < 8; ++rank)
    for (int file = 0; file < 8; ++file) {
      const Position::Piece* man = position.getPieceAt(rank, file);
      if (man && man->colour == colour && !man->is<Position::King>()) sum += man->value;
    }
  return sum;
}

}  // namespace corvalt_test
