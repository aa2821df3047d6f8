// Word files for the command line, over the word store of the vocabulary library.
#include "shell/WordTools.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "ground/FileWriter.h"
#include "ground/HeldMessages.h"
#include "ground/Random.h"
#include "ground/Win1252.h"
#include "platform/Paths.h"
#include "shell/ConsoleKeys.h"
#include "shell/WordLoading.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"
#include "vocab/SearchTypes.h"
#include "vocab/VocabularyOps.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;

const char* const kForeignCaption = "Language and characters do not fit";

RandomSource freshRandom() {
  std::random_device device;
  return RandomSource((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::string entries(long n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }

// Sub and join test each entry of their second file against the store, which reports a foreign
// entry as it meets it. This passes the messages on, except that foreign entries are counted and
// told in one remark at the end unless verbose asks for each.
class SummarisingUi : public UiPort {
public:
  SummarisingUi(UiPort& console, bool verbose) : m_console(console), m_verbose(verbose) {}

  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override {
    if (caption == kForeignCaption) {
      ++m_foreign;
      if (!m_verbose) return Answer::Ok;
    }
    return m_console.message(text, caption, buttons, icon);
  }
  void status(std::string_view text) override { m_console.status(text); }
  void beep() override { m_console.beep(); }
  void showCursor(bool visible) override { m_console.showCursor(visible); }
  int pollKey() override { return m_console.pollKey(); }
  void drawProgress(const ProgressView& view) override { m_console.drawProgress(view); }

  void tell(const Language& language, const Remark& remark) const {
    if (m_verbose || m_foreign == 0) return;
    remark(entries(m_foreign) + " skipped: characters foreign to " +
           Language::name(language.id()));
  }

private:
  UiPort& m_console;
  bool m_verbose;
  long m_foreign = 0;
};

// The letters of a typed word under the language. A foreign character is reported as the
// conversion reports it, and gives -1.
int letterCount(const std::string& text, const Language& language, UiPort& ui) {
  unsigned char codes[kMaxWordLength + 1];
  size_t at = std::string::npos;
  const int n = toCodesQuiet(text, language, codes, kMaxWordLength + 1, &at);
  if (n == 0 && at != std::string::npos) {
    ui.message(foreignRest(text, at), kForeignCaption);
    return -1;
  }
  return n;
}

}  // namespace

Language quietLanguage(int id) {
  // The language was checked before; setting it has nothing to tell.
  Language language;
  SilentUi quiet;
  language.applyLanguage(id, quiet);
  return language;
}

int capacityHintFor(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  const std::uintmax_t hint = ec ? 0 : size / 5;
  return hint < 20000 ? 20000 : hint > 2000000000u ? 2000000000 : static_cast<int>(hint);
}

bool loadWordsInto(BogPoint& store, const std::string& path, const Language& language,
                   bool verbose, UiPort& ui, const Remark& remark) {
  if (const std::string why = platform::unreadableReason(path); !why.empty()) {
    remark("cannot read " + path + ": " + why);
    return false;
  }
  LoadReport report;
  LoadOptions options;
  options.report = &report;
  if (!verbose) options.onForeign = [](std::string_view) {};
  if (!store.load(path, language, ui, options)) return false;
  if (!verbose && report.foreign > 0)
    remark(entries(report.foreign) + " skipped: characters foreign to " +
           Language::name(language.id()));
  if (report.rejected > 0) remark(entries(report.rejected) + " skipped: longer than 99 characters");
  if (report.cutOff) remark("the file ends inside an entry, which was dropped");
  return true;
}

int defaultLanguageId() { return lang::English; }

std::optional<int> wordLanguageId(std::string_view name, std::string& error) {
  const int id = Language::idFromName(name);
  if (id < 0) {
    error = "unknown language '" + std::string(name) + "'";
    return std::nullopt;
  }
  if (id == lang::French || id == lang::Dutch) {
    error = std::string("Not ready: no alphabet for ") + Language::name(id);
    return std::nullopt;
  }
  return id;
}

int gridLanguageId(std::string_view name) { return Language::idFromName(name); }

std::string unreadableFile(const std::string& path) { return platform::unreadableReason(path); }

struct WordFile::Data {
  Language language;
  std::unique_ptr<BogPoint> store;
  RandomSource random = freshRandom();

  // The store, made at the first use; sized for the first file loaded into it.
  BogPoint& words(const std::string& firstPath = "") {
    if (!store) store = std::make_unique<BogPoint>(capacityHintFor(firstPath));
    return *store;
  }
};

WordFile::WordFile(int languageId) : m_data(std::make_unique<Data>()) {
  m_data->language = quietLanguage(languageId);
}

WordFile::~WordFile() = default;

bool WordFile::load(const std::string& path, bool verbose, UiPort& ui, const Remark& remark) {
  return loadWordsInto(m_data->words(path), path, m_data->language, verbose, ui, remark);
}

bool WordFile::subtract(const std::string& path, bool verbose, UiPort& ui, const Remark& remark) {
  SummarisingUi summary(ui, verbose);
  if (!subtractWordFile(m_data->words(), path, m_data->language, summary)) return false;
  summary.tell(m_data->language, remark);
  return true;
}

bool WordFile::intersect(const std::string& path, bool verbose, UiPort& ui, const Remark& remark) {
  SummarisingUi summary(ui, verbose);
  m_data->words();
  RandomSource& random = m_data->random;
  // The working file goes to a folder of its own in the temporary directory rather than the
  // current one, and is removed afterwards: on the command line nobody looks at it. The folder
  // is made new and private, since the file writer follows a link that someone could have put
  // under a guessed name in the shared temporary directory.
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "ravlo-join-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    remark("cannot make a working folder in " + fs::temp_directory_path(ec).string() + ": " +
           std::strerror(errno));
    return false;
  }
  const fs::path working = fs::path(folder) / "join.dic";
  // The join of the program's menu: the foreign entries copied into the working file have been
  // counted when they were met, so its reload passes them quietly.
  LoadOptions quiet;
  quiet.onForeign = [](std::string_view) {};
  VocabularyOps ops(m_data->store, m_data->language, summary, random);
  const bool joined = ops.joinWordFile(path, working.string(), quiet);
  summary.tell(m_data->language, remark);
  fs::remove_all(folder, ec);
  return joined;
}

bool WordFile::isMember(const std::string& text, UiPort& ui) const {
  return isStoredWord(m_data->words(), text, m_data->language, ui);
}

WordEdit WordFile::add(const std::string& text, UiPort& ui) {
  const int letters = letterCount(text, m_data->language, ui);
  if (letters < 0) return WordEdit::Foreign;
  if (!BogPoint::hasBucket(letters)) return WordEdit::BadLength;
  return m_data->words().add(text, m_data->language, ui) ? WordEdit::Done : WordEdit::AlreadyStored;
}

WordEdit WordFile::remove(const std::string& text, UiPort& ui) {
  const int letters = letterCount(text, m_data->language, ui);
  if (letters < 0) return WordEdit::Foreign;
  if (!BogPoint::hasBucket(letters) || !m_data->words().contains(text, m_data->language, ui))
    return WordEdit::NotStored;
  m_data->words().remove(text, m_data->language, ui);
  return WordEdit::Done;
}

std::string WordFile::statistics() const { return m_data->words().statistics(); }

int WordFile::wordCount() const { return m_data->words().totalCount(); }

bool WordFile::save(const std::string& path, UiPort& ui, std::string& error) {
  HeldMessages held(ui);
  int code = 0;
  if (!m_data->words().save(path, m_data->language, held, m_data->random, &code)) {
    error = code != 0 ? std::string(std::strerror(code)) : held.reason();
    return false;
  }
  held.release();
  return true;
}

std::string patternLengthProblem(std::string_view pattern) {
  if (BogPoint::hasBucket(static_cast<int>(pattern.size()))) return "";
  return "PATTERN must have 2 to 25 characters, not " + std::to_string(pattern.size());
}

std::string patternLetterProblem(std::string_view pattern, int languageId) {
  const Language language = quietLanguage(languageId);
  for (char c : pattern) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch == ' ' || ch == '.' || ch == '?' || language.tableEntry(ch) != 0) continue;
    return "PATTERN holds '" + win1252ToUtf8(std::string(1, c)) + "', which is no letter of " +
           Language::name(language.id());
  }
  return "";
}

long grepWordFile(const std::string& path, std::string_view pattern, int languageId, long limit,
                  bool verbose, UiPort& ui, const Remark& remark,
                  const std::function<void(const std::string&)>& line) {
  const Language language = quietLanguage(languageId);
  BogPoint store(capacityHintFor(path));
  if (!loadWordsInto(store, path, language, verbose, ui, remark)) return -1;
  long handed = 0;
  SearchRotor rotor;
  std::string display;
  store.forEachMatch(static_cast<int>(pattern.size()), std::string(pattern), language,
                     [&](const unsigned char* codes, int length) {
                       // A refusal ends only the current chain, so every later call refuses too.
                       if (limit >= 0 && handed >= limit) return false;
                       display = language.toDisplay(std::string_view(
                           reinterpret_cast<const char*>(codes), static_cast<size_t>(length)));
                       line(display);
                       ++handed;
                       return true;
                     },
                     rotor);
  return handed;
}

namespace {

// Answers as UTF-8 lines: into a file through the file writer, put in place only by commit(),
// or to the face's lines.
class Utf8Output : public AnagramOutput {
public:
  explicit Utf8Output(const AnagramSink& sink) : m_sink(sink) {}

  bool open() override {
    if (m_sink.path.empty()) {
      m_toFace = true;
      return true;
    }
    const WriteResult opened = m_file.open(m_sink.path);
    if (!opened) {
      m_error = "cannot create " + m_sink.path + ": " + std::strerror(opened.errorNumber);
      return false;
    }
    std::setvbuf(m_file.stream(), nullptr, _IOFBF, 1 << 16);
    return true;
  }

  bool writeLine(std::string_view line) override {
    bool plain = true;
    for (char c : line) plain = plain && static_cast<unsigned char>(c) < 0x80;
    const std::string converted = plain ? std::string() : win1252ToUtf8(line);
    const std::string_view text = plain ? line : std::string_view(converted);
    if (m_toFace) {
      if (!m_sink.line(text)) m_failed = true;
    } else if (std::fwrite(text.data(), 1, text.size(), m_file.stream()) != text.size() ||
               std::fputc('\n', m_file.stream()) == EOF) {
      if (m_error.empty()) m_error = writeError(errno);
      m_failed = true;
    }
    return !m_failed;
  }

  void writeNoAnswer(std::string_view sentence) override { m_noAnswer = sentence; }

  // The file stays open until commit() puts it in place; uncommitted, it goes with the output.
  bool close() override {
    if (m_toFace) {
      m_toFace = false;
      return m_sink.flush() && !m_failed;
    }
    if (!m_file.isOpen()) return false;
    if (!m_failed && std::fflush(m_file.stream()) != 0) {
      m_error = writeError(errno);
      m_failed = true;
    }
    return !m_failed;
  }

  // Puts a complete file in its place.
  bool commit() {
    if (m_sink.path.empty()) return true;
    if (!m_file.isOpen() || m_failed) {
      m_file.discard();
      return false;
    }
    const WriteResult committed = m_file.commit();
    m_error = committed.error;
    return static_cast<bool>(committed);
  }

  const std::string& noAnswer() const { return m_noAnswer; }
  const std::string& error() const { return m_error; }

private:
  std::string writeError(int err) const {
    return "cannot write " + m_sink.path + ": " + std::strerror(err ? err : EIO);
  }

  const AnagramSink& m_sink;
  AtomicFile m_file;  // discarded when it dies uncommitted
  bool m_toFace = false;
  bool m_failed = false;
  std::string m_error;
  std::string m_noAnswer;
};

}  // namespace

std::optional<AnagramOutcome> findAnagramsInFile(const AnagramRequest& request,
                                                 const std::string& dictionary, int languageId,
                                                 const AnagramSink& sink, UiPort& ui,
                                                 const Remark& remark) {
  const Language language = quietLanguage(languageId);
  if (request.kind == AnagramKind::Verb || request.kind == AnagramKind::List) {
    if (const std::string why = platform::unreadableReason(request.listPath); !why.empty()) {
      remark("cannot read the word list " + request.listPath + ": " + why);
      return std::nullopt;
    }
  }
  if (const std::string why = platform::unreadableReason(dictionary); !why.empty()) {
    remark("cannot read " + dictionary + ": " + why);
    return std::nullopt;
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
  if (!vocabulary.load(dictionary, language, ui, options)) return std::nullopt;
  if (report.foreign > 0)
    remark("left out " + std::to_string(report.foreign) +
           " dictionary entries with characters foreign to " + Language::name(language.id()));

  watchInterrupt();
  Utf8Output out(sink);
  AnagramList list;
  AnagramOutcome outcome;
  outcome.result = findAnagrams(request, vocabulary, language, list, ui, out,
                                [] { return interruptPending(); });
  if (outcome.result.status == AnagramStatus::Done ||
      outcome.result.status == AnagramStatus::LimitReached)
    outcome.committed = out.commit();
  outcome.noAnswer = out.noAnswer();
  outcome.outputError = out.error();
  return outcome;
}

int anagramTextCapacity() { return anagram::kTextCapacity; }
int anagramGivenCapacity() { return anagram::kGivenCapacity; }

}  // namespace ravlo
