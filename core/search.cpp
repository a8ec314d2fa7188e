#include <algorithm>
#include <chrono>
#include <random>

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
    bestMove = BuildTree(depth, -WINDOW, WINDOW);
    SortMoves();
  }
  // The last iteration looks one full ply further after a capture at its horizon.
  requestedDepth = LOOK_AHEAD_PLY;
  maxSearchDepth = MAXIMUM_DEPTH;
  bestMove = BuildTree(LOOK_AHEAD_PLY, -WINDOW, WINDOW);
  const double elapsed = clock() - startTime;
  const double seconds = elapsed * 0.001;
  movesPerSecond = seconds == 0 ? movesCalculated : movesCalculated / seconds;
  return elapsed;
}

// Minimax with alpha-beta on theBoard, scores from White's side. A node that
// no move improves returns the bound it was given; the root's list is the
// engine's own, so every root move keeps the result of its last search.
Ref<SearchResult> Engine::BuildTree(int depth, int alpha, int beta) {
  if (interrupted.load(std::memory_order_relaxed)) return Ref<SearchResult>(new SearchResult(0, 0));
  switch (theBoard.getGameState()) {
    case GameState::BLACK_CHECKMATED: return Ref<SearchResult>(new SearchResult(Resources::INFINITY, 0));
    case GameState::WHITE_CHECKMATED: return Ref<SearchResult>(new SearchResult(-Resources::INFINITY, 0));
    case GameState::WHITE_STALEMATED:
    case GameState::BLACK_STALEMATED: return Ref<SearchResult>(new SearchResult(0, 0));
    default: break;
  }
  if ((depth <= 0 && !theBoard.getScoreSheet().peek().pieceTaken) || depth <= requestedDepth - maxSearchDepth)
    return Ref<SearchResult>(new SearchResult(theBoard.Evaluate(), 0));

  const bool root = depth == requestedDepth;
  MoveList generated;
  if (!root) generated = theBoard.DetermineLegalMoves();
  const MoveList& moves = root ? immediateMoves : generated;
  movesCalculated += static_cast<int>(moves.size());
  rootMoveTotal += static_cast<int>(moves.size());

  const bool white = theBoard.getWhoseTurn() == Resources::WHITE;
  Ref<SearchResult> result(new SearchResult(white ? alpha : beta, 0));
  for (const Ref<Move>& m : moves) {
    if (root) rootMoveTotal = 0;
    theBoard.MakeMove(m);
    m->result = BuildTree(depth - 1, alpha, beta);
    const int value = m->result->evaluation;
    if (white ? value > alpha : value < beta) {
      result->evaluation = value;
      result->leadsTo = m;
      result->searchDepth = m->result->searchDepth + 1;
      if (root && debug != OFF) Report(m, *result, value);
      (white ? alpha : beta) = value;
    } else if (root && debug == NORMAL) {
      Report(m, *result, value);
    }
    theBoard.UndoMove();
    if (alpha >= beta) return result;
  }
  return result;
}

void Engine::Report(const Ref<Move>& move, const SearchResult& result, int score) {
  CorvaltChess::userInterface->Thinking(result.searchDepth, score, clock() - startTime, rootMoveTotal,
                                        Thinking(*move));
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
