// The controlling terminal of a command-line run: keys read without echo, and Ctrl-C as a flag.
#pragma once

namespace ravlo::platform {

// True when standard error is a terminal (progress bars are drawn only then).
bool stderrIsTerminal();

// Turns SIGINT into a flag that interruptRequested() reports (and clears).
void installInterruptFlag();
bool interruptRequested();
// Reads the flag without clearing it.
bool interruptPending();

// Puts the terminal into non-canonical, no-echo mode while it lives; restores it after.
class RawKeys {
public:
  RawKeys();
  ~RawKeys();
  RawKeys(const RawKeys&) = delete;
  RawKeys& operator=(const RawKeys&) = delete;
  bool active() const { return m_fd >= 0; }
  // One pending key without waiting, or 0 when there is none.
  int poll();

private:
  int m_fd = -1;
  unsigned char m_saved[128] = {};
};

}  // namespace ravlo::platform
