// The working grid of a build or walk operation and the word slots derived from it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ground/UiPort.h"

namespace ravlo {

class CellGrid;
class Language;
class RandomSource;

// Slot directions as walks and slots store them.
inline constexpr unsigned char kHorizontal = 0;
inline constexpr unsigned char kVertical = 1;

// Position, length and direction of a slot or walk stop; 0-based columns and rows.
struct OrdBase {
  int column = -1;
  int row = -1;
  int length = -1;
  unsigned char direction = kHorizontal;
};

// A word slot: a maximal horizontal or vertical run of non-'#' squares, with its current
// letters (spaces for unknown squares). A plain record, copied as a whole by the search.
//
// The letters field holds at most kMaxSlotLength letters, while a 50-square grid can hold
// longer runs. Such a model is refused where it enters construction: Simpelarr::fromModel
// shows "A word slot of N squares starts at column C, row R\nA word slot can hold at most 39
// letters" titled "The model cannot be used" and leaves an empty working grid. Below that,
// nothing overruns the field either: scanSlots leaves a longer run out of the slot list (so it
// is never a slot; a walk naming it is told "Walk and model has to be related"), readSlot copies
// no more than kMaxSlotLength letters and setLetters keeps only that many.
struct EtOrd : OrdBase {
  static constexpr int kMaxSlotLength = 39;

  char letters[kMaxSlotLength + 1] = {};

  std::string_view text() const { return letters; }
  // Copies up to kMaxSlotLength characters (stopping at a NUL) and terminates them.
  void setLetters(std::string_view text);
};

// '#' marks a clue square, a space an unknown letter; anything else is a letter.
// Squares are addressed 0-based as (column, row).
class Simpelarr {
public:
  static constexpr int kMaxSide = 50;
  static constexpr char kClue = '#';

  // An empty (0 x 0) grid whose messages go to ui.
  explicit Simpelarr(UiPort& ui);
  // create(width, height, ui).
  Simpelarr(int width, int height, UiPort& ui);

  // The slot list holds addresses handed out to callers; a copy goes through copy().
  Simpelarr(const Simpelarr&) = delete;
  Simpelarr& operator=(const Simpelarr&) = delete;
  Simpelarr(Simpelarr&&) = default;
  Simpelarr& operator=(Simpelarr&&) = default;

  // All squares a space, no slots. Sizes outside 0..kMaxSide give an empty grid and false.
  bool create(int width, int height, UiPort& ui);
  // Same size, rows copied, slot list empty, same UI.
  void copy(const Simpelarr& other);

  int width() const { return m_width; }
  int height() const { return m_height; }
  UiPort& ui() const { return *m_ui; }
  // A word a build sets to 0 when it starts.
  int spare() const { return m_spare; }
  void setSpare(int value) { m_spare = value; }

  // Stores a non-zero ch inside the grid; a non-zero ch outside shows
  // "Error in call simpelarr::put" titled "ERROR" and stores nothing; ch 0 does nothing.
  void put(char ch, int column, int row);
  // The character at (column, row); 0 outside the grid.
  char get(int column, int row) const;
  // Row r as width characters (empty outside the grid).
  std::string_view row(int r) const;

  // Rebuilds this grid from the model: clue squares become '#'; with keepLetters each letter
  // square gets its letter (letter 0 stays a space), otherwise all letter squares are spaces.
  // A model with a run longer than EtOrd::kMaxSlotLength is refused (see EtOrd) and false.
  bool fromModel(const CellGrid& grid, bool keepLetters);
  // Every square that is not '#' becomes a letter square of the model with that character.
  void toModel(CellGrid& grid) const;

  // Rebuilds the slot list. Earlier addresses of slots become invalid. False when a run was
  // too long to be a slot (it is left out).
  bool scanSlots();
  // The slots newest first: the last run found by the scan comes first.
  std::span<const EtOrd> slots() const { return m_slots; }
  std::span<EtOrd> slots() { return m_slots; }

  // The slot starting at (column, row) in that direction, else the slot whose run holds the
  // square (a '#' square at the end of a run finds that run), else the message
  // "Walk and model has to be related" and the horizontal slot of the first diagonal square
  // that is not '#', or nullptr.
  EtOrd* findSlot(int column, int row, int direction);

  // Moves the slot to the start of its run and copies its letters from the grid.
  void readSlot(EtOrd& slot) const;
  // Writes the slot's letters into the grid; a slot that would leave the grid shows its
  // letters titled "A to long word is being inserted" and writes nothing.
  void writeSlot(const EtOrd& slot);
  static bool hasBlank(const EtOrd& slot);
  // True when another slot record of the list holds the same word (same length, same letters).
  bool isRepeat(const EtOrd& slot) const;
  // Puts a random letter (one of the first 26 of the language's alphabet) on a random square of
  // the slot through (column, row, direction) when that square is unknown.
  void seedRandomLetter(int column, int row, int direction, RandomSource& random,
                        const Language& language);

  // Shows the grid in a message box titled "Simpel Crossword Struct".
  void show() const;

private:
  size_t at(int column, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(column);
  }
  // The slot that starts at an in-grid square, from the index; nullptr when none.
  EtOrd* slotStartingAt(int column, int row, int direction);
  // Moves (column, row) back to the start of its run along direction.
  void runStart(int& column, int& row, int direction) const;

  UiPort* m_ui;
  int m_width = 0;
  int m_height = 0;
  int m_spare = 0;
  std::vector<char> m_cells;  // row by row, width characters each
  std::vector<EtOrd> m_slots;
  // For each square and direction, the index in m_slots of the slot starting there, or -1.
  std::vector<std::int32_t> m_startIndex;
};

}  // namespace ravlo
