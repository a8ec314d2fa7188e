#pragma once
#include <cstdio>
#include <string_view>

// Writes text to standard output in one piece and flushes it at once. Both the
// main thread and the engine thread print; one write per line keeps their lines whole.
inline void WriteOut(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// The same for a whole line: the text and a line end, written together.
void WriteLine(std::string_view text);
