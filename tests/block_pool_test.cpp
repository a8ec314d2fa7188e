// The block pool behind moves and search results.
#include <gtest/gtest.h>

#include <barrier>
#include <cstddef>
#include <set>
#include <thread>
#include <vector>

#include "ref.h"

namespace {

struct Probe {
  char bytes[48];
};
using Pool = BlockPool<Probe>;

// The course of a game with the engine on its own thread: the engine thread
// makes the moves, and the main thread drops them all when a new game starts.
// Once the first rounds have filled the caches, blocks go round and no new
// memory is taken however many rounds follow.
TEST(BlockPool, BlocksFreedOnAnotherThreadComeBackIntoUse) {
  constexpr int ROUNDS = 60;
  constexpr int WARM_UP = 10;
  constexpr std::size_t PER_ROUND = 300;
  std::vector<void*> blocks;
  std::barrier<> handOver(2);
  std::thread maker([&] {
    for (int round = 0; round < ROUNDS; ++round) {
      for (std::size_t i = 0; i < PER_ROUND; ++i) blocks.push_back(Pool::Allocate());
      handOver.arrive_and_wait();  // the main thread frees them
      handOver.arrive_and_wait();
    }
  });
  std::size_t warm = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    handOver.arrive_and_wait();
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), PER_ROUND) << "a block handed out twice";
    for (void* block : blocks) Pool::Free(block);
    blocks.clear();
    if (round == WARM_UP) warm = Pool::Chunks();
    handOver.arrive_and_wait();
  }
  maker.join();
  EXPECT_EQ(Pool::Chunks(), warm);
}

}  // namespace
