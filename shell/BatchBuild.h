// The build of the command line: basic crosswords from a template or named files into the saving
// place, several searches side by side, until enough are written or the run is stopped.
#pragma once

#include <atomic>
#include <optional>
#include <string>

// The search kinds (SearchEngine) a face chooses from.
#include "construct/FillSearch.h"
#include "ground/UiPort.h"
#include "shell/WordTools.h"

namespace ravlo {

// The UI port of the run, also told of each crossword written and of the run's start and end.
class BatchConsole : public UiPort {
public:
  // A crossword was written (its path); calls come in the order of the output counter.
  virtual void written(const std::string& path) = 0;
  // The run starts; its counts can be read while it lasts.
  virtual void runStarts(const std::atomic<int>& written, const std::atomic<int>& tries) = 0;
  virtual void runEnds() = 0;
};

struct BatchBuildRequest {
  std::optional<std::string> templatePath;
  // Each replaces what the template names.
  std::optional<std::string> model;
  std::optional<std::string> dictionary;
  std::optional<std::string> walk;
  std::optional<std::string> parameters;
  std::optional<std::string> output;    // the saving place (made when missing)
  std::optional<std::string> language;  // as typed after --lang
  std::optional<SearchEngine> engine;   // default: the template's, else arc
  std::optional<std::string> forced;    // the forced-words file
  long draw = -1;                       // with forced: words drawn from it (-1: all stand)
  long count = 1;
  long jobs = 1;
  long seed = -1;  // -1: a new one each run
  long timeoutSeconds = 10;
  std::optional<long> restartSteps;  // default: 4096 with the walk search, 0 with arc
  bool givenLetters = false;
  bool verbose = false;
};

enum class BatchStatus { Ran, BadUsage, Failed };

struct BatchBuildOutcome {
  BatchStatus status = BatchStatus::Failed;
  int written = 0;
  int tries = 0;
  std::string end;  // how the run ended, e.g. "done" or "stopped"
};

// Start-up messages (settings, registry, template) go to `diagnostics`, the run's to `console`;
// why a run cannot start is a remark.
BatchBuildOutcome runBatchBuild(const BatchBuildRequest& request, UiPort& diagnostics,
                                BatchConsole& console, const Remark& remark);

}  // namespace ravlo
