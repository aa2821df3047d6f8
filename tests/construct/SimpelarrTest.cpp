// Tests of the working grid and its word slots.
#include "construct/Simpelarr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "construct/CellGrid.h"
#include "support/FakeUi.h"
#include "vocab/Alphabet.h"
#include "ground/Random.h"

namespace ravlo {
namespace {

using test::FakeUi;

// A working grid from rows of text ('#' clue squares, ' ' unknown letters).
Simpelarr makeGrid(const std::vector<std::string>& rows, UiPort& ui) {
  // Width comes from the first row and height from the row count, so an empty list gives a 0 by 0
  // grid; each character goes in with put(ch, column, row), so column comes before row.
  Simpelarr g(static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size()),
              ui);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      g.put(rows[r][c], static_cast<int>(c), static_cast<int>(r));
  return g;
}

// A comparable copy of one slot, so a whole slot list can be checked, order included, with a
// single EXPECT_EQ through the defaulted ==.
struct SlotKey {
  int column, row, length, direction;
  std::string letters;
  bool operator==(const SlotKey&) const = default;
};

// Copies the slots in list order, so the expected vectors in the tests below also fix the order
// the scan leaves them in.
std::vector<SlotKey> keys(const Simpelarr& g) {
  std::vector<SlotKey> out;
  for (const EtOrd& s : g.slots())
    out.push_back({s.column, s.row, s.length, s.direction, std::string(s.text())});
  return out;
}

// In the 3 by 2 grid the list starts with the verticals from column 2 down to column 0, then row 1
// before row 0: the slot found last stands first.
TEST(SimpelarrScan, GridWithoutClueSquaresHasOneSlotPerRowAndColumnNewestFirst) {
  FakeUi ui;
  Simpelarr g = makeGrid({"ABC", "DEF"}, ui);
  EXPECT_TRUE(g.scanSlots());
  const std::vector<SlotKey> expected = {
      {2, 0, 2, kVertical, "CF"},   {1, 0, 2, kVertical, "BE"},  {0, 0, 2, kVertical, "AD"},
      {0, 1, 3, kHorizontal, "DEF"}, {0, 0, 3, kHorizontal, "ABC"},
  };
  EXPECT_EQ(keys(g), expected);
  EXPECT_TRUE(ui.messages.empty());
}

// Single squares count as slots and ' ' is part of a run, while '#' ends one: column 3 gives " "
// of length 1, and column 1, holding two '#', gives no slot.
TEST(SimpelarrScan, RunsBetweenClueSquaresIncludingSingleSquares) {
  FakeUi ui;
  // Row 0: "A#B " -> "A" (length 1 before a '#'), "B " (to the edge).
  // Row 1: "##C#" -> "C" between two clue squares. Column 2: "BC" vertical.
  Simpelarr g = makeGrid({"A#B ", "##C#"}, ui);
  g.scanSlots();
  const std::vector<SlotKey> expected = {
      {3, 0, 1, kVertical, " "},     {2, 0, 2, kVertical, "BC"},     {0, 0, 1, kVertical, "A"},
      {2, 1, 1, kHorizontal, "C"},   {2, 0, 2, kHorizontal, "B "},   {0, 0, 1, kHorizontal, "A"},
  };
  EXPECT_EQ(keys(g), expected);
}

// After (1,1) turns into '#' the grid is "AB","C#", which gives four slots; a second scan that
// added to the first list would hold more.
TEST(SimpelarrScan, RescanReplacesTheList) {
  FakeUi ui;
  Simpelarr g = makeGrid({"AB", "CD"}, ui);
  g.scanSlots();
  g.put('#', 1, 1);
  g.scanSlots();
  EXPECT_EQ(g.slots().size(), 4u);  // AB, C, AC, B
  EXPECT_EQ(g.findSlot(1, 0, kVertical)->length, 1);
}

TEST(SimpelarrFindSlot, ExactStartMiddleOfRunAndClueSquareAtRunEnd) {
  FakeUi ui;
  Simpelarr g = makeGrid({"ABC#", "D#EF", "GHIJ"}, ui);
  g.scanSlots();
  EtOrd* abc = g.findSlot(0, 0, kHorizontal);
  ASSERT_NE(abc, nullptr);
  EXPECT_EQ(abc->text(), "ABC");
  EXPECT_EQ(g.findSlot(2, 0, kHorizontal), abc);
  // (3,0) is the '#' after ABC: moving left from it reaches ABC's start.
  EXPECT_EQ(g.findSlot(3, 0, kHorizontal), abc);
  EtOrd* cij = g.findSlot(2, 2, kVertical);
  ASSERT_NE(cij, nullptr);
  EXPECT_EQ(cij->text(), "CEI");
  // Beyond the grid is brought back to the last row and column first.
  EXPECT_EQ(g.findSlot(9, 2, kHorizontal)->text(), "GHIJ");
  EXPECT_EQ(g.findSlot(2, 40, kVertical), cij);
  EXPECT_TRUE(ui.messages.empty());
}

// A '#' with no letter square before it shows a Stop message, and the search then goes on from the
// diagonal square (column+1, row+1).
TEST(SimpelarrFindSlot, UnrelatedWalkGetsMessageAndDiagonalFallback) {
  FakeUi ui;
  Simpelarr g = makeGrid({"#A##", "#BCD", "##E#"}, ui);
  g.scanSlots();
  // (0,0) is '#', with nothing before it.
  EtOrd* s = g.findSlot(0, 0, kHorizontal);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Walk and model has to be related");
  EXPECT_EQ(ui.messages[0].caption, "Correct the walk");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  // Diagonal square (1,1) is 'B': the horizontal slot through it is "BCD".
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->text(), "BCD");
  EXPECT_EQ(s->direction, kHorizontal);
}

// At (1,1) the square and its diagonal (2,2) are both '#', so nothing is found. (-5,-1) is brought
// to (0,0), 'A'. Two of these calls show a message, and a grid built without a size has no slots
// at all.
TEST(SimpelarrFindSlot, AllClueDiagonalGivesNoneAndNegativePositionsAreSafe) {
  FakeUi ui;
  Simpelarr g = makeGrid({"A##", "##B", "#C#"}, ui);
  g.scanSlots();
  EXPECT_EQ(g.findSlot(1, 1, kVertical), nullptr);
  EXPECT_EQ(g.findSlot(-5, -1, kHorizontal)->text(), "A");
  EXPECT_EQ(g.findSlot(0, 0, 7), nullptr);  // no such direction
  EXPECT_EQ(ui.messages.size(), 2u);
  Simpelarr empty(ui);
  EXPECT_EQ(empty.findSlot(0, 0, kHorizontal), nullptr);
}

// From column 3 readSlot walks left to column 1, just after the '#', and stops at the '#' in
// column 4, so the length is 3. Column 6 equals the width and reads as empty.
TEST(SimpelarrSlots, ReadSlotMovesToRunStartAndStopsAtClueSquare) {
  FakeUi ui;
  Simpelarr g = makeGrid({"#XYZ#Q"}, ui);
  EtOrd s;
  s.column = 3;
  s.row = 0;
  s.direction = kHorizontal;
  g.readSlot(s);
  EXPECT_EQ(s.column, 1);
  EXPECT_EQ(s.length, 3);
  EXPECT_EQ(s.text(), "XYZ");
  EtOrd outside;
  outside.column = 6;
  outside.row = 0;
  g.readSlot(outside);
  EXPECT_EQ(outside.length, 0);
  EXPECT_EQ(outside.text(), "");
}

// The down slot moved to row 1 ends at 1 + 2 = 3, past height 2. It is refused with a message that
// shows its letters, and no square changes.
TEST(SimpelarrSlots, WriteSlotWritesLettersAndRefusesWordsLeavingTheGrid) {
  FakeUi ui;
  Simpelarr g = makeGrid({"   ", "   "}, ui);
  g.scanSlots();
  EtOrd* across = g.findSlot(0, 1, kHorizontal);
  across->setLetters("CAT");
  g.writeSlot(*across);
  EXPECT_EQ(g.row(1), "CAT");

  EtOrd down = *g.findSlot(1, 0, kVertical);
  down.row = 1;  // row + length = 3 > height 2
  down.setLetters("OX");
  g.writeSlot(down);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "OX");
  EXPECT_EQ(ui.messages[0].caption, "A to long word is being inserted");
  EXPECT_EQ(g.row(0), "   ");
  EXPECT_EQ(g.row(1), "CAT");

  // Letters longer than the length field must not run past the edge either.
  EtOrd liar = *across;
  liar.length = 1;
  liar.column = 1;
  liar.setLetters("DOGS");
  g.writeSlot(liar);
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(g.row(1), "CAT");
}

// isRepeat is true when another slot in the list holds the same full text. "N  " still has blanks,
// so it is neither a repeat nor complete.
TEST(SimpelarrSlots, BlankAndRepeat) {
  FakeUi ui;
  Simpelarr g = makeGrid({"NOT#", "####", "NOT#", "N  #"}, ui);
  g.scanSlots();
  EtOrd* first = g.findSlot(0, 0, kHorizontal);
  EtOrd* second = g.findSlot(0, 2, kHorizontal);
  EtOrd* open = g.findSlot(0, 3, kHorizontal);
  EXPECT_TRUE(g.isRepeat(*first));
  EXPECT_TRUE(g.isRepeat(*second));
  EXPECT_FALSE(g.isRepeat(*open));
  EXPECT_TRUE(Simpelarr::hasBlank(*open));
  EXPECT_FALSE(Simpelarr::hasBlank(*first));

  // With a single "NOT", the slot object inside the list does not count itself. A copy made
  // outside the list counts the list's own "NOT" as a second one.
  Simpelarr single = makeGrid({"NOT"}, ui);
  single.scanSlots();
  EXPECT_FALSE(single.isRepeat(*single.findSlot(0, 0, kHorizontal)));
  // A copy held outside the list (as the search saves one) matches its original.
  EtOrd saved = *single.findSlot(0, 0, kHorizontal);
  EXPECT_TRUE(single.isRepeat(saved));
}

// Putting 0 leaves the 'A' in place, and reads outside the grid give 0. Each put outside the grid
// shows its own ERROR message.
TEST(SimpelarrBasics, PutGetShowAndCopy) {
  FakeUi ui;
  Simpelarr g = makeGrid({"AB#", "C D"}, ui);
  g.put(0, 0, 0);
  EXPECT_EQ(g.get(0, 0), 'A');
  EXPECT_EQ(g.get(3, 0), 0);
  EXPECT_EQ(g.get(-1, 0), 0);
  g.put('Z', 3, 0);
  g.put('Z', 0, -1);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Error in call simpelarr::put");
  EXPECT_EQ(ui.messages[0].caption, "ERROR");

  // show() puts the size as width, height, then a blank line, then one line per row into a
  // message.
  g.show();
  EXPECT_EQ(ui.messages.back().text, "Size 3, 2\n\nAB#\nC D\n");
  EXPECT_EQ(ui.messages.back().caption, "Simpel Crossword Struct");

  // copy() takes the size and the squares but leaves the target's slot list empty, even though g
  // has just been scanned.
  g.scanSlots();
  Simpelarr h(ui);
  h.copy(g);
  EXPECT_EQ(h.width(), 3);
  EXPECT_EQ(h.row(1), "C D");
  EXPECT_TRUE(h.slots().empty());

  // A width of 51 is refused and leaves a 0-wide grid, while 50 is accepted further down.
  Simpelarr bad(51, 3, ui);
  EXPECT_EQ(bad.width(), 0);
}

// Builds a 1-based CellGrid: '#' becomes a clue square with text, '_' a letter square with letter
// 0, and any other character becomes that letter.
CellGrid modelFrom(const std::vector<std::string>& rows) {
  CellGrid m(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      Kpoint* k = m.square(static_cast<int>(c) + 1, static_cast<int>(r) + 1);
      if (rows[r][c] == '#')
        k->setText("clue");
      else
        k->setLetter(rows[r][c] == '_' ? 0 : rows[r][c]);
    }
  return m;
}

// With letters the blank square reads as ' ' and 'A', 'B', 'C' are kept. Without letters only the
// '#' squares are kept.
TEST(SimpelarrModel, FromModelWithAndWithoutLetters) {
  FakeUi ui;
  const CellGrid m = modelFrom({"A#_", "BC "});
  Simpelarr g(ui);
  ASSERT_TRUE(g.fromModel(m, true));
  EXPECT_EQ(g.row(0), "A# ");
  EXPECT_EQ(g.row(1), "BC ");
  ASSERT_TRUE(g.fromModel(m, false));
  EXPECT_EQ(g.row(0), " # ");
  EXPECT_EQ(g.row(1), "   ");
}

// toModel turns the model's clue square at (1,2) into the letter square 'Y', because the grid has
// a letter there, while '#' squares stay clue squares.
TEST(SimpelarrModel, ToModelTurnsEveryNonClueSquareIntoALetterSquare) {
  FakeUi ui;
  CellGrid m = modelFrom({"A#", "##"});
  Simpelarr g = makeGrid({"X#", "Y#"}, ui);
  g.toModel(m);
  EXPECT_EQ(m.square(1, 1)->letterOf(), 'X');
  EXPECT_EQ(m.square(1, 2)->letterOf(), 'Y');
  EXPECT_FALSE(m.square(1, 2)->isClue());
  EXPECT_TRUE(m.square(2, 1)->isClue());
  EXPECT_TRUE(m.square(2, 2)->isClue());
}

// 39 blank squares in a row still make one slot of full length.
TEST(SimpelarrModel, RunsLongerThanASlotCanHoldAreRefused) {
  FakeUi ui;
  CellGrid ok(39, 2);
  Simpelarr g(ui);
  EXPECT_TRUE(g.fromModel(ok, false));
  EXPECT_TRUE(g.scanSlots());
  EXPECT_EQ(g.findSlot(0, 0, kHorizontal)->length, 39);

  // Column 2 holds one run from row 2 to row 41 between two clue squares.
  CellGrid tall(3, 45);
  for (int r = 1; r <= 45; ++r) {
    tall.square(1, r)->setText("");
    tall.square(3, r)->setText("");
  }
  tall.square(2, 1)->setText("");
  tall.square(2, 42)->setText("");
  EXPECT_FALSE(g.fromModel(tall, false));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "A word slot of 40 squares starts at column 2, row 2\n"
            "A word slot can hold at most 39 letters");
  EXPECT_EQ(ui.messages[0].caption, "The model cannot be used");
  EXPECT_EQ(g.width(), 0);
  EXPECT_TRUE(g.scanSlots());
  EXPECT_TRUE(g.slots().empty());
}

// Here a run of 50 unknown squares makes scanSlots return false and drops that run. readSlot in
// the middle of it moves back to column 0 and stops at kMaxSlotLength, so its text never goes past
// that limit.
TEST(SimpelarrModel, HandMadeLongRunIsNeverASlotAndNeverOverruns) {
  FakeUi ui;
  Simpelarr g(50, 1, ui);
  EXPECT_FALSE(g.scanSlots());
  // Only the 50 vertical runs of one square remain.
  EXPECT_EQ(g.slots().size(), 50u);
  for (const EtOrd& s : g.slots()) EXPECT_EQ(s.direction, kVertical);
  EtOrd s;
  s.column = 20;
  s.row = 0;
  s.direction = kHorizontal;
  g.readSlot(s);
  EXPECT_EQ(s.column, 0);
  EXPECT_EQ(s.length, EtOrd::kMaxSlotLength);
  EXPECT_EQ(s.text().size(), static_cast<size_t>(EtOrd::kMaxSlotLength));
}

TEST(SimpelarrSeed, PutsOneAlphabetLetterOnAnUnknownSquareOnly) {
  FakeUi ui;
  Language danish;
  danish.applyLanguage(lang::Danish, ui);
  // alphabet() is read from index 1, so the letters allowed are those at positions 1 to 26.
  const std::string firstTwentySix = std::string(danish.alphabet() + 1, 26);
  std::set<char> seen;
  // Each of the 60 seeds must put exactly one allowed letter on row 0. More than 5 different
  // letters over all seeds shows that the choice follows the random source.
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    Simpelarr g = makeGrid({"     ", "#####"}, ui);
    g.scanSlots();
    RandomSource random(seed);
    g.seedRandomLetter(2, 0, 0, random, danish);
    int letters = 0;
    for (char ch : g.row(0))
      if (ch != ' ') {
        ++letters;
        EXPECT_NE(firstTwentySix.find(ch), std::string::npos);
        seen.insert(ch);
      }
    EXPECT_EQ(letters, 1);
  }
  EXPECT_GT(seen.size(), 5u);

  // In a grid with no unknown squares seeding changes nothing and shows no message.
  Simpelarr full = makeGrid({"ABCDE"}, ui);
  full.scanSlots();
  RandomSource random(3);
  full.seedRandomLetter(0, 0, 0, random, danish);
  EXPECT_EQ(full.row(0), "ABCDE");
  // Any non-zero direction means vertical: the column slot "A" is full too.
  full.seedRandomLetter(0, 0, 5, random, danish);
  EXPECT_EQ(full.row(0), "ABCDE");
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace ravlo
