/*
 * Joins text and line end so WriteOut sends one write.
 */
#include "output.h"

#include <string>

void WriteLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + 1);
  line.append(text).push_back('\n');
  WriteOut(line);
}
