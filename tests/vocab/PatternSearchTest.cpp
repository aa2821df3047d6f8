// Pattern search: forEachMatch, collectCandidates and lettersAt against brute force, the rotor,
// the grep word list and the chain export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeUi.h"
#include "vocab/BogPoint.h"
#include "vocab/PatternSearch.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::ScratchDir;
using test::ucodes;

// A blank in the pattern stands for any letter. Every other character must equal the word's
// character at that place, and the lengths must match.
bool fits(const std::string& pattern, const std::string& word) {
  if (pattern.size() != word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (pattern[i] != ' ' && pattern[i] != word[i]) return false;
  return true;
}

// Adds the masks that collectCandidates applies: at each blank square the bit of the word's letter
// code (its low five bits) must be set in that square's mask. Known squares are not checked
// against the masks.
bool allowedBy(const std::string& pattern, const std::uint32_t* masks, const std::string& word) {
  if (!fits(pattern, word)) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (pattern[i] == ' ' && ((masks[i] >> (word[i] & 0x1F)) & 1u) == 0) return false;
  return true;
}

std::string asString(const unsigned char* codes, int length) {
  return std::string(reinterpret_cast<const char*>(codes), static_cast<size_t>(length));
}

// Records every offer, including the one it refuses. With refuseFrom 3 the third offer is recorded
// and answered false; with 0 the very first offer is refused.
struct RecordingSink : CandidateSink {
  std::vector<std::string> words;
  int refuseFrom = -1;  // offers from this number on are refused
  bool offer(const unsigned char* codes, int length) override {
    words.push_back(asString(codes, length));
    return refuseFrom < 0 || static_cast<int>(words.size()) < refuseFrom;
  }
};

// A store of random words over A..F, lengths 2..7, with the words in the order they went in.
class PatternSearchTest : public ::testing::Test {
protected:
  // Makes 3000 tries of 2..7 random letters from A..F. add returns false for a word already
  // stored, so inserted holds each stored word once, in the order it first went in.
  PatternSearchTest() : store(2000) {
    std::mt19937 random(5);
    for (int i = 0; i < 3000; ++i) {
      std::string w;
      const int length = 2 + static_cast<int>(random() % 6);
      for (int k = 0; k < length; ++k) w.push_back(static_cast<char>('A' + random() % 6));
      if (store.add(w, english, ui)) inserted.push_back(w);
    }
  }

  // Walks inserted backwards because a chain is walked newest first. That is the order
  // forEachMatch gives when the pattern has a known letter.
  std::vector<std::string> bruteForce(const std::string& pattern) const {
    std::vector<std::string> out;
    for (auto it = inserted.rbegin(); it != inserted.rend(); ++it)
      if (fits(pattern, *it)) out.push_back(*it);
    return out;
  }

  std::vector<std::string> search(const std::string& typed, SearchRotor& rotor) const {
    std::vector<std::string> out;
    store.forEachMatch(static_cast<int>(typed.size()), typed, english,
                       [&](const unsigned char* codes, int length) {
                         out.push_back(asString(codes, length));
                         return true;
                       },
                       rotor);
    return out;
  }

  // The order of a search without a known letter: by letter from `start` on, wrapping, at
  // `position`; newest first within a letter.
  std::vector<std::string> rotorOrder(int length, int position, int start) const {
    std::vector<std::string> out;
    // k runs over all 32 letter codes so every letter gets one turn, starting at start and
    // wrapping. For example, start 7 visits codes 7..31 and then 0..6.
    for (int k = 0; k < 32; ++k)
      for (auto it = inserted.rbegin(); it != inserted.rend(); ++it)
        if (static_cast<int>(it->size()) == length &&
            ((*it)[static_cast<size_t>(position)] & 0x1F) == (start + k) % 32)
          out.push_back(*it);
    return out;
  }

  // 600 random rounds. Each square is known with chance 1/4. Its mask is all ones with chance
  // 2/10, empty with 1/10, and otherwise a random subset of bits 1..6, which are the codes of
  // A..F. With no known letter the order depends on the rotor, so both lists are sorted before
  // comparing.
  void expectCandidatesAsBruteForce(unsigned seed) const {
  std::mt19937 random(seed);
  for (int round = 0; round < 600; ++round) {
    const int length = 2 + static_cast<int>(random() % 6);
    std::string pattern(static_cast<size_t>(length), ' ');
    std::uint32_t masks[26];
    for (int i = 0; i < length; ++i) {
      if (random() % 4 == 0) pattern[static_cast<size_t>(i)] = static_cast<char>('A' + random() % 6);
      const unsigned kind = random() % 10;
      masks[i] = kind < 2 ? 0xFFFFFFFFu : kind == 2 ? 0u : static_cast<std::uint32_t>(random()) & 0x7Eu;
    }
    RecordingSink sink;
    // A random rotor per round makes the unordered case start at varying positions and letters.
    SearchRotor rotor{static_cast<std::uint32_t>(random())};
    store.collectCandidatesCodes(length, ucodes(pattern), masks, sink, rotor);
    std::vector<std::string> expected;
    for (auto it = inserted.rbegin(); it != inserted.rend(); ++it)
      if (allowedBy(pattern, masks, *it)) expected.push_back(*it);
    if (pattern.find_first_not_of(' ') == std::string::npos) {
      std::sort(sink.words.begin(), sink.words.end());
      std::sort(expected.begin(), expected.end());
    }
    ASSERT_EQ(sink.words, expected) << "'" << pattern << "'";
  }
}

  void expectLettersAtAsBruteForce(unsigned seed) const {
  std::mt19937 random(seed);
  for (int round = 0; round < 1000; ++round) {
    const int length = 2 + static_cast<int>(random() % 6);
    std::string pattern(static_cast<size_t>(length), ' ');
    for (char& c : pattern)
      if (random() % 3 == 0) c = static_cast<char>('A' + random() % 6);
    const int shared = static_cast<int>(random() % static_cast<unsigned>(length));
    pattern[static_cast<size_t>(shared)] = ' ';
    // before is either 0 or bit 30, so the check also shows that lettersAt ORs into the mask it is
    // given rather than replacing it. The shared square is forced blank above.
    const std::uint32_t before = random() % 2 ? 0u : 1u << 30;
    CrossingQuery query{ucodes(pattern), length, shared, kBlank, before};
    const bool any = store.lettersAt(query);
    std::uint32_t expected = 0;
    for (const std::string& w : inserted)
      if (fits(pattern, w)) expected |= 1u << (w[static_cast<size_t>(shared)] & 0x1F);
    ASSERT_EQ(query.mask, before | expected) << "'" << pattern << "' at " << shared;
    // lettersAt must return true exactly when some fitting word exists.
    ASSERT_EQ(any, expected != 0) << "'" << pattern << "' at " << shared;
  }
}

  mutable FakeUi ui;
  Language english;
  BogPoint store;
  std::vector<std::string> inserted;
};

class GrepPatterns : public PatternSearchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GrepPatterns, FindExactlyTheMatchingWords) {
  const std::string typed = GetParam();
  std::string pattern = typed;
  // Turns the grep form into the pattern form used by fits: '.' and '?' become blanks and letters
  // go to upper case, so "a?c?e" is checked as "A C E". Patterns containing Z or 1 must find
  // nothing, since the store holds only A..F.
  for (char& c : pattern)
    c = (c == '.' || c == '?') ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SearchRotor rotor;
  std::vector<std::string> found = search(typed, rotor);
  std::vector<std::string> expected = bruteForce(pattern);
  const bool known = pattern.find_first_not_of(' ') != std::string::npos;
  if (known) {
    // One chain walked newest first: the order is the reverse order of adding.
    EXPECT_EQ(found, expected);
  } else {
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Patterns, GrepPatterns,
                         ::testing::Values("??", "A?", "?B", "AB", "???", "A.C", "..F", "????",
                                           "A??D", "?B?D", "ABCD", "?????", "A???F", "AB.DE",
                                           "a?c?e", "??????", "F?????", "A?C?E?", "???????",
                                           "ABCDEFA", "?A?A?A?", "ZZ", "Z??", "A1?", "A B"),
                         [](const auto& info) { return test::spelledCaseName(info.param); });

TEST_F(PatternSearchTest, SearchWithoutKnownLetterStartsWhereTheRotorSays) {
  SearchRotor rotor{5};
  // forEachMatch: start position 5 mod 3, start letter (5 + 2) mod 32; the rotor keeps the letter.
  EXPECT_EQ(search("???", rotor), rotorOrder(3, 2, 7));
  EXPECT_EQ(rotor.value, 7u);

  // collectCandidates: the rotor moves first, so the start position is 6 mod 3.
  rotor.value = 5;
  RecordingSink sink;
  std::uint32_t all[26];
  std::fill(std::begin(all), std::end(all), 0xFFFFFFFFu);
  store.collectCandidates(3, "   ", all, english, sink, rotor);
  EXPECT_EQ(sink.words, rotorOrder(3, 0, 7));
  EXPECT_EQ(rotor.value, 7u);

  // Searches with a known letter leave the rotor alone.
  search("A??", rotor);
  store.collectCandidates(3, "A  ", all, english, sink, rotor);
  EXPECT_EQ(rotor.value, 7u);
}

TEST_F(PatternSearchTest, GrepTextListsWordsInDisplayFormWithinTheLimit) {
  std::string text;
  SearchRotor rotor;
  // grepText returns false for a one-letter pattern and for a 26-character one, leaving text
  // empty.
  EXPECT_FALSE(grepText(store, "A", english, rotor, text));
  EXPECT_FALSE(grepText(store, std::string(26, '?'), english, rotor, text));
  EXPECT_TRUE(text.empty());

  const std::string stored = bruteForce("   ")[0];
  // A found word is listed with one trailing blank. A pattern with no match still returns true,
  // with empty text.
  ASSERT_TRUE(grepText(store, stored, english, rotor, text));
  EXPECT_EQ(text, stored + " ");
  ASSERT_TRUE(grepText(store, "zzz", english, rotor, text));
  EXPECT_EQ(text, "");

  // Many matches: the text holds the first ones in search order and stops before passing 2500.
  SearchRotor same = rotor;
  const std::vector<std::string> all = search("???????", same);
  // Each seven-letter word takes 8 characters with its blank, so this makes sure the
  // 2500-character limit is actually reached.
  ASSERT_GT(all.size() * 8, 2500u);
  ASSERT_TRUE(grepText(store, "???????", english, rotor, text));
  std::string expected;
  size_t k = 0;
  while (expected.size() + all[k].size() + 1 <= 2500) expected += all[k++] + " ";
  EXPECT_EQ(text, expected);
}

// Without a known letter each grep moves the rotor, so the second grep starts elsewhere and lists
// the same words in another order.
TEST_F(PatternSearchTest, GreppingTwiceWithoutKnownLettersChangesTheOrder) {
  SearchRotor rotor;
  std::string first;
  std::string second;
  ASSERT_TRUE(grepText(store, "??", english, rotor, first));
  ASSERT_TRUE(grepText(store, "??", english, rotor, second));
  EXPECT_NE(first, second);
  EXPECT_EQ(first.size(), second.size());
}

TEST_F(PatternSearchTest, CandidatesAreTheMatchesThatTheMasksAllow) { expectCandidatesAsBruteForce(9); }

TEST_F(PatternSearchTest, AMaskOfNothingAtAnOpenSquareOffersNoWord) {
  std::uint32_t masks[26];
  std::fill(std::begin(masks), std::end(masks), 0xFFFFFFFFu);
  // Square 2 gets an empty mask. It is open in each of the three patterns, so no word can pass.
  masks[2] = 0;
  for (const char* pattern : {"    ", "A   ", "AB  "}) {
    RecordingSink sink;
    SearchRotor rotor;
    store.collectCandidates(4, pattern, masks, english, sink, rotor);
    EXPECT_TRUE(sink.words.empty()) << pattern;
  }
}

TEST_F(PatternSearchTest, ARefusingPackEndsTheWalkOfTheCurrentChain) {
  std::uint32_t all[26];
  std::fill(std::begin(all), std::end(all), 0xFFFFFFFFu);
  RecordingSink three;
  three.refuseFrom = 3;
  SearchRotor rotor;
  // With 'A' known there is a single chain to walk, and the refusal at the third offer ends it
  // there.
  store.collectCandidates(5, "A    ", all, english, three, rotor);
  EXPECT_EQ(three.words.size(), 3u);

  // Without a known letter each of the start position's chains still gets its turn.
  RecordingSink none;
  // Every offer is refused, so each chain at the start position yields only its first word. Six
  // means each of A..F starts one chain at that position.
  none.refuseFrom = 0;
  store.collectCandidates(5, "     ", all, english, none, rotor);
  EXPECT_EQ(none.words.size(), 6u);  // one word for each of A..F
}

TEST_F(PatternSearchTest, LettersAtCollectsTheLettersOfTheFittingWords) { expectLettersAtAsBruteForce(13); }

// Removes about a third of the words, after which bucket 5 reports its pair masks as not exact.
// All searches must still agree with brute force over the kept words, and refreshPairMasks brings
// the exact state back.
TEST_F(PatternSearchTest, AfterRemovalsTheSearchesStayExact) {
  std::mt19937 random(21);
  std::vector<std::string> kept;
  for (const std::string& w : inserted) {
    if (random() % 3 == 0)
      ASSERT_TRUE(store.remove(w, english, ui)) << w;
    else
      kept.push_back(w);
  }
  inserted = kept;
  EXPECT_FALSE(store.bucket(5).pairsExact());
  expectLettersAtAsBruteForce(31);
  expectCandidatesAsBruteForce(37);
  for (std::string pattern : {"A?C??", "?B??E", "AB???"}) {
    SearchRotor rotor;
    const std::vector<std::string> found = search(pattern, rotor);
    std::replace(pattern.begin(), pattern.end(), '?', ' ');
    EXPECT_EQ(found, bruteForce(pattern));
  }
  store.refreshPairMasks();
  EXPECT_TRUE(store.bucket(5).pairsExact());
  expectLettersAtAsBruteForce(41);
  expectCandidatesAsBruteForce(43);
}

TEST_F(PatternSearchTest, LettersAtEdges) {
  // An empty bucket and no known letter: false, mask untouched.
  const std::string open(12, ' ');
  CrossingQuery empty{ucodes(open), 12, 3, kBlank, 0x10};
  EXPECT_FALSE(store.lettersAt(empty));
  EXPECT_EQ(empty.mask, 0x10u);

  // A letter already in the shared square sets exactly its bit, stored words or not.
  const std::string zed = "Z   ";
  CrossingQuery held{ucodes(zed), 4, 0, 'Z', 0};
  EXPECT_FALSE(store.lettersAt(held));
  EXPECT_EQ(held.mask, 1u << ('Z' & 0x1F));
  const std::string open12(12, ' ');
  CrossingQuery heldEmpty{ucodes(open12), 12, 5, 'Q', 0};
  EXPECT_FALSE(store.lettersAt(heldEmpty));
  EXPECT_EQ(heldEmpty.mask, 1u << ('Q' & 0x1F));

  // Crossing words longer than any stored word find nothing.
  const std::string open30(30, ' ');
  CrossingQuery tooLong{ucodes(open30), 30, 1, kBlank, 0};
  EXPECT_FALSE(store.lettersAt(tooLong));
  EXPECT_EQ(tooLong.mask, 0u);
}

TEST_F(PatternSearchTest, SearchesRunSideBySideOnOneStore) {
  const BogPoint& shared = store;
  // Each run has its own rotor and sinks, but all runs share one const store. Masks of 0x3E allow
  // only the codes of A..E.
  const auto work = [&](unsigned seed, std::vector<std::string>& log) {
    std::mt19937 random(seed);
    SearchRotor rotor;
    for (int round = 0; round < 200; ++round) {
      const int length = 2 + static_cast<int>(random() % 6);
      std::string pattern(static_cast<size_t>(length), ' ');
      for (char& c : pattern)
        if (random() % 3 == 0) c = static_cast<char>('A' + random() % 6);
      std::uint32_t masks[26];
      std::fill(std::begin(masks), std::end(masks), 0x3Eu);
      RecordingSink sink;
      shared.collectCandidatesCodes(length, ucodes(pattern), masks, sink, rotor);
      CrossingQuery query{ucodes(pattern), length, 0, kBlank, 0};
      shared.lettersAt(query);
      log.push_back(pattern + std::to_string(sink.words.size()) + "/" + std::to_string(query.mask));
    }
  };
  std::vector<std::string> alone;
  work(1, alone);
  std::vector<std::string> a;
  std::vector<std::string> b;
  std::thread first(work, 1u, std::ref(a));
  std::thread second(work, 1u, std::ref(b));
  first.join();
  second.join();
  // Two threads running the same seeded work at once must log exactly what the single run logged.
  EXPECT_EQ(a, alone);
  EXPECT_EQ(b, alone);
}

TEST(LongChains, ChainsOfMoreThan65535WordsStillServeAsAnchors) {
  // "AC" + four of sixteen letters and "DB" + four of sixteen letters: the chains of A at 0 and
  // of B at 1 hold 65536 words each, yet no word starts with "AB".
  std::string list;
  for (const char* prefix : {"AC", "DB"})
    for (int n = 0; n < 65536; ++n) {
      list += prefix;
      // Writes n as four base-16 digits over E..T, low digit first. Each prefix thus gives 65536
      // distinct words, the last being "DBTTTT".
      for (int k = 0, v = n; k < 4; ++k, v /= 16) list.push_back(static_cast<char>('E' + v % 16));
      list.push_back('\n');
    }
  ScratchDir dir;
  test::writeFile(dir.file("long.txt"), list);
  FakeUi ui;
  Language english;
  BogPoint store(200000);
  ASSERT_TRUE(store.load(dir.file("long.txt"), english, ui));
  // A count of 65536 does not fit in 16 bits, so these chains exceed that range.
  ASSERT_EQ(store.bucket(6).chain(0, 'A' & 0x1F).count, 65536);
  ASSERT_EQ(store.bucket(6).chain(1, 'B' & 0x1F).count, 65536);

  const std::string ab = "AB    ";
  // The bucket must report no word for the pattern "AB".
  EXPECT_FALSE(store.bucket(6).matches(ucodes(ab)));
  int found = 0;
  SearchRotor rotor;
  store.forEachMatch(6, "AB????", english, [&](const unsigned char*, int) { return ++found, true; }, rotor);
  EXPECT_EQ(found, 0);
  CrossingQuery query{ucodes(ab), 6, 2, kBlank, 0};
  EXPECT_FALSE(store.lettersAt(query));
  EXPECT_EQ(query.mask, 0u);
  store.forEachMatch(6, "AC????", english, [&](const unsigned char*, int) { return ++found, true; }, rotor);
  EXPECT_EQ(found, 65536);
  EXPECT_TRUE(store.contains("DBTTTT", english, ui));
  EXPECT_FALSE(store.contains("ABTTTT", english, ui));
}

class ChainExport : public ::testing::Test {
protected:
  // Fills a fresh store, exports its chains into 2til6.txt and returns the file text, in which
  // each written word is preceded by one blank.
  std::string exportOf(std::initializer_list<const char*> words) {
    BogPoint store(1000);
    for (const char* w : words) store.add(w, english, ui);
    SearchRotor rotor;
    EXPECT_TRUE(exportChains(store, english, rotor, dir.file("2til6.txt")));
    return test::readFile(dir.file("2til6.txt"));
  }

  FakeUi ui;
  Language english;
  ScratchDir dir;
};

TEST_F(ChainExport, WritesEverySixLetterWordReachedByGrowingInFront) {
  // AT -> BAT -> ABAT -> CABAT -> DCABAT (written), and -> ECABAT (written); XAT leads nowhere;
  // QQQQQQ is not reachable; EDCABAT lies beyond six letters.
  const std::string text =
      exportOf({"AT", "BAT", "XAT", "ABAT", "CABAT", "DCABAT", "ECABAT", "EDCABAT", "QQQQQQ", "BE", "ZBE"});
  // Both six-letter ends are reached, and the two may come in either order.
  EXPECT_TRUE(text == " DCABAT ECABAT" || text == " ECABAT DCABAT") << text;
}

TEST_F(ChainExport, WithoutTwoLetterWordsTheFileIsEmpty) {
  EXPECT_EQ(exportOf({"CAT", "DCABAT"}), "");
  // The file is created even when nothing is written to it.
  EXPECT_TRUE(std::filesystem::exists(dir.file("2til6.txt")));
}

TEST_F(ChainExport, AnUnwritablePlaceGivesFalseWithoutAMessage) {
  BogPoint store(1000);
  store.add("AT", english, ui);
  SearchRotor rotor;
  EXPECT_FALSE(exportChains(store, english, rotor, dir.file("missing/2til6.txt")));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ChainExport, WordsWithTheLetterShownAsABracketAreExportedToo) {
  // Under English the broken bar is a letter (code 0x5D) that shows as ']'.
  const std::string text = exportOf({"A\xA6", "BA\xA6", "CBA\xA6", "DCBA\xA6", "EDCBA\xA6"});
  // Only the six-letter end is written. The shorter words of the chain only carry the growth
  // toward it.
  EXPECT_EQ(text, " EDCBA]");
}

TEST(PatternWithForeignCharacter, MatchesNothingInAnyLanguage) {
  FakeUi ui;
  for (const int id : {lang::English, lang::Icelandic, lang::Danish}) {
    Language language;
    language.applyLanguage(id, ui);
    BogPoint store(1000);
    // Under Icelandic A gives Á (letter index 0), the chain a code 0 would pick.
    for (const char* w : {"AB", "AD", "BA"}) store.add(w, language, ui);
    SearchRotor rotor;
    // Each pattern has a character the language does not map, in the first or the second square,
    // and none of them may match.
    for (const char* pattern : {"1?", "1B", "?1", "A\x80", "-?"}) {
      int found = 0;
      store.forEachMatch(2, pattern, language, [&](const unsigned char*, int) { return ++found, true; },
                         rotor);
      EXPECT_EQ(found, 0) << Language::name(id) << " '" << pattern << "'";
    }
    int found = 0;
    store.forEachMatch(2, "A?", language, [&](const unsigned char*, int) { return ++found, true; }, rotor);
    // "A?" must still find AB and AD in each language.
    EXPECT_EQ(found, 2) << Language::name(id);
  }
}

}  // namespace
}  // namespace ravlo
