// The walk editor's drawing and input on the grid view.
#include "gui/WalkEditorWidget.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/GuiText.h"

namespace ravlo::gui {

// The transparent layer that paints what the editor drew, over the grid view's own painting.
class WalkEditorWidget::Overlay : public QWidget {
public:
  // Mouse events pass through the layer to the host, and the layer takes no focus, so the host's
  // event filter sees all key and mouse input; the layer starts out covering the whole host.
  Overlay(QWidget* host, WalkEditorWidget& editor) : QWidget(host), m_editor(editor) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->rect());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Geometry is read at each paint, so any zoom or scrolling since the last drawing is followed.
    const GridGeometry g = m_editor.m_geometry();
    const double square = std::min(g.squareWidth, g.squareHeight);
    // Columns and rows count from 0: with left 10 and squareWidth 30, column 0 is centred at x 25
    // and column 2 at x 85.
    auto centre = [&](int column, int row) {
      return QPointF(g.left + (column + 0.5) * g.squareWidth, g.top + (row + 0.5) * g.squareHeight);
    };
    if (m_editor.m_markClues && g.model) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::black);
      const double radius = square / 3;
      // The model counts squares from 1, so each is shifted by one to the 0-based centres; each
      // clue square gets a black dot whose radius is a third of the square.
      for (int c = 1; c <= g.model->width(); ++c)
        for (int r = 1; r <= g.model->height(); ++r)
          if (g.model->square(c, r)->isClue()) painter.drawEllipse(centre(c - 1, r - 1), radius, radius);
    }
    for (const auto& [key, colour] : m_editor.m_lines) {
      const auto& [c0, r0, c1, r1] = key;
      // Each stop is a line between two square centres with round ends; it is a third of a square
      // thick, but at least 1 pixel.
      QPen pen(QColor(colour.red, colour.green, colour.blue), std::max(1.0, square / 3));
      pen.setCapStyle(Qt::RoundCap);
      painter.setPen(pen);
      painter.drawLine(centre(c0, r0), centre(c1, r1));
    }
    if (!m_editor.m_text.empty()) {
      const Rgb c = m_editor.m_textColour;
      const QString text = toQt(m_editor.m_text).trimmed();
      // The stop text is drawn at a fixed place, 150 by 100 pixels in, on a nearly opaque white
      // box 3 and 2 pixels larger than the text on each side.
      const QRect box = painter.fontMetrics().boundingRect(text).translated(150, 100).adjusted(-3, -2, 3, 2);
      painter.fillRect(box, QColor(255, 255, 255, 220));
      // Text in kErasedStop's colour is drawn unchanged; every other colour is darkened.
      painter.setPen(QColor(c.red, c.green, c.blue).darker(c == kErasedStop ? 100 : 160));
      painter.drawText(150, 100, text);
    }
  }

private:
  WalkEditorWidget& m_editor;
};

namespace {

int editorKey(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: return keys::Escape;
    case Qt::Key_Left: return keys::Left;
    case Qt::Key_Up: return keys::Up;
    case Qt::Key_Right: return keys::Right;
    case Qt::Key_Down: return keys::Down;
    case Qt::Key_Insert: return keys::Insert;
    case Qt::Key_Delete: return keys::Delete;
    case Qt::Key_F1: return keys::F1;
    case Qt::Key_F10: return keys::F10;
    default: break;
  }
  const QString text = event->text();
  // Other keys give their character code when they type exactly one ASCII character, so 'a' gives
  // 97; anything else gives keys::None.
  if (text.size() == 1 && text[0].unicode() < 0x80) return text[0].unicode();
  return keys::None;
}

}  // namespace

// The host owns this object, so it is destroyed with the host. The filter on the host passes it
// the host's input, and quitting the application ends a waiting editor.
WalkEditorWidget::WalkEditorWidget(QWidget* host, std::function<GridGeometry()> geometry)
    : QObject(host), m_host(host), m_geometry(std::move(geometry)),
      m_overlay(new Overlay(host, *this)) {
  m_overlay->hide();
  host->installEventFilter(this);
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          &WalkEditorWidget::close);
}

WalkEditorWidget::~WalkEditorWidget() {
  // Lets a nested loop in waitEvent return instead of running on.
  if (m_loop) m_loop->quit();
}

void WalkEditorWidget::close() {
  m_closed = true;
  if (m_loop) m_loop->quit();
}

void WalkEditorWidget::clearDrawing() {
  m_lines.clear();
  m_text.clear();
  m_markClues = false;
  m_overlay->hide();
  if (m_host) m_host->update();
}

// Queued events are handed out in order; quitting the running loop wakes waitEvent.
void WalkEditorWidget::push(const EditorEvent& event) {
  m_events.push_back(event);
  if (m_loop) m_loop->quit();
}

EditorEvent WalkEditorWidget::waitEvent() {
  m_waiting = true;
  m_overlay->update();
  // Runs a nested event loop until an event is queued, close is called or the host is destroyed,
  // and enters it again while none of these has happened.
  while (m_events.empty() && !m_closed && m_host) {
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    m_loop = nullptr;
  }
  m_waiting = false;
  // An empty queue here means close was called or the host is gone. The caller gets a default
  // EditorEvent, and m_closed is reset so the next session can wait again.
  if (m_events.empty()) {
    // The window went away: the editor ends, and its drawing with it.
    m_closed = false;
    return EditorEvent{};
  }
  const EditorEvent event = m_events.front();
  m_events.pop_front();
  return event;
}

void WalkEditorWidget::markClueSquares() {
  // A new editing session: events left from the last one (the release of its Esc) are stale.
  m_events.clear();
  m_closed = false;
  m_lines.clear();
  m_text.clear();
  m_markClues = true;
  // The host may have been resized while the layer was hidden; raise puts the layer above the
  // host's other children.
  if (m_host) m_overlay->setGeometry(m_host->rect());
  m_overlay->show();
  m_overlay->raise();
  m_overlay->update();
}

void WalkEditorWidget::drawStopText(std::string_view text, Rgb colour) {
  m_text = std::string(text);
  m_textColour = colour;
  m_overlay->update();
}

void WalkEditorWidget::drawStopLine(int column0, int row0, int column1, int row1, Rgb colour) {
  // A stop drawn again replaces its earlier drawing, so the list stays as long as the walk.
  m_lines[{column0, row0, column1, row1}] = colour;
  m_overlay->update();
}

bool WalkEditorWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_host) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      m_overlay->setGeometry(m_host->rect());
      break;
    case QEvent::Close:
    case QEvent::Hide:
      // Closing or hiding the host while waiting queues a default EditorEvent, the same value
      // waitEvent returns when the window goes away.
      if (m_waiting) push(EditorEvent{});
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      if (!m_waiting) break;
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool release = event->type() == QEvent::KeyRelease;
      // An auto-repeat sends a release and a press; the press alone stands for the repeat.
      if (release && key->isAutoRepeat()) return true;
      EditorEvent e;
      e.kind = EditorEvent::Kind::Key;
      e.key = editorKey(key);
      // Only a first press has repeated set to false; releases and auto-repeated presses are
      // marked repeated.
      e.repeated = release || key->isAutoRepeat();
      push(e);
      // Returning true keeps the key from the grid view while the editor waits; when it is not
      // waiting, the host handles the key as usual.
      return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
      if (!m_waiting) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const GridGeometry g = m_geometry();
      EditorEvent e;
      e.kind = event->type() == QEvent::MouseMove ? EditorEvent::Kind::MouseMove
                                                  : EditorEvent::Kind::Mouse;
      const QPointF p = mouse->position();
      // Gives the position in squares from the grid's corner, with fractions: x 70 with left 10
      // and squareWidth 30 gives 2.0, and a zero square size gives 0.
      e.x = g.squareWidth > 0 ? (p.x() - g.left) / g.squareWidth : 0;
      e.y = g.squareHeight > 0 ? (p.y() - g.top) / g.squareHeight : 0;
      // Reads the buttons held after the event, so a left-button release reports false.
      e.leftButton = (mouse->buttons() & Qt::LeftButton) != 0;
      push(e);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ravlo::gui
