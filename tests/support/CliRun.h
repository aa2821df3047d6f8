// Runs ravlo-cli as a whole program, the way a script would, for the command-line tests.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/ScratchDir.h"

namespace ravlo::test {

struct CliResult {
  int status;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// One word for the shell, whatever it holds.
inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs `ravlo-cli ARGS` through the shell (ARGS as the shell should read them, so quote file
// names with quoted()) with standard input from /dev/null, in `workDir` when one is given, with
// `environment` ("NAME=value ...", quoted as needed) added to its environment.
inline CliResult runCli(const std::string& args, const std::string& workDir = "",
                        const std::string& environment = "") {
  const ScratchDir dir;
  const std::string out = dir.file("out");
  const std::string err = dir.file("err");
  std::string cmd;
  if (!workDir.empty()) cmd = "cd " + quoted(workDir) + " && ";
  if (!environment.empty()) cmd += environment + " ";
  cmd += quoted(RAVLO_CLI_PATH) + " " + args + " >" + quoted(out) + " 2>" + quoted(err) +
         " </dev/null";
  const int rc = std::system(cmd.c_str());
  return CliResult{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, readFile(out), readFile(err)};
}

}  // namespace ravlo::test
