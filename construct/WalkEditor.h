// The walk editor's logic: stepping through the walk, deleting and inserting stops, marking
// them, and correcting stops that lie on clue squares. The window it draws on and the events it
// waits for come from the grid view through WalkEditorView.
#pragma once

#include <string_view>

#include "construct/Walk.h"
#include "ground/UiPort.h"

namespace ravlo {

class CellGrid;

// One event of the grid view's window.
struct EditorEvent {
  enum class Kind {
    Key,        // a keyboard message
    MouseMove,  // the mouse moved
    Mouse,      // any other mouse message (button down or up, ...)
    Closed,     // the window went away: the editor ends
  };
  Kind kind = Kind::Closed;
  int key = 0;  // plain bytes (27 Esc) or the keys:: codes of UiPort.h
  // The message's previous-key-state bit: set on key release and on auto-repeat. Keys other than
  // Esc act only when it is set.
  bool repeated = false;
  // Mouse position in squares from the grid's top-left corner (x across, y down), fractions
  // included; a square's column is the whole part.
  double x = 0;
  double y = 0;
  bool leftButton = false;
};

struct Rgb {
  int red;
  int green;
  int blue;
  bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kWalkedStop{10, 255, 0};    // the stops up to the current one
inline constexpr Rgb kErasedStop{255, 255, 255};  // the stop after it, drawn over in white

class WalkEditorView {
public:
  virtual ~WalkEditorView() = default;
  // Waits for the next event of the window.
  virtual EditorEvent waitEvent() = 0;
  // A black dot on every clue square (pen two thirds of a square wide).
  virtual void markClueSquares() = 0;
  // The stop's description at (150, 100) in the window.
  virtual void drawStopText(std::string_view text, Rgb colour) = 0;
  // A line a third of a square wide from the centre of square (column0, row0) to the centre of
  // (column1, row1); 0-based squares.
  virtual void drawStopLine(int column0, int row0, int column1, int row1, Rgb colour) = 0;
};

// The status-bar help of the editor.
inline constexpr std::string_view kWalkEditorHelp =
    "Stop: Esc - Add new: Use Ins-key and mark with the mouse - Delete: Del-key - Next/Back: "
    "Arrow-keys";

// Walk menu, Look and change: edits the walk of the model in place until Esc (or the window
// closes). Without a walk shows "No walk no crossword" titled "Nothing to se".
void walkEditor(Walk& walk, const CellGrid& model, WalkEditorView& view, UiPort& ui);

// Draws one stop as the editor does, correcting a stop on a clue square (which may move it).
void drawWalkStop(Vejstop& stop, const CellGrid& model, WalkEditorView& view, UiPort& ui,
                  Rgb colour);

}  // namespace ravlo
