// The set operations of `ravlo-cli dict`: union, sub and join of two word files, and convert,
// which turns a word list into a dictionary file.
#include <string>
#include <vector>

#include "Command.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/WordTools.h"

namespace ravlo::cli {
namespace {

// Options, language and output checked; the files named are in `files`.
struct Job {
  Args args;
  int language = defaultLanguageId();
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

enum class SetOperation { Union, Sub, Join };

int runSetOperation(SetOperation op, const char* command, const std::vector<std::string>& argv) {
  Job job;
  if (const int status = startJob(command, argv, 2, false, job); status >= 0) return status;
  const std::string& first = job.files[0];
  const std::string& second = job.files[1];

  ConsoleUi console;
  const Remark remark = remarkFor(command);
  // The second file is read only after the first is loaded; a file that cannot be read is told
  // before any work.
  if (const std::string why = unreadableFile(second); !why.empty()) {
    printError(command, "cannot read " + second + ": " + why);
    return kExitFailure;
  }
  WordFile words(job.language);
  if (!words.load(first, job.verbose, console, remark)) return kExitFailure;
  bool done = false;
  switch (op) {
    case SetOperation::Union: done = words.load(second, job.verbose, console, remark); break;
    case SetOperation::Sub: done = words.subtract(second, job.verbose, console, remark); break;
    case SetOperation::Join: done = words.intersect(second, job.verbose, console, remark); break;
  }
  if (!done) return kExitFailure;
  return saveWordFile(command, words, job.output, console);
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
  WordFile words(job.language);
  if (!words.load(job.files[0], job.verbose, console, remarkFor("dict convert")))
    return kExitFailure;
  return saveWordFile("dict convert", words, job.output, console);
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
