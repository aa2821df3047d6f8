// Helpers of the anagram tests: a vocabulary from a word list, an output that keeps the lines,
// and a brute-force enumeration of answers that shares nothing with the search but the rules of
// what an answer is.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/FakeUi.h"
#include "support/ScratchDir.h"
#include "vocab/Anagram.h"
#include "vocab/BogPoint.h"

namespace ravlo::test {

inline std::unique_ptr<BogPoint> makeVocabulary(const std::vector<std::string>& words,
                                                const Language& language) {
  auto v = std::make_unique<BogPoint>(2000);
  FakeUi ui;
  for (const auto& w : words) v->add(w, language, ui);
  return v;
}

// Keeps every line in memory; can be told to fail on open or on the n-th line.
class MemoryOutput : public AnagramOutput {
public:
  std::vector<std::string> lines;
  std::string noAnswer;
  bool opened = false;
  bool closed = false;
  bool failOpen = false;
  int failAtLine = -1;

  bool open() override {
    opened = true;
    return !failOpen;
  }
  bool writeLine(std::string_view line) override {
    if (static_cast<int>(lines.size()) == failAtLine) return false;
    lines.emplace_back(line);
    return true;
  }
  void writeNoAnswer(std::string_view sentence) override { noAnswer = sentence; }
  bool close() override {
    closed = true;
    return true;
  }
};

// The answers a search must give, worked out by trying every multiset of words.
// Words are display text (upper case) of the vocabulary; lines come out in the canonical form:
// longer words first, equal lengths in letter-code order, words separated by single blanks.
class BruteForce {
public:
  BruteForce(std::vector<std::string> words, const Language& language)
      : m_language(language) {
    for (auto& w : words) {
      std::string codes;
      if (m_language.toLetterCodesQuiet(w, codes, nullptr) < 2 || codes.size() > 25) continue;
      m_words.push_back(codes);
    }
    std::sort(m_words.begin(), m_words.end());
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
  }

  using Counts = std::array<int, 32>;

  // nullopt-like: ok=false when the text holds a character the language does not know.
  bool countsOf(const std::string& text, Counts& c) const {
    c.fill(0);
    for (char ch : text) {
      if (ch == ' ') continue;
      const unsigned char code = m_language.letterCode(static_cast<unsigned char>(ch));
      if (m_language.tableEntry(static_cast<unsigned char>(ch)) == 0) return false;
      ++c[static_cast<size_t>(code & 31)];
    }
    return true;
  }

  // Every canonical line of words (lengths minLen..maxLen, 2 at least) that spells exactly
  // `letters` with at most `maxWords` words, including the one-letter close.
  std::vector<std::string> spell(const Counts& letters, const AnagramParams& p, int maxWords) const {
    std::vector<std::string> out;
    if (maxWords <= 0) return out;
    std::vector<std::string> usable;
    for (const auto& w : m_words)
      if (static_cast<int>(w.size()) >= std::max(p.minLength, 2) &&
          static_cast<int>(w.size()) <= p.maxLength)
        usable.push_back(w);
    std::vector<std::string> chosen;
    std::function<void(size_t, Counts&)> rec = [&](size_t from, Counts& left) {
      int rest = 0;
      for (int n : left) rest += n;
      if (!chosen.empty() && rest == 0) out.push_back(line(chosen, ""));
      if (!chosen.empty() && rest == 1 && p.minLength == 1 &&
          static_cast<int>(chosen.size()) + 1 <= maxWords) {
        for (int idx : {9, 28, 29})
          if (left[static_cast<size_t>(idx)] == 1)
            out.push_back(line(chosen, std::string(1, m_language.alphabet()[idx])));
      }
      if (static_cast<int>(chosen.size()) == maxWords) return;
      for (size_t i = from; i < usable.size(); ++i) {
        Counts next = left;
        bool ok = true;
        for (char c : usable[i]) ok = ok && --next[static_cast<size_t>(c & 31)] >= 0;
        if (!ok) continue;
        chosen.push_back(usable[i]);
        rec(i, next);
        chosen.pop_back();
      }
    };
    Counts left = letters;
    rec(0, left);
    return out;
  }

  std::string display(const std::string& codes) const { return m_language.toDisplay(codes); }
  const std::vector<std::string>& words() const { return m_words; }

private:
  std::string line(std::vector<std::string> ws, const std::string& oneLetter) const {
    std::sort(ws.begin(), ws.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    std::string s;
    for (const auto& w : ws) s += (s.empty() ? "" : " ") + m_language.toDisplay(w);
    if (!oneLetter.empty()) s += " " + oneLetter;
    return s;
  }

  const Language& m_language;
  std::vector<std::string> m_words;
};

inline std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace ravlo::test
