// The installer's UI ports: message boxes on screen (the German installer asks with its own
// yes/no dialog), and the console one of a scripted run.
#pragma once

#include <QWidget>

#include "ground/UiPort.h"

namespace ravlo::setup {

class QtSetupUi : public UiPort {
public:
  QtSetupUi(int language, QWidget* parentWindow = nullptr)
      : m_language(language), m_parent(parentWindow) {}
  void setParentWindow(QWidget* parent) { m_parent = parent; }

  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override;
  void status(std::string_view) override {}
  void beep() override;
  void showCursor(bool) override {}
  int pollKey() override { return keys::None; }
  void drawProgress(const ProgressView&) override {}
  void waitCursor(bool on) override;

private:
  int m_language;
  QWidget* m_parent;
};

// Writes each message to standard error as "caption: text" and answers Yes or OK; the
// scripted run of the installer uses it so that no box waits for a click.
class ScriptUi : public UiPort {
public:
  explicit ScriptUi(bool answerYes = true) : m_yes(answerYes) {}
  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override;
  void status(std::string_view) override {}
  void beep() override {}
  void showCursor(bool) override {}
  int pollKey() override { return keys::None; }
  void drawProgress(const ProgressView&) override {}

private:
  bool m_yes;
};

}  // namespace ravlo::setup
