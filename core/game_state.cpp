/*
 * Maps each GameState to its enumerator's name and back, through one name table kept in ordinal
 * order.
 */
#include "game_state.h"

#include <stdexcept>
#include <string>

namespace {
// The order must match the enum's declaration, because name() indexes this table by ordinal.
constexpr std::array<std::string_view, 13> NAMES{
    "IN_PROGRESS",      "WHITE_IN_CHECK",   "BLACK_IN_CHECK",     "UNKNOWN",         "EXITING",
    "BLACK_CHECKMATED", "WHITE_CHECKMATED", "BLACK_STALEMATED",   "WHITE_STALEMATED",
    "DRAW_BY_REPETITION", "FIFTY_MOVE_DRAW", "WHITE_RESIGNED",    "BLACK_RESIGNED"};
}

std::string_view name(GameState state) { return NAMES[ordinal(state)]; }

std::array<GameState, 13> GameStateValues() {
  std::array<GameState, 13> values{};
  for (int i = 0; i < 13; ++i) values[i] = static_cast<GameState>(i);
  return values;
}

GameState GameStateValueOf(std::string_view text) {
  for (int i = 0; i < 13; ++i)
    if (NAMES[i] == text) return static_cast<GameState>(i);
  // Only an exact, case-sensitive match is found; any other text throws.
  throw std::invalid_argument("no game state named " + std::string(text));
}
