// The set operations of `ravlo-cli dict`: union, sub and join of two word files, and convert,
// which turns a word list into a dictionary file.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "InputFiles.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"
#include "ground/Random.h"
#include "vocab/VocabularyOps.h"

namespace ravlo::cli {
namespace {

namespace fs = std::filesystem;

const char* const kForeignCaption = "Language and characters do not fit";

// Sub and join test each entry of their second file against the store, and the store reports
// a foreign entry as it meets it. This passes the console's messages on, except that foreign
// entries are counted and told in one line at the end unless --verbose asks for each.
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

  // Prints the summary line, as loadWordFile does for a load.
  void tell(std::string_view command, const Language& language) const {
    if (m_verbose || m_foreign == 0) return;
    printError(command, std::to_string(m_foreign) + (m_foreign == 1 ? " entry" : " entries") +
                            " skipped: characters foreign to " + Language::name(language.id()));
  }

private:
  UiPort& m_console;
  bool m_verbose;
  long m_foreign = 0;
};

// Options, language and output checked; the files named are in `files`.
struct Job {
  Args args;
  Language language;
  bool verbose = false;
  std::string output;
  std::vector<std::string> files;
};

// Returns an exit status when the command must stop, -1 to go on. `outputIsPositional`: the
// output is the last positional (convert) rather than -o.
int startJob(const char* command, const std::vector<std::string>& argv, size_t files,
             bool outputIsPositional, Job& job) {
  std::string error;
  std::vector<Args::Option> options{{{"--lang", "-l"}, true}, {{"--verbose", "-v"}, false}};
  if (!outputIsPositional) options.push_back({{"--output", "-o"}, true});
  if (!job.args.parse(argv, options, error)) {
    printError(command, error);
    return kExitUsage;
  }
  std::vector<std::string> positional = job.args.positional();
  if (outputIsPositional) {
    if (positional.size() != files + 1) {
      printError(command, "needs LIST and OUT.dic");
      return kExitUsage;
    }
    job.output = positional.back();
    positional.pop_back();
  } else {
    if (positional.size() != files || !job.args.has("--output")) {
      printError(command, "needs two word files A and B, and -o OUT.dic");
      return kExitUsage;
    }
    job.output = *job.args.value("--output");
  }
  if (!isDictionaryPath(job.output)) {
    printError(command, "the output must be a dictionary file ending in .dic: " + job.output);
    return kExitUsage;
  }
  if (const int status = applyLanguageOption(command, job.args, job.language); status >= 0)
    return status;
  job.verbose = job.args.has("--verbose");
  job.files = std::move(positional);
  return -1;
}

RandomSource freshRandom() {
  std::random_device device;
  return RandomSource((static_cast<std::uint64_t>(device()) << 32) ^ device());
}


enum class SetOperation { Union, Sub, Join };

int runSetOperation(SetOperation op, const char* command, const std::vector<std::string>& argv) {
  Job job;
  if (const int status = startJob(command, argv, 2, false, job); status >= 0) return status;
  const std::string& first = job.files[0];
  const std::string& second = job.files[1];

  ConsoleUi console;
  RandomSource random = freshRandom();
  // The second file is read only after the first is loaded; a file that cannot be read is told
  // before any work.
  if (const std::string why = unreadableReason(second); !why.empty()) {
    printError(command, "cannot read " + second + ": " + why);
    return kExitFailure;
  }
  auto store = std::make_unique<BogPoint>(capacityHintFor(first));
  if (!loadWordFile(command, *store, first, job.language, console, job.verbose))
    return kExitFailure;

  SummarisingUi ui(console, job.verbose);
  switch (op) {
    case SetOperation::Union:
      if (!loadWordFile(command, *store, second, job.language, console, job.verbose))
        return kExitFailure;
      break;
    case SetOperation::Sub:
      if (!subtractWordFile(*store, second, job.language, ui)) return kExitFailure;
      ui.tell(command, job.language);
      break;
    case SetOperation::Join: {
      // The working file goes to the temporary directory rather than the current one, and is
      // removed afterwards: on the command line nobody looks at it.
      std::error_code ec;
      const fs::path working = fs::temp_directory_path(ec) /
                               ("ravlo-join-" + std::to_string(random.next()) + "-" +
                                std::to_string(random.next()) + ".dic");
      // The join of the program's menu: the foreign entries copied into the working file have
      // been counted when they were met, so its reload passes them quietly.
      LoadOptions quiet;
      quiet.onForeign = [](std::string_view) {};
      VocabularyOps ops(store, job.language, ui, random);
      const bool joined = ops.joinWordFile(second, working.string(), quiet);
      ui.tell(command, job.language);
      fs::remove(working, ec);
      if (!joined) return kExitFailure;
      break;
    }
  }
  return saveDictionary(command, *store, job.output, job.language, console, random);
}

int runUnion(const std::vector<std::string>& argv) {
  return runSetOperation(SetOperation::Union, "dict union", argv);
}
int runSub(const std::vector<std::string>& argv) {
  return runSetOperation(SetOperation::Sub, "dict sub", argv);
}
int runJoin(const std::vector<std::string>& argv) {
  return runSetOperation(SetOperation::Join, "dict join", argv);
}

int runConvert(const std::vector<std::string>& argv) {
  Job job;
  if (const int status = startJob("dict convert", argv, 1, true, job); status >= 0) return status;
  ConsoleUi console;
  RandomSource random = freshRandom();
  BogPoint store(capacityHintFor(job.files[0]));
  if (!loadWordFile("dict convert", store, job.files[0], job.language, console, job.verbose))
    return kExitFailure;
  return saveDictionary("dict convert", store, job.output, job.language, console, random);
}

}  // namespace

std::vector<DictSubcommand> dictSetSubcommands() {
  return {
      {"union", "union A B -o OUT.dic [--lang L]", "the words of A and of B", runUnion},
      {"sub", "sub A B -o OUT.dic [--lang L]", "the words of A that B does not hold", runSub},
      {"join", "join A B -o OUT.dic [--lang L]", "the words that A and B have in common", runJoin},
      {"convert", "convert LIST OUT.dic [--lang L]",
       "turns a word list (UTF-8 or Windows-1252) into a dictionary", runConvert},
  };
}

}  // namespace ravlo::cli
