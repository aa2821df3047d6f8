// Drives modal dialogs in QTest programs through real events: acts on the next modal dialog
// that opens, finds controls by their ids, types text key by key and clicks buttons.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ravlo::test {

// Calls `act` with the next modal dialog to appear (one that is not the modal widget of the
// moment of the call). Schedule it before the call that opens the dialog.
inline void onNextModal(std::function<void(QWidget*)> act) {
  QPointer<QWidget> before = QApplication::activeModalWidget();
  auto* timer = new QTimer;
  timer->setInterval(5);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, before, act, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (++*tries > 2000) {  // ten seconds: the dialog never came; stop waiting
      timer->stop();
      timer->deleteLater();
      return;
    }
    if (!modal || modal == before.data() || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

// Plays one step per modal dialog, in the order the dialogs open: each step is armed before the
// step before it closes its dialog.
inline void playDialogs(std::vector<std::function<void(QWidget*)>> steps, size_t from = 0) {
  if (from >= steps.size()) return;
  onNextModal([steps, from](QWidget* dialog) {
    playDialogs(steps, from + 1);
    steps[from](dialog);
  });
}

template <class T = QWidget>
T* control(QWidget* dialog, int id) {
  return dialog->findChild<T*>(QString::number(id));
}

inline void click(QWidget* dialog, int id) {
  auto* button = control<QAbstractButton>(dialog, id);
  if (!button) QFAIL(qPrintable(QStringLiteral("no button %1").arg(id)));
  QTest::mouseClick(button, Qt::LeftButton);
}

// Types the text into the widget one key event per character (any character: the event carries
// it as its text, as a keyboard layout would).
inline void typeText(QWidget* widget, const QString& text) {
  widget->setFocus();
  for (const QChar c : text) {
    if (c == '\n') {
      QTest::keyClick(widget, Qt::Key_Return);
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// Empties an edit with select-all and Delete, then types the text.
inline void retype(QWidget* widget, const QString& text) {
  widget->setFocus();
  QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(widget, Qt::Key_Delete);
  typeText(widget, text);
}

inline void retype(QWidget* dialog, int id, const QString& text) {
  QWidget* edit = control(dialog, id);
  if (!edit) QFAIL(qPrintable(QStringLiteral("no edit %1").arg(id)));
  retype(edit, text);
}

inline QString textOf(QWidget* dialog, int id) {
  QWidget* w = control(dialog, id);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return w ? w->property("text").toString() : QString();
}

}  // namespace ravlo::test
