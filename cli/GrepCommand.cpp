// ravlo-cli grep: the words of a dictionary that fit a pattern, one a line in UTF-8.
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/WordTools.h"

namespace ravlo::cli {
namespace {

// The prefix for this subcommand's error lines, also handed to remarkFor.
constexpr const char* kName = "grep";

constexpr const char* kUsage =
    "usage: ravlo-cli grep PATTERN --dict FILE [--lang L] [--limit N] [--verbose]\n"
    "\n"
    "Prints the words of the dictionary that fit PATTERN, one a line. PATTERN has 2 to 25\n"
    "characters; '?', '.' and the blank stand for an unknown letter, every other character for\n"
    "itself (upper or lower case alike). With one known letter or more the words come newest\n"
    "first; with none, by their letter at one position. A character that is no letter of the\n"
    "language is refused: it never stands for an unknown letter.\n"
    "\n"
    "  -d, --dict FILE   dictionary file (.dic) or plain word list (one word a line)\n"
    "  -l, --lang L      language: 0..10 or da, de, sv, no, is, es, en (default en)\n"
    "  --limit N         print at most N words (default: all)\n"
    "  -v, --verbose     show each entry of FILE with characters foreign to the language\n"
    "                    (otherwise one line tells how many were skipped)\n"
    "\n"
    "Exit status: 0 words printed, 1 no word fits or FILE could not be read, 2 bad usage.";

// Every usage fault is found before the dictionary is opened: options, one PATTERN, --dict, the
// --limit range, encodable characters, length, language and the letters of the language.
int run(const std::vector<std::string>& argv) {
  Args args;
  std::string error;
  if (!args.parse(argv,
                  {{{"--dict", "-d"}, true},
                   {{"--lang", "-l"}, true},
                   {{"--limit"}, true},
                   {{"--verbose", "-v"}, false}},
                  error)) {
    printError(kName, error);
    return kExitUsage;
  }
  if (args.positional().size() != 1) {
    printError(kName, "needs exactly one PATTERN");
    return kExitUsage;
  }
  const auto dict = args.value("--dict");
  if (!dict) {
    printError(kName, "needs --dict FILE");
    return kExitUsage;
  }
  // -1 stands for no limit. A given --limit is bounded to 0..2000000000, and the value goes to
  // grepWordFile unchanged.
  long limit = -1;
  if (!args.intValue("--limit", 0, 2000000000, limit, error)) {
    printError(kName, error);
    return kExitUsage;
  }
  std::string pattern, bad;
  // argumentText converts the argument text. On failure, bad holds the character that could not be
  // converted, and the message quotes it.
  if (!argumentText(args.positional()[0], pattern, &bad)) {
    printError(kName, "PATTERN holds '" + bad + "', a character that Windows-1252 cannot hold");
    return kExitUsage;
  }
  // The length is checked before the language is known. Letters are checked only after
  // applyLanguageOption, because patternLetterProblem needs the language id.
  if (const std::string problem = patternLengthProblem(pattern); !problem.empty()) {
    printError(kName, problem);
    return kExitUsage;
  }
  int language = defaultLanguageId();
  if (const int status = applyLanguageOption(kName, args, language); status >= 0) return status;
  if (const std::string problem = patternLetterProblem(pattern, language); !problem.empty()) {
    printError(kName, problem);
    return kExitUsage;
  }

  ConsoleUi ui;
  // grepWordFile returns how many words it handed to the callback, which prints each one. 0
  // printed, whether no word fits or the file failed, gives exit 1.
  const long printed = grepWordFile(*dict, pattern, language, limit, args.has("--verbose"), ui,
                                    remarkFor(kName), [](const std::string& word) { printLine(word); });
  return printed > 0 ? kExitOk : kExitFailure;
}


}  // namespace
Command grepCommand() {
  return Command{kName, "words of the dictionary that fit a pattern", kUsage, run};
}

}  // namespace ravlo::cli
