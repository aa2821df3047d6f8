// The reading of input files for the subcommands, so that a file that cannot be used is told in
// one line that names it and says why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "construct/GridFile.h"
#include "ground/UiPort.h"
#include "platform/Paths.h"
#include "vocab/Alphabet.h"

namespace ravlo::cli {

// Why a file cannot be opened for reading (the system's text, e.g. "No such file or
// directory"), or "" when it can; a directory cannot be read.
using platform::unreadableReason;

// Holds back the messages of a loader, so that a failed load becomes one line and a good one
// shows its warnings as the console shows any message.
class HeldMessages : public UiPort {
public:
  explicit HeldMessages(UiPort& console) : m_console(console) {}

  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override;
  void status(std::string_view text) override { m_console.status(text); }
  void beep() override { m_console.beep(); }
  void showCursor(bool visible) override { m_console.showCursor(visible); }
  int pollKey() override { return m_console.pollKey(); }
  void drawProgress(const ProgressView& view) override { m_console.drawProgress(view); }

  // The held texts in one line (line breaks become blanks, texts joined by "; ").
  std::string reason() const;
  // Hands the held messages to the console.
  void release();

private:
  struct Held {
    std::string text;
    std::string caption;
    Buttons buttons;
    Icon icon;
  };
  UiPort& m_console;
  std::vector<Held> m_held;
};

// Loads a grid file for `command`; when it cannot be used, prints "ravlo-cli COMMAND: cannot
// read the grid file PATH: REASON" and returns false. The loader's warnings about a file it
// could read go to `ui`.
bool loadGridFileOrSay(std::string_view command, const std::string& path,
                       const Language& language, UiPort& ui, GridDocument& doc);

}  // namespace ravlo::cli
