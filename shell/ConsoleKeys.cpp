// The terminal's keys and Ctrl-C for a command-line run.
#include "shell/ConsoleKeys.h"

#include "platform/Terminal.h"

namespace ravlo {

ConsoleKeys::ConsoleKeys() : m_keys(std::make_unique<platform::RawKeys>()) {}
ConsoleKeys::~ConsoleKeys() = default;

int ConsoleKeys::poll() { return m_keys->poll(); }

void watchInterrupt() { platform::installInterruptFlag(); }
bool interruptPending() { return platform::interruptPending(); }
bool stderrIsTerminal() { return platform::stderrIsTerminal(); }

}  // namespace ravlo
