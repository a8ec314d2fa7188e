// Leaf counts of the legal-move tree against the shared table in
// testdata/perft.json, counted under this program's own rules (queen-only
// promotion, queen-side castling also needs the b-square unattacked).
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "position.h"

namespace {

struct PerftCase {
  std::string name;
  std::string fen;
  int depth;
  long long count;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The string value that follows "key": at or after `from`; `from` moves past it.
bool StringAfter(const std::string& json, const std::string& key, size_t& from, std::string& value) {
  size_t at = json.find('"' + key + '"', from);
  if (at == std::string::npos) return false;
  size_t open = json.find('"', json.find(':', at) + 1);
  size_t close = json.find('"', open + 1);
  if (open == std::string::npos || close == std::string::npos) return false;
  value = json.substr(open + 1, close - open - 1);
  from = close + 1;
  return true;
}

// Only what the table holds: positions with a name, a FEN and counts by depth.
std::vector<PerftCase> LoadTable() {
  const std::string json = ReadFile(std::string(CORVALT_TESTDATA) + "/perft.json");
  std::vector<PerftCase> cases;
  size_t from = json.find("\"positions\"");
  if (from == std::string::npos) return cases;
  std::string name, fen;
  while (StringAfter(json, "name", from, name) && StringAfter(json, "fen", from, fen)) {
    size_t counts = json.find("\"counts\"", from);
    size_t open = json.find('{', counts);
    size_t close = json.find('}', open);
    if (counts == std::string::npos || open == std::string::npos || close == std::string::npos) break;
    std::istringstream body(json.substr(open + 1, close - open - 1));
    for (std::string entry; std::getline(body, entry, ',');) {
      int depth = 0;
      long long count = 0;
      char quote1, quote2, colon;
      std::istringstream pair(entry);
      if (pair >> quote1 >> depth >> quote2 >> colon >> count) cases.push_back({name, fen, depth, count});
    }
    from = close + 1;
  }
  return cases;
}

const std::vector<PerftCase>& Table() {
  static const std::vector<PerftCase> table = LoadTable();
  return table;
}

TEST(PerftTable, LoadsTheSharedTable) {
  ASSERT_GE(Table().size(), 5u) << "read " CORVALT_TESTDATA "/perft.json";
  EXPECT_EQ(Table().front().fen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(Table().front().depth, 1);
  EXPECT_EQ(Table().front().count, 20);
}

class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, CountsTheLeavesAndLeavesThePositionAsItWas) {
  const PerftCase& c = GetParam();
  Position position;
  PositionTestAccess::LoadFen(position, c.fen);
  const std::string before = PositionTestAccess::Snapshot(position);
  EXPECT_EQ(Perft(position, c.depth), c.count);
  EXPECT_EQ(PositionTestAccess::Snapshot(position), before);
}

std::string CaseName(const ::testing::TestParamInfo<PerftCase>& info) {
  std::string out;
  bool upper = true;
  for (char ch : info.param.name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    upper = false;
  }
  return out + "_Depth" + std::to_string(info.param.depth);
}

INSTANTIATE_TEST_SUITE_P(Table, PerftTest, ::testing::ValuesIn(Table()), CaseName);

// The board a new position sets up by itself, without the FEN loader.
TEST(PerftStart, NewPositionCountsToDepthFour) {
  Position position;
  const long long expected[] = {20, 400, 8902, 197281};
  for (int depth = 1; depth <= 4; ++depth) EXPECT_EQ(Perft(position, depth), expected[depth - 1]) << depth;
}

}  // namespace
