// Leaf counts of the legal-move tree, counted under this program's own rules:
// promotion only to a queen, queen-side castling also needs the b-square of
// the back rank unattacked, no draws. In a FEN, castling rights mean king and
// corner rook have never moved; a pawn off its start rank has moved.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "position.h"

namespace {

struct PerftPosition {
  const char* name;
  const char* fen;
  std::vector<long long> counts;  // from depth 1 on
};

const PerftPosition perftPositions[] = {
    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", {20, 400, 8902, 197281, 4865609}},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2038, 97814}},
    {"position 3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238}},
    {"position 4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 222, 7859}},
    {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {41, 1373, 54007}},
};

struct PerftCase {
  std::string name;
  std::string fen;
  int depth;
  long long count;
};

// Test listings name a case by its name, not by its bytes.
void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.name << ", depth " << c.depth; }

std::vector<PerftCase> Cases() {
  std::vector<PerftCase> cases;
  for (const PerftPosition& position : perftPositions)
    for (std::size_t depth = 1; depth <= position.counts.size(); ++depth)
      cases.push_back({position.name, position.fen, static_cast<int>(depth), position.counts[depth - 1]});
  return cases;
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

INSTANTIATE_TEST_SUITE_P(Table, PerftTest, ::testing::ValuesIn(Cases()), CaseName);

// The board a new position sets up by itself, without the FEN loader.
TEST(PerftStart, NewPositionCountsToDepthFour) {
  Position position;
  const long long expected[] = {20, 400, 8902, 197281};
  for (int depth = 1; depth <= 4; ++depth) EXPECT_EQ(Perft(position, depth), expected[depth - 1]) << depth;
}

}  // namespace
