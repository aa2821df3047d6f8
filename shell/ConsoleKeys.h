// The terminal of a command-line run as the key poll of a UI port sees it: Esc and digits read
// without echo, Ctrl-C as a flag, and whether standard error can show a progress bar.
#pragma once

#include <memory>

namespace ravlo {

namespace platform {
class RawKeys;
}

// Keys of the terminal read without echo while the object lives (the terminal is put back
// afterwards).
class ConsoleKeys {
public:
  ConsoleKeys();
  ~ConsoleKeys();
  ConsoleKeys(const ConsoleKeys&) = delete;
  ConsoleKeys& operator=(const ConsoleKeys&) = delete;
  // One pending key without waiting, or keys::None.
  int poll();

private:
  std::unique_ptr<platform::RawKeys> m_keys;
};

// From the first call on, Ctrl-C sets a flag instead of ending the program.
void watchInterrupt();
// True once Ctrl-C has been pressed (the flag stays set).
bool interruptPending();
// True when standard error is a terminal.
bool stderrIsTerminal();

}  // namespace ravlo
