// ravlo-cli: the construction engine for scripts and batch work.
#include <string>
#include <vector>

#include "cli/Command.h"

int main(int argc, char** argv) {
  return ravlo::cli::runCli(std::vector<std::string>(argv + 1, argv + argc));
}
