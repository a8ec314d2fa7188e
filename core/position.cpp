/*
 * Keeps the board as a grid of men and, in step with it, occupancy bitboards by colour and by
 * kind; Reset sets up the opening array in place. Play and TakeBack make and reverse one move on
 * both, and each move pushes a Ply recording what TakeBack needs. A counted move also sits on
 * scoreSheet, which UndoMove pops before taking the ply back. MakeMove plays and then decides the
 * game state; LastMoveMade turns the top ply into a counted Move.
 */
#include "position.h"

#include "bitboards.h"

using bitboards::Bit;

const std::array<int, 2> Position::penaltyModifier{1, -1};
const std::array<int, 2> Position::bonusModifier{-1, 1};

namespace {
using Kind = Position::Piece::Kind;
constexpr Kind BACK_RANK[8] = {Kind::ROOK, Kind::KNIGHT, Kind::BISHOP, Kind::QUEEN,
                               Kind::KING, Kind::BISHOP, Kind::KNIGHT, Kind::ROOK};
}  // namespace

Position::Position()
    : moveablePiece{Ref<Piece>(new Rook(Resources::WHITE)), Ref<Piece>(new Knight(Resources::WHITE)),
                    Ref<Piece>(new Bishop(Resources::WHITE)), Ref<Piece>(new King(Resources::WHITE))} {
  // Room for 512 plies, so pushes by the game and the search reallocate only beyond that.
  plies.reserve(512);
  Reset();
}

Position::~Position() = default;

void Position::SetLastDestination(const Move& m) {
  lastDestinationRank = m.newRank;
  lastDestinationFile = m.newFile;
}

// The old man's bits are cleared before the new man's are set, so this works on an empty or
// occupied square, and a null man just empties it.
void Position::Put(int square, Piece* man) {
  const Bitboard bit = Bit(square);
  Piece*& slot = squares[square >> 3][square & 7];
  if (slot) {
    byColour[slot->colour] &= ~bit;
    byKind[static_cast<int>(slot->getKind())] &= ~bit;
  }
  slot = man;
  if (man) {
    byColour[man->colour] |= bit;
    byKind[static_cast<int>(man->getKind())] |= bit;
  }
}

void Position::Reset() {
  whoseTurn = Resources::WHITE;
  movesSinceLastTake = 0;
  move = nullptr;
  // Rank 42 lies off the board, so IsLastDestination is false for every real square until a
  // destination is set.
  lastDestinationRank = lastDestinationFile = 42;
  scoreSheet = MoveStack();
  plies.clear();
  castled = {false, false};
  totalMaterial = {0, 0};
  kingRank[Resources::WHITE] = 0;
  kingFile[Resources::WHITE] = 4;
  kingRank[Resources::BLACK] = 7;
  kingFile[Resources::BLACK] = 4;

  // The new men go into a fresh list that replaces men only after the grid is rebuilt: Put reads
  // the old man on each square as it clears it, so the old men must stay alive until then.
  std::vector<Ref<Piece>> newMen;
  newMen.reserve(40);
  for (int rank = 0; rank < 8; ++rank) {
    const int colour = rank < 2 ? Resources::WHITE : Resources::BLACK;
    for (int file = 0; file < 8; ++file) {
      Put(rank, file, nullptr);
      Piece* man = nullptr;
      if (rank == 0 || rank == 7)
        man = Piece::Facts(BACK_RANK[file]).make(colour);
      else if (rank == 1 || rank == 6)
        man = new Pawn(colour);
      if (!man) continue;
      newMen.emplace_back(man);
      Put(rank, file, man);
      if (!man->is<King>()) totalMaterial[colour] += man->value;
    }
  }
  men = std::move(newMen);
  // Every man starts on the unmoved set.
  unmoved = byColour[0] | byColour[1];
}

// The Move becomes the top of scoreSheet and of move before Play, so UpdateResult, seeing a
// counted ply, writes the state into this very Move.
void Position::MakeMove(const Ref<Move>& m) {
  scoreSheet.push(m);
  move = m.get();
  Play({static_cast<std::uint8_t>(m->oldRank * 8 + m->oldFile), static_cast<std::uint8_t>(m->newRank * 8 + m->newFile),
        static_cast<std::uint8_t>(m->castling), m->enPassant},
       true);
  UpdateResult();
}

void Position::MakeMove(const PlainMove& m) {
  Play(m, false);
  UpdateResult();
}

Ref<Move> Position::LastMoveMade() const {
  const Ply& top = plies.back();
  return Ref<Move>(new Move(top.move, top.moved, top.taken, static_cast<int>(plies.size()), getGameState()));
}

// The board side of making a move; the game state is decided by the caller.
void Position::Play(const PlainMove& m, bool counted) {
  // En passant takes the pawn on the mover's rank and the target's file: from 36 to 43 gives (36 &
  // ~7) | (43 & 7) = 32 | 3 = 35.
  const int takenSquare = m.enPassant ? (m.from & ~7) | (m.to & 7) : m.to;
  Piece* moved = At(m.from);
  Piece* taken = At(takenSquare);
  // The ply saves unmoved as it was and the raw pointers of both men, so TakeBack restores the
  // very same men.
  plies.push_back({m, moved, taken, unmoved, GameState::UNKNOWN, counted});
  const int colour = moved->colour;
  if (moved->is<King>()) {
    kingRank[colour] = m.to / 8;
    kingFile[colour] = m.to % 8;
  }
  Bitboard touched = Bit(m.from) | Bit(m.to);
  // For castling the rook's corner counts as touched too, so the rook also leaves the unmoved set.
  if (m.castling != Move::NOT_CASTLING) touched |= Bit(ShiftRook(m, true));
  if (taken) {
    Lift(takenSquare, *taken);
    totalMaterial[taken->colour] -= taken->value;
  }
  Lift(m.from, *moved);
  // A pawn reaching either end rank always becomes a queen; the pawn leaves the board but stays in
  // the ply, and men keeps the new queen alive.
  const bool promotion = moved->is<Pawn>() && (m.to < 8 || m.to >= 56);
  if (promotion) {
    men.emplace_back(new Queen(colour));
    Place(m.to, men.back().get());
    totalMaterial[colour] += men.back()->value - moved->value;
  } else {
    Place(m.to, moved);
  }
  moved->moveCount++;
  unmoved &= ~touched;
  if (promotion) unmoved |= Bit(m.to);  // the new queen has never moved
  whoseTurn = OtherPlayer();
}

// The rook of a castling move, from its corner to the king's side, or back.
// Returns the corner.
int Position::ShiftRook(const PlainMove& m, bool out) {
  // A king-side castle to square 6 gives corner 7 and beside 5; queen side to 2 gives corner 0 and
  // beside 3.
  const int corner = RookCorner(m.to, m.castling);
  const int beside = RookBeside(m.to, m.castling);
  Piece* rook = At(out ? corner : beside);
  Lift(out ? corner : beside, *rook);
  Place(out ? beside : corner, rook);
  // The count goes up on making and down on taking back, so a rook whose castle is taken back
  // counts as unmoved again.
  rook->moveCount += out ? 1 : -1;
  castled[rook->colour] = out;
  return corner;
}

void Position::UndoMove() {
  // A search move on top is taken back without touching scoreSheet.
  if (!plies.empty() && !plies.back().counted) return TakeBack();
  const Ref<Move> q = scoreSheet.pop();  // an empty history raises here, before anything changes
  move = scoreSheet.empty() ? nullptr : &scoreSheet.peek();
  TakeBack();
}

void Position::TakeBack() {
  // The ply is copied before pop_back, which would otherwise leave the reference dangling.
  const Ply ply = plies.back();
  plies.pop_back();
  const PlainMove& m = ply.move;
  Piece* moved = ply.moved;
  const int colour = moved->colour;
  if (moved->is<King>()) {
    kingRank[colour] = m.from / 8;
    kingFile[colour] = m.from % 8;
  }
  if (m.castling != Move::NOT_CASTLING) ShiftRook(m, false);
  // Whatever stands on the destination is lifted, which after a promotion is the queen, not the
  // pawn.
  Lift(m.to, *At(m.to));
  Place(m.from, moved);
  if (ply.taken) {
    Place(m.enPassant ? (m.from & ~7) | (m.to & 7) : m.to, ply.taken);
    totalMaterial[ply.taken->colour] += ply.taken->value;
  }
  if (moved->is<Pawn>() && (m.to < 8 || m.to >= 56)) {
    // The queen of the promotion was the last man made; it is off the board now.
    totalMaterial[colour] -= men.back()->value - moved->value;
    men.pop_back();
  }
  moved->moveCount--;
  whoseTurn = OtherPlayer();
  // The saved set is restored whole, since the bits cleared by the move cannot be worked out from
  // the move alone.
  unmoved = ply.unmoved;
}
