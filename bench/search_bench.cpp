// Construction-search benchmark: search steps per second, time to the first complete grid and
// the share of tries that complete, on American-style 5x5, 10x10 and 15x15 grids with the
// English word list.
//
// usage: search_bench [--words LIST] [--seeds N] [--cap SECONDS] [--par FILE] [--grid 5|10|15]
//   LIST     a plain word list (default /usr/share/dict/american-english); only entries of 2..25
//            letters a-z are kept, loaded through the store's own loader
//   N        searches per grid, each with its own seed (default 15)
//   SECONDS  time allowed for one search to reach its first complete grid (default 30)
//   FILE     fuzzy parameters (default: the start values with a timed return that gives up a
//            try after about four seconds: small return 5 every second, three small returns,
//            then a big return of 1000 levels)
//
// Each search is what a build run does: tries of the all-letters build (seed letters included)
// with one search context, until a try completes the grid or the time is up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "construct/CellGrid.h"
#include "construct/FuzzyParameters.h"
#include "construct/Search.h"
#include "construct/Simpelarr.h"
#include "construct/Walk.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace {

using namespace ravlo;
using Clock = std::chrono::steady_clock;

// Quiet UI that stops a try with Esc once the search's time is up.
class DeadlineUi : public UiPort {
public:
  Clock::time_point deadline = Clock::time_point::max();
  int messages = 0;
  Answer message(std::string_view, std::string_view, Buttons, Icon) override {
    ++messages;
    return Answer::Ok;
  }
  void status(std::string_view) override {}
  void beep() override {}
  void showCursor(bool) override {}
  int pollKey() override { return Clock::now() >= deadline ? keys::Escape : keys::None; }
  void drawProgress(const ProgressView&) override {}
};

struct Grid {
  const char* name;
  std::vector<std::string> rows;
};

const std::vector<Grid> kGrids = {
    {"5x5", {"#....", ".....", ".....", ".....", "....#"}},
    {"10x10",
     {".....#....", ".....#....", ".....#....", "....#.....", "###...#...", "...#...###",
      ".....#....", "....#.....", "....#.....", "....#....."}},
    {"15x15",
     {".......####....", ".......#.......", ".......#.......", ".....###.......",
      "....##.........", "........##.....", "###.......#....", "...#.......#...",
      "....#.......###", ".....##........", ".........##....", ".......###.....",
      ".......#.......", ".......#.......", "....####......."}},
};

CellGrid modelOf(const Grid& g) {
  const int h = static_cast<int>(g.rows.size());
  const int w = static_cast<int>(g.rows[0].size());
  CellGrid m(w, h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      if (g.rows[static_cast<size_t>(r)][static_cast<size_t>(c)] == '#')
        m.square(c + 1, r + 1)->setText("");
  return m;
}

bool loadWords(const std::string& list, BogPoint& store, const Language& language, UiPort& ui,
               long& kept) {
  std::ifstream in(list);
  if (!in) return false;
  const std::string filtered = "/tmp/ravlo-search-bench-words.txt";
  std::ofstream out(filtered);
  std::string line;
  kept = 0;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line.size() > 25) continue;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    out << line << '\n';
    ++kept;
  }
  out.close();
  const bool ok = store.load(filtered, language, ui);
  std::remove(filtered.c_str());
  return ok;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string list = "/usr/share/dict/american-english";
  int seeds = 15;
  double cap = 30;
  std::string parFile;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--words") list = argv[i + 1];
    else if (a == "--seeds") seeds = std::atoi(argv[i + 1]);
    else if (a == "--cap") cap = std::atof(argv[i + 1]);
    else if (a == "--par") parFile = argv[i + 1];
    else if (a == "--grid") only = std::string(argv[i + 1]);
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }

  DeadlineUi ui;
  Language english;
  BogPoint store(130000);
  long kept = 0;
  if (!loadWords(list, store, english, ui, kept)) {
    std::fprintf(stderr, "cannot read %s\n", list.c_str());
    return 1;
  }
  FuzzyParameters params;
  params.smallReturn = 5;
  params.smallReturnSeconds = 1;
  params.smallReturnsBeforeBig = 3;
  params.bigReturn = 1000;
  if (!parFile.empty() && !readParameterFile(parFile, params, ui)) return 1;
  std::printf("words: %ld a-z entries of %s, %d stored\n", kept, list.c_str(), store.totalCount());
  std::printf("parameters: accept %d%%, keep %d, budget %d, small return %d every %d s, "
              "%d small before a big return of %d\n",
              params.acceptPercent, params.keepLimit, params.replaceBudget, params.smallReturn,
              params.smallReturnSeconds, params.smallReturnsBeforeBig, params.bigReturn);
  std::printf("%d searches per grid, at most %.0f s each\n\n", seeds, cap);
  std::printf("%-6s %6s %6s %8s %9s %12s %14s\n", "grid", "slots", "found", "tries", "complete",
              "median s", "steps/s");

  for (const Grid& g : kGrids) {
    if (!only.empty() && only + "x" + only != g.name) continue;
    const CellGrid model = modelOf(g);
    Walk walk;
    if (!automaticWalkCommand(walk, model, ui)) return 1;
    std::vector<double> times;
    long tries = 0;
    long completeTries = 0;
    long long steps = 0;
    double busy = 0;
    for (int s = 1; s <= seeds; ++s) {
      SearchContext search(store, english, ui, static_cast<std::uint64_t>(s));
      search.setParameters(params);
      const auto start = Clock::now();
      ui.deadline = start + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(cap));
      for (;;) {
        Simpelarr grid(ui);
        grid.fromModel(model, false);
        Walk w = walk;
        ++tries;
        ++search.tryCount;
        const int r = search.runSearch(grid, w, true);
        for (size_t i = 0; i < w.endIndex(); ++i) steps += w.stops[i].visits;
        if (r > 0) {
          ++completeTries;
          times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
          break;
        }
        if (r < kInterruptBelow && Clock::now() >= ui.deadline) break;
      }
      busy += std::chrono::duration<double>(Clock::now() - start).count();
    }
    Simpelarr slots(ui);
    slots.fromModel(model, false);
    slots.scanSlots();
    const long words = std::count_if(slots.slots().begin(), slots.slots().end(),
                                     [](const EtOrd& e) { return e.length >= 2; });
    std::printf("%-6s %6ld %3zu/%-2d %8ld %8.0f%% %12.3f %14.0f\n", g.name, words, times.size(),
                seeds, tries, tries ? 100.0 * completeTries / tries : 0.0, median(times),
                busy > 0 ? steps / busy : 0.0);
    std::fflush(stdout);
  }
  std::printf("\nfound: searches that completed a grid within the time allowed; complete: share\n"
              "of tries that completed; median s: time to the first complete grid over the\n"
              "searches that found one; steps/s: walk stops entered per second of searching.\n");
  return ui.messages ? 1 : 0;
}
