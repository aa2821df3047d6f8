// Several build jobs side by side: each on its own thread with its own copy of the model and
// the walk and its own search context, all over one shared, read-only vocabulary, writing into
// one saving place under one build state.
#pragma once

#include <cstdint>
#include <string>

#include "construct/Build.h"
#include "construct/FuzzyParameters.h"

namespace ravlo {

class BogPoint;

struct BuildJobsSetup {
  BuildKind kind = BuildKind::AllLetters;
  int jobs = 1;
  // Job i seeds its random numbers with seed + i.
  std::uint64_t seed = 1;
  FuzzyParameters parameters;
  std::string savingPlace;
  BuildRunOptions options;
};

struct BuildJobsResult {
  RunEnd end = RunEnd::Stopped;
  int written = 0;
  int tries = 0;
};

// Runs setup.jobs build runs at once until the state's build limit is reached (simple mode), a
// job meets an error, or the user stops them (Esc or Ctrl-C through the UI port's key poll).
// When one job ends, the others end too: their current tries are stopped through their key poll.
// The checks before the first try (runBuild's) are made once for all jobs, so a refusal is told
// once. The run options should not ask questions (askToContinue off): there is no one to answer a
// question of one job while the others go on. Messages reach `ui` one at a time.
BuildJobsResult runBuildJobs(const BuildJobsSetup& setup, const GridDocument& model,
                             const Walk& walk, const BogPoint& vocabulary,
                             const Language& language, BuildState& state, BuildHost& host,
                             UiPort& ui);

}  // namespace ravlo
