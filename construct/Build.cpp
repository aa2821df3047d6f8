// Build tries, the run loops and the per-job UI port.
#include "construct/Build.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "construct/BuildOutput.h"

namespace ravlo {
namespace {

std::vector<std::string> rowsOf(const Simpelarr& grid) {
  std::vector<std::string> rows;
  rows.reserve(static_cast<size_t>(grid.height()));
  for (int r = 0; r < grid.height(); ++r) rows.emplace_back(grid.row(r));
  return rows;
}

std::string joinDir(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The start of a try: its time stamp for the status line.
void beginTry(BuildJob& job) {
  job.search.startTime = formatStartTime(std::time(nullptr));
  job.search.simpleMode = job.state.simpleMode;
  job.writeFailed = false;
}

// The progress display with the status line, as the search draws it.
void showProgress(BuildJob& job, const Simpelarr& grid, std::string statusText) {
  job.search.writtenCount = job.state.writtenCount.load();
  job.search.tryCount = job.state.tryCount.load();
  ProgressView v;
  v.statusText = std::move(statusText);
  v.gridRows = rowsOf(grid);
  v.statusLine = buildStatusLine(job.search.writtenCount, job.search.tryCount);
  v.startTime = job.search.startTime;
  job.ui().drawProgress(v);
}

// One try's search with the engine the run chose.
int searchGrid(BuildJob& job, Simpelarr& grid, bool withSeeds) {
  if (job.fill) return job.fill->run(grid);
  return job.search.runSearch(grid, job.walk, withSeeds);
}

// Gives the job a square-domain search for the length of a run that chose it.
class EngineForRun {
public:
  EngineForRun(BuildJob& job, SearchEngine engine) : m_job(job) {
    if (engine == SearchEngine::Arc && !job.fill) {
      m_fill.emplace(job.search);
      job.fill = &*m_fill;
    }
  }
  ~EngineForRun() {
    if (m_fill) m_job.fill = nullptr;
  }
  EngineForRun(const EngineForRun&) = delete;
  EngineForRun& operator=(const EngineForRun&) = delete;

private:
  BuildJob& m_job;
  std::optional<FillSearch> m_fill;
};

int lettersBuild(BuildJob& job, bool keepLetters) {
  beginTry(job);
  Simpelarr grid(job.ui());
  if (!grid.fromModel(job.model.grid, keepLetters)) return kSearchRefused;
  ++job.state.tryCount;
  showProgress(job, grid, job.search.lastStatus());
  const int r = searchGrid(job, grid, !keepLetters);
  if (r > 0) {
    if (!gridIsComplete(grid, job.ui())) return kSearchRefused;
    publishCrossword(job, grid);
    if (!keepLetters) grid.toModel(job.model.grid);
  }
  return r;
}

// "Making more?": false ends the run.
bool askToGoOn(BuildJob& job, const BuildRunOptions& options) {
  // A stop of every job (another job's Esc, or the limit reached) asks nothing.
  if (!options.askToContinue || (job.jobUi && job.jobUi->stopped())) return false;
  UiPort& ui = job.ui();
  ui.showCursor(true);
  if (ui.message(kInterruptedText, kInterruptedCaption, Buttons::YesNo) != Answer::Yes) return false;
  ui.showCursor(false);
  return true;
}

void lowerPriority(BuildJob& job) {
  switch (job.host.lowerPriority()) {
    case BuildHost::Priority::NoProcess:
      job.ui().message("ProcessID var null", "F\xF8rste \xF8v for prioritet");
      break;
    case BuildHost::Priority::Failed:
      job.ui().message("SetPriorityCLASS virkede ikke", "\xD8V");
      break;
    case BuildHost::Priority::Lowered:
      break;
  }
}

// The lengths of the model's slots, which the words drawn from a word file must match.
std::vector<int> slotLengths(BuildJob& job) {
  Simpelarr g(job.ui());
  std::vector<int> lengths;
  if (!g.fromModel(job.model.grid, false)) return lengths;
  g.scanSlots();
  for (const EtOrd& s : g.slots()) lengths.push_back(s.length);
  return lengths;
}

bool drawForcedWords(BuildJob& job, const BuildRunOptions& options) {
  // The draw may lower the shared setting; jobs side by side take turns.
  std::lock_guard<std::mutex> lock(job.state.outputLock);
  RandomSource clockSeeded(static_cast<std::uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  RandomSource& random = options.seedDrawsFromClock ? clockSeeded : job.search.random();
  return drawFromWordFile(job.state.forcedWords, slotLengths(job), job.language, random,
                          job.forcedWords, job.ui());
}

// Ends a try that was stopped by its own deadline without a question: it only took too long.
bool stoppedByDeadline(const BuildJob& job) {
  return job.jobUi && job.jobUi->timedOut() && !job.jobUi->stopped();
}

// Try k (1-based) of a run, within the run's deadline and step limit when the job has a JobUi.
// `fatal` becomes how the run must end when the try leaves nothing to go on with: a crossword
// that could not be written (every later one would meet the same directory; building on would
// only repeat the message), or a model the search refuses (asking to go on would refuse it for
// ever).
int limitedTry(BuildKind kind, BuildJob& job, const BuildRunOptions& options, std::int64_t k,
               std::optional<RunEnd>& fatal) {
  if (job.jobUi) job.jobUi->startTry(options.tryTimeoutMs, tryStepLimit(options, k));
  const int r = buildTry(kind, job);
  if (job.jobUi) job.jobUi->endTry();
  if (job.writeFailed) fatal = RunEnd::WriteFailed;
  else if (r == kSearchRefused) fatal = RunEnd::Refused;
  return r;
}

}  // namespace

std::string buildStatusLine(int written, int tries) {
  char line[160];
  std::snprintf(line, sizeof line, "Building: Saved: %d  try %d    Stop with the Ecs-key          ",
                written, tries);
  return line;
}

void JobUi::startTry(std::int64_t timeoutMs, std::int64_t stepLimit) {
  m_timedOut = false;
  m_deadlineMs = timeoutMs > 0 ? m_ticks->nowMs() + timeoutMs : 0;
  m_polls = 0;
  m_pollLimit = stepLimit > 0 ? (stepLimit + 127) / 128 : 0;
}

std::int64_t lubyTerm(std::int64_t k) {
  if (k < 1) return 1;
  // With 2^n - 1 the smallest such number >= k: term k is 2^(n-1) when k = 2^n - 1, else the
  // term at k - (2^(n-1) - 1).
  for (;;) {
    int n = 1;
    while (n < 63 && (std::int64_t{1} << n) - 1 < k) ++n;
    if (n >= 63) return std::int64_t{1} << 62;
    if (k == (std::int64_t{1} << n) - 1) return std::int64_t{1} << (n - 1);
    k -= (std::int64_t{1} << (n - 1)) - 1;
  }
}

std::int64_t tryStepLimit(const BuildRunOptions& options, std::int64_t k) {
  if (options.tryStepUnit <= 0) return 0;
  const std::int64_t term = lubyTerm(k);
  constexpr std::int64_t kMax = std::int64_t{1} << 62;
  return term > kMax / options.tryStepUnit ? kMax : options.tryStepUnit * term;
}

Answer JobUi::message(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_base.message(text, caption, buttons, icon);
}

void JobUi::status(std::string_view text) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_base.status(text);
}

void JobUi::beep() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_base.beep();
}

void JobUi::showCursor(bool visible) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_base.showCursor(visible);
}

int JobUi::pollKey() {
  if (m_stopAll.load()) return keys::Escape;
  if (m_deadlineMs != 0 && m_ticks->nowMs() >= m_deadlineMs) {
    m_timedOut = true;
    return keys::Escape;
  }
  if (m_pollLimit != 0 && ++m_polls > m_pollLimit) {
    m_timedOut = true;
    return keys::Escape;
  }
  std::lock_guard<std::mutex> lock(m_lock);
  const int key = m_base.pollKey();
  if (key == keys::Escape) m_stopAll.store(true);
  return key;
}

void JobUi::drawProgress(const ProgressView& view) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_base.drawProgress(view);
}

namespace {

// The files in the saving place after a write, for the 600-file warning. Called under the output
// lock.
int filesInSavingPlace(BuildState& state, const std::string& place) {
  const auto now = std::chrono::steady_clock::now();
  const int written = state.writtenCount;
  const int since = written - state.countedAtWritten;
  if (place != state.countedPlace || since <= 0 || since > 64 ||
      now - state.countedWhen > std::chrono::seconds(1)) {
    state.countedPlace = place;
    state.countedFiles = countFilesHere(place);
    state.countedAtWritten = written;
    state.countedWhen = now;
    return state.countedFiles;
  }
  return state.countedFiles + since;
}

// Announces the files written whose number no write underway precedes. Called under the output
// lock.
void announceWritten(BuildJob& job) {
  BuildState& state = job.state;
  const int lowest = state.numbersUnderway.empty() ? INT_MAX : *state.numbersUnderway.begin();
  while (!state.writtenUnannounced.empty() && state.writtenUnannounced.begin()->first < lowest) {
    state.lastWrittenFile = std::move(state.writtenUnannounced.begin()->second);
    state.writtenUnannounced.erase(state.writtenUnannounced.begin());
    job.host.crosswordWritten(state.lastWrittenFile);
  }
}

}  // namespace

bool publishCrossword(BuildJob& job, const Simpelarr& grid) {
  BuildState& state = job.state;
  const bool limited = job.jobUi && state.simpleMode;
  {
    std::lock_guard<std::mutex> lock(state.outputLock);
    // Jobs running side by side finish their tries after the limit was reached by the others;
    // what they found beyond the limit is not wanted.
    if (limited && state.writtenCount + state.writesUnderway >= state.buildLimit) return false;
    ++state.writesUnderway;
  }
  // Each number is handed out once, so the jobs write side by side without waiting; a number
  // whose name was taken already is given up when the next is asked for.
  int mine = -1;
  const auto nextNumber = [&]() {
    std::lock_guard<std::mutex> lock(state.outputLock);
    if (mine >= 0) state.numbersUnderway.erase(mine);
    mine = state.outputCounter == INT_MAX ? -1 : state.outputCounter++;
    if (mine >= 0) state.numbersUnderway.insert(mine);
    announceWritten(job);
    return mine;
  };
  const std::string name = writeNextBasicCrossword(rowsOf(grid), grid.width(), grid.height(),
                                                   job.savingPlace, nextNumber, job.ui());
  bool tooMany = false;
  {
    std::lock_guard<std::mutex> lock(state.outputLock);
    --state.writesUnderway;
    if (mine >= 0) state.numbersUnderway.erase(mine);
    if (name.empty()) {
      announceWritten(job);
      job.writeFailed = true;
      return false;
    }
    state.writtenUnannounced.emplace(mine, joinDir(job.savingPlace, name));
    ++state.writtenCount;
    announceWritten(job);
    if (limited && state.writtenCount >= state.buildLimit) job.jobUi->requestStop();
    if (!(job.jobUi && state.fileWarningShown)) {
      tooMany = filesInSavingPlace(state, job.savingPlace) > kFileWarningLimit;
      if (tooMany && job.jobUi) state.fileWarningShown = true;
    }
  }
  if (tooMany) job.ui().message(kTooManyFilesText, kTooManyFilesCaption, Buttons::Ok, Icon::Stop);
  return true;
}

int allLettersBuild(BuildJob& job) { return lettersBuild(job, false); }

int givenLettersBuild(BuildJob& job) { return lettersBuild(job, true); }

int forcedWordsBuild(BuildJob& job) {
  beginTry(job);
  UiPort& ui = job.ui();
  Simpelarr grid(ui);
  if (!grid.fromModel(job.model.grid, false)) return kSearchRefused;
  ++job.state.tryCount;

  bool placed = false;
  for (int attempt = 0; attempt < kPlaceAttempts && !placed; ++attempt) {
    Simpelarr trial(ui);
    trial.copy(grid);
    if (placeForcedWords(trial, job.forcedWords, 0, job.search.random())) {
      grid = std::move(trial);
      placed = true;
    }
  }
  if (!placed) return -1;

  showProgress(job, grid, "Tvang start:");
  Simpelarr walkGrid(ui);
  walkGrid.copy(grid);
  makeAutomaticWalk(job.walk, walkGrid);

  showProgress(job, grid, job.search.lastStatus());
  const int r = searchGrid(job, grid, false);
  if (r > 0) {
    if (!gridIsComplete(grid, ui)) return kSearchRefused;
    publishCrossword(job, grid);
    grid.toModel(job.model.grid);
  }
  return r;
}

int buildTry(BuildKind kind, BuildJob& job) {
  switch (kind) {
    case BuildKind::AllLetters: return allLettersBuild(job);
    case BuildKind::GivenLetters: return givenLettersBuild(job);
    case BuildKind::ForcedWords: return forcedWordsBuild(job);
  }
  return 0;
}

std::optional<RunEnd> checkRun(BuildKind kind, BuildJob& job, const BuildRunOptions& options) {
  UiPort& ui = job.ui();
  if (!job.walk.exists()) {
    ui.message(kNoWalkText, kNoWalkCaption);
    return RunEnd::NoWalk;
  }
  if (kind == BuildKind::ForcedWords) {
    job.forcedWords.clear();
    if (options.showForcedWordDialog) {
      ForcedWordDialogData data =
          openForcedWordDialog(options.tvangPath, job.state.forcedWords, job.language, ui);
      if (!job.host.showForcedWordDialog(data)) return RunEnd::Cancelled;
      acceptForcedWordDialog(data, options.tvangPath, job.state.forcedWords, ui);
    }
    if (!job.state.forcedWords.useFile) {
      readTvangFile(options.tvangPath, job.language, job.forcedWords, ui);
      // Words that can never all stand would make every try fail at once, thousands of times
      // a second, for as long as the run is let go on.
      if (!forcedWordsFitModel(job.forcedWords, job.model.grid, job.language, ui))
        return RunEnd::Refused;
    }
  } else if (options.engine == SearchEngine::Walk &&
             !walkFillsModel(job.walk, job.model.grid, kind == BuildKind::GivenLetters, ui)) {
    return RunEnd::Refused;
  }
  return std::nullopt;
}

RunEnd runBuild(BuildKind kind, BuildJob& job, const BuildRunOptions& options) {
  if (const std::optional<RunEnd> refused = checkRun(kind, job, options)) return *refused;
  return runCheckedBuild(kind, job, options);
}

RunEnd runCheckedBuild(BuildKind kind, BuildJob& job, const BuildRunOptions& options) {
  UiPort& ui = job.ui();
  EngineForRun engine(job, options.engine);
  lowerPriority(job);
  ui.showCursor(false);
  ui.status(kBuildingStatus);

  RunEnd end = RunEnd::Stopped;
  for (std::int64_t tries = 0;; ++tries) {
    if (kind == BuildKind::ForcedWords && job.state.forcedWords.useFile && tries % 5 == 0 &&
        !drawForcedWords(job, options)) {
      end = RunEnd::SourceFailed;
      break;
    }
    std::optional<RunEnd> fatal;
    const int r = limitedTry(kind, job, options, tries + 1, fatal);
    if (fatal) {
      end = *fatal;
      break;
    }
    if (r < kInterruptBelow && !stoppedByDeadline(job) && !askToGoOn(job, options)) break;
    if (ui.pollKey() != keys::None && !askToGoOn(job, options)) break;
    if (job.state.simpleMode && job.state.writtenCount >= job.state.buildLimit) {
      end = RunEnd::LimitReached;
      break;
    }
  }
  ui.status("");
  ui.showCursor(true);
  // Both builds copy each crossword's letters into the model, so a plain save must not
  // overwrite the template's model file with a filled grid.
  if (kind == BuildKind::AllLetters || kind == BuildKind::ForcedWords) {
    job.model.modified = true;
    job.model.untitled = true;
  }
  return end;
}

RunEnd runCountedBuild(int count, BuildJob& job, const BuildRunOptions& options) {
  UiPort& ui = job.ui();
  BuildState& state = job.state;
  state.writtenCount = 0;
  if (count <= 0) return RunEnd::LimitReached;
  state.buildLimit = count - 1;
  if (!job.walk.exists()) {
    ui.message(kNoWalkText, kNoWalkCaption);
    return RunEnd::NoWalk;
  }
  const BuildKind kind = state.respectGivenLetters ? BuildKind::GivenLetters : BuildKind::AllLetters;
  EngineForRun engine(job, options.engine);
  // The arc search fills slots in an order of its own; only the walk search follows the walk.
  if (options.engine == SearchEngine::Walk &&
      !walkFillsModel(job.walk, job.model.grid, kind == BuildKind::GivenLetters, ui))
    return RunEnd::Refused;
  ui.showCursor(false);
  RunEnd end = RunEnd::Stopped;
  for (std::int64_t tries = 1;; ++tries) {
    state.setLastWritten("");
    std::optional<RunEnd> fatal;
    const int r = limitedTry(kind, job, options, tries, fatal);
    if (fatal) {
      end = *fatal;
      break;
    }
    if (r < kInterruptBelow && !stoppedByDeadline(job)) {
      job.host.repaint();
      if (!askToGoOn(job, options)) break;
    }
    if (r > 0) {
      const bool last = state.writtenCount > state.buildLimit;
      job.host.handOver(state.lastWritten(), last);
      if (last) {
        end = RunEnd::LimitReached;
        break;
      }
    }
    if (ui.pollKey() != keys::None && !askToGoOn(job, options)) break;
    if (state.simpleMode && state.writtenCount > state.buildLimit) {
      end = RunEnd::LimitReached;
      break;
    }
  }
  ui.showCursor(true);
  return end;
}

}  // namespace ravlo
