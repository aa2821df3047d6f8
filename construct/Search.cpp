// The construction search: the slot query, the candidate pack with its sampling rule, the
// return timer, the key poll and progress display, and the depth-first walk Fravej2.
//
// Fravej2 is written as a loop over an explicit stack of levels rather than as a recursion: a
// 50 x 50 model can have well over a thousand slots, and a level per slot on the machine stack
// would not fit in a thread's default stack. The levels behave exactly as nested calls would:
// a stop whose slot is already full, or that lies on a clue square, hands its result straight
// through (as a tail call would); a level that has placed a word receives the result of the
// levels after it and acts on it (1 keep, -m undo and pass -m+1, 0 try the next word).
//
// Its three states and the steps of the construction search they carry out:
//   Enter   one walk stop: count the visit; the end marker means success; a stop on a clue
//           square is passed over; a slot the crossings have already filled is checked (a
//           stored word, no repeat) and passed through; otherwise the slot query is built
//           (lettersAt per crossing square) and the candidate pack filled by collectCandidates
//           through the sampling rule. No candidate returns the stop's rc levels; else the
//           level is pushed with its own copy of the candidates.
//   Try     the level's next candidate that repeats no word of the grid is written into the
//           slot and the next stop is Entered; when none is left the level Unwinds with 0.
//   Unwind  a result travels back up: 1 keeps every level; -m undoes this level's word and
//           passes -m+1; 0 makes the level Try its next word. The key poll (every 128 steps)
//           and the timed small and big returns feed results into Unwind the same way.
#include "construct/Search.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "vocab/BogPoint.h"

namespace ravlo {

std::int64_t SteadyTicks::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string formatStartTime(std::time_t when) {
  static std::mutex guard;  // ctime hands out one buffer for the whole program
  std::lock_guard<std::mutex> lock(guard);
  const char* text = std::ctime(&when);
  if (!text) return {};
  std::string s = text;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

bool slotsFitSearch(Simpelarr& grid, UiPort& ui) {
  grid.scanSlots();
  for (const EtOrd& s : grid.slots()) {
    if (s.length <= kQueryEntries || !Simpelarr::hasBlank(s)) continue;
    char text[160];
    std::snprintf(text, sizeof text,
                  "A word slot of %d squares starts at column %d, row %d\n"
                  "The search can fill word slots of at most %d squares",
                  s.length, s.column + 1, s.row + 1, kQueryEntries);
    ui.message(text, "Cannot build", Buttons::Ok, Icon::Stop);
    return false;
  }
  return true;
}

namespace {

constexpr std::uint32_t kAllLetters = 0xFFFFFFFFu;

// A typed pattern as letter codes: blank, '.' and '?' are open squares.
inline unsigned char patternCode(const Language& language, char c) {
  const auto ch = static_cast<unsigned char>(c);
  if (ch == kBlank || ch == '.' || ch == '?') return kBlank;
  return static_cast<unsigned char>(language.tableEntry(ch) & 0xDF);
}

inline bool sameWord(const char* a, const char* b) {
  return std::strncmp(a, b, EtOrd::kMaxSlotLength + 1) == 0;
}

}  // namespace

SearchContext::SearchContext(const BogPoint& vocabulary, const Language& language, UiPort& ui,
                             std::uint64_t seed)
    : m_vocabulary(&vocabulary),
      m_language(language),
      m_ui(&ui),
      m_params(boundedForSearch(FuzzyParameters{})),
      m_ticks(&m_steady),
      m_random(seed),
      m_pack{},
      m_query{} {}

void SearchContext::setParameters(const FuzzyParameters& params) {
  m_params = boundedForSearch(params);
}

void SearchContext::setTickSource(TickSource* ticks) { m_ticks = ticks ? ticks : &m_steady; }

// The pack keeps the first keepLimit words offered; after that each further word replaces a
// kept one at random with a chance of acceptPercent, until the replacement budget is spent.
bool SearchContext::packAdd(const unsigned char* codes, int length) {
  ++m_pack.offered;
  const int stride = length + 1;
  const int room = kPackBytes / stride;
  if (m_pack.count < m_params.keepLimit && m_pack.count < room) {
    std::memcpy(m_pack.words + m_pack.writePos, codes, static_cast<size_t>(length));
    m_pack.words[m_pack.writePos + length] = 0;
    m_pack.writePos += stride;
    ++m_pack.count;
    ++m_pack.left;
    return true;
  }
  if (m_budget <= 0) return false;
  if (m_pack.count > 0 && m_random.below(100) < m_params.acceptPercent) {
    --m_budget;
    const int k = m_random.below(m_pack.count);
    std::memcpy(m_pack.words + k * stride, codes, static_cast<size_t>(length));
  }
  return true;
}

int SearchContext::returnTimer() {
  const std::int64_t now = m_ticks->nowMs();
  if (!m_clockStarted) {
    m_clockStarted = true;
    m_clockStart = now;
    return 0;
  }
  if (now - m_clockStart <= static_cast<std::int64_t>(m_params.smallReturnSeconds) * 1000) return 0;
  m_clockStart = now;
  ++m_smallReturns;
  if (m_smallReturns <= m_params.smallReturnsBeforeBig) return m_params.smallReturn;
  m_smallReturns = 0;
  return m_params.bigReturn;
}

// The letters possible in one square of a crossing word depend only on the crossing pattern and
// the square, and the vocabulary does not change under a search; backtracking asks the same
// questions again and again, so the answers are kept in a small direct-mapped table.
std::uint32_t SearchContext::lettersAt(const unsigned char* codes, int length, int index,
                                       unsigned char shared, bool& any) {
  if (length < kMinWordLength || length > kMaxWordLength) {
    any = false;
    return 0;
  }
  std::uint64_t h = 1469598103934665603ull;
  h = (h ^ static_cast<std::uint64_t>(length)) * 1099511628211ull;
  h = (h ^ static_cast<std::uint64_t>(index)) * 1099511628211ull;
  h = (h ^ shared) * 1099511628211ull;
  for (int k = 0; k < length; ++k) h = (h ^ codes[k]) * 1099511628211ull;
  if (m_maskCache.empty()) m_maskCache.resize(kMaskCacheSize);
  MaskCacheEntry& c = m_maskCache[static_cast<size_t>((h ^ (h >> 29)) & (kMaskCacheSize - 1))];
  if (c.length == length && c.index == index && c.shared == shared &&
      std::memcmp(c.pattern, codes, static_cast<size_t>(length)) == 0) {
    any = c.any;
    return c.mask;
  }
  CrossingQuery q;
  q.pattern = codes;
  q.length = length;
  q.sharedIndex = index;
  q.sharedLetter = shared;
  q.mask = 0;
  any = m_vocabulary->lettersAt(q);
  c.length = static_cast<unsigned char>(length);
  c.index = static_cast<unsigned char>(index);
  c.shared = shared;
  std::memcpy(c.pattern, codes, static_cast<size_t>(length));
  c.mask = q.mask;
  c.any = any;
  return q.mask;
}

void SearchContext::ensureIndexes(Simpelarr& grid) {
  if (m_indexedGrid != &grid || m_indexedSlots != grid.slots().data() ||
      m_indexedCount != grid.slots().size())
    prepareIndexes(grid);
}

bool SearchContext::gatherCandidates(Simpelarr& grid, EtOrd& slot) {
  ensureIndexes(grid);
  DB_Klasse& q = m_query;
  const int length = slot.length;
  std::memcpy(q.pattern, slot.letters, sizeof q.pattern);
  q.slot = &slot;
  q.length = length;
  const int width = grid.width();
  const unsigned char across = slot.direction == kVertical ? kHorizontal : kVertical;
  for (int i = 0; i < length && i < kQueryEntries; ++i) {
    CrossingEntry& e = q.entries[i];
    const int c = slot.direction == kVertical ? slot.column : slot.column + i;
    const int r = slot.direction == kVertical ? slot.row + i : slot.row;
    EtOrd* crossing = (c >= 0 && r >= 0 && c < width && r < grid.height())
                          ? m_crossing[(static_cast<size_t>(r) * static_cast<size_t>(width) +
                                        static_cast<size_t>(c)) * 2 + across]
                          : nullptr;
    if (crossing) grid.readSlot(*crossing);
    if (crossing && Simpelarr::hasBlank(*crossing)) {
      std::memcpy(e.pattern, crossing->letters, sizeof e.pattern);
      e.index = across == kVertical ? r - crossing->row : c - crossing->column;
      e.ch = crossing->letters[e.index];
      e.length = crossing->length;
    } else {
      std::memset(&e, 0, sizeof e);
    }
  }

  m_pack.count = 0;
  m_pack.writePos = 0;
  m_pack.readPos = 0;
  m_pack.left = 0;
  m_pack.offered = 0;
  if (length < 2 || length > kQueryEntries) return false;

  std::uint32_t masks[kQueryEntries];
  unsigned char crossingCodes[EtOrd::kMaxSlotLength + 1];
  for (int i = 0; i < length; ++i) {
    if (slot.letters[i] != ' ') {
      masks[i] = 0;
      continue;
    }
    CrossingEntry& e = q.entries[i];
    if (e.length > 1) {
      e.mask = 0;
      for (int k = 0; k < e.length; ++k) crossingCodes[k] = patternCode(m_language, e.pattern[k]);
      bool any = false;
      e.mask = lettersAt(crossingCodes, e.length, e.index, patternCode(m_language, e.ch), any);
      if (!any) return false;
      masks[i] = e.mask;
    } else {
      masks[i] = kAllLetters;
    }
  }

  unsigned char codes[kQueryEntries];
  for (int i = 0; i < length; ++i) codes[i] = patternCode(m_language, slot.letters[i]);
  m_budget = m_params.replaceBudget;
  m_vocabulary->collectCandidatesCodes(length, codes, masks, *this, m_rotor);
  return m_pack.count > 0;
}

void SearchContext::prepareIndexes(Simpelarr& grid) {
  const auto slots = grid.slots();
  const size_t squares = static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height());
  m_crossing.assign(squares * 2, nullptr);
  for (EtOrd& s : slots) {
    for (int k = 0; k < s.length; ++k) {
      const int c = s.direction == kVertical ? s.column : s.column + k;
      const int r = s.direction == kVertical ? s.row + k : s.row;
      m_crossing[(static_cast<size_t>(r) * static_cast<size_t>(grid.width()) +
                  static_cast<size_t>(c)) * 2 + s.direction] = &s;
    }
  }
  for (auto& group : m_byLength) group.clear();
  m_byLength.resize(EtOrd::kMaxSlotLength + 1);
  for (size_t i = 0; i < slots.size(); ++i) {
    const EtOrd& s = slots[i];
    if (s.length >= 0 && s.length <= EtOrd::kMaxSlotLength)
      m_byLength[static_cast<size_t>(s.length)].push_back(&s);
  }
  m_indexedGrid = &grid;
  m_indexedSlots = slots.data();
  m_indexedCount = slots.size();
}

// Another slot record of the same length holding the same letters. A single letter is no word,
// so a one-square slot never repeats one (else every one-square slot on the walk would clash
// with any other that happens to hold the same letter).
bool SearchContext::isRepeat(const EtOrd& slot) const {
  if (slot.length < 2 || slot.length > EtOrd::kMaxSlotLength) return false;
  for (const EtOrd* other : m_byLength[static_cast<size_t>(slot.length)]) {
    if (other == &slot) continue;
    if (other->letters[0] == slot.letters[0] && sameWord(other->letters, slot.letters)) return true;
  }
  return false;
}

// Whether `slot` holds a word in the grid that another slot of its length also holds there.
// Read from the grid, not from the slot records: a record is only as new as its last read.
bool SearchContext::repeatsInGrid(const Simpelarr& grid, const EtOrd& slot) const {
  if (slot.length < 2 || slot.length > EtOrd::kMaxSlotLength) return false;
  const int dc = slot.direction == kVertical ? 0 : 1;
  const int dr = slot.direction == kVertical ? 1 : 0;
  char word[EtOrd::kMaxSlotLength];
  for (int k = 0; k < slot.length; ++k) {
    word[k] = grid.get(slot.column + dc * k, slot.row + dr * k);
    if (word[k] == ' ') return false;
  }
  for (const EtOrd* other : m_byLength[static_cast<size_t>(slot.length)]) {
    if (other == &slot) continue;
    const int oc = other->direction == kVertical ? 0 : 1;
    const int orr = other->direction == kVertical ? 1 : 0;
    int k = 0;
    while (k < slot.length && grid.get(other->column + oc * k, other->row + orr * k) == word[k]) ++k;
    if (k == slot.length) return true;
  }
  return false;
}

// The repeat test of the slot records only sees what the walk's own slots last read. A word just
// written can also complete crossing slots that no stop names (their last letter comes from
// their crossing's possible letters, so they are words) and those may repeat a word elsewhere,
// or the new word may repeat one of them. Any such grid is no crossword, and nothing below this
// level can change it, so the word is passed over at once.
bool SearchContext::placementRepeats(const Simpelarr& grid, const Frame& f) const {
  if (repeatsInGrid(grid, *f.slot)) return true;
  const unsigned char across = f.slot->direction == kVertical ? kHorizontal : kVertical;
  const size_t width = static_cast<size_t>(grid.width());
  for (int i = 0; i < f.length; ++i) {
    if (f.saved.letters[i] != ' ') continue;
    const int c = f.slot->direction == kVertical ? f.slot->column : f.slot->column + i;
    const int r = f.slot->direction == kVertical ? f.slot->row + i : f.slot->row;
    const EtOrd* crossing =
        m_crossing[(static_cast<size_t>(r) * width + static_cast<size_t>(c)) * 2 + across];
    if (crossing && repeatsInGrid(grid, *crossing)) return true;
  }
  return false;
}

void SearchContext::drawProgress(const Simpelarr& grid) {
  ProgressView& v = m_progress;
  v.statusText = m_lastStatus;
  v.gridRows.resize(static_cast<size_t>(grid.height()));
  for (int r = 0; r < grid.height(); ++r) v.gridRows[static_cast<size_t>(r)].assign(grid.row(r));
  char line[160];
  std::snprintf(line, sizeof line, "Building: Saved: %d  try %d    Stop with the Ecs-key          ",
                writtenCount, tryCount);
  v.statusLine = line;
  v.startTime = startTime;
  m_ui->drawProgress(v);
}

int SearchContext::pollEvery128(const Simpelarr& grid, const Vejstop& stop) {
  const int key = m_ui->pollKey();
  if (key != keys::None) {
    char text[96];
    std::snprintf(text, sizeof text, "Walk-stop: %d (%d,%d) Up %d", stop.nr, stop.column, stop.row,
                  static_cast<int>(stop.direction));
    m_lastStatus = text;
    drawProgress(grid);
    if (key == keys::Escape) return kSearchInterrupted;
    if (key >= '1' && key <= '9') return -2 * (key - '0');
    if (key == '0' || key == keys::Numpad0) return -20;
  } else if (simpleMode) {
    drawProgress(grid);
  }
  const int r = returnTimer();
  m_steps = r;
  if (r != 0) return -r;
  m_steps = 0;
  return 0;
}

void SearchContext::addTime(Vejstop& stop, std::int64_t t0) {
  const std::int64_t total = static_cast<std::int64_t>(stop.milliseconds) + (m_ticks->nowMs() - t0);
  stop.milliseconds = static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

void SearchContext::placeWord(Frame& f, int k) {
  const unsigned char* w = m_readers.data() + f.wordsAt + static_cast<size_t>(k) * (f.length + 1);
  const char* alphabet = m_language.alphabet();
  for (int i = 0; i < f.length; ++i) f.slot->letters[i] = alphabet[w[i] & 0x1F];
  f.slot->letters[f.length] = '\0';
}

void SearchContext::restore(Simpelarr& grid, Frame& f) {
  *f.slot = f.saved;
  grid.writeSlot(*f.slot);
  m_readers.resize(f.wordsAt);
  m_frames.pop_back();
}

int SearchContext::Fravej2(Simpelarr& grid, Walk& walk, size_t stop) {
  enum class Next { Enter, Try, Unwind };
  ensureIndexes(grid);
  m_frames.reserve(m_frames.size() + walk.stops.size() + 1);
  const size_t firstFrame = m_frames.size();
  Next next = Next::Enter;
  size_t s = stop;
  int result = 0;

  for (;;) {
    if (next == Next::Enter) {
      const std::int64_t t0 = m_ticks->nowMs();
      Vejstop* v = s < walk.stops.size() ? &walk.stops[s] : nullptr;
      if (v) ++v->visits;
      // A row above the grid would be read outside it; such a stop is as bad as one beyond it.
      if (!v || v->column > grid.width() || v->row > grid.height() ||
          (v->column >= 0 && v->row < 0)) {
        m_ui->message("Funcion Fravej2 is bad called\nA you using a related walk ?", "Building");
        result = 0;
        next = Next::Unwind;
        continue;
      }
      if (v->isEnd()) {
        result = 1;
        next = Next::Unwind;
        continue;
      }
      if (v->column < grid.width() && v->row < grid.height() &&
          grid.get(v->column, v->row) == Simpelarr::kClue) {
        char title[48];
        std::snprintf(title, sizeof title, "(%d,%d)", v->column, v->row);
        m_ui->message("Trying to find solution in a clue-square\nError in walk", title);
        ++s;
        continue;
      }
      EtOrd* slot = grid.findSlot(v->column, v->row, v->direction);
      if (!slot) {
        m_ui->message("Cannet find ord in struct skafordet\nEror in walk", "Interupt");
        result = kNoSlotForStop;
        next = Next::Unwind;
        continue;
      }
      grid.readSlot(*slot);

      ++m_steps;
      if (m_steps & 128) {
        const int r = pollEvery128(grid, *v);
        if (r != 0) {
          result = r;
          next = Next::Unwind;
          continue;
        }
      }

      if (!Simpelarr::hasBlank(*slot)) {
        addTime(*v, t0);
        if (isRepeat(*slot) ||
            (slot->length != 1 && !m_vocabulary->contains(slot->letters, m_language, *m_ui))) {
          result = 0;
          next = Next::Unwind;
          continue;
        }
        ++s;
        continue;
      }

      m_pack.saved = *slot;
      if (!gatherCandidates(grid, *slot)) {
        addTime(*v, t0);
        result = -v->rc;
        next = Next::Unwind;
        continue;
      }

      // This level's own copy of the candidates: the pack is refilled by the levels after it.
      Frame f;
      f.stop = s;
      f.slot = slot;
      f.saved = m_pack.saved;
      f.length = slot->length;
      f.count = m_pack.count;
      f.next = 1;
      f.wordsAt = m_readers.size();
      const size_t bytes = static_cast<size_t>(m_pack.count) * static_cast<size_t>(f.length + 1);
      m_readers.insert(m_readers.end(), m_pack.words, m_pack.words + bytes);
      m_frames.push_back(f);
      placeWord(m_frames.back(), 0);
      addTime(*v, t0);
      next = Next::Try;
      continue;
    }

    if (next == Next::Try) {
      Frame& f = m_frames.back();
      bool exhausted = false;
      for (;;) {
        if (!isRepeat(*f.slot)) {
          grid.writeSlot(*f.slot);
          if (!placementRepeats(grid, f)) break;
        }
        if (f.next >= f.count) {
          exhausted = true;
          break;
        }
        placeWord(f, f.next++);
      }
      if (exhausted) {
        restore(grid, f);
        result = 0;
        next = Next::Unwind;
        continue;
      }
      s = f.stop + 1;
      next = Next::Enter;
      continue;
    }

    // Unwind: hand the result to the level that placed the last word.
    if (m_frames.size() == firstFrame) return result;
    Frame& f = m_frames.back();
    if (result > 0) {
      m_readers.resize(f.wordsAt);
      m_frames.pop_back();
      result = 1;
      continue;
    }
    if (result < 0) {
      restore(grid, f);
      result += 1;
      continue;
    }
    if (f.next >= f.count) {
      restore(grid, f);
      continue;
    }
    placeWord(f, f.next++);
    next = Next::Try;
  }
}

void SearchContext::seed(Simpelarr& grid, const Walk& walk, int column, int row, int direction,
                         size_t stopIndex) {
  if (column < 0) return;
  if (column == 0) {
    // A walk too short to have that stop, or one whose stop there is its end, has no seed slot.
    if (stopIndex >= walk.endIndex()) return;
    const Vejstop& s = walk.stops[stopIndex];
    column = s.column;
    row = s.row;
    direction = s.direction;
  }
  grid.seedRandomLetter(column, row, direction, m_random, m_language);
}

int SearchContext::runSearch(Simpelarr& grid, Walk& walk, bool withSeeds) {
  grid.setSpare(0);
  m_frames.clear();
  m_readers.clear();
  if (withSeeds) {
    grid.scanSlots();
    const WalkHeader& h = walk.header;
    seed(grid, walk, h.seed1Column, h.seed1Row, h.seed1Direction, 0);
    seed(grid, walk, h.seed2Column, h.seed2Row, h.seed2Direction, 1);
  }
  if (!slotsFitSearch(grid, *m_ui)) return kSearchRefused;
  prepareIndexes(grid);
  const int result = Fravej2(grid, walk, 0);
  m_frames.clear();
  m_readers.clear();
  m_indexedGrid = nullptr;
  return result;
}

}  // namespace ravlo
