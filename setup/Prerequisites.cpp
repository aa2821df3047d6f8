// The prerequisite starts of the completion page.
#include "setup/Prerequisites.h"

#include "platform/Process.h"
#include "setup/Language.h"

namespace ravlo::setup {

// Only xdg-open is probed: htmlHelp copies the browser flag, while dcom and windows95 keep their
// struct defaults.
MachineFacts machineFacts() {
  MachineFacts f;
  f.browser = !platform::findProgram("xdg-open").empty();
  f.htmlHelp = f.browser;
  return f;
}

// With windows95 left false, as machineFacts leaves it, this reduces to !f.browser, so the extra
// size counts only when no browser opener was found.
bool prerequisitesOffered(const MachineFacts& f) {
  return !f.browser || (f.windows95 && !f.htmlHelp) || (f.windows95 && !f.dcom);
}

std::vector<std::vector<std::string>> prerequisiteStarts(const MachineFacts& f, int language,
                                                         const std::string& mediumRoot) {
  std::string sub;
  // Only Danish, German and Spanish have their own medium subfolders. Every other table language
  // uses "en".
  switch (tableLanguage(language)) {
    case lang::Danish: sub = "da"; break;
    case lang::German: sub = "de"; break;
    case lang::Spanish: sub = "es"; break;
    default: sub = "en";
  }
  std::string root = mediumRoot;
  if (!root.empty() && root.back() != '/') root += '/';
  const std::string ie = root + "ie5/" + sub, help = root + "HHUpd/" + sub;
  std::vector<std::vector<std::string>> starts;
  // Without a browser, only the browser setup starts and the help and DCOM checks are skipped.
  if (!f.browser) {
    starts.push_back({ie + "/ie5setup"});
    return starts;
  }
  bool browserSetupStarted = false;
  if (!f.htmlHelp) {
    if (f.windows95) {
      starts.push_back({ie + "/ie5setup"});
      browserSetupStarted = true;
    } else {
      starts.push_back({help + "/hhupd"});
    }
  }
  if (!f.dcom) {
    // On Windows 95 the DCOM update with "/c" is queued only after a browser setup queued above.
    // Otherwise the browser setup is queued in its place.
    if (!f.windows95 || browserSetupStarted)
      starts.push_back({ie + "/Dcom95", "/c"});
    else
      starts.push_back({ie + "/ie5setup"});
  }
  return starts;
}

}  // namespace ravlo::setup
