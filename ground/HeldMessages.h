// A UI port that holds back the messages of one step (a load, a check), so that a step that fails
// can be told in one line and a step that succeeds can still show its warnings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ground/UiPort.h"

namespace ravlo {

class HeldMessages : public UiPort {
public:
  explicit HeldMessages(UiPort& base) : m_base(base) {}

  // Held, and answered as nobody there would: Ok, Cancel, or No.
  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override;
  void status(std::string_view text) override { m_base.status(text); }
  void beep() override { m_base.beep(); }
  void showCursor(bool visible) override { m_base.showCursor(visible); }
  int pollKey() override { return m_base.pollKey(); }
  void drawProgress(const ProgressView& view) override { m_base.drawProgress(view); }

  // The held texts in one line (line breaks become blanks, texts joined by "; ").
  std::string reason() const;
  // Hands the held messages to the base port.
  void release();

private:
  struct Held {
    std::string text;
    std::string caption;
    Buttons buttons;
    Icon icon;
  };
  UiPort& m_base;
  std::vector<Held> m_held;
};

}  // namespace ravlo
