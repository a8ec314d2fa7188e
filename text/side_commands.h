#pragma once

class Engine;

// The commands that give the sides of the board to the engine or the human,
// the same in both text front-ends. They rewrite the player records, and
// SetSideToMove the position too, so a loop calls them only while no search runs.
namespace SideCommands {

// The engine plays `colour` from now on, the human the other side.
void GiveEngine(int colour);

// Neither side is the engine's: the human enters the moves of both.
void Force();

// `colour` moves next and is the human's; the engine's legal moves follow.
void SetSideToMove(Engine& engine, int colour);

}  // namespace SideCommands
