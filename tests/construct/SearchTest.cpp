// Tests of the construction search: the sampling rule, the return timer, the search steps and
// their edge cases, the tear-down keys, and a property test over many small grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <map>
#include <set>

#include "SearchTestGrids.h"
#include "construct/Search.h"
#include "support/FakeUi.h"

namespace ravlo::searchtest {

using test::FakeUi;

namespace {

class FakeTicks : public TickSource {
public:
  std::int64_t now = 0;
  std::int64_t nowMs() override { return now; }
};

// A search context with a fixed clock over the given vocabulary.
struct Fixture {
  FakeUi ui;
  Language english;
  BogPoint store{2000};
  FakeTicks ticks;

  void add(std::initializer_list<const char*> words) {
    for (const char* w : words) ASSERT_TRUE(store.add(w, english, ui)) << w;
  }
  // A fresh context (the previous one is dropped).
  SearchContext& context(std::uint64_t seed = 1) {
    ctx = std::make_unique<SearchContext>(store, english, ui, seed);
    ctx->setTickSource(&ticks);
    return *ctx;
  }
  std::unique_ptr<SearchContext> ctx;
};

// Three-letter words: 26 * n distinct ones ending in Z.
void addThreeLetterWords(Fixture& f, int n) {
  for (int i = 0; i < n; ++i) {
    const char w[4] = {static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26), 'Z', 0};
    ASSERT_TRUE(f.store.add(w, f.english, f.ui));
  }
}

TEST(SearchPack, KeepLimitTenAcceptAllBudgetTenKeepsTenAndStopsAfterTenReplacements) {
  Fixture f;
  // 100 words with Q in front: one chain, so the first refusal ends the enumeration.
  for (int i = 0; i < 100; ++i) {
    const char w[4] = {'Q', static_cast<char>('A' + i / 10), static_cast<char>('A' + i % 10), 0};
    ASSERT_TRUE(f.store.add(w, f.english, f.ui));
  }
  SearchContext& ctx = f.context();
  FuzzyParameters p;
  p.keepLimit = 10;
  p.acceptPercent = 100;
  p.replaceBudget = 10;
  ctx.setParameters(p);
  Simpelarr g = gridOf({"Q  "}, f.ui);
  g.scanSlots();
  EtOrd* slot = g.findSlot(0, 0, kHorizontal);
  ASSERT_NE(slot, nullptr);
  g.readSlot(*slot);
  ASSERT_TRUE(ctx.gatherCandidates(g, *slot));
  EXPECT_EQ(ctx.pack().count, 10);
  EXPECT_EQ(ctx.remainingBudget(), 0);
  EXPECT_EQ(ctx.pack().offered, 21);  // 10 kept, 10 replacing, the 21st refused
  std::set<std::string> kept;
  for (int k = 0; k < 10; ++k) {
    const auto* w = ctx.pack().words + k * 4;
    EXPECT_EQ(w[0], 'Q');
    EXPECT_EQ(w[3], 0);
    kept.insert(std::string(reinterpret_cast<const char*>(w), 3));
  }
  EXPECT_GE(kept.size(), 2u);
}

TEST(SearchPack, NoReplacementsWithoutChanceAndTheBufferNeverOverruns) {
  Fixture f;
  // 1200 words of 25 letters: more than the 30000-byte pack can hold.
  for (int i = 0; i < 1200; ++i) {
    std::string w(25, 'A');
    w[0] = static_cast<char>('A' + i % 26);
    w[1] = static_cast<char>('A' + (i / 26) % 26);
    w[2] = static_cast<char>('A' + i / 676);
    ASSERT_TRUE(f.store.add(w, f.english, f.ui));
  }
  SearchContext& ctx = f.context();
  FuzzyParameters p;
  p.keepLimit = 5000;  // more than a file should hold; bounded to what the pack can keep
  p.acceptPercent = 0;
  p.replaceBudget = 3;
  ctx.setParameters(p);
  EXPECT_EQ(ctx.parameters().keepLimit, kMaxKeepLimit);
  Simpelarr g = gridOf({std::string(25, ' ')}, f.ui);
  g.scanSlots();
  EtOrd* slot = g.findSlot(0, 0, kHorizontal);
  ASSERT_TRUE(ctx.gatherCandidates(g, *slot));
  EXPECT_EQ(ctx.pack().count, kMaxKeepLimit);
  EXPECT_LE(ctx.pack().count * 26, kPackBytes);
  EXPECT_EQ(ctx.pack().offered, 1200);  // every word offered, none refused
  EXPECT_EQ(ctx.remainingBudget(), 3);  // and no replacement made
}

struct TimerStep {
  std::int64_t at;
  int expected;
};

struct TimerCase {
  const char* name;
  FuzzyParameters params;
  std::vector<TimerStep> steps;
};

class ReturnTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(ReturnTimer, GivesSmallReturnsThenABigOne) {
  Fixture f;
  SearchContext& ctx = f.context();
  ctx.setParameters(GetParam().params);
  for (const TimerStep& s : GetParam().steps) {
    f.ticks.now = s.at;
    EXPECT_EQ(ctx.returnTimer(), s.expected) << "at " << s.at;
  }
}

FuzzyParameters timed(int small, int seconds, int before, int big) {
  FuzzyParameters p;
  p.smallReturn = small;
  p.smallReturnSeconds = seconds;
  p.smallReturnsBeforeBig = before;
  p.bigReturn = big;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReturnTimer,
    ::testing::Values(
        TimerCase{"StartValuesNeverReturn", FuzzyParameters{},
                  {{1000, 0}, {5000, 0}, {90000, 0}, {90001, 0}}},
        TimerCase{"TwoSmallThenBig",
                  timed(3, 2, 2, 7),
                  {{0, 0}, {2000, 0}, {2001, 3}, {3000, 0}, {4002, 3}, {6003, 7}, {8004, 3}}},
        TimerCase{"ClockStartsAtFirstCall", timed(1, 1, 9, 9), {{50000, 0}, {51000, 0}, {51001, 1}}},
        TimerCase{"NegativeReturnsFromAFileNeverCountAsSuccess",
                  timed(-5, 1, 1, -9),
                  {{0, 0}, {1001, 0}, {2002, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchSteps, WalkThatStartsWithItsEndIsCompleteAtOnce) {
  Fixture f;
  SearchContext& ctx = f.context();
  Simpelarr g = gridOf({"   "}, f.ui);
  Walk walk = walkOf({});
  EXPECT_EQ(ctx.runSearch(g, walk, false), 1);
  EXPECT_EQ(rowsOf(g), (std::vector<std::string>{"   "}));
}

TEST(SearchSteps, CrossingThatAllowsNoLetterGivesMinusRc) {
  Fixture f;
  f.add({"ABC", "ABD", "QA", "QB"});
  SearchContext& ctx = f.context();
  // The last square of the row crosses a column that must end in Z: no word does.
  Simpelarr g = gridOf({"   ", "##Z"}, f.ui);
  Walk walk = walkOf({{0, 0, 0, 3}});
  EXPECT_EQ(ctx.runSearch(g, walk, false), -3);
  EXPECT_EQ(rowsOf(g), (std::vector<std::string>{"   ", "##Z"}));
  EXPECT_EQ(walk.stops[0].visits, 1);
  EXPECT_TRUE(f.ui.messages.empty());
}

TEST(SearchSteps, OneSquareSlots) {
  Fixture f;
  f.add({"AB"});
  SearchContext& ctx = f.context();
  // A full one-square slot needs no word; a blank one can never be filled.
  Simpelarr full = gridOf({"Q#", "##"}, f.ui);
  Walk w1 = walkOf({{0, 0, 0, 5}});
  EXPECT_EQ(ctx.runSearch(full, w1, false), 1);
  Simpelarr blank = gridOf({" #", "##"}, f.ui);
  Walk w2 = walkOf({{0, 0, 0, 5}});
  EXPECT_EQ(ctx.runSearch(blank, w2, false), -5);
}

TEST(SearchSteps, SecondSlotSkipsTheWordOfTheFirst) {
  Fixture f;
  f.add({"CAT"});
  SearchContext& ctx = f.context();
  Simpelarr g = gridOf({"   ", "###", "   "}, f.ui);
  Walk walk = walkOf({{0, 0, 0}, {0, 2, 0}});
  EXPECT_EQ(ctx.runSearch(g, walk, false), 0);
  EXPECT_EQ(rowsOf(g), (std::vector<std::string>{"   ", "###", "   "}));

  Fixture f2;
  f2.add({"CAT", "DOG"});
  SearchContext& ctx2 = f2.context();
  Simpelarr g2 = gridOf({"   ", "###", "   "}, f2.ui);
  Walk walk2 = walkOf({{0, 0, 0}, {0, 2, 0}});
  EXPECT_EQ(ctx2.runSearch(g2, walk2, false), 1);
  const auto rows = rowsOf(g2);
  EXPECT_NE(rows[0], rows[2]);
  EXPECT_TRUE(rows[0] == "CAT" || rows[0] == "DOG");
  EXPECT_TRUE(rows[2] == "CAT" || rows[2] == "DOG");
}

TEST(SearchSteps, FullSlotMustBeAWordAndNotARepeat) {
  Fixture f;
  f.add({"CAT", "DOG"});
  SearchContext& ctx = f.context();
  Simpelarr notAWord = gridOf({"CAX"}, f.ui);
  Walk w1 = walkOf({{1, 0, 0}});
  EXPECT_EQ(ctx.runSearch(notAWord, w1, false), 0);
  Simpelarr repeat = gridOf({"CAT", "###", "CAT"}, f.ui);
  Walk w2 = walkOf({{0, 2, 0}});
  EXPECT_EQ(ctx.runSearch(repeat, w2, false), 0);
  Simpelarr fine = gridOf({"CAT", "###", "DOG"}, f.ui);
  Walk w3 = walkOf({{0, 0, 0}, {2, 2, 0}});
  EXPECT_EQ(ctx.runSearch(fine, w3, false), 1);
}

// A slot its crossings fill square by square is a word, but it is not among the walk's stops:
// here the middle row can only come out as a copy of one of the two columns. Such a grid is no
// crossword; with a third word the row has a word of its own.
TEST(SearchSteps, SlotFilledByItsCrossingsMayNotRepeatAWord) {
  const std::vector<std::string> rows = {" # ", " X ", " # "};
  {
    Fixture f;
    f.add({"AXA", "XXX"});
    SearchContext& ctx = f.context();
    Simpelarr g = gridOf(rows, f.ui);
    Walk walk = walkOf({{0, 0, 1}, {2, 0, 1}});
    EXPECT_EQ(ctx.runSearch(g, walk, false), 0);
    EXPECT_EQ(rowsOf(g), rows);
  }
  {
    Fixture f;
    f.add({"AXA", "BXB", "XXX"});
    SearchContext& ctx = f.context();
    Simpelarr g = gridOf(rows, f.ui);
    Walk walk = walkOf({{0, 0, 1}, {2, 0, 1}});
    EXPECT_EQ(ctx.runSearch(g, walk, false), 1);
    EXPECT_EQ(rowsOf(g)[1], "XXX");
  }
}

TEST(SearchSteps, WalkErrorsAreToldAndTheTryGoesOn) {
  Fixture f;
  f.add({"AB", "CD"});
  SearchContext& ctx = f.context();
  {
    Simpelarr g = gridOf({"  ", "##"}, f.ui);
    Walk walk = walkOf({{5, 0, 0}});
    EXPECT_EQ(ctx.runSearch(g, walk, false), 0);
    Walk above = walkOf({{0, -1, 0}});  // a row above the grid is never read
    EXPECT_EQ(ctx.runSearch(g, above, false), 0);
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(f.ui.messages[0].text, "Funcion Fravej2 is bad called\nA you using a related walk ?");
    EXPECT_EQ(f.ui.messages[0].caption, "Building");
    EXPECT_EQ(f.ui.messages[1].caption, "Building");
  }
  f.ui.messages.clear();
  {
    // A stop on a clue square is skipped with a message; the next stop is searched.
    Simpelarr g = gridOf({"  ", "##"}, f.ui);
    Walk walk = walkOf({{1, 1, 0}, {0, 0, 0}});
    EXPECT_EQ(ctx.runSearch(g, walk, false), 1);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Trying to find solution in a clue-square\nError in walk");
    EXPECT_EQ(f.ui.messages[0].caption, "(1,1)");
    EXPECT_TRUE(rowsOf(g)[0] == "AB" || rowsOf(g)[0] == "CD");
  }
  f.ui.messages.clear();
  {
    // One square past the last column is taken back into the grid, where nothing is found.
    Simpelarr g = gridOf({" ##", "###", "###"}, f.ui);
    Walk walk = walkOf({{3, 0, 0}});
    EXPECT_EQ(ctx.runSearch(g, walk, false), kNoSlotForStop);
    EXPECT_EQ(f.ui.captions(), (std::vector<std::string>{"Correct the walk", "Interupt"}));
    EXPECT_EQ(f.ui.messages[1].text, "Cannet find ord in struct skafordet\nEror in walk");
  }
}

TEST(SearchSteps, SlotLongerThanTheQueryIsRefused) {
  Fixture f;
  SearchContext& ctx = f.context();
  Simpelarr g = gridOf({std::string(27, ' ')}, f.ui);
  Walk walk = walkOf({{0, 0, 0}});
  EXPECT_EQ(ctx.runSearch(g, walk, false), kSearchRefused);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text,
            "A word slot of 27 squares starts at column 1, row 1\n"
            "The search can fill word slots of at most 26 squares");
  EXPECT_EQ(f.ui.messages[0].caption, "Cannot build");
  // A full one is a given word and stands.
  Simpelarr given = gridOf({std::string(30, 'A')}, f.ui);
  EXPECT_TRUE(slotsFitSearch(given, f.ui));
}

// 30 separate three-letter slots, one per row pair; plenty of words, so every slot fills.
struct Ladder {
  Fixture f;
  std::vector<std::string> rows;
  Walk walk;
  explicit Ladder(int words = 60) {
    addThreeLetterWords(f, words);
    for (int r = 0; r < 30; ++r) {
      rows.push_back("   #   ");
      rows.push_back("#######");
    }
    rows.resize(50);
    walk = Walk{};
    for (int k = 0; k < 30; ++k) {
      Vejstop s;
      s.column = (k % 2) * 4;
      s.row = 2 * (k / 2);
      s.length = 0;
      walk.stops.push_back(s);
    }
    walk.stops.push_back(Vejstop{});
    walk.renumber();
  }
};

struct TearDownCase {
  const char* name;
  int key;
  int levels;
};

class TearDownKeys : public ::testing::TestWithParam<TearDownCase> {};

TEST_P(TearDownKeys, UndoTheirNumberOfLevels) {
  Ladder l;
  SearchContext& ctx = l.f.context();
  Simpelarr g = gridOf(l.rows, l.f.ui);
  l.f.ui.keys = {GetParam().key};
  ctx.setStepCounter(128 - 26);  // the key poll comes at the 26th stop
  EXPECT_EQ(ctx.runSearch(g, l.walk, false), 1);
  const int m = GetParam().levels;
  for (int k = 1; k <= 30; ++k) {
    const int expected = (k >= 26 - m && k <= 26) ? 2 : 1;
    EXPECT_EQ(l.walk.stops[static_cast<size_t>(k - 1)].visits, expected) << "stop " << k;
  }
  ASSERT_FALSE(l.f.ui.progress.empty());
  EXPECT_EQ(l.f.ui.progress[0].statusText, "Walk-stop: 26 (4,24) Up 0");
  EXPECT_EQ(l.f.ui.progress[0].statusLine,
            "Building: Saved: 0  try 0    Stop with the Ecs-key          ");
  EXPECT_EQ(l.f.ui.progress[0].gridRows.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(Table, TearDownKeys,
                         ::testing::Values(TearDownCase{"One", '1', 2}, TearDownCase{"Four", '4', 8},
                                           TearDownCase{"Nine", '9', 18},
                                           TearDownCase{"Zero", '0', 20},
                                           TearDownCase{"KeypadZero", keys::Numpad0, 20},
                                           TearDownCase{"OtherKeyOnlyShows", 'x', -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SearchKeys, TearDownBeyondTheTopEndsTheTry) {
  Ladder l;
  SearchContext& ctx = l.f.context();
  Simpelarr g = gridOf(l.rows, l.f.ui);
  l.f.ui.keys = {'9'};
  ctx.setStepCounter(128 - 10);  // at the 10th stop, 18 levels asked for
  EXPECT_EQ(ctx.runSearch(g, l.walk, false), -(18 - 9));
  EXPECT_EQ(rowsOf(g), l.rows);
}

TEST(SearchKeys, EscStopsBelowMinus200AndRestoresTheGrid) {
  Ladder l;
  SearchContext& ctx = l.f.context();
  Simpelarr g = gridOf(l.rows, l.f.ui);
  l.f.ui.keys = {keys::Escape};
  ctx.setStepCounter(128 - 26);
  const int r = ctx.runSearch(g, l.walk, false);
  EXPECT_LT(r, kInterruptBelow);
  EXPECT_EQ(r, kSearchInterrupted + 25);
  EXPECT_EQ(rowsOf(g), l.rows);
}

TEST(SearchKeys, TimedReturnGoesBackAndSetsTheStepCounter) {
  Ladder l;
  SearchContext& ctx = l.f.context();
  ctx.setParameters(timed(4, 1, 5, 9));
  EXPECT_EQ(ctx.returnTimer(), 0);  // the clock starts
  l.f.ticks.now = 5000;
  Simpelarr g = gridOf(l.rows, l.f.ui);
  ctx.setStepCounter(128 - 26);
  EXPECT_EQ(ctx.runSearch(g, l.walk, false), 1);
  for (int k = 1; k <= 30; ++k)
    EXPECT_EQ(l.walk.stops[static_cast<size_t>(k - 1)].visits, k >= 22 && k <= 26 ? 2 : 1) << k;
  // 4 after the return, then one step each for stops 22..30.
  EXPECT_EQ(ctx.stepCounter(), 4 + 9);
  EXPECT_EQ(l.f.ui.pollCount, 1);
}

TEST(SearchKeys, SimpleModeDrawsProgressWithoutAKey) {
  Ladder l;
  SearchContext& ctx = l.f.context();
  ctx.simpleMode = true;
  ctx.writtenCount = 3;
  ctx.tryCount = 12;
  ctx.startTime = "Wed Jun 30 21:49:08 1993";
  Simpelarr g = gridOf(l.rows, l.f.ui);
  ctx.setStepCounter(128 - 5);
  EXPECT_EQ(ctx.runSearch(g, l.walk, false), 1);
  ASSERT_EQ(l.f.ui.progress.size(), 1u);
  EXPECT_EQ(l.f.ui.progress[0].statusText, "");
  EXPECT_EQ(l.f.ui.progress[0].statusLine,
            "Building: Saved: 3  try 12    Stop with the Ecs-key          ");
  EXPECT_EQ(l.f.ui.progress[0].startTime, "Wed Jun 30 21:49:08 1993");
  EXPECT_EQ(l.f.ui.progress[0].gridRows[0].size(), 7u);
}

TEST(SearchSeeds, SeedsGoIntoTheHeaderSlotsOrTheFirstTwoStops) {
  Fixture f;
  SearchContext& ctx = f.context(5);
  Simpelarr g = gridOf({"     ", "#####", "     ", "#####", "     "}, f.ui);
  // No words at all: nothing can be filled, but the seeds are placed before the search.
  Walk walk = walkOf({{0, 4, 0}, {0, 2, 0}});
  walk.header = {0, 0, 0, 0, 0, 0};
  ctx.runSearch(g, walk, true);
  const auto rows = rowsOf(g);
  auto letters = [](const std::string& r) {
    return std::count_if(r.begin(), r.end(), [](char c) { return c != ' '; });
  };
  EXPECT_EQ(letters(rows[0]), 0);
  EXPECT_EQ(letters(rows[2]), 1);
  EXPECT_EQ(letters(rows[4]), 1);

  Simpelarr h = gridOf({"     ", "#####", "     ", "#####", "     "}, f.ui);
  walk.header = {3, 0, 0, -1, 0, 0};  // seed 1 names the top row; no seed 2
  ctx.runSearch(h, walk, true);
  EXPECT_EQ(letters(rowsOf(h)[0]), 1);
  EXPECT_EQ(letters(rowsOf(h)[2]) + letters(rowsOf(h)[4]), 0);

  // A walk whose second stop is its end has no second seed slot.
  Simpelarr k = gridOf({"     "}, f.ui);
  Walk one = walkOf({{0, 0, 0}});
  one.header = {-1, 0, 0, 0, 0, 0};
  ctx.runSearch(k, one, true);
  EXPECT_EQ(letters(rowsOf(k)[0]), 0);
  EXPECT_TRUE(f.ui.messages.empty());
}

// A UI that stops the search with Esc after a number of key polls, so no try runs for ever.
class PatientUi : public FakeUi {
public:
  explicit PatientUi(int polls) : m_polls(polls) {}
  int pollKey() override { return ++pollCount > m_polls ? keys::Escape : keys::None; }

private:
  int m_polls;
};

// Every run of two or more squares along one direction, as text.
std::vector<std::string> runsOf(const std::vector<std::string>& rows) {
  std::vector<std::string> runs;
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  auto collect = [&](auto at, int lines, int along) {
    for (int l = 0; l < lines; ++l) {
      std::string run;
      for (int i = 0; i <= along; ++i) {
        const char ch = i < along ? at(l, i) : '#';
        if (ch != '#') {
          run.push_back(ch);
          continue;
        }
        if (run.size() >= 2) runs.push_back(run);
        run.clear();
      }
    }
  };
  collect([&](int r, int c) { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }, h, w);
  collect([&](int c, int r) { return rows[static_cast<size_t>(r)][static_cast<size_t>(c)]; }, w, h);
  return runs;
}

TEST(SearchProperty, CompleteGridsHoldOnlyListedWordsOnceAndFailuresRestoreTheGrid) {
  int complete = 0;
  int failed = 0;
  for (int trial = 0; trial < 400; ++trial) {
    RandomSource rnd(static_cast<std::uint64_t>(trial) + 100);
    const int w = 3 + rnd.below(4);
    const int h = 3 + rnd.below(4);
    // A random solution over a small alphabet, so that repeats are likely.
    std::vector<std::string> solution(static_cast<size_t>(h), std::string(static_cast<size_t>(w), ' '));
    for (auto& row : solution)
      for (char& ch : row) ch = rnd.below(100) < 20 ? '#' : static_cast<char>('A' + rnd.below(5));
    // A square alone in both directions could never be filled: make it a clue square.
    auto at = [&](int c, int r) {
      return c < 0 || r < 0 || c >= w || r >= h ? '#' : solution[static_cast<size_t>(r)][static_cast<size_t>(c)];
    };
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c)
        if (at(c - 1, r) == '#' && at(c + 1, r) == '#' && at(c, r - 1) == '#' && at(c, r + 1) == '#')
          solution[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';

    PatientUi ui(400);
    Language english;
    BogPoint store(2000);
    std::set<std::string> words;
    for (const std::string& run : runsOf(solution)) words.insert(run);
    for (int extra = 0; extra < 10; ++extra) {
      std::string word(static_cast<size_t>(2 + rnd.below(w > h ? w - 1 : h - 1)), ' ');
      for (char& ch : word) ch = static_cast<char>('A' + rnd.below(5));
      words.insert(word);
    }
    for (const std::string& word : words) store.add(word, english, ui);

    std::vector<std::string> start = solution;
    for (auto& row : start)
      for (char& ch : row)
        if (ch != '#') ch = ' ';
    Simpelarr forWalk = gridOf(start, ui);
    Walk walk;
    makeAutomaticWalk(walk, forWalk);
    Simpelarr plain = gridOf(start, ui);
    optimizeWalk(walk, plain);

    SearchContext ctx(store, english, ui, static_cast<std::uint64_t>(trial));
    Simpelarr g = gridOf(start, ui);
    const int r = ctx.runSearch(g, walk, false);
    const std::vector<std::string> rows = rowsOf(g);
    if (r > 0) {
      ++complete;
      std::set<std::string> seen;
      for (const std::string& run : runsOf(rows)) {
        EXPECT_TRUE(words.count(run)) << "trial " << trial << ": " << run;
        EXPECT_TRUE(seen.insert(run).second) << "trial " << trial << ": twice " << run;
      }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
          EXPECT_EQ(ch == '#', start[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
          EXPECT_NE(ch, ' ') << "trial " << trial;
        }
    } else {
      ++failed;
      EXPECT_EQ(rows, start) << "trial " << trial << " result " << r;
    }
    EXPECT_TRUE(ui.messages.empty()) << "trial " << trial << ": " << ui.messages[0].text;
  }
  // Both outcomes must have been met for the test to mean anything.
  EXPECT_GT(complete, 100);
  EXPECT_GT(failed, 5);
}

TEST(SearchProperty, SameSeedSameFill) {
  // More words than the pack keeps, so the sampling draws on the random source.
  Ladder l(400);
  auto fill = [&](std::uint64_t seed) {
    SearchContext& ctx = l.f.context(seed);
    Simpelarr g = gridOf(l.rows, l.f.ui);
    Walk walk = l.walk;
    std::vector<std::string> rows;
    rows.push_back(std::to_string(ctx.runSearch(g, walk, false)));
    for (const std::string& row : rowsOf(g)) rows.push_back(row);
    return rows;
  };
  const auto first = fill(42);
  EXPECT_EQ(first[0], "1");
  EXPECT_EQ(fill(42), first);
  EXPECT_NE(fill(43), first);
}

}  // namespace
}  // namespace ravlo::searchtest
