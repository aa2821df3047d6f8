// Basic-crossword names and files, the 600-file count and the delete wizard's masks.
#include "construct/BuildOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "construct/BuildTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeUi.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::ScratchDir;

// formatOutputName writes "x", the width, "_", the counter padded to three digits, ".", and the
// height padded to three. For example, 18, 42 and 15 give x18_042.015. A counter of 1234 keeps all
// four digits and is not cut to three.
TEST(BuildOutputName, FormatsWidthCounterAndHeight) {
  EXPECT_EQ(formatOutputName(10, 0, 10), "x10_000.010");
  EXPECT_EQ(formatOutputName(18, 42, 15), "x18_042.015");
  EXPECT_EQ(formatOutputName(10, 1234, 24), "x10_1234.024");
}

// Hands out 0, 1, 2, ... and counts how often it was asked.
struct Numbers {
  // The value the next call of the source returns. Each call moves it on by one, so after a run it
  // is one past the last number handed out.
  int next = 0;
  // How many numbers were drawn. The tests read it to prove the writer gave up after one draw
  // instead of searching on.
  int asked = 0;
  // The returned function captures this, so the Numbers object must outlive every use of it. Each
  // test keeps both in one scope.
  std::function<int()> source() {
    return [this] {
      ++asked;
      return next++;
    };
  }
};

// The counters 000, 001 and 002 are already taken by a plain file, a directory and a dangling
// link, so the writer must step over all three. next being 4 shows that exactly four numbers were
// drawn: 0, 1, 2 and 3.
TEST(BuildOutputWrite, SkipsExistingEntriesWithoutTouchingThem) {
  ScratchDir dir;
  FakeUi ui;
  dir.write("x10_000.010", "keep me");
  std::filesystem::create_directory(dir.file("x10_001.010"));
  std::filesystem::create_symlink("nowhere", dir.file("x10_002.010"));
  Numbers numbers;
  EXPECT_EQ(writeNextBasicCrossword({"A"}, 10, 10, dir.str(), numbers.source(), ui), "x10_003.010");
  EXPECT_EQ(numbers.next, 4);
  EXPECT_EQ(dir.read("x10_000.010"), "keep me");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("x10_001.010")));
  // The link's target is still absent, so the writer did not follow the link and create a file
  // through it.
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
  // A fresh source from the same Numbers goes on at 4, so the counter state lives in Numbers and
  // not in the function.
  EXPECT_EQ(writeNextBasicCrossword({"B"}, 10, 10, dir.str(), numbers.source(), ui), "x10_004.010");
  // Stepping over taken names is silent; only a failed write reports to the UI.
  EXPECT_TRUE(ui.messages.empty());
}

// Four threads each draw 0, 1, 2 and so on, so they keep asking for the same names. Only an
// exclusive creation in the directory can give each file to one writer.
TEST(BuildOutputWrite, ConcurrentWritersNeverShareAName) {
  ScratchDir dir;
  FakeUi ui;
  std::vector<std::vector<std::string>> got(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      Numbers numbers;  // every thread starts from 0: only the file system keeps them apart
      const std::string row(5, static_cast<char>('A' + t));
      for (int i = 0; i < 50; ++i)
        got[static_cast<size_t>(t)].push_back(
            writeNextBasicCrossword({row}, 5, 1, dir.str(), numbers.source(), ui));
    });
  for (auto& th : threads) th.join();
  std::set<std::string> all;
  for (size_t t = 0; t < got.size(); ++t) {
    for (const std::string& name : got[t]) {
      all.insert(name);
      // What a writer names as its own holds its own crossword.
      EXPECT_EQ(dir.read(name), "5\t1\n" + std::string(5, static_cast<char>('A' + t)) + "\n");
    }
  }
  // Four threads times 50 writes gives 200 names, all distinct.
  EXPECT_EQ(all.size(), 200u);
  EXPECT_EQ(dir.names().size(), 200u);  // and no temporary file is left
}

TEST(BuildOutputWrite, WritesSizeLineAndRowsAndNothingElse) {
  ScratchDir dir;
  FakeUi ui;
  Numbers numbers;
  // The size line is the width, a tab and the height: "3\t2". The name pads the height to 002 but
  // not the width.
  const std::string name = writeNextBasicCrossword({"AB#", "#CD"}, 3, 2, dir.str(), numbers.source(), ui);
  ASSERT_EQ(name, "x3_000.002");
  EXPECT_EQ(dir.read(name), "3\t2\nAB#\n#CD\n");
  // The directory holds only this one file, so nothing else is written beside it.
  EXPECT_EQ(dir.names(), std::vector<std::string>{name});
  EXPECT_TRUE(ui.messages.empty());
}

// The target directory does not exist, so creating the first file fails. The writer returns "" and
// reports the name it tried.
TEST(BuildOutputWrite, UnwritableDirectoryReportsTheNameAndLeavesNothing) {
  ScratchDir dir;
  FakeUi ui;
  const std::string missing = dir.file("no/such/dir");
  Numbers numbers;
  EXPECT_EQ(writeNextBasicCrossword({"ABC"}, 3, 1, missing, numbers.source(), ui), "");
  EXPECT_EQ(numbers.asked, 1);  // no endless search for a free name in a directory that is not there
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "x3_000.001");
  EXPECT_EQ(ui.messages[0].caption, "Unlegal filename");
  EXPECT_TRUE(dir.names().empty());
}

// A source that returns -1 means no numbers are left. It fails the same way as an unwritable
// directory and creates no file.
TEST(BuildOutputWrite, NoNumbersLeftIsAFailure) {
  ScratchDir dir;
  FakeUi ui;
  EXPECT_EQ(writeNextBasicCrossword({"ABC"}, 3, 1, dir.str(), [] { return -1; }, ui), "");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Unlegal filename");
  EXPECT_TRUE(dir.names().empty());
}

// The count is one more than the plain files. An empty directory gives 1, and two files plus a
// subdirectory give 3, because the subdirectory is not counted.
TEST(BuildOutputCount, CountsPlainFilesPlusOne) {
  ScratchDir dir;
  EXPECT_EQ(countFilesHere(dir.str()), 1);
  dir.write("a", "");
  dir.write("b.txt", "");
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_EQ(countFilesHere(dir.str()), 3);
}

struct WildcardCase {
  // The wildcard pattern, where '?' stands for one character and '*' for any run, including none.
  const char* pattern;
  const char* name;
  // Whether the whole name should match. A trailing ".part" must make the match fail.
  bool match;
};
class BuildWildcard : public testing::TestWithParam<WildcardCase> {};
// The X10 case shows that matching ignores letter case. The "*" case shows that an empty name
// matches a lone star.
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
      // Test names may hold only letters, digits and underscores, so the pattern and the name are
      // spelled out into such a form.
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
  // The button caption shows the model index plus one, so index 0 reads "Model 1".
  EXPECT_EQ(modelButtonCaption(0, 3), "Delete\n3\nModel 1");

  FakeUi ui;
  // The first delete is answered No and the second Yes, so each call asks once before it removes
  // anything.
  ui.answers = {Answer::No, Answer::Yes};
  EXPECT_EQ(deleteModelFiles(dir.str(), 0, ui), 0);
  EXPECT_EQ(dir.names().size(), 6u);
  EXPECT_EQ(deleteModelFiles(dir.str(), 0, ui), 3);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, "You are deleting 3 files\nfrom " + dir.str());
  EXPECT_EQ(ui.messages[1].caption, "Confirm delete of basic crosswords");
  EXPECT_EQ(ui.messages[1].buttons, Buttons::YesNo);
  // Only the three model-1 files are gone; files of other models and unrelated files stay.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"readme.txt", "x10_000.024", "x18_000.015"}));
}

}  // namespace
}  // namespace ravlo
