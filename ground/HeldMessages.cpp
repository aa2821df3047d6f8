// Messages held back for one line or for later.
#include "ground/HeldMessages.h"

namespace ravlo {

// Each message is kept as a copy and answered as if nobody were there: Ok for a plain box, Cancel
// for OkCancel and RetryCancel, and No for YesNo and YesNoCancel, so the caller takes its refusing
// path.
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

std::string HeldMessages::reason() const {
  std::string out;
  for (const Held& h : m_held) {
    std::string text = h.text;
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    // The separator goes only between texts, because out is empty until the first text has been
    // added.
    out += (out.empty() ? "" : "; ") + text;
  }
  return out;
}

void HeldMessages::release() {
  // Messages reach the base port in the order they were held, and the base port's answers are
  // dropped; clearing afterwards means a second release shows nothing twice.
  for (const Held& h : m_held) m_base.message(h.text, h.caption, h.buttons, h.icon);
  m_held.clear();
}

}  // namespace ravlo
