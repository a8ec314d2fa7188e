#include "position.h"

#include "bitboards.h"

using bitboards::Bit;

const std::array<int, 2> Position::penaltyModifier{1, -1};
const std::array<int, 2> Position::bonusModifier{-1, 1};

Position::Position()
    : moveablePiece{Ref<Piece>(new Rook(Resources::WHITE)), Ref<Piece>(new Knight(Resources::WHITE)),
                    Ref<Piece>(new Bishop(Resources::WHITE)), Ref<Piece>(new King(Resources::WHITE))} {
  Reset();
}

Position::~Position() = default;

void Position::SetLastDestination(const Move& m) {
  lastDestinationRank = m.newRank;
  lastDestinationFile = m.newFile;
}

void Position::Put(int rank, int file, Piece* man) {
  const auto square = Bit(rank * 8 + file);
  Piece*& slot = squares[rank][file];
  if (slot) {
    byColour[slot->colour] &= ~square;
    byKind[static_cast<int>(slot->getKind())] &= ~square;
  }
  slot = man;
  if (man) {
    byColour[man->colour] |= square;
    byKind[static_cast<int>(man->getKind())] |= square;
  }
}

void Position::Reset() {
  whoseTurn = Resources::WHITE;
  movesSinceLastTake = 0;
  move = nullptr;
  lastDestinationRank = lastDestinationFile = 42;
  scoreSheet = MoveStack();
  castled = {false, false};
  totalMaterial = {0, 0};
  kingRank[Resources::WHITE] = 0;
  kingFile[Resources::WHITE] = 4;
  kingRank[Resources::BLACK] = 7;
  kingFile[Resources::BLACK] = 4;

  std::vector<Ref<Piece>> newMen;
  newMen.reserve(40);
  for (int rank = 0; rank < 8; ++rank) {
    const int colour = rank < 2 ? Resources::WHITE : Resources::BLACK;
    for (int file = 0; file < 8; ++file) {
      Put(rank, file, nullptr);
      Piece* man = nullptr;
      if (rank == 0 || rank == 7) {
        switch (file) {
          case 0: case 7: man = new Rook(colour); break;
          case 1: case 6: man = new Knight(colour); break;
          case 2: case 5: man = new Bishop(colour); break;
          case 3: man = new Queen(colour); break;
          default: man = new King(colour); break;
        }
      } else if (rank == 1 || rank == 6) {
        man = new Pawn(colour);
      }
      if (!man) continue;
      newMen.emplace_back(man);
      Put(rank, file, man);
      if (!man->is<King>()) totalMaterial[colour] += man->value;
    }
  }
  men = std::move(newMen);
}

void Position::MakeMove(const Ref<Move>& m) {
  scoreSheet.push(m);
  Piece* moved = m->pieceMoved.get();
  const int colour = moved->colour;
  if (moved->is<King>()) {
    kingRank[colour] = m->newRank;
    kingFile[colour] = m->newFile;
  }
  if (m->castling != Move::NOT_CASTLING) {
    const int from = m->castling == Move::QUEEN_SIDE ? 0 : 7;
    const int to = m->castling == Move::QUEEN_SIDE ? 3 : 5;
    Piece* rook = squares[m->newRank][from];
    Put(m->newRank, to, rook);
    rook->moveCount++;
    Put(m->newRank, from, nullptr);
    castled[colour] = true;
  }
  if (m->enPassant) Put(m->oldRank, m->newFile, nullptr);
  if (moved->is<Pawn>() && (m->newRank == 0 || m->newRank == 7)) {
    men.emplace_back(new Queen(colour));
    Put(m->newRank, m->newFile, men.back().get());
    totalMaterial[colour] += 800;
  } else {
    Put(m->newRank, m->newFile, moved);
  }
  Put(m->oldRank, m->oldFile, nullptr);
  if (m->pieceTaken) totalMaterial[m->pieceTaken->colour] -= m->pieceTaken->value;
  moved->moveCount++;
  move = m.get();
  whoseTurn = OtherPlayer();
  UpdateResult();
}

void Position::UndoMove() {
  const Ref<Move> q = scoreSheet.pop();
  Piece* moved = q->pieceMoved.get();
  const int colour = moved->colour;
  if (moved->is<King>()) {
    kingRank[colour] = q->oldRank;
    kingFile[colour] = q->oldFile;
  }
  if (q->castling != Move::NOT_CASTLING) {
    const int from = q->castling == Move::QUEEN_SIDE ? 3 : 5;
    const int to = q->castling == Move::QUEEN_SIDE ? 0 : 7;
    Piece* rook = squares[q->newRank][from];
    Put(q->newRank, to, rook);
    rook->moveCount--;
    Put(q->newRank, from, nullptr);
    castled[colour] = false;
  }
  const bool promotion = moved->is<Pawn>() && (q->newRank == 0 || q->newRank == 7);
  if (promotion) totalMaterial[colour] -= 800;
  Put(q->oldRank, q->oldFile, moved);
  if (q->enPassant) {
    Put(q->oldRank, q->newFile, q->pieceTaken.get());
    Put(q->newRank, q->newFile, nullptr);
  } else {
    Put(q->newRank, q->newFile, q->pieceTaken.get());
  }
  // The queen of a promotion was the last man made; it is off the board now.
  if (promotion) men.pop_back();
  if (q->pieceTaken) totalMaterial[q->pieceTaken->colour] += q->pieceTaken->value;
  moved->moveCount--;
  whoseTurn = OtherPlayer();
  move = scoreSheet.empty() ? nullptr : &scoreSheet.peek();
}
