#include <algorithm>
#include <chrono>
#include <random>
#include <type_traits>

#include "engine.h"
#include "io_interface.h"
#include "output.h"

namespace {
constexpr int WINDOW = Resources::INFINITY + 1;
}  // namespace

double Engine::SteadyMillis() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Engine::Analyse() {
  movesCalculated = 0;
  startTime = clock();
  movesPerSecond = 0;
  if (random) Shuffle();
  for (int depth = 1; depth < LOOK_AHEAD_PLY; ++depth) {
    requestedDepth = maxSearchDepth = depth;
    bestMove = Ref<SearchResult>(new SearchResult(BuildTree(depth, -WINDOW, WINDOW)));
    SortMoves();
  }
  // The last iteration looks one full ply further after a capture at its horizon.
  requestedDepth = LOOK_AHEAD_PLY;
  maxSearchDepth = MAXIMUM_DEPTH;
  bestMove = Ref<SearchResult>(new SearchResult(BuildTree(LOOK_AHEAD_PLY, -WINDOW, WINDOW)));
  const double elapsed = clock() - startTime;
  const double seconds = elapsed * 0.001;
  movesPerSecond = seconds == 0 ? movesCalculated : movesCalculated / seconds;
  return elapsed;
}

// Minimax with alpha-beta on theBoard, scores from White's side. A node that
// no move improves returns the bound it was given.
SearchResult Engine::BuildTree(int depth, int alpha, int beta) {
  if (interrupted.load(std::memory_order_relaxed)) return SearchResult(0, 0);
  switch (theBoard.getGameState()) {
    case GameState::BLACK_CHECKMATED: return SearchResult(Resources::INFINITY, 0);
    case GameState::WHITE_CHECKMATED: return SearchResult(-Resources::INFINITY, 0);
    case GameState::WHITE_STALEMATED:
    case GameState::BLACK_STALEMATED: return SearchResult(0, 0);
    default: break;
  }
  if ((depth <= 0 && !theBoard.LastMoveCaptured()) || depth <= requestedDepth - maxSearchDepth)
    return SearchResult(theBoard.Evaluate(), 0);
  if (depth == requestedDepth) return SearchMoves(immediateMoves, depth, alpha, beta);
  PlainMoveList moves;
  theBoard.GenerateMoves(moves);
  return SearchMoves(moves, depth, alpha, beta);
}

// The root's list is the engine's own, so every root move keeps the result of
// its last search. Below the root the moves are plain records, and only a
// move that becomes a node's best is kept, as a counted Move of the line.
template <class List>
SearchResult Engine::SearchMoves(const List& moves, int depth, int alpha, int beta) {
  constexpr bool root = std::is_same_v<List, MoveList>;
  movesCalculated += static_cast<int>(moves.size());
  rootMoveTotal += static_cast<int>(moves.size());
  const bool white = theBoard.getWhoseTurn() == Resources::WHITE;
  SearchResult result(white ? alpha : beta, 0);
  for (const auto& m : moves) {
    if (root) rootMoveTotal = 0;
    theBoard.MakeMove(m);
    SearchResult below = BuildTree(depth - 1, alpha, beta);
    const int value = below.evaluation;
    if (white ? value > alpha : value < beta) {
      result.evaluation = value;
      result.searchDepth = below.searchDepth + 1;
      result.leadsTo = Keep(m, std::move(below));
      if (root && debug != OFF) Report(*result.leadsTo, result, value);
      (white ? alpha : beta) = value;
    } else if constexpr (root) {
      Keep(m, std::move(below));
      if (debug == NORMAL) Report(*m, result, value);
    }
    theBoard.UndoMove();
    if (alpha >= beta) break;
  }
  return result;
}

Ref<Move> Engine::Keep(const Ref<Move>& move, SearchResult&& below) {
  move->result = Ref<SearchResult>(new SearchResult(std::move(below)));
  return move;
}

Ref<Move> Engine::Keep(const PlainMove&, SearchResult&& below) {
  Ref<Move> kept = theBoard.LastMoveMade();
  kept->result = Ref<SearchResult>(new SearchResult(std::move(below)));
  return kept;
}

void Engine::Report(const Move& move, const SearchResult& result, int score) {
  CorvaltChess::userInterface->Thinking(result.searchDepth, score, clock() - startTime, rootMoveTotal,
                                        Thinking(move));
}

std::string Engine::Thinking(const Move& move) const {
  std::string text;
  if (move.madeBy == Resources::BLACK) text = std::to_string(move.MoveNumber()) + "...";
  for (const Move* m = &move; m; m = m->result ? m->result->leadsTo.get() : nullptr) {
    text += ' ';
    if (m->madeBy == Resources::WHITE) text += std::to_string(m->MoveNumber()) + ". ";
    text += m->Algebraic();
  }
  return text;
}

// Best first for the side to move. A search stopped before it reached the
// root leaves the moves without results; they then keep their order.
void Engine::SortMoves() {
  if (std::any_of(immediateMoves.begin(), immediateMoves.end(), [](const Ref<Move>& m) { return !m->result; }))
    return;
  std::stable_sort(immediateMoves.begin(), immediateMoves.end(),
                   [](const Ref<Move>& a, const Ref<Move>& b) { return a->compareTo(*b) < 0; });
  if (debug == VERBOSE) {
    const std::string rule = "----------------------------\n";
    std::string listing = rule;
    for (const Ref<Move>& m : immediateMoves)
      listing += m->Algebraic() + " " + std::to_string(m->result->evaluation) + "\n";
    WriteOut(listing + rule);
  }
  if (theBoard.getWhoseTurn() == Resources::WHITE) std::reverse(immediateMoves.begin(), immediateMoves.end());
}

void Engine::Shuffle() {
  std::random_device source;
  std::shuffle(immediateMoves.begin(), immediateMoves.end(), source);
}
