// ravlo-cli show: prints a grid file or basic crossword in the terminal.
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "InputFiles.h"
#include "construct/GridFile.h"
#include "vocab/Alphabet.h"

namespace ravlo::cli {
namespace {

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

// One character per square, so the rows stay aligned whatever the letters are.
char squareChar(const Kpoint& k) {
  if (k.isClue()) return '#';
  const unsigned char ch = static_cast<unsigned char>(k.letter);
  if (ch == 0 || ch == ' ') return '.';
  if (ch < 0x20 || ch == 0x7F) return '?';
  return k.letter;
}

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
  int languageId = lang::English;
  if (const auto name = args.value("--lang")) {
    languageId = Language::idFromName(*name);
    if (languageId < 0) {
      printError("show", "unknown language '" + *name + "'");
      return kExitUsage;
    }
  }
  ConsoleUi ui;
  Language language;
  language.applyLanguage(languageId, ui);

  GridDocument doc;
  if (!loadGridFileOrSay("show", args.positional()[0], language, ui, doc)) return kExitFailure;
  for (int r = 1; r <= doc.height(); ++r) {
    std::string row;
    for (int c = 1; c <= doc.width(); ++c) row.push_back(squareChar(*doc.grid.square(c, r)));
    printLine(row);
  }
  return kExitOk;
}


}  // namespace
Command showCommand() {
  return Command{"show", "print a grid file or basic crossword", kUsage, run};
}

}  // namespace ravlo::cli
