// ravlo-cli: the construction engine for scripts and batch work.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"

namespace {

void printOverview() {
  std::printf("usage: ravlo-cli COMMAND [ARGS...]\n\ncommands:\n");
  for (const auto& c : ravlo::cli::commands())
    std::printf("  %-10s %s\n", c.name.c_str(), c.summary.c_str());
  std::printf("\n'ravlo-cli COMMAND --help' describes one command.\n");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ravlo::cli;
  if (argc < 2) {
    printOverview();
    return kExitUsage;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    printOverview();
    return kExitOk;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& c : commands()) {
    if (c.name != name) continue;
    for (const auto& a : args)
      if (a == "--help" || a == "-h") {
        std::printf("%s\n", c.usage.c_str());
        return kExitOk;
      }
    return c.run(args);
  }
  std::fprintf(stderr, "ravlo-cli: unknown command '%s'\n", name.c_str());
  printOverview();
  return kExitUsage;
}
