// Tests of the square-domain search: grids it fills are checked by a checker of their own (every
// run a word of the list, no word twice, no blank, given letters kept), an unfillable grid is
// reported as such, and Esc, the digit keys, step limits and deadlines stop it.
#include "construct/FillSearch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "construct/Build.h"
#include "construct/BuildTestSupport.h"
#include "support/FakeUi.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

using test::FakeUi;

// The runs of two or more squares of a grid given as rows, across then down.
std::vector<std::string> runsOf(const std::vector<std::string>& rows) {
  std::vector<std::string> runs;
  const size_t h = rows.size();
  const size_t w = h ? rows[0].size() : 0;
  auto flush = [&](std::string& cur) {
    if (cur.size() >= 2) runs.push_back(cur);
    cur.clear();
  };
  for (size_t r = 0; r < h; ++r) {
    std::string cur;
    for (size_t c = 0; c < w; ++c) rows[r][c] == '#' ? flush(cur) : void(cur += rows[r][c]);
    flush(cur);
  }
  for (size_t c = 0; c < w; ++c) {
    std::string cur;
    for (size_t r = 0; r < h; ++r) rows[r][c] == '#' ? flush(cur) : void(cur += rows[r][c]);
    flush(cur);
  }
  return runs;
}

// "" when `filled` is a crossword of `model` ('#' clue, '.' open, a letter given) over `words`.
std::string checkFill(const std::vector<std::string>& model, const std::vector<std::string>& filled,
                      const std::set<std::string>& words) {
  if (filled.size() != model.size()) return "wrong height";
  for (size_t r = 0; r < model.size(); ++r) {
    if (filled[r].size() != model[r].size()) return "wrong width";
    for (size_t c = 0; c < model[r].size(); ++c) {
      const char m = model[r][c], g = filled[r][c];
      if ((m == '#') != (g == '#')) return "clue squares moved";
      if (g != '#' && (g < 'A' || g > 'Z')) return "blank or foreign square";
      if (m != '#' && m != '.' && m != g) return "given letter changed";
    }
  }
  std::set<std::string> seen;
  for (const std::string& run : runsOf(filled)) {
    if (!words.count(run)) return run + " is no word";
    if (!seen.insert(run).second) return run + " stands twice";
  }
  return "";
}

struct Rig {
  FakeUi ui;
  Language english;
  BogPoint store{4000};
  std::set<std::string> words;

  void add(const std::string& w) {
    if (store.add(w, english, ui)) words.insert(w);
  }
  // The model's runs in a random solution, and `extra` random words of each length as noise.
  // Returns the solution.
  std::vector<std::string> plant(const std::vector<std::string>& model, RandomSource& random,
                                 int extra) {
    for (;;) {
      std::vector<std::string> solution = model;
      for (auto& row : solution)
        for (char& ch : row)
          if (ch == '.') ch = static_cast<char>('A' + random.below(26));
      const auto runs = runsOf(solution);
      if (std::set<std::string>(runs.begin(), runs.end()).size() != runs.size()) continue;
      std::set<size_t> lengths;
      for (const auto& run : runs) {
        add(run);
        lengths.insert(run.size());
      }
      for (size_t n : lengths)
        for (int k = 0; k < extra; ++k) {
          std::string w(n, 'A');
          for (char& ch : w) ch = static_cast<char>('A' + random.below(26));
          add(w);
        }
      return solution;
    }
  }
  Simpelarr grid(const std::vector<std::string>& model) {
    Simpelarr g(static_cast<int>(model[0].size()), static_cast<int>(model.size()), ui);
    for (size_t r = 0; r < model.size(); ++r)
      for (size_t c = 0; c < model[r].size(); ++c)
        g.put(model[r][c] == '.' ? ' ' : model[r][c], static_cast<int>(c), static_cast<int>(r));
    return g;
  }
  static std::vector<std::string> rows(const Simpelarr& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.height(); ++r) out.emplace_back(g.row(r));
    return out;
  }
};

struct Shape {
  const char* name;
  std::vector<std::string> model;
};

class FillSearchFills : public ::testing::TestWithParam<Shape> {};

// Open grids, blocks, runs of two, a square in no slot, and given letters: each planted with a
// solution among random words, over several seeds.
TEST_P(FillSearchFills, EveryRunAWordNoneTwiceGivenLettersKept) {
  const Shape& shape = GetParam();
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    Rig rig;
    RandomSource plantRandom(seed * 7919);
    std::vector<std::string> model = shape.model;
    const std::vector<std::string> solution = rig.plant(model, plantRandom, 40);
    // Keep one letter of the solution in every fourth open square as given letters.
    int k = 0;
    for (size_t r = 0; r < model.size(); ++r)
      for (size_t c = 0; c < model[r].size(); ++c)
        if (model[r][c] == '.' && ++k % 4 == 0 && seed % 2 == 0) model[r][c] = solution[r][c];
    Simpelarr grid = rig.grid(model);
    SearchContext context(rig.store, rig.english, rig.ui, seed);
    FillSearch search(context);
    ASSERT_GT(search.run(grid), 0) << shape.name << " seed " << seed;
    EXPECT_EQ(checkFill(model, Rig::rows(grid), rig.words), "") << shape.name << " seed " << seed;
    EXPECT_TRUE(rig.ui.messages.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FillSearchFills,
    ::testing::Values(Shape{"Open3", {"...", "...", "..."}},
                      Shape{"Open4", {"....", "....", "....", "...."}},
                      Shape{"Blocks5", {"...#.", ".....", "#...#", ".....", ".#..."}},
                      Shape{"LoneSquare", {"....", "####", ".#.#"}},
                      Shape{"Wide", {"..#....#..", "..........", "....##....", ".........."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillSearch, ReportsAGridWithoutCrosswordAndLeavesItAsItWas) {
  struct Case {
    std::vector<std::string> model;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      // Rows AB / CD need the columns AC and BD.
      {{"..", ".."}, {"AB", "CD"}},
      // Two slots and one word: it may not stand twice.
      {{"...", "###", "..."}, {"CAT"}},
      // A given letter no word has there.
      {{"Q..", "###", "..."}, {"CAT", "DOG"}},
      // Three slots, two words: found only after trying.
      {{"...", "###", "...", "###", "..."}, {"CAT", "DOG"}},
  };
  for (const Case& c : cases) {
    Rig rig;
    for (const auto& w : c.words) rig.add(w);
    Simpelarr grid = rig.grid(c.model);
    const auto before = Rig::rows(grid);
    SearchContext context(rig.store, rig.english, rig.ui, 1);
    FillSearch search(context);
    EXPECT_EQ(search.run(grid), 0) << c.model[0];
    EXPECT_EQ(Rig::rows(grid), before);
  }
}

// Nine separate slots and eight words: no crossword, but only after very many placements.
struct Pigeonholes {
  std::vector<std::string> model;
  Rig rig;
  Pigeonholes() {
    for (int k = 0; k < 9; ++k) {
      model.push_back("...");
      if (k < 8) model.push_back("###");
    }
    for (const char* w : {"CAT", "DOG", "EEL", "OWL", "APE", "ASP", "YAK", "GNU"}) rig.add(w);
  }
};

TEST(FillSearch, EscStopsTheTryAndLeavesTheGridAsItWas) {
  Pigeonholes p;
  p.rig.ui.keys = {keys::None, keys::Escape};
  Simpelarr grid = p.rig.grid(p.model);
  const auto before = Rig::rows(grid);
  SearchContext context(p.rig.store, p.rig.english, p.rig.ui, 1);
  FillSearch search(context);
  search.setRestartUnit(0);
  EXPECT_EQ(search.run(grid), kSearchInterrupted);
  EXPECT_EQ(search.steps(), 256);
  EXPECT_EQ(Rig::rows(grid), before);
  EXPECT_FALSE(p.rig.ui.progress.empty());
}

TEST(FillSearch, DigitKeysTearDownAndTheSearchGoesOn) {
  Rig rig;
  RandomSource random(5);
  const std::vector<std::string> model = {".....", ".....", ".....", "....."};
  rig.plant(model, random, 300);
  rig.ui.keys = {'3', '1', '0'};
  Simpelarr grid = rig.grid(model);
  SearchContext context(rig.store, rig.english, rig.ui, 3);
  FillSearch search(context);
  const int r = search.run(grid);
  // Torn down past the first slot (a small negative), no crossword, or a valid one.
  EXPECT_GT(r, kInterruptBelow);
  if (r > 0) {
    EXPECT_EQ(checkFill(model, Rig::rows(grid), rig.words), "");
  }
}

TEST(FillSearch, StepLimitAndDeadlineOfABuildTryEndIt) {
  struct Ticks : TickSource {
    std::int64_t now = 0;
    std::int64_t nowMs() override { return now += 5; }
  } ticks;
  for (bool byDeadline : {false, true}) {
    Pigeonholes p;
    std::mutex lock;
    std::atomic<bool> stopAll{false};
    JobUi jobUi(p.rig.ui, lock, stopAll, &ticks);
    if (byDeadline)
      jobUi.startTry(1000);
    else
      jobUi.startTry(0, 1000);
    Simpelarr grid = p.rig.grid(p.model);
    SearchContext context(p.rig.store, p.rig.english, jobUi, 1);
    FillSearch search(context);
    EXPECT_LT(search.run(grid), kInterruptBelow);
    EXPECT_TRUE(jobUi.timedOut());
    EXPECT_FALSE(jobUi.stopped());
    // The deadline clock moves 5 ms at each of its reads, one a poll.
    EXPECT_LE(search.steps(), byDeadline ? 128 * (1000 / 5 + 1) : 1024 + 128);
  }
}

TEST(FillSearch, EngineNames) {
  EXPECT_EQ(parseSearchEngine("walk"), SearchEngine::Walk);
  EXPECT_EQ(parseSearchEngine("ARC"), SearchEngine::Arc);
  EXPECT_EQ(parseSearchEngine(""), std::nullopt);
  EXPECT_EQ(parseSearchEngine("fast"), std::nullopt);
  EXPECT_STREQ(searchEngineName(SearchEngine::Arc), "arc");
}

// The engine of the run options reaches every try of a build run: valid files in the saving
// place, with given letters kept.
TEST(FillSearch, BuildRunWithTheArcEngineWritesValidCrosswords) {
  const std::vector<std::string> model = {"....", ".#..", "....", "..#."};
  test::ScratchDir dir;
  FakeUi ui;
  Language language;
  for (bool given : {false, true}) {
    std::vector<std::string> rows = model;
    if (given) rows[0][0] = 'S';
    GridDocument doc = test::makeModel(rows);
    Walk walk;
    ASSERT_TRUE(automaticWalkCommand(walk, doc.grid, ui));
    SearchContext search(test::buildWordStore(), language, ui, 1);
    BuildState state;
    state.simpleMode = true;
    state.buildLimit = 3;
    QuietBuildHost host;
    const std::string out = dir.file(given ? "given" : "all");
    std::filesystem::create_directories(out);
    BuildJob job{doc, language, walk, search, state, host, out, {}, false, nullptr};
    BuildRunOptions options;
    options.engine = SearchEngine::Arc;
    EXPECT_EQ(runBuild(given ? BuildKind::GivenLetters : BuildKind::AllLetters, job, options),
              RunEnd::LimitReached);
    EXPECT_EQ(job.fill, nullptr);
    const std::set<std::string> words = test::readWordSet(test::kBuildWords);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(out)) {
      ++files;
      EXPECT_EQ(test::checkBasicCrossword(test::readFile(e.path().string()), rows, words), "");
    }
    EXPECT_EQ(files, 3);
  }
}

}  // namespace
}  // namespace ravlo
