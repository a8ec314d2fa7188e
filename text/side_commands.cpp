/*
 * Hands each side of the board to the engine or the human by rewriting the computer flags of the
 * two player records; SetSideToMove also sets whose turn it is and recomputes the engine's legal
 * moves.
 */
#include "side_commands.h"

#include "engine.h"
#include "player.h"
#include "resources.h"

namespace SideCommands {

void GiveEngine(int colour) {
  CorvaltChess::player[Resources::WHITE]->computer = colour == Resources::WHITE;
  CorvaltChess::player[Resources::BLACK]->computer = colour == Resources::BLACK;
}

void Force() {
  CorvaltChess::player[Resources::BLACK]->computer = false;
  CorvaltChess::player[Resources::WHITE]->computer = false;
}

void SetSideToMove(Engine& engine, int colour) {
  engine.theBoard.setWhoseTurn(colour);
  // The side not to move goes to the engine: after "white", Black is the engine's, so the loop
  // waits for the human's White move.
  GiveEngine(colour == Resources::WHITE ? Resources::BLACK : Resources::WHITE);
  engine.DetermineImmediateMoves();
}

}  // namespace SideCommands
