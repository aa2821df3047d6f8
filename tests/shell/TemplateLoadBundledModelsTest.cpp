// The six bundled templates: each is found from anywhere, its model has the size of its
// delete-wizard mask, its walk names each slot at most once, and it really fills with its
// dictionary.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "construct/BuildJobs.h"
#include "construct/BuildOutput.h"
#include "construct/BuildTestSupport.h"
#include "platform/Paths.h"
#include "shell/Template.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

std::string bundled(int n) {
  return std::string(RAVLO_SOURCE_DIR) + "/data/model" + std::to_string(n) + ".skb";
}

struct Loaded {
  TemplateFiles files;
  GridDocument model;
  Walk walk;
  FuzzyParameters params;
};

void load(int n, Loaded& l) {
  test::ScratchDir scratch;
  platform::Registry registry(scratch.file("registry.ini"));
  AppState app;
  test::FakeUi quiet;
  std::string error;
  ASSERT_TRUE(resolveTemplateFiles(bundled(n), app, registry, quiet, l.files, error)) << error;
  test::FakeUi ui;
  Language language;
  language.applyLanguage(l.files.language, ui);
  ASSERT_TRUE(loadGridFile(l.model, l.files.model, language, ui));
  ASSERT_TRUE(readWalk(l.files.walk, l.walk));
  ASSERT_TRUE(readParameterFile(l.files.parameters, l.params, ui));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
}

class BundledModel : public testing::TestWithParam<int> {};

TEST_P(BundledModel, TemplateModelMaskAndWalkAgree) {
  const int n = GetParam();
  Loaded l;
  ASSERT_NO_FATAL_FAILURE(load(n, l));
  EXPECT_EQ(l.files.language, lang::English);
  EXPECT_NE(l.files.dictionary.find("dict/english.dic"), std::string::npos) << l.files.dictionary;
  const ModelMask& mask = modelMasks()[static_cast<size_t>(n - 1)];
  EXPECT_EQ(l.model.width(), mask.width);
  EXPECT_EQ(l.model.height(), mask.height);

  // Every stop names a slot of the model, and no slot twice. (A slot whose squares the crossing
  // slots fill needs no stop of its own: the search makes every crossing word it completes a
  // word.)
  test::FakeUi ui;
  Simpelarr grid(ui);
  ASSERT_TRUE(grid.fromModel(l.model.grid, false));
  grid.scanSlots();
  std::multiset<std::tuple<int, int, int>> named;
  for (size_t i = 0; i < l.walk.activeCount(); ++i) {
    const Vejstop& s = l.walk.stops[i];
    const EtOrd* slot = grid.findSlot(s.column, s.row, s.direction);
    ASSERT_NE(slot, nullptr);
    named.insert({slot->column, slot->row, slot->direction});
  }
  for (const auto& key : named) EXPECT_EQ(named.count(key), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_P(BundledModel, FillsWithItsDictionary) {
  const int n = GetParam();
  Loaded l;
  ASSERT_NO_FATAL_FAILURE(load(n, l));
  if (!platform::canOpenForReading(l.files.dictionary))
    GTEST_SKIP() << l.files.dictionary << " is not built (data/make-dicts.sh)";
  test::FakeUi ui;
  Language language;
  BogPoint store(kLoadVocabularyCapacity);
  ASSERT_TRUE(store.load(l.files.dictionary, language, ui));
  std::set<std::string> words;
  RandomSource r;
  store.forEachWord(r, [&](const unsigned char* codes, int length) {
    words.insert(language.toDisplay(std::string(reinterpret_cast<const char*>(codes), static_cast<size_t>(length))));
    return true;
  });

  test::ScratchDir out;
  BuildState state;
  state.buildLimit = 3;
  QuietBuildHost host;
  BuildJobsSetup setup;
  setup.parameters = l.params;
  setup.savingPlace = out.str();
  setup.seed = 7;
  setup.options.askToContinue = false;
  setup.options.tryTimeoutMs = 20000;
  // A model that does not fill would build for ever: a watchdog stops it after two minutes.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 1200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!done) state.buildLimit = 0;
  });
  const BuildJobsResult result = runBuildJobs(setup, l.model, l.walk, store, language, state, host, ui);
  done = true;
  watchdog.join();
  EXPECT_EQ(result.written, 3);

  std::vector<std::string> rows;
  for (int r = 1; r <= l.model.height(); ++r) {
    std::string row;
    for (int c = 1; c <= l.model.width(); ++c) row += l.model.grid.square(c, r)->isClue() ? '#' : '.';
    rows.push_back(row);
  }
  for (const auto& e : std::filesystem::directory_iterator(out.path()))
    EXPECT_EQ(test::checkBasicCrossword(test::readFile(e.path().string()), rows, words), "") << e.path();
}

INSTANTIATE_TEST_SUITE_P(Models, BundledModel, testing::Range(1, 7),
                         [](const auto& info) { return "model" + std::to_string(info.param); });

}  // namespace
}  // namespace ravlo
