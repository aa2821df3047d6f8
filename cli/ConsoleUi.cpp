// Console implementation of the UI port.
#include "ConsoleUi.h"

#include <cstdio>
#include <string>

#include "ground/Win1252.h"

namespace ravlo::cli {

ConsoleUi::ConsoleUi(Answer yesNoAnswer, bool quiet) : m_yesNo(yesNoAnswer), m_quiet(quiet) {}

// Every call is counted, including quiet ones, so messageCount() reflects all questions and
// notices. The icon is ignored.
Answer ConsoleUi::message(std::string_view text, std::string_view caption, Buttons buttons, Icon) {
  ++m_messages;
  if (!m_quiet) {
    const std::string line = win1252ToUtf8(caption) + ": " + win1252ToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  // Ok gives Ok. OkCancel follows the scripted Yes/No answer. RetryCancel always gives Cancel, so
  // no retry loop can spin. Every other button set gets the scripted answer itself.
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return m_yesNo == Answer::Yes ? Answer::Ok : Answer::Cancel;
    case Buttons::RetryCancel: return Answer::Cancel;
    default: return m_yesNo;
  }
}

void ConsoleUi::status(std::string_view) {}

void ConsoleUi::listenForKeys() {
  // The interrupt watch is set up on every call, while the key reader is created only once.
  watchInterrupt();
  if (!m_keys) m_keys = std::make_unique<ConsoleKeys>();
}

int ConsoleUi::pollKey() {
  // A pending Ctrl-C is checked before the terminal, so it wins over any waiting key.
  if (interruptPending()) return keys::Escape;
  if (m_keys) return m_keys->poll();
  return keys::None;
}

}  // namespace ravlo::cli
