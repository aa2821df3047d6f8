// The command-line build over the application's build inputs and jobs.
#include "shell/BatchBuild.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/Application.h"
#include "shell/Template.h"
#include "shell/WordLoading.h"
#include "vocab/Alphabet.h"

namespace ravlo {
namespace {

// Search steps of the shortest try. On American-style 10x10 and 15x15 grids with the English
// list the best fixed limit lies near 5000-10000 steps; the restart schedule starts below it.
constexpr long kDefaultRestartSteps = 4096;
// On the published-style 15x15 grids of bench/published15.sh the arc search fills nearly all
// within 30 s where the walk search fills about half.
constexpr SearchEngine kDefaultEngine = SearchEngine::Arc;

// A port that passes everything to another one, which can be changed: the start-up talks to
// the diagnostics port, the run to the console.
class RelayUi : public UiPort {
public:
  // Every other method forwards to the port set here, so to must be called before any message,
  // status or key poll; runBatchBuild points it at diagnostics before app.start and at the console
  // once the template has been resolved.
  void to(UiPort& port) { m_port = &port; }
  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override {
    return m_port->message(text, caption, buttons, icon);
  }
  void status(std::string_view text) override { m_port->status(text); }
  void beep() override { m_port->beep(); }
  void showCursor(bool visible) override { m_port->showCursor(visible); }
  int pollKey() override { return m_port->pollKey(); }
  void drawProgress(const ProgressView& view) override { m_port->drawProgress(view); }

private:
  UiPort* m_port = nullptr;
};

// The build's host on the command line accepts forced-word dialogs without showing them, passes
// each written crossword to the console and drops hand-overs.
class CommandLineHost : public BuildHost {
public:
  explicit CommandLineHost(BatchConsole& console) : m_console(console) {}
  Priority lowerPriority() override {
    return platform::setIdlePriority() ? Priority::Lowered : Priority::Failed;
  }
  bool showForcedWordDialog(ForcedWordDialogData&) override { return true; }
  void crosswordWritten(const std::string& path) override { m_console.written(path); }
  void handOver(const std::string&, bool) override {}

private:
  BatchConsole& m_console;
};

// Cancelled and Stopped both read as stopped; a value outside the listed ones falls through to the
// empty string.
const char* endText(RunEnd end) {
  switch (end) {
    case RunEnd::NoWalk: return "no walk";
    case RunEnd::Cancelled:
    case RunEnd::Stopped: return "stopped";
    case RunEnd::LimitReached: return "done";
    case RunEnd::WriteFailed: return "a crossword could not be written";
    case RunEnd::SourceFailed: return "no forced words could be drawn";
    case RunEnd::Refused: return "the model cannot be built";
  }
  return "";
}

// An empty directory stands for the current one. When no absolute path can be formed, the text
// comes back as given, and the listing check in runBatchBuild judges that text.
std::string absoluteDirectory(const std::string& dir) {
  std::error_code ec;
  const auto p = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
  return ec ? dir : p.lexically_normal().string();
}

}  // namespace

BatchBuildOutcome runBatchBuild(const BatchBuildRequest& request, UiPort& diagnostics,
                                BatchConsole& console, const Remark& remark) {
  // The status starts as Failed, so each early return below reports Failed unless it sets another
  // status; only an unresolvable language gives BadUsage.
  BatchBuildOutcome outcome;
  platform::Registry registry(platform::Registry::defaultStorePath());
  RelayUi relay;
  Application app(relay, registry);
  BuildState& state = app.build();
  state.simpleMode = true;
  state.buildLimit = static_cast<int>(request.count);
  relay.to(diagnostics);
  app.start(platform::currentDirectory());

  std::string error;
  TemplateFiles files;
  if (request.templatePath &&
      !resolveTemplateFiles(*request.templatePath, app.state(), registry, diagnostics, files,
                            error)) {
    remark(error);
    return outcome;
  }
  relay.to(console);
  // The command line wins, then the engine the template names, then arc. For example, with no
  // --engine and a template naming the walk search, the walk search is used and, with no restart
  // steps given, each try gets 4096 steps where arc would get 0.
  const SearchEngine engine =
      request.engine.value_or(parseSearchEngine(files.engine).value_or(kDefaultEngine));
  const long restart = request.restartSteps.value_or(
      engine == SearchEngine::Arc ? 0 : kDefaultRestartSteps);
  BuildInputs inputs;
  // Each file named on the command line replaces the one the template names.
  inputs.model = request.model.value_or(files.model);
  inputs.dictionary = request.dictionary.value_or(files.dictionary);
  inputs.walk = request.walk.value_or(files.walk);
  inputs.parameters = request.parameters.value_or(files.parameters);
  inputs.verbose = request.verbose;
  {
    // The template's language applies only when a template was read; --lang replaces it, and a
    // value wordLanguageId cannot resolve ends the run with BadUsage.
    Language language;
    if (request.templatePath) language.applyLanguage(files.language, console);
    if (request.language) {
      const std::optional<int> id = wordLanguageId(*request.language, error);
      if (!id) {
        remark(error);
        outcome.status = BatchStatus::BadUsage;
        return outcome;
      }
      language = quietLanguage(*id);
    }
    inputs.language = language.id();
  }
  if (!app.loadBuildInputs(inputs, error)) {
    remark(error);
    return outcome;
  }

  std::string savingPlace = request.output.value_or(
      !files.destDir.empty() ? files.destDir : app.state().savingPlace);
  // Only an explicitly given output folder is created; if creating it fails, the listing check
  // below refuses the run.
  if (request.output) {
    std::error_code ec;
    std::filesystem::create_directories(savingPlace, ec);
  }
  savingPlace = absoluteDirectory(savingPlace);
  if (!platform::canListDirectory(savingPlace)) {
    remark("cannot write into the saving place " + savingPlace);
    return outcome;
  }

  BuildJobsSetup setup;
  setup.kind = request.givenLetters ? BuildKind::GivenLetters : BuildKind::AllLetters;
  setup.jobs = static_cast<int>(request.jobs);
  // A negative seed is drawn from std::random_device and masked to 31 bits so it stays
  // non-negative; the flag below records that it was drawn.
  setup.seed = static_cast<std::uint64_t>(
      request.seed >= 0 ? request.seed
                        : static_cast<long>(std::random_device{}() & 0x7FFFFFFF));
  setup.parameters = app.state().parameters;
  setup.savingPlace = savingPlace;
  setup.options.askToContinue = false;
  setup.options.showForcedWordDialog = false;
  setup.options.seedDrawsFromClock = request.seed < 0;
  // The multiplication is done in 64 bits, so the default 10 s gives 10000 ms without int
  // overflow.
  setup.options.tryTimeoutMs = static_cast<std::int64_t>(request.timeoutSeconds) * 1000;
  setup.options.tryStepUnit = restart;
  setup.options.engine = engine;
  // Forced words override the letter kind chosen above. With a draw count the source goes into the
  // build state; with none every word stands, and the file must be readable before the run starts.
  if (request.forced) {
    setup.kind = BuildKind::ForcedWords;
    if (request.draw >= 0) {
      state.forcedWords = {true, static_cast<int>(request.draw), *request.forced};
    } else {
      state.forcedWords = {false, 0, ""};
      if (const std::string why = platform::unreadableReason(*request.forced); !why.empty()) {
        remark("cannot read the forced words " + *request.forced + ": " + why);
        return outcome;
      }
      setup.options.tvangPath = *request.forced;
    }
  }

  CommandLineHost host(console);
  // The console gets the build state's live counters to read while the jobs run, and runEnds comes
  // before the error check, so the console hears of the end of a failed run too.
  console.runStarts(state.writtenCount, state.tryCount);
  const BuildJobsResult result = app.runJobs(setup, host, error);
  console.runEnds();
  // A non-empty error makes the outcome Failed even when crosswords were written, and the counts
  // are not reported.
  if (!error.empty()) {
    remark(error);
    return outcome;
  }
  outcome.status = BatchStatus::Ran;
  outcome.written = result.written;
  outcome.tries = result.tries;
  outcome.end = endText(result.end);
  return outcome;
}

}  // namespace ravlo
