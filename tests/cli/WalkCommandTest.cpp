// Whole-program tests of `ravlo-cli walk auto|optimize|check|show`.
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

// Unlike the helpers of the other test files, this one returns the path already quoted, ready to
// join a command line.
std::string walks(const std::string& name) {
  return quoted(std::string(RAVLO_TEST_DATA) + "/walks/" + name);
}

// run puts "walk" before the arguments, and m_dir gives each test an empty directory of its own
// for the walks it writes.
class WalkCommand : public ::testing::Test {
protected:
  std::string file(const std::string& name) const { return m_dir.file(name); }

  CliResult run(const std::string& args) const { return runCli("walk " + args); }

  ravlo::test::ScratchDir m_dir;
};

TEST_F(WalkCommand, AutoWritesAWalkThatShowAndCheckAccept) {
  const std::string vej = file("ladder.vej");
  const CliResult made = run("auto " + walks("ladder.ktd") + " " + quoted(vej));
  ASSERT_EQ(made.status, 0) << made.err;
  // The ladder model needs five stops: one across slot of five squares and four down slots of
  // three, as the show output below lists.
  EXPECT_EQ(made.out, "5 stops written to " + vej + "\n");
  // The whole file is compared byte for byte, trailing spaces on the stop lines included.
  EXPECT_EQ(ravlo::test::readFile(vej),
            "-2 0 0 0 0 0 0\n0 1 0 0 0 \n0 0 1 0 0 \n1 0 1 0 0 \n3 0 1 0 0 \n4 0 1 0 0 \n"
            "-1 1 1 0 0 \n-1 -1 0 0 \n");

  const CliResult shown = run("show " + walks("ladder.ktd") + " " + quoted(vej));
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out,
            "seeds: (0,0) across, (0,0) across\n"
            "   1  (0,1) across  rc 0  type 0  slot (0,1) 5 squares\n"
            "   2  (0,0) down    rc 0  type 0  slot (0,0) 3 squares\n"
            "   3  (1,0) down    rc 0  type 0  slot (1,0) 3 squares\n"
            "   4  (3,0) down    rc 0  type 0  slot (3,0) 3 squares\n"
            "   5  (4,0) down    rc 0  type 0  slot (4,0) 3 squares\n"
            "5 stops\n");

  // A walk written by auto passes check with status 0.
  const CliResult checked = run("check " + walks("ladder.ktd") + " " + quoted(vej));
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.out, "every square is filled and no slot is named twice\n");
}

TEST_F(WalkCommand, CheckTellsEveryFault) {
  const std::string vej = file("bad.vej");
  // Stop numbers count the lines from 1: stop 3 names the same down slot as stop 2, stop 4 stands
  // on a clue square and stop 5 lies outside the five-by-three model.
  ravlo::test::writeFile(vej, "0 0 1 0 0\n1 2 1 0 0\n1 1 1 0 0\n2 0 0 0 0\n9 9 0 0 0\n-1 -1 0 0\n");
  const CliResult r = run("check " + walks("ladder.ktd") + " " + quoted(vej));
  EXPECT_EQ(r.status, 1);
  // Every fault is reported, not only the first: three faulty stops and seven unfilled squares
  // make the 10 faults, and any fault makes the status 1.
  EXPECT_EQ(r.out,
            "stop 3 (1,1) down: names the slot at (1,0) a second time\n"
            "stop 4 (2,0) across: on a clue square\n"
            "stop 5 (9,9) across: outside the model\n"
            "square (3,0): no stop fills it\n"
            "square (4,0): no stop fills it\n"
            "square (2,1): no stop fills it\n"
            "square (3,1): no stop fills it\n"
            "square (4,1): no stop fills it\n"
            "square (3,2): no stop fills it\n"
            "square (4,2): no stop fills it\n"
            "10 faults\n");
}

TEST_F(WalkCommand, OptimizeRemovesRepeatsSetsReturnCountsAndWritesTheWalk) {
  const std::string vej = file("w.vej");
  const std::string out = file("o.vej");
  // The last column is not related to the first (no row joins them), so it goes back to the
  // first stop; the column named twice goes.
  ravlo::test::writeFile(vej, "-2 0 0 0 -1 0 0\n0 0 1 7 0 \n0 1 1 0 0 \n4 0 1 0 2 \n-1 -1 0 0 \n");
  const CliResult r = run("optimize " + walks("ladder.ktd") + " " + quoted(vej) + " " + quoted(out));
  ASSERT_EQ(r.status, 0) << r.err;
  // (0,1) down lies in the slot that (0,0) down already named, so it is the one stop removed; the
  // two stops left keep their own return counts.
  EXPECT_EQ(r.out,
            "   1  (0,0) down    rc 7\n"
            "   2  (4,0) down    rc 0\n"
            "1 stops naming a slot named before were removed\n");
  EXPECT_EQ(ravlo::test::readFile(out), "-2 0 0 0 -1 0 0\n0 0 1 7 0 \n4 0 1 0 2 \n-1 -1 0 0 0 \n-1 -1 0 0 \n");
  // The first 16 characters are exactly the first line with its newline, enough to show that the
  // input file was not rewritten.
  EXPECT_EQ(ravlo::test::readFile(vej).substr(0, 16), "-2 0 0 0 -1 0 0\n");  // the input stays as it was
}

// Unlike the show command's table, only a non-empty error output is checked, not its text.
struct BadCall {
  const char* name;
  std::string args;
  int status;
};

// Deriving from WalkCommand gives each case of the table the same scratch directory and run
// helper.
class WalkCommandErrors : public WalkCommand, public ::testing::WithParamInterface<BadCall> {};

TEST_P(WalkCommandErrors, EndWithTheirStatus) {
  const CliResult r = run(GetParam().args);
  EXPECT_EQ(r.status, GetParam().status) << r.out << r.err;
  EXPECT_NE(r.err, "");
}

// A missing subcommand, an unknown subcommand or a missing output path is bad usage (status 2); a
// model or walk that cannot be read, or an output that cannot be written, gives 1; the unknown
// language gives 2 even though the walk "x" does not exist.
INSTANTIATE_TEST_SUITE_P(
    Table, WalkCommandErrors,
    ::testing::Values(BadCall{"NoSubcommand", "", 2}, BadCall{"UnknownSubcommand", "walkabout", 2},
                      BadCall{"AutoWithoutOutput", "auto " + walks("ladder.ktd"), 2},
                      BadCall{"MissingModel", "show /nonexistent.ktd " + walks("square-noseed.vej"), 1},
                      BadCall{"MissingWalk", "show " + walks("ladder.ktd") + " /nonexistent.vej", 1},
                      BadCall{"UnwritableOutput",
                              "auto " + walks("ladder.ktd") + " /nonexistent/dir/w.vej", 1},
                      BadCall{"UnknownLanguage", "show " + walks("ladder.ktd") + " x --lang xx", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
