// The construction search: fills the slots of a working grid along a walk with words of the
// vocabulary, so that every crossing word is a word too and no word stands twice.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "construct/FuzzyParameters.h"
#include "construct/Simpelarr.h"
#include "construct/Walk.h"
#include "vocab/Alphabet.h"
#include "ground/Random.h"
#include "vocab/SearchTypes.h"
#include "ground/UiPort.h"

namespace ravlo {

class BogPoint;

// What runSearch and Fravej2 return, besides the counts of levels to go back:
inline constexpr int kSearchInterrupted = -10000;  // Esc; always arrives below -200 at the top
inline constexpr int kInterruptBelow = -200;       // a result below this means the user stopped
inline constexpr int kNoSlotForStop = -100;         // a stop that names no slot ends the try
// The model has a slot with unknown squares longer than the slot query holds. The value lies
// below -200, so a run loop treats it like a stop by the user (it asks before going on) instead
// of trying the same impossible model for ever. Callers should test slotsFitSearch once first.
inline constexpr int kSearchRefused = -1000;

// Bytes of the candidate pack's word buffer: 1000 words of 25 letters and their terminators fit.
inline constexpr int kPackBytes = 30000;
// Crossing entries of the slot query: one per square of the longest slot the search fills.
inline constexpr int kQueryEntries = 26;

// A clock in milliseconds for the step timing and the return timer; tests inject their own.
class TickSource {
public:
  virtual ~TickSource() = default;
  virtual std::int64_t nowMs() = 0;
};

// The monotonic clock of the system.
class SteadyTicks : public TickSource {
public:
  std::int64_t nowMs() override;
};

// One crossing of the slot query: the crossing word's current letters, where the slot's square
// lies in it, the character there, its length, and the letters that may stand there.
struct CrossingEntry {
  char pattern[EtOrd::kMaxSlotLength + 1];
  int index;
  char ch;
  int length;
  std::uint32_t mask;
};

// The slot query: the slot being filled and one crossing entry per square of it. An entry
// whose crossing word has no unknown square is all zero.
struct DB_Klasse {
  char pattern[EtOrd::kMaxSlotLength + 1];
  EtOrd* slot;
  int length;
  CrossingEntry entries[kQueryEntries];
};

// The candidate pack: words in letter codes, NUL-terminated, one after the other (all of the
// slot's length, so word k starts at k * (length + 1)), and a saved copy of the slot record.
struct GrepPak {
  unsigned char words[kPackBytes];
  int count;
  int writePos;
  int readPos;
  int left;
  EtOrd saved;
  long offered;  // words offered since the pack was last emptied (for statistics)
};

// All state of one search: several contexts can run side by side on threads over one shared,
// read-only vocabulary. Everything the search changes lives here, in the working grid and in the
// walk (visits and time per stop), so each thread needs its own context, grid and walk.
class SearchContext : private CandidateSink {
public:
  SearchContext(const BogPoint& vocabulary, const Language& language, UiPort& ui,
                std::uint64_t seed = 1);
  SearchContext(const SearchContext&) = delete;
  SearchContext& operator=(const SearchContext&) = delete;

  // A copy of the parameters, bounded to what the search can use safely (boundedForSearch).
  void setParameters(const FuzzyParameters& params);
  const FuzzyParameters& parameters() const { return m_params; }
  // nullptr goes back to the system clock. The source must outlive the context's use of it.
  void setTickSource(TickSource* ticks);

  RandomSource& random() { return m_random; }
  SearchRotor& rotor() { return m_rotor; }
  UiPort& ui() { return *m_ui; }
  const BogPoint& vocabulary() const { return *m_vocabulary; }
  const Language& language() const { return m_language; }

  // What the status line of the progress display shows.
  int writtenCount = 0;
  int tryCount = 0;
  std::string startTime;  // the start of the build run, as formatStartTime gives it
  // In simple mode the progress display is drawn every 128 steps even without a key.
  bool simpleMode = false;

  // One try on the working grid along the walk. > 0: the grid is complete; 0 or a small
  // negative number: no crossword this try (the grid is as it was, apart from the seeds);
  // below -200: the user stopped it (or kSearchRefused). withSeeds puts one random letter in
  // each of the walk header's seed slots first.
  int runSearch(Simpelarr& grid, Walk& walk, bool withSeeds);

  // The search from stop `stop` of the walk on (the slots must have been scanned). Returns as
  // runSearch does; a negative -m asks the caller's m levels to undo their words.
  int Fravej2(Simpelarr& grid, Walk& walk, size_t stop);

  // The sampling rule: the pack's add routine for every matching word. False ends the
  // enumeration of the current chain.
  bool packAdd(const unsigned char* codes, int length);

  // Timed returns: 0, or the number of levels to go back (small or big return).
  int returnTimer();

  // Fills the slot query for `slot` (read from the grid) and collects its candidates into the
  // pack. True when the pack holds at least one word.
  bool gatherCandidates(Simpelarr& grid, EtOrd& slot);

  const GrepPak& pack() const { return m_pack; }
  const DB_Klasse& query() const { return m_query; }
  int remainingBudget() const { return m_budget; }
  int stepCounter() const { return m_steps; }
  // Starts the step counter elsewhere than at 0 (a test hook, and for resuming a search).
  void setStepCounter(int steps) { m_steps = steps; }
  const std::string& lastStatus() const { return m_lastStatus; }

private:
  // A search level that has placed a word: its stop, its slot, the slot as it was, and its
  // private copy of the candidates (in the reader arena).
  struct Frame {
    size_t stop;
    EtOrd* slot;
    EtOrd saved;
    size_t wordsAt;  // offset of the first word in m_readers
    int count;
    int next;  // the word to take next
    int length;
  };

  bool offer(const unsigned char* codes, int length) override { return packAdd(codes, length); }

  std::uint32_t lettersAt(const unsigned char* codes, int length, int index, unsigned char shared,
                          bool& any);
  void prepareIndexes(Simpelarr& grid);
  void ensureIndexes(Simpelarr& grid);
  bool isRepeat(const EtOrd& slot) const;
  bool repeatsInGrid(const Simpelarr& grid, const EtOrd& slot) const;
  bool placementRepeats(const Simpelarr& grid, const Frame& f) const;
  // Every 128 steps: keys, progress and the return timer. Non-zero: the value to return.
  int pollEvery128(const Simpelarr& grid, const Vejstop& stop);
  void drawProgress(const Simpelarr& grid);
  void placeWord(Frame& f, int k);
  void restore(Simpelarr& grid, Frame& f);
  void addTime(Vejstop& stop, std::int64_t t0);
  void seed(Simpelarr& grid, const Walk& walk, int column, int row, int direction,
            size_t stopIndex);

  const BogPoint* m_vocabulary;
  Language m_language;
  UiPort* m_ui;
  FuzzyParameters m_params;
  SteadyTicks m_steady;
  TickSource* m_ticks;
  RandomSource m_random;
  SearchRotor m_rotor;

  GrepPak m_pack;
  DB_Klasse m_query;
  int m_budget = 0;
  int m_steps = 0;

  bool m_clockStarted = false;
  std::int64_t m_clockStart = 0;
  int m_smallReturns = 0;

  std::string m_lastStatus;
  ProgressView m_progress;

  // Per search: the slot through every square in each direction, the slots grouped by length
  // (for the repeat tests), the levels with their candidates.
  std::vector<EtOrd*> m_crossing;  // (row * width + column) * 2 + direction
  std::vector<std::vector<const EtOrd*>> m_byLength;
  std::vector<Frame> m_frames;
  std::vector<unsigned char> m_readers;

  // Answers of the vocabulary's lettersAt, by crossing pattern and square.
  struct MaskCacheEntry {
    unsigned char length = 0;  // 0: empty
    unsigned char index = 0;
    unsigned char shared = 0;
    bool any = false;
    std::uint32_t mask = 0;
    unsigned char pattern[kMaxWordLength];
  };
  static constexpr size_t kMaskCacheSize = 1u << 14;
  std::vector<MaskCacheEntry> m_maskCache;
  // The grid and slot list the indexes were made for.
  const Simpelarr* m_indexedGrid = nullptr;
  const EtOrd* m_indexedSlots = nullptr;
  size_t m_indexedCount = 0;
};

// True when every slot of the working grid that has unknown squares fits the slot query; else
// "A word slot of %d squares starts at column %d, row %d\nThe search can fill word slots of at
// most 26 squares" titled "Cannot build" (stop icon), and false. The grid's slots are scanned.
bool slotsFitSearch(Simpelarr& grid, UiPort& ui);

// The start time of a build run as the status line shows it ("Wed Jun 30 21:49:08 1993").
std::string formatStartTime(std::time_t when);

}  // namespace ravlo
