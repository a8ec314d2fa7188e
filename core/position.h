#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game_state.h"
#include "move_stack.h"
#include "plain_move.h"
#include "ref.h"
#include "resources.h"

class Move;
using MoveList = std::vector<Ref<Move>>;

// The one game board: men, side to move, history, king squares, castled
// flags, material, last move and last destination. Made once, reset in place
// for each game and never copied; the search makes and takes back its moves here.
class Position {
 public:
  class Piece;
  class Pawn;
  class Rook;
  class Knight;
  class Bishop;
  class Queen;
  class King;

  // Evaluation weights
  static const std::array<int, 2> penaltyModifier;
  static const std::array<int, 2> bonusModifier;
  static constexpr int END_OF_OPENING = 10;
  static constexpr int DOUBLED_PAWN = 25;
  static constexpr int ISOLATED_PAWN = 25;
  static constexpr int MINOR_PIECE_NOT_MOVED = 25;
  static constexpr int CASTLED = 50;
  static constexpr int CENTRE_SQUARE_OCCUPIED = 50;

  Position();
  ~Position();
  Position(const Position&) = delete;
  Position& operator=(const Position&) = delete;

  // Accessors
  void SetLastDestination(const Move& move);
  MoveStack& getScoreSheet() { return scoreSheet; }
  const MoveStack& getScoreSheet() const { return scoreSheet; }
  int getWhoseTurn() const { return whoseTurn; }
  void setWhoseTurn(int colour) { whoseTurn = colour; }
  int getMovesSinceLastTake() const { return movesSinceLastTake; }
  Piece* getPieceAt(int rank, int file) const { return squares[rank][file]; }
  bool IsLastDestination(int rank, int file) const {
    return rank == lastDestinationRank && file == lastDestinationFile;
  }
  inline GameState getGameState() const;
  int CurrentPlayer() const { return whoseTurn; }
  int OtherPlayer() const { return whoseTurn == Resources::BLACK ? Resources::WHITE : Resources::BLACK; }

  // Legal moves, evaluation, making and taking back
  MoveList DetermineLegalMoves();
  int Evaluate() const;
  void Reset();
  void MakeMove(const Ref<Move>& move);
  void UndoMove();  // the last move made, counted or plain

  // The search's moves: plain records made in place with no counted Move
  // behind them. A move of the line that outlives its node is copied out as
  // a counted Move while it is on top.
  void GenerateMoves(PlainMoveList& list);
  void MakeMove(const PlainMove& move);
  bool LastMoveCaptured() const { return plies.back().taken != nullptr; }
  Ref<Move> LastMoveMade() const;

  // Attacks and check
  bool MoveIntoCheck(const Move& move);
  void PartialUndoMove(const Move&) {}  // MoveIntoCheck leaves the board untouched: nothing to put back
  bool InCheck(int colour) const;
  bool SquareAttacked(int rank, int file, int colour) const;

  // Open to the rest of the program
  std::array<bool, 2> castled{};
  std::array<int, 2> kingRank{};
  std::array<int, 2> kingFile{};
  std::array<int, 2> totalMaterial{};

 private:
  friend class Piece;
  friend class Move;
  friend class PositionTestAccess;
  friend long long Perft(Position& position, int depth);
  using Bitboard = std::uint64_t;
  // One move on the board, of the game or of the search: what taking it back
  // and the next node need to know of it.
  struct Ply {
    PlainMove move;
    Piece* moved;
    Piece* taken;
    Bitboard unmoved;  // before the move
    GameState state;
    bool counted;  // a Move on scoreSheet too
  };
  // What move generation knows of the side to move.
  struct Mover {
    int colour;
    int kingSquare;
    bool inCheck;
    Bitboard pinned;  // own men that alone stand between the king and an enemy slider
  };

  void UpdateResult();
  bool CanMove();
  bool HasLegalMove(const Mover& mover);

  // Board upkeep: every change of a square goes through Put, which keeps the
  // occupancy sets in step with the grid.
  void Put(int rank, int file, Piece* man) { Put(rank * 8 + file, man); }
  void Put(int square, Piece* man);
  Piece* At(int square) const { return squares[square >> 3][square & 7]; }
  // The faster pair for make/undo, which know what stands where.
  inline void Lift(int square, const Piece& man);  // the man leaves the square empty
  inline void Place(int square, Piece* man);       // onto an empty square
  void Play(const PlainMove& move, bool counted);
  void TakeBack();
  int ShiftRook(const PlainMove& move, bool out);
  // The rook of a castling move to `to`: its corner, and its square beside the king.
  static constexpr int RookCorner(int to, int castling);
  static constexpr int RookBeside(int to, int castling);
  bool AttackedBy(int square, Bitboard occupied, Bitboard attackers, int colour) const;
  bool Exposes(const Mover& mover, int from, int to, bool kingMoves, bool enPassant) const;
  inline Mover SideToMove() const;
  template <class Sink> bool GenerateAll(Sink& sink);
  template <class Sink> bool GenerateMan(const Mover& mover, const Piece& man, int from, Sink& sink);
  template <class Sink> bool GenerateSteps(const Mover& mover, const Piece& man, int from, Sink& sink);
  template <class Sink> bool GeneratePawn(const Mover& mover, const Piece& man, int from, Sink& sink);
  template <class Sink> bool GenerateCastling(const Mover& mover, const Piece& king, Sink& sink);
  MoveList ListMoves(const Piece& man, int rank, int file);

  std::array<Ref<Piece>, 4> moveablePiece;
  Piece* squares[8][8] = {};
  MoveStack scoreSheet;
  Move* move = nullptr;  // top of scoreSheet, which keeps it alive
  std::vector<Ply> plies;  // every move on the board, the search's included
  int whoseTurn = Resources::WHITE;
  int movesSinceLastTake = 0;
  int lastDestinationRank = 42;
  int lastDestinationFile = 42;

  // The grid holds plain pointers; these keep the men of the game alive:
  // the men set up by Reset, then each queen made by a promotion on the board.
  std::vector<Ref<Piece>> men;
  std::array<Bitboard, 2> byColour{};
  std::array<Bitboard, 6> byKind{};
  Bitboard unmoved = 0;  // the squares of men that have never moved
};

// The men are nested in Position; piece.h brings moves and results after them.
#include "piece.h"
