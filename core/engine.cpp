#include "engine.h"

#include <pthread.h>

#include "io_interface.h"

Engine::Engine(std::string name) : name(std::move(name)) { DetermineImmediateMoves(); }

// An engine that is still running when it goes is told to stop first, so that
// its thread never outlives it.
Engine::~Engine() {
  if (!thread.joinable()) return;
  Quit();
  engineLock.WakeAll();
  thread.join();
}

// Returns once the new thread has made its first test of the game and waits
// (or has ended): that test reads the position, so it must be over before the
// caller goes on to play moves on it.
void Engine::start() {
  std::unique_lock<std::mutex> hold(engineLock.mutex);
  thread = std::thread([this] { run(); });
  // The system keeps at most 15 characters of a thread's name.
  pthread_setname_np(thread.native_handle(), name.substr(0, 15).c_str());
  started.wait(hold, [this] { return running; });
}

void Engine::join() {
  if (thread.joinable()) thread.join();
}

void Engine::run() {
  std::unique_lock<std::mutex> hold(engineLock.mutex);
  engineLock.Forget(hold);
  while (!IsGameOver(theBoard.getGameState()) && !exiting) {
    if (thinking) {
      const double time = Analyse();
      const Ref<Move> m = ComputerMove();
      CorvaltChess::userInterface->Finished(time, movesCalculated, m, static_cast<int>(movesPerSecond));
      if (m) CorvaltChess::userInterface->MoveMade(m);
      thinking = false;
    }
    AnnounceRunning();
    engineLock.Wait(hold);
  }
  AnnounceRunning();
}

void Engine::AnnounceRunning() {
  if (running) return;
  running = true;
  started.notify_all();
}

void Engine::StartThinking() {
  std::lock_guard<std::mutex> hold(engineLock.mutex);
  thinking = true;
  engineLock.NotifyAll(hold);
}

void Engine::Quit() {
  interrupted = true;
  exiting = true;
}

Ref<Move> Engine::HumanMove(const std::string& text) {
  Ref<Move> m = IsLegalMove(text);
  if (m) {
    theBoard.MakeMove(m);
    theBoard.SetLastDestination(*m);
    CorvaltChess::userInterface->MoveMade(m);
  }
  if (!IsGameOver(theBoard.getGameState())) DetermineImmediateMoves();
  return m;
}

// Plays the first root move that carries the root's value: in the order of
// the last iteration, that is the head of its principal variation.
Ref<Move> Engine::ComputerMove() {
  Ref<Move> chosen;
  for (const Ref<Move>& m : immediateMoves) {
    if (m->result && bestMove && m->result->evaluation == bestMove->evaluation) {
      chosen = m;
      break;
    }
  }
  if (chosen) {
    theBoard.MakeMove(chosen);
    theBoard.SetLastDestination(*chosen);
  }
  if (!IsGameOver(theBoard.getGameState())) DetermineImmediateMoves();
  return chosen;
}

Ref<Move> Engine::IsLegalMove(const std::string& text) const {
  for (const Ref<Move>& m : immediateMoves)
    if (m->AsCommand() == text) return m;
  return nullptr;
}

void Engine::Reset() {
  theBoard.Reset();
  DetermineImmediateMoves();
}

void Engine::DetermineImmediateMoves() { immediateMoves = theBoard.DetermineLegalMoves(); }
