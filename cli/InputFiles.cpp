// One line for each input file that cannot be used.
#include "InputFiles.h"

#include "Command.h"
#include "ground/Win1252.h"

namespace ravlo::cli {

// Records every message and answers without asking anyone: Ok for Ok buttons, Cancel for OkCancel
// or RetryCancel, and No for any other button set.
Answer HeldMessages::message(std::string_view text, std::string_view caption, Buttons buttons,
                             Icon icon) {
  m_held.push_back({std::string(text), std::string(caption), buttons, icon});
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel:
    case Buttons::RetryCancel: return Answer::Cancel;
    default: return Answer::No;
  }
}

// Line breaks are turned into blanks so the reason fits the single error line that
// loadGridFileOrSay prints.
std::string HeldMessages::reason() const {
  std::string out;
  for (const Held& h : m_held) {
    std::string text = h.text;
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    out += (out.empty() ? "" : "; ") + text;
  }
  return out;
}

// Replays the held messages to the console in the order they came, then clears them, so a second
// call shows nothing.
void HeldMessages::release() {
  for (const Held& h : m_held) m_console.message(h.text, h.caption, h.buttons, h.icon);
  m_held.clear();
}

// A file that cannot be opened is reported with the system's reason, and the loader is never
// called. When loading fails, the held messages never reach the console; they become the reason
// instead.
bool loadGridFileOrSay(std::string_view command, const std::string& path,
                       const Language& language, UiPort& ui, GridDocument& doc) {
  std::string why = unreadableReason(path);
  if (why.empty()) {
    HeldMessages held(ui);
    if (loadGridFile(doc, path, language, held)) {
      held.release();
      return true;
    }
    // The loader's own texts are in Windows-1252; the line is printed in UTF-8.
    why = win1252ToUtf8(held.reason());
  }
  printError(command, "cannot read the grid file " + path + ": " + why);
  return false;
}

}  // namespace ravlo::cli
