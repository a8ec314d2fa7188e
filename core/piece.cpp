/*
 * Holds what each kind of man shares (letter, name, value, direction table and a maker) in one
 * table indexed by Kind, which the Piece constructor reads to fill a new man's value, icon and
 * direction table. A man does not generate its own moves here: Moves hands the man and its square
 * to the position, which generates them by the man's kind.
 */
#include "piece.h"

#include "move.h"

namespace {
using Piece = Position::Piece;
using PieceMove = Piece::PieceMove;

constexpr PieceMove ROOK_TABLE[] = {{-1, 0, true}, {1, 0, true}, {0, -1, true}, {0, 1, true}};
constexpr PieceMove KNIGHT_TABLE[] = {{1, -2, false}, {2, -1, false}, {2, 1, false},   {1, 2, false},
                                      {-1, 2, false}, {-2, 1, false}, {-2, -1, false}, {-1, -2, false}};
constexpr PieceMove BISHOP_TABLE[] = {{-1, -1, true}, {-1, 1, true}, {1, -1, true}, {1, 1, true}};
constexpr PieceMove QUEEN_TABLE[] = {{-1, -1, true}, {-1, 0, true}, {-1, 1, true}, {0, -1, true},
                                     {0, 1, true},   {1, -1, true}, {1, 0, true},  {1, 1, true}};
constexpr PieceMove KING_TABLE[] = {{-1, -1, false}, {-1, 0, false}, {-1, 1, false}, {0, -1, false},
                                    {0, 1, false},   {1, -1, false}, {1, 0, false},  {1, 1, false}};

template <class K> Piece* Make(int colour) { return new K(colour); }

// The rows must follow the order of Kind, pawn first, because Facts indexes this table by the
// enum's value; the pawn has an empty table since its moves come from their own rules.
constexpr Piece::KindFacts KINDS[] = {
    {'P', "pawn", 100, {}, &Make<Position::Pawn>},
    {'R', "rook", 500, ROOK_TABLE, &Make<Position::Rook>},
    {'N', "knight", 300, KNIGHT_TABLE, &Make<Position::Knight>},
    {'B', "bishop", 325, BISHOP_TABLE, &Make<Position::Bishop>},
    {'Q', "queen", 900, QUEEN_TABLE, &Make<Position::Queen>},
    {'K', "king", Resources::INFINITY, KING_TABLE, &Make<Position::King>},
};
}  // namespace

const Piece::KindFacts& Piece::Facts(Kind kind) { return KINDS[static_cast<int>(kind)]; }

// The icon joins the colour letter, the kind word and ".png", so a black knight gives
// "bknight.png".
Piece::Piece(int colour, Kind kind)
    : value(Facts(kind).value),
      colour(colour),
      icon(std::string(colour == Resources::BLACK ? "b" : "w") + Facts(kind).name + ".png"),
      standardMoves(Facts(kind).table),
      kind(kind) {}

std::string Piece::toString() const { return Resources::englishColour[colour] + " " + FullName(); }

std::string Piece::FullName() const { return facts().name; }

MoveList Piece::Moves(Position& position, int rank, int file) { return GetStandardMoves(position, rank, file); }

MoveList Piece::GetStandardMoves(Position& position, int rank, int file) {
  return position.ListMoves(*this, rank, file);
}
