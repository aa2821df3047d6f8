// ravlo-cli fill: one try of the all-letters build on a model, printed.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/GridTools.h"

namespace ravlo::cli {
namespace {

constexpr const char* kName = "fill";

constexpr const char* kUsage =
    "usage: ravlo-cli fill MODEL.ktd --dict FILE [--walk W.vej] [--par P.par] [--seed S]\n"
    "                      [--engine walk|arc] [--lang L] [--verbose]\n"
    "\n"
    "Makes one try of the all-letters build: the letters of the model are left out, one\n"
    "random letter goes into each seed slot of the walk, and the search fills the slots along\n"
    "the walk. Prints the filled grid, one row a line ('#' for a clue square), or\n"
    "\"no crossword this try\" with the search's result.\n"
    "\n"
    "  -d, --dict FILE   dictionary file (.dic) or plain word list\n"
    "  -w, --walk W.vej  the walk; without it an automatic walk of the model is made\n"
    "  -p, --par P.par   fuzzy parameters (default: the start values)\n"
    "  -s, --seed S      seed of the random numbers (default: a new one each run), so that a\n"
    "                    try can be repeated\n"
    "  -e, --engine NAME the construction search: walk (default) or arc, which fills all\n"
    "                    slots at once without walk or seed letters\n"
    "  -l, --lang L      language: 0..10 or da, de, sv, no, is, es, en (default en)\n"
    "  -v, --verbose     show each entry of FILE with characters foreign to the language\n"
    "\n"
    "Esc or Ctrl-C stops the search. The digit keys 1..9 and 0 send it back 2..18 and 20\n"
    "levels.\n"
    "\n"
    "Exit status: 0 a crossword was printed, 1 no crossword this try (or a file could not be\n"
    "read), 2 bad usage.";

int run(const std::vector<std::string>& argv) {
  Args args;
  std::string error;
  if (!args.parse(argv,
                  {{{"--dict", "-d"}, true},
                   {{"--walk", "-w"}, true},
                   {{"--par", "-p"}, true},
                   {{"--seed", "-s"}, true},
                   {{"--engine", "-e"}, true},
                   {{"--lang", "-l"}, true},
                   {{"--verbose", "-v"}, false}},
                  error)) {
    printError(kName, error);
    return kExitUsage;
  }
  if (args.positional().size() != 1) {
    printError(kName, "needs exactly one MODEL.ktd");
    return kExitUsage;
  }
  const auto dict = args.value("--dict");
  if (!dict) {
    printError(kName, "needs --dict FILE");
    return kExitUsage;
  }
  long seed = -1;
  if (!args.intValue("--seed", 0, 2147483647L, seed, error)) {
    printError(kName, error);
    return kExitUsage;
  }
  if (seed < 0) seed = static_cast<long>(std::random_device{}() & 0x7FFFFFFF);
  SearchEngine engine = SearchEngine::Walk;
  if (const auto name = args.value("--engine")) {
    const auto parsed = searchEngineNamed(*name);
    if (!parsed) {
      printError(kName, "--engine takes walk or arc, not " + *name);
      return kExitUsage;
    }
    engine = *parsed;
  }
  FillRequest request;
  request.language = defaultLanguageId();
  if (const int status = applyLanguageOption(kName, args, request.language); status >= 0)
    return status;
  request.model = args.positional()[0];
  request.dictionary = *dict;
  request.walk = args.value("--walk");
  request.parameters = args.value("--par");
  request.seed = static_cast<std::uint64_t>(seed);
  request.engine = engine;
  request.verbose = args.has("--verbose");

  ConsoleUi ui;
  request.searchStarts = [&ui] { ui.listenForKeys(); };
  const FillOutcome outcome = fillOnce(request, ui, remarkFor(kName));
  if (!outcome.searched) return kExitFailure;
  if (outcome.result > 0) {
    for (const std::string& row : outcome.rows) printLine(row);
    return kExitOk;
  }
  if (outcome.stopped)
    std::printf("no crossword this try: stopped (%d)\n", outcome.result);
  else
    std::printf("no crossword this try (%d)\n", outcome.result);
  return kExitFailure;
}


}  // namespace
Command fillCommand() {
  return Command{kName, "one try of the all-letters build, printed", kUsage, run};
}

}  // namespace ravlo::cli
