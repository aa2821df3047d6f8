// Build jobs side by side: unique names in counter order, valid files, the limit, stops and
// try deadlines.
#include "construct/BuildJobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "construct/BuildOutput.h"
#include "construct/BuildTestSupport.h"
#include "support/FakeUi.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::ScratchDir;

const std::string& kWords = test::kBuildWords;
const std::vector<std::string> kRows = {"....", ".#..", "...."};

const BogPoint& store() { return test::buildWordStore(); }

class Host : public QuietBuildHost {
public:
  std::vector<std::string> written;  // under the output lock: no lock of its own needed
  void crosswordWritten(const std::string& path) override { written.push_back(path); }
};

// A UI port that can be polled from several threads: Esc once `escAfter` polls have been made.
class CountingUi : public FakeUi {
public:
  int escAfter = -1;
  int pollKey() override { return ++pollCount == escAfter ? keys::Escape : keys::None; }
};

struct JobsRig {
  ScratchDir dir;
  GridDocument model = test::makeModel(kRows);
  Walk walk;
  FakeUi walkUi;
  Language language;
  BuildState state;
  Host host;
  BuildJobsSetup setup;
  JobsRig() {
    EXPECT_TRUE(automaticWalkCommand(walk, model.grid, walkUi));
    setup.savingPlace = dir.str();
    setup.options.askToContinue = false;
  }
  BuildJobsResult run(UiPort& ui) {
    return runBuildJobs(setup, model, walk, store(), language, state, host, ui);
  }
};

std::set<std::string> words() { return test::readWordSet(kWords); }

TEST(BuildJobs, TwoJobsWriteTheLimitOfValidFilesUnderUniqueNamesInCounterOrder) {
  JobsRig rig;
  FakeUi ui;
  rig.state.buildLimit = 12;
  rig.setup.jobs = 2;
  const BuildJobsResult r = rig.run(ui);
  EXPECT_EQ(r.end, RunEnd::LimitReached);
  EXPECT_EQ(r.written, 12);
  EXPECT_GE(r.tries, 12);
  const auto names = rig.dir.names();
  ASSERT_EQ(names.size(), 12u);
  const auto list = words();
  for (int i = 0; i < 12; ++i) {
    const std::string name = formatOutputName(4, i, 3);
    EXPECT_EQ(names[static_cast<size_t>(i)], name);
    EXPECT_EQ(rig.host.written[static_cast<size_t>(i)], rig.dir.file(name));
    EXPECT_EQ(test::checkBasicCrossword(rig.dir.read(name), kRows, list, false), "") << name;
  }
}

TEST(BuildJobs, OneJobAndTwoJobsWriteTheSameKindOfFiles) {
  const auto list = words();
  for (int jobs : {1, 2}) {
    JobsRig rig;
    FakeUi ui;
    rig.state.buildLimit = 4;
    rig.setup.jobs = jobs;
    rig.setup.seed = 99;
    EXPECT_EQ(rig.run(ui).end, RunEnd::LimitReached);
    ASSERT_EQ(rig.dir.names().size(), 4u) << jobs;
    for (const auto& n : rig.dir.names())
      EXPECT_EQ(test::checkBasicCrossword(rig.dir.read(n), kRows, list, false), "") << n;
  }
}

TEST(BuildJobs, EscStopsEveryJobAndLeavesOnlyWholeFiles) {
  JobsRig rig;
  CountingUi ui;
  ui.escAfter = 200;
  rig.state.simpleMode = false;  // nothing but the stop ends this run
  rig.setup.jobs = 2;
  const BuildJobsResult r = rig.run(ui);
  EXPECT_EQ(r.end, RunEnd::Stopped);
  const auto names = rig.dir.names();
  EXPECT_EQ(static_cast<int>(names.size()), r.written);
  EXPECT_EQ(rig.host.written.size(), names.size());
  const auto list = words();
  for (const auto& n : names) EXPECT_EQ(test::checkBasicCrossword(rig.dir.read(n), kRows, list, false), "") << n;
  EXPECT_TRUE(ui.messages.empty());  // the command line's run asks nothing
}

// The command line's runs warn of a full saving place once a run, not after every crossword
// (the window's run warns every time: see BuildRun).
TEST(BuildJobs, OverSixHundredFilesARunWarnsOnce) {
  JobsRig rig;
  for (int i = 0; i < 599; ++i) rig.dir.write("other" + std::to_string(i), "");
  rig.setup.jobs = 2;
  for (int run = 1; run <= 2; ++run) {
    FakeUi ui;
    rig.state.writtenCount = 0;
    rig.state.buildLimit = 6;
    EXPECT_EQ(rig.run(ui).end, RunEnd::LimitReached);
    ASSERT_EQ(ui.messages.size(), 1u) << "run " << run;
    EXPECT_EQ(ui.messages[0].caption, "Warning");
    EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  }
  EXPECT_EQ(rig.dir.names().size(), 599u + 12u);
}

TEST(BuildJobs, AnUnwritableSavingPlaceEndsAllJobs) {
  JobsRig rig;
  FakeUi ui;
  rig.setup.savingPlace = rig.dir.file("missing");
  rig.state.simpleMode = false;
  rig.setup.jobs = 2;
  EXPECT_EQ(rig.run(ui).end, RunEnd::WriteFailed);
  EXPECT_GE(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Unlegal filename");
  EXPECT_TRUE(rig.dir.names().empty());
}

TEST(BuildJobs, JobUiStopsATryAtItsDeadlineWithoutCallingItAStop) {
  FakeUi base;
  std::mutex lock;
  std::atomic<bool> stopAll{false};
  JobUi ui(base, lock, stopAll);
  ui.startTry(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(ui.pollKey(), keys::Escape);
  EXPECT_TRUE(ui.timedOut());
  EXPECT_FALSE(ui.stopped());
  ui.endTry();
  ui.startTry(0);
  EXPECT_EQ(ui.pollKey(), keys::None);
  EXPECT_FALSE(ui.timedOut());
  base.keys = {keys::Escape};
  EXPECT_EQ(ui.pollKey(), keys::Escape);
  EXPECT_TRUE(ui.stopped());  // a real Esc reaches every job
  EXPECT_EQ(ui.pollKey(), keys::Escape);
}

TEST(BuildJobs, JobUiGivesUpATryAfterItsStepLimit) {
  FakeUi base;
  std::mutex lock;
  std::atomic<bool> stopAll{false};
  JobUi ui(base, lock, stopAll);
  ui.startTry(0, 300);  // the search polls every 128 steps: three polls fit
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ui.pollKey(), keys::None);
  EXPECT_FALSE(ui.timedOut());
  EXPECT_EQ(ui.pollKey(), keys::Escape);
  EXPECT_TRUE(ui.timedOut());
  EXPECT_FALSE(ui.stopped());  // a given-up try stops no other job
  ui.startTry(0, 128);  // each try counts afresh
  EXPECT_EQ(ui.pollKey(), keys::None);
  EXPECT_FALSE(ui.timedOut());
  EXPECT_EQ(ui.pollKey(), keys::Escape);
  ui.endTry();  // between tries nothing is cut short
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ui.pollKey(), keys::None);
}

TEST(BuildJobs, RestartLimitsFollowTheLubySequence) {
  const std::vector<std::int64_t> luby = {1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, 1};
  for (size_t k = 1; k <= luby.size(); ++k) EXPECT_EQ(lubyTerm(static_cast<std::int64_t>(k)), luby[k - 1]) << k;
  EXPECT_EQ(lubyTerm(1023), 512);
  EXPECT_EQ(lubyTerm(1024), 1);
  EXPECT_EQ(lubyTerm(INT64_MAX), std::int64_t{1} << 62);  // capped, no overflow

  BuildRunOptions options;
  EXPECT_EQ(tryStepLimit(options, 7), 0);  // no restarts unless asked for
  options.tryStepUnit = 4096;
  EXPECT_EQ(tryStepLimit(options, 1), 4096);
  EXPECT_EQ(tryStepLimit(options, 7), 4 * 4096);
  options.tryStepUnit = INT64_MAX / 2;
  EXPECT_EQ(tryStepLimit(options, 7), std::int64_t{1} << 62);
}

// A clock that jumps a second at every look.
class JumpingTicks : public TickSource {
public:
  std::int64_t now = 0;
  std::int64_t nowMs() override { return now += 1000; }
};

TEST(BuildJobs, TriesThatPassTheirDeadlineAreGivenUpAndTheRunGoesOn) {
  JobsRig rig;
  std::mutex lock;
  std::atomic<bool> stopAll{false};
  FakeUi base;
  // Between tries the run polls the base port once: six quiet polls, then the user's Esc.
  base.keys = {keys::None, keys::None, keys::None, keys::None, keys::None, keys::None, keys::Escape};
  JumpingTicks ticks;
  JobUi jobUi(base, lock, stopAll, &ticks);
  SearchContext search(store(), rig.language, jobUi, 5);
  search.setStepCounter(127);  // every try's first step polls, and finds its deadline passed
  rig.state.simpleMode = false;
  BuildJob job{rig.model, rig.language, rig.walk, search, rig.state, rig.host, rig.dir.str(), {}, false, &jobUi};
  BuildRunOptions options;
  options.tryTimeoutMs = 500;
  EXPECT_EQ(runBuild(BuildKind::AllLetters, job, options), RunEnd::Stopped);
  EXPECT_EQ(rig.state.tryCount, 7);
  EXPECT_TRUE(rig.dir.names().empty());
  EXPECT_TRUE(base.messages.empty());  // given-up tries ask nothing, and neither does the stop
}

// A run that cannot start is refused before any job starts, so its reason is told once however
// many jobs were asked for.
TEST(BuildJobs, ARefusedRunIsToldOnceWhateverTheNumberOfJobs) {
  struct Row {
    const char* name;
    BuildKind kind;
    std::function<void(JobsRig&)> prepare;
    std::string messageStart;
    std::vector<std::string> files;  // in the saving place afterwards
  };
  const std::vector<Row> rows = {
      {"ForcedWordsThatFitNowhere", BuildKind::ForcedWords,
       [](JobsRig& rig) {
         rig.dir.write("tvang.txt", "elephant\r\nten\r\n");
         rig.state.forcedWords.useFile = false;
         rig.setup.options.showForcedWordDialog = false;
         rig.setup.options.tvangPath = rig.dir.file("tvang.txt");
       },
       "These words fit no word slot of the model: ELEPHANT", {"tvang.txt"}},
      {"WalkThatMissesSlots", BuildKind::AllLetters,
       [](JobsRig& rig) {
         rig.walk.stops.erase(rig.walk.stops.begin() + 1,
                              rig.walk.stops.begin() + static_cast<long>(rig.walk.endIndex()));
         rig.setup.options.engine = SearchEngine::Walk;
       },
       "No stop of the walk fills the slot of", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    JobsRig rig;
    row.prepare(rig);
    FakeUi ui;
    rig.state.buildLimit = 5;
    rig.setup.kind = row.kind;
    rig.setup.jobs = 2;
    EXPECT_EQ(rig.run(ui).end, RunEnd::Refused);
    EXPECT_EQ(rig.state.tryCount, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Cannot build");
    EXPECT_EQ(ui.messages[0].text.rfind(row.messageStart, 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(rig.dir.names(), row.files);
  }
}

}  // namespace
}  // namespace ravlo
