#pragma once
#include <array>
#include <string_view>

// The state of a game after a move. Move::GameState names this type; it is
// declared on its own so that Position can speak of it before Move is complete.
// A game is over when its state stands at EXITING or after it.
enum class GameState {
  IN_PROGRESS,
  WHITE_IN_CHECK,
  BLACK_IN_CHECK,
  UNKNOWN,
  EXITING,
  BLACK_CHECKMATED,
  WHITE_CHECKMATED,
  BLACK_STALEMATED,
  WHITE_STALEMATED,
  DRAW_BY_REPETITION,
  FIFTY_MOVE_DRAW,
  WHITE_RESIGNED,
  BLACK_RESIGNED,
};

constexpr int ordinal(GameState state) { return static_cast<int>(state); }
constexpr bool IsGameOver(GameState state) { return ordinal(state) >= ordinal(GameState::EXITING); }

// Names, ordinal order, and the lookup by name (std::invalid_argument otherwise).
std::string_view name(GameState state);
std::array<GameState, 13> GameStateValues();
GameState GameStateValueOf(std::string_view text);
