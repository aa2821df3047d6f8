// Terminal key polling and the Ctrl-C flag for command-line builds.
#include "Terminal.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace ravlo::platform {
namespace {
// Set from the SIGINT handler and read by the polling code; an atomic keeps the handler's store
// and the readers' loads well defined.
std::atomic<bool> g_interrupt{false};
extern "C" void onInterrupt(int) { g_interrupt.store(true); }
// The termios snapshot is copied into the 128-byte m_saved buffer, so this check keeps both memcpy
// calls within its bounds.
static_assert(sizeof(termios) <= 128, "saved terminal state buffer too small");
}  // namespace

bool stderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void installInterruptFlag() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
}

// exchange reads and clears the flag in one step, so each Ctrl-C is reported once;
// interruptPending leaves it set.
bool interruptRequested() { return g_interrupt.exchange(false); }
bool interruptPending() { return g_interrupt.load(); }

RawKeys::RawKeys() {
  if (isatty(STDIN_FILENO) != 1) return;
  termios t;
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  std::memcpy(m_saved, &t, sizeof t);
  t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // With VMIN and VTIME both 0, read returns at once with zero bytes when no key is waiting.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &t) != 0) return;
  // m_fd is set only after tcsetattr succeeded, so the destructor restores only a terminal this
  // object actually changed.
  m_fd = STDIN_FILENO;
}

RawKeys::~RawKeys() {
  if (m_fd < 0) return;
  termios t;
  std::memcpy(&t, m_saved, sizeof t);
  tcsetattr(m_fd, TCSANOW, &t);
}

int RawKeys::poll() {
  if (m_fd < 0) return 0;
  pollfd p{m_fd, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return 0;
  unsigned char c = 0;
  if (read(m_fd, &c, 1) != 1) return 0;
  return c;
}

}  // namespace ravlo::platform
