/*
 * Builds the fixed-column text line of one thinking report.
 */
#include "io_interface.h"

namespace {

// A field that already reaches the column gets no blank.
void ColumnPadding(std::string& buffer, int column) {
  // A field that runs past its column pushes the later fields right instead of being cut.
  if (buffer.size() < static_cast<std::size_t>(column)) buffer.resize(column, ' ');
}

}  // namespace

std::string ThinkingLine(int depth, int score, double time, int nodes, const std::string& line) {
  std::string buffer = " " + std::to_string(depth);
  ColumnPadding(buffer, 4);
  // A score of 12 gives [+12], -3 gives [-3] and 0 gives [0].
  buffer += "[" + std::string(score > 0 ? "+" : "") + std::to_string(score) + "]";
  ColumnPadding(buffer, 11);
  // The time is truncated to whole milliseconds.
  buffer += std::to_string(static_cast<long long>(time)) + "ms";
  ColumnPadding(buffer, 21);
  buffer += std::to_string(nodes) + " nodes";
  ColumnPadding(buffer, 36);
  return buffer + line;
}
