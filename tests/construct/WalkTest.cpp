// Tests of the automatic walk, the optimizer with its return counts, and the walk commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "SearchTestGrids.h"
#include "construct/Walk.h"
#include "support/FakeUi.h"

namespace ravlo::searchtest {
using test::FakeUi;

namespace {

using Stops = std::vector<std::vector<int>>;

TEST(AutomaticWalk, OpenGridTakesTheMostDeterminedSlotFirst) {
  FakeUi ui;
  Simpelarr g = gridOf({"   ", "   ", "   "}, ui);
  Walk walk;
  walk.header = {4, 4, 4, 4, 4, 4};
  makeAutomaticWalk(walk, g);
  // Ties go to the slot found first by the scan; after that the slot with most letters.
  EXPECT_EQ(stopsOf(walk),
            (Stops{{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0},
                   {1, 0, 1, 0, 0}, {0, 2, 0, 0, 0}, {2, 0, 1, 0, 0}}));
  ASSERT_EQ(walk.stops.size(), 8u);
  for (size_t i : {6u, 7u}) {
    EXPECT_EQ(walk.stops[i].column, -1);
    EXPECT_EQ(walk.stops[i].row, 1);
    EXPECT_EQ(walk.stops[i].direction, 1);
  }
  EXPECT_EQ(walk.stops[0].length, 3);
  EXPECT_EQ(walk.stops[0].nr, 0);
  EXPECT_EQ(walk.header, (WalkHeader{4, 4, 4, 4, 4, 4}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(AutomaticWalk, PrefersMoreLettersThenLongerSlots) {
  FakeUi ui;
  // The long row goes first (ties in letters prefer the longer slot), then the columns it
  // crossed, each now holding a letter.
  Simpelarr g = gridOf({"    ", "#  #", "#  #"}, ui);
  Walk walk;
  makeAutomaticWalk(walk, g);
  const Stops stops = stopsOf(walk);
  ASSERT_GE(stops.size(), 3u);
  EXPECT_EQ(stops[0], (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(stops[1][2], 1);
  EXPECT_EQ(stops[2][2], 1);
}

TEST(AutomaticWalk, GridWithoutSlotsGivesOnlyEndMarkers) {
  FakeUi ui;
  Simpelarr g = gridOf({"##", "##"}, ui);
  Walk walk = walkOf({{0, 0, 0}});
  makeAutomaticWalk(walk, g);
  EXPECT_TRUE(walk.exists());
  EXPECT_EQ(walk.endIndex(), 0u);
}

// Two rows of two slots, joined at the left by one column:
//   "   #   "
//   " ######"
//   "   #   "
const std::vector<std::string> kLadder = {"   #   ", " ######", "   #   "};

TEST(OptimizeWalk, ReturnCountIsTheDistanceBackToTheNearestRelatedStop) {
  FakeUi ui;
  Simpelarr g = gridOf(kLadder, ui);
  Walk walk = walkOf({{4, 0, 0, 9}, {0, 0, 0, 9}, {4, 2, 0, 9}, {6, 0, 1, 9}, {0, 2, 0, 9}});
  optimizeWalk(walk, g);
  const Stops stops = stopsOf(walk);
  ASSERT_EQ(stops.size(), 5u);
  EXPECT_EQ(stops[0][3], 9);  // the first stop keeps its rc
  EXPECT_EQ(stops[1][3], 0);  // right after the first stop
  EXPECT_EQ(stops[2][3], 1);  // nothing related between: back to the first stop
  EXPECT_EQ(stops[3][3], 2);
  EXPECT_EQ(stops[4][3], 2);  // related through the left column to the stop three back
  EXPECT_TRUE(ui.messages.empty());
}

TEST(OptimizeWalk, KeepsTheFirstOfTwoStopsOnOneSlot) {
  FakeUi ui;
  Simpelarr g = gridOf(kLadder, ui);
  Walk walk = walkOf({{1, 0, 0}, {0, 0, 1}, {2, 0, 0}, {5, 2, 0}, {0, 1, 1}});
  optimizeWalk(walk, g);
  EXPECT_EQ(stopsOf(walk), (Stops{{1, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {5, 2, 0, 1, 0}}));
  EXPECT_EQ(walk.stops[0].slot.column, 0);  // the slot is found from any of its squares
  EXPECT_EQ(walk.stops[0].slot.length, 3);
}

TEST(OptimizeWalk, StopBeyondReachKeepsItsReturnCount) {
  FakeUi ui;
  // 625 separate one-square slots: no stop is related to any other.
  std::string open;
  for (int i = 0; i < 25; ++i) open += " #";
  std::vector<std::string> rows;
  for (int r = 0; r < 50; ++r) rows.push_back(r % 2 == 0 ? open : std::string(50, '#'));
  Simpelarr g = gridOf(rows, ui);
  Walk walk;
  for (int r = 0; r < 50; r += 2)
    for (int c = 0; c < 50; c += 2) {
      Vejstop s;
      s.column = c;
      s.row = r;
      s.rc = 999;
      walk.stops.push_back(s);
    }
  walk.stops.push_back(Vejstop{});
  optimizeWalk(walk, g);
  ASSERT_EQ(walk.endIndex(), 625u);
  EXPECT_EQ(walk.stops[0].rc, 999);
  EXPECT_EQ(walk.stops[249].rc, 248);  // the first stop is 249 places back
  EXPECT_EQ(walk.stops[250].rc, 999);  // nothing found within 249 places
  EXPECT_EQ(walk.stops[624].rc, 999);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(OptimizeWalk, StopOfAnotherModelIsToldAndMapped) {
  FakeUi ui;
  Simpelarr g = gridOf(kLadder, ui);
  // A stop on a clue square that ends no run names no slot; the first free diagonal square's
  // slot stands in for it.
  Walk walk = walkOf({{0, 0, 0}, {3, 1, 0}});
  optimizeWalk(walk, g);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Walk and model has to be related");
  EXPECT_EQ(ui.messages[0].caption, "Correct the walk");
  EXPECT_EQ(walk.stops[1].slot.column, 0);
  EXPECT_EQ(walk.stops[1].slot.row, 2);
}

TEST(WalkCommands, MessagesOfOptimizeAndCheck) {
  FakeUi ui;
  const CellGrid model = modelOf(kLadder);
  Walk none;
  EXPECT_FALSE(optimizeWalkCommand(none, model, ui));
  Walk walk = walkOf({{0, 0, 0}, {0, 0, 1}});
  EXPECT_TRUE(optimizeWalkCommand(walk, model, ui));
  const Language english;
  BogPoint store(1000);
  EXPECT_FALSE(checkCommand(nullptr, walk, ui));
  EXPECT_FALSE(checkCommand(&store, none, ui));
  EXPECT_TRUE(checkCommand(&store, walk, ui));
  ASSERT_EQ(ui.messages.size(), 4u);
  EXPECT_EQ(ui.messages[0].text, "No walk no optimizing");
  EXPECT_EQ(ui.messages[0].caption, "Vejstop optimizing");
  EXPECT_EQ(ui.messages[1].text,
            "The program have checked that you do not visit the same place twice and that you "
            "are vissiting all the places");
  EXPECT_EQ(ui.messages[1].caption, "The walk has been checked");
  EXPECT_EQ(ui.messages[2].text, "Missing a vocaborary");
  EXPECT_EQ(ui.messages[2].caption, "Cannot build");
  EXPECT_EQ(ui.messages[3].text, "Missing a walk-list related to the model");
  EXPECT_EQ(ui.messages[3].caption, "Cannot build");
}

TEST(WalkCommands, AutomatedWalkCoversEverySlotOnceWithReturnCounts) {
  FakeUi ui;
  const CellGrid model = modelOf({"    #", "  #  ", "#    "});
  Walk walk;
  ASSERT_TRUE(automaticWalkCommand(walk, model, ui));
  Simpelarr g(ui);
  ASSERT_TRUE(g.fromModel(model, false));
  g.scanSlots();
  std::vector<std::tuple<int, int, int>> seen;
  for (size_t i = 0; i < walk.endIndex(); ++i) {
    const OrdBase& s = walk.stops[i].slot;
    seen.emplace_back(s.column, s.row, s.direction);
    EXPECT_GE(walk.stops[i].rc, 0);
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  // Filling the slots of the stops leaves no square unknown.
  for (size_t i = 0; i < walk.endIndex(); ++i) {
    EtOrd* slot = g.findSlot(walk.stops[i].column, walk.stops[i].row, walk.stops[i].direction);
    ASSERT_NE(slot, nullptr);
    for (int k = 0; k < slot->length; ++k) slot->letters[k] = 'X';
    g.writeSlot(*slot);
  }
  for (const std::string& row : rowsOf(g)) EXPECT_EQ(row.find(' '), std::string::npos) << row;
}

}  // namespace
}  // namespace ravlo::searchtest
