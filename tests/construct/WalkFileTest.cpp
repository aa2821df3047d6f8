// Tests of the walk file (reading with and without header, writing, corrupt and empty input) and
// of the check of a walk against its model.
#include <gtest/gtest.h>

#include <tuple>

#include "SearchTestGrids.h"
#include "construct/Walk.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

namespace ravlo::searchtest {
namespace {

using Stops = std::vector<std::vector<int>>;

TEST(WalkFile, FileWithoutHeaderSeedsTheFirstStopOnly) {
  test::ScratchDir dir;
  Walk walk;
  walk.header.seed2Row = 7;  // left alone: only the column says "no second seed"
  ASSERT_TRUE(readWalk(dir.write("a.vej", "3 0 1 0 0\n-1 -1 0 0 \n"), walk));
  EXPECT_EQ(stopsOf(walk), (Stops{{3, 0, 1, 0, 0}}));
  EXPECT_EQ(walk.header.seed1Column, 3);
  EXPECT_EQ(walk.header.seed1Row, 0);
  EXPECT_EQ(walk.header.seed1Direction, 1);
  EXPECT_EQ(walk.header.seed2Column, -1);
  EXPECT_EQ(walk.header.seed2Row, 7);
  // The end line of the file is the end marker; a spare end marker follows it.
  ASSERT_EQ(walk.stops.size(), 3u);
  EXPECT_EQ(walk.stops[1].column, -1);
  EXPECT_EQ(walk.stops[2].column, -1);
  EXPECT_EQ(walk.stops[2].row, -1);
}

TEST(WalkFile, HeadedFileWritesBackHeaderStopsAndTwoEndLines) {
  test::ScratchDir dir;
  Walk walk;
  ASSERT_TRUE(readWalk(dir.write("a.vej", "-2 1 2 0 -1 0 0\n0 0 0 0 0 \n2 1 1 1 3 \n-1 -1 0 0 \n"),
                       walk));
  EXPECT_EQ(walk.header, (WalkHeader{1, 2, 0, -1, 0, 0}));
  EXPECT_EQ(stopsOf(walk), (Stops{{0, 0, 0, 0, 0}, {2, 1, 1, 1, 3}}));
  EXPECT_EQ(walk.stops[0].nr, 1);
  EXPECT_EQ(walk.stops[1].nr, 2);

  const std::string out = dir.file("b.vej");
  ASSERT_TRUE(writeWalk(out, walk));
  EXPECT_EQ(test::readFile(out),
            "-2 1 2 0 -1 0 0\n0 0 0 0 0 \n2 1 1 1 3 \n-1 -1 0 0 0 \n-1 -1 0 0 \n");

  Walk again;
  ASSERT_TRUE(readWalk(out, again));
  EXPECT_EQ(again.header, walk.header);
  EXPECT_EQ(stopsOf(again), stopsOf(walk));
}

TEST(WalkFile, WriteStopsAtTheFirstEndMarkerAndIgnoresSpareNodes) {
  test::ScratchDir dir;
  Walk walk = walkOf({{4, 2, 1, 3, 2}});
  Vejstop spare;
  spare.column = 9;  // a node after the end marker is never written
  walk.stops.push_back(spare);
  const std::string out = dir.file("w.vej");
  ASSERT_TRUE(writeWalk(out, walk));
  EXPECT_EQ(test::readFile(out), "-2 0 0 0 0 0 0\n4 2 1 3 2 \n-1 -1 0 0 0 \n-1 -1 0 0 \n");
}

TEST(WalkFile, UnreadableFileKeepsTheOldWalk) {
  test::ScratchDir dir;
  Walk walk = walkOf({{1, 1, 0}});
  walk.header.seed1Column = 5;
  const Stops before = stopsOf(walk);
  std::string reason;
  EXPECT_FALSE(readWalk(dir.file("missing.vej"), walk, &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(readWalk(dir.path().string(), walk, &reason));  // a directory opens but cannot be read
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_EQ(stopsOf(walk), before);
  EXPECT_EQ(walk.header.seed1Column, 5);
}

TEST(WalkFile, FailedWriteLeavesNothingBehind) {
  test::ScratchDir dir;
  const Walk walk = walkOf({{0, 0, 0}});
  EXPECT_FALSE(writeWalk(dir.file("no/such/dir/w.vej"), walk));
  const std::string existing = dir.write("keep.vej", "old contents");
  {
    test::FileSizeLimit full(8);  // the disk fills up while the walk is written
    EXPECT_FALSE(writeWalk(existing, walk));
  }
  EXPECT_EQ(test::readFile(existing), "old contents");
}

struct CorruptCase {
  const char* name;
  const char* text;
  Stops stops;
  int seed1Column;
};

class WalkFileCorrupt : public ::testing::TestWithParam<CorruptCase> {};

// A file that gives no stop at all is no walk: it is refused and the old walk stays, since a
// walk without stops would let a build call a grid of blanks finished.
TEST_P(WalkFileCorrupt, ReadsWhatIsValidAndEndsCleanly) {
  test::ScratchDir dir;
  Walk walk = walkOf({{6, 6, 1}});
  walk.header.seed1Column = 42;
  std::string reason;
  const bool read = readWalk(dir.write("c.vej", GetParam().text), walk, &reason);
  if (GetParam().stops.empty()) {
    EXPECT_FALSE(read);
    EXPECT_EQ(reason, "it holds no walk stop");
    EXPECT_EQ(stopsOf(walk), (Stops{{6, 6, 1, 0, 0}}));
    EXPECT_EQ(walk.header.seed1Column, 42);
    return;
  }
  ASSERT_TRUE(read);
  EXPECT_EQ(stopsOf(walk), GetParam().stops);
  EXPECT_EQ(walk.header.seed1Column, GetParam().seed1Column);
  ASSERT_FALSE(walk.stops.empty());
  EXPECT_TRUE(walk.stops.back().isEnd());
}

const std::string kLongLine = "1 2 0 0 0" + std::string(100, ' ') + "\n3 3 0 0 0\n";

INSTANTIATE_TEST_SUITE_P(
    Table, WalkFileCorrupt,
    ::testing::Values(
        CorruptCase{"Empty", "", {}, -1},
        CorruptCase{"OnlyHeader", "-2 0 0 0 0 0 0\n", {}, 0},
        CorruptCase{"HeaderCutShort", "-2 4 5 1\n1 1 0 0 0\n", {{1, 1, 0, 0, 0}}, 4},
        CorruptCase{"TruncatedStopLineEndsTheWalk", "-2 0 0 0 0 0 0\n1 1 0 0 0\n5\n2 2 1 0 0\n",
                    {{1, 1, 0, 0, 0}}, 0},
        CorruptCase{"TwoNumbersAreEnough", "-2 0 0 0 0 0 0\n1 4\n", {{1, 4, 0, 0, 0}}, 0},
        CorruptCase{"LettersEndTheWalk", "-2 0 0 0 0 0 0\n1 1 0 0 0\nab cd\n2 2 0 0 0\n",
                    {{1, 1, 0, 0, 0}}, 0},
        CorruptCase{"NumberRunIntoLetters", "-2 0 0 0 0 0 0\n7x 8\n", {}, 0},
        CorruptCase{"HugeNumberEndsTheLine", "-2 0 0 0 0 0 0\n2 3 1 99999999999 1\n",
                    {{2, 3, 1, 0, 0}}, 0},
        CorruptCase{"HugeRowEndsTheWalk", "-2 0 0 0 0 0 0\n2 99999999999 1\n", {}, 0},
        CorruptCase{"NegativeRowIsKept", "-2 0 0 0 0 0 0\n2 -3 0 0 0\n", {{2, -3, 0, 0, 0}}, 0},
        CorruptCase{"NegativeRcCountsAsZero", "-2 0 0 0 0 0 0\n2 3 0 -5 0\n", {{2, 3, 0, 0, 0}}, 0},
        CorruptCase{"OddDirectionMeansDown", "-2 0 0 0 0 0 0\n2 3 7 1 0\n", {{2, 3, 1, 1, 0}}, 0},
        CorruptCase{"WindowsLineEnds", "-2 1 0 0 -1 0 0\r\n1 1 1 2 3 \r\n-1 -1 0 0 \r\n",
                    {{1, 1, 1, 2, 3}}, 1},
        CorruptCase{"LeadingBlankLineWithoutHeader", "\n1 1 0 0 0\n", {}, -1},
        CorruptCase{"OverlongLineGoesOnInTheNextRead", kLongLine.c_str(), {{1, 2, 0, 0, 0}}, 1},
        CorruptCase{"BinaryBytes", "\x01\xff\x80\x00\x13 9 9", {}, -1},
        CorruptCase{"EndLineFirst", "-2 0 0 0 0 0 0\n-1 -1 0 0 0 \n-1 -1 0 0 \n", {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WalkList, RenumberAndPredecessor) {
  Walk walk = walkOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  walk.stops.back().nr = 77;  // the last node has no successor and keeps its number
  walk.renumber();
  EXPECT_EQ(walk.stops[0].nr, 1);
  EXPECT_EQ(walk.stops[2].nr, 3);
  EXPECT_EQ(walk.stops[3].nr, 77);
  EXPECT_EQ(Walk::predecessor(2, 1), 1u);
  EXPECT_EQ(Walk::predecessor(2, 2), 0u);
  EXPECT_EQ(Walk::predecessor(2, 5), 0u);
}

// The ring of four slots around one clue square, and a walk with one fault of each kind.
TEST(WalkCheck, FindsEveryKindOfFaultInWalkAndReadingOrder) {
  test::FakeUi ui;
  Simpelarr grid = gridOf({"   ", " # ", "   "}, ui);
  const Walk walk = walkOf({{5, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 0, 0}});
  const std::vector<WalkFault> faults = checkWalk(walk, grid);
  using K = WalkFault::Kind;
  std::vector<std::tuple<K, size_t, int, int, int, int, int>> got;
  for (const WalkFault& f : faults)
    got.emplace_back(f.kind, f.kind == K::SquareMissed ? 0 : f.stop, f.column, f.row,
                     f.slot.column, f.slot.row, f.slot.length);
  const std::vector<std::tuple<K, size_t, int, int, int, int, int>> want = {
      {K::Outside, 0, 5, 0, -1, -1, -1},
      {K::OnClue, 1, 1, 1, -1, -1, -1},
      {K::NamedTwice, 3, 2, 0, 0, 0, 3},
      // (0,1) and (2,1) lie in one-square runs across: the slot named is the one down.
      {K::SquareMissed, 0, 0, 1, 0, 0, 3},
      {K::SquareMissed, 0, 2, 1, 2, 0, 3},
      {K::SquareMissed, 0, 0, 2, 0, 2, 3},
      {K::SquareMissed, 0, 1, 2, 0, 2, 3},
      {K::SquareMissed, 0, 2, 2, 0, 2, 3},
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(grid.get(1, 0), ' ');  // the grid checked is left as it was
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace ravlo::searchtest
