// The main window's answers to the messages of the drawing-program link.
#include "shell/LinkListener.h"

#include <unistd.h>

#include "shell/DrawingLink.h"

namespace ravlo {
namespace {

// A sender that connected but stalls is given this long to finish its request.
constexpr std::chrono::milliseconds kRequestWait{200};
// At most this many messages per call, so a flood cannot keep the window from its other work.
constexpr int kBatch = 32;

}  // namespace

LinkListener::LinkListener(UiPort& ui, std::string socketDirectory)
    : m_ui(ui), m_directory(std::move(socketDirectory)) {}

bool LinkListener::open() {
  m_title.clear();
  platform::WindowAddress self{m_directory, drawlink::kWindowClass, drawlink::kRavloTitle};
  platform::LocalListener::OpenStatus status = m_listener.open(self);
  if (status == platform::LocalListener::OpenStatus::InUse) {
    self.title = std::string(drawlink::kRavloTitle) + " " + std::to_string(::getpid());
    status = m_listener.open(self);
  }
  if (status != platform::LocalListener::OpenStatus::Listening) return false;
  m_title = self.title;
  return true;
}

int LinkListener::handlePending() {
  if (m_handling) return 0;
  m_handling = true;
  int handled = 0;
  while (handled < kBatch) {
    std::optional<platform::IncomingMessage> in = m_listener.receive(kRequestWait);
    if (!in) break;
    ++handled;
    const std::string& name = in->message().name;
    if (name == drawlink::kPresenceMsg) {
      in->reply(2);
    } else if (name == drawlink::kFromRavloMsg) {
      in->reply(0);
      m_ui.message("Denne funktion burde v\xE6re umulig at kalde", "Hovsa");
    } else {
      in->reply(0);
    }
  }
  m_handling = false;
  return handled;
}

}  // namespace ravlo
