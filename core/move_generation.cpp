#include "attack_test.h"

using bitboards::Bit;

namespace {
// Appends each legal candidate as a plain record.
struct ListSink {
  PlainMoveList& list;
  bool operator()(int from, int to, int castling, bool enPassant) {
    list.push({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(castling),
               enPassant});
    return false;
  }
};

// The front-ends' and the engine's lists hold counted moves.
MoveList CountedMoves(const PlainMoveList& plain, const Position& position) {
  MoveList list;
  list.reserve(plain.size());
  for (const PlainMove& m : plain) {
    auto* move = new Move(m.from / 8, m.from % 8, m.to / 8, m.to % 8, position);
    move->castling = m.castling;
    list.emplace_back(move);
  }
  return list;
}

// Stops at the first legal candidate; keeps nothing.
struct AnySink {
  bool operator()(int, int, int, bool) { return true; }
};

// The ray of each (rank offset, file offset) step of a slider's table.
constexpr bitboards::Direction RAY_OF[3][3] = {
    {bitboards::SOUTH_WEST, bitboards::SOUTH, bitboards::SOUTH_EAST},
    {bitboards::WEST, bitboards::WEST, bitboards::EAST},
    {bitboards::NORTH_WEST, bitboards::NORTH, bitboards::NORTH_EAST}};
}  // namespace

// Each generator hands its legal candidates to the sink in the man's own
// order and returns true as soon as the sink asks to stop. A man of the other
// colour is a capture candidate, but a king is never taken: with the side to
// move set by hand, a side could otherwise capture a king and leave the board
// without one. Only a man that may uncover its king (in check, or pinned)
// pays for the legality test of each candidate.
template <class Sink>
bool Position::GenerateSteps(const Mover& mover, const Piece& man, int from, Sink& sink) {
  using namespace attack_test;
  const Bitboard barred = byColour[man.colour] | byKind[KING];
  if (!man.is<Rook>() && !man.is<Bishop>() && !man.is<Queen>()) {
    const bool kingMoves = man.is<King>();
    const bool test = kingMoves || mover.inCheck || (mover.pinned & Bit(from));
    const Targets& steps = kingMoves ? TABLES.kingSteps[from] : TABLES.knightJumps[from];
    for (int i = 0; i < steps.count; ++i) {
      const int to = steps.squares[i];
      if ((barred & Bit(to)) || (test && Exposes(mover, from, to, kingMoves, false))) continue;
      if (sink(from, to, Move::NOT_CASTLING, false)) return true;
    }
    return false;
  }
  const bool test = mover.inCheck || (mover.pinned & Bit(from));
  const Bitboard occupied = byColour[0] | byColour[1];
  for (const Piece::PieceMove& step : man.standardMoves) {
    const int ray = RAY_OF[step.rankOffset + 1][step.fileOffset + 1];
    for (Bitboard targets = RayAttacks(ray, from, occupied) & ~barred; targets;) {
      // The nearest square first: the lowest bit on a ray towards higher squares.
      const int to = ray < SOUTH ? std::countr_zero(targets) : 63 - std::countl_zero(targets);
      targets ^= Bit(to);
      if (test && Exposes(mover, from, to, false, false)) continue;
      if (sink(from, to, Move::NOT_CASTLING, false)) return true;
    }
  }
  return false;
}

template <class Sink>
bool Position::GeneratePawn(const Mover& mover, const Piece& man, int from, Sink& sink) {
  const bool white = man.colour == Resources::WHITE;
  const int ahead = from + (white ? 8 : -8);
  const bool test = mover.inCheck || (mover.pinned & Bit(from));
  auto candidate = [&](int to, bool enPassant) {
    return !((test || enPassant) && Exposes(mover, from, to, false, enPassant)) &&
           sink(from, to, Move::NOT_CASTLING, enPassant);
  };
  if (!At(ahead) && candidate(ahead, false)) return true;
  const int twoAhead = from + (white ? 16 : -16);
  if (man.moveCount == 0 && !At(ahead) && twoAhead >= 0 && twoAhead < 64 && !At(twoAhead) &&
      candidate(twoAhead, false))
    return true;
  const Ply* last = plies.empty() ? nullptr : &plies.back();
  const int file = from & 7;
  for (const int side : {-1, 1}) {
    if (file + side < 0 || file + side > 7) continue;
    const Piece* target = At(ahead + side);
    if (target && target->colour != man.colour && !target->is<King>() && candidate(ahead + side, false)) return true;
    const Piece* beside = At(from + side);
    if (last && beside && beside == last->moved && beside->is<Pawn>() && beside->colour != man.colour &&
        (last->move.from - last->move.to == 16 || last->move.to - last->move.from == 16) &&
        candidate(ahead + side, target == nullptr))
      return true;
  }
  return false;
}

template <class Sink>
bool Position::GenerateCastling(const Mover& mover, const Piece& king, Sink& sink) {
  if (king.moveCount != 0 || mover.inCheck) return false;
  const int back = king.colour == Resources::WHITE ? 0 : 7;
  const int colour = king.colour;
  const Piece* corner = squares[back][0];
  if (corner && corner->moveCount == 0 && !squares[back][1] && !squares[back][2] && !squares[back][3] &&
      !SquareAttacked(back, 1, colour) && !SquareAttacked(back, 2, colour) && !SquareAttacked(back, 3, colour) &&
      sink(back * 8 + 4, back * 8 + 2, Move::QUEEN_SIDE, false))
    return true;
  corner = squares[back][7];
  return corner && corner->moveCount == 0 && !squares[back][5] && !squares[back][6] &&
         !SquareAttacked(back, 5, colour) && !SquareAttacked(back, 6, colour) &&
         sink(back * 8 + 4, back * 8 + 6, Move::KING_SIDE, false);
}

template <class Sink>
bool Position::GenerateMan(const Mover& mover, const Piece& man, int from, Sink& sink) {
  switch (man.getKind()) {
    case Piece::Kind::PAWN:
      return GeneratePawn(mover, man, from, sink);
    case Piece::Kind::KING:
      return GenerateSteps(mover, man, from, sink) || GenerateCastling(mover, man, sink);
    default:
      return GenerateSteps(mover, man, from, sink);
  }
}

// Set bits come out in square order: rank 0 to 7, and file 0 to 7 within a rank.
template <class Sink>
bool Position::GenerateAll(Sink& sink) {
  const Mover mover = SideToMove();
  for (Bitboard own = byColour[whoseTurn]; own; own &= own - 1) {
    const int square = std::countr_zero(own);
    if (GenerateMan(mover, *At(square), square, sink)) return true;
  }
  return false;
}

void Position::GenerateMoves(PlainMoveList& list) {
  ListSink sink{list};
  GenerateAll(sink);
}

MoveList Position::DetermineLegalMoves() {
  PlainMoveList plain;
  GenerateMoves(plain);
  return CountedMoves(plain, *this);
}

bool Position::HasLegalMove(const Mover& mover) {
  // Most positions settle at once: a knight's jump or a pawn's step by a man
  // that cannot uncover its king is a legal move.
  if (!mover.inCheck) {
    using namespace attack_test;
    const Bitboard own = byColour[mover.colour];
    const Bitboard free = own & ~mover.pinned;
    const Bitboard empty = ~(byColour[0] | byColour[1]);
    for (Bitboard knights = free & byKind[KNIGHT]; knights; knights &= knights - 1)
      if (TABLES.knight[std::countr_zero(knights)] & ~own & ~byKind[KING]) return true;
    const Bitboard pawns = free & byKind[PAWN];
    if ((mover.colour == Resources::WHITE ? pawns << 8 : pawns >> 8) & empty) return true;
  }
  AnySink sink;
  for (Bitboard own = byColour[mover.colour]; own; own &= own - 1) {
    const int square = std::countr_zero(own);
    if (GenerateMan(mover, *At(square), square, sink)) return true;
  }
  return false;
}

bool Position::CanMove() { return HasLegalMove(SideToMove()); }

void Position::UpdateResult() {
  const Mover mover = SideToMove();
  const bool canMove = HasLegalMove(mover);
  const bool white = whoseTurn != Resources::BLACK;
  GameState state;
  if (mover.inCheck)
    state = canMove ? (white ? GameState::WHITE_IN_CHECK : GameState::BLACK_IN_CHECK)
                    : (white ? GameState::WHITE_CHECKMATED : GameState::BLACK_CHECKMATED);
  else
    state = canMove ? GameState::IN_PROGRESS : (white ? GameState::WHITE_STALEMATED : GameState::BLACK_STALEMATED);
  plies.back().state = state;
  if (plies.back().counted) move->stateAfterMove = state;
}

MoveList Position::ListMoves(const Piece& man, int rank, int file) {
  PlainMoveList plain;
  ListSink sink{plain};
  GenerateMan(SideToMove(), man, rank * 8 + file, sink);
  return CountedMoves(plain, *this);
}
