// The forced-word sources (tvang.txt and the word file) and the logic of their dialog.
#include "construct/ForcedWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "construct/BuildTestSupport.h"
#include "construct/Simpelarr.h"
#include "support/FileSizeLimit.h"
#include "support/FakeUi.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::ScratchDir;

// Copies the words in the list's own order, so callers sort them when order does not matter.
std::vector<std::string> wordsOf(const ForcedWordList& l) {
  std::vector<std::string> w;
  for (const auto& f : l.words()) w.push_back(f.word);
  return w;
}

TEST(BuildForcedWords, TvangFileCutsUpperCasesAndSkipsEmptyLines) {
  ScratchDir dir;
  // Six lines: "sun" with CRLF, an empty line, a line of spaces, "Moon" with trailing blanks,
  // "stær" in Windows-1252 and a line longer than 99 characters.
  dir.write("tvang.txt", "sun\r\n\r\n  \nMoon \t\nst\xE6r\nA very long line that stays one word however long it is, far past ninety-nine characters of text......\n");
  FakeUi ui;
  Language danish;
  danish.applyLanguage(lang::Danish, ui);
  ForcedWordList list;
  ASSERT_TRUE(readTvangFile(dir.file("tvang.txt"), danish, list, ui));
  // The empty line and the line of spaces give no word; the other four are trimmed and
  // upper-cased, æ becoming Æ under Danish, and the long line stays one word of its full length.
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list[0].word, "SUN");
  EXPECT_EQ(list[0].length, 3);
  EXPECT_FALSE(list[0].used);
  EXPECT_EQ(list[1].word, "MOON");
  EXPECT_EQ(list[2].word, "ST\xC6R");
  EXPECT_GT(list[3].length, 99);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(BuildForcedWords, TvangFileKeepsTheFirstHundredWords) {
  ScratchDir dir;
  std::string text;
  // 130 lines are written, from w0 to w129, but only the first 100 are kept, so the last one kept
  // is w99, upper-cased.
  for (int i = 0; i < 130; ++i) text += "w" + std::to_string(i) + "\n";
  dir.write("tvang.txt", text);
  FakeUi ui;
  ForcedWordList list;
  ASSERT_TRUE(readTvangFile(dir.file("tvang.txt"), Language(), list, ui));
  ASSERT_EQ(list.count(), 100);
  EXPECT_EQ(list[99].word, "W99");
}

TEST(BuildForcedWords, MissingTvangFileIsReportedWithItsPath) {
  ScratchDir dir;
  FakeUi ui;
  ForcedWordList list;
  // The list already holds a word, and it ends up empty even though reading fails.
  list.add("OLD");
  EXPECT_FALSE(readTvangFile(dir.file("tvang.txt"), Language(), list, ui));
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message is in Danish and its caption is the path of the file that was missing.
  EXPECT_EQ(ui.messages[0].text, "Kunne ikke finde/\xE5" "bne filen");
  EXPECT_EQ(ui.messages[0].caption, dir.file("tvang.txt"));
}

TEST(BuildForcedWords, DrawTakesFittingWordsOnceAndLowersTheCount) {
  ScratchDir dir;
  dir.write("words.txt", "cat\ndog\nhorse\ncat\nelephant\nox\n");
  FakeUi ui;
  ForcedWordSettings s;
  s.wordFile = dir.file("words.txt");
  s.drawCount = 10;
  RandomSource rnd(7);
  ForcedWordList list;
  // The lengths are those of the model's slots and may repeat; ELEPHANT (8) and OX (2) fit none of
  // them.
  ASSERT_TRUE(drawFromWordFile(s, {3, 5, 3}, Language(), rnd, list, ui));
  EXPECT_EQ(s.drawCount, 3);  // CAT, DOG, HORSE fit; the second CAT is the same word
  auto w = wordsOf(list);
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, (std::vector<std::string>{"CAT", "DOG", "HORSE"}));
}

TEST(BuildForcedWords, DrawIsRandomWithoutRepetitionAndRepeatableBySeed) {
  ScratchDir dir;
  std::string text;
  // 200 words of five letters: "w" and the digits of 1000..1199 spelled a..j.
  for (int i = 0; i < 200; ++i) {
    std::string word = "w" + std::to_string(1000 + i);
    // Each digit d after the "w" becomes the letter 'a' + d, so i = 0 gives "w1000" and then
    // "wbaaa", making 200 different five-letter words.
    for (size_t k = 1; k < word.size(); ++k) word[k] = static_cast<char>('a' + (word[k] - '0'));
    text += word + "\n";
  }
  dir.write("words.txt", text);
  FakeUi ui;
  ForcedWordSettings s;
  s.wordFile = dir.file("words.txt");
  s.drawCount = 150;
  // a and b share the seed 3 and c has 4, so a and b must draw the same words in the same order
  // and c a different list.
  RandomSource a(3), b(3), c(4);
  ForcedWordList la, lb, lc;
  ASSERT_TRUE(drawFromWordFile(s, {5}, Language(), a, la, ui));
  EXPECT_EQ(s.drawCount, 150);  // enough words: the setting stays
  ASSERT_EQ(la.count(), 100);   // but no more than 100 are drawn
  const auto wa = wordsOf(la);
  // A set of the same size as the list shows that no word was drawn twice.
  EXPECT_EQ(std::set<std::string>(wa.begin(), wa.end()).size(), 100u);
  drawFromWordFile(s, {5}, Language(), b, lb, ui);
  drawFromWordFile(s, {5}, Language(), c, lc, ui);
  EXPECT_EQ(wordsOf(lb), wa);
  EXPECT_NE(wordsOf(lc), wa);
}

TEST(BuildForcedWords, DrawFailsWhenNothingFitsOrTheFileIsMissing) {
  ScratchDir dir;
  dir.write("words.txt", "elephant\n\n");
  FakeUi ui;
  ForcedWordSettings s;
  s.drawCount = 2;
  s.wordFile = dir.file("words.txt");
  RandomSource rnd;
  ForcedWordList list;
  // ELEPHANT fits neither length 3 nor 4 and the empty line gives no word, so the draw fails; each
  // failure leaves one message, which makes two after the missing file.
  EXPECT_FALSE(drawFromWordFile(s, {3, 4}, Language(), rnd, list, ui));
  s.wordFile = dir.file("absent.txt");
  EXPECT_FALSE(drawFromWordFile(s, {3, 4}, Language(), rnd, list, ui));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, "Kunne ikke finde/\xE5" "bne filen");
  EXPECT_EQ(ui.messages[1].caption, s.wordFile);
  EXPECT_TRUE(list.empty());
}

TEST(BuildForcedWords, Utf8LinesGiveTheirLettersAndNothingElseCountsAsALetter) {
  FakeUi ui;
  Language danish;
  danish.applyLanguage(lang::Danish, ui);
  // The UTF-8 bytes of blåbær become Windows-1252 letters, upper-cased, and the CRLF at the end is
  // dropped.
  EXPECT_EQ(forcedWordFromLine("bl\xC3\xA5" "b\xC3\xA6r\r\n", danish), "BL\xC5" "B\xC6R");
  // U+0175 has no place in Windows-1252: it must not become a wildcard of the slot query.
  const std::string marked = forcedWordFromLine("\xC5\xB5us", danish);
  EXPECT_FALSE(isForcedWordOfLanguage(marked, danish));
  struct Row {
    const char* word;
    bool danish;
    bool english;
  };
  // STÆR is a word only under Danish; a '?', a space, a digit or an empty text makes no word in
  // either language.
  for (const Row& r : {Row{"ST\xC6R", true, false}, Row{"SUN", true, true}, Row{"H?S", false, false},
                       Row{"NEW YORK", false, false}, Row{"A1", false, false}, Row{"", false, false}}) {
    EXPECT_EQ(isForcedWordOfLanguage(r.word, danish), r.danish) << r.word;
    EXPECT_EQ(isForcedWordOfLanguage(r.word, Language()), r.english) << r.word;
  }
}

TEST(BuildForcedWords, DrawLeavesOutWordsThatHoldNoLetters) {
  ScratchDir dir;
  // Only "new" holds nothing but letters, so it is the one word drawn and the count of 5 is
  // lowered to 1.
  dir.write("words.txt", "h?s\nnew\n1ab\nt s\n");
  FakeUi ui;
  ForcedWordSettings s;
  s.drawCount = 5;
  s.wordFile = dir.file("words.txt");
  RandomSource rnd;
  ForcedWordList list;
  ASSERT_TRUE(drawFromWordFile(s, {3}, Language(), rnd, list, ui));
  EXPECT_EQ(wordsOf(list), std::vector<std::string>{"NEW"});
  EXPECT_EQ(s.drawCount, 1);
}

TEST(BuildForcedWords, CheckAgainstTheModelCountsSlotsOfEachLength) {
  // Two slots of five across, two of three down and four one-square runs.
  const GridDocument model = test::makeModel({".....", "#.#.#", "....."});
  ForcedWordList list;
  for (const char* w : {"HOUSE", "MOUSE", "CAT", "ELEPHANT", "CAT", "D?G", "DOG", "EMU"}) list.add(w);
  // ELEPHANT fits no slot length, CAT is listed twice, D?G holds a character that is no letter,
  // and the only length with too many words is 3, where the model has two slots.
  const ForcedWordCheck check = checkForcedWords(list, model.grid, Language());
  EXPECT_EQ(check.fitNowhere, std::vector<std::string>{"ELEPHANT"});
  EXPECT_EQ(check.twice, std::vector<std::string>{"CAT"});
  EXPECT_EQ(check.foreign, std::vector<std::string>{"D?G"});
  EXPECT_EQ(check.tooMany, (std::vector<std::pair<int, int>>{{3, 2}}));
  EXPECT_FALSE(check.ok());

  ForcedWordList fits;
  // Two five-letter and two three-letter words fill the slots exactly, and A fits a one-square
  // run, so the check passes without a message; an empty list passes as well.
  for (const char* w : {"HOUSE", "MOUSE", "CAT", "DOG", "A"}) fits.add(w);
  FakeUi ui;
  EXPECT_TRUE(forcedWordsFitModel(fits, model.grid, Language(), ui));
  EXPECT_TRUE(forcedWordsFitModel(ForcedWordList(), model.grid, Language(), ui));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(BuildForcedWords, DialogShowsTheFileAndWritesItBackWithTheSettings) {
  ScratchDir dir;
  const std::string path = dir.file("tvang.txt");
  FakeUi ui;
  ForcedWordSettings s;
  // A tvang file that does not exist yet opens as an empty text, with the default settings shown
  // and the draw count shown as the text "0".
  ForcedWordDialogData d = openForcedWordDialog(path, s, Language(), ui);
  EXPECT_TRUE(ui.messages.empty());  // no file yet is no error
  EXPECT_EQ(d.words, "");
  EXPECT_TRUE(d.useFile);
  EXPECT_EQ(d.drawCount, "0");

  d.words = "sun\r\nmoon";
  d.useFile = false;
  // The draw count is typed text; "12 words" is read as 12 by its leading number.
  d.drawCount = "12 words";
  d.wordFile = "list.txt";
  ASSERT_TRUE(acceptForcedWordDialog(d, path, s, ui));
  // The text is written back as typed, CRLF kept, with one newline added at the end.
  EXPECT_EQ(dir.read("tvang.txt"), "sun\r\nmoon\n");
  EXPECT_FALSE(s.useFile);
  EXPECT_EQ(s.drawCount, 12);
  EXPECT_EQ(s.wordFile, "list.txt");
  // Reopening reads the file as forced words, so the lines come back upper-cased and joined by
  // CRLF.
  EXPECT_EQ(openForcedWordDialog(path, s, Language(), ui).words, "SUN\r\nMOON");
}

TEST(BuildForcedWords, DialogHelpIsNotReady) {
  FakeUi ui;
  showForcedWordDialogHelp(ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Denne hj\xE6lpefunktion er endnu ikke implementeret");
  EXPECT_EQ(ui.messages[0].caption, "Endnu ikke implementeret");
}

TEST(BuildForcedWords, DialogThatCannotWriteKeepsSettingsAndOldFile) {
  ScratchDir dir;
  dir.write("tvang.txt", "old\n");
  FakeUi ui;
  ForcedWordSettings s;
  ForcedWordDialogData d;
  d.words = std::string(200, 'x');
  d.useFile = false;
  d.drawCount = "5";
  {
    // The size limit holds only inside this block; 200 characters cannot be written under a limit
    // of 64, so saving fails.
    test::FileSizeLimit full(64);  // the disk fills up while the new text is written
    EXPECT_FALSE(acceptForcedWordDialog(d, dir.file("tvang.txt"), s, ui));
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  // The settings keep their defaults (useFile true, drawCount 0) and the old file is left whole,
  // so a failed save changes nothing.
  EXPECT_EQ(ui.messages[0].text, "Kunne ikke finde/\xE5" "bne filen Tvang.txt\nDin ops\xE6tning er IKKE \xE6ndret");
  EXPECT_EQ(ui.messages[0].caption, "FEJL");
  EXPECT_TRUE(s.useFile);
  EXPECT_EQ(s.drawCount, 0);
  EXPECT_EQ(dir.read("tvang.txt"), "old\n");
}

// Puts rows of text into a working grid.
void fill(Simpelarr& g, const std::vector<std::string>& rows) {
  // put takes the character, then the column, then the row; a row shorter than the grid leaves its
  // last squares as they were.
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++c)
      g.put(rows[static_cast<size_t>(r)][static_cast<size_t>(c)], c, r);
}

// Reads the grid back one row per string, for comparing with the rows given to fill.
std::vector<std::string> rowsOf(const Simpelarr& g) {
  std::vector<std::string> rows;
  for (int r = 0; r < g.height(); ++r) rows.emplace_back(g.row(r));
  return rows;
}

// Adds the words in the order given, which is the order placeForcedWords handles them.
ForcedWordList listOf(std::initializer_list<const char*> words) {
  ForcedWordList l;
  for (const char* w : words) l.add(w);
  return l;
}

TEST(BuildPlaceForcedWords, PlacesEveryWordWhereItsLettersFit) {
  FakeUi ui;
  Simpelarr g(5, 3, ui);
  // Spaces are empty squares and '#' a blocked square; the E sits in the fourth square of the
  // bottom row.
  fill(g, {"     ", "#   #", "   E "});
  RandomSource rnd(1);
  // HOUSE must go to the top row (the bottom one has E in the wrong place); TREES only fits
  // the bottom row, whose fourth square already holds its E.
  ASSERT_TRUE(placeForcedWords(g, listOf({"HOUSE", "TREES"}), 0, rnd));
  EXPECT_EQ(rowsOf(g), (std::vector<std::string>{"HOUSE", "#   #", "TREES"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(BuildPlaceForcedWords, FailsWhenAWordFitsNoSlotAndStartsAtDepth) {
  FakeUi ui;
  RandomSource rnd(1);
  Simpelarr g(5, 3, ui);
  fill(g, {"     ", "#   #", "     "});
  EXPECT_FALSE(placeForcedWords(g, listOf({"ELEPHANT"}), 0, rnd));
  // The third argument is the index of the first word to place, so at depth 1 ELEPHANT is never
  // tried and only SUN has to fit; an empty list always succeeds.
  EXPECT_TRUE(placeForcedWords(g, listOf({"ELEPHANT", "SUN"}), 1, rnd));  // the first is skipped
  EXPECT_TRUE(placeForcedWords(g, ForcedWordList{}, 0, rnd));
}

TEST(BuildPlaceForcedWords, ChoosesAmongFittingSlotsAtRandom) {
  FakeUi ui;
  std::set<std::vector<std::string>> outcomes;
  // Each seed gets a fresh grid, so every outcome is one placement of ABC in an empty model.
  for (int seed = 1; seed < 40; ++seed) {
    Simpelarr g(5, 3, ui);
    fill(g, {"     ", "#   #", "     "});
    RandomSource rnd(static_cast<std::uint64_t>(seed));
    ASSERT_TRUE(placeForcedWords(g, listOf({"ABC"}), 0, rnd));
    outcomes.insert(rowsOf(g));
  }
  EXPECT_EQ(outcomes.size(), 4u);  // three down slots of length 3 and the middle row
}

}  // namespace
}  // namespace ravlo
