// The console's thinking and totals lines, which carry numbers of every width.
#include <gtest/gtest.h>

#include "console_interface.h"

namespace {

TEST(ConsoleFormat, ThinkingLinePadsEachFieldToItsColumn) {
  struct Case {
    int depth, score;
    double time;
    int nodes;
    const char* expected;
  };
  const Case cases[] = {
      {3, 25, 1234.9, 5678, " 3  [+25]  1234ms    5678 nodes     LINE"},
      {1, -40, 0.2, 20, " 1  [-40]  0ms       20 nodes       LINE"},
      {5, 0, 15432, 123456, " 5  [0]    15432ms   123456 nodes   LINE"},
      // A field that reaches its column runs straight into the next one.
      {3, 30000, 123456, 12345678, " 3  [+30000]123456ms 12345678 nodes LINE"},
      {5, -30000, 1234567, 123456789, " 5  [-30000]1234567ms123456789 nodesLINE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThinkingLine(c.depth, c.score, c.time, c.nodes, "LINE"), c.expected);
}

TEST(ConsoleFormat, TotalsLineRoundsTheTime) {
  EXPECT_EQ(ConsoleInterface::TotalsLine(1234, 56789, 46017),
            "total time = 1234, total nodes = 56789 (46017 nodes/second)\n");
  EXPECT_EQ(ConsoleInterface::TotalsLine(0.6, 0, 0), "total time = 1, total nodes = 0 (0 nodes/second)\n");
}

}  // namespace
