// The Qt face of the UI port: message boxes, the status bar, beeps, cursors, the key queue of a
// running build, the progress drawing, file and input dialogs and the text editor.
#pragma once

#include <QElapsedTimer>

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "ground/UiPort.h"

class QKeyEvent;
class QStatusBar;
class QWidget;

namespace ravlo {

// The key code a build's key poll hands out for a key press; keys::None for keys that are no
// key of their own (Shift, Ctrl, Alt, the lock keys).
int pollKeyCode(const QKeyEvent& event);

class QtUi : public UiPort {
public:
  explicit QtUi(QWidget* owner = nullptr);
  ~QtUi() override;
  QtUi(const QtUi&) = delete;
  QtUi& operator=(const QtUi&) = delete;

  void setOwner(QWidget* owner) { m_owner = owner; }
  void setStatusBar(QStatusBar* bar) { m_statusBar = bar; }
  // Where the build's progress display goes (the grid view).
  void setProgressSink(std::function<void(const ProgressView&)> sink) { m_progressSink = std::move(sink); }

  Answer message(std::string_view text, std::string_view caption, Buttons buttons = Buttons::Ok,
                 Icon icon = Icon::None) override;
  void status(std::string_view text) override;
  void beep() override;
  void showCursor(bool visible) override;
  // Lets the window process its events (paint, the keys of the queue) at most every few
  // milliseconds, then hands out the oldest queued key.
  int pollKey() override;
  void drawProgress(const ProgressView& view) override;
  void waitCursor(bool on) override;
  std::optional<std::string> chooseFile(const FileRequest& request) override;
  std::optional<std::string> inputText(const TextRequest& request) override;
  bool openTextEditor(const std::string& path) override;

  // The key queue of the build window, filled by the main window while a command runs.
  void pushKey(int key) { m_keys.push_back(key); }
  void clearKeys() { m_keys.clear(); }
  bool hasKeys() const { return !m_keys.empty(); }

  // The help cursor of context-help mode.
  void helpCursor(bool on);

protected:
  QWidget* owner() const { return m_owner; }

private:
  void applyCursor();

  QWidget* m_owner;
  QStatusBar* m_statusBar = nullptr;
  std::function<void(const ProgressView&)> m_progressSink;
  std::deque<int> m_keys;
  QElapsedTimer m_clock;
  qint64 m_lastEvents = -1000;
  bool m_cursorHidden = false;
  int m_waitDepth = 0;
  bool m_helpCursor = false;
  bool m_overrideSet = false;
};

}  // namespace ravlo
