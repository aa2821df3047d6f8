// The anagram search core: candidate words packed as byte counters and filtered level by level,
// so each level walks only the words that still fit the letters left.
#include "AnagramEngine.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace ravlo::detail {
namespace {

constexpr int kLongest = 25;
constexpr int kShortestStored = 2;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
// How often (in words tried) the cancel check is asked.
constexpr std::uint32_t kCancelEvery = 1u << 12;

// Each letter of the text gets a byte lane; N 64-bit words hold up to 8 * N letters. A bag
// fits a word when no lane would go below zero, which one subtraction per word shows when every
// lane holds at most 127: the high bit of (bag | 0x80) - word stays set exactly where bag >= word.
template <int N>
using Packed = std::array<std::uint64_t, N>;

template <int N>
inline bool fits(const std::uint64_t* word, const std::uint64_t* bag) {
  std::uint64_t lost = 0;
  for (int i = 0; i < N; ++i) lost |= ~((bag[i] | kHighBits) - word[i]) & kHighBits;
  return lost == 0;
}

template <int N>
struct PackedHash {
  size_t operator()(const Packed<N>& p) const {
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (std::uint64_t v : p) {
      h ^= v;
      h *= 0x9E3779B97F4A7C15ull;
      h ^= h >> 29;
    }
    return static_cast<size_t>(h);
  }
};

template <int N>
class Engine final : public AnagramEngine {
public:
  Engine(const AnagramWordSource& words, const Language& language, const LetterBag& textBag,
         const std::array<int, 32>& slots, const AnagramParams& params, AnagramOutput& out,
         const std::function<bool()>& cancel)
      : m_language(language), m_slot(slots), m_params(params), m_out(out), m_cancel(cancel) {
    for (int letter = 0; letter < 32; ++letter)
      if (m_slot[static_cast<size_t>(letter)] >= 0)
        m_letterOfSlot[static_cast<size_t>(m_slot[static_cast<size_t>(letter)])] = letter;
    m_shortest = std::max(params.minLength, kShortestStored);
    collectCandidates(words, textBag);
    indexWholeWords();
  }

  AnagramFlow searchFrom(const LetterBag& bag, int firstMaxLength,
                         std::string_view prefix) override {
    m_line.assign(prefix);
    if (bag.foreign > 0 || bag.wordsLeft <= 0 || bag.total <= 0) return AnagramFlow::Go;
    if (m_levels.size() < static_cast<size_t>(bag.wordsLeft) + 2)
      m_levels.resize(static_cast<size_t>(bag.wordsLeft) + 2);
    Level& top = m_levels[0];
    if (!pack(bag, top.bag)) return AnagramFlow::Go;
    top.rest = bag.total;
    top.wordsLeft = bag.wordsLeft;
    const int longest = std::min({firstMaxLength, m_params.maxLength, kLongest});
    if (longest < m_shortest) return AnagramFlow::Go;
    filter(m_all, top, shortestKept(top.rest, top.wordsLeft), longest, top.bag.data(), 0, 0);
    for (int length = longest; length >= m_shortest; --length) {
      // Every later word is at most this long, so a first word this short cannot start an
      // answer that uses up the letters.
      if (length * top.wordsLeft < top.rest) break;
      if (wordSearch(0, length) == AnagramFlow::Stop) return AnagramFlow::Stop;
    }
    return AnagramFlow::Go;
  }

  int answers() const override { return m_answers; }
  AnagramStatus stopReason() const override { return m_reason; }

private:
  struct Level {
    std::vector<std::uint32_t> list;  // candidate ids in search order
    std::array<std::uint32_t, kLongest + 1> begin{};
    std::array<std::uint32_t, kLongest + 1> end{};
    Packed<N> bag{};
    int rest = 0;
    int wordsLeft = 0;
  };

  bool pack(const LetterBag& bag, Packed<N>& out) const {
    out.fill(0);
    for (int letter = 0; letter < 32; ++letter) {
      const int n = bag.counts[static_cast<size_t>(letter)];
      if (n == 0) continue;
      const int slot = m_slot[static_cast<size_t>(letter)];
      if (slot < 0 || n < 0 || n > 127) return false;
      out[static_cast<size_t>(slot / 8)] |= static_cast<std::uint64_t>(n) << (8 * (slot % 8));
    }
    return true;
  }

  // Candidates are laid out by length (longest first), then by first letter index, then in
  // chain order: the order the word search meets them in, so a filtered list keeps it.
  void collectCandidates(const AnagramWordSource& words, const LetterBag& textBag) {
    const int longest = std::min({m_params.maxLength, kLongest, textBag.total});
    std::array<int, 32> left{};
    for (int length = longest; length >= m_shortest; --length) {
      m_all.begin[static_cast<size_t>(length)] = static_cast<std::uint32_t>(m_length.size());
      if (words.wordCount(length) > 0) {
        for (int letter = 0; letter < 32; ++letter) {
          if (!textBag.has(letter)) continue;
          words.walkFirstLetterChain(length, letter, [&](std::string_view word) {
            if (static_cast<int>(word.size()) != length) return true;
            left = textBag.counts;
            for (char c : word)
              if (--left[static_cast<size_t>(c & 0x1F)] < 0) return true;
            addCandidate(word, letter);
            return true;
          });
        }
      }
      m_all.end[static_cast<size_t>(length)] = static_cast<std::uint32_t>(m_length.size());
    }
    m_all.list.resize(m_length.size());
    std::iota(m_all.list.begin(), m_all.list.end(), 0u);
  }

  void addCandidate(std::string_view word, int firstLetter) {
    Packed<N> v{};
    for (char c : word) {
      const int slot = m_slot[static_cast<size_t>(c & 0x1F)];
      v[static_cast<size_t>(slot / 8)] += std::uint64_t{1} << (8 * (slot % 8));
    }
    m_vec.insert(m_vec.end(), v.begin(), v.end());
    m_length.push_back(static_cast<std::uint8_t>(word.size()));
    m_first.push_back(static_cast<std::uint8_t>(firstLetter));
    m_offset.push_back(static_cast<std::uint32_t>(m_codes.size()));
    m_codes.append(word);
    m_display.append(m_language.toDisplay(word));
  }

  // Words by their exact letters, for the last word of an answer, which must use them all.
  void indexWholeWords() {
    const auto count = static_cast<std::uint32_t>(m_length.size());
    m_wholeIds.resize(count);
    std::iota(m_wholeIds.begin(), m_wholeIds.end(), 0u);
    std::sort(m_wholeIds.begin(), m_wholeIds.end(), [&](std::uint32_t a, std::uint32_t b) {
      const int order = std::memcmp(&m_vec[a * N], &m_vec[b * N], sizeof(Packed<N>));
      return order != 0 ? order < 0 : a < b;
    });
    for (std::uint32_t i = 0; i < count;) {
      std::uint32_t j = i + 1;
      while (j < count &&
             std::memcmp(&m_vec[m_wholeIds[i] * N], &m_vec[m_wholeIds[j] * N], sizeof(Packed<N>)) == 0)
        ++j;
      Packed<N> key;
      std::memcpy(key.data(), &m_vec[m_wholeIds[i] * N], sizeof key);
      m_whole.emplace(key, std::make_pair(i, j));
      i = j;
    }
  }

  // The shortest words a level's list must keep. A level with two words or fewer to go searches
  // only words of at least rest / wordsLeft letters, and no level after it walks a list (the last
  // word is looked up whole), so shorter words need not be copied; with more words to go the
  // levels after it draw on the list and need every length.
  int shortestKept(int rest, int wordsLeft) const {
    if (wordsLeft > 2 || wordsLeft <= 0) return m_shortest;
    return std::max(m_shortest, (rest + wordsLeft - 1) / wordsLeft);
  }

  // Equal-length words stand in letter-code order: is candidate a at or after candidate b?
  bool notBefore(std::uint32_t a, std::uint32_t b) const {
    if (m_first[a] != m_first[b]) return m_first[a] > m_first[b];
    return std::memcmp(m_codes.data() + m_offset[a], m_codes.data() + m_offset[b], m_length[a]) >= 0;
  }

  // Copies into dst the entries of src with lengths hi..lo that fit `bag`; entries of length
  // sameLength must also stand at or after candidate `previous`.
  void filter(const Level& src, Level& dst, int lo, int hi, const std::uint64_t* bag,
              int sameLength, std::uint32_t previous) {
    if (dst.list.size() < m_length.size()) dst.list.resize(m_length.size());
    dst.begin.fill(0);
    dst.end.fill(0);
    std::uint32_t* out = dst.list.data();
    std::uint32_t n = 0;
    for (int length = hi; length >= lo; --length) {
      const auto l = static_cast<size_t>(length);
      dst.begin[l] = n;
      const std::uint32_t* in = src.list.data();
      if (length == sameLength) {
        for (std::uint32_t i = src.begin[l]; i < src.end[l]; ++i) {
          const std::uint32_t id = in[i];
          if (fits<N>(&m_vec[id * N], bag) && notBefore(id, previous)) out[n++] = id;
        }
      } else {
        for (std::uint32_t i = src.begin[l]; i < src.end[l]; ++i) {
          const std::uint32_t id = in[i];
          if (fits<N>(&m_vec[id * N], bag)) out[n++] = id;
        }
      }
      dst.end[l] = n;
    }
  }

  bool cancelled() {
    if ((++m_steps & (kCancelEvery - 1)) != 0 || !m_cancel || !m_cancel()) return false;
    m_reason = AnagramStatus::Cancelled;
    return true;
  }

  void appendWord(std::uint32_t id) {
    if (!m_line.empty() && m_line.back() != ' ') m_line.push_back(' ');
    m_line.append(m_display, m_offset[id], m_length[id]);
  }

  AnagramFlow emit() {
    if (!m_out.writeLine(m_line)) {
      m_reason = AnagramStatus::WriteFailed;
      return AnagramFlow::Stop;
    }
    ++m_answers;
    if (m_params.maxAnswers > 0 && m_answers > m_params.maxAnswers) {
      m_reason = AnagramStatus::LimitReached;
      return AnagramFlow::Stop;
    }
    return AnagramFlow::Go;
  }

  // One level: the words of `length` that fit the letters of level d, in chain order.
  AnagramFlow wordSearch(size_t d, int length) {
    const Level& cur = m_levels[d];
    if (cur.wordsLeft <= 0) return AnagramFlow::Go;
    Level& next = m_levels[d + 1];
    const auto l = static_cast<size_t>(length);
    for (std::uint32_t i = cur.begin[l]; i < cur.end[l]; ++i) {
      const std::uint32_t id = cur.list[i];
      if (cancelled()) return AnagramFlow::Stop;
      const std::uint64_t* w = &m_vec[id * N];
      for (int j = 0; j < N; ++j) next.bag[static_cast<size_t>(j)] = cur.bag[static_cast<size_t>(j)] - w[j];
      next.rest = cur.rest - length;
      next.wordsLeft = cur.wordsLeft - 1;
      const size_t mark = m_line.size();
      appendWord(id);
      const AnagramFlow flow = afterWord(d, length, id);
      m_line.resize(mark);
      if (flow == AnagramFlow::Stop) return flow;
    }
    return AnagramFlow::Go;
  }

  AnagramFlow afterWord(size_t d, int length, std::uint32_t word) {
    Level& next = m_levels[d + 1];
    const int rest = next.rest;
    const int wordsLeft = next.wordsLeft;
    if (rest == 0) return emit();
    if (rest == 1) return closeWithOneLetter(next);
    const int longest = std::min(rest, length);
    if (longest < m_shortest || longest * wordsLeft < rest) return AnagramFlow::Go;
    if (wordsLeft == 1) return closeWithWholeWord(next, length, word);
    if (wordsLeft == 2) return lastTwoWords(d, length, word);
    filter(m_levels[d], next, shortestKept(rest, wordsLeft), longest, next.bag.data(), length, word);
    for (int k = longest; k >= m_shortest; --k) {
      if (k * wordsLeft < rest) break;
      if (wordSearch(d + 1, k) == AnagramFlow::Stop) return AnagramFlow::Stop;
    }
    return AnagramFlow::Go;
  }

  // Two words to go after `word` (of `length`, at level d): the next word is taken straight from
  // level d's list, without copying the words that fit into a list of their own, since no level
  // after it walks a list. Words are met in the order of the list, as the word search meets them.
  AnagramFlow lastTwoWords(size_t d, int length, std::uint32_t word) {
    const Level& src = m_levels[d];
    const Level& next = m_levels[d + 1];
    Level& last = m_levels[d + 2];
    const int rest = next.rest;
    const int longest = std::min(rest, length);
    const std::uint64_t* bag = next.bag.data();
    for (int k = longest; k >= m_shortest; --k) {
      if (k * 2 < rest) break;
      const int after = rest - k;
      // The last word holds every letter left, and is no longer than this one.
      if (after > k || (after > 1 && after < m_shortest)) continue;
      const auto l = static_cast<size_t>(k);
      for (std::uint32_t i = src.begin[l]; i < src.end[l]; ++i) {
        const std::uint32_t id = src.list[i];
        const std::uint64_t* w = &m_vec[id * N];
        if (!fits<N>(w, bag) || (k == length && !notBefore(id, word))) continue;
        if (cancelled()) return AnagramFlow::Stop;
        for (int j = 0; j < N; ++j) last.bag[static_cast<size_t>(j)] = bag[j] - w[j];
        last.rest = after;
        last.wordsLeft = 1;
        const size_t mark = m_line.size();
        appendWord(id);
        AnagramFlow flow = AnagramFlow::Go;
        if (after == 0)
          flow = emit();
        else if (after == 1)
          flow = closeWithOneLetter(last);
        else
          flow = closeWithWholeWord(last, k, id);
        m_line.resize(mark);
        if (flow == AnagramFlow::Stop) return flow;
      }
    }
    return AnagramFlow::Go;
  }

  // One letter left: I, Ø or Å may stand as a word of its own when one-letter words are allowed.
  AnagramFlow closeWithOneLetter(const Level& next) {
    if (m_params.minLength != 1 || next.wordsLeft <= 0) return AnagramFlow::Go;
    int slot = -1;
    for (int j = 0; j < N && slot < 0; ++j)
      if (next.bag[static_cast<size_t>(j)] != 0)
        slot = 8 * j + __builtin_ctzll(next.bag[static_cast<size_t>(j)]) / 8;
    if (slot < 0) return AnagramFlow::Go;
    const int letter = m_letterOfSlot[static_cast<size_t>(slot)];
    if (std::find(std::begin(anagram::kOneLetterWords), std::end(anagram::kOneLetterWords), letter) ==
        std::end(anagram::kOneLetterWords))
      return AnagramFlow::Go;
    const size_t mark = m_line.size();
    m_line.push_back(' ');
    m_line.push_back(m_language.alphabet()[letter]);
    const AnagramFlow flow = emit();
    m_line.resize(mark);
    return flow;
  }

  // One word left: it must hold exactly the letters left, so look them up instead of walking.
  AnagramFlow closeWithWholeWord(const Level& next, int length, std::uint32_t previous) {
    const auto it = m_whole.find(next.bag);
    if (it == m_whole.end()) return AnagramFlow::Go;
    for (std::uint32_t i = it->second.first; i < it->second.second; ++i) {
      const std::uint32_t id = m_wholeIds[i];
      if (cancelled()) return AnagramFlow::Stop;
      if (m_length[id] == length && !notBefore(id, previous)) continue;
      const size_t mark = m_line.size();
      appendWord(id);
      const AnagramFlow flow = emit();
      m_line.resize(mark);
      if (flow == AnagramFlow::Stop) return flow;
    }
    return AnagramFlow::Go;
  }

  const Language& m_language;
  std::array<int, 32> m_slot;
  std::array<int, 32> m_letterOfSlot{};
  AnagramParams m_params;
  AnagramOutput& m_out;
  std::function<bool()> m_cancel;
  int m_shortest = kShortestStored;

  // Candidates, by id.
  std::vector<std::uint64_t> m_vec;
  std::vector<std::uint8_t> m_length;
  std::vector<std::uint8_t> m_first;
  std::vector<std::uint32_t> m_offset;
  std::string m_codes;
  std::string m_display;
  Level m_all;
  std::vector<std::uint32_t> m_wholeIds;
  std::unordered_map<Packed<N>, std::pair<std::uint32_t, std::uint32_t>, PackedHash<N>> m_whole;

  std::vector<Level> m_levels;
  std::string m_line;
  int m_answers = 0;
  std::uint32_t m_steps = 0;
  AnagramStatus m_reason = AnagramStatus::Done;
};

}  // namespace

std::unique_ptr<AnagramEngine> AnagramEngine::create(const AnagramWordSource& words,
                                                     const Language& language,
                                                     const LetterBag& textBag,
                                                     const AnagramParams& params,
                                                     AnagramOutput& out,
                                                     const std::function<bool()>& cancel) {
  std::array<int, 32> slots;
  slots.fill(-1);
  int used = 0;
  for (int letter = 0; letter < 32; ++letter) {
    const int n = textBag.counts[static_cast<size_t>(letter)];
    if (n > 127 || n < 0) return nullptr;
    if (n > 0) slots[static_cast<size_t>(letter)] = used++;
  }
  switch ((used + 7) / 8) {
    case 0:
    case 1: return std::make_unique<Engine<1>>(words, language, textBag, slots, params, out, cancel);
    case 2: return std::make_unique<Engine<2>>(words, language, textBag, slots, params, out, cancel);
    case 3: return std::make_unique<Engine<3>>(words, language, textBag, slots, params, out, cancel);
    default: return std::make_unique<Engine<4>>(words, language, textBag, slots, params, out, cancel);
  }
}

}  // namespace ravlo::detail
