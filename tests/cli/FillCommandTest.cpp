// Whole-program tests of `ravlo-cli fill`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/CliRun.h"

namespace {

using ravlo::test::CliResult;
using ravlo::test::quoted;
using ravlo::test::runCli;

namespace fs = std::filesystem;

// Returns an already quoted path, ready to splice into a command line.
std::string walks(const std::string& name) {
  return quoted(std::string(RAVLO_TEST_DATA) + "/walks/" + name);
}

CliResult runFill(const std::string& args) { return runCli("fill " + args); }

// Six words that fill a 3 x 3 square in exactly two ways (one the other's mirror image).
TEST(FillCommand, PrintsTheFilledGrid) {
  const CliResult r = runFill(walks("square.ktd") + " --dict " + walks("square.txt") + " --walk " +
                              walks("square-noseed.vej") + " --seed 5");
  ASSERT_EQ(r.status, 0) << r.err;
  // Either of the two mirror-image fills is accepted, so the test does not depend on which one
  // seed 5 picks.
  EXPECT_TRUE(r.out == "CAB\nODE\nWET\n" || r.out == "COW\nADE\nBET\n") << r.out;
  EXPECT_EQ(r.err, "");
}

TEST(FillCommand, SameSeedSameFill) {
  // The path is built before the existence check, but nothing runs until after it.
  const std::string args = walks("ladder.ktd") + " --dict " + quoted(std::string(RAVLO_BUILD_DATA) + "/dict/english.dic");
  if (!fs::exists(std::string(RAVLO_BUILD_DATA) + "/dict/english.dic"))
    GTEST_SKIP() << "data/dict/english.dic is not built";
  // Two runs with the same seed must print identical output, and that output must not be empty.
  const CliResult a = runFill(args + " --seed 11");
  const CliResult b = runFill(args + " --seed 11");
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.out, b.out);
  EXPECT_FALSE(a.out.empty());
}

// Two words cannot fill a 3 x 3 square that needs six. The failure is status 1 with its message on
// stdout.
TEST(FillCommand, NoCrosswordThisTry) {
  const ravlo::test::ScratchDir dir;
  const std::string words = dir.write("few-words.txt", "CAB\nODE\n");
  const CliResult r = runFill(walks("square.ktd") + " --dict " + quoted(words) +
                              " --walk " + walks("square-noseed.vej"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "no crossword this try (0)\n");
}

TEST(FillCommand, ModelWithASlotTooLongIsRefused) {
  const ravlo::test::ScratchDir dir;
  // One row of 30 letter squares makes a single across slot of 30 squares starting at column 1,
  // row 1.
  const std::string model = dir.write("long.ktd", "30\t1\n" + std::string(30, 'A') + "\n");
  const CliResult r = runFill(quoted(model) + " --dict " + walks("square.txt"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot build: A word slot of 30 squares starts at column 1, row 1"),
            std::string::npos)
      << r.err;
}

struct BadCall {
  const char* name;
  std::string args;
  int status;
};

class FillCommandErrors : public ::testing::TestWithParam<BadCall> {};

// Every bad call must write something to stderr. Usage errors end with 2 and unreadable files with
// 1, as the table sets.
TEST_P(FillCommandErrors, EndWithTheirStatus) {
  const CliResult r = runFill(GetParam().args);
  EXPECT_EQ(r.status, GetParam().status) << r.out << r.err;
  EXPECT_NE(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillCommandErrors,
    ::testing::Values(
        BadCall{"NoModel", "--dict " + walks("square.txt"), 2},
        BadCall{"NoDictionary", walks("square.ktd"), 2},
        BadCall{"BadSeed", walks("square.ktd") + " --dict " + walks("square.txt") + " --seed x", 2},
        BadCall{"MissingDictionary", walks("square.ktd") + " --dict /nonexistent.dic", 1},
        BadCall{"MissingWalk",
                walks("square.ktd") + " --dict " + walks("square.txt") + " --walk /nonexistent.vej", 1},
        BadCall{"MissingParameters",
                walks("square.ktd") + " --dict " + walks("square.txt") + " --par /nonexistent.par", 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
