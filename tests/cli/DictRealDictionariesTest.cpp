// The dictionaries that data/make-dicts.sh builds from the system's word lists: each one that
// has been built holds its language's everyday words and none of the proper nouns the cleaning
// drops. A dictionary that has not been built is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FakeUi.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

struct RealDictionary {
  const char* name;
  int language;
  int atLeast;                            // words, well below what the lists give
  std::vector<std::string> members;       // Windows-1252
  std::vector<std::string> nonMembers;    // proper nouns, dropped by the cleaning
};

class RealDictionaryTest : public ::testing::TestWithParam<RealDictionary> {};

TEST_P(RealDictionaryTest, HoldsEverydayWordsAndNoProperNouns) {
  const RealDictionary& d = GetParam();
  const std::string path = std::string(RAVLO_BUILD_DATA) + "/dict/" + d.name + ".dic";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not built (data/make-dicts.sh)";
  test::FakeUi ui;
  Language language;
  language.applyLanguage(d.language, ui);
  BogPoint store(110000);
  ASSERT_TRUE(store.load(path, language, ui));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().caption;
  EXPECT_GE(store.totalCount(), d.atLeast);
  for (const std::string& w : d.members) EXPECT_TRUE(store.contains(w, language, ui)) << w;
  for (const std::string& w : d.nonMembers) EXPECT_FALSE(store.contains(w, language, ui)) << w;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, RealDictionaryTest,
    ::testing::Values(
        RealDictionary{"english", lang::English, 60000, {"house", "crossword", "cafe"}, {"Paris", "Texas"}},
        RealDictionary{"english-large", lang::English, 100000, {"house", "crossword"}, {"Paris"}},
        RealDictionary{"danish", lang::Danish, 250000, {"hus", "\xE6" "ble", "\xF8l", "\xE5r"},
                       {"K\xF8" "benhavn"}},
        // German keeps its capitalised nouns.
        RealDictionary{"german", lang::German, 300000, {"Haus", "Stra\xDF" "e", "\xFC" "ber", "gehen"},
                       {}},
        RealDictionary{"swedish", lang::Swedish, 100000, {"hus", "\xE4pple", "\xF6" "ra"}, {"Stockholm"}},
        RealDictionary{"norwegian", lang::Norwegian, 800000, {"hus", "eple", "\xF8ye"}, {"Oslo"}},
        RealDictionary{"spanish", lang::Spanish, 80000, {"casa", "ni\xF1o"}, {"Madrid"}},
        RealDictionary{"icelandic", lang::Icelandic, 200000, {"h\xFAs", "epli"}, {"Reykjav\xEDk"}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

}  // namespace
}  // namespace ravlo
