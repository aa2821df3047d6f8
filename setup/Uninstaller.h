// Undoing an installation from its uninstall log: what UnInst does.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

namespace ravlo::setup {

struct UninstallReport {
  bool logRead = false;
  int filesRemoved = 0;
  int directoriesRemoved = 0;
  int valuesRemoved = 0;
  int keysRemoved = 0;
  // What the log names but was left in place, each with the reason ("not empty", "changed
  // since", ...), for the closing report.
  std::vector<std::string> kept;
};

// Removes, in the reverse order of the log, the files and directories it names (a directory only
// when it is empty, a registry value only while it still holds what the installer wrote, a
// registry key only when it holds nothing), then the log itself. Nothing the log does not name
// is removed.
UninstallReport uninstallFromLog(const std::string& logPath, platform::Registry& registry);

}  // namespace ravlo::setup
