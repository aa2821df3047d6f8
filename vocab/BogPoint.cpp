// The word store: its sizing, word maintenance, loading, saving and statistics.
#include "BogPoint.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ground/FileWriter.h"
#include "DictionaryFile.h"
#include "ground/Win1252.h"

namespace ravlo {
namespace {

struct Sizing {
  long numerator;
  long denominator;  // 0: the numerator is a fixed capacity
  int growth;
};

// Initial capacity = hint * numerator / denominator, and the growth step, for lengths 2..25.
constexpr Sizing kSizing[kMaxWordLength + 1] = {
    {0, 1, 0},      {0, 1, 0},      {400, 0, 50},   {1, 100, 100},  {3, 117, 500},
    {5, 117, 500},  {9, 117, 500},  {13, 117, 1000}, {12, 117, 1000}, {12, 117, 1000},
    {11, 117, 1000}, {9, 117, 500}, {7, 117, 500},  {7, 117, 500},  {5, 117, 500},
    {4, 117, 500},  {4, 117, 500},  {3, 100, 500},  {2, 117, 500},  {2, 117, 250},
    {1, 100, 100},  {1, 200, 100},  {1, 200, 100},  {1, 200, 100},  {1, 200, 100},
    {1, 200, 100},
};

// Message captions show paths; the UI port takes Windows-1252 text.
std::string pathForMessage(const std::string& path) {
  std::string out;
  return utf8ToWin1252(path, out) ? out : path;
}

// The words of a store by hash, for the length of one load only. Checking a word against its
// chains costs a walk of the rarest chain; this table answers in one row comparison, which is
// what keeps loading a long list fast. A slot holds a row and the word's length; the store keeps
// the letters, so the table costs four bytes a slot and is freed when the load ends.
class LoadIndex {
public:
  // Room for the stored words and `expected` more without growing.
  LoadIndex(const BogPoint& store, size_t expected) : m_store(store) {
    size_t slots = size_t{1} << 10;
    const size_t words = static_cast<size_t>(store.totalCount()) + std::min<size_t>(expected, size_t{1} << 26);
    while (slots * 3 < words * 4) slots *= 2;
    m_slots.assign(slots, kEmpty);
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      const Ordstribe& b = store.bucket(length);
      // Position 0's chains reach every stored word once.
      for (int letter = 0; letter < Ordstribe::kLetters; ++letter)
        b.walkChain(0, letter, [&](const std::uint32_t* row) {
          const auto r = static_cast<std::uint32_t>(row - b.rowCells(0)) / static_cast<std::uint32_t>(length);
          unsigned char codes[kMaxWordLength];
          for (int i = 0; i < length; ++i) codes[i] = Ordstribe::codeOf(row[i]);
          insert(codes, length, r);
          return true;
        });
    }
  }

  static size_t hash(const unsigned char* codes, int length) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(length);
    for (int i = 0; i < length; ++i) h = (h ^ codes[i]) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }

  // Asks the processor to fetch the slot a word hashes to, ahead of contains().
  void prefetch(size_t h) const { __builtin_prefetch(&m_slots[h & (m_slots.size() - 1)]); }

  bool contains(const unsigned char* codes, int length) const {
    return contains(codes, length, hash(codes, length));
  }

  bool contains(const unsigned char* codes, int length, size_t h) const {
    const std::uint32_t key = tag(h, length);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = m_slots[i];
      if (slot == kEmpty) return false;
      if ((slot & kKeyBits) != key) continue;
      const std::uint32_t* row = m_store.bucket(length).rowCells((slot & kRowBits) >> 5);
      int k = 0;
      while (k < length && Ordstribe::codeOf(row[k]) == codes[k]) ++k;
      if (k == length) return true;
    }
  }

  void insert(const unsigned char* codes, int length, std::uint32_t row) {
    insert(length, row, hash(codes, length));
  }

  void insert(int length, std::uint32_t row, size_t h) {
    if ((m_used + 1) * 4 > m_slots.size() * 3) rehash();
    place(h, tag(h, length) | (row << 5));
    ++m_used;
  }

private:
  // Slot layout: bits 0-4 the length, 5-27 the row, 28-31 four more bits of the hash, which
  // spare most row comparisons. No length reaches 31, so no slot equals kEmpty.
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  static constexpr std::uint32_t kRowBits = 0x0FFFFFE0u;
  static constexpr std::uint32_t kKeyBits = ~kRowBits;

  static std::uint32_t tag(size_t h, int length) {
    return (static_cast<std::uint32_t>(h >> 32) & 0xF0000000u) | static_cast<std::uint32_t>(length);
  }

  void place(size_t h, std::uint32_t value) {
    const size_t mask = m_slots.size() - 1;
    size_t i = h & mask;
    while (m_slots[i] != kEmpty) i = (i + 1) & mask;
    m_slots[i] = value;
  }

  void rehash() {
    std::vector<std::uint32_t> old(m_slots.size() * 2, kEmpty);
    old.swap(m_slots);
    for (std::uint32_t value : old) {
      if (value == kEmpty) continue;
      const int length = static_cast<int>(value & 0x1F);
      const std::uint32_t* row = m_store.bucket(length).rowCells((value & kRowBits) >> 5);
      unsigned char codes[kMaxWordLength];
      for (int i = 0; i < length; ++i) codes[i] = Ordstribe::codeOf(row[i]);
      place(hash(codes, length), value);
    }
  }

  const BogPoint& m_store;
  std::vector<std::uint32_t> m_slots;
  size_t m_used = 0;
};

}  // namespace

int toCodesQuiet(std::string_view text, const Language& language, unsigned char* out, int room,
                 size_t* foreignAt) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == kBlank || ch == 0) break;
    const unsigned char entry = language.tableEntry(ch);
    if (entry == 0) {
      if (foreignAt) *foreignAt = i;
      return 0;
    }
    if (n < room) out[n] = static_cast<unsigned char>(entry & 0xDF);
    ++n;
  }
  return n;
}

std::string_view foreignRest(std::string_view text, size_t foreignAt) {
  std::string_view rest = text.substr(foreignAt);
  return rest.substr(0, rest.find('\0'));
}

BogPoint::BogPoint(int capacityHint) {
  const long h = capacityHint > 0 ? capacityHint : 0;
  m_buckets.reserve(kMaxWordLength - kMinWordLength + 1);
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const Sizing& s = kSizing[length];
    const long capacity = s.denominator == 0 ? s.numerator : h * s.numerator / s.denominator;
    const long limited = std::min(capacity, static_cast<long>(Ordstribe::maxRows(length)));
    m_buckets.emplace_back(length, static_cast<int>(limited), s.growth);
  }
}

namespace {
// Converts with the message of the conversion: a foreign character shows the rest of the text.
int toCodes(std::string_view text, const Language& language, UiPort& ui, unsigned char* out) {
  size_t at = std::string_view::npos;
  const int n = toCodesQuiet(text, language, out, kMaxWordLength + 1, &at);
  if (n == 0 && at != std::string_view::npos)
    ui.message(foreignRest(text, at), "Language and characters do not fit");
  return n;
}
}  // namespace

bool BogPoint::add(std::string_view text, const Language& language, UiPort& ui) {
  unsigned char codes[kMaxWordLength + 1];
  const int n = toCodes(text, language, ui, codes);
  return hasBucket(n) && bucket(n).add(codes, ui);
}

bool BogPoint::remove(std::string_view text, const Language& language, UiPort& ui) {
  unsigned char codes[kMaxWordLength + 1];
  const int n = toCodes(text, language, ui, codes);
  return hasBucket(n) && bucket(n).remove(codes, ui);
}

bool BogPoint::contains(std::string_view text, const Language& language, UiPort& ui) const {
  unsigned char codes[kMaxWordLength + 1];
  const int n = toCodes(text, language, ui, codes);
  return containsCodes(codes, n);
}

bool BogPoint::containsCodes(const unsigned char* codes, int length) const {
  if (!hasBucket(length)) return true;
  return bucket(length).matches(codes);
}

bool BogPoint::load(const std::string& path, const Language& language, UiPort& ui,
                    const LoadOptions& options) {
  WordFileReader reader;
  if (!reader.open(path, language)) {
    ui.message("Error in opening a file to load the dictionary", pathForMessage(path));
    return false;
  }
  load(reader, language, ui, options);
  return true;
}

void BogPoint::load(WordFileReader& reader, const Language& language, UiPort& ui,
                    const LoadOptions& options) {
  LoadReport local;
  LoadReport& report = options.report ? *options.report : local;
  LoadIndex index(*this, reader.entryEstimate());

  // Words go in by batches: the index slots of a whole batch are fetched while it is being
  // converted, instead of one memory wait per word.
  struct Pending {
    unsigned char codes[kMaxWordLength + 1];
    int length;
    size_t hash;
  };
  constexpr int kBatch = 16;
  Pending batch[kBatch];
  int pending = 0;
  const auto storeBatch = [&] {
    for (int i = 0; i < pending; ++i) {
      const Pending& p = batch[i];
      if (index.contains(p.codes, p.length, p.hash)) continue;
      std::uint32_t row = 0;
      if (bucket(p.length).append(p.codes, ui, row, false)) {
        index.insert(p.length, row, p.hash);
        ++report.added;
      }
    }
    pending = 0;
  };

  std::string entry;
  while (reader.next(entry)) {
    ++report.entries;
    size_t at = std::string_view::npos;
    unsigned char* codes = batch[pending].codes;
    const int n = toCodesQuiet(entry, language, codes, kMaxWordLength + 1, &at);
    if (n == 0 && at != std::string_view::npos) {
      ++report.foreign;
      if (options.onForeign)
        options.onForeign(foreignRest(entry, at));
      else
        ui.message(foreignRest(entry, at), "Language and characters do not fit");
      continue;
    }
    if (!hasBucket(n)) continue;
    if (options.keep && !options.keep(codes, n)) continue;
    batch[pending].length = n;
    batch[pending].hash = LoadIndex::hash(codes, n);
    index.prefetch(batch[pending].hash);
    if (++pending == kBatch) storeBatch();
  }
  storeBatch();
  refreshPairMasks();
  report.rejected += reader.rejected();
  report.cutOff = report.cutOff || reader.cutOff();
}

bool BogPoint::save(const std::string& path, const Language& language, UiPort& ui,
                    RandomSource& random, int* systemError) const {
  const WriteResult written = writeFileAtomically(path, [&](std::FILE* file) {
    DicWriter writer(file, random);
    writer.begin();
    char display[kMaxWordLength + 1];
    forEachWord(random, [&](const unsigned char* codes, int length) {
      for (int i = 0; i < length; ++i) display[i] = language.displayOf(codes[i]);
      return writer.writeEntry(std::string_view(display, static_cast<size_t>(length)));
    });
    return writer.finish();
  });
  if (!written) {
    if (systemError) *systemError = written.errorNumber;
    ui.message("Error in opening a file to save the dictionary", pathForMessage(path));
    return false;
  }
  return true;
}

void BogPoint::refreshPairMasks() {
  for (Ordstribe& b : m_buckets)
    if (!b.pairsExact()) b.refreshPairs();
}

std::string BogPoint::statistics() const {
  std::string text;
  char line[96];
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const Ordstribe& b = bucket(length);
    std::snprintf(line, sizeof line, "%02d: %05d (%05d/%04d)", length, b.count(), b.capacity(),
                  b.growth());
    text += line;
    text += length % 2 == 0 ? "  |  " : "\n";
  }
  std::snprintf(line, sizeof line, "In all:  Words : %d  Current capacity %ld ", totalCount(),
                totalCapacity());
  text += line;
  return text;
}

int BogPoint::totalCount() const {
  int n = 0;
  for (const Ordstribe& b : m_buckets) n += b.count();
  return n;
}

long BogPoint::totalCapacity() const {
  long n = 0;
  for (const Ordstribe& b : m_buckets) n += b.capacity();
  return n;
}

void BogPoint::forEachWord(RandomSource& random, WordVisitor visit) const {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length)
    if (!bucket(length).forEachWordAt(random.below(length), visit)) return;
}

}  // namespace ravlo
