// The walk list, its walk file, the automatic walk, the optimizer, the check of a walk against
// its model and the Check command.
//
// Walk file (.vej), text, one record a line, numbers in decimal separated by blanks:
//
// | line            | fields                                  | meaning                                   |
// |-----------------|-----------------------------------------|-------------------------------------------|
// | header (opt.)   | -2 s1col s1row s1dir s2col s2row s2dir   | the two seed slots; written always        |
// | stop            | column row direction rc type             | one stop; 0-based square of any square of |
// |                 |                                         | its slot; direction 0 across, 1 down;     |
// |                 |                                         | rc >= 0; type 0..3                        |
// | end marker      | a stop line whose column is negative     | ends the walk (written as a stop line)    |
// | closing line    | -1 -1 0 0                                | written after the end marker              |
//
// Writing: "-2 %d %d %d %d %d %d\n", then "%d %d %d %d %d \n" for every stop up to and including
// the end marker (note the blank before the line break), then "-1 -1 0 0 \n".
//
// Reading: the first number of the file decides: -2 is a header (the six values come from the
// rest of that line; missing ones give "no seed"), anything else means no header, the file is
// read again from its start, and seed 1 becomes the first stop (seed 2 none). Then lines are read
// 89 characters at a time (a longer line goes on in the next read); each gives up to five
// integers; a line with fewer than two integers, or the end of the file, ends the walk, and
// every line after it is ignored. Missing direction, rc and type are 0; a number too large for
// an int ends that line's numbers; any non-zero direction means down; a negative rc counts as 0.
// The end-marker line is read as a stop like the others, and one more end marker (column -1,
// row -1) always follows the last stop read. A file that gives no stop before its end marker is
// refused: it is no walk.
#include "construct/Walk.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <tuple>

#include "ground/FileWriter.h"
#include "construct/CellGrid.h"

namespace ravlo {

size_t Walk::endIndex() const {
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i].isEnd()) return i;
  return stops.size();
}

void Walk::renumber() {
  for (size_t i = 0; i + 1 < stops.size(); ++i) stops[i].nr = static_cast<int>(i) + 1;
}

size_t Walk::predecessor(size_t index, int k) {
  if (k <= 0) return index;
  const size_t back = static_cast<size_t>(k);
  return index < back ? 0 : index - back;
}

namespace {

constexpr int kLineChars = 89;  // characters taken per read of a walk line

bool isSpace(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Reads decimal integers the way "%d" conversions in a row do: blanks skipped, an optional
// sign, at least one digit. Stops at the first thing that is not such a number, and at a number
// an int cannot hold. Returns how many were read.
int scanInts(const char* text, int* out, int most) {
  int n = 0;
  const char* p = text;
  while (n < most) {
    while (*p != '\0' && isSpace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
      negative = *p == '-';
      ++p;
    }
    if (*p < '0' || *p > '9') break;
    long long value = 0;
    bool tooLarge = false;
    while (*p >= '0' && *p <= '9') {
      if (!tooLarge) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) tooLarge = true;
      }
      ++p;
    }
    if (negative) value = -value;
    if (tooLarge || value > INT_MAX || value < INT_MIN) break;
    out[n++] = static_cast<int>(value);
  }
  return n;
}

// Reads the first number of the file, skipping blanks and line breaks before it.
bool readFirstNumber(std::FILE* f, int& value) {
  int ch = std::fgetc(f);
  while (ch != EOF && isSpace(ch)) ch = std::fgetc(f);
  char buf[32];
  int len = 0;
  if (ch == '+' || ch == '-') {
    buf[len++] = static_cast<char>(ch);
    ch = std::fgetc(f);
  }
  while (ch >= '0' && ch <= '9' && len < 30) {
    buf[len++] = static_cast<char>(ch);
    ch = std::fgetc(f);
  }
  if (ch != EOF) std::ungetc(ch, f);
  buf[len] = '\0';
  int v = 0;
  if (scanInts(buf, &v, 1) != 1) return false;
  value = v;
  return true;
}

// The rest of the current line (without its line break).
std::string restOfLine(std::FILE* f) {
  std::string s;
  for (int ch = std::fgetc(f); ch != EOF && ch != '\n'; ch = std::fgetc(f))
    if (s.size() < 4096) s.push_back(static_cast<char>(ch));
  return s;
}


}  // namespace

bool readWalk(const std::string& path, Walk& walk, std::string* reason) {
  const auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail(std::strerror(EISDIR));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return fail(std::strerror(errno));

  WalkHeader header = walk.header;
  bool headed = false;
  int first = 0;
  if (readFirstNumber(f, first) && first == -2) {
    headed = true;
    const std::string rest = restOfLine(f);
    int v[6] = {-1, 0, 0, -1, 0, 0};
    scanInts(rest.c_str(), v, 6);
    header = {v[0], v[1], v[2], v[3], v[4], v[5]};
  } else {
    std::rewind(f);
  }

  std::vector<Vejstop> stops;
  char line[kLineChars + 1];
  while (std::fgets(line, sizeof line, f)) {
    int v[5] = {0, 0, 0, 0, 0};
    if (scanInts(line, v, 5) < 2) break;
    Vejstop s;
    s.column = v[0];
    s.row = v[1];
    s.length = 0;
    s.direction = v[2] != 0 ? kVertical : kHorizontal;
    s.rc = std::max(v[3], 0);
    s.type = v[4];
    s.nr = static_cast<int>(stops.size()) + 1;
    stops.push_back(s);
  }
  const int readError = std::ferror(f) != 0 ? errno : 0;
  std::fclose(f);
  if (readError != 0) return fail(std::strerror(readError));
  if (stops.empty() || stops.front().isEnd()) return fail("it holds no walk stop");

  Vejstop spare;
  spare.column = -1;
  spare.row = -1;
  spare.length = 0;
  stops.push_back(spare);

  if (!headed) {
    header.seed1Column = stops.front().column;
    header.seed1Row = stops.front().row;
    header.seed1Direction = stops.front().direction;
    header.seed2Column = -1;
  }
  walk.header = header;
  walk.stops = std::move(stops);
  return true;
}

bool writeWalk(const std::string& path, const Walk& walk) {
  return static_cast<bool>(writeFileAtomically(path, [&walk](std::FILE* f) {
    const WalkHeader& h = walk.header;
    bool ok = std::fprintf(f, "-2 %d %d %d %d %d %d\n", h.seed1Column, h.seed1Row,
                           h.seed1Direction, h.seed2Column, h.seed2Row, h.seed2Direction) > 0;
    for (const Vejstop& s : walk.stops) {
      ok = ok && std::fprintf(f, "%d %d %d %d %d \n", s.column, s.row,
                              static_cast<int>(s.direction), s.rc, s.type) > 0;
      if (s.isEnd()) break;
    }
    return ok && std::fprintf(f, "-1 -1 0 0 \n") > 0;
  }));
}

namespace {

int lettersIn(const EtOrd& s) {
  int n = 0;
  for (int k = 0; k < s.length && s.letters[k] != '\0'; ++k)
    if (s.letters[k] != ' ') ++n;
  return n;
}

bool better(const EtOrd& s, const EtOrd& r) {
  if (&s == &r || !Simpelarr::hasBlank(s)) return false;
  if (!Simpelarr::hasBlank(r)) return true;
  const int ns = lettersIn(s);
  const int nr = lettersIn(r);
  return ns > nr || (ns == nr && s.length >= r.length);
}

Vejstop endMarker() {
  Vejstop e;
  e.column = -1;
  e.row = 1;
  e.direction = kVertical;
  e.length = 0;
  return e;
}

OrdBase slotRef(const EtOrd* slot) {
  OrdBase ref;
  if (slot) {
    ref.column = slot->column;
    ref.row = slot->row;
    ref.length = slot->length;
    ref.direction = slot->direction;
  }
  return ref;
}

bool sameSlot(const OrdBase& a, const OrdBase& b) {
  if (a.column < 0 || b.column < 0) return a.column < 0 && b.column < 0;
  return a.column == b.column && a.row == b.row && a.direction == b.direction;
}

// q is related to p when they cross, or when one slot across them crosses both. The ranges
// reach one square past the end of p's slot and of the slot through q's square.
bool related(Simpelarr& grid, const OrdBase& q, const OrdBase& p) {
  if (q.column < 0 || p.column < 0) return false;
  for (int k = 0; k < q.length; ++k) {
    const int a = q.direction == kVertical ? q.column : q.column + k;
    const int b = q.direction == kVertical ? q.row + k : q.row;
    if (p.direction == kVertical) {
      if (b < p.row || b > p.row + p.length) continue;
      const EtOrd* h = grid.findSlot(a, b, kHorizontal);
      if (h && p.column >= h->column && p.column <= h->column + h->length) return true;
    } else {
      if (a < p.column || a > p.column + p.length) continue;
      const EtOrd* v = grid.findSlot(a, b, kVertical);
      if (v && p.row >= v->row && p.row <= v->row + v->length) return true;
    }
  }
  return false;
}

constexpr int kRelatedReach = 250;  // how far back a related stop is looked for

}  // namespace

void makeAutomaticWalk(Walk& walk, Simpelarr& working) {
  walk.stops.clear();
  working.scanSlots();
  while (!working.slots().empty()) {
    auto slots = working.slots();
    EtOrd* r = &slots[0];
    for (size_t i = 1; i < slots.size(); ++i)
      if (better(slots[i], *r)) r = &slots[i];

    Vejstop s;
    s.column = r->column;
    s.row = r->row;
    s.length = r->length;
    s.direction = r->direction;
    s.slot = slotRef(r);
    walk.stops.push_back(s);

    bool changed = false;
    for (int k = 0; k < r->length && r->letters[k] != '\0'; ++k) {
      if (r->letters[k] != 'X') {
        r->letters[k] = 'X';
        changed = true;
      }
    }
    if (!changed) break;
    working.writeSlot(*r);
    working.scanSlots();
  }
  walk.stops.push_back(endMarker());
  walk.stops.push_back(endMarker());
}

void optimizeWalk(Walk& walk, Simpelarr& working) {
  working.scanSlots();
  const size_t end = walk.endIndex();
  for (size_t i = 0; i < end; ++i) {
    Vejstop& s = walk.stops[i];
    s.slot = slotRef(working.findSlot(s.column, s.row, s.direction));
  }

  // The earliest stop for a slot stays; every later one naming the same slot goes.
  std::vector<Vejstop> kept;
  kept.reserve(walk.stops.size());
  for (size_t i = 0; i < walk.stops.size(); ++i) {
    if (i < end) {
      const Vejstop& s = walk.stops[i];
      const bool seen = std::any_of(kept.begin(), kept.end(),
                                    [&](const Vejstop& k) { return sameSlot(k.slot, s.slot); });
      if (seen) continue;
    }
    kept.push_back(walk.stops[i]);
  }
  walk.stops = std::move(kept);

  const size_t active = walk.endIndex();
  for (size_t p = 1; p < active; ++p) {
    for (int k = 1; k < kRelatedReach; ++k) {
      const size_t q = Walk::predecessor(p, k);
      if (q == 0 || related(working, walk.stops[q].slot, walk.stops[p].slot)) {
        walk.stops[p].rc = k - 1;
        break;
      }
    }
  }
}

void optimizeWalk(Walk& walk, const CellGrid& model, UiPort& ui) {
  Simpelarr working(ui);
  if (!working.fromModel(model, false)) return;
  optimizeWalk(walk, working);
}

bool optimizeWalkCommand(Walk& walk, const CellGrid& model, UiPort& ui) {
  if (!walk.exists()) {
    ui.message("No walk no optimizing", "Vejstop optimizing");
    return false;
  }
  optimizeWalk(walk, model, ui);
  ui.message(
      "The program have checked that you do not visit the same place twice and that you are "
      "vissiting all the places",
      "The walk has been checked");
  return true;
}

bool automaticWalkCommand(Walk& walk, const CellGrid& model, UiPort& ui) {
  Simpelarr working(ui);
  if (!working.fromModel(model, false)) return false;
  makeAutomaticWalk(walk, working);
  optimizeWalk(walk, model, ui);
  return true;
}

std::vector<WalkFault> checkWalk(const Walk& walk, Simpelarr& model) {
  model.scanSlots();
  Simpelarr grid(model.ui());
  grid.copy(model);
  grid.scanSlots();
  std::vector<WalkFault> faults;
  std::set<std::tuple<int, int, int>> named;
  for (size_t i = 0; i < walk.endIndex(); ++i) {
    const Vejstop& s = walk.stops[i];
    WalkFault f;
    f.stop = i;
    f.column = s.column;
    f.row = s.row;
    if (s.column >= grid.width() || s.row < 0 || s.row >= grid.height()) {
      f.kind = WalkFault::Kind::Outside;
      faults.push_back(f);
      continue;
    }
    if (grid.get(s.column, s.row) == Simpelarr::kClue) {
      f.kind = WalkFault::Kind::OnClue;
      faults.push_back(f);
      continue;
    }
    EtOrd* slot = grid.findSlot(s.column, s.row, s.direction);
    if (!slot) continue;
    if (!named.insert({slot->column, slot->row, slot->direction}).second) {
      f.kind = WalkFault::Kind::NamedTwice;
      f.slot = slotRef(slot);
      faults.push_back(f);
      continue;
    }
    // Filling the named slots in a copy shows which squares no stop reaches.
    for (int k = 0; k < slot->length; ++k) slot->letters[k] = 'X';
    grid.writeSlot(*slot);
  }
  for (int r = 0; r < grid.height(); ++r)
    for (int c = 0; c < grid.width(); ++c) {
      if (grid.get(c, r) != ' ') continue;
      WalkFault f;
      f.kind = WalkFault::Kind::SquareMissed;
      f.column = c;
      f.row = r;
      const EtOrd* across = model.findSlot(c, r, kHorizontal);
      const EtOrd* down = model.findSlot(c, r, kVertical);
      f.slot = slotRef(across && across->length >= 2 ? across : down ? down : across);
      faults.push_back(f);
    }
  return faults;
}

namespace {

// "the slot of N squares across from column C, row R", 1-based.
std::string slotText(const OrdBase& slot) {
  char text[120];
  std::snprintf(text, sizeof text, "the slot of %d squares %s from column %d, row %d", slot.length,
                slot.direction == kVertical ? "down" : "across", slot.column + 1, slot.row + 1);
  return text;
}

}  // namespace

bool walkFillsGrid(const Walk& walk, Simpelarr& grid, UiPort& ui) {
  // The search stops on a stop outside the model in every try, and a square no stop fills
  // stays blank; either way no try can finish a crossword.
  for (const WalkFault& f : checkWalk(walk, grid)) {
    if (f.kind == WalkFault::Kind::Outside) {
      ui.message("Stop " + std::to_string(f.stop + 1) +
                     " of the walk lies outside the model\nWalk and model has to be related",
                 "Cannot build", Buttons::Ok, Icon::Stop);
      return false;
    }
    if (f.kind == WalkFault::Kind::SquareMissed) {
      ui.message("No stop of the walk fills " + slotText(f.slot) + "\nMake a new walk for this model",
                 "Cannot build", Buttons::Ok, Icon::Stop);
      return false;
    }
  }
  return true;
}

bool walkFillsModel(const Walk& walk, const CellGrid& model, bool keepLetters, UiPort& ui) {
  Simpelarr grid(ui);
  // A model the working grid refuses has been reported by fromModel; the build refuses it too.
  if (!grid.fromModel(model, keepLetters)) return true;
  return walkFillsGrid(walk, grid, ui);
}

bool gridIsComplete(Simpelarr& grid, UiPort& ui) {
  for (int r = 0; r < grid.height(); ++r)
    for (int c = 0; c < grid.width(); ++c) {
      if (grid.get(c, r) != ' ') continue;
      grid.scanSlots();
      const EtOrd* across = grid.findSlot(c, r, kHorizontal);
      const EtOrd* down = grid.findSlot(c, r, kVertical);
      const EtOrd* slot = across && across->length >= 2 ? across : down ? down : across;
      ui.message("The search left " + slotText(slotRef(slot)) + " unfilled", "Cannot build",
                 Buttons::Ok, Icon::Stop);
      return false;
    }
  return true;
}

bool checkCommand(const BogPoint* vocabulary, const Walk& walk, UiPort& ui) {
  if (!vocabulary) {
    ui.message("Missing a vocaborary", "Cannot build");
    return false;
  }
  if (!walk.exists()) {
    ui.message("Missing a walk-list related to the model", "Cannot build");
    return false;
  }
  return true;
}

}  // namespace ravlo
