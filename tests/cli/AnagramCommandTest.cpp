// Whole-program tests of `ravlo-cli anagram` on a small word list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/CliRun.h"

namespace {

using ravlo::test::CliResult;
using ravlo::test::quoted;
using ravlo::test::runCli;

namespace fs = std::filesystem;

// Each test reads its inputs from the anagram folder of the test data tree that the build names in
// RAVLO_TEST_DATA.
std::string data(const std::string& name) {
  return std::string(RAVLO_TEST_DATA) + "/anagram/" + name;
}

// Every call of run() puts "anagram" in front of the arguments; words() adds the shared word list
// as --dict, quoted so that a path with spaces stays one argument; file() names a path inside the
// fixture's scratch directory, for outputs and for files meant to be absent.
class AnagramCommand : public testing::Test {
protected:
  CliResult run(const std::string& args) { return runCli("anagram " + args); }
  std::string words() const { return " --dict " + quoted(data("words.txt")); }
  fs::path file(const std::string& name) const { return m_dir.path() / name; }

private:
  ravlo::test::ScratchDir m_dir;
};

// The text "en list" is spelled from the same letters as "enlist", so both forms give the same
// search; with --words 2, the four one-word answers come first and then the four two-word answers.
TEST_F(AnagramCommand, PrintsAnswersByLengthThenFirstLetterThenNewestFirst) {
  const CliResult r = run("en list --words 2" + words());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "ENLIST\nLISTEN\nSILENT\nTINSEL\n"
            "LIS NET\nLIS TEN\nNET SIL\nSIL TEN\n");
}

TEST_F(AnagramCommand, ReadsAndWritesUtf8UnderTheChosenLanguage) {
  // The argument arrives as UTF-8 and is read under Danish; the answer comes back upper-cased and
  // again in UTF-8, and --min 1 lets the one-letter word in.
  const CliResult r = run("'hus \xC3\xB8' --lang da --min 1" + words());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "HUS \xC3\x98\n");
}

// Finding nothing still exits with 0: the search's sentence goes to stderr behind the command's
// name, and stdout stays empty.
TEST_F(AnagramCommand, NoAnswerIsNoFailure) {
  const CliResult r = run("xyz" + words());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ravlo-cli anagram: Cannot find any anagrams to the word(s) you specify\n");
}

// With --answers 2 the third answer is printed before the search stops, and the note counts all
// three; --answers 0 sets no limit, so the full list of the first test comes back.
TEST_F(AnagramCommand, AnswerLimitPrintsTheAnswerThatPassesIt) {
  const CliResult r = run("enlist --words 2 --answers 2" + words());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ENLIST\nLISTEN\nSILENT\n");
  EXPECT_EQ(r.err, "ravlo-cli anagram: stopped after 3 answers (--answers 2)\n");
  EXPECT_EQ(run("enlist --words 2 --answers 0" + words()).out,
            "ENLIST\nLISTEN\nSILENT\nTINSEL\nLIS NET\nLIS TEN\nNET SIL\nSIL TEN\n");
}

// The given word leads each line and is taken out of the text's letters, so only LIS and SIL stay
// to be found; a given word the letters cannot spell exits with 1 and the search's own error.
TEST_F(AnagramCommand, GivenWordsStartEveryLine) {
  EXPECT_EQ(run("listen --with ten --words 4" + words()).out, "TEN LIS\nTEN SIL\n");
  const CliResult bad = run("listen --with tent" + words());
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err,
            "Anagram Error: The word you specify cannot be made from the letters available from "
            "the word(s) you gave\n");
}

// A missing --list file is refused with 1 before the dictionary is loaded.
TEST_F(AnagramCommand, VerbAndListSearchesPutTheEntryFirst) {
  EXPECT_EQ(run("lie tiles --verbs " + quoted(data("verbs.txt")) + words()).out,
            "LIE STILE\nLIE TILES\n");
  EXPECT_EQ(run("listen --list " + quoted(data("list.txt")) + words()).out, "TEN LIS\nTEN SIL\nSIL NET\nSIL TEN\n");
  const CliResult missing = run("listen --list " + quoted(file("absent.txt").string()) + words());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read the word list"), std::string::npos);
}

// With -o, nothing goes to stdout and no .part file is left behind; a folder that does not exist
// gives "cannot create" and exit status 1.
TEST_F(AnagramCommand, OutputFileIsWrittenWholeOrNotAtAll) {
  const CliResult r = run("enlist --words 1 -o " + quoted(file("answers.txt").string()) + words());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ravlo::test::readFile(file("answers.txt")), "ENLIST\nLISTEN\nSILENT\nTINSEL\n");
  EXPECT_FALSE(fs::exists(file("answers.txt.part")));

  const CliResult bad = run("enlist -o " + quoted(file("no/such/dir/a.txt").string()) + words());
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("cannot create"), std::string::npos);
}

// The answer file is saved as every file is: through a link its target is written (the link
// stays), the target keeps its permissions, and nothing is left beside it.
TEST_F(AnagramCommand, OutputThroughALinkWritesItsTargetAndKeepsItsPermissions) {
  ravlo::test::writeFile(file("real.txt").string(), "old answers\n");
  fs::permissions(file("real.txt"), fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real.txt", file("link.txt"));
  const CliResult r = run("enlist --words 1 -o " + quoted(file("link.txt").string()) + words());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(file("link.txt")));
  EXPECT_EQ(ravlo::test::readFile(file("real.txt")), "ENLIST\nLISTEN\nSILENT\nTINSEL\n");
  EXPECT_EQ(fs::status(file("real.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Only the link and its target may remain in the scratch directory, so the save leaves no
  // working file beside them.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file(""))) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.txt", "real.txt"}));
}

// Leaving out --dict is a usage error, exit 2; a dictionary that cannot be read exits with 1 and
// the system's reason.
TEST_F(AnagramCommand, MissingDictionaryFails) {
  EXPECT_EQ(run("enlist").status, 2);  // no --dict at all
  const CliResult r = run("enlist --dict " + quoted(file("absent.dic").string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravlo-cli anagram: cannot read " + file("absent.dic").string() +
                       ": No such file or directory\n");
}

class AnagramCommandUsage : public AnagramCommand, public testing::WithParamInterface<const char*> {};

// Each case gets a valid --dict added, so the exit status of 2 comes from the case itself; stdout
// stays empty, and stderr must say something.
TEST_P(AnagramCommandUsage, BadUsageExitsWithTwo) {
  const CliResult r = run(std::string(GetParam()) + words());
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err, "");
}

// The cases are bounds the command refuses, options that cannot be used together, unknown or
// unready languages and options, and texts that cannot be taken; caseName turns each argument
// string into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnagramCommandUsage,
    testing::Values("", "enlist --min 0", "enlist --min 6", "enlist --max 3", "enlist --words 16",
                    "enlist --answers -1", "enlist --with ten --list x.txt",
                    "enlist --verbs v.txt --list x.txt", "enlist --lang klingon", "enlist --frobnicate",
                    // French and Dutch have no alphabet: refused as grep and dict refuse them.
                    "enlist --lang fr", "enlist --lang nl", "enlist --lang 6",
                    // A character that Windows-1252 cannot hold.
                    "'ŵenlist'",
                    "'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'",
                    "\"$(printf '\\377\\376')\""),
    [](const auto& info) { return ravlo::test::caseName(info.param); });

}  // namespace
