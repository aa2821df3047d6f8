// Helpers shared by the word-store tests: letter codes from plain text and a full check of the
// chain invariant against the set of words a test expects.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>
#include <string>

#include "support/ScratchDir.h"
#include "vocab/BogPoint.h"

namespace ravlo::test {

// For A..Z the letter code is the upper-case ASCII byte in every language but Icelandic.
inline std::string codesOf(std::string_view upper) { return std::string(upper); }

inline const unsigned char* ucodes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Every word of `expected` (letter codes) is reachable through the chain of each of its
// positions exactly once, every chain holds only its own letter at its own position, each
// chain's count equals the cells it reaches, and the bucket counts add up.
inline void expectChainInvariant(const BogPoint& store, const std::set<std::string>& expected) {
  std::multiset<std::string> seen[kMaxWordLength + 1][kMaxWordLength];
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const Ordstribe& b = store.bucket(length);
    int inSet = 0;
    for (const std::string& w : expected) inSet += static_cast<int>(w.size()) == length;
    EXPECT_EQ(b.count(), inSet) << "length " << length;
    for (int p = 0; p < length; ++p) {
      for (int letter = 0; letter < Ordstribe::kLetters; ++letter) {
        int walked = 0;
        b.walkChain(p, letter, [&](const std::uint32_t* row) {
          std::string w;
          for (int i = 0; i < length; ++i) w.push_back(static_cast<char>(Ordstribe::codeOf(row[i])));
          EXPECT_EQ(static_cast<unsigned char>(w[static_cast<size_t>(p)]) & 0x1F, letter);
          seen[length][p].insert(w);
          ++walked;
          return walked <= b.count();  // a cycle would never end
        });
        EXPECT_EQ(walked, b.chain(p, letter).count) << "length " << length << " position " << p;
      }
    }
  }
  // The pair masks hold at least the letter pairs of the stored words, exactly those when the
  // bucket says so.
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const Ordstribe& b = store.bucket(length);
    std::vector<std::uint32_t> exact(static_cast<size_t>(length * 32 * length), 0u);
    for (const std::string& w : expected)
      if (static_cast<int>(w.size()) == length)
        for (int p = 0; p < length; ++p)
          for (int q = 0; q < length; ++q)
            exact[static_cast<size_t>((p * 32 + (w[static_cast<size_t>(p)] & 0x1F)) * length + q)] |=
                1u << (w[static_cast<size_t>(q)] & 0x1F);
    for (int p = 0; p < length; ++p)
      for (int letter = 0; letter < 32; ++letter)
        for (int q = 0; q < length; ++q) {
          const std::uint32_t want = exact[static_cast<size_t>((p * 32 + letter) * length + q)];
          const std::uint32_t have = b.pairMask(p, letter, q);
          EXPECT_EQ(have & want, want) << "length " << length;
          if (b.pairsExact()) {
            EXPECT_EQ(have, want) << "length " << length;
          }
        }
  }
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    std::multiset<std::string> want;
    for (const std::string& w : expected)
      if (static_cast<int>(w.size()) == length) want.insert(w);
    for (int p = 0; p < length; ++p) EXPECT_EQ(seen[length][p], want) << "length " << length << " position " << p;
  }
}

}  // namespace ravlo::test
