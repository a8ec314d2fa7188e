#include "attack_test.h"

using bitboards::OnBoard;

namespace {
// Builds each legal candidate as a Move and appends it.
struct ListSink {
  MoveList& list;
  const Position& position;
  bool operator()(int rank, int file, int toRank, int toFile, int castling) {
    auto* move = new Move(rank, file, toRank, toFile, position);
    move->castling = castling;
    list.emplace_back(move);
    return false;
  }
};

// Stops at the first legal candidate; builds nothing.
struct AnySink {
  bool operator()(int, int, int, int, int) { return true; }
};
}  // namespace

// Each generator hands its legal candidates to the sink in the man's own
// order and returns true as soon as the sink asks to stop. A man of the other
// colour is a capture candidate, but a king is never taken: with the side to
// move set by hand, a side could otherwise capture a king and leave the board
// without one.
template <class Sink>
bool Position::GenerateSteps(const Mover& mover, const Piece& man, int rank, int file, Sink& sink) {
  const bool kingMoves = man.is<King>();
  for (const Piece::PieceMove& step : man.standardMoves) {
    int r = rank + step.rankOffset, f = file + step.fileOffset;
    while (OnBoard(r, f)) {
      const Piece* target = squares[r][f];
      if (target && target->colour == man.colour) break;
      if (!(target && target->is<King>()) && !Exposes(mover, rank * 8 + file, r * 8 + f, kingMoves, false) &&
          sink(rank, file, r, f, Move::NOT_CASTLING))
        return true;
      if (target || !step.repeatable) break;
      r += step.rankOffset;
      f += step.fileOffset;
    }
  }
  return false;
}

template <class Sink>
bool Position::GeneratePawn(const Mover& mover, const Piece& man, int rank, int file, Sink& sink) {
  const int forward = man.colour == Resources::WHITE ? 1 : -1;
  const int ahead = rank + forward;
  const int from = rank * 8 + file;
  auto candidate = [&](int toRank, int toFile, bool enPassant) {
    return !Exposes(mover, from, toRank * 8 + toFile, false, enPassant) &&
           sink(rank, file, toRank, toFile, Move::NOT_CASTLING);
  };
  if (!squares[ahead][file] && candidate(ahead, file, false)) return true;
  const int twoAhead = rank + 2 * forward;
  if (man.moveCount == 0 && !squares[ahead][file] && OnBoard(twoAhead, file) && !squares[twoAhead][file] &&
      candidate(twoAhead, file, false))
    return true;
  for (const int side : {file - 1, file + 1}) {
    if (side < 0 || side > 7) continue;
    const Piece* target = squares[ahead][side];
    if (target && target->colour != man.colour && !target->is<King>() && candidate(ahead, side, false)) return true;
    const Piece* beside = squares[rank][side];
    if (move && beside && beside->is<Pawn>() && beside->colour != man.colour && beside == move->pieceMoved.get() &&
        (move->oldRank - move->newRank == 2 || move->newRank - move->oldRank == 2) &&
        candidate(ahead, side, squares[ahead][side] == nullptr))
      return true;
  }
  return false;
}

template <class Sink>
bool Position::GenerateCastling(const Mover& mover, const Piece& king, int, Sink& sink) {
  if (king.moveCount != 0 || mover.inCheck) return false;
  const int back = king.colour == Resources::WHITE ? 0 : 7;
  const int colour = king.colour;
  const Piece* corner = squares[back][0];
  if (corner && corner->moveCount == 0 && !squares[back][1] && !squares[back][2] && !squares[back][3] &&
      !SquareAttacked(back, 1, colour) && !SquareAttacked(back, 2, colour) && !SquareAttacked(back, 3, colour) &&
      sink(back, 4, back, 2, Move::QUEEN_SIDE))
    return true;
  corner = squares[back][7];
  return corner && corner->moveCount == 0 && !squares[back][5] && !squares[back][6] &&
         !SquareAttacked(back, 5, colour) && !SquareAttacked(back, 6, colour) &&
         sink(back, 4, back, 6, Move::KING_SIDE);
}

template <class Sink>
bool Position::GenerateMan(const Mover& mover, const Piece& man, int rank, int file, Sink& sink) {
  switch (man.getKind()) {
    case Piece::Kind::PAWN:
      return GeneratePawn(mover, man, rank, file, sink);
    case Piece::Kind::KING:
      return GenerateSteps(mover, man, rank, file, sink) || GenerateCastling(mover, man, rank, sink);
    default:
      return GenerateSteps(mover, man, rank, file, sink);
  }
}

MoveList Position::DetermineLegalMoves() {
  MoveList list;
  list.reserve(64);
  const Mover mover = SideToMove();
  ListSink sink{list, *this};
  // Set bits come out in square order: rank 0 to 7, and file 0 to 7 within a rank.
  for (Bitboard own = byColour[whoseTurn]; own; own &= own - 1) {
    const unsigned square = std::countr_zero(own);
    GenerateMan(mover, *squares[square / 8][square % 8], square / 8, square % 8, sink);
  }
  return list;
}

bool Position::HasLegalMove(const Mover& mover) {
  // Most positions settle at once: a knight's jump or a pawn's step by a man
  // that cannot uncover its king is a legal move.
  if (!mover.inCheck) {
    using namespace attack_test;
    const Bitboard own = byColour[mover.colour];
    const Bitboard empty = ~(byColour[0] | byColour[1]);
    for (Bitboard knights = own & byKind[KNIGHT]; knights; knights &= knights - 1) {
      const int square = std::countr_zero(knights);
      if ((TABLES.knight[square] & ~own & ~byKind[KING]) && !MayExpose(mover, square)) return true;
    }
    const Bitboard pawns = own & byKind[PAWN];
    const bool white = mover.colour == Resources::WHITE;
    for (Bitboard steps = (white ? pawns << 8 : pawns >> 8) & empty; steps; steps &= steps - 1) {
      const int to = std::countr_zero(steps);
      if (!MayExpose(mover, white ? to - 8 : to + 8)) return true;
    }
  }
  AnySink sink;
  for (Bitboard own = byColour[whoseTurn]; own; own &= own - 1) {
    const unsigned square = std::countr_zero(own);
    if (GenerateMan(mover, *squares[square / 8][square % 8], square / 8, square % 8, sink)) return true;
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
  move->stateAfterMove = state;
}

MoveList Position::ListMoves(const Piece& man, int rank, int file, bool standardOnly) {
  MoveList list;
  const Mover mover = SideToMove();
  ListSink sink{list, *this};
  if (standardOnly)
    GenerateSteps(mover, man, rank, file, sink);
  else
    GenerateMan(mover, man, rank, file, sink);
  return list;
}
