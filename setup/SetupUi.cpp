// Message boxes of the installer, on screen and on the console.
#include "setup/SetupUi.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "ground/Win1252.h"
#include "setup/Language.h"
#include "setup/Pages.h"

namespace ravlo::setup {

namespace {
// Port texts are Windows-1252 bytes; they pass through UTF-8 to become a QString.
QString fromPort(std::string_view text) { return qs(win1252ToUtf8(text)); }
}  // namespace

Answer QtSetupUi::message(std::string_view text, std::string_view caption, Buttons buttons,
                          Icon icon) {
  // Only a yes/no question under the German table takes the German dialog, which shows neither
  // caption nor icon. Any result but 6 counts as No.
  if (buttons == Buttons::YesNo && tableLanguage(m_language) == lang::German) {
    TfrmGermanDlg dialog(m_parent);
    return dialog.confirm(fromPort(text)) == 6 ? Answer::Yes : Answer::No;
  }
  QMessageBox box(m_parent);
  box.setWindowTitle(fromPort(caption));
  box.setText(fromPort(text));
  switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case Icon::None: break;
  }
  // YesNoCancel, and every set other than YesNo, falls through to a single OK button that answers
  // Ok.
  if (buttons == Buttons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return Answer::Ok;
}

void QtSetupUi::beep() { QApplication::beep(); }

// Calls must pair: each on pushes an override cursor onto Qt's stack and each off pops one.
void QtSetupUi::waitCursor(bool on) {
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// The icon is ignored. YesNo and YesNoCancel both get the answer fixed at construction, and other
// sets get Ok.
Answer ScriptUi::message(std::string_view text, std::string_view caption, Buttons buttons,
                         Icon) {
  const std::string line = win1252ToUtf8(caption) + ": " + win1252ToUtf8(text);
  std::fprintf(stderr, "%s\n", line.c_str());
  if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel)
    return m_yes ? Answer::Yes : Answer::No;
  return Answer::Ok;
}

}  // namespace ravlo::setup
