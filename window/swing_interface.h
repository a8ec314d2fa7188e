#pragma once
#include <QMainWindow>
#include <optional>
#include <string>
#include <thread>

#include "io_interface.h"

class BoardPanel;
class Engine;
class Position;
class QAction;
class ScoreSheet;
class TextArea;

// The main window and the window's side of the front-end contract: the board,
// a title, the score sheet and the engine's thinking, with the game commands
// in its menus. The human plays White and the engine Black.
//
// The engine reports its own move on its own thread while it holds its lock,
// and the event thread takes that lock to ask for a search; so each report
// from the engine thread hands its work to the event thread and returns at
// once, and no widget is touched on the engine thread.
class SwingInterface : public QMainWindow, public IOInterface {
  Q_OBJECT

 public:
  // Builds the whole window, without showing it.
  explicit SwingInterface(Engine& engine);

  void Message(const std::string& text) override;
  void Thinking(int depth, int score, double time, int nodes, const std::string& line) override;
  void MoveMade(const Ref<Move>& move) override;
  // Shows the window and runs the event loop; closing the window ends the process.
  void Start() override;
  void Finished(double time, int nodes, const Ref<Move>& move, int nodesPerSecond) override;

  // Asks the engine for its move; only while `thinking` is clear.
  void StartThinking();

  // Set from the request for a search until the engine's Finished report is
  // handled; meanwhile the event thread leaves the position alone.
  bool thinking = false;

 private:
  friend class NewGameListener;
  friend class UndoMoveListener;
  friend class AboutMenuListener;

  // What the engine's Finished report carries to the event thread.
  struct Totals {
    double time;
    int nodes;
    int nodesPerSecond;
  };

  void UpdateDisplay();

  void MakeMenus();
  template <class Work>
  void HandOver(Work work);
  void ShowFinished(const Totals& totals);
  void ShowMove(const Move& move);

  Engine& engine;
  Position& theBoard;
  BoardPanel* boardPanel;
  TextArea* thinkingArea;
  ScoreSheet* scoreSheet;
  QAction* undoItem = nullptr;

  const std::thread::id eventThread = std::this_thread::get_id();
  // The totals of a search that played a move, kept on the engine thread
  // until the MoveMade that follows, so that the two reports reach the event
  // thread as one piece of work with no click or menu action between them.
  std::optional<Totals> finishedTotals;
};

// The menu items' click handlers, each bound to its window.
class WindowListener {
 public:
  explicit WindowListener(SwingInterface& window) : window(window) {}

 protected:
  SwingInterface& window;
};

// Game > New: a new game in place of this one, unless the engine is searching.
class NewGameListener : public WindowListener {
 public:
  using WindowListener::WindowListener;
  void operator()() const;
};

// Game > Undo move: takes back the engine's reply and the human's move before
// it, unless the engine is searching.
class UndoMoveListener : public WindowListener {
 public:
  using WindowListener::WindowListener;
  void operator()() const;
};

// Help > About: shows the one about box, also while the engine searches.
class AboutMenuListener : public WindowListener {
 public:
  using WindowListener::WindowListener;
  void operator()() const;
};
