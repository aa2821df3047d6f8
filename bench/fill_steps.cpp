// Step counts of the square-domain search on grid files, a measure that does not depend on how
// busy the machine is: for each grid and seed one try with a cap on its search steps, as a
// build run makes it. Prints per grid the seeds that completed and the median steps they took,
// and the steps per second of the whole run.
//
// usage: fill_steps [--words LIST] [--seeds N] [--steps MAX] [--restart UNIT] GRID...
//   LIST  a plain word list (default /usr/share/dict/american-english); entries of 2..25
//         letters a-z are kept
//   GRID  a grid as bench/grids holds them: "width height", then one row a line, '#' a block
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "construct/CellGrid.h"
#include "construct/FillSearch.h"
#include "construct/Search.h"
#include "construct/Simpelarr.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace {

using namespace ravlo;

// Quiet UI that stops a try with Esc once it has polled its share of steps (one poll per 128).
class StepCapUi : public UiPort {
public:
  long polls = 0;
  long maxPolls = 0;
  Answer message(std::string_view, std::string_view, Buttons, Icon) override { return Answer::Ok; }
  void status(std::string_view) override {}
  void beep() override {}
  void showCursor(bool) override {}
  int pollKey() override { return ++polls >= maxPolls ? keys::Escape : keys::None; }
  void drawProgress(const ProgressView&) override {}
};

bool readGrid(const std::string& path, CellGrid& model) {
  std::ifstream in(path);
  int w = 0, h = 0;
  if (!(in >> w >> h) || w < 2 || h < 2 || w > 64 || h > 64) return false;
  std::string row;
  std::getline(in, row);
  model = CellGrid(w, h);
  for (int r = 0; r < h; ++r) {
    if (!std::getline(in, row) || static_cast<int>(row.size()) < w) return false;
    for (int c = 0; c < w; ++c)
      if (row[static_cast<size_t>(c)] == '#') model.square(c + 1, r + 1)->setText("");
  }
  return true;
}

bool loadWords(const std::string& list, BogPoint& store, const Language& language, UiPort& ui) {
  std::ifstream in(list);
  if (!in) return false;
  const std::string filtered = "/tmp/ravlo-fill-steps-words.txt";
  std::ofstream out(filtered);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || line.size() > 25) continue;
    if (!std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    out << line << '\n';
  }
  out.close();
  const bool ok = store.load(filtered, language, ui);
  std::remove(filtered.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string list = "/usr/share/dict/american-english";
  int seeds = 5;
  long maxSteps = 2000000;
  long restart = -1;
  std::vector<std::string> grids;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--words" && i + 1 < argc) list = argv[++i];
    else if (a == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
    else if (a == "--steps" && i + 1 < argc) maxSteps = std::atol(argv[++i]);
    else if (a == "--restart" && i + 1 < argc) restart = std::atol(argv[++i]);
    else if (!a.empty() && a[0] != '-') grids.push_back(a);
    else {
      std::fprintf(stderr, "usage: fill_steps [--words LIST] [--seeds N] [--steps MAX] [--restart UNIT] GRID...\n");
      return 2;
    }
  }
  StepCapUi ui;
  ui.maxPolls = 1L << 60;
  Language english;
  BogPoint store(130000);
  if (!loadWords(list, store, english, ui)) {
    std::fprintf(stderr, "cannot read %s\n", list.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  long long allSteps = 0;
  int solved = 0, total = 0;
  for (const std::string& path : grids) {
    CellGrid model(1, 1);
    if (!readGrid(path, model)) {
      std::fprintf(stderr, "cannot read the grid %s\n", path.c_str());
      return 1;
    }
    std::vector<long> steps;
    std::string line;
    for (int s = 1; s <= seeds; ++s) {
      SearchContext context(store, english, ui, static_cast<std::uint64_t>(s));
      FillSearch search(context);
      if (restart >= 0) search.setRestartUnit(restart);
      Simpelarr grid(ui);
      grid.fromModel(model, false);
      ui.polls = 0;
      ui.maxPolls = maxSteps / 128;
      const int r = search.run(grid);
      allSteps += search.steps();
      ++total;
      char cell[32];
      if (r > 0) {
        ++solved;
        steps.push_back(static_cast<long>(search.steps()));
        std::snprintf(cell, sizeof cell, " %9ld", static_cast<long>(search.steps()));
      } else {
        std::snprintf(cell, sizeof cell, " %9s", "-");
      }
      line += cell;
    }
    std::sort(steps.begin(), steps.end());
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::printf("%-16s %zu/%d%s   median %ld\n", name.c_str(), steps.size(), seeds, line.c_str(),
                steps.empty() ? 0L : steps[steps.size() / 2]);
    std::fflush(stdout);
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("solved %d/%d, %.0f steps/s over the run\n", solved, total, secs > 0 ? allSteps / secs : 0.0);
  return 0;
}
