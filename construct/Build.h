// Build runs: the three kinds of build try (all letters, given letters, forced words), the run
// loops behind the Generate commands and the simple menu's counted builds, and the build state
// they share.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "construct/FillSearch.h"
#include "construct/ForcedWords.h"
#include "construct/GridFile.h"
#include "construct/Search.h"
#include "construct/Simpelarr.h"
#include "construct/Walk.h"
#include "ground/UiPort.h"

namespace ravlo {

// The build state of the program. The GUI has one; ravlo-cli build --jobs N shares one between
// its jobs, so the counters are atomic and the output counter and last written file are kept
// under the output lock.
struct BuildState {
  std::atomic<int> tryCount{0};
  std::atomic<int> writtenCount{0};
  std::atomic<int> buildLimit{1000};
  std::atomic<bool> simpleMode{true};
  bool respectGivenLetters = false;
  ForcedWordSettings forcedWords;

  // Guarded by outputLock.
  int outputCounter = 0;
  // Crosswords being written (outside the lock, so that jobs side by side do not wait for each
  // other's disk): their numbers, and the files written whose announcement waits for a lower
  // number still being written, so that they are announced in the counter's order.
  int writesUnderway = 0;
  std::set<int> numbersUnderway;
  std::map<int, std::string> writtenUnannounced;
  // The files of the saving place as last counted for the 600-file warning: a count of a large
  // folder after every crossword would cost more than the search on small grids, so a count serves
  // the next writes of the same second (64 at most), plus what they wrote.
  std::string countedPlace;
  int countedFiles = 0;
  int countedAtWritten = 0;
  std::chrono::steady_clock::time_point countedWhen;
  // A run of jobs (the command line) shows the 600-file warning once: nobody answers it there,
  // and the same lines after every crossword would bury the run's own output.
  bool fileWarningShown = false;
  std::string lastWrittenFile;
  std::mutex outputLock;

  std::string lastWritten() {
    std::lock_guard<std::mutex> lock(outputLock);
    return lastWrittenFile;
  }
  void setLastWritten(std::string path) {
    std::lock_guard<std::mutex> lock(outputLock);
    lastWrittenFile = std::move(path);
  }
};

enum class BuildKind { AllLetters, GivenLetters, ForcedWords };

// What a run needs from the program around it besides the UI port.
class BuildHost {
public:
  virtual ~BuildHost() = default;

  enum class Priority { Lowered, NoProcess, Failed };
  // Sets the idle priority for the calling thread's process (or thread).
  virtual Priority lowerPriority() = 0;
  // The forced-words dialog on its data; false for Cancel.
  virtual bool showForcedWordDialog(ForcedWordDialogData& data) = 0;
  // A crossword was written (its full path). Called under the output lock, so calls come in
  // the order of the output counter even when several jobs write.
  virtual void crosswordWritten(const std::string& path) = 0;
  // The counted builds of the simple menu hand each crossword to the drawing program.
  virtual void handOver(const std::string& path, bool activate) = 0;
  // The simple menu repaints the grid window after an interrupted try.
  virtual void repaint() {}
};

// A host that does nothing: no priority change, no dialog, no hand-over.
class QuietBuildHost : public BuildHost {
public:
  Priority lowerPriority() override { return Priority::Lowered; }
  bool showForcedWordDialog(ForcedWordDialogData&) override { return true; }
  void crosswordWritten(const std::string&) override {}
  void handOver(const std::string&, bool) override {}
};

// The UI port of one job among several: messages go to the program's port one at a time, and
// the key poll answers Esc when the job's try deadline has passed or some job was stopped (Esc
// or Ctrl-C reaches every job that way, and a try that takes too long is given up).
class JobUi : public UiPort {
public:
  // ticks: the clock of the deadlines (the system's monotonic clock when null).
  JobUi(UiPort& base, std::mutex& lock, std::atomic<bool>& stopAll, TickSource* ticks = nullptr)
      : m_base(base), m_lock(lock), m_stopAll(stopAll), m_ticks(ticks ? ticks : &m_steady) {}

  // The limits of the next try: a deadline timeoutMs from now (0 = none), and at most
  // stepLimit search steps (0 = any number). The search polls the keys once every 128 steps,
  // so the step limit is kept to the nearest 128 above it.
  void startTry(std::int64_t timeoutMs, std::int64_t stepLimit = 0);
  void endTry() {
    m_deadlineMs = 0;
    m_pollLimit = 0;
  }
  // True when the last try was stopped by its deadline rather than by the user.
  bool timedOut() const { return m_timedOut; }
  bool stopped() const { return m_stopAll.load(); }
  // Ends the current try of every job (the build limit was reached).
  void requestStop() { m_stopAll.store(true); }

  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override;
  void status(std::string_view text) override;
  void beep() override;
  void showCursor(bool visible) override;
  int pollKey() override;
  void drawProgress(const ProgressView& view) override;

private:
  UiPort& m_base;
  std::mutex& m_lock;
  std::atomic<bool>& m_stopAll;
  SteadyTicks m_steady;
  TickSource* m_ticks;
  std::int64_t m_deadlineMs = 0;
  std::int64_t m_pollLimit = 0;  // polls the current try may make (0 = no limit)
  std::int64_t m_polls = 0;
  bool m_timedOut = false;
};

// Everything one build job works on. The model, walk and search context belong to the job (the
// search writes visits into the walk, the builds write letters into the model); the state may be
// shared with other jobs.
struct BuildJob {
  GridDocument& model;
  const Language& language;
  Walk& walk;
  SearchContext& search;
  BuildState& state;
  BuildHost& host;
  // The directory the crosswords go to (the saving place); written into by path, so the
  // process's current directory never changes and several jobs can run at once.
  std::string savingPlace;
  // The forced words of this job (`tvang`).
  ForcedWordList forcedWords;
  // Whether the last try failed to write its crossword.
  bool writeFailed = false;
  // The job's own UI port when it runs beside others or with a try deadline (the search context
  // must then talk through it); nullptr for the GUI's single job.
  JobUi* jobUi = nullptr;
  // The square-domain search the tries use instead of the walk search, when the run chose it
  // (runBuild and runCountedBuild set it from the run options for the length of the run).
  FillSearch* fill = nullptr;

  UiPort& ui() { return search.ui(); }
};

// The three build tries. > 0: a crossword was completed (and written); 0 or a small negative
// number: none this try; below -200: the user stopped it; -1 for the forced-words build when the
// words could not be placed in 100 attempts.
int allLettersBuild(BuildJob& job);
int givenLettersBuild(BuildJob& job);
int forcedWordsBuild(BuildJob& job);
int buildTry(BuildKind kind, BuildJob& job);

// Writes a completed working grid as the next basic crossword of the saving place and records
// it (last written file, written count, the 600-file warning). False when nothing was written:
// the write failed (reported by writeBasicCrossword; job.writeFailed is set) or, with several
// jobs, the others already reached the build limit.
bool publishCrossword(BuildJob& job, const Simpelarr& grid);

// Options of a run that differ between the GUI and the command line.
struct BuildRunOptions {
  // Ask "Making more?" after a stop or a key; without it (the command line) the run just ends.
  bool askToContinue = true;
  // The forced-words run shows its dialog first; without it the settings and tvang.txt are used
  // as they are.
  bool showForcedWordDialog = true;
  // Where tvang.txt is (the current directory when the run starts).
  std::string tvangPath = std::string(kTvangFileName);
  // Draws from the word file are seeded from the clock, as the old program did; a repeatable
  // run (a fixed seed) draws from the search context's own random numbers instead.
  bool seedDrawsFromClock = true;
  // A try of a job with a JobUi that runs longer than this is given up (0 = never): the
  // command line's --timeout.
  std::int64_t tryTimeoutMs = 0;
  // Restarts for a job with a JobUi (0 = none): try k of the run (k = 1, 2, ...) is given up
  // after tryStepUnit * lubyTerm(k) search steps and the next try starts afresh. Most tries of
  // a search either find a crossword soon or wander in a part of the search tree that holds
  // none; cutting them short and starting again with new seed letters and a new sample of
  // candidates finds far more crosswords in the same time. The Luby sequence (1, 1, 2, 1, 1, 2,
  // 4, 1, ...) needs no knowledge of how many steps a grid wants: it spends at most a small
  // factor more than the best fixed limit would, and still grants long tries to hard grids.
  std::int64_t tryStepUnit = 0;
  // The construction search of the tries. The square-domain search (Arc) needs no walk and
  // puts no seed letters; it restarts within a try on its own as well.
  SearchEngine engine = SearchEngine::Walk;
};

// Term k (k >= 1) of the Luby sequence: 1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, ...
// Terms beyond 2^62 are capped there.
std::int64_t lubyTerm(std::int64_t k);

// The step limit of try k of a run (1-based), or 0 when the run has no restarts.
std::int64_t tryStepLimit(const BuildRunOptions& options, std::int64_t k);

inline constexpr std::string_view kBuildingStatus =
    "Building crossword - stop with esc-key - 1-9 keys tear down";
inline constexpr std::string_view kNoWalkText =
    "Du have to load or made a walk through the crossword-model before the computer can build it";
inline constexpr std::string_view kNoWalkCaption = "Ones again";
inline constexpr std::string_view kInterruptedText =
    "The building process was interupted\nWould you like to continue ?";
inline constexpr std::string_view kInterruptedCaption = "Making more?";

// How a run ended.
enum class RunEnd { NoWalk, Cancelled, Stopped, LimitReached, WriteFailed, SourceFailed, Refused };

// The run loop of "Generate all letters", "Generate with respect for given letters" and
// "Generer with given words in a file". Builds until the user stops it (or, in simple mode, until
// the written count reaches the build limit).
RunEnd runBuild(BuildKind kind, BuildJob& job, const BuildRunOptions& options = {});

// runBuild in two steps, for runs whose checks are made once for several jobs. checkRun makes the
// checks before the first try: a walk at all; for forced words the dialog, then the words read
// into job.forcedWords and able to stand in the model; for the walk search a walk that fills the
// model. A refusal is told through the job's port and its end comes back; nullopt lets the run
// start. runCheckedBuild then makes the tries, with the forced words the job holds.
std::optional<RunEnd> checkRun(BuildKind kind, BuildJob& job, const BuildRunOptions& options = {});
RunEnd runCheckedBuild(BuildKind kind, BuildJob& job, const BuildRunOptions& options = {});

// The counted build loop of the simple menu (Make 5, the wizard): written count 0, build limit
// count - 1, builds until more than the limit are written, handing each crossword over to the
// drawing program (activating it for the last).
RunEnd runCountedBuild(int count, BuildJob& job, const BuildRunOptions& options = {});

// The status line of the progress display: "Building: Saved: %d  try %d    Stop with the Ecs-key".
std::string buildStatusLine(int written, int tries);

}  // namespace ravlo
