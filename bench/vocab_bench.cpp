// Micro benchmarks of the word store: loading a word list, and the pattern searches the fill
// search calls (matches, forEachMatch, lettersAt, collectCandidates) with 0, 1, 2 and 3 known
// letters. Uses /usr/share/dict/american-english (package wamerican), or RAVLO_BENCH_DICT.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ground/UiPort.h"
#include "vocab/BogPoint.h"
#include "vocab/PatternSearch.h"

namespace {

using namespace ravlo;

// When RAVLO_BENCH_DICT is set, its value replaces the default list. The shared vocabulary, the
// skip message and BM_Load all read the path through here, so all of them use the same file.
std::string dictionaryPath() {
  if (const char* p = std::getenv("RAVLO_BENCH_DICT")) return p;
  return "/usr/share/dict/american-english";
}

// Gives the store's size hint as one fifth of the file's size in bytes, with 20000 as the floor. A
// file of 1,000,000 bytes gives 200000, and one of 50,000 bytes gives 10000, which is raised to
// 20000. A file whose size cannot be read also gives 20000.
int hintFor(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec || size / 5 < 20000 ? 20000 : static_cast<int>(size / 5);
}

// ok needs a successful load and a non-empty bucket of seven-letter words. patterns() picks a word
// with random() % words.size(), so it needs at least one word there.
struct Vocabulary {
  Language language;
  std::unique_ptr<BogPoint> store;
  bool ok = false;

  Vocabulary() {
    SilentUi ui;
    const std::string path = dictionaryPath();
    store = std::make_unique<BogPoint>(hintFor(path));
    LoadOptions quiet;
    // An empty handler keeps the loader quiet about words that hold characters foreign to the
    // language.
    quiet.onForeign = [](std::string_view) {};
    ok = store->load(path, language, ui, quiet) && store->bucket(7).count() > 0;
  }
};

// The function-local static is built on the first call, so the list is loaded once. It is loaded
// only when a pattern benchmark asks for it. BM_Load loads its own stores and never calls this.
const Vocabulary& vocabulary() {
  static const Vocabulary v;
  return v;
}

// Every pattern is this long. BM_Matches with Arg(kLength) therefore asks about patterns whose
// squares are all known.
constexpr int kLength = 7;

// Patterns of seven squares cut from stored words, with `known` letters kept at random places.
std::vector<std::string> patterns(int known) {
  const Vocabulary& v = vocabulary();
  std::vector<std::string> words;
  // Copies every word of the bucket, with its letter codes read as chars, so that patterns can be
  // cut from whole words.
  v.store->bucket(kLength).forEachWordAt(0, [&](const unsigned char* codes, int length) {
    words.emplace_back(reinterpret_cast<const char*>(codes), static_cast<size_t>(length));
    return true;
  });
  // The fixed seed gives every run, and every benchmark with the same `known`, the same 1024
  // patterns, so their times compare.
  std::mt19937 random(17);
  std::vector<std::string> out;
  for (int i = 0; i < 1024; ++i) {
    const std::string& w = words[random() % words.size()];
    // A blank marks an unknown square of the pattern.
    std::string p(kLength, ' ');
    // The loop counts only draws that land on an empty place, so exactly `known` distinct places
    // get their letter. With known = 7 the whole word is copied. `known` must not exceed kLength.
    for (int k = 0; k < known;) {
      const size_t at = random() % kLength;
      if (p[at] == ' ') {
        p[at] = w[at];
        ++k;
      }
    }
    out.push_back(p);
  }
  return out;
}

// Returns true after marking the benchmark as failed. The caller then returns before it touches
// the store.
bool skipWithoutVocabulary(benchmark::State& state) {
  if (vocabulary().ok) return false;
  state.SkipWithError(("no word list at " + dictionaryPath()).c_str());
  return true;
}

// Each iteration builds and loads a fresh store, so it times a full load. Items processed is
// iterations times the word count, which makes the rate read as words per second.
void BM_Load(benchmark::State& state) {
  const std::string path = dictionaryPath();
  SilentUi ui;
  Language language;
  long words = 0;
  for (auto _ : state) {
    BogPoint store(hintFor(path));
    LoadOptions quiet;
    quiet.onForeign = [](std::string_view) {};
    if (!store.load(path, language, ui, quiet)) {
      state.SkipWithError("cannot open the word list");
      return;
    }
    words = store.totalCount();
    benchmark::DoNotOptimize(words);
  }
  state.SetItemsProcessed(state.iterations() * words);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Matches(benchmark::State& state) {
  if (skipWithoutVocabulary(state)) return;
  const auto ps = patterns(static_cast<int>(state.range(0)));
  const Ordstribe& bucket = vocabulary().store->bucket(kLength);
  size_t i = 0;
  for (auto _ : state) {
    // `& 1023` cycles through the 1024 patterns without a division. It relies on patterns()
    // returning exactly 1024 entries.
    const std::string& p = ps[i++ & 1023];
    benchmark::DoNotOptimize(bucket.matches(reinterpret_cast<const unsigned char*>(p.data())));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Matches)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(kLength);

void BM_ForEachMatch(benchmark::State& state) {
  if (skipWithoutVocabulary(state)) return;
  const auto ps = patterns(static_cast<int>(state.range(0)));
  const Ordstribe& bucket = vocabulary().store->bucket(kLength);
  SearchRotor rotor;
  size_t i = 0;
  long words = 0;
  for (auto _ : state) {
    const std::string& p = ps[i++ & 1023];
    bucket.forEachMatch(reinterpret_cast<const unsigned char*>(p.data()),
                        [&](const unsigned char*, int) { return ++words, true; }, rotor);
  }
  benchmark::DoNotOptimize(words);
  state.SetItemsProcessed(state.iterations());
  // The mean number of matches visited per call. It grows as fewer letters are known.
  state.counters["words/call"] = static_cast<double>(words) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ForEachMatch)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void BM_LettersAt(benchmark::State& state) {
  if (skipWithoutVocabulary(state)) return;
  const int known = static_cast<int>(state.range(0));
  // One letter more than `known` is drawn, and the leftmost known place is then cleared as the
  // shared square. With known = 0, a single letter is drawn and cleared again, which leaves an
  // empty pattern with the shared square at that place.
  auto ps = patterns(known + 1);
  // The shared square is one of the known places, opened again: what the fill search asks.
  std::vector<int> shared;
  for (std::string& p : ps) {
    // This place always exists, because at least one letter was set.
    const int at = static_cast<int>(p.find_first_not_of(' '));
    p[static_cast<size_t>(at)] = ' ';
    shared.push_back(at);
  }
  const BogPoint& store = *vocabulary().store;
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 1023;
    CrossingQuery q{reinterpret_cast<const unsigned char*>(ps[k].data()), kLength, shared[k], kBlank, 0};
    benchmark::DoNotOptimize(store.lettersAt(q));
    // q.mask is also kept alive, so whatever lettersAt leaves in it is not optimized away.
    benchmark::DoNotOptimize(q.mask);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LettersAt)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// offer returns true for the first 999 offers and false from the 1000th on.
struct CountingSink : CandidateSink {
  int taken = 0;
  bool offer(const unsigned char*, int) override { return ++taken < 1000; }
};

void BM_CollectCandidates(benchmark::State& state) {
  if (skipWithoutVocabulary(state)) return;
  const auto ps = patterns(static_cast<int>(state.range(0)));
  std::mt19937 random(23);
  // A third of the 26 words have all bits set. The rest are the OR of two random draws, so each of
  // their bits is set with chance 3/4.
  std::vector<std::array<std::uint32_t, 26>> masks(1024);
  for (auto& m : masks)
    for (auto& bits : m) bits = random() % 3 == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(random() | random());
  const BogPoint& store = *vocabulary().store;
  SearchRotor rotor;
  size_t i = 0;
  long offered = 0;
  for (auto _ : state) {
    const size_t k = i++ & 1023;
    CountingSink sink;
    store.collectCandidatesCodes(kLength, reinterpret_cast<const unsigned char*>(ps[k].data()),
                                 masks[k].data(), sink, rotor);
    offered += sink.taken;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["words/call"] = static_cast<double>(offered) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CollectCandidates)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
