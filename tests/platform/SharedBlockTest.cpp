// Tests of the shared block: what fits, what is refused without touching the block, and blocks
// that others made or damaged.
#include "platform/SharedBlock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "support/FakePenlowRun.h"

namespace ravlo::platform {
namespace {

using test::TestBlockName;

TEST(SharedBlock, CarriesATextWithItsTerminatorUpToTheLastByte) {
  TestBlockName name;
  SharedBlock block;
  ASSERT_TRUE(block.open(name.str()));
  const std::string longest(SharedBlock::kSize - 1, 'p');
  EXPECT_EQ(block.write(longest), SharedBlock::WriteStatus::Written);
  EXPECT_EQ(SharedBlock::read(name.str()), longest);
  // A shorter text afterwards is read up to its own terminator, not the rest of the old one.
  EXPECT_EQ(block.write("/save/x15_001.015"), SharedBlock::WriteStatus::Written);
  EXPECT_EQ(SharedBlock::read(name.str()), "/save/x15_001.015");
  EXPECT_EQ(block.write(""), SharedBlock::WriteStatus::Written);
  EXPECT_EQ(SharedBlock::read(name.str()), "");
}

TEST(SharedBlock, RefusesWhatDoesNotFitAndKeepsTheBlockAsItWas) {
  TestBlockName name;
  SharedBlock block;
  ASSERT_TRUE(block.open(name.str()));
  ASSERT_EQ(block.write("before"), SharedBlock::WriteStatus::Written);
  EXPECT_EQ(block.write(std::string(SharedBlock::kSize, 'p')), SharedBlock::WriteStatus::TooLong);
  EXPECT_EQ(block.write(std::string(100000, 'p')), SharedBlock::WriteStatus::TooLong);
  EXPECT_EQ(block.write(std::string("a\0b", 3)), SharedBlock::WriteStatus::Invalid);
  EXPECT_EQ(SharedBlock::read(name.str()), "before");
}

TEST(SharedBlock, SecondOpenerSharesTheExistingBlock) {
  TestBlockName name;
  SharedBlock first;
  SharedBlock second;
  ASSERT_TRUE(first.open(name.str()));
  ASSERT_EQ(first.write("from the first"), SharedBlock::WriteStatus::Written);
  ASSERT_TRUE(second.open(name.str()));
  EXPECT_EQ(SharedBlock::read(name.str()), "from the first");
  ASSERT_EQ(second.write("from the second"), SharedBlock::WriteStatus::Written);
  EXPECT_EQ(SharedBlock::read(name.str()), "from the second");
}

TEST(SharedBlock, BadNamesAndAClosedBlockWriteNothing) {
  SharedBlock block;
  EXPECT_FALSE(block.open(""));
  EXPECT_FALSE(block.open("a/b"));
  EXPECT_EQ(block.write("x"), SharedBlock::WriteStatus::Unavailable);
  EXPECT_FALSE(SharedBlock::read("no-such-block-" + std::to_string(::getpid())).has_value());
}

// Someone else's program cut the object short or filled it without a terminator.
TEST(SharedBlock, DamagedObjectsAreNeitherWrittenPastTheirEndNorReadPastTheBlock) {
  TestBlockName name;
  SharedBlock block;
  ASSERT_TRUE(block.open(name.str()));
  const int fd = ::shm_open(("/" + name.str()).c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);

  void* view = ::mmap(nullptr, SharedBlock::kSize, PROT_WRITE, MAP_SHARED, fd, 0);
  ASSERT_NE(view, MAP_FAILED);
  std::memset(view, 'z', SharedBlock::kSize);
  ::munmap(view, SharedBlock::kSize);
  EXPECT_FALSE(SharedBlock::read(name.str()).has_value());

  ASSERT_EQ(::ftruncate(fd, 10), 0);
  EXPECT_EQ(block.write("x"), SharedBlock::WriteStatus::Unavailable);
  EXPECT_FALSE(SharedBlock::read(name.str()).has_value());
  ::close(fd);

  // Opening it again gives it its size back.
  SharedBlock again;
  ASSERT_TRUE(again.open(name.str()));
  EXPECT_EQ(again.write("whole again"), SharedBlock::WriteStatus::Written);
  EXPECT_EQ(SharedBlock::read(name.str()), "whole again");
}

}  // namespace
}  // namespace ravlo::platform
