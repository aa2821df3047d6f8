// ravlo-cli anagram: the anagram search of the word store, answers one a line in UTF-8.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "ground/Win1252.h"
#include "shell/WordTools.h"

namespace ravlo::cli {
namespace {

constexpr const char* kUsage =
    "usage: ravlo-cli anagram TEXT --dict D.dic [--lang L] [--min N] [--max N] [--words N]\n"
    "                         [--answers N] [--with WORDS | --verbs FILE | --list FILE] [-o FILE]\n"
    "\n"
    "Finds every way to spell the letters of TEXT (a name, a word or a sentence; several\n"
    "arguments are joined with blanks) as words of the dictionary, and prints the answers one a\n"
    "line: longer words first, words of equal length in alphabetical order. Blanks in TEXT do\n"
    "not count; any other character that is not a letter of the language leaves no answer.\n"
    "\n"
    "  -d, --dict D     dictionary file (.dic) or plain word list (.txt), one word a line\n"
    "  -l, --lang L     language: 0..10 or da, de, sv, no, is, es, en (default en)\n"
    "  --min N          shortest word, 1..5 (default 3); with 1, a letter I, \xC3\x98 or \xC3\x85 left\n"
    "                   over may close an answer as a word of its own\n"
    "  --max N          longest word, 4..25 (default 25)\n"
    "  --words N        most words in an answer, 1..15 (default 3)\n"
    "  --answers N      stop after the answer that passes N, so N + 1 are printed\n"
    "                   (default 2000; 0 = no limit)\n"
    "  --with WORDS     only answers that hold WORDS; they start every line\n"
    "  --verbs FILE     only answers that hold a verb from FILE (one a line; the suite ships\n"
    "                   data/verbs.txt); the verb starts the line\n"
    "  --list FILE      only answers that hold a word from FILE (one a line), which starts the line\n"
    "  -o, --output F   write the answers to F (replaced only when complete) instead of\n"
    "                   standard output\n"
    "\n"
    "TEXT may hold 99 characters and WORDS 79. When nothing is found the search's sentence goes\n"
    "to standard error. Ctrl-C stops the search.\n"
    "\n"
    "Exit status: 0 searched (answers or none), 1 the dictionary, list or output could not be\n"
    "used, the WORDS are not in TEXT, or the search was stopped; 2 bad usage.";

// Prefixes every error line and selects the remark text passed to the search.
constexpr const char* kName = "anagram";

// A command-line argument in the program's Windows-1252, or an error.
bool toProgramText(const std::string& utf8, const char* what, int capacity, std::string& out) {
  // Fails when the argument holds a character outside Windows-1252.
  if (!utf8ToWin1252(utf8, out)) {
    printError(kName, std::string(what) + " holds a character that Windows-1252 cannot hold");
    return false;
  }
  // The capacity counts one place beyond the text, so at most capacity − 1 characters pass. A
  // capacity of 100, for example, allows the 99 characters the usage names.
  if (static_cast<int>(out.size()) > capacity - 1) {
    printError(kName, std::string(what) + " may hold at most " + std::to_string(capacity - 1) +
                          " characters");
    return false;
  }
  return true;
}

int run(const std::vector<std::string>& argv) {
  Args args;
  std::string error;
  // The flag after each name says the option takes a value.
  if (!args.parse(argv,
                  {{{"--dict", "-d"}, true},
                   {{"--lang", "-l"}, true},
                   {{"--min"}, true},
                   {{"--max"}, true},
                   {{"--words"}, true},
                   {{"--answers"}, true},
                   {{"--with"}, true},
                   {{"--verbs"}, true},
                   {{"--list"}, true},
                   {{"--output", "-o"}, true}},
                  error)) {
    printError(kName, error);
    return kExitUsage;
  }
  if (args.positional().empty()) {
    printError(kName, "the text to find anagrams for is needed");
    return kExitUsage;
  }
  const auto dict = args.value("--dict");
  if (!dict) {
    printError(kName, "a dictionary is needed (--dict)");
    return kExitUsage;
  }

  AnagramRequest request;
  std::string joined;
  // Several positional arguments are joined with single blanks, so `anagram John Smith` searches
  // "John Smith".
  for (const auto& p : args.positional()) joined += (joined.empty() ? "" : " ") + p;
  if (!toProgramText(joined, "the text", anagramTextCapacity(), request.text)) return kExitUsage;

  // The starting values are the defaults named in the usage, and each range below matches the
  // bounds given there. With --answers, 0 means no limit.
  long minLength = 3, maxLength = 25, words = 3, answers = 2000;
  if (!args.intValue("--min", 1, 5, minLength, error) ||
      !args.intValue("--max", 4, 25, maxLength, error) ||
      !args.intValue("--words", 1, 15, words, error) ||
      !args.intValue("--answers", 0, 100000000, answers, error)) {
    printError(kName, error);
    return kExitUsage;
  }
  request.params.minLength = static_cast<int>(minLength);
  request.params.maxLength = static_cast<int>(maxLength);
  request.params.maxWords = static_cast<int>(words);
  request.params.maxAnswers = static_cast<int>(answers);

  // Each bool counts as 0 or 1, which gives the number of the three filter options present.
  const int kinds = args.has("--with") + args.has("--verbs") + args.has("--list");
  if (kinds > 1) {
    printError(kName, "--with, --verbs and --list exclude each other");
    return kExitUsage;
  }
  // Because at most one kind is present, this chain sets at most one filter. With none,
  // request.kind keeps its default.
  if (const auto with = args.value("--with")) {
    request.kind = AnagramKind::GivenWord;
    if (!toProgramText(*with, "--with", anagramGivenCapacity(), request.given)) return kExitUsage;
  } else if (const auto verbs = args.value("--verbs")) {
    request.kind = AnagramKind::Verb;
    request.listPath = *verbs;
  } else if (const auto list = args.value("--list")) {
    request.kind = AnagramKind::List;
    request.listPath = *list;
  }

  int language = defaultLanguageId();
  // A status of zero or more is an exit status to return at once. A negative status means the
  // language was accepted.
  if (const int status = applyLanguageOption(kName, args, language); status >= 0) return status;
  ConsoleUi ui;

  AnagramSink sink;
  // An empty path means the answers go to standard output. That stream then gets a full 64 KiB
  // buffer, so a long run of short lines is written in large blocks.
  sink.path = args.value("--output").value_or("");
  if (sink.path.empty()) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  // Returns false when either the line or its newline cannot be written in full.
  sink.line = [](std::string_view line) {
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
           std::fputc('\n', stdout) != EOF;
  };
  sink.flush = [] { return std::fflush(stdout) == 0; };
  const std::optional<AnagramOutcome> outcome =
      findAnagramsInFile(request, *dict, language, sink, ui, remarkFor(kName));
  // No outcome leaves nothing to report here, and the exit is 1.
  if (!outcome) return kExitFailure;
  const AnagramResult& result = outcome->result;
  // The file writer's reason when the answer file failed, else the plain words.
  const auto outputFailed = [&](const std::string& plain) {
    printError(kName, outcome->outputError.empty() ? plain : outcome->outputError);
    return kExitFailure;
  };
  // Done and LimitReached both exit 0 only if the answers were committed. A search with no answers
  // still exits 0, with its own sentence on standard error.
  switch (result.status) {
    case AnagramStatus::Done:
      if (!outcome->committed) return outputFailed("cannot write " + *args.value("--output"));
      if (result.answers == 0) printError(kName, outcome->noAnswer);
      return kExitOk;
    case AnagramStatus::LimitReached:
      if (!outcome->committed) return outputFailed("cannot write " + *args.value("--output"));
      // For example, with --answers 2000 the message reports the 2001 answers written.
      printError(kName, "stopped after " + std::to_string(result.answers) +
                            " answers (--answers " + std::to_string(answers) + ")");
      return kExitOk;
    case AnagramStatus::Cancelled:
      printError(kName, "stopped");
      return kExitFailure;
    case AnagramStatus::GivenNotInText:
      return kExitFailure;
    case AnagramStatus::NoOutput:
      return outputFailed("cannot create " + args.value("--output").value_or("the output"));
    case AnagramStatus::WriteFailed:
      return outputFailed("cannot write " + args.value("--output").value_or("the answers"));
  }
  // Reached only for a status that no case above handles.
  return kExitFailure;
}


}  // namespace
// Registers the subcommand with its name, one-line summary, usage text and entry point.
Command anagramCommand() {
  return Command{"anagram", "find anagrams of a word, name or sentence", kUsage, run};
}

}  // namespace ravlo::cli
