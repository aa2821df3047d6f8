// The walk: the order in which the construction search visits the word slots of a model, its
// walk file (.vej), the automatic walk, the optimizer that sets the return counts, and the
// Check command.
#pragma once

#include <string>
#include <vector>

#include "construct/Simpelarr.h"
#include "ground/UiPort.h"

namespace ravlo {

class BogPoint;
class CellGrid;

// One walk stop: a slot named by any of its squares and a direction (OrdBase::direction,
// 0 horizontal, 1 vertical). A negative column marks the end of the walk.
struct Vejstop : OrdBase {
  int nr = 0;  // 1-based position in the walk (set by renumber)
  int rc = 0;  // extra levels the search goes back when this stop has no candidate word
  // The slot of the working grid the stop names, by its start square, length and direction,
  // as the optimizer or the automatic walk found it (column -1 when none was found). Kept by
  // value: the working grid it came from is gone by the time anyone reads it.
  OrdBase slot;
  int visits = 0;        // how often the search entered this stop in the current build
  int milliseconds = 0;  // time the search spent here before trying candidates
  int type = 0;          // the walk editor's mark 0..3; stored in the file, unused by the search

  bool isEnd() const { return column < 0; }
};

// The seed slots of the all-letters build. A seed column > 0 names the slot by (column, row,
// direction); 0 means the first stop (seed 1) or the second stop (seed 2); negative: no seed.
struct WalkHeader {
  int seed1Column = 0;
  int seed1Row = 0;
  int seed1Direction = 0;
  int seed2Column = 0;
  int seed2Row = 0;
  int seed2Direction = 0;

  bool operator==(const WalkHeader&) const = default;
};

// The walk of a model. No stops at all means there is no walk. Otherwise the stops end with an
// end marker and may carry spare nodes after it, which every operation ignores: everything
// stops at the first stop whose column is negative. A walk is a plain value, so each search
// context can hold its own copy (the search counts visits and time in it).
class Walk {
public:
  WalkHeader header;
  std::vector<Vejstop> stops;

  bool exists() const { return !stops.empty(); }
  void clear() { stops.clear(); }
  // Index of the first end marker, or stops.size() when there is none.
  size_t endIndex() const;
  // The stops before the end marker.
  size_t activeCount() const { return endIndex(); }

  // nr = 1, 2, ... along the list, for every stop that has a successor.
  void renumber();
  // The index of the stop k places before `index`, or 0 when it is fewer than k places from
  // the start.
  static size_t predecessor(size_t index, int k);
};

// Reads a walk file. A file that cannot be opened or read, or one that gives no stop before its
// end (an empty file, a header alone, an end line first), returns false and leaves the walk as
// it was: a walk without stops would let a build call a grid of blanks finished. Otherwise the
// walk and (from a headed file) its header are replaced. `reason`, when given, receives why a
// read failed: the system's text for a file that cannot be read, or "it holds no walk stop".
bool readWalk(const std::string& path, Walk& walk, std::string* reason = nullptr);
// Writes the walk file; false when it cannot be written. The file is written beside the target
// and renamed into place, so a failed write never leaves half a walk.
bool writeWalk(const std::string& path, const Walk& walk);

// Replaces the walk's stops by one stop per slot, the most determined slot first. The working
// grid is changed: every slot taken is filled with 'X'. The header is kept.
void makeAutomaticWalk(Walk& walk, Simpelarr& working);

// Removes every stop that names the slot of an earlier stop and sets each stop's rc to the
// distance back to its nearest related stop (see Walk.cpp). `working` is a working grid of the
// model without letters; its slots are rescanned.
void optimizeWalk(Walk& walk, Simpelarr& working);
// The same from the model.
void optimizeWalk(Walk& walk, const CellGrid& model, UiPort& ui);

// Walk menu, Optimize/Control: "No walk no optimizing" without a walk; else optimizes and says
// so. Returns true when it optimized.
bool optimizeWalkCommand(Walk& walk, const CellGrid& model, UiPort& ui);
// Walk menu, New walk and Automated walk: an automatic walk of the model, optimized. False when
// the model cannot be made into a working grid (the walk is then left as it was).
bool automaticWalkCommand(Walk& walk, const CellGrid& model, UiPort& ui);

// What the check of a walk against its model finds.
struct WalkFault {
  enum class Kind {
    Outside,       // the stop's square lies outside the model
    OnClue,        // the stop's square is a clue square
    NamedTwice,    // the stop names a slot that an earlier stop named
    SquareMissed,  // no stop fills this square
  };
  Kind kind = Kind::SquareMissed;
  size_t stop = 0;  // index of the stop (not for SquareMissed)
  int column = 0;   // the stop's square, or the square no stop fills
  int row = 0;
  // NamedTwice: the slot named before. SquareMissed: the slot across the square when it has two
  // squares or more, else the slot down it.
  OrdBase slot;
};

// Checks the walk on a working grid of its model (letters kept or left out, as the build will
// have them): stop by stop in walk order, then every blank square that no stop's slot covers,
// row by row. The grid's slots are scanned; the grid itself is not changed.
std::vector<WalkFault> checkWalk(const Walk& walk, Simpelarr& grid);

// The refusal of a build whose walk cannot fill the model: the first stop outside the model or
// the first square no stop fills makes "Stop %d of the walk lies outside the model\nWalk and
// model has to be related" or "No stop of the walk fills the slot of %d squares %s from column
// %d, row %d\nMake a new walk for this model" titled "Cannot build" (columns and rows 1-based),
// and false. True when the walk fills the grid.
bool walkFillsGrid(const Walk& walk, Simpelarr& grid, UiPort& ui);
// The same on the working grid of the model that a build of that kind starts from.
bool walkFillsModel(const Walk& walk, const CellGrid& model, bool keepLetters, UiPort& ui);

// A completed try whose grid still holds a blank square is no crossword: "The search left the
// slot of %d squares %s from column %d, row %d unfilled" titled "Cannot build" names the slot of
// the first blank square, and false comes back. True when no square is blank.
bool gridIsComplete(Simpelarr& grid, UiPort& ui);

// Generate menu, Check: "Missing a vocaborary" without a vocabulary, else "Missing a walk-list
// related to the model" without a walk. True when both are there.
bool checkCommand(const BogPoint* vocabulary, const Walk& walk, UiPort& ui);

}  // namespace ravlo
