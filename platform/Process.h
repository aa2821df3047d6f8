// Starting other programs: finding one on the search path, running one to its end, and starting
// one without waiting.
#pragma once

#include <string>
#include <vector>

namespace ravlo::platform {

// The full path of an executable named name in $PATH; "" when there is none. A name with a
// slash is taken as it stands when executable.
std::string findProgram(const std::string& name);

// Runs argv[0] (looked up in $PATH) with the arguments, standard output and error sent to
// /dev/null, and waits. The exit status, or -1 when it could not be started or ended by a signal.
int runProgram(const std::vector<std::string>& argv);

// Starts argv[0] (a path) and does not wait for it; the child is reaped in the background.
// False when it could not be started.
bool startProgram(const std::vector<std::string>& argv);

}  // namespace ravlo::platform
