/*
 * Renders a move as text: the coordinate command, short algebraic with capture and check marks,
 * numbered algebraic, and a longer English description.
 */
#include "move.h"

namespace {
// A square's name is its file character followed by its rank character, both taken from the move's
// tables.
std::string SquareText(int rank, int file) { return {Move::fileLetter[file], Move::rankNumber[rank]}; }
}  // namespace

std::string Move::AsCommand() const { return SquareText(oldRank, oldFile) + SquareText(newRank, newFile); }

std::string Move::Algebraic() const {
  if (castling == KING_SIDE) return "O-O";
  if (castling == QUEEN_SIDE) return "O-O-O";
  std::string text;
  if (pieceMoved->is<Position::Pawn>()) {
    // A pawn is named only when it captures, by the letter of its starting file followed by x.
    if (pieceTaken) text += {fileLetter[oldFile], 'x'};
  } else {
    text += pieceMoved->facts().letter;
    if (pieceTaken) text += 'x';
  }
  text += SquareText(newRank, newFile);
  // Mate is tested before check, so a checkmating move gets # and never +.
  if (stateAfterMove == GameState::WHITE_CHECKMATED || stateAfterMove == GameState::BLACK_CHECKMATED)
    text += '#';
  else if (stateAfterMove == GameState::WHITE_IN_CHECK || stateAfterMove == GameState::BLACK_IN_CHECK)
    text += '+';
  return text;
}

std::string Move::NumberedAlgebraic() const { return std::to_string(MoveNumber()) + ". " + Algebraic(); }

// The position is not read; the result is the same as NumberedAlgebraic.
std::string Move::ScoreSheetAlgebraic(const Position&) const { return NumberedAlgebraic(); }

std::string Move::toString() const {
  return AsCommand() + " (" + Resources::englishColour[pieceMoved->colour] + " " + pieceMoved->FullName() + " on " +
         SquareText(oldRank, oldFile) + (pieceTaken ? " takes " : " to ") + SquareText(newRank, newFile) + ")";
}
