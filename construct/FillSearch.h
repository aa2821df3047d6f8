// The square-domain construction search: fills every slot of a working grid at once, keeping
// the letters each square can still take consistent with every crossing slot, choosing next
// the slot with the fewest words left, and restarting with what it learned about hard slots.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "construct/Search.h"
#include "construct/Simpelarr.h"

namespace ravlo {

// Which construction search a build run uses: the walk-ordered one (Fravej2) or this one.
enum class SearchEngine { Walk, Arc };

// "walk" or "arc" (any letter case); nullopt for anything else.
std::optional<SearchEngine> parseSearchEngine(std::string_view name);
const char* searchEngineName(SearchEngine engine);

// One search over a search context: it draws its random numbers from the context, talks through
// its UI port (key poll, progress) and reads its vocabulary. The word indexes are made once, on
// the first try that needs them, so one object should serve a whole build run; the vocabulary
// must not change while it lives.
class FillSearch {
public:
  explicit FillSearch(SearchContext& context);
  FillSearch(const FillSearch&) = delete;
  FillSearch& operator=(const FillSearch&) = delete;

  // One try on the working grid (clue squares '#', known letters kept, blanks to fill).
  // > 0: every square holds a letter and every slot of two or more squares a word of the
  // vocabulary, no word twice; 0: no crossword this try (the search ran out of words: the grid
  // with its letters has none); a small negative number: the digit keys tore the search down past
  // its first slot; below -200: stopped by Esc (or the try's deadline or step limit through the
  // key poll), or kSearchRefused for a slot too long to fill. Only a complete grid is written
  // back; on any other outcome the grid is as it was.
  int run(Simpelarr& grid);

  // Placements made by the last try (its search steps).
  std::int64_t steps() const { return m_steps; }
  // Placements of the first restart period of a try; each later period is a term of the Luby
  // sequence times this. 0 turns the try's own restarts off.
  void setRestartUnit(std::int64_t steps) { m_restartUnit = steps; }

private:
  struct LengthIndex {
    int count = 0;
    int blocks = 0;
    std::vector<unsigned char> letters;  // count x length letter indexes
    std::vector<std::uint64_t> bits;     // (position * 32 + letter) x blocks: words with it there
    std::vector<std::uint32_t> nonzeroAt;  // (position * 32 + letter) -> start in `nonzero`
    std::vector<std::uint32_t> nonzero;    // blocks of those bit sets that hold a word
    std::vector<std::uint32_t> present;    // per position: the letters some word has there
    bool built = false;
  };
  struct Slot {
    int length = 0;
    int column = 0;
    int row = 0;
    unsigned char direction = kHorizontal;
    int cells[EtOrd::kMaxSlotLength] = {};
    size_t liveAt = 0;  // its words still possible, in m_live
    int blocks = 0;
    int count = 0;
    double weight = 1;
    std::uint64_t stamp = 0;
    bool assigned = false;
  };
  struct Crossing {
    int slot = -1;
    int position = 0;
  };
  struct SavedLive {
    int slot;
    int count;
    std::uint64_t stamp;
  };
  struct Frame {
    int slot;
    size_t candidatesAt;
    int candidateCount;
    int next;
    size_t domainMark;
    size_t liveMark;
  };

  const LengthIndex& indexFor(int length);
  bool setUp(Simpelarr& grid);
  const std::uint64_t* wordsWith(const LengthIndex& index, int position, int letter) const {
    return index.bits.data() +
           static_cast<size_t>((position * 32 + letter)) * static_cast<size_t>(index.blocks);
  }
  void saveLive(int slot);
  bool narrowSlot(int slot, int position, std::uint32_t keep, std::uint32_t removed);
  bool narrowCell(int cell, std::uint32_t domain, int fromSlot);
  bool revise(int slot);
  bool propagate();
  bool assign(int slot, int word);
  void undoTo(size_t domainMark, size_t liveMark);
  int chooseSlot() const;
  void orderCandidates(int slot, Frame& frame);
  int poll(const Simpelarr& grid, int depth);
  void enqueue(int slot);

  SearchContext* m_context;
  LengthIndex m_index[kMaxWordLength + 1];
  std::int64_t m_restartUnit = 256;
  std::int64_t m_steps = 0;

  int m_width = 0;
  std::vector<Slot> m_slots;
  std::vector<Crossing> m_across;  // per square
  std::vector<Crossing> m_down;    // per square
  std::vector<std::uint32_t> m_domain;  // per square: letters it can still take
  std::vector<unsigned char> m_open;    // per square: filled by the search
  std::vector<std::uint64_t> m_live;
  std::vector<std::pair<int, std::uint32_t>> m_domainTrail;
  std::vector<SavedLive> m_liveTrail;
  std::vector<std::uint64_t> m_liveSaved;
  std::vector<int> m_queue;
  std::vector<unsigned char> m_queued;
  std::vector<Frame> m_frames;
  std::vector<int> m_candidates;
  std::vector<std::pair<float, int>> m_scored;
  std::uint64_t m_stampNow = 0;
  int m_failedSlot = -1;
  std::vector<std::vector<int>> m_byLength;  // slot numbers by length
  std::vector<double> m_weights;             // the slots' weights at the end of the last try
};

}  // namespace ravlo
