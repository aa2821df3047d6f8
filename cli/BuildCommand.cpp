// ravlo-cli build: basic crosswords from a template (or named files) into the saving place.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "Command.h"
#include "CommandArguments.h"
#include "ConsoleUi.h"
#include "DictCommand.h"
#include "shell/BatchBuild.h"
#include "shell/GridTools.h"
#include "shell/ConsoleKeys.h"

namespace ravlo::cli {
namespace {

constexpr const char* kName = "build";
// The usage text is printed for the build subcommand; its option list must stay in step with the
// table in parseBuildArguments.
constexpr const char* kUsage =
    "usage: ravlo-cli build [TEMPLATE.skb] [--model M.ktd] [--dict D.dic] [--walk W.vej]\n"
    "                       [--par P.par] [-n COUNT] [-o DIR] [--given-letters]\n"
    "                       [--forced FILE [--draw N]] [--jobs N] [--seed S] [--timeout SEC]\n"
    "                       [--restart STEPS] [--give-up SEC] [--engine walk|arc]\n"
    "                       [--lang L] [--verbose]\n"
    "\n"
    "Makes COUNT basic crosswords and writes them into the saving place, named\n"
    "x<width>_<counter>.<height> (an existing file is never overwritten). Each written path is\n"
    "printed on standard output; progress and a closing summary go to standard error.\n"
    "\n"
    "The template names the grid file, dictionary, walk, parameter file, language and saving\n"
    "place; a name in it is looked for in the current directory, then beside the template, then\n"
    "in the directories of the settings file and the registry. The options below replace what\n"
    "the template names; without a template, --model and --dict are needed, and without --walk\n"
    "an automatic walk is made first.\n"
    "\n"
    "  -m, --model M.ktd    grid file\n"
    "  -d, --dict D.dic     dictionary file (.dic) or plain word list\n"
    "  -w, --walk W.vej     walk (default: the template's, else an automatic walk)\n"
    "  -p, --par P.par      fuzzy parameters (default: the template's, else the start values)\n"
    "  -n, --count COUNT    crosswords to make (default 1)\n"
    "  -o, --output DIR     saving place (created when missing; default: the template's\n"
    "                       DestDir, else the settings' saving place, else the current directory)\n"
    "      --given-letters  keep the letters the model already has\n"
    "      --forced FILE    forced words: every word of FILE (one a line, at most 100) stands in\n"
    "                       every crossword\n"
    "      --draw N         with --forced: draw N words of FILE that fit the model instead, anew\n"
    "                       every five tries\n"
    "  -j, --jobs N         searches side by side on N threads (default 1)\n"
    "  -s, --seed S         seed of the random numbers (job i uses S + i), so a run with one job\n"
    "                       can be repeated (default: a new one each run)\n"
    "  -t, --timeout SEC    give up a try that takes longer than SEC seconds and start the next\n"
    "                       (default 10; 0 = never)\n"
    "      --restart STEPS  give up try k after STEPS * L(k) search steps and start afresh,\n"
    "                       where L = 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, ... (a try that wanders in a\n"
    "                       part of the search with no crossword is cut short, while hard grids\n"
    "                       still get long tries; default 4096 with the walk search, 0 with\n"
    "                       arc, which restarts within each try by itself)\n"
    "      --give-up SEC    end the run when no crossword has come for SEC seconds (default\n"
    "                       600; 0 = never)\n"
    "  -e, --engine NAME    the construction search: walk (along the walk, sampling words) or\n"
    "                       arc (every square keeps the letters its crossings allow; the slot\n"
    "                       with the fewest words goes first; needs no walk and puts no seed\n"
    "                       letters) (default: the template's Motor, else arc)\n"
    "  -l, --lang L         language: 0..10 or da, de, sv, no, is, es, en (default: the\n"
    "                       template's, else en)\n"
    "  -v, --verbose        show the start-up messages about the settings and registry, and each\n"
    "                       word of the dictionary with characters foreign to the language\n"
    "\n"
    "Esc or Ctrl-C ends the run with what was written (nothing is asked); the digit keys 1..9\n"
    "and 0 send the search back 2..18 and 20 levels.\n"
    "\n"
    "Before building, every word slot is checked to have at least one word of the dictionary\n"
    "that fits it; a slot without one is reported and nothing is built.\n"
    "\n"
    "Exit status: 0 when COUNT crosswords were written, 1 when fewer were (stopped, given up,\n"
    "or a file could not be read or written), 2 bad usage.";

// The console port with a progress bar on standard error when that is a terminal.
class BuildConsole : public BatchConsole {
public:
  // m_start is taken at construction, so seconds() and the give-up clock count from here.
  BuildConsole(int count, bool bar, double giveUp)
      : m_count(count), m_bar(bar), m_giveUp(giveUp), m_start(std::chrono::steady_clock::now()) {}

  // Keeps pointers to the batch's counters, which drawBar reads while the run lasts. Until this
  // call the bar shows zero for both. The give-up clock also starts here, from the run's start.
  void runStarts(const std::atomic<int>& written, const std::atomic<int>& tries) override {
    m_written = &written;
    m_tries = &tries;
    giveUpAfter(m_giveUp);
    m_console.listenForKeys();
  }
  // Clears the bar, so the closing summary printed by run() starts on a clean line.
  void runEnds() override { finish(); }

  // Ends the run (as Esc does) once no crossword has come for `giveUp` seconds from now or from
  // the last one written (0: never).
  void giveUpAfter(double giveUp) {
    // Resets the last-written time to now, so a run that has written nothing yet still gets the
    // full span.
    m_giveUpSeconds = giveUp;
    m_lastWrittenAt.store(seconds());
  }
  bool gaveUp() const { return m_gaveUp.load(); }

  // The give-up check comes before the keyboard and answers Escape, so the search ends just as it
  // does on Esc. With 600 s and the last crossword written at 100 s, the poll at 700 s ends the
  // run. The flag lets run() report why the run ended.
  int pollKey() override {
    if (m_giveUpSeconds > 0 && seconds() - m_lastWrittenAt.load() >= m_giveUpSeconds) {
      m_gaveUp.store(true);
      return keys::Escape;
    }
    return m_console.pollKey();
  }

  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override {
    // The lock and clearBar keep a message from being printed onto the bar's line, or between
    // another thread's lines.
    std::lock_guard<std::mutex> lock(m_print);
    clearBar();
    return m_console.message(text, caption, buttons, icon);
  }
  void status(std::string_view text) override { m_console.status(text); }
  void beep() override {}
  void showCursor(bool) override {}
  // Search progress only redraws the bar, at most once every 200 ms.
  void drawProgress(const ProgressView&) override { refresh(false); }

  // A written path: on standard output, whole and in order.
  void written(const std::string& path) override {
    // Paths come from several threads, so the lock keeps each line whole. The flush hands each
    // path to a reader at once.
    std::lock_guard<std::mutex> lock(m_print);
    clearBar();
    // A path is the file system's bytes, not text of the program's code page.
    std::fprintf(stdout, "%s\n", path.c_str());
    std::fflush(stdout);
    // A written crossword restarts the give-up span.
    m_lastWrittenAt.store(seconds());
    drawBar();
  }
  // force skips the 200 ms limit. m_lastDraw starts at the clock's epoch, so the first call always
  // draws. The comparison runs under the lock because threads share m_lastDraw.
  void refresh(bool force) {
    if (!m_bar) return;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(m_print);
    if (!force && now - m_lastDraw < std::chrono::milliseconds(200)) return;
    m_lastDraw = now;
    drawBar();
  }
  void finish() {
    std::lock_guard<std::mutex> lock(m_print);
    clearBar();
  }
  // Seconds since construction, from the steady clock, so changes to the wall clock do not move
  // it.
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
  }

private:
  void clearBar() {
    // A carriage return followed by the erase-to-end-of-line sequence. It is sent only when a bar
    // is on screen, so plain output is not touched.
    if (m_bar && m_shown) std::fprintf(stderr, "\r\033[K");
    m_shown = false;
  }
  // Callers hold m_print. The filled width is written × 30 / count, capped at 30: with count 8 and
  // 3 written, 90 / 8 = 11 '#' and 19 '.'.
  void drawBar() {
    if (!m_bar) return;
    constexpr int kWidth = 30;
    const int written = m_written ? m_written->load() : 0;
    const int filled = m_count > 0 ? std::min(kWidth, written * kWidth / m_count) : 0;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r\033[K[%s] %d/%d written, %d tries, %.1f s", bar.c_str(), written,
                 m_count, m_tries ? m_tries->load() : 0, seconds());
    std::fflush(stderr);
    m_shown = true;
  }

  ConsoleUi m_console;
  // Borrowed from the batch. They stay null, and the bar shows 0, until runStarts.
  const std::atomic<int>* m_written = nullptr;
  const std::atomic<int>* m_tries = nullptr;
  int m_count;
  bool m_bar;
  double m_giveUp;
  // True while a bar is on the line, so clearBar erases only what was drawn.
  bool m_shown = false;
  std::chrono::steady_clock::time_point m_start;
  std::chrono::steady_clock::time_point m_lastDraw{};
  // Serializes every write to either stream, together with the bar state.
  std::mutex m_print;
  double m_giveUpSeconds = 0;
  // Atomic because pollKey reads it from the search threads while written() stores to it.
  std::atomic<double> m_lastWrittenAt{0};  // seconds from the start
  std::atomic<bool> m_gaveUp{false};
};

}  // namespace

// Checks the options and builds the request without reading any file. The error text of a usage
// fault comes back as the alternative.
std::variant<BuildArguments, UsageError> parseBuildArguments(const std::vector<std::string>& argv) {
  const auto usage = [](std::string message) { return UsageError{std::move(message)}; };
  Args args;
  std::string error;
  if (!args.parse(argv,
                  {{{"--model", "-m"}, true},
                   {{"--dict", "-d"}, true},
                   {{"--walk", "-w"}, true},
                   {{"--par", "-p"}, true},
                   {{"--count", "-n"}, true},
                   {{"--output", "-o"}, true},
                   {{"--given-letters"}, false},
                   {{"--forced"}, true},
                   {{"--draw"}, true},
                   {{"--jobs", "-j"}, true},
                   {{"--seed", "-s"}, true},
                   {{"--timeout", "-t"}, true},
                   {{"--restart"}, true},
                   {{"--give-up"}, true},
                   {{"--engine", "-e"}, true},
                   {{"--lang", "-l"}, true},
                   {{"--verbose", "-v"}, false}},
                  error))
    return usage(error);
  if (args.positional().size() > 1) return usage("takes at most one TEMPLATE.skb");
  // -1 marks a seed or draw that was not given, so the run picks a new seed and --draw stays
  // unused. restart is copied only when --restart is present, which leaves the request's own
  // default in place otherwise.
  long count = 1, jobs = 1, seed = -1, timeout = 10, draw = -1, restart = 0,
       giveUp = 600;
  // Each intValue call checks its option against the bounds written here, and the first failure
  // returns its error text as a usage fault.
  if (!args.intValue("--count", 1, 1000000, count, error) ||
      !args.intValue("--jobs", 1, 64, jobs, error) ||
      !args.intValue("--seed", 0, 2147483647L, seed, error) ||
      !args.intValue("--timeout", 0, 86400, timeout, error) ||
      !args.intValue("--restart", 0, 1000000000L, restart, error) ||
      !args.intValue("--give-up", 0, 31536000L, giveUp, error) ||
      !args.intValue("--draw", 0, 100000, draw, error))
    return usage(error);
  // --draw picks words from the forced file, so it has no meaning without one.
  if (args.has("--draw") && !args.has("--forced")) return usage("--draw needs --forced FILE");
  const bool haveTemplate = !args.positional().empty();
  // Without a template, nothing else names the grid or the dictionary.
  if (!haveTemplate && (!args.has("--model") || !args.has("--dict")))
    return usage("needs a TEMPLATE.skb, or --model and --dict");
  BuildArguments parsed;
  parsed.giveUpSeconds = giveUp;
  BatchBuildRequest& request = parsed.request;
  request.verbose = args.has("--verbose");
  if (const auto name = args.value("--engine")) {
    // A name that searchEngineNamed does not take gives an empty result, which is reported here.
    request.engine = searchEngineNamed(*name);
    if (!request.engine) return usage("--engine takes walk or arc, not " + *name);
  }
  if (haveTemplate) request.templatePath = args.positional()[0];
  // Options that are absent stay empty, so the template's names apply to them.
  request.model = args.value("--model");
  request.dictionary = args.value("--dict");
  request.walk = args.value("--walk");
  request.parameters = args.value("--par");
  request.output = args.value("--output");
  request.language = args.value("--lang");
  request.forced = args.value("--forced");
  request.draw = draw;
  request.count = count;
  request.jobs = jobs;
  request.seed = seed;
  request.timeoutSeconds = timeout;
  if (args.has("--restart")) request.restartSteps = restart;
  request.givenLetters = args.has("--given-letters");
  return parsed;
}

namespace {

int run(const std::vector<std::string>& argv) {
  const auto parsed = parseBuildArguments(argv);
  if (const auto* bad = std::get_if<UsageError>(&parsed)) {
    printError(kName, bad->message);
    return kExitUsage;
  }
  const BatchBuildRequest& request = std::get<BuildArguments>(parsed).request;
  const long giveUp = std::get<BuildArguments>(parsed).giveUpSeconds;
  const long count = request.count;

  // Start-up diagnostics go through their own console port. The progress port below is a separate
  // object.
  ConsoleUi diagnostics(Answer::No, !request.verbose);
  // The bar is drawn only when standard error is a terminal.
  BuildConsole ui(static_cast<int>(count), stderrIsTerminal(), static_cast<double>(giveUp));
  const BatchBuildOutcome outcome = runBatchBuild(request, diagnostics, ui, remarkFor(kName));
  if (outcome.status == BatchStatus::BadUsage) return kExitUsage;
  if (outcome.status == BatchStatus::Failed) return kExitFailure;
  std::string end = outcome.end;
  // A give-up replaces the batch's own reason in the summary.
  if (ui.gaveUp()) end = "no crossword for " + std::to_string(giveUp) + " s: given up";
  std::fprintf(stderr, "ravlo-cli build: %d written, %d tries, %.2f s (%s)\n", outcome.written,
               outcome.tries, ui.seconds(), end.c_str());
  // Exit 0 only when every requested crossword was written.
  return outcome.written >= count ? kExitOk : kExitFailure;
}


}  // namespace
// Registers the subcommand with its name, summary, usage text and entry point.
Command buildCommand() {
  return Command{kName, "basic crosswords from a template into the saving place",
                                 kUsage, run};
}

}  // namespace ravlo::cli
