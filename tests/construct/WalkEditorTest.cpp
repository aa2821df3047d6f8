// Tests of the walk editor's logic with scripted keyboard and mouse events.
#include <gtest/gtest.h>

#include <deque>

#include "SearchTestGrids.h"
#include "construct/WalkEditor.h"
#include "support/FakeUi.h"

namespace ravlo::searchtest {

using test::FakeUi;

namespace {

// One recorded drawStopLine call, with its grid coordinates and colour.
struct Line {
  int c0, r0, c1, r1;
  Rgb colour;
  bool operator==(const Line&) const = default;
};

// Plays its queued events to the editor and records what the editor draws, so a test can script a
// whole session and then check the walk.
class ScriptedView : public WalkEditorView {
public:
  std::deque<EditorEvent> events;
  std::vector<Line> lines;
  std::vector<std::string> texts;
  int clueMarks = 0;

  EditorEvent waitEvent() override {
    // A default event is what the editor gets when the window closes, so a script with no Escape
    // ends there.
    if (events.empty()) return EditorEvent{};  // the window closes
    const EditorEvent e = events.front();
    events.pop_front();
    return e;
  }
  void markClueSquares() override { ++clueMarks; }
  void drawStopText(std::string_view text, Rgb) override { texts.emplace_back(text); }
  void drawStopLine(int c0, int r0, int c1, int r1, Rgb colour) override {
    lines.push_back({c0, r0, c1, r1, colour});
  }

  // A key's release (the only key messages that act, apart from Esc).
  void key(int k, bool repeated = true) {
    // repeated defaults to true because the editor acts only on key events with this flag set;
    // Escape is the one exception.
    EditorEvent e;
    e.kind = EditorEvent::Kind::Key;
    e.key = k;
    e.repeated = repeated;
    events.push_back(e);
  }
  void mouse(EditorEvent::Kind kind, double x, double y, bool left) {
    // x and y are grid positions given as fractions: the drags below start and end at the squares
    // these values fall in.
    EditorEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.leftButton = left;
    events.push_back(e);
  }
};

// "    #"
// "#    "
// "  #  "
const std::vector<std::string> kModel = {"    #", "#    ", "  #  "};

// A walk with no stops at all ends the editor with a message, before any clue squares are marked.
TEST(WalkEditor, WithoutAWalkSaysSo) {
  FakeUi ui;
  ScriptedView view;
  Walk none;
  walkEditor(none, modelOf(kModel), view, ui);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No walk no crossword");
  EXPECT_EQ(ui.messages[0].caption, "Nothing to se");
  EXPECT_EQ(view.clueMarks, 0);
}

// F1 cycles the type through four values, so four presses bring 2 back. The help text is shown in
// the status line at the start and cleared at the end.
TEST(WalkEditor, F1FourTimesBringsTheTypeBack) {
  FakeUi ui;
  ScriptedView view;
  Walk walk = walkOf({{0, 0, 0, 0, 2}});
  for (int i = 0; i < 4; ++i) view.key(keys::F1);
  view.key(keys::F1, false);  // a key press without the previous-state bit does nothing
  view.key(keys::Escape, false);
  walkEditor(walk, modelOf(kModel), view, ui);
  EXPECT_EQ(walk.stops[0].type, 2);
  EXPECT_TRUE(view.events.empty());
  EXPECT_EQ(view.clueMarks, 1);
  EXPECT_EQ(ui.statuses, (std::vector<std::string>{std::string(kWalkEditorHelp), ""}));
}

// Down, Right goes to the third stop and the next Down stays there. Delete removes it and leaves
// the second stop current, Up and Left reach the first, and the second Delete leaves (1,1)
// current, which F1 then changes from type 0 to 1 and from 1 to 2.
TEST(WalkEditor, ArrowsMoveWithinTheWalkAndDeleteTakesTheCurrentStop) {
  FakeUi ui;
  ScriptedView view;
  Walk walk = walkOf({{0, 0, 0}, {1, 1, 0}, {3, 1, 1}});
  view.key(keys::Down);
  view.key(keys::Right);
  view.key(keys::Down);  // the end marker never becomes current
  view.key(keys::Delete);
  view.key(keys::F1);  // now on the second stop
  view.key(keys::Up);
  view.key(keys::Left);  // already at the first
  view.key(keys::Delete);
  view.key(keys::F1);  // the new first stop
  view.key(keys::Escape);
  walkEditor(walk, modelOf(kModel), view, ui);
  EXPECT_EQ(stopsOf(walk), (std::vector<std::vector<int>>{{1, 1, 0, 0, 2}}));
  EXPECT_EQ(walk.stops[0].nr, 1);
  EXPECT_TRUE(walk.stops[1].isEnd());
  EXPECT_TRUE(ui.messages.empty());
}

// The drag from (3.6,1.2) to (3.7,2.9) keeps its column, so it is vertical. It becomes (3,0), the
// top of that run, and the new stop becomes current, so the F10 drag across row 2 is placed after
// it, at column 0.
TEST(WalkEditor, InsertReadsADragAndAddsAStopAfterTheCurrentOne) {
  FakeUi ui;
  ScriptedView view;
  Walk walk = walkOf({{0, 0, 0}, {1, 1, 0}});
  view.key(keys::Insert);
  view.mouse(EditorEvent::Kind::MouseMove, 0.5, 0.5, false);  // no button yet: ignored
  view.key('A');                                             // keys are ignored meanwhile
  view.mouse(EditorEvent::Kind::MouseMove, 3.6, 1.2, true);   // the start
  view.mouse(EditorEvent::Kind::MouseMove, 3.7, 2.0, true);
  view.mouse(EditorEvent::Kind::Mouse, 3.7, 2.9, false);      // button up: the end
  view.key(keys::F10);
  view.mouse(EditorEvent::Kind::MouseMove, 1.1, 2.2, true);
  view.mouse(EditorEvent::Kind::MouseMove, 2.9, 2.4, false);
  view.key(keys::Escape);
  walkEditor(walk, modelOf(kModel), view, ui);
  // Drawn stops are moved to the first square of their runs.
  EXPECT_EQ(stopsOf(walk), (std::vector<std::vector<int>>{
                               {0, 0, 0, 0, 0}, {3, 0, 1, 0, 0}, {0, 2, 0, 0, 0}, {1, 1, 0, 0, 0}}));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(walk.stops[i].nr, static_cast<int>(i) + 1);
}

// A drag along row 1 gives a horizontal stop at column 1, the first square after the '#'. The only
// beep in the session comes from the Delete.
TEST(WalkEditor, InsertIntoAnEmptyWalkGoesBeforeItsEnd) {
  FakeUi ui;
  ScriptedView view;
  Walk walk = walkOf({});
  view.key(keys::Delete);  // the end marker stays
  view.key(keys::Insert);
  view.mouse(EditorEvent::Kind::MouseMove, 1.5, 1.5, true);
  view.mouse(EditorEvent::Kind::MouseMove, 4.5, 1.5, false);
  view.key(keys::Escape);
  walkEditor(walk, modelOf(kModel), view, ui);
  EXPECT_EQ(stopsOf(walk), (std::vector<std::vector<int>>{{1, 1, 0, 0, 0}}));
  EXPECT_EQ(ui.beeps, 1);
}

// The window closes in the middle of the drag, so no stop is added and the status line is still
// cleared.
TEST(WalkEditor, ClosingTheWindowEndsTheEditor) {
  FakeUi ui;
  ScriptedView view;
  Walk walk = walkOf({{0, 0, 0}});
  view.key(keys::Insert);
  view.mouse(EditorEvent::Kind::MouseMove, 1.5, 1.5, true);  // then the window closes
  walkEditor(walk, modelOf(kModel), view, ui);
  EXPECT_EQ(walk.endIndex(), 1u);
  EXPECT_EQ(ui.statuses.back(), "");
}

// Row 1 is "#    ", so the stop at column 3 is moved to column 1 and its line runs from the run's
// first square to its last, (1,1) to (4,1). Column 1 is open from row 0 to row 2.
TEST(WalkStopDrawing, LineRunsAlongTheSlotFromItsFirstSquare) {
  FakeUi ui;
  ScriptedView view;
  const CellGrid model = modelOf(kModel);
  Vejstop s;
  s.column = 3;
  s.row = 1;
  s.direction = kHorizontal;
  s.nr = 4;
  drawWalkStop(s, model, view, ui, kWalkedStop);
  EXPECT_EQ(view.texts.back(), "Step i the walk nr. 4 location: (3,1 - Horizontal)           ");
  EXPECT_EQ(view.lines.back(), (Line{1, 1, 4, 1, kWalkedStop}));
  EXPECT_EQ(s.column, 1);  // moved back to the start of its run
  s.direction = kVertical;
  s.column = 1;
  s.row = 2;
  drawWalkStop(s, model, view, ui, kErasedStop);
  EXPECT_EQ(view.texts.back(), "Step in walk no. 4 location: (1,2 - Vertical)               ");
  EXPECT_EQ(view.lines.back(), (Line{1, 0, 1, 2, kErasedStop}));
  EXPECT_TRUE(ui.messages.empty());
}

// A stop's start, the caption expected ("" when no message), where the stop should end up and
// whether its line is drawn.
struct CorrectionCase {
  const char* name;
  int column, row, direction;
  const char* caption;  // "" for none
  int endColumn, endRow;
  bool drawn;
};

class WalkStopCorrection : public ::testing::TestWithParam<CorrectionCase> {};

// A stop on a '#' moves one square along its direction. When the '#' is the last square in that
// direction the stop moves on to the next row or column, shows a message and is not drawn. A stop
// outside the grid stays where it is.
TEST_P(WalkStopCorrection, MovesOffClueSquaresOrRefuses) {
  const CorrectionCase& c = GetParam();
  FakeUi ui;
  ScriptedView view;
  Vejstop s;
  s.column = c.column;
  s.row = c.row;
  s.direction = static_cast<unsigned char>(c.direction);
  drawWalkStop(s, modelOf(kModel), view, ui, kWalkedStop);
  if (std::string(c.caption).empty()) {
    EXPECT_TRUE(ui.messages.empty());
  } else {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, c.caption);
  }
  EXPECT_EQ(s.column, c.endColumn);
  EXPECT_EQ(s.row, c.endRow);
  EXPECT_EQ(view.lines.size(), c.drawn ? 1u : 0u);
}

// The name in each case becomes the name of its test instance.
INSTANTIATE_TEST_SUITE_P(
    Table, WalkStopCorrection,
    ::testing::Values(
        CorrectionCase{"ClueSquareAcross", 2, 2, 0, "Correcting i the walk", 3, 2, true},
        CorrectionCase{"ClueSquareDown", 0, 1, 1, "Correcting i the walk", 0, 2, true},
        CorrectionCase{"ClueInLastColumn", 4, 0, 0, "Line of clue-squares", 0, 1, false},
        CorrectionCase{"ClueInLastRowDown", 2, 2, 1, "Line of clue-squares", 3, 0, false},
        CorrectionCase{"NegativeRow", 1, -1, 0, "Negativ walk-unit", 1, -1, false},
        CorrectionCase{"BeyondTheGrid", 9, 0, 0, "Negativ walk-unit", 9, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ravlo::searchtest
