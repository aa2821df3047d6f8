// One length bucket of the word store: its words as rows of 32-bit cells and the chains that
// link, for every position and letter, all words with that letter at that position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SearchTypes.h"
#include "ground/UiPort.h"

namespace ravlo {

// One chain: the words of a bucket with one letter at one position, newest first.
// `head` is a cell number rather than a pointer, so a growing block needs no rebasing.
struct Samling {
  std::int32_t count = 0;
  std::uint32_t head = 0xFFFFFF;  // cell number of the newest cell, the end mark when empty
};

// Cell layout: bits 24-31 the letter code, bits 0-23 the cell number of the next-older cell of
// the same chain. Cell numbers count from 0, so the all-ones link can serve as the end mark as
// long as no cell gets that number: a bucket therefore holds at most kMaxCells cells.
class Ordstribe {
public:
  static constexpr std::uint32_t kEndMark = 0xFFFFFF;
  static constexpr std::uint32_t kMaxCells = kEndMark;
  static constexpr int kLetters = 32;

  // An empty bucket for words of `length` letters with room for `capacity` words.
  Ordstribe(int length, int capacity, int growth);
  ~Ordstribe();
  Ordstribe(Ordstribe&& other) noexcept;
  Ordstribe& operator=(Ordstribe&& other) noexcept;
  Ordstribe(const Ordstribe&) = delete;
  Ordstribe& operator=(const Ordstribe&) = delete;

  int length() const { return m_length; }
  int count() const { return m_count; }
  int capacity() const { return m_capacity; }
  int growth() const { return m_growth; }

  // Stores a word of `length` letter codes. False when it is already stored, when a code is not
  // a letter code, or when the block cannot grow.
  bool add(const unsigned char* codes, UiPort& ui);
  // Unlinks a stored word from all its chains; its row is kept for a later add. A word that is
  // not stored changes nothing: "Fail to delete" (caption: the word) and false.
  bool remove(const unsigned char* codes, UiPort& ui);
  // True when a stored word agrees with the pattern (`length` codes; blank = any letter).
  bool matches(const unsigned char* pattern) const;
  // Makes room for `growth` more rows. On failure: "No more memory/nStop reading words".
  bool grow(UiPort& ui);

  // The pattern searches (see PatternSearch.h). All three are read-only and allocate nothing,
  // so several search contexts may run them side by side on one shared store.
  void forEachMatch(const unsigned char* pattern, WordVisitor visit, SearchRotor& rotor) const;
  void collectCandidates(const unsigned char* pattern, const std::uint32_t* masks,
                         CandidateSink& sink, SearchRotor& rotor) const;
  bool lettersAt(CrossingQuery& query) const;

  // The chain of one position and letter index.
  const Samling& chain(int position, int letter) const {
    return m_chains[static_cast<size_t>(position * kLetters + letter)];
  }
  std::uint32_t cell(std::uint32_t number) const { return m_cells[number]; }
  static unsigned char codeOf(std::uint32_t cell) { return static_cast<unsigned char>(cell >> 24); }
  static std::uint32_t linkOf(std::uint32_t cell) { return cell & 0xFFFFFF; }

  // Walks chain (position, letter) newest first, calling f(const std::uint32_t* row) with the
  // row of each word; f answers false to stop. Returns false when f stopped the walk.
  template <class F>
  bool walkChain(int position, int letter, F&& f) const {
    std::uint32_t n = chain(position, letter).head;
    while (n != kEndMark) {
      if (!f(m_cells + (n - static_cast<std::uint32_t>(position)))) return false;
      n = m_cells[n] & 0xFFFFFF;
    }
    return true;
  }

  // Every stored word, chain by chain of `position` (letter indexes 0..31, newest first).
  // The visitor answers false to stop; returns false when it did.
  bool forEachWordAt(int position, WordVisitor visit) const;

  // The cells of one row (`length` of them); rows of removed words hold zeros.
  const std::uint32_t* rowCells(std::uint32_t row) const {
    return m_cells + row * static_cast<std::uint32_t>(m_length);
  }
  // Number of rows ever written (stored words plus rows freed by removal).
  std::uint32_t rowsUsed() const { return m_used; }

  // The letters that stand at `other` in the words with `letter` at `position` (bit i = letter
  // index i). Exact until a word is removed; from then on a superset until refreshPairs().
  std::uint32_t pairMask(int position, int letter, int other) const {
    return m_pairs[static_cast<size_t>((position * kLetters + letter) * pairStride() + other)];
  }
  bool pairsExact() const { return m_pairsExact; }
  // Recomputes the pair masks from the stored words (after removals).
  void refreshPairs();

  // The most words a bucket of this length can address.
  static int maxRows(int length) { return static_cast<int>(kMaxCells / static_cast<std::uint32_t>(length)); }

private:
  friend class BogPoint;  // its loader knows from an index of its own that a word is new

  struct Plan;
  // Stores a word known not to be stored yet; `row` receives its row. Without `withPairs` the
  // pair masks are left for one refreshPairs() after many appends, which is cheaper.
  bool append(const unsigned char* codes, UiPort& ui, std::uint32_t& row, bool withPairs = true);
  bool makePlan(const unsigned char* pattern, Plan& plan) const;
  // False when, by the pair masks, the known letters never stand together in one word.
  bool pairsAllow(const unsigned char* pattern, const Plan& plan) const;
  // The letters that can stand at `other` in a word with all the known letters (a superset).
  std::uint32_t pairBound(const unsigned char* pattern, const Plan& plan, int other) const;
  bool setCapacity(int rows);
  std::uint32_t findRow(const unsigned char* codes) const;
  bool unlink(int position, std::uint32_t target);
  void release();

  std::uint32_t* m_cells = nullptr;
  std::vector<Samling> m_chains;
  int m_length = 0;
  int m_count = 0;
  int m_capacity = 0;
  int m_growth = 0;
  // Rows ever written. Removed rows go to m_freeRows and are written again before the block
  // grows, so a new word never lands on the row of a word that is still stored.
  std::uint32_t m_used = 0;
  std::vector<std::uint32_t> m_freeRows;
  // For every position, letter and second position, the letters found there together: they
  // let a search rule out a pattern, or stop walking once every possible letter is found,
  // without reading a row. length x 32 x length masks, a few hundred kilobytes for all buckets.
  std::vector<std::uint32_t> m_pairs;
  bool m_pairsExact = true;
  void addPairs(const unsigned char* codes);
  // Rows of pair masks are padded to whole groups of four, which the compiler turns into
  // vector operations: adding a word ORs its letters into `length` such rows.
  int pairStride() const { return (m_length + 3) & ~3; }
};

}  // namespace ravlo
