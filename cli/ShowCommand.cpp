// ravlo-cli show: prints a grid file or basic crossword in the terminal.
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/GridTools.h"

namespace ravlo::cli {
namespace {

// The help text for show. The --lang it describes matters only for picture-form files.
constexpr const char* kUsage =
    "usage: ravlo-cli show FILE [--lang ID]\n"
    "\n"
    "Prints a grid file (.ktd, structured or picture form) or a basic crossword, one line per\n"
    "row: '#' for a clue square, '.' for a blank letter square, the letter otherwise.\n"
    "\n"
    "  --lang ID   the language whose letters a picture-form file may hold: 0..10 or\n"
    "              da, de, sv, no, is, es, en (default en)\n"
    "\n"
    "Exit status: 0 printed, 1 the file could not be read, 2 bad usage.";

// The error prefix "show" is written out here, not taken from a shared constant.
int run(const std::vector<std::string>& argv) {
  Args args;
  std::string error;
  if (!args.parse(argv, {{{"--lang", "-l"}, true}}, error)) {
    printError("show", error);
    return kExitUsage;
  }
  if (args.positional().size() != 1) {
    printError("show", args.positional().empty() ? "a grid file is needed" : "one file at a time");
    return kExitUsage;
  }
  int languageId = defaultLanguageId();
  // gridLanguageId signals an unknown name with a negative id, which becomes a usage error.
  if (const auto name = args.value("--lang")) {
    languageId = gridLanguageId(*name);
    if (languageId < 0) {
      printError("show", "unknown language '" + *name + "'");
      return kExitUsage;
    }
  }
  ConsoleUi ui;
  // The language is announced on ui before the file is read.
  announceLanguage(languageId, ui);
  // gridRows returns no value when the file cannot be used, and that gives exit 1.
  const auto rows = gridRows(args.positional()[0], languageId, ui, remarkFor("show"));
  if (!rows) return kExitFailure;
  for (const std::string& row : *rows) printLine(row);
  return kExitOk;
}


}  // namespace
Command showCommand() {
  return Command{"show", "print a grid file or basic crossword", kUsage, run};
}

}  // namespace ravlo::cli
