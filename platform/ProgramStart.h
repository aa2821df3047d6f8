// Starting another program by its path from a given folder without waiting for it, as the old
// program did by command line, and noticing when a started program has ended.
#pragma once

#include <string>
#include <vector>

namespace ravlo::platform {

// Starts `program` (a path; relative paths are taken from workingDirectory) with
// workingDirectory as its current directory, in a session of its own so that a terminal's
// Ctrl-C does not reach it. Returns the child's process id, or -1 when the program cannot be
// started (missing, not executable, the folder missing).
int startProgram(const std::string& program, const std::string& workingDirectory,
                 const std::vector<std::string>& arguments = {});

// Whether a child that startProgram started still runs. A child that has ended is reaped here,
// so call this until it answers false for every child, or the child lingers as a zombie.
bool childRunning(int pid);

// The calling thread's id as the system numbers threads.
long currentThreadId();

}  // namespace ravlo::platform
