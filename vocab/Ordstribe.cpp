// The length bucket of the word store: adding, removing and matching words through its chains.
#include "Ordstribe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "OrdstribePlan.h"

namespace ravlo {

// An out-of-range length leaves a bucket with length 0 and no chains or pair masks, which add,
// remove and matches check first. For length 5 there are 5 × 32 = 160 chains and, with the pair
// stride rounded up to 8, 5 × 32 × 8 = 1280 pair masks. The capacity is clamped to maxRows, for
// length 5 that is 0xFFFFFF / 5 = 3355443 rows.
Ordstribe::Ordstribe(int length, int capacity, int growth)
    : m_chains(static_cast<size_t>(std::max(length, 0) * kLetters)),
      m_length(length),
      m_growth(std::max(growth, 1)),
      m_pairs(static_cast<size_t>(std::max(length, 0) * kLetters * ((std::max(length, 0) + 3) & ~3))) {
  if (m_length < 1 || m_length > kMaxWordLength) {
    m_length = 0;
    m_chains.clear();
    m_pairs.clear();
    return;
  }
  // A first allocation that fails leaves an empty block: the first add then tries to grow and
  // reports the shortage like any later growth would.
  setCapacity(std::clamp(capacity, 0, maxRows(m_length)));
}

Ordstribe::~Ordstribe() { release(); }

// The members start at their defaults, so the release() inside the assignment frees a null block.
Ordstribe::Ordstribe(Ordstribe&& other) noexcept { *this = std::move(other); }

// The moved-from bucket keeps no block and reports length 0, so it behaves as an invalid bucket;
// its growth and exactness flag are copied, not reset.
Ordstribe& Ordstribe::operator=(Ordstribe&& other) noexcept {
  if (this != &other) {
    release();
    m_cells = std::exchange(other.m_cells, nullptr);
    m_chains = std::move(other.m_chains);
    m_length = std::exchange(other.m_length, 0);
    m_count = std::exchange(other.m_count, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_growth = other.m_growth;
    m_used = std::exchange(other.m_used, 0);
    m_freeRows = std::move(other.m_freeRows);
    m_pairs = std::move(other.m_pairs);
    m_pairsExact = other.m_pairsExact;
  }
  return *this;
}

void Ordstribe::release() {
  std::free(m_cells);
  m_cells = nullptr;
}

// The block keeps two spare rows beyond `rows`, zero-filled like the rows themselves.
bool Ordstribe::setCapacity(int rows) {
  // realloc leaves the added tail unset and calloc zeroes the first block, so only a grown block
  // is zeroed here. For length 4, going from 10 to 20 rows takes the block from 48 to 88 cells and
  // zeroes the 40 new ones. When allocation fails the old block and capacity stay as they were.
  const size_t oldCells = m_cells ? static_cast<size_t>(m_capacity + 2) * static_cast<size_t>(m_length) : 0;
  const size_t newCells = static_cast<size_t>(rows + 2) * static_cast<size_t>(m_length);
  void* block = m_cells ? std::realloc(m_cells, newCells * sizeof(std::uint32_t))
                        : std::calloc(newCells, sizeof(std::uint32_t));
  if (!block) return false;
  m_cells = static_cast<std::uint32_t*>(block);
  if (newCells > oldCells && oldCells != 0)
    std::memset(m_cells + oldCells, 0, (newCells - oldCells) * sizeof(std::uint32_t));
  m_capacity = rows;
  return true;
}

bool Ordstribe::grow(UiPort& ui) {
  const int limit = maxRows(m_length);
  // The sum is taken in long so that capacity plus growth cannot overflow int. At the row limit,
  // wanted equals the capacity and growth fails with the message.
  const long wanted = std::min(static_cast<long>(m_capacity) + m_growth, static_cast<long>(limit));
  if (m_length == 0 || wanted <= m_capacity || !setCapacity(static_cast<int>(wanted))) {
    ui.message("No more memory/nStop reading words", "FATAL ERROR", Buttons::Ok, Icon::Stop);
    return false;
  }
  return true;
}

// The anchor is the known position with the shortest chain, and check is the runner-up. A new
// shortest chain demotes the old anchor to check. For "ca t" with chain counts 40, 900 and 15, the
// anchor becomes 0 and check 1; then position 3 makes check 0 and anchor 3. knownCode keeps each
// code in the top byte, so it compares with a cell masked by 0xFF000000.
bool Ordstribe::makePlan(const unsigned char* pattern, Plan& plan) const {
  plan.known = 0;
  plan.anchorPos = plan.checkPos = -1;
  for (int i = 0; i < m_length; ++i) {
    const unsigned char c = pattern[i];
    if (c == 0x20) continue;
    // A code outside the letter range (an unknown typed character) stands on no stored word.
    if (!isLetterCode(c)) return false;
    plan.knownPos[plan.known] = i;
    plan.knownCode[plan.known] = static_cast<std::uint32_t>(c) << 24;
    ++plan.known;
    const std::int32_t n = chain(i, c & 0x1F).count;
    if (plan.anchorPos < 0 || n < plan.anchorCount) {
      plan.checkPos = plan.anchorPos;
      plan.checkCount = plan.anchorCount;
      plan.anchorPos = i;
      plan.anchorCount = n;
    } else if (plan.checkPos < 0 || n < plan.checkCount) {
      plan.checkPos = i;
      plan.checkCount = n;
    }
  }
  return true;
}

// The anchor's own mask at its position includes its letter, so that test always passes for a
// stored letter. When the masks are a superset, this only lets impossible patterns through; it
// never rejects a possible one.
bool Ordstribe::pairsAllow(const unsigned char* pattern, const Plan& plan) const {
  const int anchor = plan.anchorPos;
  const int letter = pattern[anchor] & 0x1F;
  for (int k = 0; k < plan.known; ++k) {
    const int at = plan.knownPos[k];
    if (((pairMask(anchor, letter, at) >> (pattern[at] & 0x1F)) & 1u) == 0) return false;
  }
  return true;
}

// Each known letter narrows the bound by ANDing in the letters it has ever been seen with at
// `other`.
std::uint32_t Ordstribe::pairBound(const unsigned char* pattern, const Plan& plan, int other) const {
  std::uint32_t bound = 0xFFFFFFFFu;
  for (int k = 0; k < plan.known; ++k)
    bound &= pairMask(plan.knownPos[k], pattern[plan.knownPos[k]] & 0x1F, other);
  return bound;
}

bool Ordstribe::matches(const unsigned char* pattern) const {
  if (m_length == 0) return false;
  Plan plan;
  if (!makePlan(pattern, plan)) return false;
  // No known letters means any stored word matches. One known letter matches when that letter's
  // chain is not empty.
  if (plan.known == 0) return m_count > 0;
  if (plan.known == 1) return plan.anchorCount > 0;
  if (!pairsAllow(pattern, plan)) return false;
  const std::uint32_t check = static_cast<std::uint32_t>(pattern[plan.checkPos]) << 24;
  const int checkPos = plan.checkPos;
  const int known = plan.known;
  // The walk returns false when the visitor stopped it, and that happens only on a match. The
  // second-rarest letter is tested first because it is the likeliest to differ.
  return !walkChain(plan.anchorPos, plan.anchorLetter(pattern), [&](const std::uint32_t* row) {
    if ((row[checkPos] & 0xFF000000u) != check) return true;
    for (int k = 0; k < known; ++k)
      if ((row[plan.knownPos[k]] & 0xFF000000u) != plan.knownCode[k]) return true;
    return false;  // found: stop the walk
  });
}

std::uint32_t Ordstribe::findRow(const unsigned char* codes) const {
  Plan plan;
  // Only a fully spelled word can have a row; a blank in it yields kEndMark.
  if (!makePlan(codes, plan) || plan.known != m_length) return kEndMark;
  std::uint32_t found = kEndMark;
  walkChain(plan.anchorPos, plan.anchorLetter(codes), [&](const std::uint32_t* row) {
    for (int k = 0; k < m_length; ++k)
      if ((row[k] & 0xFF000000u) != plan.knownCode[k]) return true;
    // walkChain hands over the start of the row, so its offset divided by the length gives the row
    // number.
    found = static_cast<std::uint32_t>(row - m_cells) / static_cast<std::uint32_t>(m_length);
    return false;
  });
  return found;
}

bool Ordstribe::add(const unsigned char* codes, UiPort& ui) {
  if (m_length == 0) return false;
  for (int i = 0; i < m_length; ++i)
    if (!isLetterCode(codes[i])) return false;
  // With all positions known, matches is an exact duplicate test.
  if (matches(codes)) return false;
  std::uint32_t row;
  return append(codes, ui, row);
}

bool Ordstribe::append(const unsigned char* codes, UiPort& ui, std::uint32_t& row, bool withPairs) {
  if (!m_freeRows.empty()) {
    row = m_freeRows.back();
    m_freeRows.pop_back();
  } else {
    // Freed rows are reused, newest freed first, before m_used advances. The block grows only when
    // every written row is in use.
    if (m_used >= static_cast<std::uint32_t>(m_capacity) && !grow(ui)) return false;
    row = m_used++;
  }
  const std::uint32_t base = row * static_cast<std::uint32_t>(m_length);
  for (int p = 0; p < m_length; ++p) {
    Samling& s = m_chains[static_cast<size_t>(p * kLetters + (codes[p] & 0x1F))];
    const std::uint32_t n = base + static_cast<std::uint32_t>(p);
    // Each cell is prepended to its chain. For length 4, row 3, position 2, the cell number is 14,
    // and walkChain subtracts 2 to reach cell 12, the row's start.
    m_cells[n] = (static_cast<std::uint32_t>(codes[p]) << 24) | s.head;
    s.head = n;
    ++s.count;
  }
  if (withPairs)
    addPairs(codes);
  else
    m_pairsExact = false;
  ++m_count;
  return true;
}

void Ordstribe::addPairs(const unsigned char* codes) {
  const int stride = pairStride();
  // The entries past the length stay zero, so the padding of each mask row receives no bits.
  std::uint32_t bits[(kMaxWordLength + 3) & ~3] = {};
  for (int p = 0; p < m_length; ++p) bits[p] = 1u << (codes[p] & 0x1F);
  std::uint32_t* const pairs = m_pairs.data();
  for (int p = 0; p < m_length; ++p) {
    std::uint32_t* row = pairs + (p * kLetters + (codes[p] & 0x1F)) * stride;
    for (int q = 0; q < stride; q += 4)
      for (int k = 0; k < 4; ++k) row[q + k] |= bits[q + k];
  }
}

void Ordstribe::refreshPairs() {
  std::fill(m_pairs.begin(), m_pairs.end(), 0u);
  // Row by row through the block rather than along a chain: the cells are read in memory
  // order. Rows freed by removal hold zeros, which are no letter codes.
  unsigned char codes[kMaxWordLength];
  for (std::uint32_t r = 0; r < m_used; ++r) {
    const std::uint32_t* row = rowCells(r);
    // Rows freed by remove() were zeroed, and code 0 is not a letter code, so they are skipped.
    if (!isLetterCode(codeOf(row[0]))) continue;
    for (int i = 0; i < m_length; ++i) codes[i] = codeOf(row[i]);
    addPairs(codes);
  }
  m_pairsExact = true;
}

bool Ordstribe::unlink(int position, std::uint32_t target) {
  // The chain is chosen by the target cell's own letter. Because of that, unlink must run before
  // the row is zeroed.
  Samling& s = m_chains[static_cast<size_t>(position * kLetters + (codeOf(m_cells[target]) & 0x1F))];
  if (s.head == target) {
    s.head = linkOf(m_cells[target]);
  } else {
    std::uint32_t n = s.head;
    while (n != kEndMark && linkOf(m_cells[n]) != target) n = linkOf(m_cells[n]);
    if (n == kEndMark) return false;
    // The predecessor keeps its letter byte and takes over the target's link.
    m_cells[n] = (m_cells[n] & 0xFF000000u) | linkOf(m_cells[target]);
  }
  --s.count;
  return true;
}

bool Ordstribe::remove(const unsigned char* codes, UiPort& ui) {
  if (m_length == 0) return false;
  const std::uint32_t row = findRow(codes);
  const std::string word(reinterpret_cast<const char*>(codes), static_cast<size_t>(m_length));
  if (row == kEndMark) {
    ui.message("Fail to delete", word);
    return false;
  }
  const std::uint32_t base = row * static_cast<std::uint32_t>(m_length);
  for (int p = 0; p < m_length; ++p)
    if (!unlink(p, base + static_cast<std::uint32_t>(p))) ui.message("Fail to delete", word);
  // Zeroing marks the row as free for refreshPairs and for row scans. Until the next refresh, the
  // pair masks still hold this word's letters.
  std::memset(m_cells + base, 0, static_cast<size_t>(m_length) * sizeof(std::uint32_t));
  m_freeRows.push_back(row);
  m_pairsExact = false;
  --m_count;
  return true;
}

bool Ordstribe::forEachWordAt(int position, WordVisitor visit) const {
  if (position < 0 || position >= m_length) return true;
  unsigned char word[kMaxWordLength + 1];
  const int length = m_length;
  // Each stored word sits in exactly one chain per position, so walking all 32 letters of one
  // position visits every word once.
  for (int letter = 0; letter < kLetters; ++letter) {
    const bool goOn = walkChain(position, letter, [&](const std::uint32_t* row) {
      for (int i = 0; i < length; ++i) word[i] = codeOf(row[i]);
      return visit(word, length);
    });
    if (!goOn) return false;
  }
  return true;
}

}  // namespace ravlo
