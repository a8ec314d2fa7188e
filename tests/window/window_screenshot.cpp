// Draws the window after a short opening against the engine into a PNG file,
// for the README:
//
//   window-screenshot docs/window.png
//
// It needs no display. The engine's choices are not shuffled, so the picture
// stays the same from run to run.
#include <QApplication>
#include <cstdio>

#include "window_session.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window-screenshot FILE.png\n");
    return 2;
  }
  int toolkitArgc = 3;
  char name[] = "window-screenshot", platform[] = "-platform", offscreen[] = "offscreen";
  char* toolkitArgv[] = {name, platform, offscreen, nullptr};
  QApplication application(toolkitArgc, toolkitArgv);

  WindowSession session(false);
  session.engine.random = false;
  session.StartEngine();
  for (const char* move : {"e2e4", "g1f3", "f1c4"}) {
    session.Play(move);
    if (!session.AwaitReply()) return 1;
  }
  session.Click("e1");  // a man selected, to show the marker
  if (!session.window.grab().save(argv[1])) {
    std::fprintf(stderr, "window-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
