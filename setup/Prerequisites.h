// The prerequisites that the completion page starts when the machine lacks them: the browser
// setup, the help update and the DCOM update, and the stand-ins that tell whether they are
// needed here.
#pragma once

#include <string>
#include <vector>

namespace ravlo::setup {

struct MachineFacts {
  bool browser = true;  // a desktop browser opener is at hand (xdg-open)
  bool htmlHelp = true;  // the help pages are HTML and open in the browser
  bool dcom = true;      // nothing on this platform needs the DCOM update
  bool windows95 = false;
};

// What this machine offers: a browser when xdg-open is on the search path.
MachineFacts machineFacts();

// True when the needed size counts the prerequisites in.
bool prerequisitesOffered(const MachineFacts& facts);

// The programs to start, each a path below the medium's root ending in the program's name
// (".exe" dropped), with its arguments; in the order they are started.
std::vector<std::vector<std::string>> prerequisiteStarts(const MachineFacts& facts, int language,
                                                         const std::string& mediumRoot);

}  // namespace ravlo::setup
