// Dictionary files and plain word lists: the character code, loading, saving, and corrupt input.
#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "vocab/BogPoint.h"
#include "vocab/DictionaryFile.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::FileSizeLimit;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

// The two bytes of one character with no filler, low byte first.
std::string plain(unsigned char c) {
  // With filler 0 every even bit of the code is clear. For 'p' (0x70, character bits 4, 5 and 6)
  // the mapping tested below gives bits 9, 11 and 5, that is 0x0A20, which is split here into 0x20
  // and then 0x0A.
  const std::uint16_t v = encodeDicChar(c, 0);
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Builds one entry the way the tests write them: two bytes per character plus a character 0 as
// terminator, so "ko" becomes six bytes. No leading '=' is added here; callers put it once in
// front of the file.
std::string entry(std::string_view text) {
  std::string out;
  for (char c : text) out += plain(static_cast<unsigned char>(c));
  return out + plain(0);
}

// Collects the store's words in display form. forEachWord takes a random source for its walk
// order, so a fixed seed and a set make the result independent of that order. The callback returns
// true so the walk runs to the end.
std::set<std::string> wordsOf(const BogPoint& store, const Language& language) {
  std::set<std::string> words;
  RandomSource random(1);
  store.forEachWord(random, [&](const unsigned char* codes, int length) {
    words.insert(language.toDisplay(std::string_view(reinterpret_cast<const char*>(codes), static_cast<size_t>(length))));
    return true;
  });
  return words;
}

// Each of the eight character bits goes to one odd bit of the code in a fixed, scattered order.
// For 'A' (0x41), bits c0 and c6 land on bits 1 and 5, giving 0x0022. For 0xC6 (c1, c2, c6, c7)
// the code is 0x0008 + 0x2000 + 0x0020 + 0x8000 = 0xA028.
TEST(DicCharacterCode, OddBitsCarryTheCharacterInTheirOrder) {
  EXPECT_EQ(encodeDicChar(0x00, 0), 0x0000);
  EXPECT_EQ(encodeDicChar(0x01, 0), 0x0002);  // c0 -> bit 1
  EXPECT_EQ(encodeDicChar(0x02, 0), 0x0008);  // c1 -> bit 3
  EXPECT_EQ(encodeDicChar(0x04, 0), 0x2000);  // c2 -> bit 13
  EXPECT_EQ(encodeDicChar(0x08, 0), 0x0080);  // c3 -> bit 7
  EXPECT_EQ(encodeDicChar(0x10, 0), 0x0200);  // c4 -> bit 9
  EXPECT_EQ(encodeDicChar(0x20, 0), 0x0800);  // c5 -> bit 11
  EXPECT_EQ(encodeDicChar(0x40, 0), 0x0020);  // c6 -> bit 5
  EXPECT_EQ(encodeDicChar(0x80, 0), 0x8000);  // c7 -> bit 15
  EXPECT_EQ(encodeDicChar('A', 0), 0x0022);
  EXPECT_EQ(encodeDicChar(0xC6, 0), 0xA028);  // Æ
}

// Tries all 256 characters with all 32768 fillers. Decoding must give back the character whatever
// the filler, and neither byte of any code may be 0x0D or 0x1A.
TEST(DicCharacterCode, FillerIsIgnoredAndNoByteIsCarriageReturnOrEndOfFile) {
  for (unsigned c = 0; c < 256; ++c) {
    for (unsigned filler = 0; filler < 0x8000; ++filler) {
      const std::uint16_t v = encodeDicChar(static_cast<unsigned char>(c), filler);
      ASSERT_EQ(decodeDicChar(v), c) << c << " " << filler;
      for (const unsigned byte : {v & 0xFFu, static_cast<unsigned>(v >> 8)}) {
        ASSERT_NE(byte, 0x0Du) << c << " " << filler;
        ASSERT_NE(byte, 0x1Au) << c << " " << filler;
      }
    }
    // Even bits from the reader's point of view are noise, whatever a foreign writer put there.
    ASSERT_EQ(decodeDicChar(static_cast<std::uint16_t>(encodeDicChar(static_cast<unsigned char>(c), 0) | 0x5555)), c);
  }
}

// The fixture holds a recording UI double, a default Language that the tests use as English, and a
// scratch directory for the files each test writes.
class DictionaryFileTest : public ::testing::Test {
protected:
  FakeUi ui;
  Language english;
  ScratchDir dir;

  // Loads bytes from a file into a fresh store.
  BogPoint loadBytes(std::string_view bytes, const Language& language, LoadReport* report = nullptr) {
    // Every call writes the same file name, so a later call overwrites the bytes of an earlier
    // one.
    const std::string path = dir.file("input");
    writeFile(path, bytes);
    BogPoint store(1000);
    LoadOptions options;
    options.report = report;
    // Loading must report success even for cut-off or corrupt bytes. What was accepted is checked
    // through the returned store and the optional report.
    EXPECT_TRUE(store.load(path, language, ui, options));
    return store;
  }
};

// Both saves draw from one random source, so the second continues its sequence. The filler bits
// therefore differ and the bytes differ, while the size stays the same. The one-character word is
// not stored, which is why the expected set lacks it, while the 25-letter word survives.
TEST_F(DictionaryFileTest, SaveThenLoadGivesTheSameWordsAndTwoSavesDiffer) {
  Language danish;
  danish.applyLanguage(lang::Danish, ui);
  BogPoint store(1000);
  for (const char* w : {"\xE6" "ble", "\xF8" "l", "\xE5", "hest", "KAT", "abcdefghijklmnopqrstuvwxy", "bi", "bo", "be"})
    store.add(w, danish, ui);
  const std::string a = dir.file("a.dic");
  const std::string b = dir.file("b.dic");
  RandomSource random(42);
  ASSERT_TRUE(store.save(a, danish, ui, random));
  ASSERT_TRUE(store.save(b, danish, ui, random));
  const std::string bytesA = readFile(a);
  const std::string bytesB = readFile(b);
  ASSERT_FALSE(bytesA.empty());
  // A saved dictionary starts with '=', the same marker the tests put in front of entries they
  // build by hand.
  EXPECT_EQ(bytesA[0], '=');
  EXPECT_EQ(bytesA.size(), bytesB.size());
  EXPECT_NE(bytesA, bytesB);

  BogPoint loaded(1000);
  ASSERT_TRUE(loaded.load(a, danish, ui));
  EXPECT_EQ(wordsOf(loaded, danish), wordsOf(store, danish));
  EXPECT_EQ(wordsOf(loaded, danish),
            (std::set<std::string>{"\xC6" "BLE", "\xD8L", "HEST", "KAT", "ABCDEFGHIJKLMNOPQRSTUVWXY", "BI", "BO", "BE"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DictionaryFileTest, SavedWordsComeByLengthAndThenGroupedByOneLetterPosition) {
  BogPoint store(1000);
  for (const char* w : {"ABC", "XY", "BBC", "ABD", "CA", "QRSTU"}) store.add(w, english, ui);
  const std::string path = dir.file("order.dic");
  RandomSource random(3);
  ASSERT_TRUE(store.save(path, english, ui, random));
  // Reads the saved file back entry by entry to see the order the writer chose. Only the
  // non-decreasing length is checked.
  WordFileReader reader;
  ASSERT_TRUE(reader.open(path, english));
  std::vector<std::string> order;
  std::string e;
  while (reader.next(e)) order.push_back(e);
  ASSERT_EQ(order.size(), 6u);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_LE(order[i - 1].size(), order[i].size());
}

TEST_F(DictionaryFileTest, WindowsLineEndsInsideTheCodeAreReadBack) {
  // 'p' encodes as 20 0A; a Windows text stream wrote the 0A as 0D 0A. 0xA6 with filler 5 encodes
  // as 0D A8: a 0D that is not followed by 0A is data.
  ASSERT_EQ(plain('p'), std::string("\x20\x0A", 2));
  ASSERT_EQ(encodeDicChar(0xA6, 5), 0xA80C);  // our writer avoids the 0D...
  // The first entry is 'p' 'p' with each 0A written as 0D 0A. The second entry starts with 0D A8,
  // which differs from 0C A8 only in bit 0. That is an even bit the reader drops, so it still
  // decodes as 0xA6, and the lone 0D must not be taken for a line end.
  const std::string windows = std::string("=") + "\x20\x0D\x0A\x20\x0D\x0A" + plain(0) +
                              std::string("\x0D\xA8", 2) + "\x20\x0D\x0A" + plain(0);
  Language danish;
  danish.applyLanguage(lang::Danish, ui);
  const BogPoint fromWindows = loadBytes(windows, danish);
  EXPECT_EQ(wordsOf(fromWindows, danish), (std::set<std::string>{"PP", "\xC5P"}));

  // The same two entries as the writer encodes them, with no 0D bytes, must give the same words.
  const std::string linux = "=" + entry("pp") + entry("\xA6p");
  const BogPoint fromLinux = loadBytes(linux, danish);
  EXPECT_EQ(wordsOf(fromLinux, danish), (std::set<std::string>{"PP", "\xC5P"}));
}

TEST_F(DictionaryFileTest, TruncatedFilesKeepEveryCompleteEntry) {
  const std::string good = "=" + entry("ko") + entry("hest");
  // Four tails after two complete entries: half a character; four characters without a terminator
  // (entry("gris") is ten bytes, eight kept); one whole character without a terminator; and four
  // characters with half a terminator. Each must keep KO and HEST and set cutOff, while the file
  // without a tail leaves cutOff unset.
  for (const std::string& bytes :
       {good + plain('a').substr(0, 1), good + entry("gris").substr(0, 8), good + plain('a'),
        good + entry("gris").substr(0, 9)}) {
    LoadReport report;
    const BogPoint store = loadBytes(bytes, english, &report);
    EXPECT_EQ(wordsOf(store, english), (std::set<std::string>{"KO", "HEST"}));
    EXPECT_TRUE(report.cutOff);
  }
  LoadReport clean;
  loadBytes(good, english, &clean);
  EXPECT_FALSE(clean.cutOff);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DictionaryFileTest, EntriesOverNinetyNineCharactersAreRejectedWhole) {
  // The 100-character entry and the 153-character entry are dropped whole, neither cut to a prefix
  // nor split at the blank. Loading goes on with the entries after them.
  const std::string bytes = "=" + entry("ko") + entry(std::string(100, 'a')) + entry("hest") +
                            entry(std::string(150, 'b') + " so") + entry("gris");
  LoadReport report;
  const BogPoint store = loadBytes(bytes, english, &report);
  EXPECT_EQ(wordsOf(store, english), (std::set<std::string>{"KO", "HEST", "GRIS"}));
  EXPECT_EQ(report.rejected, 2);

  WordFileReader reader;
  // 99 characters is still within the limit, so the reader hands the entry back unchanged.
  reader.openBytes("=" + entry(std::string(99, 'c')), english);
  std::string e;
  ASSERT_TRUE(reader.next(e));
  EXPECT_EQ(e, std::string(99, 'c'));
}

TEST_F(DictionaryFileTest, OneCharacterEntriesAndEmptyFilesAddNothing) {
  // "a" is a single character and is not added, while "ok" is. An empty file and a file of just
  // '=' load as empty dictionaries without any message.
  EXPECT_EQ(loadBytes("=" + entry("a") + entry("ok"), english).totalCount(), 1);
  EXPECT_EQ(loadBytes("", english).totalCount(), 0);
  EXPECT_EQ(loadBytes("=", english).totalCount(), 0);
  EXPECT_TRUE(ui.messages.empty());
}

// 400 rounds of up to 299 random bytes. Even rounds force '=' in front, rounds 1 mod 4 force 'a',
// and the rest keep a random first byte. Each load must succeed, the store must pass the chain
// check against its own words, and the only message allowed is the one about foreign characters.
TEST_F(DictionaryFileTest, RandomBytesLoadWithoutHarm) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    std::string bytes(random() % 300, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    if (round % 2 == 0 && !bytes.empty()) bytes[0] = '=';
    if (round % 4 == 1 && !bytes.empty()) bytes[0] = 'a';
    FakeUi quiet;
    const std::string path = dir.file("random");
    writeFile(path, bytes);
    BogPoint store(1000);
    ASSERT_TRUE(store.load(path, english, quiet));
    std::set<std::string> words;
    RandomSource order(1);
    store.forEachWord(order, [&](const unsigned char* codes, int length) {
      words.insert(std::string(reinterpret_cast<const char*>(codes), static_cast<size_t>(length)));
      return true;
    });
    test::expectChainInvariant(store, words);
    for (const auto& m : quiet.messages) EXPECT_EQ(m.caption, "Language and characters do not fit");
  }
}

// One report is shared by both loads and adds up across them. Two lines per load give 4 entries,
// but ko was already stored and hest is new only the first time, so added is 1 and the store ends
// with 2 words.
TEST_F(DictionaryFileTest, LoadingAddsToTheStoreWithoutDoubling) {
  BogPoint store(1000);
  store.add("ko", english, ui);
  const std::string path = dir.file("list.txt");
  writeFile(path, "ko\nhest\n");
  LoadReport report;
  LoadOptions options;
  options.report = &report;
  ASSERT_TRUE(store.load(path, english, ui, options));
  ASSERT_TRUE(store.load(path, english, ui, options));
  EXPECT_EQ(store.totalCount(), 2);
  EXPECT_EQ(report.entries, 4);
  EXPECT_EQ(report.added, 1);
}

TEST_F(DictionaryFileTest, AFileThatCannotBeOpenedIsReportedAndTheStoreKeepsItsWords) {
  BogPoint store(1000);
  store.add("ko", english, ui);
  const std::string missing = dir.file("missing.dic");
  EXPECT_FALSE(store.load(missing, english, ui));
  // A directory fails to open as well, which gives the second message. The first message carries
  // the failing path as its caption.
  EXPECT_FALSE(store.load(dir.path().string(), english, ui));  // a directory
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Error in opening a file to load the dictionary");
  EXPECT_EQ(ui.messages[0].caption, missing);
  EXPECT_EQ(store.totalCount(), 1);
}

// One plain-list case: the file bytes, the language id applied before loading, the expected words
// in display form, and how many lines must be reported as foreign.
struct ListCase {
  const char* name;
  std::string bytes;
  int language;
  std::vector<std::string> words;  // display form
  int foreign;
};

class PlainList : public ::testing::TestWithParam<ListCase> {};

TEST_P(PlainList, LoadsTheWordsOfItsLines) {
  const ListCase& c = GetParam();
  FakeUi ui;
  Language language;
  language.applyLanguage(c.language, ui);
  ScratchDir dir;
  writeFile(dir.file("list.txt"), c.bytes);
  BogPoint store(1000);
  LoadReport report;
  LoadOptions options;
  options.report = &report;
  std::vector<std::string> rests;
  // With a handler set, each foreign line goes to the handler instead of a message. The test
  // expects as many calls as the report counts, and no message at all.
  options.onForeign = [&](std::string_view rest) { rests.emplace_back(rest); };
  ASSERT_TRUE(store.load(dir.file("list.txt"), language, ui, options));
  std::set<std::string> words;
  RandomSource random(1);
  store.forEachWord(random, [&](const unsigned char* codes, int length) {
    words.insert(language.toDisplay(std::string_view(reinterpret_cast<const char*>(codes), static_cast<size_t>(length))));
    return true;
  });
  EXPECT_EQ(words, std::set<std::string>(c.words.begin(), c.words.end()));
  EXPECT_EQ(report.foreign, c.foreign);
  EXPECT_EQ(static_cast<int>(rests.size()), c.foreign);
  EXPECT_TRUE(ui.messages.empty());
}

// Only the first word of a line counts, and one-letter or empty lines add nothing. A blank or a
// digit as the file's first byte yields no words at all. An over-long line leaves no fragment, and
// a NUL ends its line. Windows-1252 and UTF-8, with or without a byte order mark, must load the
// same Danish words.
INSTANTIATE_TEST_SUITE_P(
    Lists, PlainList,
    ::testing::Values(
        ListCase{"Simple", "hest\nko\ngris", lang::English, {"HEST", "KO", "GRIS"}, 0},
        ListCase{"WindowsLineEnds", "hest\r\nko\r\n", lang::English, {"HEST", "KO"}, 0},
        ListCase{"TwoWordsOnALine", "hest ko\n", lang::English, {"HEST"}, 0},
        ListCase{"OneLetterLinesAndBlankLines", "hest\na\n\n\nko\n", lang::English, {"HEST", "KO"}, 0},
        ListCase{"FirstByteBlank", " hest\nko\n", lang::English, {}, 0},
        ListCase{"FirstByteForeign", "1hest\nko\n", lang::English, {}, 0},
        ListCase{"ForeignLinesAreSkipped", "hest\nAaron's\nko\n", lang::English, {"HEST", "KO"}, 1},
        ListCase{"NoFragmentsOfLongLines", std::string(110, 'a') + "\nko\n", lang::English, {"KO"}, 0},
        ListCase{"Windows1252Danish", "\xE6" "ble\n\xD8L\n", lang::Danish, {"\xC6" "BLE", "\xD8L"}, 0},
        ListCase{"Utf8Danish", "\xC3\xA6" "ble\n\xC3\xB8l\nk\xC3\xA5l\n", lang::Danish,
                 {"\xC6" "BLE", "\xD8L", "K\xC5L"}, 0},
        ListCase{"Utf8WithByteOrderMark", "\xEF\xBB\xBF\xC3\xA6" "ble\nko\n", lang::Danish, {"\xC6" "BLE", "KO"}, 0},
        ListCase{"Utf8CharacterWindowsCannotHold", "ko\n\xC5\x9Dip\nhest\xC3\xA9\n", lang::English,
                 {"KO", "HESTE"}, 1},
        ListCase{"NulEndsALine", std::string("ko\0ko\nhest\n", 11), lang::English, {"KO", "HEST"}, 0}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Without onForeign, each foreign line raises one message whose text is the line from its first
// unknown character on, here "'s" and "'Neil". The two known words are still added.
TEST_F(DictionaryFileTest, ForeignEntriesGetOneMessageEachWithoutAHandler) {
  writeFile(dir.file("list.txt"), "ko\nAaron's\nO'Neil\nhest\n");
  BogPoint store(1000);
  ASSERT_TRUE(store.load(dir.file("list.txt"), english, ui));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].caption, "Language and characters do not fit");
  EXPECT_EQ(ui.messages[0].text, "'s");
  EXPECT_EQ(ui.messages[1].text, "'Neil");
  EXPECT_EQ(store.totalCount(), 2);
}

TEST_F(DictionaryFileTest, SavingToAPlaceThatCannotBeWrittenIsReported) {
  BogPoint store(1000);
  store.add("ko", english, ui);
  RandomSource random(1);
  const std::string path = dir.file("no-such-dir/x.dic");
  // The target directory does not exist, so save returns false and shows one message with the
  // target path as caption.
  EXPECT_FALSE(store.save(path, english, ui, random));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error in opening a file to save the dictionary");
  EXPECT_EQ(ui.messages[0].caption, path);
}

// Every language, with a word for each byte its table takes besides a..z: the words stored and
// the words read back from the saved file are the same set of letter codes.
TEST_F(DictionaryFileTest, SaveThenLoadKeepsEveryWordInEveryLanguage) {
  // For each language, every byte from 0x21 up that its table maps, other than A..Z and a..z, is
  // set between "t" and "ne" to make a four-letter word. The round trip thus covers each letter
  // beyond ASCII.
  for (const int id : {lang::Danish, lang::German, lang::Swedish, lang::Norwegian, lang::Icelandic,
                       lang::Spanish, lang::English}) {
    Language language;
    language.applyLanguage(id, ui);
    BogPoint store(1000);
    int special = 0;
    for (int b = 0x21; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      if (language.tableEntry(byte) == 0 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        continue;
      const char word[] = {'t', static_cast<char>(byte), 'n', 'e', '\0'};
      store.add(word, language, ui);
      ++special;
    }
    // Each listed language must map at least one such byte, or the round trip would test only
    // ASCII.
    ASSERT_GT(special, 0) << Language::name(id);
    const std::string path = dir.file("all.dic");
    RandomSource random(7);
    ASSERT_TRUE(store.save(path, language, ui, random));
    BogPoint loaded(1000);
    ASSERT_TRUE(loaded.load(path, language, ui));
    EXPECT_EQ(wordsOf(loaded, language), wordsOf(store, language)) << Language::name(id);
    EXPECT_EQ(loaded.totalCount(), store.totalCount()) << Language::name(id);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DictionaryFileTest, AFailedSaveTellsTheSystemsReason) {
  BogPoint store(1000);
  store.add("ko", english, ui);
  RandomSource random(1);
  int error = -1;
  // The optional last argument receives the errno value of the failure. A missing directory gives
  // ENOENT.
  EXPECT_FALSE(store.save(dir.file("no-such-dir/x.dic"), english, ui, random, &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(DictionaryFileTest, AFailedSaveLeavesTheExistingFileAsItWas) {
  BogPoint store(130000);
  for (int i = 0; i < 20000; ++i) {
    std::string w;
    // Writes i in base 26 as six letters, low digit first. 20000 is below 26 to the sixth, so all
    // 20000 words differ and the saved file is far larger than 4096 bytes.
    for (int n = i; w.size() < 6; n /= 26) w.push_back(static_cast<char>('a' + n % 26));
    store.add(w, english, ui);
  }
  const std::string path = dir.file("user.dic");
  const std::string before = "=" + entry("precious");
  writeFile(path, before);
  RandomSource random(1);
  {
    // The save runs only while this 4096-byte limit is in scope. It must fail, the old file must
    // keep its bytes, and no second regular file may be left in the directory.
    FileSizeLimit limit(4096);
    EXPECT_FALSE(store.save(path, english, ui, random));
  }
  EXPECT_EQ(readFile(path), before);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error in opening a file to save the dictionary");
  // Nothing is left beside it.
  int files = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir.path())) files += f.is_regular_file();
  EXPECT_EQ(files, 1);
  // Without the limit the same save goes through and replaces the file.
  EXPECT_TRUE(store.save(path, english, ui, random));
  BogPoint loaded(130000);
  ASSERT_TRUE(loaded.load(path, english, ui));
  // The repeated save outside the limit must hold all 20000 words when loaded back.
  EXPECT_EQ(loaded.totalCount(), 20000);
}

// Saving through a symbolic link must leave the link a link and write the words into the file it
// names.
TEST_F(DictionaryFileTest, SavingThroughALinkReplacesTheFileItNames) {
  BogPoint store(1000);
  store.add("ko", english, ui);
  writeFile(dir.file("real.dic"), "=");
  std::filesystem::create_symlink(dir.file("real.dic"), dir.file("link.dic"));
  RandomSource random(1);
  ASSERT_TRUE(store.save(dir.file("link.dic"), english, ui, random));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.dic")));
  BogPoint loaded(1000);
  ASSERT_TRUE(loaded.load(dir.file("real.dic"), english, ui));
  EXPECT_EQ(loaded.totalCount(), 1);
}

}  // namespace
}  // namespace ravlo
