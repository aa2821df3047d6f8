// The grid window (TQ4Window): draws the model scaled to the window, moves the cursor square,
// takes typed letters and clue toggles, and carries the size, zoom and clean commands and the
// progress display of a running build.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>

#include <functional>
#include <optional>

#include "gui/Modals.h"
#include "gui/WalkEditorWidget.h"
#include "shell/Application.h"

namespace ravlo {

class GridView : public QAbstractScrollArea {
  Q_OBJECT

public:
  static constexpr int kScrollUnit = 15;
  static constexpr int kMargin = 10;
  static constexpr double kStartZoom = 1.09;

  enum class Direction { Horizontal, Vertical };

  GridView(Application& app, Modals& modals, QWidget* parent = nullptr);

  // Called once, after the first painting in the run (the first-crossword wizard).
  void setFirstPaintAction(std::function<void()> action) { m_firstPaint = std::move(action); }
  // The program-wide "painted before" flag; tests set it to keep the wizard away.
  static void setPaintedBefore(bool painted);
  static bool paintedBefore();

  int cursorColumn() const { return m_column; }
  int cursorRow() const { return m_row; }
  Direction direction() const { return m_direction; }
  double zoom() const { return m_zoom; }
  // Square height and width of the last painting.
  int squareHeight() const { return m_squareHeight; }
  int squareWidth() const { return m_squareWidth; }
  int paintCount() const { return m_paintCount; }
  // Editing is refused while a command runs (a build writes the model).
  void setBusy(bool busy) { m_busy = busy; }

  // The square under a point of the viewport; nullopt off the grid.
  std::optional<std::pair<int, int>> hitTest(const QPoint& viewportPos) const;
  // The square's top-left corner in viewport coordinates, as the hit test reads it.
  QPoint squareOrigin(int column, int row) const;

  // The build's progress display, drawn over the grid until clearProgress.
  void showProgress(const ProgressView& view);
  void clearProgress();

  // The walk editor drawn on this view (New walk, Look and change), made once with the view.
  gui::WalkEditorWidget& walkEditor() { return *m_walkEditor; }

  // Change size, Zoom, Clean.
  void changeSize();
  void zoomCommand();
  void clean();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  GridDocument& model() { return m_app.model(); }
  void clampCursor();
  void advanceCursor();
  void refuse();
  void paintGrid(QPainter& painter);
  void paintProgress(QPainter& painter);
  QPoint scrollOffset() const;

  Application& m_app;
  Modals& m_modals;
  std::function<void()> m_firstPaint;
  int m_column = 1;
  int m_row = 1;
  Direction m_direction = Direction::Horizontal;
  double m_zoom = kStartZoom;
  double m_aspect = 1.0;
  int m_squareHeight = 0;
  int m_squareWidth = 0;
  int m_paintCount = 0;
  bool m_busy = false;
  std::optional<ProgressView> m_progress;
  gui::WalkEditorWidget* m_walkEditor = nullptr;
};

}  // namespace ravlo
