// ravlo-cli dict: the subcommand table, the helpers the subcommands share, and the stats, test,
// add and remove subcommands.
#include "DictCommand.h"

#include <cstdio>
#include <memory>
#include <string>

#include "ConsoleUi.h"
#include "ground/Win1252.h"

namespace ravlo::cli {
namespace {

// The text printed for `ravlo-cli dict --help`, which runCli prints before runDict is ever
// reached.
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

// Takes the stream so that an explicit "help" goes to standard output and the overview after a
// usage error goes to standard error.
void printOverview(std::FILE* to) {
  std::fprintf(to, "usage: ravlo-cli dict SUBCOMMAND ARGS...\n\nsubcommands:\n");
  for (const DictSubcommand& s : dictSubcommands())
    std::fprintf(to, "  %-44s %s\n", s.synopsis.c_str(), s.summary.c_str());
  std::fprintf(to, "\n'ravlo-cli dict --help' describes the common options.\n");
}

// No subcommand prints the overview on standard error with kExitUsage. The matched subcommand gets
// only the arguments after its name.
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
  // Stays the default unless applyLanguageOption finds --lang.
  int language = defaultLanguageId();
  ConsoleUi ui;
  // Created only after the options and language are settled, because WordFile takes the language
  // when it is constructed.
  std::unique_ptr<WordFile> store;
  std::string file;
  std::vector<std::string> words;  // the positionals after FILE, as typed
};

// Returns an exit status when the subcommand must stop, -1 to go on.
int startSession(const char* command, const std::vector<std::string>& argv, bool takesWords,
                 bool takesOutput, Session& s) {
  // The steps run in this order: parse, count positionals, check the output path, set the
  // language, load. A bad -o or --lang therefore stops the command before FILE is read.
  std::string error;
  std::vector<Args::Option> options{{{"--lang", "-l"}, true}, {{"--verbose", "-v"}, false}};
  if (takesOutput) options.push_back({{"--output", "-o"}, true});
  if (!s.args.parse(argv, options, error)) {
    printError(command, error);
    return kExitUsage;
  }
  const auto& positional = s.args.positional();
  // Word-taking subcommands need FILE plus at least one WORD, so at least 2 positionals. The
  // others need exactly 1.
  if (positional.empty() || (takesWords && positional.size() < 2) || (!takesWords && positional.size() > 1)) {
    printError(command, takesWords ? "needs FILE and at least one WORD" : "needs exactly one FILE");
    return kExitUsage;
  }
  if (takesOutput) {
    // Without -o the output is FILE itself. For example, "dict add words.txt foo" fails here with
    // the "(give -o OUT.dic)" hint, before anything is loaded.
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
  s.store = std::make_unique<WordFile>(s.language);
  if (!s.store->load(s.file, s.args.has("--verbose"), s.ui, remarkFor(command)))
    return kExitFailure;
  return -1;
}

int saveSession(Session& s, const char* command) {
  // Uses the same fallback to FILE that startSession already checked for a .dic ending.
  const std::string out = s.args.value("--output").value_or(s.file);
  return saveWordFile(command, *s.store, out, s.ui);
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
    // The && short-circuits, so a word Windows-1252 cannot hold is never looked up and counts as
    // not a member.
    const bool member =
        wordAsText("dict test", word, text) && s.store->isMember(text, s.ui);
    all = all && member;
    std::printf("%s: %s\n", word.c_str(), member ? "Word is a member" : "Word is NOT a member");
  }
  // A single non-member among the WORDs gives kExitFailure, even though every word got its line.
  return all ? kExitOk : kExitFailure;
}

int runAdd(const std::vector<std::string>& argv) {
  Session s;
  if (const int status = startSession("dict add", argv, true, true, s); status >= 0) return status;
  for (const std::string& word : s.words) {
    std::string text;
    // A word that cannot be converted is skipped with its error, and the remaining words are still
    // added.
    if (!wordAsText("dict add", word, text)) continue;
    const WordEdit edit = s.store->add(text, s.ui);
    if (edit == WordEdit::BadLength)
      printError("dict add", word + ": not added: a word has 2 to 25 letters");
    else if (edit == WordEdit::AlreadyStored)
      printError("dict add", word + ": already stored");
  }
  // Saves even when no word changed, so OUT is always written when loading succeeded.
  return saveSession(s, "dict add");
}

int runRemove(const std::vector<std::string>& argv) {
  Session s;
  if (const int status = startSession("dict remove", argv, true, true, s); status >= 0) return status;
  for (const std::string& word : s.words) {
    std::string text;
    if (!wordAsText("dict remove", word, text)) continue;
    if (s.store->remove(text, s.ui) == WordEdit::NotStored)
      printError("dict remove", word + ": not stored");
  }
  return saveSession(s, "dict remove");
}

}  // namespace

const std::vector<DictSubcommand>& dictSubcommands() {
  // The lambda runs once. It appends the set operations after the four subcommands of this file,
  // which fixes the listing order.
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

int applyLanguageOption(std::string_view command, const Args& args, int& languageId) {
  const auto name = args.value("--lang");
  // Without --lang, languageId keeps its current value.
  if (!name) return -1;
  std::string error;
  const std::optional<int> id = wordLanguageId(*name, error);
  if (!id) {
    printError(command, error);
    return kExitUsage;
  }
  languageId = *id;
  return -1;
}

Remark remarkFor(std::string_view command) {
  // The lambda copies the command name into a string, because the view it came from may not
  // outlive the returned Remark.
  return [name = std::string(command)](const std::string& text) { printError(name, text); };
}

bool argumentText(std::string_view utf8, std::string& out, std::string* bad) {
  size_t at = 0;
  // On failure, `at` is set to the offset of the first character that does not fit Windows-1252.
  if (utf8ToWin1252(utf8, out, &at)) return true;
  // Bytes that are not UTF-8 at all come from a Windows-1252 terminal or script.
  if (!looksLikeUtf8(utf8)) {
    out.assign(utf8);
    return true;
  }
  const auto lead = static_cast<unsigned char>(utf8[at]);
  // Finds the length of the offending UTF-8 sequence from its lead byte. For example, "Ā" is 0xC4
  // 0x80: since 0xC4 ≥ 0xC0 the length is 2, and `bad` gets both bytes. A lead of 0xF0 or above
  // gives 4.
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (bad) *bad = std::string(utf8.substr(at, length));
  return false;
}

int saveWordFile(std::string_view command, WordFile& words, const std::string& out, UiPort& ui) {
  std::string error;
  if (!words.save(out, ui, error)) {
    printError(command, "cannot write the dictionary " + out + ": " + error);
    return kExitFailure;
  }
  // The word count is printed only after a successful save.
  std::printf("%s: %d words\n", out.c_str(), words.wordCount());
  return kExitOk;
}

bool isDictionaryPath(std::string_view path) {
  // Only an all-lowercase or all-uppercase ending matches, so "x.Dic" is rejected. The size check
  // keeps substr in range for paths shorter than 4.
  return path.size() >= 4 && (path.substr(path.size() - 4) == ".dic" || path.substr(path.size() - 4) == ".DIC");
}

Command dictCommand() {
  // The entry runCli dispatches "dict" to. Subcommand selection happens in runDict.
  return Command{"dict", "dictionary statistics, membership, additions and set operations",
                                     kUsage, runDict};
}

}  // namespace ravlo::cli
