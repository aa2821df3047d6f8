// The grid window: painting, hit test, editing and the grid commands.
#include "gui/GridView.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "ground/Win1252.h"
#include "gui/GuiText.h"
#include "gui/QtUi.h"
#include "shell/GridEditing.h"

namespace ravlo {
namespace {

// Shared by every GridView in the process, so the first-paint action runs for at most one view per
// run.
bool s_paintedBefore = false;

// The framework's light yellow of the cursor square and the red of the frame pen.
const QColor kCursorColour(255, 255, 0);
const QColor kFrameColour(200, 0, 0);

}  // namespace

void GridView::setPaintedBefore(bool painted) { s_paintedBefore = painted; }
bool GridView::paintedBefore() { return s_paintedBefore; }

// Scroll bar values count steps of kScrollUnit pixels, so the starting ranges are 150 * 15 = 2250
// pixels horizontally and 100 * 15 = 1500 pixels vertically.
GridView::GridView(Application& app, Modals& modals, QWidget* parent)
    : QAbstractScrollArea(parent), m_app(app), m_modals(modals) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  horizontalScrollBar()->setRange(0, 150);
  verticalScrollBar()->setRange(0, 100);
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The walk editor draws over the viewport and takes its mouse; the keys come to the view and
  // are passed on while the editor waits for them.
  m_walkEditor = new gui::WalkEditorWidget(viewport(), [this] {
    // The editor calls this each time it needs geometry, so it follows the current scroll position
    // and the last painted square size. The square height is used for both the width and the
    // height.
    const QPoint origin = squareOrigin(1, 1);
    return gui::GridGeometry{double(origin.x()), double(origin.y()), double(m_squareHeight),
                             double(m_squareHeight), &m_app.model().grid};
  });
}

// While the walk editor waits for keys, presses and releases are sent to the viewport and reported
// as handled. This keeps the scroll area from using the arrow keys to scroll.
bool GridView::event(QEvent* event) {
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
      m_walkEditor->waiting()) {
    QCoreApplication::sendEvent(viewport(), event);
    return true;
  }
  return QAbstractScrollArea::event(event);
}

QPoint GridView::scrollOffset() const {
  return {horizontalScrollBar()->value() * kScrollUnit, verticalScrollBar()->value() * kScrollUnit};
}

// The deltas are ignored. paintEvent translates by the whole scroll offset, so a full repaint is
// enough.
void GridView::scrollContentsBy(int, int) { viewport()->update(); }

void GridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  viewport()->update();
}

void GridView::paintEvent(QPaintEvent*) {
  ++m_paintCount;
  QPainter painter(viewport());
  painter.translate(-scrollOffset());
  paintGrid(painter);
  if (m_progress) paintProgress(painter);
  // The flag is set before the action is scheduled, so later paints, or a second view, never
  // schedule it again.
  if (!s_paintedBefore) {
    s_paintedBefore = true;
    // Opened after the painting is done: a modal dialog must not run inside a paint event.
    if (m_firstPaint) QTimer::singleShot(0, this, m_firstPaint);
  }
}

void GridView::paintGrid(QPainter& painter) {
  const GridDocument& doc = model();
  const int width = doc.width();
  const int height = doc.height();
  // Rows + 2 leaves room for about one square above and below the grid. For a 600-pixel viewport,
  // zoom 1.09 and 13 rows: 600 * 1.09 / 15 = 43.6, giving sh = 43, and sw = 43 at aspect 1.
  const int sh = static_cast<int>(viewport()->height() * m_zoom / (height + 2));
  const int sw = static_cast<int>(sh * m_aspect);
  // hitTest, squareOrigin and the walk editor all read these values, so they follow the most
  // recent paint.
  m_squareHeight = sh;
  m_squareWidth = sw;

  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setWeight(QFont::Normal);
  // A zero square height, from a very small viewport, leaves the font at its default size.
  if (sh > 0) font.setPixelSize(sh);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  int letterWidth[26];
  // The inked widths of A..Z are used to centre each letter in its square.
  for (int i = 0; i < 26; ++i) letterWidth[i] = metrics.boundingRect(QChar(u'A' + i)).width();
  const int maxWidth = metrics.maxWidth();
  const double ratio = maxWidth > 0 ? static_cast<double>(sh) / maxWidth : 0.0;
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);

  const int m = kMargin;
  // The cursor square is filled first, so the dots, letters and lines are drawn over it. It is
  // inset one pixel on the left and right and on the bottom edge.
  painter.fillRect(QRect(QPoint((m_column - 1) * sh + m + 1, (m_row - 1) * sh + m),
                         QPoint(m_column * sh + m - 1, m_row * sh + m - 1)),
                   kCursorColour);

  QPen dot(Qt::black);
  // A round cap of two thirds of the square's width makes drawPoint paint a filled disc. For sh =
  // 43 the pen is 14 * 2 = 28 pixels wide.
  dot.setWidth((sh / 3) * 2);
  dot.setCapStyle(Qt::RoundCap);
  for (int c = 1; c <= width; ++c) {
    for (int r = 1; r <= height; ++r) {
      const Kpoint* sq = doc.grid.square(c, r);
      if (sq->isClue()) {
        painter.setPen(dot);
        painter.drawPoint((c - 1) * sh + sh / 2 + m, (r - 1) * sh + sh / 2 + m);
      } else if (sq->letter != 0 && sh > 0) {
        const unsigned char letter = static_cast<unsigned char>(sq->letter);
        // Letters outside A..Z, and not the one handled below, are centred as if they were as wide
        // as 'A'.
        int b = letterWidth[0];
        if (letter >= 'A' && letter <= 'Z') {
          b = letterWidth[letter - 'A'];
        } else if (letter == 198) {
          b = letterWidth['W' - 'A'];
        }
        // The letter is offset by 5/11 of the scaled gap between the widest glyph and this letter.
        // For sh = 43, maxWidth = 50 and b = 30: 0.86 * 20 * 5 / 11 = 7.8, which rounds to 8
        // pixels.
        const int x = (c - 1) * sw + m + static_cast<int>(std::floor(ratio * (maxWidth - b) * 5 / 11 + 0.5));
        const int y = (r - 1) * sh + m;
        painter.setPen(Qt::black);
        // The cell holds a Windows-1252 byte, so it is turned into its code point before drawing.
        painter.drawText(x, y + metrics.ascent(), QString(QChar(static_cast<char16_t>(win1252ToCodePoint(letter)))));
      }
    }
  }

  QPen frame(kFrameColour);
  frame.setWidth(3);
  const QPen thin(Qt::black);
  // The outer lines are red and three pixels wide. An inner vertical line at i is drawn only
  // beside the rows where square (i, r) has displayFlag1 set, that is, on that square's right
  // edge.
  for (int i = 0; i <= width; ++i) {
    const int x = i * sw + m;
    if (i == 0 || i == width) {
      painter.setPen(frame);
      painter.drawLine(x, m, x, height * sh + m);
      continue;
    }
    painter.setPen(thin);
    for (int r = 1; r <= height; ++r) {
      if (doc.grid.square(i, r)->displayFlag1) painter.drawLine(x, (r - 1) * sh + m, x, r * sh + m);
    }
  }
  // An inner horizontal line at i is drawn under square (c, i) only where displayFlag2 is set.
  for (int i = 0; i <= height; ++i) {
    const int y = i * sh + m;
    if (i == 0 || i == height) {
      painter.setPen(frame);
      painter.drawLine(m, y, width * sw + m, y);
      continue;
    }
    painter.setPen(thin);
    for (int c = 1; c <= width; ++c) {
      if (doc.grid.square(c, i)->displayFlag2) painter.drawLine((c - 1) * sw + m, y, c * sw + m, y);
    }
  }
}

// The panel sits at fixed content coordinates, and paintEvent has already translated the painter,
// so it scrolls with the grid. Grid rows are placed 16 pixels apart, starting at y = 30.
void GridView::paintProgress(QPainter& painter) {
  const ProgressView& v = *m_progress;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPixelSize(13);
  painter.setFont(fixed);
  const QFontMetrics metrics(fixed);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(QRect(QPoint(10, 10), QPoint(299, 549)));
  auto text = [&](int x, int y, const std::string& s) {
    painter.drawText(x, y + metrics.ascent(), gui::toQt(s));
  };
  text(10, 10, v.statusText);
  for (size_t i = 0; i < v.gridRows.size(); ++i) text(10, 30 + 16 * static_cast<int>(i), v.gridRows[i]);
  text(200, 110, v.statusLine);
  text(200, 130, v.startTime);
}

// The view is kept and redrawn on each paint until clearProgress. MainWindow::execute calls
// clearProgress when each command ends.
void GridView::showProgress(const ProgressView& view) {
  m_progress = view;
  viewport()->update();
}

void GridView::clearProgress() {
  m_progress.reset();
  viewport()->update();
}

// The scroll offset is added first, and the last painted square height serves both axes. The
// ranges are half-open: with kMargin 10 and sh 43, x = 100 gives column (90 / 43) + 1 = 3, and x =
// 10 + width * 43 is already off the grid.
std::optional<std::pair<int, int>> GridView::hitTest(const QPoint& viewportPos) const {
  const QPoint p = viewportPos + scrollOffset();
  const int sh = m_squareHeight;
  const GridDocument& doc = m_app.model();
  if (p.x() < kMargin || p.x() >= kMargin + doc.width() * sh) return std::nullopt;
  if (p.y() < kMargin || p.y() >= kMargin + doc.height() * sh) return std::nullopt;
  return std::make_pair((p.x() - kMargin) / sh + 1, (p.y() - kMargin) / sh + 1);
}

// The inverse of hitTest: content position minus scroll offset.
QPoint GridView::squareOrigin(int column, int row) const {
  return QPoint((column - 1) * m_squareHeight + kMargin, (row - 1) * m_squareHeight + kMargin) - scrollOffset();
}

void GridView::refuse() { m_app.ui().beep(); }

// Needed after a resize shrinks the grid below the cursor's column or row.
void GridView::clampCursor() {
  m_column = std::clamp(m_column, 1, model().width());
  m_row = std::clamp(m_row, 1, model().height());
}

// Moves one square in the typing direction and stops at the last column or row; it does not wrap.
void GridView::advanceCursor() {
  if (m_direction == Direction::Horizontal) {
    if (m_column < model().width()) ++m_column;
  } else if (m_row < model().height()) {
    ++m_row;
  }
}

// A left click moves the cursor only when it lands on the grid. A right click toggles a clue
// square, but only while respectGivenLetters is on; otherwise it beeps. Both are ignored while
// busy.
void GridView::mousePressEvent(QMouseEvent* event) {
  if (m_busy) return;
  const auto square = hitTest(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    if (square) {
      m_column = square->first;
      m_row = square->second;
    }
    viewport()->update();
  } else if (event->button() == Qt::RightButton) {
    if (!m_app.respectGivenLetters()) {
      refuse();
      return;
    }
    if (square) toggleClueSquare(model(), square->first, square->second);
    viewport()->update();
  }
}

// While respectGivenLetters is off, every key beeps. The arrows move the cursor and also set the
// typing direction. Backspace steps back once in that direction before erasing, and Delete erases
// in place.
void GridView::keyPressEvent(QKeyEvent* event) {
  if (m_busy) return;
  if (!m_app.respectGivenLetters()) {
    refuse();
    return;
  }
  clampCursor();
  GridDocument& doc = model();
  switch (event->key()) {
    case Qt::Key_Down:
      if (m_row < doc.height()) ++m_row;
      m_direction = Direction::Vertical;
      viewport()->update();
      return;
    case Qt::Key_Up:
      if (m_row > 1) --m_row;
      m_direction = Direction::Vertical;
      viewport()->update();
      return;
    case Qt::Key_Right:
      if (m_column < doc.width()) ++m_column;
      m_direction = Direction::Horizontal;
      viewport()->update();
      return;
    case Qt::Key_Left:
      if (m_column > 1) --m_column;
      m_direction = Direction::Horizontal;
      viewport()->update();
      return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
      if (event->key() == Qt::Key_Backspace) {
        if (m_direction == Direction::Horizontal) {
          if (m_column > 1) --m_column;
        } else if (m_row > 1) {
          --m_row;
        }
      }
      eraseLetter(doc, m_column, m_row);
      viewport()->update();
      return;
    }
    default:
      break;
  }
  const QString typed = event->text();
  if (typed.isEmpty()) return;
  // Only the first character is used. fromQt gives one byte per character, with '?' for one that
  // Windows-1252 cannot hold.
  const std::string bytes = gui::fromQt(typed.left(1));
  const unsigned char ch = static_cast<unsigned char>(bytes[0]);
  // Only a letter that was actually placed moves the cursor on.
  switch (typeLetter(doc, m_app.language(), m_column, m_row, ch)) {
    case TypedKey::Refused: refuse(); break;
    case TypedKey::Typed: advanceCursor(); break;
    case TypedKey::Ignored: break;
  }
  viewport()->update();
}

// The dialog is seeded with the current size. Cancel gives nullopt and changes nothing.
void GridView::changeSize() {
  const std::optional<GridSize> size = m_modals.sizeDialog(GridSize{model().width(), model().height()});
  if (!size) return;
  resizeModel(model(), size->width, size->height);
  clampCursor();
  viewport()->update();
}

void GridView::zoomCommand() {
  const std::optional<double> zoom = m_modals.zoomDialog(m_zoom);
  if (!zoom) return;
  m_zoom = *zoom;
  const GridDocument& doc = model();
  // The vertical range is zoom * 80 steps, and the horizontal range is scaled by width / height.
  // For zoom 1.09 on a 10x13 grid: horizontal 10 / 13 * 1.09 * 80 = 67, vertical 87.
  horizontalScrollBar()->setRange(0, static_cast<int>(static_cast<double>(doc.width()) / doc.height() * m_zoom * 80));
  verticalScrollBar()->setRange(0, static_cast<int>(m_zoom * 80));
  viewport()->update();
}

void GridView::clean() {
  eraseAllLetters(model());
  viewport()->update();
}

}  // namespace ravlo
