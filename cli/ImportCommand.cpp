// ravlo-cli import: a published grid (.ipuz, .xd, .puz or a text grid) as a model.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "DictCommand.h"
#include "shell/GridTools.h"

namespace ravlo::cli {
namespace {

// The prefix for this subcommand's error lines and remarks.
constexpr const char* kName = "import";

// The help text registered for import. It describes the text-grid form and the --solution switch
// that run passes on.
constexpr const char* kUsage =
    "usage: ravlo-cli import GRID -o MODEL.ktd [--lang L] [--solution]\n"
    "\n"
    "Makes a model from the grid of GRID, a .ipuz, .xd or .puz crossword or a .txt grid, and\n"
    "writes it in the picture form of a grid file, ready for 'walk auto' and 'build'. Blocks\n"
    "become clue squares; letter squares stay empty unless the crossword shows a letter from\n"
    "the start (a given letter of .ipuz, a filled square of .puz's player grid, a letter of a\n"
    "text grid).\n"
    "\n"
    "A text grid is one row a line, '#' for a block, '.' for an empty letter square and a\n"
    "letter otherwise, optionally after a first line \"WIDTH HEIGHT\" (the picture form of a grid\n"
    "file); the rows must be equally long.\n"
    "\n"
    "  -o, --output MODEL.ktd  the model to write (replaced whole, or left as it was on failure)\n"
    "  -l, --lang L            the language the letters must belong to: 0..10 or da, de, sv,\n"
    "                          no, is, es, en (default en)\n"
    "      --solution          keep the whole solution as letters of the model\n"
    "\n"
    "Exit status: 0 written, 1 the grid could not be read or the model not written, 2 bad usage.";

// Checks one grid, a non-empty -o and the language, then leaves reading and writing to
// importModelFile.
int run(const std::vector<std::string>& argv) {
  Args args;
  std::string error;
  if (!args.parse(argv,
                  {{{"--output", "-o"}, true}, {{"--lang", "-l"}, true}, {{"--solution"}, false}},
                  error)) {
    printError(kName, error);
    return kExitUsage;
  }
  if (args.positional().size() != 1) {
    // The message tells "no grid" apart from "several grids".
    printError(kName, args.positional().empty() ? "a grid file is needed" : "one grid at a time");
    return kExitUsage;
  }
  const auto out = args.value("--output");
  // An -o with an empty value counts as missing.
  if (!out || out->empty()) {
    printError(kName, "-o MODEL.ktd is needed");
    return kExitUsage;
  }
  int language = defaultLanguageId();
  if (const int status = applyLanguageOption(kName, args, language); status >= 0) return status;
  // --solution is passed on as a plain bool. When the import fails, run returns 1 and prints no
  // path.
  if (!importModelFile(args.positional()[0], *out, language, args.has("--solution"),
                       remarkFor(kName)))
    return kExitFailure;
  // The path is printed only after a successful write, so standard output names exactly the model
  // written.
  std::printf("%s\n", out->c_str());
  return kExitOk;
}

}  // namespace

Command importCommand() {
  return Command{kName, "make a model from a .ipuz, .xd, .puz or text grid", kUsage, run};
}

}  // namespace ravlo::cli
