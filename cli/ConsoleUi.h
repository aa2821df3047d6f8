// The UI port of ravlo-cli: messages on standard error, scripted answers, keys from the terminal.
#pragma once

#include <memory>

#include "ground/UiPort.h"
#include "shell/ConsoleKeys.h"

namespace ravlo::cli {

class ConsoleUi : public UiPort {
public:
  // Questions with Yes/No buttons get yesNoAnswer; OK/Cancel questions get Ok or Cancel to match.
  explicit ConsoleUi(Answer yesNoAnswer = Answer::Yes, bool quiet = false);

  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override;
  void status(std::string_view text) override;
  void beep() override {}
  void showCursor(bool) override {}
  // Esc and digits from the terminal; Ctrl-C counts as Esc.
  int pollKey() override;
  void drawProgress(const ProgressView&) override {}

  // Starts reading keys from the terminal (no echo) until the object dies.
  void listenForKeys();
  void setQuiet(bool quiet) { m_quiet = quiet; }
  int messageCount() const { return m_messages; }

private:
  Answer m_yesNo;
  bool m_quiet;
  int m_messages = 0;
  std::unique_ptr<ConsoleKeys> m_keys;
};

}  // namespace ravlo::cli
