// The walk editor: key handling, the mouse drag that adds a stop, and the drawing of stops.
#include "construct/WalkEditor.h"

#include <cmath>
#include <cstdio>

#include "construct/CellGrid.h"

namespace ravlo {
namespace {

bool isClue(const CellGrid& model, int column, int row) {
  const Kpoint* k = model.square(column + 1, row + 1);
  return k && k->isClue();
}

bool inGrid(const CellGrid& model, int column, int row) {
  return column >= 0 && row >= 0 && column < model.width() && row < model.height();
}

// The next keyboard event; Closed when the window goes away.
EditorEvent nextKey(WalkEditorView& view) {
  for (;;) {
    const EditorEvent e = view.waitEvent();
    if (e.kind == EditorEvent::Kind::Key || e.kind == EditorEvent::Kind::Closed) return e;
  }
}

// The drag that places a new stop: the first move with the left button held is the start; the
// first mouse message that is not such a move is the end. False when the window closed.
bool readDrag(WalkEditorView& view, EditorEvent& start, EditorEvent& end) {
  for (;;) {
    start = view.waitEvent();
    if (start.kind == EditorEvent::Kind::Closed) return false;
    if (start.kind == EditorEvent::Kind::MouseMove && start.leftButton) break;
  }
  for (;;) {
    end = view.waitEvent();
    if (end.kind == EditorEvent::Kind::Closed) return false;
    if (end.kind == EditorEvent::Kind::Key) continue;
    if (end.kind != EditorEvent::Kind::MouseMove || !end.leftButton) return true;
  }
}

}  // namespace

void drawWalkStop(Vejstop& stop, const CellGrid& model, WalkEditorView& view, UiPort& ui,
                  Rgb colour) {
  const bool vertical = stop.direction == kVertical;
  char text[128];
  std::snprintf(text, sizeof text,
                vertical ? "Step in walk no. %d location: (%d,%d - Vertical)               "
                         : "Step i the walk nr. %d location: (%d,%d - Horizontal)           ",
                stop.nr, stop.column, stop.row);
  view.drawStopText(text, colour);

  if (inGrid(model, stop.column, stop.row) && isClue(model, stop.column, stop.row)) {
    const bool atEdge = vertical ? stop.row >= model.height() - 1 : stop.column >= model.width() - 1;
    if (!atEdge) {
      ui.message("hit a clue-square", "Correcting i the walk");
      if (vertical)
        ++stop.row;
      else
        ++stop.column;
    } else {
      ui.message("To manny clue-square, cannot find a pass", "Line of clue-squares");
      if (vertical) {
        stop.row = 0;
        ++stop.column;
      } else {
        stop.column = 0;
        ++stop.row;
      }
      return;
    }
  }
  if (inGrid(model, stop.column, stop.row) && !isClue(model, stop.column, stop.row)) {
    if (vertical) {
      while (stop.row > 0 && !isClue(model, stop.column, stop.row - 1)) --stop.row;
    } else {
      while (stop.column > 0 && !isClue(model, stop.column - 1, stop.row)) --stop.column;
    }
  }
  // A stop outside the grid has nothing to draw either; it is told like a negative one.
  if (stop.column < 0 || stop.row < 0 || !inGrid(model, stop.column, stop.row)) {
    ui.message("Error in walk-unit\nBetter delete it", "Negativ walk-unit");
    return;
  }
  // Still on a clue square after the correction: there is no run to draw.
  if (isClue(model, stop.column, stop.row)) return;
  int c1 = stop.column;
  int r1 = stop.row;
  if (vertical) {
    while (r1 + 1 < model.height() && !isClue(model, c1, r1 + 1)) ++r1;
  } else {
    while (c1 + 1 < model.width() && !isClue(model, c1 + 1, r1)) ++c1;
  }
  view.drawStopLine(stop.column, stop.row, c1, r1, colour);
}

void walkEditor(Walk& walk, const CellGrid& model, WalkEditorView& view, UiPort& ui) {
  if (!walk.exists()) {
    ui.message("No walk no crossword", "Nothing to se");
    return;
  }
  walk.renumber();
  view.markClueSquares();
  ui.status(kWalkEditorHelp);
  size_t current = 0;
  auto& stops = walk.stops;

  while (!stops.empty()) {
    if (current >= stops.size()) current = stops.size() - 1;
    // The end marker is never drawn: it names no square.
    if (current + 1 < stops.size() && !stops[current + 1].isEnd())
      drawWalkStop(stops[current + 1], model, view, ui, kErasedStop);
    for (size_t i = 0; i <= current && i < stops.size(); ++i)
      if (!stops[i].isEnd()) drawWalkStop(stops[i], model, view, ui, kWalkedStop);

    const EditorEvent e = nextKey(view);
    if (e.kind == EditorEvent::Kind::Closed || e.key == keys::Escape) break;
    if (!e.repeated) continue;

    switch (e.key) {
      case keys::Down:
      case keys::Right:
        if (current + 1 < stops.size() && !stops[current + 1].isEnd()) ++current;
        break;
      case keys::Up:
      case keys::Left:
        if (current > 0) current = Walk::predecessor(current, 1);
        break;
      case keys::Delete:
        // Deleting the end marker would let the walk run on into whatever follows it.
        if (stops[current].isEnd()) {
          ui.beep();
          break;
        }
        drawWalkStop(stops[current], model, view, ui, kErasedStop);
        stops.erase(stops.begin() + static_cast<std::ptrdiff_t>(current));
        if (current > 0) --current;
        break;
      case keys::Insert:
      case keys::F10: {
        EditorEvent start;
        EditorEvent end;
        if (!readDrag(view, start, end)) {
          ui.status("");
          walk.renumber();
          return;
        }
        Vejstop s;
        s.column = static_cast<int>(start.x);
        s.row = static_cast<int>(start.y);
        s.length = 0;
        s.direction =
            std::fabs(end.y - start.y) > std::fabs(end.x - start.x) ? kVertical : kHorizontal;
        // After an end marker a stop would never be visited: in an empty walk it goes before it.
        const size_t at = stops[current].isEnd() ? current : current + 1;
        stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(at), s);
        current = at;
        break;
      }
      case keys::F1:
        stops[current].type = stops[current].type + 1 > 3 ? 0 : stops[current].type + 1;
        break;
      default:
        break;
    }
  }
  ui.status("");
  walk.renumber();
}

}  // namespace ravlo
