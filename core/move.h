#pragma once
#include <array>
#include <string>

#include "game_state.h"
#include "position.h"
#include "ref.h"

class SearchResult;

// One move of a man, built for the side to move of a position. It keeps the
// man moved and the man taken, so that taking it back restores the very same
// men, and the result of the search below it.
class Move final : public RefCounted {
 public:
  using GameState = ::GameState;
  using Piece = Position::Piece;

  static constexpr int NOT_CASTLING = 0;
  static constexpr int QUEEN_SIDE = 1;
  static constexpr int KING_SIDE = 2;
  static constexpr std::array<char, 8> fileLetter{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  static constexpr std::array<char, 8> rankNumber{'1', '2', '3', '4', '5', '6', '7', '8'};

  inline Move(int oldRank, int oldFile, int newRank, int newFile, const Position& position);
  // A move the search made as a plain record, once it is worth keeping.
  inline Move(const PlainMove& move, Piece* moved, Piece* taken, int moveNumber, GameState stateAfterMove);

  // Text forms
  std::string toString() const;
  std::string ScoreSheetAlgebraic(const Position& position) const;
  std::string NumberedAlgebraic() const;
  std::string Algebraic() const;
  std::string AsCommand() const;

  // Order by search value; both moves must carry a result
  inline int compareTo(const Move& other) const;
  int MoveNumber() const { return moveNumber % 2 == 1 ? moveNumber / 2 + 1 : moveNumber / 2; }

  GameState stateAfterMove = GameState::UNKNOWN;
  int oldRank;
  int oldFile;
  int newRank;
  int newFile;
  Ref<Piece> pieceTaken;
  Ref<Piece> pieceMoved;
  bool promotedPawn = false;
  bool enPassant = false;
  Ref<SearchResult> result;
  int moveNumber;
  int madeBy;
  int castling = NOT_CASTLING;
};

// The value of one search node, with the first move of its principal variation.
class SearchResult final : public RefCounted {
 public:
  SearchResult(int evaluation, int searchDepth) : evaluation(evaluation), searchDepth(searchDepth) {}

  int evaluation;
  int searchDepth;
  Ref<Move> leadsTo;
};

inline Move::Move(int oldRank, int oldFile, int newRank, int newFile, const Position& position)
    : oldRank(oldRank),
      oldFile(oldFile),
      newRank(newRank),
      newFile(newFile),
      pieceTaken(position.getPieceAt(newRank, newFile)),
      pieceMoved(position.getPieceAt(oldRank, oldFile)),
      moveNumber(position.getScoreSheet().size() + 1),
      madeBy(position.getWhoseTurn()) {
  // Every diagonal pawn move to an empty square is an en-passant capture.
  if (!pieceTaken && newFile != oldFile && pieceMoved->is<Position::Pawn>()) {
    pieceTaken = position.getPieceAt(oldRank, newFile);
    enPassant = true;
  }
}

inline Move::Move(const PlainMove& move, Piece* moved, Piece* taken, int moveNumber, GameState stateAfterMove)
    : stateAfterMove(stateAfterMove),
      oldRank(move.from / 8),
      oldFile(move.from % 8),
      newRank(move.to / 8),
      newFile(move.to % 8),
      pieceTaken(taken),
      pieceMoved(moved),
      enPassant(move.enPassant),
      moveNumber(moveNumber),
      madeBy(moved->colour),
      castling(move.castling) {}

constexpr int Position::RookCorner(int to, int castling) {
  return (to & ~7) + (castling == Move::QUEEN_SIDE ? 0 : 7);
}
constexpr int Position::RookBeside(int to, int castling) {
  return (to & ~7) + (castling == Move::QUEEN_SIDE ? 3 : 5);
}

// A game move keeps its state in the Move, where the front-ends read it; a
// move of the search keeps it in its ply.
inline GameState Position::getGameState() const {
  if (plies.empty()) return GameState::IN_PROGRESS;
  return plies.back().counted ? move->stateAfterMove : plies.back().state;
}

inline int Move::compareTo(const Move& other) const {
  return result->evaluation - other.result->evaluation;
}
