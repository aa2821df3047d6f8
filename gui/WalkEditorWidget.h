// The walk editor's drawing and input on the grid view: a transparent layer over any widget
// that shows the clue-square dots, the stops and the stop's text, and hands the widget's key
// and mouse events to the editor one at a time.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "shell/DialogModels.h"

class QEventLoop;

namespace ravlo::gui {

// Where the grid lies in the host widget, in its pixels, and the model drawn there.
struct GridGeometry {
  double left = 10;
  double top = 10;
  double squareWidth = 30;
  double squareHeight = 30;
  const CellGrid* model = nullptr;
};

class WalkEditorWidget : public QObject, public WalkEditorView {
  Q_OBJECT
public:
  // host: the grid view; geometry: asked at every drawing and every mouse event, so zoom and
  // scrolling are followed.
  WalkEditorWidget(QWidget* host, std::function<GridGeometry()> geometry);
  ~WalkEditorWidget() override;

  // Ends a running editor (as if the window went away), e.g. when the program closes.
  void close();
  // True while the editor waits for an event of the host.
  bool waiting() const { return m_waiting; }
  // Forgets everything drawn (after the editor has ended).
  void clearDrawing();

  // WalkEditorView
  EditorEvent waitEvent() override;
  void markClueSquares() override;
  void drawStopText(std::string_view text, Rgb colour) override;
  void drawStopLine(int column0, int row0, int column1, int row1, Rgb colour) override;

  // What is drawn now (tests and the overlay's painting).
  using LineKey = std::tuple<int, int, int, int>;
  const std::map<LineKey, Rgb>& lines() const { return m_lines; }
  const std::string& stopText() const { return m_text; }
  bool clueSquaresMarked() const { return m_markClues; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class Overlay;
  void push(const EditorEvent& event);

  QPointer<QWidget> m_host;
  std::function<GridGeometry()> m_geometry;
  Overlay* m_overlay;
  std::deque<EditorEvent> m_events;
  bool m_waiting = false;
  bool m_closed = false;
  std::map<LineKey, Rgb> m_lines;
  std::string m_text;
  Rgb m_textColour{0, 0, 0};
  bool m_markClues = false;
  QEventLoop* m_loop = nullptr;
};

}  // namespace ravlo::gui
