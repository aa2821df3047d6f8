// UnInst: removes what the installer's log names, in reverse order, and the registry values it
// wrote. Usage: UnInst [LOG] (default: UnInst.inf beside the program).
#include <cstdio>
#include <string>

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "setup/Installer.h"
#include "setup/Uninstaller.h"

// More than one argument exits with 2 and -h or --help exits with 0, both after printing usage. A
// single argument names the log. With no argument, the log is kUninstallLogName in the folder of
// the running program, built from its drive and directory.
int main(int argc, char** argv) {
  using namespace ravlo;
  std::string log;
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
    std::fprintf(stderr,
                 "usage: UnInst [LOG]\n"
                 "Removes the files, folders and registry values that the installer's log\n"
                 "(default: %s beside this program) names, last first, then the log.\n",
                 setup::kUninstallLogName);
    return argc > 2 ? 2 : 0;
  }
  if (argc == 2) {
    log = argv[1];
  } else {
    const platform::PathParts self = platform::splitPath(platform::programPath());
    log = platform::joinPath(self.drive + self.directory, setup::kUninstallLogName);
  }
  platform::Registry registry(platform::Registry::defaultStorePath());
  // An unreadable log exits with 1. Otherwise the entries kept are listed and the counts printed,
  // and the exit status is 0 even when some entries were kept.
  const setup::UninstallReport report = setup::uninstallFromLog(log, registry);
  if (!report.logRead) {
    std::fprintf(stderr, "UnInst: cannot read %s\n", log.c_str());
    return 1;
  }
  for (const std::string& kept : report.kept) std::fprintf(stderr, "UnInst: kept %s\n", kept.c_str());
  std::fprintf(stderr, "UnInst: removed %d files, %d folders, %d registry values, %d keys\n",
               report.filesRemoved, report.directoriesRemoved, report.valuesRemoved,
               report.keysRemoved);
  return 0;
}
