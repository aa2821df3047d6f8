// The Qt face of the UI port.
#include "gui/QtUi.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStatusBar>

#include "gui/FileDialog.h"
#include "gui/GuiText.h"
#include "gui/InputDialog.h"
#include "shell/Desktop.h"

namespace ravlo {

// Maps a Qt key press to the build's key codes. Modifier and lock keys give keys::None, arrow and
// editing keys their keys:: codes, and Backspace, Tab and Return/Enter the control codes 8, 9 and
// 13.
int pollKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case 0:
      return keys::None;
    case Qt::Key_Escape: return keys::Escape;
    case Qt::Key_Left: return keys::Left;
    case Qt::Key_Up: return keys::Up;
    case Qt::Key_Right: return keys::Right;
    case Qt::Key_Down: return keys::Down;
    case Qt::Key_Insert: return keys::Insert;
    case Qt::Key_Delete: return keys::Delete;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    // A keypad digit becomes keys::Numpad0 plus the digit, so keypad 7 gives Numpad0 + 7. Other
    // digits keep Qt's code, which equals the ASCII character '0' to '9'.
    return keypad ? keys::Numpad0 + (key - Qt::Key_0) : key;
  }
  // F1 to F12 keep their order counted from keys::F1, so F5 gives keys::F1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return keys::F1 + (key - Qt::Key_F1);
  // Remaining Latin-1 keys keep Qt's code, which for letters is the upper-case character.
  if (key > 0 && key < 0x100) return key;
  // Every other key still counts as a key waiting for the build window.
  return 0x1FF;
}

QtUi::QtUi(QWidget* owner) : m_owner(owner) { m_clock.start(); }

// Pops the override cursor this object pushed, if there is one, and only while a QApplication
// still exists.
QtUi::~QtUi() {
  if (m_overrideSet && QApplication::instance()) QApplication::restoreOverrideCursor();
}

Answer QtUi::message(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
  QMessageBox::Icon qicon = QMessageBox::NoIcon;
  switch (icon) {
    case Icon::None: qicon = QMessageBox::NoIcon; break;
    case Icon::Information: qicon = QMessageBox::Information; break;
    case Icon::Question: qicon = QMessageBox::Question; break;
    case Icon::Warning: qicon = QMessageBox::Warning; break;
    case Icon::Stop: qicon = QMessageBox::Critical; break;
  }
  QMessageBox::StandardButtons qbuttons = QMessageBox::Ok;
  switch (buttons) {
    case Buttons::Ok: qbuttons = QMessageBox::Ok; break;
    case Buttons::OkCancel: qbuttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: qbuttons = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: qbuttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::RetryCancel: qbuttons = QMessageBox::Retry | QMessageBox::Cancel; break;
  }
  // A hidden build cursor must not hide the pointer the question needs.
  const bool hidden = m_cursorHidden;
  if (hidden) showCursor(true);
  QMessageBox box(qicon, gui::toQt(caption), gui::toQt(text), qbuttons, m_owner);
  const int pressed = box.exec();
  if (hidden) showCursor(false);
  switch (pressed) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: break;
  }
  // Cancel, Escape or closing the box end up here: an OK-only box answers Ok, a Yes/No box answers
  // No, and every other box answers Cancel.
  return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

void QtUi::status(std::string_view text) {
  // Without a status bar the text is dropped; empty text clears the bar.
  if (!m_statusBar) return;
  if (text.empty()) {
    m_statusBar->clearMessage();
  } else {
    m_statusBar->showMessage(gui::toQt(text));
  }
  // Shown at once, also in the middle of a build.
  m_statusBar->repaint();
}

void QtUi::beep() { QApplication::beep(); }

void QtUi::showCursor(bool visible) {
  m_cursorHidden = !visible;
  applyCursor();
}

void QtUi::waitCursor(bool on) {
  // The wait cursor is a nesting count: two on calls need two off calls before it goes away.
  // Surplus off calls are clamped at zero.
  m_waitDepth += on ? 1 : -1;
  if (m_waitDepth < 0) m_waitDepth = 0;
  applyCursor();
}

void QtUi::helpCursor(bool on) {
  m_helpCursor = on;
  applyCursor();
}

// Picks one shape by priority: hidden first, then wait, then help. With none of them active, the
// override cursor is removed.
void QtUi::applyCursor() {
  if (!QApplication::instance()) return;
  Qt::CursorShape shape = Qt::ArrowCursor;
  bool want = true;
  if (m_cursorHidden) {
    shape = Qt::BlankCursor;
  } else if (m_waitDepth > 0) {
    shape = Qt::WaitCursor;
  } else if (m_helpCursor) {
    shape = Qt::WhatsThisCursor;
  } else {
    want = false;
  }
  // At most one override cursor is ever pushed. Later shapes replace it through
  // changeOverrideCursor, so a single restoreOverrideCursor always undoes it.
  if (want && m_overrideSet) {
    QApplication::changeOverrideCursor(QCursor(shape));
  } else if (want) {
    QApplication::setOverrideCursor(QCursor(shape));
    m_overrideSet = true;
  } else if (m_overrideSet) {
    QApplication::restoreOverrideCursor();
    m_overrideSet = false;
  }
}

int QtUi::pollKey() {
  // The search polls every 128 steps; processing events that often would slow it down for
  // nothing, while every 15 ms keeps the window painting and the keys coming.
  const qint64 now = m_clock.elapsed();
  // m_lastEvents starts at -1000, so the first poll always processes events.
  if (now - m_lastEvents >= 15) {
    m_lastEvents = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  // Keys come out in the order pushKey queued them; an empty queue answers keys::None.
  if (m_keys.empty()) return keys::None;
  const int key = m_keys.front();
  m_keys.pop_front();
  return key;
}

void QtUi::drawProgress(const ProgressView& view) {
  // With no sink set, progress is not drawn.
  if (m_progressSink) m_progressSink(view);
}

std::optional<std::string> QtUi::chooseFile(const FileRequest& request) {
  // A hidden build cursor must not hide the pointer the dialog needs.
  const bool hidden = m_cursorHidden;
  if (hidden) showCursor(true);
  std::optional<std::string> chosen = gui::chooseFile(request, m_owner);
  if (hidden) showCursor(false);
  return chosen;
}

std::optional<std::string> QtUi::inputText(const TextRequest& request) {
  return gui::InputDialog::ask(request, m_owner);
}

bool QtUi::openTextEditor(const std::string& path) { return desktop::openTextEditor(path); }

}  // namespace ravlo
