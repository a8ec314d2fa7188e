#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "position.h"

// One chessman. A man's kind is its class; each kind's constructor also sets
// a tag so that the kind test (is<K>()) is a single compare, since the
// generators, the attack test and the evaluation ask it millions of times.
class Position::Piece : public RefCounted {
 public:
  enum class Kind : std::uint8_t { PAWN, ROOK, KNIGHT, BISHOP, QUEEN, KING };

  // One direction of a kind: a step, and whether the man slides along it.
  struct PieceMove {
    int rankOffset;
    int fileOffset;
    bool repeatable;
  };

  // What every man of a kind shares: one row a kind, in the order of Kind.
  struct KindFacts {
    char letter;       // as White's men are written; Black's are written in lower case
    const char* name;  // the kind word, which also names the image after the colour letter
    int value;
    std::span<const PieceMove> table;
    Piece* (*make)(int colour);  // a new man of the kind
  };
  static const KindFacts& Facts(Kind kind);

  virtual ~Piece() = default;

  // Text forms
  virtual std::string toString() const;
  virtual std::string FullName() const;

  // A new man of the same kind with the same fields (nothing calls it)
  virtual Ref<Piece> clone() const = 0;

  // The legal moves of this man standing on (rank, file); the position
  // generates them by the man's kind.
  virtual MoveList Moves(Position& position, int rank, int file);

  // The kind test
  template <class K> bool is() const { return kind == K::KIND; }
  Kind getKind() const { return kind; }
  const KindFacts& facts() const { return Facts(kind); }

  const int value;
  const int colour;
  std::string icon;
  int moveCount = 0;
  std::span<const PieceMove> standardMoves;  // the kind's table, shared and never changed
  bool moveRepeatable = false;

 protected:
  Piece(int colour, Kind kind);
  Piece(const Piece&) = default;
  // The walk along the kind's direction table; the one generator adds the
  // pawn's and the king's own rules, so it serves every kind's Moves.
  MoveList GetStandardMoves(Position& position, int rank, int file);

 private:
  const Kind kind;
};

#define CORVALT_PIECE_KIND(Name, KindTag)                                      \
  class Position::Name final : public Position::Piece {                       \
   public:                                                                     \
    static constexpr Kind KIND = Kind::KindTag;                                \
    explicit Name(int colour) : Piece(colour, KIND) {}                         \
    Ref<Piece> clone() const override { return Ref<Piece>(new Name(*this)); } \
  };

CORVALT_PIECE_KIND(Pawn, PAWN)
CORVALT_PIECE_KIND(Rook, ROOK)
CORVALT_PIECE_KIND(Knight, KNIGHT)
CORVALT_PIECE_KIND(Bishop, BISHOP)
CORVALT_PIECE_KIND(Queen, QUEEN)
CORVALT_PIECE_KIND(King, KING)

#undef CORVALT_PIECE_KIND

inline void Position::Lift(int square, const Piece& man) {
  const Bitboard bit = Bitboard{1} << square;
  byColour[man.colour] ^= bit;
  byKind[static_cast<int>(man.getKind())] ^= bit;
  squares[square >> 3][square & 7] = nullptr;
}

inline void Position::Place(int square, Piece* man) {
  const Bitboard bit = Bitboard{1} << square;
  byColour[man->colour] ^= bit;
  byKind[static_cast<int>(man->getKind())] ^= bit;
  squares[square >> 3][square & 7] = man;
}

// Moves hold men, so they are declared once the men are complete.
#include "move.h"
