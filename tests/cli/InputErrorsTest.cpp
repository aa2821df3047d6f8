// Whole-program tests of what the subcommands say about a file they cannot use: one line that
// names the file and the reason, and the exit status of a failure; and of builds whose walk
// cannot fill the model.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/ScratchDir.h"

namespace {

using ravlo::test::CliResult;
using ravlo::test::quoted;
using ravlo::test::runCli;

namespace fs = std::filesystem;

std::string testData(const std::string& name) { return std::string(RAVLO_TEST_DATA) + "/" + name; }

// Counts newlines, so one error line ending in '\n' counts as 1.
size_t lineCount(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

struct Case {
  const char* name;
  // The command with MISSING for the file that is not there and WORDS for a readable list.
  std::string args;
  std::string line;  // the one line expected, with MISSING replaced by the path
  // The import overrides this with "absent.xd": it picks its reader by extension, and an unknown
  // one would give the unknown-kind error instead of "cannot open".
  const char* missingName = "absent.file";  // the name of the file that is not there
};

class UnusableFile : public ::testing::TestWithParam<Case> {
protected:
  // Replaces every occurrence of each key. MISSING receives whatever the caller passes: the quoted
  // path for the command and the bare path for the expected line.
  static std::string fill(std::string text, const std::string& missing) {
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"MISSING", missing},
          {"WORDS", testData("build/words.txt")},
          {"MODEL", testData("walks/square.ktd")}})
      for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    return text;
  }

  ravlo::test::ScratchDir dir;
};

// Each command must fail with status 1, print nothing on stdout, and write exactly the expected
// line to stderr.
TEST_P(UnusableFile, IsToldInOneLineWithTheSystemsReason) {
  const std::string missing = dir.file(GetParam().missingName);
  const CliResult r = runCli(fill(GetParam().args, quoted(missing)), dir.str());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, fill(GetParam().line, missing) + "\n");
  EXPECT_EQ(lineCount(r.err), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UnusableFile,
    ::testing::Values(
        Case{"Show", "show MISSING",
             "ravlo-cli show: cannot read the grid file MISSING: No such file or directory"},
        Case{"WalkModel", "walk show MISSING MISSING",
             "ravlo-cli walk: cannot read the grid file MISSING: No such file or directory"},
        Case{"WalkFile", "walk check MODEL MISSING",
             "ravlo-cli walk: cannot read the walk MISSING: No such file or directory"},
        Case{"Grep", "grep ab -d MISSING", "ravlo-cli grep: cannot read MISSING: No such file or directory"},
        Case{"DictStats", "dict stats MISSING",
             "ravlo-cli dict stats: cannot read MISSING: No such file or directory"},
        Case{"DictTest", "dict test MISSING ab",
             "ravlo-cli dict test: cannot read MISSING: No such file or directory"},
        Case{"DictUnionSecond", "dict union WORDS MISSING -o out.dic",
             "ravlo-cli dict union: cannot read MISSING: No such file or directory"},
        Case{"DictJoinSecond", "dict join WORDS MISSING -o out.dic",
             "ravlo-cli dict join: cannot read MISSING: No such file or directory"},
        Case{"DictSubSecond", "dict sub WORDS MISSING -o out.dic",
             "ravlo-cli dict sub: cannot read MISSING: No such file or directory"},
        Case{"Anagram", "anagram ten -d MISSING",
             "ravlo-cli anagram: cannot read MISSING: No such file or directory"},
        Case{"AnagramList", "anagram ten -d WORDS --list MISSING",
             "ravlo-cli anagram: cannot read the word list MISSING: No such file or directory"},
        Case{"FillModel", "fill MISSING -d WORDS",
             "ravlo-cli fill: cannot read the grid file MISSING: No such file or directory"},
        Case{"FillParameters", "fill MODEL -d WORDS --par MISSING",
             "ravlo-cli fill: cannot read the parameter file MISSING: No such file or directory"},
        Case{"FillWalk", "fill MODEL -d WORDS --walk MISSING",
             "ravlo-cli fill: cannot read the walk MISSING: No such file or directory"},
        Case{"Export", "export MISSING --format xd",
             "ravlo-cli export: cannot open MISSING: No such file or directory"},
        Case{"Import", "import MISSING -o model.ktd",
             "ravlo-cli import: cannot open MISSING: No such file or directory", "absent.xd"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty walk file is refused with its own reason by both walk check and fill. A directory given
// as a grid file reports the system's "Is a directory". Writing a dictionary into a folder that
// does not exist reports "No such file or directory".
TEST(UnusableFiles, AnEmptyWalkIsNoWalkAndADirectoryIsNoFile) {
  ravlo::test::ScratchDir dir;
  ravlo::test::writeFile(dir.file("empty.vej"), "");
  const std::string model = testData("walks/square.ktd");
  CliResult r = runCli("walk check " + quoted(model) + " " + quoted(dir.file("empty.vej")));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravlo-cli walk: cannot read the walk " + dir.file("empty.vej") + ": it holds no walk stop\n");
  r = runCli("fill " + quoted(model) + " -d " + quoted(testData("build/words.txt")) + " --walk " +
             quoted(dir.file("empty.vej")));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravlo-cli fill: cannot read the walk " + dir.file("empty.vej") + ": it holds no walk stop\n");
  r = runCli("show " + quoted(dir.str()));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravlo-cli show: cannot read the grid file " + dir.str() + ": Is a directory\n");
  r = runCli("dict add " + quoted(testData("build/words.txt")) + " zyx -o " + quoted(dir.file("no/such.dic")));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravlo-cli dict add: cannot write the dictionary " + dir.file("no/such.dic") +
                       ": No such file or directory\n");
}

// A walk with no stops, or one that leaves a slot out, writes no crossword of blanks (the walk
// counts for the walk-ordered search only).
TEST(BuildWithAWalkThatCannotFill, WritesNothingAndFails) {
  ravlo::test::ScratchDir dir;
  ravlo::test::writeFile(dir.file("empty.vej"), "");
  // A hand-written walk which, per the comment above the test, leaves a slot out.
  ravlo::test::writeFile(dir.file("short.vej"), "-2 0 0 0 -1 0 0\n0 0 0 0 0 \n-1 -1 0 0 \n");
  const std::string model = std::string(RAVLO_SOURCE_DIR) + "/data/model1.ktd";
  const std::string dict = std::string(RAVLO_BUILD_DATA) + "/dict/english.dic";
  if (!fs::exists(dict)) GTEST_SKIP() << "no " << dict;
  // Each walk gets its own output folder, so a file written by one run cannot hide a failure of
  // the other.
  for (const char* walk : {"empty.vej", "short.vej"}) {
    const fs::path out = fs::path(dir.file("out")) / walk;
    const CliResult r = runCli("build --model " + quoted(model) + " --dict " + quoted(dict) + " --walk " +
                               quoted(dir.file(walk)) + " -n 2 -o " + quoted(out.string()) +
                               " --give-up 20 --engine walk");
    EXPECT_EQ(r.status, 1) << walk << r.err;
    EXPECT_EQ(r.out, "") << walk;
    // The output folder may be created, but it must stay empty.
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << walk;
  }
}

// The walk search fills only the slots its walk names: fill refuses a walk that misses one before
// the search, with the line the build gives, and prints no grid of blanks.
TEST(FillWithAWalkThatCannotFill, IsRefusedAsTheBuildRefusesIt) {
  ravlo::test::ScratchDir dir;
  ravlo::test::writeFile(dir.file("short.vej"), "-2 0 0 0 -1 0 0\n0 0 0 0 0 \n-1 -1 0 0 \n");
  const std::string files = "--model " + quoted(std::string(RAVLO_SOURCE_DIR) + "/data/model1.ktd") +
                            " --dict " + quoted(testData("build/words.txt")) + " --walk " +
                            quoted(dir.file("short.vej")) + " --engine walk";
  const CliResult build = runCli("build " + files + " -n 1 -o " + quoted(dir.file("out")));
  ASSERT_EQ(build.status, 1) << build.err;
  // rfind from position 0 is a starts-with test: the error must begin with this text.
  ASSERT_EQ(build.err.rfind("ravlo-cli build: No stop of the walk fills the slot of ", 0), 0u) << build.err;
  ASSERT_EQ(lineCount(build.err), 1u) << build.err;

  // fill takes the model as its first plain argument, so the "--model " prefix is cut off the
  // shared arguments.
  const CliResult fill = runCli("fill " + files.substr(std::string("--model ").size()));
  EXPECT_EQ(fill.status, 1);
  EXPECT_EQ(fill.out, "");
  // build.err keeps its trailing newline, so the comparison also requires fill to end with exactly
  // one.
  EXPECT_EQ(fill.err, "ravlo-cli fill: " + build.err.substr(std::string("ravlo-cli build: ").size()));
}

}  // namespace
