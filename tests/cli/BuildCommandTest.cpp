// Whole-program tests of `ravlo-cli build`: files from a template found from anywhere, several
// jobs, forced and given letters, errors, and Ctrl-C.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "construct/BuildTestSupport.h"
#include "support/CaseName.h"
#include "support/ScratchDir.h"

#include "support/CliRun.h"

namespace ravlo {
namespace {

using ravlo::test::CliResult;
using ravlo::test::quoted;
using ravlo::test::runCli;

namespace fs = std::filesystem;

// The word list that every crossword of these tests is checked against; layTemplate copies it
// beside the template, and the other tests pass it to --dict by its absolute path.
const std::string kWords = std::string(RAVLO_TEST_DATA) + "/build/words.txt";
// Two words of four letters over three of three and one of two.
const std::vector<std::string> kRows = {"....", ".#..", "...."};
// The header "4\t3" matches the four columns and three rows of kRows, and the "#" sits where kRows
// has its block; the other bytes are left as they stand.
const std::string kModel = "4\t3\n\xDB\xDB\xDB\xDB\n\xDB#\xDB\xDB\n\xDB\xDB\xDB\xDB\n";
// The slots of kModel in a sensible order, no seeds.
const std::string kWalk =
    "-2 -1 0 0 -1 0 0\n0 0 0 0 0 \n0 0 1 0 0 \n2 0 1 0 0 \n3 0 1 0 0 \n0 2 0 0 0 \n2 1 0 0 0 \n"
    "-1 -1 0 0 0 \n-1 -1 0 0 \n";

// A short name for shell quoting; each path that goes into a command line passes through it, so
// scratch paths with spaces or quotes stay one argument.
const auto& shq = test::quoted;

// Splits on '\n' with getline, so a final newline adds no empty element and empty text gives an
// empty vector; the printed file lists compare cleanly to expected paths.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> l;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) l.push_back(line);
  return l;
}

// Each test gets a fresh scratch directory holding models/, where the template lives, and
// elsewhere/, where the command runs, so template files are found relative to the template and not
// the working directory.
class BuildCommand : public testing::Test {
protected:
  // Declared before models and elsewhere on purpose: members are initialised in declaration order,
  // and make() needs scratch to exist already.
  test::ScratchDir scratch;
  std::string models = make("models");
  std::string elsewhere = make("elsewhere");

  // Returns the canonical path so that the expected paths built from it carry no symlinks or dot
  // parts, like the ones the command prints.
  std::string make(const std::string& rel) {
    fs::create_directories(scratch.path() / rel);
    return fs::canonical(scratch.path() / rel).string();
  }
  void put(const std::string& rel, const std::string& text) {
    test::writeFile(scratch.file(rel), text);
  }
  // The template and its files, side by side in models/.
  std::string layTemplate(const std::string& extra = "") {
    put("models/m.ktd", kModel);
    put("models/m.vej", kWalk);
    fs::copy_file(kWords, scratch.file("models/words.txt"), fs::copy_options::overwrite_existing);
    put("models/t.skb", "[Skabelon]\nModel=m.ktd\nSprog=10\nTrie=words.txt\nVej=m.vej\n"
                        "Parametre=Default.par\n" + extra);
    put("models/Default.par", "4\n5\n60\n999\n0\n0\n0\n0\n");
    return scratch.file("models/t.skb");
  }
  // Runs ravlo-cli build in `cwd` with a registry store of the test's own.
  CliResult run(const std::string& args, const std::string& cwd) {
    // Each run gets its own registry file inside the scratch directory, so no test reads or leaves
    // registry state that another test sees.
    return runCli("build " + args, cwd, "RAVLO_REGISTRY=" + shq(scratch.file("registry.ini")));
  }
  // Every crossword file of dir, checked; their names.
  std::vector<std::string> checkAll(const std::string& dir, const std::vector<std::string>& rows,
                                    bool keepGiven = false, std::set<std::string> extra = {}) {
    std::set<std::string> words = test::readWordSet(kWords);
    words.insert(extra.begin(), extra.end());
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names)
      EXPECT_EQ(test::checkBasicCrossword(test::readFile(dir + "/" + n), rows, words, keepGiven), "") << n;
    return names;
  }
};

// Running from elsewhere with the template given by path checks that the template's files are
// looked up beside it. The three names count up from 000, and stdout lists the same files as
// absolute paths in that order.
TEST_F(BuildCommand, TemplateFromAnotherDirectoryWritesCountValidCrosswords) {
  const std::string t = layTemplate();
  const CliResult r = run(shq(t) + " -n 3 -o out --seed 4", elsewhere);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string out = elsewhere + "/out";
  EXPECT_EQ(checkAll(out, kRows), (std::vector<std::string>{"x4_000.003", "x4_001.003", "x4_002.003"}));
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{out + "/x4_000.003", out + "/x4_001.003", out + "/x4_002.003"}));
  EXPECT_NE(r.err.find("ravlo-cli build: 3 written, "), std::string::npos) << r.err;
  // Without --verbose, stderr carries the summary line only and nothing about the registry.
  EXPECT_EQ(r.err.find("registry"), std::string::npos) << r.err;  // no start-up chatter
}

// Runs twice with --seed 4 into a and b; the two directories must hold the same names with
// byte-identical contents.
TEST_F(BuildCommand, TheSameSeedWritesTheSameCrosswords) {
  const std::string t = layTemplate();
  for (const char* out : {"a", "b"}) {
    const CliResult r = run(shq(t) + " -n 3 --seed 4 -o " + out, elsewhere);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  const auto names = checkAll(elsewhere + "/a", kRows);
  ASSERT_EQ(names, checkAll(elsewhere + "/b", kRows));
  for (const std::string& n : names)
    EXPECT_EQ(test::readFile(elsewhere + "/a/" + n), test::readFile(elsewhere + "/b/" + n)) << n;
}

// With two jobs the crosswords can finish in either order, yet the files must be numbered 000 to
// 009 with no gap or repeat, and stdout must list them in that number order.
TEST_F(BuildCommand, TwoJobsWriteUniqueValidFilesListedInCounterOrder) {
  const std::string t = layTemplate();
  const CliResult r = run(shq(t) + " -n 10 --jobs 2 -o " + shq(elsewhere), elsewhere);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto names = checkAll(elsewhere, kRows);
  ASSERT_EQ(names.size(), 10u);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) {
    char n[32];
    // %03d pads the counter to three digits, so i = 7 gives "x4_007.003".
    std::snprintf(n, sizeof n, "x4_%03d.003", i);
    EXPECT_EQ(names[static_cast<size_t>(i)], n);
    expected.push_back(elsewhere + "/" + n);
  }
  EXPECT_EQ(lines(r.out), expected);
}

// No template and no walk: the command must make its own walk for m.ktd, which is given relative
// to the working directory elsewhere.
TEST_F(BuildCommand, NamedFilesWithoutATemplateGetAnAutomaticWalk) {
  put("elsewhere/m.ktd", kModel);
  const CliResult r = run("--model m.ktd --dict " + shq(kWords) + " -n 2 -o out", elsewhere);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(checkAll(elsewhere + "/out", kRows).size(), 2u);
}

// g.ktd is kModel with the first square of the top row holding 'L'. With --given-letters the
// expected rows start "L..." and keepGiven tells the check to keep that letter.
TEST_F(BuildCommand, GivenLettersAndForcedWordsStand) {
  put("elsewhere/g.ktd", "4\t3\nL\xDB\xDB\xDB\n\xDB#\xDB\xDB\n\xDB\xDB\xDB\xDB\n");
  CliResult r = run("--model g.ktd --dict " + shq(kWords) + " -n 2 --given-letters -o given", elsewhere);
  ASSERT_EQ(r.status, 0) << r.err;
  // Index 4 is the first byte after a four-byte header such as "4\t3\n", that is, the top-left
  // square.
  for (const auto& n : checkAll(elsewhere + "/given", {"L...", ".#..", "...."}, true))
    EXPECT_EQ(test::readFile(elsewhere + "/given/" + n)[4], 'L');

  // zulu is written in lower case but must appear as ZULU; it is added to the accepted words so
  // the check does not reject it if the list lacks it.
  put("elsewhere/forced.txt", "zulu\n");
  put("elsewhere/m.ktd", kModel);
  r = run("--model m.ktd --dict " + shq(kWords) + " -n 2 --forced forced.txt -o forced", elsewhere);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& n : checkAll(elsewhere + "/forced", kRows, false, {"ZULU"}))
    EXPECT_NE(test::readFile(elsewhere + "/forced/" + n).find("ZULU"), std::string::npos);
}

// With the walk deleted the run must fail with status 1, name the missing file, stay quiet about
// the registry and not create the output directory.
TEST_F(BuildCommand, AFileTheTemplateNamesThatIsNowhereIsAClearError) {
  const std::string t = layTemplate();
  fs::remove(scratch.file("models/m.vej"));
  CliResult r = run(shq(t) + " -o out", elsewhere);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot find the walk m.vej"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Error to open registry"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(elsewhere + "/out"));

  // --verbose makes the registry message, which the quiet run left out, appear on stderr.
  r = run(shq(t) + " --verbose -o out", elsewhere);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("DisplayKeyData(): Error to open registry code 2"), std::string::npos) << r.err;
}

// A model that cannot be built ends with a clear word instead of trying for ever: a slot no word
// fits is named before any try, and a grid whose slots each fit some word but that no set of
// words fills (four slots of three letters, two words) is given up after --give-up seconds.
TEST_F(BuildCommand, AModelThatCannotBeBuiltEnds) {
  // A 3 by 3 grid with a centre block: four slots of three squares, two across and two down,
  // crossing at the corners.
  put("elsewhere/sq.ktd", "3\t3\n\xDB\xDB\xDB\n\xDB#\xDB\n\xDB\xDB\xDB\n");
  put("elsewhere/twos.txt", "ab\nxy\n");
  CliResult r = run("--model sq.ktd --dict twos.txt -o out", elsewhere);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no word of the dictionary fits the slot of 3 squares across from column 1, "
                       "row 1, so the model cannot be built"),
            std::string::npos)
      << r.err;
  // The output directory may or may not have been created, but it must hold no file.
  EXPECT_TRUE(!fs::exists(elsewhere + "/out") || fs::is_empty(elsewhere + "/out"));

  put("elsewhere/threes.txt", "abc\nxyz\n");
  // Both words fit a three-square slot, but no pair of them agrees at all four corners, so the
  // search can only end by --give-up 1.
  r = run("--model sq.ktd --dict threes.txt -o out --give-up 1", elsewhere);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("0 written"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(no crossword for 1 s: given up)"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(elsewhere + "/out"));
}

// args is the whole argument string after "build"; says is a piece that must appear in stderr, not
// the full message.
struct UsageCase {
  const char* args;
  const char* says;
};
class BuildCommandUsage : public BuildCommand, public testing::WithParamInterface<UsageCase> {};
// Every row must end with status 2, the usage error, and name the fault on stderr.
TEST_P(BuildCommandUsage, BadUsageExitsTwo) {
  const CliResult r = run(GetParam().args, elsewhere);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
}
INSTANTIATE_TEST_SUITE_P(Cases, BuildCommandUsage,
                         testing::Values(UsageCase{"", "needs a TEMPLATE.skb, or --model and --dict"},
                                         UsageCase{"--model m.ktd", "needs a TEMPLATE.skb"},
                                         UsageCase{"a.skb b.skb", "at most one"},
                                         UsageCase{"a.skb --draw 3", "--draw needs --forced"},
                                         UsageCase{"a.skb -n 0", "--count needs a number"},
                                         UsageCase{"a.skb --jobs x", "--jobs needs a number"},
                                         UsageCase{"a.skb --restart -1", "--restart needs a number"},
                                         UsageCase{"a.skb --give-up x", "--give-up needs a number"},
                                         UsageCase{"a.skb --frobnicate", "unknown option"}),
                         [](const auto& info) { return test::caseName(info.param.args); });

// Run through the shell so the program can be started in the background and sent SIGINT while
// still at work; -n 1000000 keeps it busy until then.
TEST_F(BuildCommand, CtrlCEndsTheRunWithWholeFilesOnly) {
  const std::string t = layTemplate();
  const std::string out = scratch.file("stdout"), err = scratch.file("stderr");
  // Started in the background and sent SIGINT once the first crossword is out.
  const std::string script =
      "cd " + shq(elsewhere) + " && { RAVLO_REGISTRY=" + shq(scratch.file("registry.ini")) +
      " " + shq(RAVLO_CLI_PATH) + " build " + shq(t) + " -n 1000000 --jobs 2 -o out >" +
      shq(out) + " 2>" + shq(err) + " </dev/null & pid=$!; "
      "while [ ! -s " + shq(out) + " ]; do sleep 0.01; done; kill -INT $pid; wait $pid; }";
  // system returns the shell's wait status; the shell's exit status is that of wait $pid, which is
  // the program's.
  const int rc = std::system(script.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 1);
  // Every file left in out must be a whole, valid crossword, and stdout must list exactly those
  // files, in counter order, none more and none fewer.
  const auto names = checkAll(elsewhere + "/out", kRows);
  const auto listed = lines(test::readFile(out));
  ASSERT_EQ(listed.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(listed[i], elsewhere + "/out/" + names[i]);
  EXPECT_NE(test::readFile(err).find("(stopped)"), std::string::npos) << test::readFile(err);
}

}  // namespace
}  // namespace ravlo
