// SPDX-License-Identifier: GPL-3.0-or-later
// The walk over a lesson file's entries: positions across blocks, the end of the
// used part at the first unused slot, and a visitor that ends the walk.
#include <gtest/gtest.h>

#include <vector>

#include "storage/block_io.h"
#include "storage/lesson_records.h"

namespace storage_test {
namespace {

using storage::Block;
using storage::PileEntry;

// Header block, a full first data block (words 1..17), then words 18..20, an
// unused slot and, past that gap, one more used entry the used part leaves out.
std::vector<Block> Blocks() {
  std::vector<Block> blocks(3, Block{});
  auto put = [&](int position, int16_t word) {
    PileEntry e;
    e.Pile = 13;
    e.WordNumber = word;
    Block& block = blocks[static_cast<size_t>(storage::EntryBlock(position))];
    storage::EncodePileEntry(e, storage::EntryBytes(block, position));
  };
  for (int p = 1; p <= 20; ++p) put(p, static_cast<int16_t>(p));
  put(22, 99);
  return blocks;
}

struct Visit {
  int position;
  int word;
};

std::vector<Visit> WalkUsed(const std::vector<Block>& blocks, int stopAt) {
  std::vector<Visit> seen;
  storage::WalkUsedEntries(
      static_cast<int>(blocks.size()), [&](int b) -> const Block& { return blocks[static_cast<size_t>(b)]; },
      [&](int position, const PileEntry& e) {
        seen.push_back({position, e.WordNumber});
        return position != stopAt;
      });
  return seen;
}

TEST(EntryWalkTest, UsedEntriesRunAcrossBlocksUpToTheFirstUnusedSlot) {
  const std::vector<Visit> seen = WalkUsed(Blocks(), 0);
  ASSERT_EQ(seen.size(), 20u) << "the entry past the gap is not part of the used part";
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].position, static_cast<int>(i) + 1);
    EXPECT_EQ(seen[i].word, static_cast<int>(i) + 1) << "position " << i + 1;
  }
}

TEST(EntryWalkTest, TheVisitorEndsTheWalk) {
  for (const int stopAt : {1, 17, 18}) {
    const std::vector<Visit> seen = WalkUsed(Blocks(), stopAt);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().position, stopAt);
    EXPECT_EQ(seen.size(), static_cast<size_t>(stopAt));
  }
}

TEST(EntryWalkTest, ABlockWalkVisitsEverySlotUsedOrNot) {
  const std::vector<Block> blocks = Blocks();
  std::vector<Visit> seen;
  EXPECT_TRUE(storage::WalkBlockEntries(blocks[2], 2, [&](int position, const PileEntry& e) {
    seen.push_back({position, e.WordNumber});
    return true;
  }));
  ASSERT_EQ(seen.size(), static_cast<size_t>(storage::kEntriesPerBlock));
  EXPECT_EQ(seen.front().position, 18);
  EXPECT_EQ(seen.back().position, 34);
  EXPECT_EQ(seen[3].word, 0) << "position 21 is the unused slot";
  EXPECT_EQ(seen[4].word, 99);
}

}  // namespace
}  // namespace storage_test
