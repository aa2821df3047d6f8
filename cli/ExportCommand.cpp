// ravlo-cli export: basic crosswords and grid files out to the open crossword formats.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/GridTools.h"

namespace ravlo::cli {
namespace {

// Passed as the command name to printError, applyLanguageOption and remarkFor, so every message of
// this subcommand carries the same prefix.
constexpr const char* kName = "export";

// Registered as this subcommand's help text; the exit statuses it lists are the kExitOk,
// kExitFailure and kExitUsage values that run returns.
constexpr const char* kUsage =
    "usage: ravlo-cli export FILE... --format ipuz|xd|puz [-o DIR] [--lang L]\n"
    "\n"
    "Writes each basic crossword (or filled grid file) in an open crossword format, as\n"
    "FILE.ipuz, FILE.xd or FILE.puz (the whole file name kept, so x10_001.010 gives\n"
    "x10_001.010.ipuz) and prints each path written. Clue squares become blocks, words are\n"
    "numbered the American way, every word gets the placeholder clue \"1 Across\", \"2 Down\", ...,\n"
    "and the title is the file name. Letters are written in UTF-8 (.ipuz, .xd) or Latin-1\n"
    "(.puz); a letter the format cannot carry, or an empty letter square, stops that file.\n"
    "\n"
    "  -f, --format F   ipuz, xd or puz\n"
    "  -o, --output DIR folder for the files (created when missing; default: beside each FILE)\n"
    "  -l, --lang L     the crossword's language: 0..10 or da, de, sv, no, is, es, en\n"
    "                   (default en); a basic crossword's letters are read through it\n"
    "\n"
    "Exit status: 0 all written, 1 some file not written, 2 bad usage.";

// Checks the usage in order: options, then at least one file, then a known format, then the
// language. Each failure prints one error and returns kExitUsage before any file is read.
int run(const std::vector<std::string>& argv) {
  Args args;
  std::string error;
  // All three options are declared with the flag true, as taking a value, each under its long and
  // short spelling.
  if (!args.parse(argv,
                  {{{"--format", "-f"}, true}, {{"--output", "-o"}, true}, {{"--lang", "-l"}, true}},
                  error)) {
    printError(kName, error);
    return kExitUsage;
  }
  if (args.positional().empty()) {
    printError(kName, "a basic crossword or grid file is needed");
    return kExitUsage;
  }
  // --format has no default, so a run without it ends here with kExitUsage.
  const auto formatName = args.value("--format");
  if (!formatName) {
    printError(kName, "--format ipuz, xd or puz is needed");
    return kExitUsage;
  }
  const std::optional<OpenFormat> format = openFormatNamed(*formatName);
  if (!format) {
    printError(kName, "unknown format '" + *formatName + "' (use ipuz, xd or puz)");
    return kExitUsage;
  }
  // The language starts at the default. applyLanguageOption returns a status of 0 or more when run
  // must end with that status, and a negative value to go on.
  int language = defaultLanguageId();
  if (const int status = applyLanguageOption(kName, args, language); status >= 0) return status;

  ConsoleUi ui;
  // An absent --output is passed on as "", and the usage reads that as beside each FILE. The
  // callback prints each written path, one a line. The result is true only when every file was
  // written, and it maps to exit 0 or 1.
  const bool all = exportCrosswordFiles(args.positional(), *format,
                                        args.value("--output").value_or(""), language, ui,
                                        remarkFor(kName), [](const std::string& out) {
                                          std::printf("%s\n", out.c_str());
                                        });
  return all ? kExitOk : kExitFailure;
}

}  // namespace

Command exportCommand() {
  return Command{kName, "write basic crosswords as .ipuz, .xd or .puz files", kUsage, run};
}

}  // namespace ravlo::cli
