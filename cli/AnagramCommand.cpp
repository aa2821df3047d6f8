// ravlo-cli anagram: the anagram search of the word store, answers one a line in UTF-8.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "InputFiles.h"
#include "platform/Terminal.h"
#include "vocab/Anagram.h"
#include "vocab/BogPoint.h"
#include "ground/Win1252.h"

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

constexpr const char* kName = "anagram";

// Answers as UTF-8 lines on a stream; a named file is written beside its place and moved there
// only when the search ends well.
class Utf8Output : public AnagramOutput {
public:
  explicit Utf8Output(std::string path) : m_path(std::move(path)) {}
  ~Utf8Output() override { discard(); }

  bool open() override {
    if (m_path.empty()) {
      m_file = stdout;
    } else {
      m_file = std::fopen((m_path + ".part").c_str(), "wb");
      if (!m_file) return false;
    }
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    return true;
  }

  bool writeLine(std::string_view line) override {
    bool plain = true;
    for (char c : line) plain = plain && static_cast<unsigned char>(c) < 0x80;
    const std::string converted = plain ? std::string() : win1252ToUtf8(line);
    const std::string_view text = plain ? line : std::string_view(converted);
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size() ||
        std::fputc('\n', m_file) == EOF)
      m_failed = true;
    return !m_failed;
  }

  void writeNoAnswer(std::string_view sentence) override { m_noAnswer = sentence; }

  bool close() override {
    if (!m_file) return false;
    if (m_file == stdout) {
      m_file = nullptr;
      return std::fflush(stdout) == 0 && !m_failed;
    }
    const bool ok = std::fclose(m_file) == 0 && !m_failed;
    m_file = nullptr;
    m_closed = ok;
    return ok;
  }

  // Puts a complete file in its place.
  bool commit() {
    if (m_path.empty()) return true;
    if (!m_closed) return false;
    m_closed = false;
    if (std::rename((m_path + ".part").c_str(), m_path.c_str()) == 0) return true;
    std::remove((m_path + ".part").c_str());
    return false;
  }

  void discard() {
    if (m_file && m_file != stdout) std::fclose(m_file);
    m_file = nullptr;
    if (!m_path.empty() && (m_closed || m_failed)) std::remove((m_path + ".part").c_str());
    m_closed = false;
  }

  const std::string& noAnswer() const { return m_noAnswer; }

private:
  std::string m_path;
  std::FILE* m_file = nullptr;
  bool m_failed = false;
  bool m_closed = false;
  std::string m_noAnswer;
};

// A command-line argument in the program's Windows-1252, or an error.
bool toProgramText(const std::string& utf8, const char* what, int capacity, std::string& out) {
  if (!utf8ToWin1252(utf8, out)) {
    printError(kName, std::string(what) + " holds a character that Windows-1252 cannot hold");
    return false;
  }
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
  for (const auto& p : args.positional()) joined += (joined.empty() ? "" : " ") + p;
  if (!toProgramText(joined, "the text", anagram::kTextCapacity, request.text)) return kExitUsage;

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

  const int kinds = args.has("--with") + args.has("--verbs") + args.has("--list");
  if (kinds > 1) {
    printError(kName, "--with, --verbs and --list exclude each other");
    return kExitUsage;
  }
  if (const auto with = args.value("--with")) {
    request.kind = AnagramKind::GivenWord;
    if (!toProgramText(*with, "--with", anagram::kGivenCapacity, request.given)) return kExitUsage;
  } else if (const auto verbs = args.value("--verbs")) {
    request.kind = AnagramKind::Verb;
    request.listPath = *verbs;
  } else if (const auto list = args.value("--list")) {
    request.kind = AnagramKind::List;
    request.listPath = *list;
  }

  Language language;
  if (const int status = applyLanguageOption(kName, args, language); status >= 0) return status;
  ConsoleUi ui;

  if (request.kind == AnagramKind::Verb || request.kind == AnagramKind::List) {
    if (const std::string why = unreadableReason(request.listPath); !why.empty()) {
      printError(kName, "cannot read the word list " + request.listPath + ": " + why);
      return kExitFailure;
    }
  }
  if (const std::string why = unreadableReason(*dict); !why.empty()) {
    printError(kName, "cannot read " + *dict + ": " + why);
    return kExitFailure;
  }

  // The search reads only words that the letters of the text can spell (every kind of search
  // spells part of the text), so no other word needs storing: the store is small and quickly
  // filled, and the answers and their order stay those of the whole vocabulary, since the words
  // kept stand in their chains in the order of the file.
  const LetterBag textBag = LetterBag::fromText(request.text, language, 1);
  BogPoint vocabulary(20000);
  LoadReport report;
  LoadOptions options;
  options.report = &report;
  options.onForeign = [](std::string_view) {};
  options.keep = [&textBag](const unsigned char* codes, int length) {
    if (length > textBag.total) return false;
    std::array<int, 32> left = textBag.counts;
    for (int i = 0; i < length; ++i)
      if (--left[codes[i] & 0x1F] < 0) return false;
    return true;
  };
  if (!vocabulary.load(*dict, language, ui, options)) return kExitFailure;
  if (report.foreign > 0)
    printError(kName, "left out " + std::to_string(report.foreign) +
                          " dictionary entries with characters foreign to " +
                          Language::name(language.id()));

  platform::installInterruptFlag();
  Utf8Output out(args.value("--output").value_or(""));
  AnagramList list;
  const AnagramResult result = findAnagrams(request, vocabulary, language, list, ui, out,
                                            [] { return platform::interruptPending(); });
  switch (result.status) {
    case AnagramStatus::Done:
      if (!out.commit()) {
        printError(kName, "cannot write " + *args.value("--output"));
        return kExitFailure;
      }
      if (result.answers == 0) printError(kName, out.noAnswer());
      return kExitOk;
    case AnagramStatus::LimitReached:
      if (!out.commit()) {
        printError(kName, "cannot write " + *args.value("--output"));
        return kExitFailure;
      }
      printError(kName, "stopped after " + std::to_string(result.answers) +
                            " answers (--answers " + std::to_string(answers) + ")");
      return kExitOk;
    case AnagramStatus::Cancelled:
      printError(kName, "stopped");
      return kExitFailure;
    case AnagramStatus::GivenNotInText:
      return kExitFailure;
    case AnagramStatus::NoOutput:
      printError(kName, "cannot create " + args.value("--output").value_or("the output"));
      return kExitFailure;
    case AnagramStatus::WriteFailed:
      printError(kName, "cannot write " + args.value("--output").value_or("the answers"));
      return kExitFailure;
  }
  return kExitFailure;
}


}  // namespace
Command anagramCommand() {
  return Command{"anagram", "find anagrams of a word, name or sentence", kUsage, run};
}

}  // namespace ravlo::cli
