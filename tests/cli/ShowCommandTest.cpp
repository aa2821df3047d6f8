// Whole-program tests of `ravlo-cli show` on bundled and damaged grid files.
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

// Every call runs the whole program with "show " in front of the arguments, so a test passes only
// the file and its options and gets back the exit status and the program's standard output and
// error text.
CliResult runShow(const std::string& args) { return runCli("show " + args); }

// The path is returned bare, so each caller wraps it in quoted before it goes on the command line,
// and the error messages below can hold it unquoted.
std::string grids(const std::string& name) { return std::string(RAVLO_TEST_DATA) + "/grids/" + name; }

TEST(ShowCommand, PrintsTheBundledDemoModel) {
  const CliResult r = runShow(quoted(std::string(RAVLO_SOURCE_DIR) + "/data/models/demo.ktd"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The expected text is the whole output, ten rows of ten characters with a newline after each
  // row, so a missing last newline or an extra line also fails.
  EXPECT_EQ(r.out,
            "RAVLO#....\n"
            "....#...#.\n"
            "..#...#...\n"
            ".#...#....\n"
            "#...#..#..\n"
            "...#....#.\n"
            "..#...#...\n"
            ".#..#....#\n"
            ".....#..#.\n"
            "...#WORDS.\n");
}

TEST(ShowCommand, StructuredFileAndTheLanguageOfPictureLetters) {
  const CliResult structured = runShow(quoted(grids("structured.ktd")));
  EXPECT_EQ(structured.status, 0);
  EXPECT_EQ(structured.out, "A#B\n.\xC3\x98#\n");  // the letter 0xD8 printed as UTF-8 Ø

  const ravlo::test::ScratchDir dir;
  // The header "3\t1" comes before one row of three bytes; the bytes 0xC6 and 0xE5 are letters
  // only in some languages.
  const fs::path file = dir.write("danish.010", "3\t1\n\xC6" "B\xE5\n");  // Æ B å in Windows-1252
  // Under Danish both bytes are letters and come out as UTF-8, 0xC6 becoming the two bytes C3 86
  // and 0xE5 becoming C3 A5.
  const CliResult danish = runShow(quoted(file.string()) + " --lang da");
  EXPECT_EQ(danish.status, 0);
  EXPECT_EQ(danish.out, "\xC3\x86" "B\xC3\xA5\n");
  // The same file read with "--lang=10" prints '#' in place of the two Danish letters, and the
  // option also works in its "=" form.
  const CliResult english = runShow(quoted(file.string()) + " --lang=10");
  EXPECT_EQ(english.out, "#B#\n");
}

// One failing call: name becomes the test name, status is the exit code expected and errPart is
// text that must appear somewhere in the error output.
struct BadCall {
  const char* name;
  std::string args;
  int status;
  std::string errPart;
};

class ShowCommandBadCall : public ::testing::TestWithParam<BadCall> {};

TEST_P(ShowCommandBadCall, ExitsWithStatusAndMessage) {
  const CliResult r = runShow(GetParam().args);
  EXPECT_EQ(r.status, GetParam().status);
  // A search for a substring lets usage text around the message vary; when it fails, the whole
  // error output is printed.
  EXPECT_NE(r.err.find(GetParam().errPart), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// Bad usage ends with status 2, while a grid file that cannot be read ends with status 1 and a
// message that names the file and the reason.
INSTANTIATE_TEST_SUITE_P(
    ShowCommand, ShowCommandBadCall,
    ::testing::Values(
        BadCall{"NoFile", "", 2, "a grid file is needed"},
        BadCall{"TwoFiles", "a.ktd b.ktd", 2, "one file at a time"},
        BadCall{"UnknownLanguage", "a.ktd --lang xx", 2, "unknown language 'xx'"},
        BadCall{"UnknownOption", "a.ktd --frobnicate", 2, "unknown option --frobnicate"},
        BadCall{"MissingFile", quoted(grids("missing.ktd")), 1,
                "ravlo-cli show: cannot read the grid file " + grids("missing.ktd") +
                    ": No such file or directory\n"},
        BadCall{"TruncatedFile", quoted(grids("truncated-ledeord.ktd")), 1,
                "ravlo-cli show: cannot read the grid file " + grids("truncated-ledeord.ktd") +
                    ": Suspicious input Stops\n"}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

}  // namespace
