// The square-domain construction search.
//
// Every word of a length has a number; for each (length, position, letter) a bit set holds the
// numbers of the words with that letter there, so the words a slot can still take are an
// intersection of bit sets. Each square keeps a 32-bit set of the letters it can still take.
// After every placement the two are made consistent: a slot keeps only words whose letters its
// squares allow, and a square keeps only letters that some remaining word of each slot through
// it has there. Changes are recorded on a trail and undone on the way back, so the inner loop
// allocates nothing once the arenas have grown to the grid's size.
#include "construct/FillSearch.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "construct/Build.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

constexpr std::uint32_t kAnyLetter = 0xFFFFFFFFu;
// Below this many remaining words a slot's letters are read from the words themselves; above
// it, from one intersection test per letter (which stops at the first common block).
constexpr int kReadWordsBelow = 384;
// How far the random part of a candidate's score can move it: log(e) = one factor e of the room
// it leaves to its crossings. Enough to give every try its own crosswords, small enough to keep
// the order mostly by room.
constexpr double kScoreNoise = 1.0;

inline bool isSingle(std::uint32_t d) { return d != 0 && (d & (d - 1)) == 0; }

}  // namespace

// The bit counts of the inner loops want the processor's own instruction, which the x86-64
// baseline lacks; the loader picks the variant the processor can run.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define RAVLO_COUNTS_BITS __attribute__((target_clones("popcnt", "default")))
#else
#define RAVLO_COUNTS_BITS
#endif

namespace {

}  // namespace

std::optional<SearchEngine> parseSearchEngine(std::string_view name) {
  std::string lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "walk") return SearchEngine::Walk;
  if (lower == "arc") return SearchEngine::Arc;
  return std::nullopt;
}

const char* searchEngineName(SearchEngine engine) {
  return engine == SearchEngine::Arc ? "arc" : "walk";
}

FillSearch::FillSearch(SearchContext& context) : m_context(&context) {}

const FillSearch::LengthIndex& FillSearch::indexFor(int length) {
  LengthIndex& index = m_index[length];
  if (index.built) return index;
  index.built = true;
  const Ordstribe& bucket = m_context->vocabulary().bucket(length);
  const std::uint32_t rows = bucket.rowsUsed();
  index.letters.reserve(static_cast<size_t>(bucket.count()) * static_cast<size_t>(length));
  for (std::uint32_t r = 0; r < rows; ++r) {
    const std::uint32_t* cells = bucket.rowCells(r);
    bool ok = true;
    for (int i = 0; i < length && ok; ++i) ok = (Ordstribe::codeOf(cells[i]) & 0xE0) == 0x40;
    if (!ok) continue;  // a removed word's row
    for (int i = 0; i < length; ++i)
      index.letters.push_back(static_cast<unsigned char>(Ordstribe::codeOf(cells[i]) & 0x1F));
    ++index.count;
  }
  index.blocks = (index.count + 63) / 64;
  const size_t blocks = static_cast<size_t>(index.blocks);
  index.bits.assign(static_cast<size_t>(length) * 32 * blocks, 0);
  for (int w = 0; w < index.count; ++w) {
    const unsigned char* word = index.letters.data() + static_cast<size_t>(w) * static_cast<size_t>(length);
    for (int i = 0; i < length; ++i)
      index.bits[static_cast<size_t>(i * 32 + word[i]) * blocks + static_cast<size_t>(w >> 6)] |=
          std::uint64_t{1} << (w & 63);
  }
  index.nonzeroAt.assign(static_cast<size_t>(length) * 32 + 1, 0);
  for (size_t k = 0; k < static_cast<size_t>(length) * 32; ++k) {
    index.nonzeroAt[k] = static_cast<std::uint32_t>(index.nonzero.size());
    for (size_t b = 0; b < blocks; ++b)
      if (index.bits[k * blocks + b]) index.nonzero.push_back(static_cast<std::uint32_t>(b));
  }
  index.nonzeroAt[static_cast<size_t>(length) * 32] = static_cast<std::uint32_t>(index.nonzero.size());
  index.present.assign(static_cast<size_t>(length), 0);
  for (int i = 0; i < length; ++i)
    for (int l = 0; l < 32; ++l) {
      const size_t k = static_cast<size_t>(i * 32 + l);
      if (index.nonzeroAt[k + 1] != index.nonzeroAt[k]) index.present[static_cast<size_t>(i)] |= 1u << l;
    }
  return index;
}

void FillSearch::enqueue(int slot) {
  if (m_queued[static_cast<size_t>(slot)]) return;
  m_queued[static_cast<size_t>(slot)] = 1;
  m_queue.push_back(slot);
}

void FillSearch::saveLive(int slot) {
  Slot& s = m_slots[static_cast<size_t>(slot)];
  if (s.stamp == m_stampNow) return;
  m_liveTrail.push_back({slot, s.count, s.stamp});
  const std::uint64_t* b = m_live.data() + s.liveAt;
  m_liveSaved.insert(m_liveSaved.end(), b, b + s.blocks);
  s.stamp = m_stampNow;
}

// Keeps the words of `slot` whose letter at `position` lies in `keep`. True when words went.
RAVLO_COUNTS_BITS bool FillSearch::narrowSlot(int slot, int position, std::uint32_t keep, std::uint32_t removed) {
  Slot& s = m_slots[static_cast<size_t>(slot)];
  const LengthIndex& index = m_index[s.length];
  const std::uint32_t present = index.present[static_cast<size_t>(position)];
  keep &= present;
  removed &= present;
  if (removed == 0) return false;
  saveLive(slot);
  std::uint64_t* live = m_live.data() + s.liveAt;
  const size_t blocks = static_cast<size_t>(s.blocks);
  int count = 0;
  if (std::popcount(keep) <= 1 || std::popcount(keep) < std::popcount(removed)) {
    // Fewer letters stay than go: the union of what stays.
    if (keep == 0) {
      std::fill(live, live + blocks, 0);
    } else {
      const int first = std::countr_zero(keep);
      const std::uint64_t* a = wordsWith(index, position, first);
      std::uint32_t rest = keep & (keep - 1);
      for (size_t b = 0; b < blocks; ++b) {
        std::uint64_t u = a[b];
        for (std::uint32_t m = rest; m; m &= m - 1)
          u |= wordsWith(index, position, std::countr_zero(m))[b];
        live[b] &= u;
        count += std::popcount(live[b]);
      }
    }
  } else {
    for (size_t b = 0; b < blocks; ++b) {
      std::uint64_t gone = 0;
      for (std::uint32_t m = removed; m; m &= m - 1)
        gone |= wordsWith(index, position, std::countr_zero(m))[b];
      live[b] &= ~gone;
      count += std::popcount(live[b]);
    }
  }
  const bool changed = count != s.count;
  s.count = count;
  return changed;
}

bool FillSearch::narrowCell(int cell, std::uint32_t domain, int fromSlot) {
  const std::uint32_t old = m_domain[static_cast<size_t>(cell)];
  const std::uint32_t now = old & domain;
  if (now == old) return true;
  if (now == 0) {
    m_failedSlot = fromSlot;
    return false;
  }
  m_domainTrail.emplace_back(cell, old);
  m_domain[static_cast<size_t>(cell)] = now;
  const std::uint32_t removed = old & ~now;
  for (const Crossing* c : {&m_across[static_cast<size_t>(cell)], &m_down[static_cast<size_t>(cell)]}) {
    if (c->slot < 0 || c->slot == fromSlot || m_slots[static_cast<size_t>(c->slot)].assigned) continue;
    if (narrowSlot(c->slot, c->position, now, removed)) {
      if (m_slots[static_cast<size_t>(c->slot)].count == 0) {
        m_failedSlot = c->slot;
        return false;
      }
      enqueue(c->slot);
    }
  }
  return true;
}

// Narrows the squares of `slot` to the letters its remaining words have there.
RAVLO_COUNTS_BITS bool FillSearch::revise(int slot) {
  const Slot& s = m_slots[static_cast<size_t>(slot)];
  if (s.count == 0) {
    m_failedSlot = slot;
    return false;
  }
  const LengthIndex& index = m_index[s.length];
  const std::uint64_t* live = m_live.data() + s.liveAt;
  std::uint32_t support[EtOrd::kMaxSlotLength];
  int open[EtOrd::kMaxSlotLength];
  int opens = 0;
  for (int i = 0; i < s.length; ++i) {
    support[i] = 0;
    if (!isSingle(m_domain[static_cast<size_t>(s.cells[i])])) open[opens++] = i;
  }
  if (opens == 0) return true;
  if (s.count < kReadWordsBelow) {
    const size_t length = static_cast<size_t>(s.length);
    for (int b = 0; b < s.blocks; ++b) {
      for (std::uint64_t bits = live[b]; bits; bits &= bits - 1) {
        const size_t w = static_cast<size_t>(b) * 64 + static_cast<size_t>(std::countr_zero(bits));
        const unsigned char* word = index.letters.data() + w * length;
        for (int k = 0; k < opens; ++k) support[open[k]] |= 1u << word[open[k]];
      }
    }
  } else {
    const size_t blocks = static_cast<size_t>(index.blocks);
    for (int k = 0; k < opens; ++k) {
      const int i = open[k];
      const std::uint32_t domain = m_domain[static_cast<size_t>(s.cells[i])];
      for (std::uint32_t m = domain; m; m &= m - 1) {
        const int l = std::countr_zero(m);
        const size_t key = static_cast<size_t>(i * 32 + l);
        const std::uint64_t* bits = index.bits.data() + key * blocks;
        for (std::uint32_t n = index.nonzeroAt[key]; n < index.nonzeroAt[key + 1]; ++n) {
          const std::uint32_t b = index.nonzero[n];
          if (bits[b] & live[b]) {
            support[i] |= 1u << l;
            break;
          }
        }
      }
    }
  }
  for (int k = 0; k < opens; ++k) {
    const int i = open[k];
    if (!narrowCell(s.cells[i], support[i], slot)) return false;
  }
  return true;
}

bool FillSearch::propagate() {
  while (!m_queue.empty()) {
    const int slot = m_queue.back();
    m_queue.pop_back();
    m_queued[static_cast<size_t>(slot)] = 0;
    if (m_slots[static_cast<size_t>(slot)].assigned) continue;
    if (!revise(slot)) {
      for (int q : m_queue) m_queued[static_cast<size_t>(q)] = 0;
      m_queue.clear();
      return false;
    }
  }
  return true;
}

bool FillSearch::assign(int slot, int word) {
  Slot& s = m_slots[static_cast<size_t>(slot)];
  s.assigned = true;
  const LengthIndex& index = m_index[s.length];
  const unsigned char* letters = index.letters.data() + static_cast<size_t>(word) * static_cast<size_t>(s.length);
  // No word twice: the word leaves every other slot of its length.
  const size_t block = static_cast<size_t>(word >> 6);
  const std::uint64_t bit = std::uint64_t{1} << (word & 63);
  for (int other : m_byLength[static_cast<size_t>(s.length)]) {
    Slot& o = m_slots[static_cast<size_t>(other)];
    if (other == slot || o.assigned || !(m_live[o.liveAt + block] & bit)) continue;
    saveLive(other);
    m_live[o.liveAt + block] &= ~bit;
    if (--o.count == 0) {
      m_failedSlot = other;
      for (int q : m_queue) m_queued[static_cast<size_t>(q)] = 0;
      m_queue.clear();
      return false;
    }
    enqueue(other);
  }
  for (int i = 0; i < s.length; ++i) {
    if (!narrowCell(s.cells[i], 1u << letters[i], slot)) {
      for (int q : m_queue) m_queued[static_cast<size_t>(q)] = 0;
      m_queue.clear();
      return false;
    }
  }
  return propagate();
}

void FillSearch::undoTo(size_t domainMark, size_t liveMark) {
  while (m_domainTrail.size() > domainMark) {
    const auto [cell, old] = m_domainTrail.back();
    m_domain[static_cast<size_t>(cell)] = old;
    m_domainTrail.pop_back();
  }
  while (m_liveTrail.size() > liveMark) {
    const SavedLive saved = m_liveTrail.back();
    Slot& s = m_slots[static_cast<size_t>(saved.slot)];
    const size_t from = m_liveSaved.size() - static_cast<size_t>(s.blocks);
    std::copy(m_liveSaved.begin() + static_cast<std::ptrdiff_t>(from), m_liveSaved.end(),
              m_live.begin() + static_cast<std::ptrdiff_t>(s.liveAt));
    m_liveSaved.resize(from);
    s.count = saved.count;
    s.stamp = saved.stamp;
    m_liveTrail.pop_back();
  }
}

// The open slot with the fewest words for its weight: the slots that often ran dry weigh more,
// so they come early in later tries.
int FillSearch::chooseSlot() const {
  int best = -1;
  double bestScore = 0;
  for (size_t k = 0; k < m_slots.size(); ++k) {
    const Slot& s = m_slots[k];
    if (s.assigned) continue;
    const double score = static_cast<double>(s.count) / (s.weight * s.length);
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(k);
      bestScore = score;
    }
  }
  return best;
}

// The slot's words, best first: a word scores the logarithm of the product, over its open
// squares, of the words it leaves to the crossing slot there, plus a little noise.
RAVLO_COUNTS_BITS void FillSearch::orderCandidates(int slot, Frame& frame) {
  const Slot& s = m_slots[static_cast<size_t>(slot)];
  const LengthIndex& index = m_index[s.length];
  static thread_local float room[EtOrd::kMaxSlotLength][32];
  int open[EtOrd::kMaxSlotLength];
  int opens = 0;
  for (int i = 0; i < s.length; ++i) {
    const int cell = s.cells[i];
    const std::uint32_t domain = m_domain[static_cast<size_t>(cell)];
    if (isSingle(domain)) continue;
    const Crossing& c = s.direction == kVertical ? m_across[static_cast<size_t>(cell)]
                                                 : m_down[static_cast<size_t>(cell)];
    if (c.slot < 0 || m_slots[static_cast<size_t>(c.slot)].assigned) continue;
    const Slot& cross = m_slots[static_cast<size_t>(c.slot)];
    const LengthIndex& ci = m_index[cross.length];
    const std::uint64_t* live = m_live.data() + cross.liveAt;
    for (std::uint32_t m = domain; m; m &= m - 1) {
      const int l = std::countr_zero(m);
      const std::uint64_t* bits = wordsWith(ci, c.position, l);
      int n = 0;
      for (int b = 0; b < cross.blocks; ++b) n += std::popcount(bits[b] & live[b]);
      room[i][l] = n > 0 ? std::log(static_cast<float>(n)) : -1000.0f;
    }
    open[opens++] = i;
  }
  m_scored.clear();
  RandomSource& random = m_context->random();
  const std::uint64_t* live = m_live.data() + s.liveAt;
  const size_t length = static_cast<size_t>(s.length);
  for (int b = 0; b < s.blocks; ++b) {
    for (std::uint64_t bits = live[b]; bits; bits &= bits - 1) {
      const int w = b * 64 + std::countr_zero(bits);
      const unsigned char* word = index.letters.data() + static_cast<size_t>(w) * length;
      float score = 0;
      for (int k = 0; k < opens; ++k) score += room[open[k]][word[open[k]]];
      score += static_cast<float>(kScoreNoise * random.next() / RandomSource::kMax);
      m_scored.emplace_back(score, w);
    }
  }
  std::sort(m_scored.begin(), m_scored.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  frame.candidatesAt = m_candidates.size();
  frame.candidateCount = static_cast<int>(m_scored.size());
  for (const auto& p : m_scored) m_candidates.push_back(p.second);
}

// Every 128 steps: the key poll (through which a build run's deadline and step limit act too)
// and the progress display. Returns 0 to go on, kSearchInterrupted, or -levels to tear down.
int FillSearch::poll(const Simpelarr& grid, int depth) {
  UiPort& ui = m_context->ui();
  const int key = ui.pollKey();
  if (key == keys::None && !m_context->simpleMode) return 0;
  ProgressView v;
  if (key != keys::None) {
    const Slot& s = m_slots[static_cast<size_t>(m_frames.back().slot)];
    char text[96];
    std::snprintf(text, sizeof text, "Slot: %d (%d,%d) Up %d", depth, s.column, s.row,
                  static_cast<int>(s.direction));
    v.statusText = text;
  }
  const char* alphabet = m_context->language().alphabet();
  v.gridRows.reserve(static_cast<size_t>(grid.height()));
  for (int r = 0; r < grid.height(); ++r) {
    std::string row(grid.row(r));
    for (int c = 0; c < m_width; ++c) {
      const std::uint32_t d = m_domain[static_cast<size_t>(r * m_width + c)];
      if (row[static_cast<size_t>(c)] == ' ' && isSingle(d))
        row[static_cast<size_t>(c)] = alphabet[std::countr_zero(d)];
    }
    v.gridRows.push_back(std::move(row));
  }
  v.statusLine = buildStatusLine(m_context->writtenCount, m_context->tryCount);
  v.startTime = m_context->startTime;
  ui.drawProgress(v);
  if (key == keys::Escape) return kSearchInterrupted;
  if (key >= '1' && key <= '9') return -2 * (key - '0');
  if (key == '0' || key == keys::Numpad0) return -20;
  return 0;
}

bool FillSearch::setUp(Simpelarr& grid) {
  const int width = grid.width();
  const int height = grid.height();
  m_width = width;
  const size_t squares = static_cast<size_t>(width) * static_cast<size_t>(height);
  m_across.assign(squares, Crossing{});
  m_down.assign(squares, Crossing{});
  m_domain.assign(squares, 0);
  m_open.assign(squares, 0);
  m_slots.clear();
  m_live.clear();
  m_domainTrail.clear();
  m_liveTrail.clear();
  m_liveSaved.clear();
  m_queue.clear();
  m_frames.clear();
  m_candidates.clear();
  m_byLength.assign(kMaxWordLength + 1, {});
  m_stampNow = 0;

  const Language& language = m_context->language();
  std::vector<std::string> fixed;  // letter indexes of the slots the grid fills already
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const auto ch = static_cast<unsigned char>(grid.get(c, r));
      const size_t at = static_cast<size_t>(r * width + c);
      if (ch == static_cast<unsigned char>(Simpelarr::kClue)) continue;
      if (ch == ' ') {
        m_domain[at] = kAnyLetter;
        m_open[at] = 1;
        continue;
      }
      const unsigned char code = static_cast<unsigned char>(language.tableEntry(ch) & 0xDF);
      // A known square holding no letter of the language can be in no word.
      m_domain[at] = (code & 0xE0) == 0x40 ? 1u << (code & 0x1F) : 0;
    }
  }

  for (const EtOrd& e : grid.slots()) {
    if (e.length < kMinWordLength) continue;
    // A full slot longer than any stored word is taken as it stands, as the walk search does.
    bool full = true;
    for (int i = 0; i < e.length; ++i) {
      const int c = e.direction == kVertical ? e.column : e.column + i;
      const int r = e.direction == kVertical ? e.row + i : e.row;
      if (grid.get(c, r) == ' ') full = false;
    }
    if (e.length > kMaxWordLength && full) continue;
    // A slot the grid fills already (a forced word, or given letters) is taken as it stands, as
    // the walk search takes the slots its walk does not name; its word may not stand again.
    if (full) {
      std::string word(static_cast<size_t>(e.length), '\0');
      for (int i = 0; i < e.length; ++i) {
        const int c = e.direction == kVertical ? e.column : e.column + i;
        const int r = e.direction == kVertical ? e.row + i : e.row;
        const std::uint32_t d = m_domain[static_cast<size_t>(r * width + c)];
        word[static_cast<size_t>(i)] = static_cast<char>(d ? std::countr_zero(d) : 0);
      }
      fixed.push_back(std::move(word));
      continue;
    }
    Slot s;
    s.length = e.length;
    s.column = e.column;
    s.row = e.row;
    s.direction = e.direction;
    const int number = static_cast<int>(m_slots.size());
    for (int i = 0; i < e.length; ++i) {
      const int c = e.direction == kVertical ? e.column : e.column + i;
      const int r = e.direction == kVertical ? e.row + i : e.row;
      s.cells[i] = r * width + c;
      Crossing& x = e.direction == kVertical ? m_down[static_cast<size_t>(s.cells[i])]
                                             : m_across[static_cast<size_t>(s.cells[i])];
      x.slot = number;
      x.position = i;
    }
    const LengthIndex* index = e.length <= kMaxWordLength ? &indexFor(e.length) : nullptr;
    s.count = index ? index->count : 0;
    s.blocks = index ? index->blocks : 0;
    s.liveAt = m_live.size();
    for (int b = 0; b < s.blocks; ++b) {
      const int left = s.count - b * 64;
      m_live.push_back(left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1);
    }
    m_slots.push_back(s);
    if (e.length <= kMaxWordLength) m_byLength[static_cast<size_t>(e.length)].push_back(number);
  }
  // Weights learned in earlier tries on the same slots carry over: the hard slots of a model
  // stay hard.
  if (m_weights.size() == m_slots.size()) {
    for (size_t k = 0; k < m_slots.size(); ++k) m_slots[k].weight = m_weights[k];
  } else {
    m_weights.assign(m_slots.size(), 1.0);
  }
  m_queued.assign(m_slots.size(), 0);

  std::sort(fixed.begin(), fixed.end());
  if (std::adjacent_find(fixed.begin(), fixed.end()) != fixed.end()) return false;
  for (const auto& word : fixed) {
    const LengthIndex& index = indexFor(static_cast<int>(word.size()));
    const size_t length = word.size();
    for (int w = 0; w < index.count; ++w) {
      if (std::memcmp(index.letters.data() + static_cast<size_t>(w) * length, word.data(), length) != 0)
        continue;
      for (int other : m_byLength[length]) {
        Slot& o = m_slots[static_cast<size_t>(other)];
        std::uint64_t& block = m_live[o.liveAt + static_cast<size_t>(w >> 6)];
        const std::uint64_t bit = std::uint64_t{1} << (w & 63);
        if (block & bit) {
          block &= ~bit;
          --o.count;
        }
      }
      break;
    }
  }

  for (size_t at = 0; at < squares; ++at) {
    if (m_domain[at] == 0 && grid.get(static_cast<int>(at % static_cast<size_t>(width)),
                                      static_cast<int>(at / static_cast<size_t>(width))) !=
                                 Simpelarr::kClue)
      return false;
    if (!m_open[at] || m_across[at].slot >= 0 || m_down[at].slot >= 0) continue;
    // A square in no slot of two or more: any letter, as a seed letter is drawn.
    m_domain[at] = 1u << (m_context->random().below(26) + 1);
  }
  for (size_t k = 0; k < m_slots.size(); ++k) {
    Slot& s = m_slots[k];
    if (s.count == 0) return false;
    for (int i = 0; i < s.length; ++i) {
      const std::uint32_t d = m_domain[static_cast<size_t>(s.cells[i])];
      if (d != kAnyLetter) narrowSlot(static_cast<int>(k), i, d, ~d);
    }
    if (s.count == 0) return false;
    enqueue(static_cast<int>(k));
  }
  return propagate();
}

int FillSearch::run(Simpelarr& grid) {
  m_steps = 0;
  if (!slotsFitSearch(grid, m_context->ui())) return kSearchRefused;
  const bool ready = setUp(grid);
  auto keepWeights = [&] {
    for (size_t k = 0; k < m_slots.size(); ++k) m_weights[k] = m_slots[k].weight;
  };
  if (!ready) return 0;
  const size_t rootDomain = m_domainTrail.size();
  const size_t rootLive = m_liveTrail.size();
  std::uint64_t stamps = 0;
  std::int64_t period = 1;
  std::int64_t periodSteps = 0;
  auto periodLimit = [&] { return m_restartUnit > 0 ? m_restartUnit * lubyTerm(period) : 0; };
  std::int64_t limit = periodLimit();

  for (;;) {
    const int slot = chooseSlot();
    if (slot < 0) {
      const char* alphabet = m_context->language().alphabet();
      for (size_t at = 0; at < m_domain.size(); ++at) {
        if (!m_open[at]) continue;
        grid.put(alphabet[std::countr_zero(m_domain[at])], static_cast<int>(at % static_cast<size_t>(m_width)),
                 static_cast<int>(at / static_cast<size_t>(m_width)));
      }
      keepWeights();
      return 1;
    }
    Frame f{slot, 0, 0, 0, m_domainTrail.size(), m_liveTrail.size()};
    orderCandidates(slot, f);
    m_frames.push_back(f);

    // Place the next word of the newest level; a level with none left gives way to the one
    // before it, which takes back its word and tries its next.
    int tearDown = 0;
    for (;;) {
      if (m_frames.empty()) {
        keepWeights();
        return tearDown > 0 ? -tearDown : 0;
      }
      Frame& top = m_frames.back();
      if (tearDown > 0 || top.next >= top.candidateCount) {
        if (tearDown > 0) --tearDown;
        m_candidates.resize(top.candidatesAt);
        m_frames.pop_back();
        if (m_frames.empty()) continue;
        Frame& back = m_frames.back();
        undoTo(back.domainMark, back.liveMark);
        m_slots[static_cast<size_t>(back.slot)].assigned = false;
        continue;
      }
      ++m_steps;
      ++periodSteps;
      if ((m_steps & 127) == 0) {
        const int r = poll(grid, static_cast<int>(m_frames.size()));
        if (r < kInterruptBelow) {
          keepWeights();
          return r;
        }
        if (r < 0) {
          tearDown = -r;
          continue;
        }
      }
      if (limit > 0 && periodSteps > limit) {
        // A restart: back to the state after the first propagation, with the weights kept.
        undoTo(rootDomain, rootLive);
        for (Slot& s : m_slots) s.assigned = false;
        m_frames.clear();
        m_candidates.clear();
        ++period;
        periodSteps = 0;
        limit = periodLimit();
        break;
      }
      const int word = m_candidates[top.candidatesAt + static_cast<size_t>(top.next++)];
      top.domainMark = m_domainTrail.size();
      top.liveMark = m_liveTrail.size();
      m_stampNow = ++stamps;
      if (assign(top.slot, word)) break;
      if (m_failedSlot >= 0) m_slots[static_cast<size_t>(m_failedSlot)].weight += 1;
      m_failedSlot = -1;
      undoTo(top.domainMark, top.liveMark);
      m_slots[static_cast<size_t>(top.slot)].assigned = false;
    }
  }
}

}  // namespace ravlo
