/*
 * Gives tests direct access to a Position. LoadFen clears the board and places men from a FEN
 * record, inferring each move count from the castling rights and start ranks, derives the unmoved
 * set from those counts, and replays any en-passant double step last so that it heads the history.
 * Snapshot turns the whole state into text and cross-checks the occupancy sets. FindMove and
 * PlayMoves drive play only through the legal-move list.
 */
#include "board_fixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace {
// A new man of the kind written with this upper-case letter; a king for any other.
Position::Piece* MakeMan(char letter, int colour) {
  using Kind = Position::Piece::Kind;
  // A letter that matches none of the five kinds, such as 'K', falls through to a king; callers
  // pass the upper-case letter for both colours.
  Kind found = Kind::KING;
  for (const Kind kind : {Kind::PAWN, Kind::ROOK, Kind::KNIGHT, Kind::BISHOP, Kind::QUEEN})
    if (Position::Piece::Facts(kind).letter == letter) found = kind;
  return Position::Piece::Facts(found).make(colour);
}
}  // namespace

Position::Bitboard PositionTestAccess::UnmovedSquares(const Position& position) {
  Position::Bitboard unmoved = 0;
  for (int square = 0; square < 64; ++square) {
    const Position::Piece* man = position.At(square);
    if (man && man->moveCount == 0) unmoved |= Position::Bitboard{1} << square;
  }
  return unmoved;
}

void PositionTestAccess::LoadFen(Position& position, const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side, rights, passant;
  in >> placement >> side >> rights >> passant;

  // The castled flags, material, every square and the list of men are cleared after Reset, so only
  // the men in the placement remain.
  position.Reset();
  position.castled = {false, false};
  position.totalMaterial = {0, 0};
  for (int rank = 0; rank < 8; ++rank)
    for (int file = 0; file < 8; ++file) position.Put(rank, file, nullptr);
  position.men.clear();

  // FEN lists rank 8 first, so placing starts at rank index 7, file 0; a digit skips that many
  // empty squares, for example '3' moves file 2 to 5.
  int rank = 7, file = 0;
  for (const char c : placement) {
    if (c == '/') {
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
    } else {
      const int colour = std::isupper(static_cast<unsigned char>(c)) ? Resources::WHITE : Resources::BLACK;
      Position::Piece* man = MakeMan(static_cast<char>(std::toupper(static_cast<unsigned char>(c))), colour);
      position.men.emplace_back(man);
      position.Put(rank, file, man);
      const int back = colour == Resources::WHITE ? 0 : 7;
      bool unmoved = false;
      if (man->is<Position::Pawn>()) unmoved = rank == (colour == Resources::WHITE ? 1 : 6);
      if (man->is<Position::King>()) {
        position.kingRank[colour] = rank;
        position.kingFile[colour] = file;
        const std::string mine = colour == Resources::WHITE ? "KQ" : "kq";
        // A king is unmoved only on the e-file of its back rank with at least one right of its
        // colour, e.g. White needs 'K' or 'Q'.
        unmoved = rank == back && file == 4 && rights.find_first_of(mine) != std::string::npos;
      } else {
        // Kings add nothing to totalMaterial; every other man adds its value.
        position.totalMaterial[colour] += man->value;
      }
      // A rook on a back-rank corner is unmoved only with the matching right, e.g. 'Q' for a1 or
      // 'k' for h8; a rook anywhere else keeps moveCount 1.
      if (man->is<Position::Rook>() && rank == back) {
        if (file == 0) unmoved = rights.find(colour == Resources::WHITE ? 'Q' : 'q') != std::string::npos;
        if (file == 7) unmoved = rights.find(colour == Resources::WHITE ? 'K' : 'k') != std::string::npos;
      }
      if (!man->is<Position::Pawn>() && !man->is<Position::King>() && !man->is<Position::Rook>())
        unmoved = true;  // development counts only for the evaluation, which FEN does not describe
      man->moveCount = unmoved ? 0 : 1;
      ++file;
    }
  }

  const int toMove = side == "b" ? Resources::BLACK : Resources::WHITE;
  position.unmoved = UnmovedSquares(position);
  if (passant.size() == 2) {
    // Replay the double step that allows the capture, so it tops the history.
    const int passedRank = passant[1] - '1', passedFile = passant[0] - 'a';
    // Example: "e3" with Black to move gives pawnRank 3 and startRank 1, so the pawn on e4 goes
    // back to e2 with moveCount 0, and e2e4 is then made again.
    const int pawnRank = toMove == Resources::WHITE ? 4 : 3;
    const int startRank = toMove == Resources::WHITE ? 6 : 1;
    Position::Piece* pawn = position.squares[pawnRank][passedFile];
    position.Put(pawnRank, passedFile, nullptr);
    position.Put(startRank, passedFile, pawn);
    pawn->moveCount = 0;
    position.unmoved = UnmovedSquares(position);
    (void)passedRank;
    // The turn goes to the side that made the double step, so that side makes the replayed move.
    position.whoseTurn = toMove ^ 1;
    position.MakeMove(Ref<Move>(new Move(startRank, passedFile, pawnRank, passedFile, position)));
  } else {
    position.whoseTurn = toMove;
  }
}

std::string PositionTestAccess::Snapshot(const Position& position) {
  std::ostringstream out;
  std::array<Position::Bitboard, 2> colours{};
  std::array<Position::Bitboard, 6> kinds{};
  for (int rank = 0; rank < 8; ++rank) {
    for (int file = 0; file < 8; ++file) {
      // Each man is written with its address, so a snapshot changes when make and undo leave an
      // equal but different man on a square.
      const Position::Piece* man = position.squares[rank][file];
      if (!man) continue;
      out << man->toString() << '@' << static_cast<const void*>(man) << '#' << man->moveCount << ' '
          << Move::fileLetter[file] << Move::rankNumber[rank] << ';';
      // Square bits use rank * 8 + file, the layout the position's occupancy sets are compared
      // against.
      colours[man->colour] |= Position::Bitboard{1} << (rank * 8 + file);
      kinds[static_cast<int>(man->getKind())] |= Position::Bitboard{1} << (rank * 8 + file);
    }
  }
  EXPECT_EQ(colours, position.byColour) << "occupancy out of step with the grid";
  EXPECT_EQ(kinds, position.byKind) << "occupancy out of step with the grid";
  EXPECT_EQ(UnmovedSquares(position), position.unmoved) << "unmoved men out of step with their move counts";
  out << "\nturn " << position.whoseTurn << " kings " << position.kingRank[0] << position.kingFile[0]
      << position.kingRank[1] << position.kingFile[1] << " castled " << position.castled[0] << position.castled[1]
      << " material " << position.totalMaterial[0] << '/' << position.totalMaterial[1] << " history "
      << position.scoreSheet.size() << " last " << static_cast<const void*>(position.move) << " state "
      << name(position.getGameState()) << " destination " << position.lastDestinationRank << ','
      << position.lastDestinationFile << " men " << position.men.size() << " plies " << position.plies.size();
  return out.str();
}

// Matches the coordinate text exactly, so "e2e4" finds the pawn move; null when no legal move has
// that text.
Ref<Move> FindMove(Position& position, const std::string& command) {
  for (const Ref<Move>& m : position.DetermineLegalMoves())
    if (m->AsCommand() == command) return m;
  return nullptr;
}

bool PlayMoves(Position& position, const std::string& moves) {
  std::istringstream in(moves);
  std::string text;
  // Moves already played stay on the board when a later word is rejected.
  while (in >> text) {
    const Ref<Move> found = FindMove(position, text);
    if (!found) {
      ADD_FAILURE() << text << " is not legal here";
      return false;
    }
    position.MakeMove(found);
  }
  return true;
}
