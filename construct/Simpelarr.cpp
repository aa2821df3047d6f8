// The working grid and its word slots.
#include "Simpelarr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "construct/CellGrid.h"
#include "vocab/Alphabet.h"
#include "ground/Random.h"

namespace ravlo {

// Copies until the text ends, kMaxSlotLength characters are taken or a NUL is met, so the
// terminator lands at index 39 at most and fits the 40-byte field; a 45-character text keeps its
// first 39.
void EtOrd::setLetters(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && n < static_cast<size_t>(kMaxSlotLength) && text[n] != '\0') {
    letters[n] = text[n];
    ++n;
  }
  letters[n] = '\0';
}

Simpelarr::Simpelarr(UiPort& ui) : m_ui(&ui) {}

Simpelarr::Simpelarr(int width, int height, UiPort& ui) : m_ui(&ui) { create(width, height, ui); }

// The slot list and start index are emptied first, so findSlot finds nothing until scanSlots runs
// again. A side outside 0..kMaxSide turns both sides to 0, e.g. create(60, 10) gives a 0 x 0 grid
// and false.
bool Simpelarr::create(int width, int height, UiPort& ui) {
  m_ui = &ui;
  m_slots.clear();
  m_startIndex.clear();
  const bool ok = width >= 0 && width <= kMaxSide && height >= 0 && height <= kMaxSide;
  m_width = ok ? width : 0;
  m_height = ok ? height : 0;
  m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), ' ');
  return ok;
}

void Simpelarr::copy(const Simpelarr& other) {
  // Without this check a self-copy would still clear its own slot list and index.
  if (this == &other) return;
  m_ui = other.m_ui;
  m_width = other.m_width;
  m_height = other.m_height;
  m_cells = other.m_cells;
  m_slots.clear();
  m_startIndex.clear();
}

void Simpelarr::put(char ch, int column, int row) {
  // A ch of 0 returns before the bounds test, so put(0, -1, -1) shows no message.
  if (ch == 0) return;
  if (column < 0 || row < 0 || column >= m_width || row >= m_height) {
    m_ui->message("Error in call simpelarr::put", "ERROR");
    return;
  }
  m_cells[at(column, row)] = ch;
}

char Simpelarr::get(int column, int row) const {
  // The 0 for outside squares is what ends readSlot's copy loop at the grid edge.
  if (column < 0 || row < 0 || column >= m_width || row >= m_height) return 0;
  return m_cells[at(column, row)];
}

std::string_view Simpelarr::row(int r) const {
  if (r < 0 || r >= m_height) return {};
  // The view points into m_cells and is invalidated when create or fromModel reassigns the cells.
  return std::string_view(m_cells.data() + at(0, r), static_cast<size_t>(m_width));
}

bool Simpelarr::fromModel(const CellGrid& grid, bool keepLetters) {
  create(grid.width(), grid.height(), *m_ui);
  for (int c = 0; c < m_width; ++c) {
    for (int r = 0; r < m_height; ++r) {
      // CellGrid squares are addressed 1-based, hence the +1 on both coordinates.
      const Kpoint& k = *grid.square(c + 1, r + 1);
      char ch = ' ';
      if (k.isClue())
        ch = kClue;
      else if (keepLetters && k.letter != 0)
        ch = k.letter;
      m_cells[at(c, r)] = ch;
    }
  }

  // Refuse before any slot is made: a longer run cannot be held by a slot record.
  for (int dir = 0; dir < 2; ++dir) {
    // Direction 0 walks each row across the width; direction 1 walks each column down the height.
    const int lines = dir == kHorizontal ? m_height : m_width;
    const int along = dir == kHorizontal ? m_width : m_height;
    for (int line = 0; line < lines; ++line) {
      int run = 0;
      // i goes one past the last square so a run touching the edge is closed like one ending at
      // '#': in the row "ab#cde" a run of 2 closes at i = 2 and a run of 3 at i = 6.
      for (int i = 0; i <= along; ++i) {
        const int c = dir == kHorizontal ? i : line;
        const int r = dir == kHorizontal ? line : i;
        if (i < along && get(c, r) != kClue) {
          ++run;
          continue;
        }
        if (run > EtOrd::kMaxSlotLength) {
          // The run ended just before i, so it began at i - run; a run of 45 reaching the edge of
          // a 50-wide row gives i = 50, start 5, shown as column 6.
          const int startC = dir == kHorizontal ? i - run : line;
          const int startR = dir == kHorizontal ? line : i - run;
          char text[160];
          std::snprintf(text, sizeof text,
                        "A word slot of %d squares starts at column %d, row %d\n"
                        "A word slot can hold at most %d letters",
                        run, startC + 1, startR + 1, EtOrd::kMaxSlotLength);
          m_ui->message(text, "The model cannot be used", Buttons::Ok, Icon::Stop);
          // The grid is emptied so no later step works on a grid holding the run too long for a
          // slot.
          create(0, 0, *m_ui);
          return false;
        }
        run = 0;
      }
    }
  }
  return true;
}

// Only the overlap of both sizes is copied; '#' squares leave the model's square untouched, while
// spaces are written as letters too.
void Simpelarr::toModel(CellGrid& grid) const {
  for (int c = 0; c < m_width && c < grid.width(); ++c)
    for (int r = 0; r < m_height && r < grid.height(); ++r)
      if (const char ch = m_cells[at(c, r)]; ch != kClue) grid.square(c + 1, r + 1)->setLetter(ch);
}

bool Simpelarr::scanSlots() {
  std::vector<EtOrd> found;
  bool allFit = true;
  // Scans one line of squares; a run becomes a slot when it ends.
  auto scanLine = [&](int c0, int r0, int dc, int dr, int count, unsigned char dir) {
    int runStart = -1;
    for (int i = 0; i <= count; ++i) {
      const bool letter = i < count && get(c0 + dc * i, r0 + dr * i) != kClue;
      if (letter) {
        if (runStart < 0) runStart = i;
        continue;
      }
      if (runStart < 0) continue;
      const int len = i - runStart;
      if (len > EtOrd::kMaxSlotLength) {
        // The over-long run is only left out; the scan goes on so every other slot is still
        // listed.
        allFit = false;
      } else {
        EtOrd s;
        s.column = c0 + dc * runStart;
        s.row = r0 + dr * runStart;
        s.length = len;
        s.direction = dir;
        for (int k = 0; k < len; ++k) s.letters[k] = get(s.column + dc * k, s.row + dr * k);
        s.letters[len] = '\0';
        found.push_back(s);
      }
      runStart = -1;
    }
  };
  for (int r = 0; r < m_height; ++r) scanLine(0, r, 1, 0, m_width, kHorizontal);
  for (int c = 0; c < m_width; ++c) scanLine(c, 0, 0, 1, m_height, kVertical);

  // Newest first, as walks made from the list rely on that order for ties.
  std::reverse(found.begin(), found.end());
  m_slots = std::move(found);
  // Two entries per square, key = square index * 2 + direction: in a 5-wide grid a vertical slot
  // starting at (2, 1) has key (1 * 5 + 2) * 2 + 1 = 15.
  m_startIndex.assign(m_cells.size() * 2, -1);
  for (size_t i = 0; i < m_slots.size(); ++i) {
    const EtOrd& s = m_slots[i];
    m_startIndex[at(s.column, s.row) * 2 + s.direction] = static_cast<std::int32_t>(i);
  }
  return allFit;
}

EtOrd* Simpelarr::slotStartingAt(int column, int row, int direction) {
  if (column < 0 || row < 0 || column >= m_width || row >= m_height) return nullptr;
  if (direction != kHorizontal && direction != kVertical) return nullptr;
  const size_t key = at(column, row) * 2 + static_cast<size_t>(direction);
  // Guards against an index still empty after create or copy, before any scanSlots.
  if (key >= m_startIndex.size()) return nullptr;
  const std::int32_t i = m_startIndex[key];
  if (i < 0) return nullptr;
  EtOrd& s = m_slots[static_cast<size_t>(i)];
  // Slot records are the caller's to move; the index only says where each one was made.
  if (s.column == column && s.row == row && s.direction == direction) return &s;
  // The index missed because the record was moved, so the list is searched for a record now at
  // that start.
  for (EtOrd& t : m_slots)
    if (t.column == column && t.row == row && t.direction == direction) return &t;
  return nullptr;
}

void Simpelarr::runStart(int& column, int& row, int direction) const {
  if (direction == kVertical) {
    while (row > 0 && get(column, row - 1) != kClue) --row;
  } else {
    while (column > 0 && get(column - 1, row) != kClue) --column;
  }
}

// A '#' square ending a run finds that run: in the row "abc#", findSlot(3, 0, across) misses the
// index, runStart steps back over c, b and a, and the slot at column 0 is returned.
EtOrd* Simpelarr::findSlot(int column, int row, int direction) {
  if (EtOrd* s = slotStartingAt(column, row, direction)) return s;
  if (m_width > 0 && m_height > 0) {
    int c = std::clamp(column, 0, m_width - 1);
    // Clamping keeps runStart and slotStartingAt inside the grid for any column or row given.
    int r = std::clamp(row, 0, m_height - 1);
    runStart(c, r, direction);
    if (EtOrd* s = slotStartingAt(c, r, direction)) return s;
  }
  m_ui->message("Walk and model has to be related", "Correct the walk", Buttons::Ok, Icon::Stop);
  // Only the first diagonal square that is not '#', counting from (1, 1), is tried; its result is
  // returned even when it is nullptr.
  for (int i = 1; i < m_width && i < m_height; ++i) {
    if (get(i, i) == kClue) continue;
    int c = i;
    int r = i;
    runStart(c, r, kHorizontal);
    return slotStartingAt(c, r, kHorizontal);
  }
  return nullptr;
}

void Simpelarr::readSlot(EtOrd& slot) const {
  int c = slot.column;
  int r = slot.row;
  if (c < 0 || r < 0 || c >= m_width || r >= m_height) {
    slot.length = 0;
    slot.letters[0] = '\0';
    return;
  }
  // The record is moved to the start of its run and its length is taken from the grid, not kept
  // from the record.
  runStart(c, r, slot.direction);
  slot.column = c;
  slot.row = r;
  const int dc = slot.direction == kVertical ? 0 : 1;
  const int dr = slot.direction == kVertical ? 1 : 0;
  int n = 0;
  // The count test comes first, so letters is written at index 38 at most and the terminator at
  // 39.
  for (char ch; n < EtOrd::kMaxSlotLength && (ch = get(c + dc * n, r + dr * n)) != 0 && ch != kClue;
       ++n)
    slot.letters[n] = ch;
  slot.letters[n] = '\0';
  slot.length = n;
}

void Simpelarr::writeSlot(const EtOrd& slot) {
  const bool vertical = slot.direction == kVertical;
  const int edge = vertical ? m_height : m_width;
  const int start = vertical ? slot.row : slot.column;
  const int across = vertical ? slot.column : slot.row;
  const int acrossEdge = vertical ? m_width : m_height;
  // The length field and the letters can disagree in a record the caller has changed; the
  // letters are what gets written, so both must fit.
  const int letters = static_cast<int>(strnlen(slot.letters, sizeof slot.letters));
  // Either count overrunning fails: a horizontal slot at column 45 of a 50-wide grid holding 6
  // letters gives 45 + 6 = 51 > 50 and nothing is written.
  if (start < 0 || across < 0 || across >= acrossEdge || edge < start + slot.length ||
      edge < start + letters) {
    m_ui->message(std::string(slot.letters, static_cast<size_t>(letters)),
                  "A to long word is being inserted");
    return;
  }
  for (int k = 0; k < letters; ++k) {
    const int c = vertical ? slot.column : slot.column + k;
    const int r = vertical ? slot.row + k : slot.row;
    m_cells[at(c, r)] = slot.letters[k];
  }
}

bool Simpelarr::hasBlank(const EtOrd& slot) {
  // Only letters before the first NUL are searched, so a blank after the terminator does not
  // count.
  return std::memchr(slot.letters, ' ', strnlen(slot.letters, sizeof slot.letters)) != nullptr;
}

bool Simpelarr::isRepeat(const EtOrd& slot) const {
  for (const EtOrd& other : m_slots) {
    // Exclusion is by address, so a record copied out of the list matches its own entry and counts
    // as a repeat.
    if (&other == &slot) continue;
    if (other.length == slot.length && other.letters[0] == slot.letters[0] &&
        std::strncmp(other.letters, slot.letters, sizeof slot.letters) == 0)
      return true;
  }
  return false;
}

void Simpelarr::seedRandomLetter(int column, int row, int direction, RandomSource& random,
                                 const Language& language) {
  // Any non-zero direction is taken as down.
  EtOrd* slot = findSlot(column, row, direction != 0 ? kVertical : kHorizontal);
  if (!slot) return;
  // The grid may have changed since the scan; the letters written back must be its own.
  readSlot(*slot);
  // A length of 0 comes from a record that readSlot found outside the grid.
  if (slot->length <= 0) return;
  const int pos = random.below(slot->length);
  // A square already holding a letter is left as it is, though the slot is still written back.
  if (slot->letters[pos] == ' ') slot->letters[pos] = language.alphabet()[random.below(26) + 1];
  writeSlot(*slot);
}

void Simpelarr::show() const {
  // The first line gives width then height, followed by one text line for each row.
  std::string text = "Size " + std::to_string(m_width) + ", " + std::to_string(m_height) + "\n\n";
  for (int r = 0; r < m_height; ++r) {
    text.append(row(r));
    text.push_back('\n');
  }
  m_ui->message(text, "Simpel Crossword Struct");
}

}  // namespace ravlo
