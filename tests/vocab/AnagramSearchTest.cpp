// Every kind of anagram search against a brute-force enumeration, over a table of parameters.
#include <gtest/gtest.h>

#include <random>

#include "AnagramTestSupport.h"

namespace ravlo::test {
namespace {

// Hand-made vocabulary, mostly spelled from the letters of "listen", "tassel" and "tenets", so
// that the cases below have many multi-word answers. The same words feed both the searched
// vocabulary and the brute-force reference.
const std::vector<std::string> kHandWords = {
    "is",    "it",     "in",     "si",     "ti",     "ten",    "net",   "nets",  "tens",
    "sent",  "nest",   "lie",    "lies",   "tie",    "ties",   "sit",   "its",   "tin",
    "tins",  "lint",   "list",   "slit",   "silt",   "tile",   "tiles", "isle",  "lest",
    "let",   "lets",   "line",   "lines",  "lens",   "nil",    "sin",   "ins",   "inn",
    "stile", "islet",  "inlet",  "inlets", "listen", "silent", "enlist", "tinsel", "set",
    "tee",   "see",    "sees",   "teen",   "teens",  "tent",   "tents", "lean",  "neat",
    "ant",   "ants",   "tan",    "tans",   "east",   "seat",   "sate",  "eat",   "eats",
    "tea",   "teas",   "ate",    "sea",    "at",     "as",     "ta",    "tassel", "tenets"};

// Text to search, and the word used when the same text is run as a given-word search.
struct Case {
  std::string text;
  std::string given;
};

// The cases cover spaced doubled letters ("ee ss tt nn ii"), a one-letter given word, a text with
// letters no stored word uses ("a steel tin"), and mixed case ("LiStEn") given in full.
const std::vector<Case> kHandCases = {
    {"listen", "ten"},       {"tinsel lint", "lint"}, {"silent sea", "sea"},
    {"a steel tin", "tin"},  {"lean tiles", "lean"},  {"ee ss tt nn ii", "nest"},
    {"i listen", "i"},       {"eat it", "tie"},       {"tenets tassel", "seat"},
    {"LiStEn", "listen"}};

// A list with entries the text cannot hold, an entry with a blank, a repeated entry and an
// entry that uses all the letters of "listen".
const char kList[] = "lie\nsit down\nten\nzzz\nis\nlisten\nten\n\n  \neat\n";

// Length range and word limit only; maxAnswers is fixed at 0 in params().
struct ParamRow {
  int minLength;
  int maxLength;
  int maxWords;
};

// Gives names such as min2_max4_words5.
std::string paramName(const testing::TestParamInfo<ParamRow>& info) {
  return "min" + std::to_string(info.param.minLength) + "_max" + std::to_string(info.param.maxLength) +
         "_words" + std::to_string(info.param.maxWords);
}

class AnagramAgainstBruteForce : public testing::TestWithParam<ParamRow> {
protected:
  // The comparison with the brute force needs every answer, so this fixture relies on a maxAnswers
  // of 0 not capping the count.
  AnagramParams params() const {
    AnagramParams p;
    p.minLength = GetParam().minLength;
    p.maxLength = GetParam().maxLength;
    p.maxWords = GetParam().maxWords;
    p.maxAnswers = 0;
    return p;
  }

  std::vector<std::string> run(const BogPoint& vocab, AnagramKind kind, const std::string& text,
                               const std::string& given, const std::string& listPath) {
    // Each run uses a fresh list, UI and output, so no loaded list or earlier lines carry over
    // between kinds or cases.
    AnagramRequest r;
    r.kind = kind;
    r.text = text;
    r.given = given;
    r.listPath = listPath;
    r.params = params();
    MemoryOutput out;
    AnagramList list;
    FakeUi ui;
    const AnagramResult res = findAnagrams(r, vocab, language, list, ui, out);
    // The reported count must match the lines written. A refused given word must never open the
    // output; otherwise the no-answer sentence is written exactly when there are no lines.
    EXPECT_EQ(res.answers, static_cast<int>(out.lines.size()));
    if (res.status == AnagramStatus::GivenNotInText)
      EXPECT_FALSE(out.opened);
    else
      EXPECT_EQ(out.noAnswer.empty(), !out.lines.empty());
    return out.lines;
  }

  std::vector<std::string> expectStandard(const BruteForce& bf, const std::string& text) {
    BruteForce::Counts c;
    // Text the brute force cannot count (countsOf fails) is expected to give no answers at all.
    if (!bf.countsOf(text, c)) return {};
    return bf.spell(c, params(), params().maxWords);
  }

  std::vector<std::string> expectGiven(const BruteForce& bf, const std::string& text,
                                       const std::string& given) {
    BruteForce::Counts t, g;
    if (!bf.countsOf(text, t) || !bf.countsOf(given, g)) return {};
    // Subtracts the given word's counts from the text's in each of the 32 slots. Any slot going
    // negative means the text cannot supply the given word, so there are no lines.
    for (size_t i = 0; i < 32; ++i)
      if ((t[i] -= g[i]) < 0) return {};
    std::string prefix;
    for (char c : given) prefix += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<std::string> out;
    // The remainder is spelled with a word argument two below the limit, and each line starts with
    // the upper-cased given word. Example: "listen" minus "ten" leaves L, I, S, so "lis" gives
    // "TEN LIS".
    for (const auto& l : bf.spell(t, params(), params().maxWords - 2)) out.push_back(prefix + " " + l);
    return out;
  }

  std::vector<std::string> expectList(const BruteForce& bf, const std::string& text,
                                      const std::vector<std::string>& entries) {
    BruteForce::Counts t;
    if (!bf.countsOf(text, t)) return {};
    std::vector<std::string> out;
    // Each entry is tried on its own copy of the text's counts, so one entry never uses letters
    // another took. A repeated entry adds its lines again.
    for (const auto& e : entries) {
      BruteForce::Counts rest = t;
      bool ok = true;
      // Letters are slotted by toupper(c) & 31, so 'e' and 'E' share a slot. Example: entry "ten"
      // on "listen" takes one T, E and N and leaves L, I, S; "zzz" drives its slot negative and is
      // skipped.
      for (char c : e) ok = ok && --rest[static_cast<size_t>(std::toupper(c) & 31)] >= 0;
      if (!ok) continue;
      std::string prefix;
      for (char c : e) prefix += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      for (const auto& l : bf.spell(rest, params(), params().maxWords - 1)) out.push_back(prefix + " " + l);
    }
    return out;
  }

  void checkAllKinds(const std::vector<std::string>& words, const std::vector<Case>& cases) {
    auto vocab = makeVocabulary(words, language);
    BruteForce bf(words, language);
    ScratchDir dir;
    const std::string listPath = dir.write("list.txt", kList);
    // These are kList as it is expected to be read: "sit down" up to its blank, empty and blank
    // lines dropped, and the second "ten" kept. The verb and list searches both read the same
    // file, so both expect the same lines.
    const std::vector<std::string> entries = {"lie", "sit", "ten", "zzz", "is", "listen", "ten", "eat"};
    int answers = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE("text '" + c.text + "' given '" + c.given + "'");
      const auto standard = run(*vocab, AnagramKind::Standard, c.text, "", "");
      EXPECT_EQ(sorted(standard), sorted(expectStandard(bf, c.text)));
      EXPECT_EQ(sorted(run(*vocab, AnagramKind::GivenWord, c.text, c.given, "")),
                sorted(expectGiven(bf, c.text, c.given)));
      EXPECT_EQ(sorted(run(*vocab, AnagramKind::Verb, c.text, "", listPath)),
                sorted(expectList(bf, c.text, entries)));
      EXPECT_EQ(sorted(run(*vocab, AnagramKind::List, c.text, "", listPath)),
                sorted(expectList(bf, c.text, entries)));
      // Only standard answers are tallied; they are what the check below needs to be non-zero.
      answers += static_cast<int>(standard.size());
    }
    // The table is only worth something if it finds answers.
    EXPECT_GT(answers, 0);
    RecordProperty("answers", answers);
  }

  Language language;
};

TEST_P(AnagramAgainstBruteForce, HandPickedWords) { checkAllKinds(kHandWords, kHandCases); }

TEST_P(AnagramAgainstBruteForce, RandomWordsOverFewLetters) {
  // The seed mixes in the row's parameters, so each row gets its own words and texts, and every
  // run of that row gets the same ones.
  std::mt19937 rng(20240611u + static_cast<unsigned>(GetParam().maxWords * 31 + GetParam().minLength));
  const std::string letters = "aeilnst";
  auto pick = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += letters[rng() % letters.size()];
    return s;
  };
  std::vector<std::string> words;
  // 160 words of 2 to 6 letters over seven letters; repeated words are possible and go into both
  // vocabulary and reference.
  for (int i = 0; i < 160; ++i) words.push_back(pick(2 + static_cast<int>(rng() % 5)));
  std::vector<Case> cases;
  for (int i = 0; i < 8; ++i) {
    const std::string text = pick(6 + static_cast<int>(rng() % 5));
    // The given word is the text's first two letters, so the text can always supply it.
    cases.push_back({text, text.substr(0, 2)});
  }
  // Texts made of stored words, scrambled, so that every setting has answers to find.
  for (int i = 0; i < 4; ++i) {
    // The first scrambled text is one stored word and the others are two, so a standard search
    // always has some answer within a word limit of 2 or more.
    std::string text = words[rng() % words.size()];
    if (i > 0) text += " " + words[rng() % words.size()];
    std::shuffle(text.begin(), text.end(), rng);
    cases.push_back({text, words[rng() % words.size()]});
  }
  checkAllKinds(words, cases);
}

// The rows include narrow length ranges (2 to 4, 3 to 5), a minimum of 4, and word limits from 1
// to 6.
INSTANTIATE_TEST_SUITE_P(Parameters, AnagramAgainstBruteForce,
                         testing::Values(ParamRow{1, 25, 3}, ParamRow{2, 25, 4}, ParamRow{3, 25, 3},
                                         ParamRow{2, 4, 5}, ParamRow{3, 5, 2}, ParamRow{1, 6, 6},
                                         ParamRow{2, 25, 1}, ParamRow{4, 25, 3}, ParamRow{1, 25, 2}),
                         paramName);

}  // namespace
}  // namespace ravlo::test
