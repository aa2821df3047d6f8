// ravlo-cli dict: the subcommand table, the helpers the subcommands share, and the stats, test,
// add and remove subcommands.
#include "DictCommand.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "ConsoleUi.h"
#include "InputFiles.h"
#include "ground/Random.h"
#include "ground/Win1252.h"
#include "vocab/DictionaryFile.h"
#include "vocab/VocabularyOps.h"

namespace ravlo::cli {
namespace {

constexpr const char* kUsage =
    "usage: ravlo-cli dict SUBCOMMAND ARGS...\n"
    "\n"
    "Works on a dictionary file (.dic) or a plain word list (one word a line, UTF-8 or\n"
    "Windows-1252). 'ravlo-cli dict help' lists every subcommand.\n"
    "\n"
    "  stats FILE              words, capacity and growth step for each length 2..25\n"
    "  test FILE WORD...       tells for each WORD whether it is a member\n"
    "  add FILE WORD...        adds the WORDs and saves the dictionary\n"
    "  remove FILE WORD...     removes the WORDs and saves the dictionary\n"
    "\n"
    "  -l, --lang L            language: 0..10 or da, de, sv, no, is, es, en (default en)\n"
    "  -v, --verbose           show each entry of FILE with characters foreign to the language\n"
    "                          (otherwise one line tells how many were skipped)\n"
    "  -o, --output OUT.dic    (add, remove) where to save; without it FILE itself, which must\n"
    "                          then be a .dic file. The file is replaced only when complete.\n"
    "\n"
    "Only words of 2 to 25 letters are stored; a WORD with fewer or more letters, or with a\n"
    "character that is no letter of the language, is not a member and is not added.\n"
    "\n"
    "Exit status: 0 done (test: every WORD is a member), 1 a file could not be read or written\n"
    "(test: some WORD is not a member), 2 bad usage.";

void printOverview(std::FILE* to) {
  std::fprintf(to, "usage: ravlo-cli dict SUBCOMMAND ARGS...\n\nsubcommands:\n");
  for (const DictSubcommand& s : dictSubcommands())
    std::fprintf(to, "  %-44s %s\n", s.synopsis.c_str(), s.summary.c_str());
  std::fprintf(to, "\n'ravlo-cli dict --help' describes the common options.\n");
}

int runDict(const std::vector<std::string>& args) {
  if (args.empty()) {
    printOverview(stderr);
    return kExitUsage;
  }
  if (args[0] == "help") {
    printOverview(stdout);
    return kExitOk;
  }
  for (const DictSubcommand& s : dictSubcommands())
    if (s.name == args[0]) return s.run(std::vector<std::string>(args.begin() + 1, args.end()));
  printError("dict", "unknown subcommand '" + args[0] + "'");
  printOverview(stderr);
  return kExitUsage;
}


// What every subcommand of this file starts with: options parsed, language set, FILE loaded.
struct Session {
  Args args;
  Language language;
  ConsoleUi ui;
  std::unique_ptr<BogPoint> store;
  std::string file;
  std::vector<std::string> words;  // the positionals after FILE, as typed
};

// Returns an exit status when the subcommand must stop, -1 to go on.
int startSession(const char* command, const std::vector<std::string>& argv, bool takesWords,
                 bool takesOutput, Session& s) {
  std::string error;
  std::vector<Args::Option> options{{{"--lang", "-l"}, true}, {{"--verbose", "-v"}, false}};
  if (takesOutput) options.push_back({{"--output", "-o"}, true});
  if (!s.args.parse(argv, options, error)) {
    printError(command, error);
    return kExitUsage;
  }
  const auto& positional = s.args.positional();
  if (positional.empty() || (takesWords && positional.size() < 2) || (!takesWords && positional.size() > 1)) {
    printError(command, takesWords ? "needs FILE and at least one WORD" : "needs exactly one FILE");
    return kExitUsage;
  }
  if (takesOutput) {
    const std::string out = s.args.value("--output").value_or(positional[0]);
    if (!isDictionaryPath(out)) {
      printError(command, "the output must be a dictionary file ending in .dic: " + out +
                              (s.args.has("--output") ? "" : " (give -o OUT.dic)"));
      return kExitUsage;
    }
  }
  if (const int status = applyLanguageOption(command, s.args, s.language); status >= 0) return status;
  s.file = positional[0];
  s.words.assign(positional.begin() + 1, positional.end());
  s.store = std::make_unique<BogPoint>(capacityHintFor(s.file));
  if (!loadWordFile(command, *s.store, s.file, s.language, s.ui, s.args.has("--verbose")))
    return kExitFailure;
  return -1;
}

int saveSession(Session& s, const char* command) {
  const std::string out = s.args.value("--output").value_or(s.file);
  RandomSource random((static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}());
  return saveDictionary(command, *s.store, out, s.language, s.ui, random);
}

// A typed word in the program's text; a word with a character that Windows-1252 cannot hold
// is told (it is no word of any language) and gives false.
bool wordAsText(const char* command, const std::string& word, std::string& text) {
  std::string bad;
  if (argumentText(word, text, &bad)) return true;
  printError(command, word + ": '" + bad + "' is a character that Windows-1252 cannot hold");
  return false;
}

int runStats(const std::vector<std::string>& argv) {
  Session s;
  if (const int status = startSession("dict stats", argv, false, false, s); status >= 0) return status;
  printLine(s.store->statistics());
  return kExitOk;
}

int runTest(const std::vector<std::string>& argv) {
  Session s;
  if (const int status = startSession("dict test", argv, true, false, s); status >= 0) return status;
  bool all = true;
  for (const std::string& word : s.words) {
    std::string text;
    const bool member =
        wordAsText("dict test", word, text) && isStoredWord(*s.store, text, s.language, s.ui);
    all = all && member;
    std::printf("%s: %s\n", word.c_str(), member ? "Word is a member" : "Word is NOT a member");
  }
  return all ? kExitOk : kExitFailure;
}

// The letters of a typed word under the language. A foreign character is reported as the
// conversion reports it, and gives -1.
int letterCount(const std::string& text, const Language& language, UiPort& ui) {
  unsigned char codes[kMaxWordLength + 1];
  size_t at = std::string::npos;
  const int n = toCodesQuiet(text, language, codes, kMaxWordLength + 1, &at);
  if (n == 0 && at != std::string::npos) {
    ui.message(foreignRest(text, at), "Language and characters do not fit");
    return -1;
  }
  return n;
}

int runAdd(const std::vector<std::string>& argv) {
  Session s;
  if (const int status = startSession("dict add", argv, true, true, s); status >= 0) return status;
  for (const std::string& word : s.words) {
    std::string text;
    if (!wordAsText("dict add", word, text)) continue;
    const int letters = letterCount(text, s.language, s.ui);
    if (letters < 0) continue;
    if (!BogPoint::hasBucket(letters))
      printError("dict add", word + ": not added: a word has 2 to 25 letters");
    else if (!s.store->add(text, s.language, s.ui))
      printError("dict add", word + ": already stored");
  }
  return saveSession(s, "dict add");
}

int runRemove(const std::vector<std::string>& argv) {
  Session s;
  if (const int status = startSession("dict remove", argv, true, true, s); status >= 0) return status;
  for (const std::string& word : s.words) {
    std::string text;
    if (!wordAsText("dict remove", word, text)) continue;
    const int letters = letterCount(text, s.language, s.ui);
    if (letters < 0) continue;
    if (BogPoint::hasBucket(letters) && s.store->contains(text, s.language, s.ui))
      s.store->remove(text, s.language, s.ui);
    else
      printError("dict remove", word + ": not stored");
  }
  return saveSession(s, "dict remove");
}

}  // namespace

const std::vector<DictSubcommand>& dictSubcommands() {
  static const std::vector<DictSubcommand> table = [] {
    std::vector<DictSubcommand> all{
        {"stats", "stats FILE [--lang L]", "words, capacity and growth step for each length", runStats},
        {"test", "test FILE WORD... [--lang L]", "tells for each WORD whether it is a member", runTest},
        {"add", "add FILE WORD... [-o OUT.dic] [--lang L]", "adds the WORDs and saves the dictionary",
         runAdd},
        {"remove", "remove FILE WORD... [-o OUT.dic] [--lang L]",
         "removes the WORDs and saves the dictionary", runRemove},
    };
    for (DictSubcommand& s : dictSetSubcommands()) all.push_back(std::move(s));
    return all;
  }();
  return table;
}

int applyLanguageOption(std::string_view command, const Args& args, Language& language) {
  const auto name = args.value("--lang");
  if (!name) return -1;
  const int id = Language::idFromName(*name);
  if (id < 0) {
    printError(command, "unknown language '" + *name + "'");
    return kExitUsage;
  }
  if (id == lang::French || id == lang::Dutch) {
    printError(command, std::string("Not ready: no alphabet for ") + Language::name(id));
    return kExitUsage;
  }
  ConsoleUi quiet(Answer::Yes, true);
  language.applyLanguage(id, quiet);
  return -1;
}

int capacityHintFor(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const std::uintmax_t hint = ec ? 0 : size / 5;
  return hint < 20000 ? 20000 : hint > 2000000000u ? 2000000000 : static_cast<int>(hint);
}

bool loadWordFile(std::string_view command, BogPoint& store, const std::string& path,
                  const Language& language, UiPort& ui, bool verbose) {
  if (const std::string why = unreadableReason(path); !why.empty()) {
    printError(command, "cannot read " + path + ": " + why);
    return false;
  }
  LoadReport report;
  LoadOptions options;
  options.report = &report;
  if (!verbose) options.onForeign = [](std::string_view) {};
  if (!store.load(path, language, ui, options)) return false;
  if (!verbose && report.foreign > 0)
    printError(command, std::to_string(report.foreign) + (report.foreign == 1 ? " entry" : " entries") +
                            " skipped: characters foreign to " + Language::name(language.id()));
  if (report.rejected > 0)
    printError(command, std::to_string(report.rejected) +
                            (report.rejected == 1 ? " entry" : " entries") +
                            " skipped: longer than 99 characters");
  if (report.cutOff) printError(command, "the file ends inside an entry, which was dropped");
  return true;
}

bool argumentText(std::string_view utf8, std::string& out, std::string* bad) {
  size_t at = 0;
  if (utf8ToWin1252(utf8, out, &at)) return true;
  // Bytes that are not UTF-8 at all come from a Windows-1252 terminal or script.
  if (!looksLikeUtf8(utf8)) {
    out.assign(utf8);
    return true;
  }
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (bad) *bad = std::string(utf8.substr(at, length));
  return false;
}

int saveDictionary(std::string_view command, const BogPoint& store, const std::string& out,
                   const Language& language, UiPort& ui, RandomSource& random) {
  HeldMessages held(ui);
  int error = 0;
  if (!store.save(out, language, held, random, &error)) {
    printError(command, "cannot write the dictionary " + out + ": " +
                            (error != 0 ? std::string(std::strerror(error)) : held.reason()));
    return kExitFailure;
  }
  held.release();
  std::printf("%s: %d words\n", out.c_str(), store.totalCount());
  return kExitOk;
}

bool isDictionaryPath(std::string_view path) {
  return path.size() >= 4 && (path.substr(path.size() - 4) == ".dic" || path.substr(path.size() - 4) == ".DIC");
}

Command dictCommand() {
  return Command{"dict", "dictionary statistics, membership, additions and set operations",
                                     kUsage, runDict};
}

}  // namespace ravlo::cli
