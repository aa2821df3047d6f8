// Build jobs on threads.
#include "construct/BuildJobs.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

// How much a job's ending says about the whole run: an error beats reaching the limit, which
// beats a plain stop.
int weight(RunEnd end) {
  switch (end) {
    case RunEnd::WriteFailed:
    case RunEnd::SourceFailed:
    case RunEnd::Refused:
    case RunEnd::NoWalk:
      return 3;
    case RunEnd::LimitReached:
      return 2;
    case RunEnd::Cancelled:
    case RunEnd::Stopped:
      return 1;
  }
  return 0;
}

}  // namespace

BuildJobsResult runBuildJobs(const BuildJobsSetup& setup, const GridDocument& model,
                             const Walk& walk, const BogPoint& vocabulary,
                             const Language& language, BuildState& state, BuildHost& host,
                             UiPort& ui) {
  const int n = std::max(setup.jobs, 1);
  std::mutex uiLock;
  std::atomic<bool> stopAll{false};
  std::vector<RunEnd> ends(static_cast<size_t>(n), RunEnd::Stopped);
  {
    std::lock_guard<std::mutex> lock(state.outputLock);
    state.fileWarningShown = false;
  }

  // The checks before the first try are the same for every job: they are made once, here, so
  // that a refusal is told once and not by each job, and every job starts from the forced words
  // they read.
  ForcedWordList checkedWords;
  {
    GridDocument modelCopy = model;
    Walk walkCopy = walk;
    SearchContext search(vocabulary, language, ui, setup.seed);
    BuildJob check{modelCopy, language, walkCopy, search, state, host, setup.savingPlace, {}, false, nullptr};
    if (const std::optional<RunEnd> refused = checkRun(setup.kind, check, setup.options)) {
      BuildJobsResult result;
      result.end = *refused;
      result.written = state.writtenCount;
      result.tries = state.tryCount;
      return result;
    }
    checkedWords = check.forcedWords;
  }

  auto work = [&](int index) {
    GridDocument myModel = model;
    Walk myWalk = walk;
    JobUi jobUi(ui, uiLock, stopAll);
    SearchContext search(vocabulary, language, jobUi,
                         setup.seed + static_cast<std::uint64_t>(index));
    search.setParameters(setup.parameters);
    BuildJob job{myModel, language, myWalk, search, state, host, setup.savingPlace, checkedWords, false, &jobUi};
    ends[static_cast<size_t>(index)] = runCheckedBuild(setup.kind, job, setup.options);
    // Whatever ended this job ends the others: the limit is reached, the user stopped, or
    // something is wrong that every job would meet.
    jobUi.requestStop();
  };

  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(n - 1));
  for (int i = 1; i < n; ++i) threads.emplace_back(work, i);
  work(0);
  for (std::thread& t : threads) t.join();

  BuildJobsResult result;
  for (RunEnd e : ends)
    if (weight(e) > weight(result.end)) result.end = e;
  if (state.simpleMode && state.writtenCount >= state.buildLimit &&
      weight(result.end) < weight(RunEnd::LimitReached))
    result.end = RunEnd::LimitReached;
  result.written = state.writtenCount;
  result.tries = state.tryCount;
  return result;
}

}  // namespace ravlo
