// Small helpers for the dictionary-command tests: a store's words as a sorted set of display
// texts, with the shared scratch folder and file-size limit.
#pragma once

#include <set>
#include <string>

#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"
#include "ground/Random.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchDir.h"

namespace ravlo::test {

// The store's words as display text (Windows-1252), sorted.
inline std::set<std::string> wordsOf(const BogPoint& store, const Language& language) {
  std::set<std::string> words;
  RandomSource random(7);
  store.forEachWord(random, [&](const unsigned char* codes, int length) {
    words.insert(language.toDisplay(
        std::string_view(reinterpret_cast<const char*>(codes), static_cast<size_t>(length))));
    return true;
  });
  return words;
}

}  // namespace ravlo::test
