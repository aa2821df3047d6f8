// The anagram search's letter bag, edge cases, messages, answer file and word list.
#include <gtest/gtest.h>

#include "AnagramTestSupport.h"
#include "support/CaseName.h"

namespace ravlo::test {
namespace {

// maxAnswers defaults to 2000 so that only the limit test has to think about it.
AnagramParams params(int minLength, int maxLength, int maxWords, int maxAnswers = 2000) {
  AnagramParams p;
  p.minLength = minLength;
  p.maxLength = maxLength;
  p.maxWords = maxWords;
  p.maxAnswers = maxAnswers;
  return p;
}

class AnagramFixture : public testing::Test {
protected:
  // useLanguage has to come before useWords, since makeVocabulary takes the language as it stands
  // then.
  void useLanguage(int id) { language.applyLanguage(id, ui); }
  // vocab is empty until this is called, and search dereferences it.
  void useWords(const std::vector<std::string>& words) { vocab = makeVocabulary(words, language); }

  AnagramResult search(AnagramKind kind, const std::string& text, const AnagramParams& p,
                       const std::string& given = "", const std::string& listPath = "") {
    AnagramRequest r;
    r.kind = kind;
    r.text = text;
    r.given = given;
    r.listPath = listPath;
    r.params = p;
    // out is reset for each search so lines do not mix across calls. list is kept, which the
    // verb-list caching test relies on.
    out = MemoryOutput();
    return findAnagrams(r, *vocab, language, list, ui, out);
  }
  std::vector<std::string> lines(const std::string& text, const AnagramParams& p) {
    search(AnagramKind::Standard, text, p);
    return out.lines;
  }

  Language language;
  FakeUi ui;
  std::unique_ptr<BogPoint> vocab;
  AnagramList list;
  MemoryOutput out;
  ScratchDir dir;
};

TEST(LetterBag, BuildsFromTextAndSubtracts) {
  Language en;
  // Six letters (T, E, A, S, E, T); the blanks do not count. Each letter's slot is its code & 31,
  // e.g. 'T' (84) goes to slot 20.
  const LetterBag a = LetterBag::fromText("Tea  set", en, 4);
  EXPECT_EQ(a.total, 6);
  EXPECT_EQ(a.counts['T' & 31], 2);
  EXPECT_EQ(a.counts['E' & 31], 2);
  EXPECT_EQ(a.present, (1u << ('T' & 31)) | (1u << ('E' & 31)) | (1u << ('A' & 31)) | (1u << ('S' & 31)));
  EXPECT_EQ(a.wordsLeft, 4);
  EXPECT_EQ(a.foreign, 0);

  // "teaset" minus "eat" leaves T, S, E: the total drops 6 to 3, T 2 to 1, A to 0, and wordsLeft 4
  // to 3. The result's present mask is expected to be 0.
  const LetterBag b = LetterBag::fromText("eat", en, 4);
  LetterBag r;
  ASSERT_TRUE(a.subtract(b, r));
  EXPECT_EQ(r.total, 3);
  EXPECT_EQ(r.counts['T' & 31], 1);
  EXPECT_EQ(r.counts['A' & 31], 0);
  EXPECT_EQ(r.wordsLeft, 3);
  EXPECT_EQ(r.present, 0u);

  // A failed subtraction must leave the output bag as it was.
  LetterBag untouched = r;
  EXPECT_FALSE(b.subtract(a, untouched));  // eat - teaset: counts would go negative
  EXPECT_EQ(untouched.total, 3);
}

TEST(LetterBag, CountsUnknownCharactersApartFromEveryLetter) {
  Language is;
  test::FakeUi ui;
  is.applyLanguage(lang::Icelandic, ui);
  // Under Icelandic letter index 0 is Á: a comma must not stand in for it.
  const LetterBag bag = LetterBag::fromText("s,1", is, 3);
  // The comma and the digit count toward the total and as foreign, and slot 0 stays at 0.
  EXPECT_EQ(bag.total, 3);
  EXPECT_EQ(bag.foreign, 2);
  EXPECT_EQ(bag.counts[0], 0);
}

TEST_F(AnagramFixture, TextThatSpellsOneStoredWordGivesThatWord) {
  useWords({"listen", "tin"});
  // "silent" spells only LISTEN. A maximum length of 5 keeps the six-letter word out, and the
  // standard no-answer sentence is written.
  EXPECT_EQ(lines("silent", params(3, 25, 3)), std::vector<std::string>{"LISTEN"});
  // Outside the length range the word is not tried.
  EXPECT_TRUE(lines("silent", params(3, 5, 3)).empty());
  EXPECT_EQ(out.noAnswer, anagram::kNoAnagrams);
}

TEST_F(AnagramFixture, MinimumLengthThreeKeepsTwoLetterWordsOut) {
  useWords({"at", "is", "tis"});
  AnagramRequest r;
  r.text = "at is";
  r.params = params(3, 25, 3);
  // With no answers the file holds the no-answer sentence with no trailing newline. With a minimum
  // of 2 the same text gives "AT IS" followed by a newline.
  AnagramFileOutput file(dir.file("anagram.txt"));
  const AnagramResult res = findAnagrams(r, *vocab, language, list, ui, file);
  EXPECT_EQ(res.answers, 0);
  EXPECT_EQ(readFile(dir.file("anagram.txt")), "Cannot find any anagrams to the word(s) you specify");
  r.params.minLength = 2;
  findAnagrams(r, *vocab, language, list, ui, file);
  EXPECT_EQ(readFile(dir.file("anagram.txt")), "AT IS\n");
}

TEST_F(AnagramFixture, MaximumOneWordListsSingleWordsOnly) {
  useWords({"listen", "silent", "lis", "ten", "tens", "li"});
  // With one word, only the six-letter words that use every letter qualify; LIS + TEN never
  // appears.
  EXPECT_EQ(sorted(lines("enlist", params(2, 25, 1))), (std::vector<std::string>{"LISTEN", "SILENT"}));
}

TEST_F(AnagramFixture, EqualLengthWordsAppearOnceInLetterCodeOrder) {
  useWords({"ten", "net"});
  // Four orderings are possible but NET TEN and TEN NET count as one line, which leaves three
  // lines.
  EXPECT_EQ(sorted(lines("ten ten", params(3, 25, 3))),
            (std::vector<std::string>{"NET NET", "NET TEN", "TEN TEN"}));
}

TEST_F(AnagramFixture, WordsComeByFirstLetterThenNewestFirst) {
  useWords({"silent", "listen", "slinte", "enlist"});
  // Not sorted: the order is by first letter (E, L, S), and among the S words "slinte", added
  // after "silent", comes first.
  EXPECT_EQ(lines("tinsel", params(3, 25, 1)),
            (std::vector<std::string>{"ENLIST", "LISTEN", "SLINTE", "SILENT"}));
}

struct OneLetterRow {
  std::string text;
  int minLength;
  int maxWords;
  std::vector<std::string> expected;
};

class AnagramOneLetter : public AnagramFixture, public testing::WithParamInterface<OneLetterRow> {};

// Under Danish, a single leftover letter may end a line only if it is I, Ø or Å, so "husa" gives
// nothing.
TEST_P(AnagramOneLetter, OnlyIOeAndAaCloseALine) {
  useLanguage(lang::Danish);
  useWords({"hus", "bil"});
  const OneLetterRow& row = GetParam();
  EXPECT_EQ(sorted(lines(row.text, params(row.minLength, 25, row.maxWords))), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Danish, AnagramOneLetter,
    testing::Values(OneLetterRow{"husi", 1, 3, {"HUS I"}},
                    OneLetterRow{"hus\xF8", 1, 3, {"HUS \xD8"}},
                    OneLetterRow{"hus\xE5", 1, 3, {"HUS \xC5"}},
                    OneLetterRow{"husa", 1, 3, {}},
                    OneLetterRow{"bilhusi", 1, 3, {"BIL HUS I"}},
                    OneLetterRow{"husi", 2, 3, {}},    // one-letter words only with minimum 1
                    OneLetterRow{"husi", 1, 1, {}}),  // the letter would be a second word
    [](const auto& info) {
      // spelledCaseName is used because the Danish texts hold bytes that cannot go into a test
      // name as they are.
      return spelledCaseName(info.param.text) + "_min" + std::to_string(info.param.minLength) +
             "_words" + std::to_string(info.param.maxWords);
    });

TEST_F(AnagramFixture, AnswerLimitWritesTheLineThatPassesIt) {
  // 64 two-letter words over a to h. A text with each letter twice has far more than 1000 splits
  // into 8 words.
  std::vector<std::string> pairs;
  for (char a = 'a'; a <= 'h'; ++a)
    for (char b = 'a'; b <= 'h'; ++b) pairs.push_back(std::string{a, b});
  useWords(pairs);
  AnagramRequest r;
  r.text = "abcdefghabcdefgh";
  r.params = params(2, 25, 8, 1000);
  AnagramFileOutput file(dir.file("anagram.txt"));
  const AnagramResult res = findAnagrams(r, *vocab, language, list, ui, file);
  EXPECT_EQ(res.status, AnagramStatus::LimitReached);
  // The limit is 1000 but 1001 lines are expected: the line that passes the limit is written, then
  // the search stops, and the file still ends in a newline.
  EXPECT_EQ(res.answers, 1001);
  const std::string text = readFile(dir.file("anagram.txt"));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1001);
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(AnagramFixture, GivenWordTheTextCannotSupplyIsRefusedAndTheFileKept) {
  useWords({"listen", "ten", "lis"});
  const std::string path = dir.write("anagram.txt", "earlier answers\n");
  AnagramRequest r;
  r.kind = AnagramKind::GivenWord;
  // "tent" needs two Ts and "listen" has one, so the request is refused with a stop message, and
  // the answer file keeps its earlier content.
  r.text = "listen";
  r.given = "tent";
  r.params = params(3, 25, 4);
  AnagramFileOutput file(path);
  const AnagramResult res = findAnagrams(r, *vocab, language, list, ui, file);
  EXPECT_EQ(res.status, AnagramStatus::GivenNotInText);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The word you specify cannot be made from the letters available from the word(s) you gave");
  EXPECT_EQ(ui.messages[0].caption, "Anagram Error");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  EXPECT_EQ(readFile(path), "earlier answers\n");
}

TEST_F(AnagramFixture, GivenWordStartsEveryLineAndHasItsOwnNoAnswerSentence) {
  useWords({"listen", "ten", "lis", "sil"});
  // "listen" minus "ten" leaves L, I, S, spelled by "lis" and "sil". "list" leaves E, N, which no
  // stored word spells, and this gives the given-word no-answer sentence instead of the standard
  // one.
  search(AnagramKind::GivenWord, "listen", params(3, 25, 4), "ten");
  EXPECT_EQ(sorted(out.lines), (std::vector<std::string>{"TEN LIS", "TEN SIL"}));
  search(AnagramKind::GivenWord, "listen", params(3, 25, 4), "list");
  EXPECT_TRUE(out.lines.empty());
  EXPECT_EQ(out.noAnswer,
            "Cannot find any anagram under the given terms - Try another given word or change parameters");
}

TEST_F(AnagramFixture, GivenWordNeverExceedsTheWordLimit) {
  // With at most one word the given word is the whole answer; the remainder gets -1 words left,
  // which must not count as "unlimited".
  useWords({"listen", "tin", "nit"});
  search(AnagramKind::GivenWord, "listen tin", params(3, 25, 1), "listen");
  EXPECT_TRUE(out.lines.empty());
  // With three words, LISTEN plus the remaining T, I, N gives TIN or NIT.
  search(AnagramKind::GivenWord, "listen tin", params(3, 25, 3), "listen");
  EXPECT_EQ(sorted(out.lines), (std::vector<std::string>{"LISTEN NIT", "LISTEN TIN"}));
}

TEST_F(AnagramFixture, DanishTextWithACommaOrDigitHasNoAnagram) {
  useLanguage(lang::Danish);
  useWords({"hus", "bil"});
  // A comma or digit makes a Danish text unanswerable without any message, while the plain text
  // still gives "BIL HUS".
  EXPECT_TRUE(lines("hus, bil", params(3, 25, 3)).empty());
  EXPECT_TRUE(lines("hus bil1", params(3, 25, 3)).empty());
  EXPECT_EQ(lines("hus bil", params(3, 25, 3)), std::vector<std::string>{"BIL HUS"});
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AnagramFixture, IcelandicWordsBeginningWithAAcuteAreFound) {
  useLanguage(lang::Icelandic);
  useWords({"\xE1s", "b\xE1s"});  // ás, bás
  // "sá" holds the letters of "ás"; adding "bás" gives one two-word line.
  EXPECT_EQ(lines("s\xE1", params(2, 25, 3)), std::vector<std::string>{"\xC1S"});
  EXPECT_EQ(sorted(lines("s\xE1 b\xE1s", params(2, 25, 3))), std::vector<std::string>{"B\xC1S \xC1S"});
  // A comma is no Á.
  EXPECT_TRUE(lines("s,", params(2, 25, 3)).empty());
}

TEST_F(AnagramFixture, TextIsCutToItsField) {
  useWords({"listen"});
  // The field holds 99 characters: the foreign tail beyond them is never typed.
  const std::string text = std::string(93, ' ') + "listen" + "???";
  EXPECT_EQ(lines(text, params(3, 25, 3)), std::vector<std::string>{"LISTEN"});
}

TEST_F(AnagramFixture, StopsWhenAnAnswerCannotBeWritten) {
  useWords({"ten", "net"});
  AnagramRequest r;
  r.text = "tenten";
  r.params = params(3, 25, 3);
  // The first line is written and the second fails, so the search ends WriteFailed with no
  // no-answer sentence.
  out.failAtLine = 1;
  const AnagramResult res = findAnagrams(r, *vocab, language, list, ui, out);
  EXPECT_EQ(res.status, AnagramStatus::WriteFailed);
  EXPECT_EQ(out.lines.size(), 1u);
  EXPECT_TRUE(out.noAnswer.empty());
}

TEST_F(AnagramFixture, CancelCheckStopsALongSearch) {
  std::vector<std::string> pairs;
  for (char a = 'a'; a <= 'h'; ++a)
    for (char b = 'a'; b <= 'h'; ++b) pairs.push_back(std::string{a, b});
  useWords(pairs);
  AnagramRequest r;
  r.text = "abcdefghabcdefghabcdefgh";
  r.params = params(2, 25, 12, 0);
  int asked = 0;
  const AnagramResult res =
      findAnagrams(r, *vocab, language, list, ui, out, [&] { return ++asked == 3; });
  EXPECT_EQ(res.status, AnagramStatus::Cancelled);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(out.closed);
  EXPECT_TRUE(out.noAnswer.empty());
}

TEST_F(AnagramFixture, OutputThatCannotBeCreatedEndsTheSearchSilently) {
  useWords({"listen"});
  AnagramRequest r;
  r.text = "listen";
  // The directory does not exist, so the output cannot be created: the status is NoOutput and no
  // message is shown.
  AnagramFileOutput file(dir.file("no-such-dir/anagram.txt"));
  const AnagramResult res = findAnagrams(r, *vocab, language, list, ui, file);
  EXPECT_EQ(res.status, AnagramStatus::NoOutput);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AnagramFixture, VerbSearchPutsTheEntryFirstAndAllowsLongWordsAfterIt) {
  useWords({"tiles", "stile", "lie", "set"});
  const std::string verbs = dir.write("verbs.txt", "eat\nlie\n");
  // 8 letters with words of at most 5: "eat" leaves 5 letters for one more word.
  search(AnagramKind::Verb, "eat tiles", params(3, 5, 3), "", verbs);
  EXPECT_EQ(out.lines, (std::vector<std::string>{"EAT STILE", "EAT TILES"}));
}

TEST_F(AnagramFixture, EntryThatUsesEveryLetterGivesNoLine) {
  useWords({"eat", "tea"});
  const std::string verbs = dir.write("verbs.txt", "eat\n");
  // "eat" uses every letter of "tea"; an empty remainder gives no line, and the standard sentence
  // is written.
  search(AnagramKind::Verb, "tea", params(3, 25, 3), "", verbs);
  EXPECT_TRUE(out.lines.empty());
  EXPECT_EQ(out.noAnswer, anagram::kNoAnagrams);
}

TEST_F(AnagramFixture, VerbListStaysLoadedUntilAListSearchEmptiesIt) {
  useWords({"tiles"});
  const std::string verbs = dir.write("verbs.txt", "eat\n");
  search(AnagramKind::Verb, "eat tiles", params(3, 25, 3), "", verbs);
  EXPECT_EQ(out.lines, std::vector<std::string>{"EAT TILES"});
  // The verb file is rewritten, but the verb search keeps the list it loaded first, so "eat" still
  // answers.
  dir.write("verbs.txt", "tea\n");
  search(AnagramKind::Verb, "eat tiles", params(3, 25, 3), "", verbs);
  EXPECT_EQ(out.lines, std::vector<std::string>{"EAT TILES"});  // the list read first is kept

  const std::string other = dir.write("other.txt", "ate\n");
  // The list search reads other.txt and leaves the shared list unloaded. The next verb search
  // therefore rereads verbs.txt and finds "tea".
  search(AnagramKind::List, "eat tiles", params(3, 25, 3), "", other);
  EXPECT_EQ(out.lines, std::vector<std::string>{"ATE TILES"});
  EXPECT_FALSE(list.loaded());
  search(AnagramKind::Verb, "eat tiles", params(3, 25, 3), "", verbs);
  EXPECT_EQ(out.lines, std::vector<std::string>{"TEA TILES"});
}

TEST_F(AnagramFixture, MissingListFileFindsNothing) {
  useWords({"tiles"});
  // A missing list file gives no lines, the standard sentence and no message.
  search(AnagramKind::List, "eat tiles", params(3, 25, 3), "", dir.file("absent.txt"));
  EXPECT_TRUE(out.lines.empty());
  EXPECT_EQ(out.noAnswer, anagram::kNoAnagrams);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(AnagramListRead, LinesBecomeEntriesUpToTheirFirstBlank) {
  ScratchDir dir;
  Language da;
  FakeUi ui;
  da.applyLanguage(lang::Danish, ui);
  AnagramList list;
  // CRLF ends, a blank inside, an empty line, a line of blanks, a foreign character, and a
  // line of 150 letters, read 99 characters at a time.
  const std::string longLine = std::string(99, 'a') + std::string(51, 'b');
  // "run away" keeps RUN; the empty and blank lines are dropped; "f1x" is dropped for its digit;
  // the 150-letter line becomes a 99-A entry and a 51-B entry; the last line has no line end.
  list.load(dir.write("l.txt", "run away\r\n\r\n   \r\nhus\r\nf1x\n" + longLine + "\n\xE6" "ble"), da, ui);
  EXPECT_TRUE(list.loaded());
  ASSERT_EQ(list.entries().size(), 5u);
  EXPECT_EQ(list.entries()[0].codes, "RUN");
  // The letter mask sets bit code & 31 for each letter: R 18, U 21, N 14.
  EXPECT_EQ(list.entries()[0].letters, (1u << 18) | (1u << 21) | (1u << 14));
  EXPECT_EQ(list.entries()[1].codes, "HUS");
  EXPECT_EQ(list.entries()[2].codes, std::string(99, 'A'));
  EXPECT_EQ(list.entries()[3].codes, std::string(51, 'B'));
  EXPECT_EQ(list.entries()[4].codes, "\x5B" "BLE");
  EXPECT_TRUE(ui.messages.empty());
}

TEST(AnagramListRead, Utf8ListIsReadAsItsWindows1252Text) {
  ScratchDir dir;
  Language da;
  FakeUi ui;
  da.applyLanguage(lang::Danish, ui);
  AnagramList list;
  // The UTF-8 file is expected to be read as Windows-1252 text. Only two entries come out, so
  // "sne€" gives none under Danish.
  list.load(dir.write("l.txt", "\xC3\xA6" "ble\nk\xC3\xB8" "re\nsne\xE2\x82\xAC\n"), da, ui);  // æble, køre, sne€
  ASSERT_EQ(list.entries().size(), 2u);
  EXPECT_EQ(list.entries()[0].codes, "\x5B" "BLE");
  EXPECT_EQ(list.entries()[1].codes, "K\x5CRE");
}

TEST(AnagramListRead, CorruptBytesGiveNoEntryAndNoMessage) {
  ScratchDir dir;
  Language en;
  FakeUi ui;
  AnagramList list;
  // A NUL inside a line, binary bytes, and a file cut inside a UTF-8 sequence.
  const char bytes[] = "ten\0xx\n\xff\xfe\x00\x01\n\x01\x02\nlie\n\xc3";
  list.load(dir.write("l.txt", std::string(bytes, sizeof bytes - 1)), en, ui);
  ASSERT_EQ(list.entries().size(), 2u);
  EXPECT_EQ(list.entries()[0].codes, "TEN");
  EXPECT_EQ(list.entries()[1].codes, "LIE");
  EXPECT_TRUE(ui.messages.empty());
}

// lines and letters shape the file; entriesRead is how many entries are expected to load.
struct ListLimitRow {
  const char* name;
  int lines;
  int letters;
  size_t entriesRead;
};

class AnagramListLimits : public testing::TestWithParam<ListLimitRow> {};

TEST_P(AnagramListLimits, StopReadingWithAMessage) {
  ScratchDir dir;
  Language en;
  FakeUi ui;
  std::string text;
  for (int i = 0; i < GetParam().lines; ++i) text += std::string(static_cast<size_t>(GetParam().letters), 'a') + "\n";
  AnagramList list;
  list.load(dir.write("l.txt", text), en, ui);
  EXPECT_EQ(list.entries().size(), GetParam().entriesRead);
  // The message is expected when lines go unread, and also at 1999 lines or more even when every
  // line was read (AtCount).
  if (GetParam().entriesRead < static_cast<size_t>(GetParam().lines) || GetParam().lines >= 1999) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "More word than there are memory to - max. 2000 words in a list");
    EXPECT_EQ(ui.messages[0].caption, "Did not read all words");
  } else {
    EXPECT_TRUE(ui.messages.empty());
  }
}

// Counts: 1998 and 1999 lines load in full, and 3000 lines stop at 1999. AreaFull: 200 entries
// times (99 + 1) is 20000, and one more entry is refused.
INSTANTIATE_TEST_SUITE_P(
    Limits, AnagramListLimits,
    testing::Values(ListLimitRow{"Under", 1998, 3, 1998}, ListLimitRow{"AtCount", 1999, 3, 1999},
                    ListLimitRow{"OverCount", 3000, 3, 1999},
                    // 99 letters + 1 per entry: 200 entries fill the 20000-character area exactly.
                    ListLimitRow{"AreaFull", 200, 99, 200}, ListLimitRow{"OverArea", 201, 99, 200}),
    [](const testing::TestParamInfo<ListLimitRow>& i) { return i.param.name; });

}  // namespace
}  // namespace ravlo::test
