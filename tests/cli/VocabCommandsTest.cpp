// Whole-program tests of `ravlo-cli grep` and `ravlo-cli dict stats|test|add|remove`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchDir.h"

#include "support/CliRun.h"

namespace {

using ravlo::test::CliResult;
using ravlo::test::quoted;
using ravlo::test::runCli;

namespace fs = std::filesystem;

// The path is returned unquoted, so callers pass it through quoted before it joins a command line.
std::string fixture(const std::string& name) { return std::string(RAVLO_TEST_DATA) + "/vocab/" + name; }

// Splits on '\n' with getline, so a final newline adds no empty element and an empty text gives an
// empty vector.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Each test gets its own ScratchDir; unlike the helpers of the other files, run adds no
// subcommand, so every test writes "grep" or "dict" itself.
class VocabCommands : public ::testing::Test {
protected:
  CliResult run(const std::string& args) { return runCli(args); }

  ravlo::test::ScratchDir dir;
};

TEST_F(VocabCommands, GrepPrintsTheFittingWordsInUtf8) {
  // '?' stands for one unknown letter, so 'k?l' asks for three-letter words from K to L, and the
  // answers come back upper-cased in UTF-8.
  const CliResult r = run("grep 'k?l' --dict " + quoted(fixture("danish-utf8.txt")) + " --lang da");
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> found = lines(r.out);
  // The test sorts the lines, so the order of the program's answers is not part of what is
  // checked.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"KUL", "KÅL", "KØL"}));
  EXPECT_EQ(r.err, "");

  // The short options -d and -l work like --dict and --lang, and a pattern typed in lower-case
  // UTF-8 still finds the upper-case Danish word.
  const CliResult typedInUtf8 = run("grep 'æ...' -d " + quoted(fixture("danish-utf8.txt")) + " -l da");
  EXPECT_EQ(typedInUtf8.out, "ÆBLE\n");
}

TEST_F(VocabCommands, GrepLimitsAndTellsWhenNothingFits) {
  const std::string dict = quoted(fixture("danish-utf8.txt"));
  // With --limit 2 only two of the fitting words are printed.
  EXPECT_EQ(lines(run("grep 'k.?' -d " + dict + " -l da --limit 2").out).size(), 2u);
  const CliResult none = run("grep 'zz' -d " + dict + " -l da");
  // A search that finds nothing ends with status 1 and prints nothing, which keeps it apart from
  // the status 2 of bad usage.
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
}

TEST_F(VocabCommands, GrepRefusesBadUsage) {
  const std::string dict = quoted(fixture("danish-utf8.txt"));
  // The calls in turn give a one-letter pattern, a 26-letter pattern, no dictionary, a limit that
  // is no number, the unknown language fr and two patterns; each must end with status 2, no output
  // and an error message.
  for (const std::string& args : {"grep k -d " + dict, "grep " + std::string(26, 'a') + " -d " + dict,
                                  std::string("grep ko"), "grep ko -d " + dict + " --limit x",
                                  "grep ko -d " + dict + " --lang fr", "grep ko kat -d " + dict}) {
    const CliResult r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err, "") << args;
  }
}

TEST_F(VocabCommands, ForeignEntriesAreSummarisedUnlessVerbose) {
  const std::string list = quoted(fixture("english-with-apostrophes.txt"));
  // Without -l the list is read as English, and two of its entries hold an apostrophe; the search
  // still ends with status 0 after a single summary line.
  const CliResult quiet = run("grep 'k?t' -d " + list);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err, "ravlo-cli grep: 2 entries skipped: characters foreign to English\n");
  // --verbose swaps the summary for one line per skipped entry, quoting the entry as it stands in
  // the file.
  const CliResult verbose = run("grep 'k?t' -d " + list + " --verbose");
  EXPECT_EQ(verbose.err,
            "Language and characters do not fit: 's\n"
            "Language and characters do not fit: 'Neil\n");
}

TEST_F(VocabCommands, StatsShowsCountsPerLength) {
  const CliResult r = run("dict stats " + quoted(fixture("danish-utf8.txt")) + " -l da");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> l = lines(r.out);
  // Twelve lines of counts, each holding two word lengths, come before a last line with the total,
  // so the total sits at index 12.
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[0], "02: 00001 (00400/0050)  |  03: 00005 (00200/0100)");
  EXPECT_EQ(l[12], "In all:  Words : 8  Current capacity 19840 ");

  // A dictionary that cannot be read ends with status 1 and a message naming the file and the
  // system's reason.
  const CliResult missing = run("dict stats " + quoted(dir.file("none.dic")));
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "ravlo-cli dict stats: cannot read " + dir.file("none.dic") + ": No such file or directory\n");
}

TEST_F(VocabCommands, AddTestAndRemoveWorkOnTheSavedDictionary) {
  const std::string dic = dir.file("words.dic");
  // ASSERT rather than EXPECT, because every later step reads the dictionary this call writes.
  ASSERT_EQ(run("dict add " + quoted(fixture("danish-utf8.txt")) + " grøn -l da -o " + quoted(dic)).status, 0);

  CliResult test = run("dict test " + quoted(dic) + " grøn kål -l da");
  EXPECT_EQ(test.status, 0);
  EXPECT_EQ(test.out, "grøn: Word is a member\nkål: Word is a member\n");
  // One word that is not a member makes the status 1, but every word is still answered in the
  // order given.
  test = run("dict test " + quoted(dic) + " grøn blå -l da");
  EXPECT_EQ(test.status, 1);
  EXPECT_EQ(test.out, "grøn: Word is a member\nblå: Word is NOT a member\n");

  // The fixture's 8 words plus grøn make 9; removing kål leaves 8, and blå, never stored, is only
  // reported on the error output while the status stays 0.
  const CliResult removed = run("dict remove " + quoted(dic) + " kål blå -l da");
  EXPECT_EQ(removed.status, 0);
  EXPECT_EQ(removed.out, dic + ": 8 words\n");
  EXPECT_EQ(removed.err, "ravlo-cli dict remove: blå: not stored\n");
  EXPECT_EQ(run("dict test " + quoted(dic) + " kål -l da").out, "kål: Word is NOT a member\n");
}

TEST_F(VocabCommands, AddWillNotOverwriteAWordListWithADictionary) {
  const std::string list = dir.file("list.txt");
  // A copy is used so the fixture itself is never at risk; the copy is compared byte for byte
  // afterwards to show nothing was written over it.
  fs::copy_file(fixture("danish-utf8.txt"), list);
  const CliResult r = run("dict add " + quoted(list) + " grøn -l da");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the output must be a dictionary file ending in .dic"), std::string::npos);
  EXPECT_EQ(ravlo::test::readFile(list), ravlo::test::readFile(fixture("danish-utf8.txt")));
}

TEST_F(VocabCommands, AddTellsWhyAWordWasNotAdded) {
  const std::string dic = dir.file("words.dic");
  // No word is added: kat is already stored, x has one letter and æ3 holds a digit, so the count
  // stays at the fixture's 8 and the status is still 0.
  const CliResult r = run("dict add " + quoted(fixture("danish-utf8.txt")) + " kat x æ3 -l da -o " + quoted(dic));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "ravlo-cli dict add: kat: already stored\n"
            "ravlo-cli dict add: x: not added: a word has 2 to 25 letters\n"
            "Language and characters do not fit: 3\n");
  EXPECT_EQ(r.out, dic + ": 8 words\n");
}

// A character that Windows-1252 cannot hold is told, and never stands for an unknown letter.
TEST_F(VocabCommands, GrepRefusesWhatIsNoLetterInsteadOfTakingItForAWildcard) {
  // A one-word dictionary read without -l, so the language is English.
  ravlo::test::writeFile(dir.file("an.txt"), "hus\n");
  const std::string dict = quoted(dir.file("an.txt"));
  const CliResult unheld = run("grep 'ŵus' -d " + dict);
  EXPECT_EQ(unheld.status, 2);
  EXPECT_EQ(unheld.out, "");
  EXPECT_EQ(unheld.err, "ravlo-cli grep: PATTERN holds 'ŵ', a character that Windows-1252 cannot hold\n");
  const CliResult foreign = run("grep 'h1s' -d " + dict);
  EXPECT_EQ(foreign.status, 2);
  EXPECT_EQ(foreign.out, "");
  EXPECT_EQ(foreign.err, "ravlo-cli grep: PATTERN holds '1', which is no letter of English\n");
  // The same place given as '?' finds HUS, which shows that the two refusals above come from the
  // characters, not from the shape of the pattern.
  EXPECT_EQ(run("grep 'h?s' -d " + dict).out, "HUS\n");
}

// The command line and the Test button of the program give one answer: only a stored word of 2
// to 25 letters of the language is a member.
TEST_F(VocabCommands, TestAnswersNotAMemberForWhatCanNeverBeStored) {
  ravlo::test::writeFile(dir.file("an.txt"), "hus\n");
  const std::string longWord(26, 'a');
  // a is too short, the long word has 26 letters, Æ is no English letter and ŵ has no Windows-1252
  // code; only hus is a member, and the status is 1 because at least one word is not.
  const CliResult r = run("dict test " + quoted(dir.file("an.txt")) + " a " + longWord + " 'Æus' 'ŵus' hus");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "a: Word is NOT a member\n" + longWord + ": Word is NOT a member\n" +
                       "Æus: Word is NOT a member\nŵus: Word is NOT a member\nhus: Word is a member\n");
  EXPECT_EQ(r.err,
            "Language and characters do not fit: Æus\n"
            "ravlo-cli dict test: ŵus: 'ŵ' is a character that Windows-1252 cannot hold\n");
}

TEST_F(VocabCommands, AddAndRemoveTellAWordWindows1252CannotHold) {
  const std::string dic = dir.file("words.dic");
  // ŵus is refused with a message but grøn is added, so 8 words become 9 and the status stays 0.
  const CliResult r = run("dict add " + quoted(fixture("danish-utf8.txt")) + " 'ŵus' grøn -l da -o " + quoted(dic));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "ravlo-cli dict add: ŵus: 'ŵ' is a character that Windows-1252 cannot hold\n");
  EXPECT_EQ(r.out, dic + ": 9 words\n");
  const CliResult removed = run("dict remove " + quoted(dic) + " 'ŵus' -l da");
  EXPECT_EQ(removed.err, "ravlo-cli dict remove: ŵus: 'ŵ' is a character that Windows-1252 cannot hold\n");
  // The refused word leaves the dictionary untouched at 9 words.
  EXPECT_EQ(removed.out, dic + ": 9 words\n");
}

// English and Spanish show code 0x5D (typed as the broken bar) as ']'; a saved dictionary holds
// ']' and must give the word back.
TEST_F(VocabCommands, ConvertedDictionaryKeepsEveryWordUnderEnglishAndSpanish) {
  // The byte 0xA6 in the middle of the first word is written as a raw Windows-1252 byte, not as
  // UTF-8.
  ravlo::test::writeFile(dir.file("br.txt"), "ab\xA6" "c\nhouse\n");
  for (const std::string lang : {"en", "es"}) {
    const std::string dic = dir.file("br-" + lang + ".dic");
    const CliResult converted = run("dict convert " + quoted(dir.file("br.txt")) + " " + quoted(dic) + " -l " + lang);
    EXPECT_EQ(converted.out, dic + ": 2 words\n") << lang;
    const CliResult stats = run("dict stats " + quoted(dic) + " -l " + lang);
    EXPECT_NE(stats.out.find("In all:  Words : 2 "), std::string::npos) << lang << stats.out << stats.err;
    EXPECT_EQ(stats.err, "") << lang;
    // The wildcard in 'ab?c' matches the stored code, and the word comes back showing it as ']'.
    EXPECT_EQ(run("grep 'ab?c' -d " + quoted(dic) + " -l " + lang).out, "AB]C\n") << lang;
  }
}

TEST_F(VocabCommands, UnknownSubcommandIsBadUsage) {
  // An unknown dict subcommand and a bare "dict" both count as bad usage, while "dict help"
  // succeeds and prints the usage of each subcommand.
  EXPECT_EQ(run("dict frobnicate x").status, 2);
  EXPECT_EQ(run("dict").status, 2);
  const CliResult help = run("dict help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("stats FILE"), std::string::npos);
}

}  // namespace
