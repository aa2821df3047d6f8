// ravlo-cli fill: one try of the all-letters build on a model, printed.
#include <cstdio>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "Command.h"
#include "CommandArguments.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/GridTools.h"

namespace ravlo::cli {
namespace {

// The prefix for this subcommand's error lines, passed to printError and remarkFor.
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
    "The walk search refuses a walk that leaves a word slot out, naming the slot.\n"
    "\n"
    "Exit status: 0 a crossword was printed, 1 no crossword this try (or a file could not be\n"
    "read, or the walk leaves a slot out), 2 bad usage.";

}  // namespace

// Turns argv into a FillArguments or a UsageError and prints nothing, so the caller chooses how to
// report. Checks run in this order: options, exactly one model, --dict, seed range, engine name,
// language. Only after all of them pass is the request filled in.
std::variant<FillArguments, UsageError> parseFillArguments(const std::vector<std::string>& argv) {
  const auto usage = [](std::string message) { return UsageError{std::move(message)}; };
  Args args;
  std::string error;
  // --verbose is the only option declared without a value (false). Every other option takes one.
  if (!args.parse(argv,
                  {{{"--dict", "-d"}, true},
                   {{"--walk", "-w"}, true},
                   {{"--par", "-p"}, true},
                   {{"--seed", "-s"}, true},
                   {{"--engine", "-e"}, true},
                   {{"--lang", "-l"}, true},
                   {{"--verbose", "-v"}, false}},
                  error))
    return usage(error);
  // Zero models and two models both give the same message.
  if (args.positional().size() != 1) return usage("needs exactly one MODEL.ktd");
  const auto dict = args.value("--dict");
  if (!dict) return usage("needs --dict FILE");
  // -1 stands for no --seed. intValue bounds a given seed to 0..2147483647, so only a value of 0
  // or more is stored in parsed.seed.
  long seed = -1;
  if (!args.intValue("--seed", 0, 2147483647L, seed, error)) return usage(error);
  FillArguments parsed;
  FillRequest& request = parsed.request;
  // Without --seed, parsed.seed stays empty and run draws a seed itself.
  if (seed >= 0) parsed.seed = static_cast<std::uint64_t>(seed);
  // Walk is set first, so a missing --engine keeps the default that the usage names. A bad name is
  // refused, not replaced.
  request.engine = SearchEngine::Walk;
  if (const auto name = args.value("--engine")) {
    const auto engine = searchEngineNamed(*name);
    if (!engine) return usage("--engine takes walk or arc, not " + *name);
    request.engine = *engine;
  }
  // The default is overwritten only by a --lang that wordLanguageId accepts. An unknown name
  // returns its error text as a usage error.
  request.language = defaultLanguageId();
  if (const auto name = args.value("--lang")) {
    const std::optional<int> id = wordLanguageId(*name, error);
    if (!id) return usage(error);
    request.language = *id;
  }
  request.model = args.positional()[0];
  request.dictionary = *dict;
  // --walk and --par are kept as optionals, so an absent option reaches the request as empty
  // rather than as a path.
  request.walk = args.value("--walk");
  request.parameters = args.value("--par");
  request.verbose = args.has("--verbose");
  return parsed;
}

namespace {

// Usage errors found by the parser are printed here and give exit 2. Every other ending gives 0 or
// 1.
int run(const std::vector<std::string>& argv) {
  auto parsed = parseFillArguments(argv);
  if (const auto* bad = std::get_if<UsageError>(&parsed)) {
    printError(kName, bad->message);
    return kExitUsage;
  }
  FillArguments& arguments = std::get<FillArguments>(parsed);
  FillRequest& request = arguments.request;
  // A drawn seed is masked with 0x7FFFFFFF, which keeps it in the same 0..2147483647 range that
  // --seed accepts.
  request.seed = arguments.seed.value_or(static_cast<std::uint64_t>(std::random_device{}() & 0x7FFFFFFF));

  ConsoleUi ui;
  // The callback captures ui by reference. This works because ui lives until run returns, after
  // fillOnce.
  request.searchStarts = [&ui] { ui.listenForKeys(); };
  const FillOutcome outcome = fillOnce(request, ui, remarkFor(kName));
  // When no search ran, run returns 1 without printing the "no crossword" line.
  if (!outcome.searched) return kExitFailure;
  // A positive result means a crossword was found, and its rows are printed. A result of 0 or less
  // goes to the lines below with its value in parentheses.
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
// Pairs the name, the one-line summary, the help text and run for the command table.
Command fillCommand() {
  return Command{kName, "one try of the all-letters build, printed", kUsage, run};
}

}  // namespace ravlo::cli
