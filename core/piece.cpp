#include "piece.h"

#include "move.h"

namespace {
using PieceMove = Position::Piece::PieceMove;

constexpr PieceMove ROOK_TABLE[] = {{-1, 0, true}, {1, 0, true}, {0, -1, true}, {0, 1, true}};
constexpr PieceMove KNIGHT_TABLE[] = {{1, -2, false}, {2, -1, false}, {2, 1, false},   {1, 2, false},
                                      {-1, 2, false}, {-2, 1, false}, {-2, -1, false}, {-1, -2, false}};
constexpr PieceMove BISHOP_TABLE[] = {{-1, -1, true}, {-1, 1, true}, {1, -1, true}, {1, 1, true}};
constexpr PieceMove QUEEN_TABLE[] = {{-1, -1, true}, {-1, 0, true}, {-1, 1, true}, {0, -1, true},
                                     {0, 1, true},   {1, -1, true}, {1, 0, true},  {1, 1, true}};
constexpr PieceMove KING_TABLE[] = {{-1, -1, false}, {-1, 0, false}, {-1, 1, false}, {0, -1, false},
                                    {0, 1, false},   {1, -1, false}, {1, 0, false},  {1, 1, false}};
}  // namespace

Position::Piece::Piece(int colour, int value, Kind kind, const char* fileName, std::span<const PieceMove> table)
    : value(value), colour(colour), icon(colour == Resources::BLACK ? "b" : "w"), standardMoves(table), kind(kind) {
  icon += fileName;
}

std::string Position::Piece::toString() const { return Resources::englishColour[colour] + " " + FullName(); }

std::string Position::Piece::FullName() const {
  if (is<Pawn>()) return "pawn";
  if (is<Rook>()) return "rook";
  if (is<Knight>()) return "knight";
  if (is<Bishop>()) return "bishop";
  if (is<King>()) return "king";
  return "queen";
}

Position::Pawn::Pawn(int colour) : Piece(colour, 100, KIND, "pawn.png", {}) {}
Position::Rook::Rook(int colour) : Piece(colour, 500, KIND, "rook.png", ROOK_TABLE) {}
Position::Knight::Knight(int colour) : Piece(colour, 300, KIND, "knight.png", KNIGHT_TABLE) {}
Position::Bishop::Bishop(int colour) : Piece(colour, 325, KIND, "bishop.png", BISHOP_TABLE) {}
Position::Queen::Queen(int colour) : Piece(colour, 900, KIND, "queen.png", QUEEN_TABLE) {}
Position::King::King(int colour) : Piece(colour, Resources::INFINITY, KIND, "king.png", KING_TABLE) {}

MoveList Position::Piece::Moves(Position& position, int rank, int file) {
  return position.ListMoves(*this, rank, file);
}
