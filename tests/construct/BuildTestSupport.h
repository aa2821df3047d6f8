// Test helpers of the build tests: models from picture rows, an independent check of a basic
// crossword, and the small word list and its store.
#pragma once

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "construct/CellGrid.h"
#include "construct/GridFile.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace ravlo::test {

// A model from picture rows: '#' a clue square, '.' a blank letter square, a letter a given one.
inline GridDocument makeModel(const std::vector<std::string>& rows) {
  GridDocument doc;
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  doc.grid = CellGrid(w, h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      Kpoint& k = *doc.grid.square(c + 1, r + 1);
      if (ch == '#')
        k.setText("");
      else
        k.setLetter(ch == '.' ? 0 : ch);
    }
  return doc;
}

// An independent check of a basic-crossword file against its model and word list: the size line,
// one row per line of the model's width, the model's clue squares and nothing else as '#', the
// model's given letters kept (when keepGiven), no blank, every run of two or more letters a word
// of the list, and no word twice. Returns "" for a valid crossword, else what is wrong.
inline std::string checkBasicCrossword(const std::string& text, const std::vector<std::string>& model,
                                       const std::set<std::string>& words, bool keepGiven = true) {
  const int h = static_cast<int>(model.size());
  const int w = h ? static_cast<int>(model[0].size()) : 0;
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos) return "last line without a line break";
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  if (lines.empty() || lines[0] != std::to_string(w) + "\t" + std::to_string(h)) return "bad size line";
  if (static_cast<int>(lines.size()) != h + 1) return "wrong number of rows";
  std::vector<std::string> g(lines.begin() + 1, lines.end());
  for (int r = 0; r < h; ++r) {
    if (static_cast<int>(g[static_cast<size_t>(r)].size()) != w) return "row " + std::to_string(r) + " has the wrong width";
    for (int c = 0; c < w; ++c) {
      const char m = model[static_cast<size_t>(r)][static_cast<size_t>(c)];
      const char got = g[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if ((m == '#') != (got == '#')) return "clue squares differ from the model";
      if (got == ' ' || got == '.' || got == 0) return "blank left";
      if (m != '#' && got != '#' && (got < 'A' || got > 'Z')) return "not a letter";
      if (keepGiven && m != '#' && m != '.' && m != got) return "a given letter was changed";
    }
  }
  std::multiset<std::string> found;
  auto run = [&](std::string word) {
    if (word.size() < 2) return;
    found.insert(word);
  };
  for (int r = 0; r < h; ++r) {
    std::string cur;
    for (int c = 0; c <= w; ++c) {
      const char ch = c < w ? g[static_cast<size_t>(r)][static_cast<size_t>(c)] : '#';
      if (ch == '#') { run(cur); cur.clear(); } else cur += ch;
    }
  }
  for (int c = 0; c < w; ++c) {
    std::string cur;
    for (int r = 0; r <= h; ++r) {
      const char ch = r < h ? g[static_cast<size_t>(r)][static_cast<size_t>(c)] : '#';
      if (ch == '#') { run(cur); cur.clear(); } else cur += ch;
    }
  }
  for (const std::string& word : found) {
    if (!words.count(word)) return word + " is not a word of the list";
    if (found.count(word) > 1) return word + " stands twice";
  }
  return "";
}

// The words of a plain list, upper-cased.
inline std::set<std::string> readWordSet(const std::string& path) {
  std::set<std::string> set;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    for (char& ch : line) if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (!line.empty()) set.insert(line);
  }
  return set;
}

// The small word list of the build tests, and a store loaded from it once for all tests.
inline const std::string kBuildWords = std::string(RAVLO_TEST_DATA) + "/build/words.txt";

inline const BogPoint& buildWordStore() {
  static const std::unique_ptr<BogPoint> store = [] {
    auto b = std::make_unique<BogPoint>(4000);
    FakeUi ui;
    b->load(kBuildWords, Language(), ui);
    return b;
  }();
  return *store;
}

}  // namespace ravlo::test
