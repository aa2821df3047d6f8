// Basic-crossword names and files, the 600-file count and the delete wizard's masks.
#include "construct/BuildOutput.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "construct/BuildTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeUi.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::ScratchDir;

TEST(BuildOutputName, FormatsWidthCounterAndHeight) {
  EXPECT_EQ(formatOutputName(10, 0, 10), "x10_000.010");
  EXPECT_EQ(formatOutputName(18, 42, 15), "x18_042.015");
  EXPECT_EQ(formatOutputName(10, 1234, 24), "x10_1234.024");
}

TEST(BuildOutputName, SkipsExistingFilesWithoutTouchingThem) {
  ScratchDir dir;
  dir.write("x10_000.010", "keep me");
  int counter = 0;
  EXPECT_EQ(outputName(dir.str(), 10, 10, counter), "x10_001.010");
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(dir.read("x10_000.010"), "keep me");
  EXPECT_EQ(outputName(dir.str(), 10, 10, counter), "x10_002.010");
}

TEST(BuildOutputName, ConcurrentCallersNeverShareAName) {
  ScratchDir dir;
  std::vector<std::vector<std::string>> got(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      int counter = 0;  // every thread starts from 0: only the file system keeps them apart
      for (int i = 0; i < 50; ++i) got[static_cast<size_t>(t)].push_back(outputName(dir.str(), 5, 5, counter));
    });
  for (auto& th : threads) th.join();
  std::set<std::string> all;
  for (const auto& v : got) all.insert(v.begin(), v.end());
  EXPECT_EQ(all.size(), 200u);
  EXPECT_EQ(dir.names().size(), 200u);
}

TEST(BuildOutputWrite, WritesSizeLineAndRowsAndNothingElse) {
  ScratchDir dir;
  FakeUi ui;
  int counter = 0;
  const std::string name = outputName(dir.str(), 3, 2, counter);
  ASSERT_TRUE(writeBasicCrossword({"AB#", "#CD"}, 3, 2, dir.str(), name, ui));
  EXPECT_EQ(dir.read(name), "3\t2\nAB#\n#CD\n");
  EXPECT_EQ(dir.names(), std::vector<std::string>{name});
  EXPECT_TRUE(ui.messages.empty());
}

TEST(BuildOutputWrite, UnwritableDirectoryReportsTheNameAndLeavesNothing) {
  ScratchDir dir;
  FakeUi ui;
  const std::string missing = dir.file("no/such/dir");
  int counter = 0;
  const std::string name = outputName(missing, 3, 1, counter);
  EXPECT_EQ(name, "x3_000.001");
  EXPECT_EQ(counter, 1);  // no endless search for a free name in a directory that is not there
  EXPECT_FALSE(writeBasicCrossword({"ABC"}, 3, 1, missing, name, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, name);
  EXPECT_EQ(ui.messages[0].caption, "Unlegal filename");
  EXPECT_TRUE(dir.names().empty());
}

TEST(BuildOutputCount, CountsPlainFilesPlusOne) {
  ScratchDir dir;
  EXPECT_EQ(countFilesHere(dir.str()), 1);
  dir.write("a", "");
  dir.write("b.txt", "");
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_EQ(countFilesHere(dir.str()), 3);
}

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool match;
};
class BuildWildcard : public testing::TestWithParam<WildcardCase> {};
TEST_P(BuildWildcard, MatchesLikeTheFileDialog) {
  EXPECT_EQ(wildcardMatch(GetParam().pattern, GetParam().name), GetParam().match)
      << GetParam().pattern << " ~ " << GetParam().name;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildWildcard,
    testing::Values(WildcardCase{"*.0??", "x10_000.010", true}, WildcardCase{"*.0??", "x10_000.100", false},
                    WildcardCase{"*.0??", "x10_000.010.part", false}, WildcardCase{"*.0??", "notes.txt", false},
                    WildcardCase{"x10_???.010", "X10_123.010", true}, WildcardCase{"x10_???.010", "x10_12.010", false},
                    WildcardCase{"*", "", true}, WildcardCase{"a*b*c", "aXXbYYc", true}, WildcardCase{"a*b*c", "aXXbYY", false}),
    [](const auto& info) {
      return test::spelledCaseName(info.param.pattern) + "_on_" + test::spelledCaseName(info.param.name);
    });

TEST(BuildDeleteWizard, MasksMatchTheModelsOutputNames) {
  const auto& masks = modelMasks();
  EXPECT_EQ(masks[0].mask(), "x10_???.010");
  EXPECT_EQ(masks[1].mask(), "x10_???.013");
  EXPECT_EQ(masks[2].mask(), "x15_???.015");
  EXPECT_EQ(masks[3].mask(), "x18_???.015");
  EXPECT_EQ(masks[4].mask(), "x13_???.010");
  EXPECT_EQ(masks[5].mask(), "x10_???.024");
  for (const ModelMask& m : masks) {
    EXPECT_TRUE(m.matches(formatOutputName(m.width, 7, m.height)));
    EXPECT_TRUE(m.matches(formatOutputName(m.width, 1000, m.height)));  // past 999 too
    EXPECT_FALSE(m.matches(formatOutputName(m.width + 1, 7, m.height)));
    EXPECT_FALSE(m.matches(formatOutputName(m.width, 7, m.height) + ".part"));
  }
  EXPECT_FALSE(masks[0].matches("x10_abc.010"));
  EXPECT_FALSE(masks[0].matches("x100_001.010"));
}

TEST(BuildDeleteWizard, CountsCaptionsAndDeletesOnlyAfterYes) {
  ScratchDir dir;
  for (const char* n : {"x10_000.010", "x10_001.010", "x10_1000.010", "x18_000.015", "x10_000.024", "readme.txt"})
    dir.write(n, "");
  const DeleteWizardCounts c = countForDeleteWizard(dir.str());
  EXPECT_EQ(c.total, 5);
  EXPECT_EQ(c.perModel, (std::array<int, kModelCount>{3, 0, 0, 1, 0, 1}));
  EXPECT_EQ(totalCaption(c.total), "Total 5 crosswords");
  EXPECT_EQ(modelButtonCaption(0, 3), "Delete\n3\nModel 1");

  FakeUi ui;
  ui.answers = {Answer::No, Answer::Yes};
  EXPECT_EQ(deleteModelFiles(dir.str(), 0, ui), 0);
  EXPECT_EQ(dir.names().size(), 6u);
  EXPECT_EQ(deleteModelFiles(dir.str(), 0, ui), 3);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, "You are deleting 3 files\nfrom " + dir.str());
  EXPECT_EQ(ui.messages[1].caption, "Confirm delete of basic crosswords");
  EXPECT_EQ(ui.messages[1].buttons, Buttons::YesNo);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"readme.txt", "x10_000.024", "x18_000.015"}));
}

}  // namespace
}  // namespace ravlo
