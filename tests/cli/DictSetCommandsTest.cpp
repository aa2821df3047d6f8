// Whole-program tests of `ravlo-cli dict union|sub|join|convert`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "support/FakeUi.h"
#include "support/ScratchDir.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"
#include "ground/Random.h"

#include "support/CliRun.h"

namespace ravlo {
namespace {

using ravlo::test::CliResult;
using ravlo::test::quoted;
using ravlo::test::runCli;

using Words = std::set<std::string>;

// Each test runs the command in its own scratch directory and reads the results back through
// BogPoint, the same store the program loads dictionaries with.
class DictSetCommandsTest : public ::testing::Test {
protected:
  // Runs `ravlo-cli dict ARGS` in the scratch directory.
  CliResult dict(const std::string& args) { return runCli("dict " + args, dir.str()); }
  // Returns the bare name, not the full path, so it can go straight into a command line run in the
  // scratch directory.
  std::string file(const std::string& name, const std::string& bytes) {
    test::writeFile(dir.file(name), bytes);
    return name;
  }
  // The words of a dictionary file in the scratch directory, under `id`.
  Words words(const std::string& name, int id = lang::English) {
    test::FakeUi ui;
    Language language;
    language.applyLanguage(id, ui);
    BogPoint store(20000);
    EXPECT_TRUE(store.load(dir.file(name), language, ui)) << name;
    // A leading '=' is what marks a written dictionary here, so this fails when a plain list was
    // written instead.
    EXPECT_EQ(readFirstByte(name), '=') << name << " is not a dictionary file";
    Words w;
    // The fixed seed keeps the walk over the store repeatable; the callback returns true for each
    // word.
    RandomSource random(1);
    store.forEachWord(random, [&](const unsigned char* codes, int length) {
      w.insert(language.toDisplay(
          std::string_view(reinterpret_cast<const char*>(codes), static_cast<size_t>(length))));
      return true;
    });
    return w;
  }
  // An empty file gives '\0' instead of reading past the end.
  char readFirstByte(const std::string& name) {
    const std::string bytes = test::readFile(dir.file(name));
    return bytes.empty() ? '\0' : bytes[0];
  }
  // Names of everything in the scratch directory, so a test can check that no stray file is left.
  Words names() {
    Words n;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      n.insert(e.path().filename().string());
    return n;
  }

  test::ScratchDir dir;
};

// ---------------------------------------------------------------------------------------------
// convert

TEST_F(DictSetCommandsTest, ConvertTurnsAUtf8ListIntoADictionaryAndSummarisesForeignEntries) {
  // café, bird, ĉapo (no Windows-1252 ĉ), Æble and ÿes (foreign to English).
  file("list.txt", "caf\xC3\xA9\nbird\n\xC4\x89" "apo\n\xC3\x86" "ble\n\xC3\xBF" "es\n");
  // Of five entries, bird and café are kept, café as CAFE; ĉapo, Æble and ÿes make the three
  // skipped entries of the summary.
  const CliResult r = dict("convert list.txt out.dic");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "out.dic: 2 words\n");
  EXPECT_EQ(r.err, "ravlo-cli dict convert: 3 entries skipped: characters foreign to English\n");
  EXPECT_EQ(words("out.dic"), (Words{"BIRD", "CAFE"}));
}

TEST_F(DictSetCommandsTest, ConvertVerboseShowsEachForeignEntry) {
  file("list.txt", "bird\n\xC4\x89" "apo\n\xC3\x86" "ble\n");
  // With --verbose each foreign entry gets its own line, ĉapo shown as ?apo, and no summary line
  // follows.
  const CliResult r = dict("convert list.txt out.dic --verbose");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "Language and characters do not fit: ?apo\n"
            "Language and characters do not fit: \xC3\x86" "ble\n");
}

TEST_F(DictSetCommandsTest, ConvertReadsListsInTheLanguageGiven) {
  const std::string data = std::string(RAVLO_TEST_DATA) + "/import/";
  const Words danish{"\xC6" "BLE", "\xD8" "L", "\xC5" "RHUS", "\xC6R\xD8", "KAFFE"};
  // UTF-8, Latin-1 and CRLF lists of the same Danish words must all give the same dictionary with
  // nothing on stderr.
  for (const char* list : {"danish-utf8.txt", "danish-latin1.txt", "danish-crlf.txt"}) {
    const CliResult r = dict("convert " + quoted(data + list) + " out.dic --lang da");
    EXPECT_EQ(r.status, 0) << list << r.err;
    EXPECT_EQ(r.err, "") << list;
    EXPECT_EQ(words("out.dic", lang::Danish), danish) << list;
  }
}

TEST_F(DictSetCommandsTest, ConvertOfACutOffDictionaryKeepsItsWholeEntries) {
  // "=" then the entries "AB" and "CD" with the filler bits clear, the last one cut short.
  // Character c's bits sit at the odd places 1,3,13,7,9,11,5,15 of its 16-bit value.
  auto encode = [](unsigned char c) {
    const int place[8] = {1, 3, 13, 7, 9, 11, 5, 15};
    unsigned v = 0;
    for (int b = 0; b < 8; ++b)
      if (c & (1u << b)) v |= 1u << place[b];
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  };
  // "=" then six two-byte values, 13 bytes in all; each 0 value ends an entry.
  const std::string whole = "=" + encode('A') + encode('B') + encode(0) + encode('C') + encode('D') + encode(0);
  // Dropping the last byte cuts the second entry's ending value in half, so CD is never finished.
  file("cut.dic", whole.substr(0, whole.size() - 1));
  const CliResult r = dict("convert cut.dic out.dic");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(words("out.dic"), Words{"AB"});
  EXPECT_NE(r.err.find("the file ends inside an entry"), std::string::npos) << r.err;
}

// Both lists give no word at all; the output is then just the "=" mark.
TEST_F(DictSetCommandsTest, ConvertOfAnEmptyOrUnreadableListGivesAnEmptyDictionary) {
  file("empty.txt", "");
  file("blank.txt", " bird\n");
  for (const char* list : {"empty.txt", "blank.txt"}) {
    const CliResult r = dict(std::string("convert ") + list + " out.dic");
    EXPECT_EQ(r.status, 0) << list;
    EXPECT_EQ(r.out, "out.dic: 0 words\n");
    EXPECT_EQ(test::readFile(dir.file("out.dic")), "=");
  }
}

// ---------------------------------------------------------------------------------------------
// union, sub, join

struct SetCase {
  const char* command;
  Words expected;
};

class SetOperationTest : public DictSetCommandsTest, public ::testing::WithParamInterface<SetCase> {};

// The second input is given once as a list and once as a dictionary made from the same list, and
// both must give the same result and summary.
TEST_P(SetOperationTest, CombinesAListWithADictionary) {
  file("a.txt", "cat\ndog\ncow\nhorse\n");
  file("b.txt", "dog\nyak\nhorse\n");
  ASSERT_EQ(dict("convert b.txt b.dic").status, 0);
  for (const char* second : {"b.txt", "b.dic"}) {
    const CliResult r = dict(std::string(GetParam().command) + " a.txt " + second + " -o out.dic");
    EXPECT_EQ(r.status, 0) << second << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "out.dic: " + std::to_string(GetParam().expected.size()) + " words\n");
    EXPECT_EQ(words("out.dic"), GetParam().expected) << second;
  }
  // Nothing is left behind: the join's working file goes elsewhere and is removed.
  EXPECT_EQ(names(), (Words{"a.txt", "b.dic", "b.txt", "out.dic"}));
}

// With a = {cat, dog, cow, horse} and b = {dog, yak, horse}: union has all five words, sub keeps
// what is in a only, join keeps what is in both.
INSTANTIATE_TEST_SUITE_P(
    Operations, SetOperationTest,
    ::testing::Values(SetCase{"union", {"CAT", "COW", "DOG", "HORSE", "YAK"}},
                      SetCase{"sub", {"CAT", "COW"}}, SetCase{"join", {"DOG", "HORSE"}}),
    [](const auto& info) { return std::string(info.param.command); });

// Æble and Øl are foreign to English; for each operation they are counted in one summary line, not
// reported one by one.
TEST_F(DictSetCommandsTest, ForeignEntriesOfTheSecondFileAreToldOnceInOneLine) {
  file("a.txt", "cat\ndog\n");
  file("b.txt", "dog\n\xC3\x86" "ble\n\xC3\x98l\n");  // dog Æble Øl
  const std::string line = ": 2 entries skipped: characters foreign to English\n";
  for (const char* op : {"union", "sub", "join"}) {
    const CliResult r = dict(std::string(op) + " a.txt b.txt -o out.dic");
    EXPECT_EQ(r.status, 0) << op;
    EXPECT_EQ(r.err, std::string("ravlo-cli dict ") + op + line) << op;
  }
  // With -v each skipped entry is shown in its own line instead of the summary; the join of {cat,
  // dog} with {dog} leaves DOG.
  const CliResult v = dict("join a.txt b.txt -o out.dic -v");
  EXPECT_EQ(v.err,
            "Language and characters do not fit: \xC3\x86" "ble\n"
            "Language and characters do not fit: \xC3\x98l\n");
  EXPECT_EQ(words("out.dic"), Words{"DOG"});
}

// A missing input, first or second, must end with status 1, the system's reason in the message,
// and no output file.
TEST_F(DictSetCommandsTest, AFileThatCannotBeReadFailsAndWritesNothing) {
  file("a.txt", "cat\n");
  for (const char* args : {"union missing.txt a.txt -o out.dic", "union a.txt missing.txt -o out.dic",
                           "sub a.txt missing.txt -o out.dic", "join a.txt missing.txt -o out.dic",
                           "join missing.txt a.txt -o out.dic", "convert missing.txt out.dic"}) {
    const CliResult r = dict(args);
    EXPECT_EQ(r.status, 1) << args;
    // The command word is everything before the first space, such as "union" or "convert".
    const std::string command = std::string(args).substr(0, std::string(args).find(' '));
    EXPECT_EQ(r.err, "ravlo-cli dict " + command + ": cannot read missing.txt: No such file or directory\n")
        << args;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.dic"))) << args;
  }
}

// Each case is refused with status 2: too few or too many files, a missing -o, an output not
// ending in .dic, an unknown language or one without an alphabet, or an unknown option.
TEST_F(DictSetCommandsTest, BadUsageIsRefusedBeforeAnyFileIsRead) {
  file("a.txt", "cat\n");
  for (const char* args : {"union a.txt a.txt", "union a.txt -o out.dic",
                           "sub a.txt a.txt a.txt -o out.dic", "join a.txt a.txt -o out.txt",
                           "convert a.txt", "convert a.txt out.txt", "convert a.txt out.dic extra.dic",
                           "union a.txt a.txt -o out.dic --lang xx",
                           "union a.txt a.txt -o out.dic --lang fr", "sub a.txt a.txt -o out.dic --bogus"}) {
    const CliResult r = dict(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err, "") << args;
    // Only a.txt may remain, so a refused command must not have created any file.
    EXPECT_EQ(names(), Words{"a.txt"}) << args;
  }
}

}  // namespace
}  // namespace ravlo
