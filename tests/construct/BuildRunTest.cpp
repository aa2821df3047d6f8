// Build tries and run loops: files written, counters, questions and the forced words, checked
// file by file against the model and the word list.
#include "construct/Build.h"

#include <gtest/gtest.h>

#include <memory>

#include "construct/BuildOutput.h"
#include "construct/BuildTestSupport.h"
#include "support/FakeUi.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::ScratchDir;

// Path of the small word list shared by the build tests.
const std::string& kWords = test::kBuildWords;

// The store is loaded once and shared by every Rig's search.
const BogPoint& store() { return test::buildWordStore(); }

// The upper-cased words of the same list, read once. The file checks use them apart from the store
// the builder searched.
const std::set<std::string>& wordSet() {
  static const std::set<std::string> s = test::readWordSet(kWords);
  return s;
}

// A ring of four three-letter words around one clue square: easy for any list of short words.
const std::vector<std::string> kRing = {"...", ".#.", "..."};
// Two words of four letters over three of three and one of two.
const std::vector<std::string> kDoubleRing = {"....", ".#..", "...."};

// A host that records what the build tells it. lowerPriority returns the priority field, which
// decides whether a priority message appears; Lowered gives none.
class RecordingHost : public BuildHost {
public:
  Priority priority = Priority::Lowered;
  bool dialogOk = true;
  std::string dialogWords;  // replaces the dialog's words when set
  std::vector<std::string> written;
  // Each handed-over path with its activate flag, in the order the run handed them over.
  std::vector<std::pair<std::string, bool>> handedOver;

  Priority lowerPriority() override { return priority; }
  // An empty dialogWords leaves the dialog data as the build filled it. dialogOk false acts as a
  // cancelled dialog.
  bool showForcedWordDialog(ForcedWordDialogData& data) override {
    if (!dialogWords.empty()) data.words = dialogWords;
    return dialogOk;
  }
  void crosswordWritten(const std::string& path) override { written.push_back(path); }
  void handOver(const std::string& path, bool activate) override { handedOver.emplace_back(path, activate); }
};

// Everything a job needs, over a model given as picture rows.
struct Rig {
  // Members are built in declaration order. modelRows comes before model, and model, language,
  // walk, search, state, host and dir all come before job, which holds references to them. Moving
  // job higher would bind it to unbuilt members.
  explicit Rig(std::vector<std::string> rows, std::uint64_t seed = 1)
      : modelRows(std::move(rows)), model(test::makeModel(modelRows)),
        search(store(), language, ui, seed),
        job{model, language, walk, search, state, host, dir.str(), {}, false, nullptr} {
    // An automatic walk is made for each model, so tests that need another walk overwrite it.
    EXPECT_TRUE(automaticWalkCommand(walk, model.grid, ui));
    state.simpleMode = true;
    // Messages from making the walk are dropped, so each test sees only what the run said.
    ui.messages.clear();
  }
  // Every file of the saving place, checked.
  void expectValidFiles(size_t count, bool keepGiven = true) {
    // The count is checked first, and the ASSERT stops before per-file checks on a wrong
    // directory.
    const auto names = dir.names();
    ASSERT_EQ(names.size(), count);
    for (const auto& n : names) EXPECT_EQ(test::checkBasicCrossword(dir.read(n), modelRows, wordSet(), keepGiven), "") << n;
  }

  std::vector<std::string> modelRows;
  ScratchDir dir;
  FakeUi ui;
  Language language;
  GridDocument model;
  Walk walk;
  SearchContext search;
  BuildState state;
  RecordingHost host;
  BuildJob job;
};

// With buildLimit 3 the run stops after three written files, named in counter order from
// x4_000.003. tryCount may exceed 3 because a try can fail without writing.
TEST(BuildRun, SimpleModeWritesExactlyTheLimitOfValidFilesInCounterOrder) {
  Rig rig(kDoubleRing);
  rig.state.buildLimit = 3;
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::LimitReached);
  rig.expectValidFiles(3, false);
  EXPECT_EQ(rig.dir.names(), (std::vector<std::string>{"x4_000.003", "x4_001.003", "x4_002.003"}));
  EXPECT_EQ(rig.host.written.back(), rig.dir.file("x4_002.003"));
  EXPECT_EQ(rig.state.lastWritten(), rig.dir.file("x4_002.003"));
  EXPECT_EQ(rig.state.writtenCount, 3);
  EXPECT_GE(rig.state.tryCount, 3);
  // The model holds the letters of the last crossword and asks for a new name when saved.
  EXPECT_EQ(rig.model.grid.rowText(1, 1), rig.dir.read("x4_002.003").substr(4, 4));
  EXPECT_TRUE(rig.model.modified);
  EXPECT_TRUE(rig.model.untitled);
  // The status reads building during the run and is cleared at its end, and the cursor is shown
  // again.
  EXPECT_EQ(rig.ui.statuses.front(), kBuildingStatus);
  EXPECT_EQ(rig.ui.statuses.back(), "");
  EXPECT_TRUE(rig.ui.cursorVisible);
  EXPECT_TRUE(rig.ui.messages.empty());
}

// The taken name x3_000.003 is stepped over and left as it was. outputCounter ends at 2 because
// both 0 and 1 were drawn.
TEST(BuildRun, LimitOneStopsAfterOneFileAndSkipsAnExistingName) {
  Rig rig(kRing);
  rig.dir.write("x3_000.003", "someone else's");
  rig.state.buildLimit = 1;
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::LimitReached);
  EXPECT_EQ(rig.dir.read("x3_000.003"), "someone else's");
  EXPECT_EQ(rig.dir.names(), (std::vector<std::string>{"x3_000.003", "x3_001.003"}));
  EXPECT_EQ(test::checkBasicCrossword(rig.dir.read("x3_001.003"), kRing, wordSet()), "");
  EXPECT_EQ(rig.state.outputCounter, 2);
}

// In a given-letters run the model grid stays as it was, and so does its untitled flag, which is
// set false first so a change would show.
TEST(BuildRun, GivenLettersStayInTheFilesAndTheModelIsUnchanged) {
  const std::vector<std::string> rows = {"C...", ".#..", "...T"};
  Rig rig(rows);
  const CellGrid before = rig.model.grid;
  rig.model.untitled = false;
  rig.state.buildLimit = 2;
  EXPECT_EQ(runBuild(BuildKind::GivenLetters, rig.job), RunEnd::LimitReached);
  rig.expectValidFiles(2, true);
  EXPECT_EQ(rig.model.grid, before);
  EXPECT_FALSE(rig.model.untitled);
}

// Clearing the walk makes the run stop before any try, with one message and no file.
TEST(BuildRun, WithoutAWalkNothingIsBuilt) {
  Rig rig(kRing);
  rig.walk.clear();
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::NoWalk);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text, kNoWalkText);
  EXPECT_EQ(rig.ui.messages[0].caption, "Ones again");
  EXPECT_TRUE(rig.dir.names().empty());
}

// Without simple mode no limit ends the run, so only the No answer stops it.
TEST(BuildRun, EscAsksMakingMoreAndNoEndsTheRun) {
  Rig rig(kDoubleRing);
  rig.state.simpleMode = false;  // only the user ends this run
  rig.search.setStepCounter(127);  // the first search step polls the keys
  rig.ui.keys = {keys::Escape};
  rig.ui.answers = {Answer::No};
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::Stopped);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text, "The building process was interupted\nWould you like to continue ?");
  EXPECT_EQ(rig.ui.messages[0].caption, "Making more?");
  EXPECT_EQ(rig.ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_TRUE(rig.dir.names().empty());
  EXPECT_TRUE(rig.ui.cursorVisible);
}

// The Yes answer resumes the run, and it still stops at the limit of 2 with valid files.
TEST(BuildRun, AKeyBetweenTriesAsksAndYesGoesOn) {
  Rig rig(kRing);
  rig.state.buildLimit = 2;
  // The searches of this tiny grid never reach 128 steps, so the key is seen between tries.
  rig.ui.keys = {'x'};
  rig.ui.answers = {Answer::Yes};
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::LimitReached);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].caption, "Making more?");
  rig.expectValidFiles(2, false);
}

// Each failing priority result gives exactly one message with its own text and caption. The run
// still writes its one file.
TEST(BuildRun, PriorityFailuresAreToldAndTheRunGoesOn) {
  for (auto [priority, text, caption] :
       {std::tuple{BuildHost::Priority::NoProcess, "ProcessID var null", "F\xF8rste \xF8v for prioritet"},
        std::tuple{BuildHost::Priority::Failed, "SetPriorityCLASS virkede ikke", "\xD8V"}}) {
    Rig rig(kRing);
    rig.host.priority = priority;
    rig.state.buildLimit = 1;
    EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::LimitReached);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text, text);
    EXPECT_EQ(rig.ui.messages[0].caption, caption);
    EXPECT_EQ(rig.dir.names().size(), 1u);
  }
}

// The first failed write ends the run at once, even though five files were allowed, so only one
// message appears and nothing is counted.
TEST(BuildRun, AnUnwritableSavingPlaceEndsTheRunAfterOneMessage) {
  Rig rig(kRing);
  rig.job.savingPlace = rig.dir.file("gone");
  rig.state.buildLimit = 5;
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::WriteFailed);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].caption, "Unlegal filename");
  EXPECT_EQ(rig.state.writtenCount, 0);
  EXPECT_EQ(rig.state.lastWritten(), "");
  EXPECT_TRUE(rig.dir.names().empty());
}

// The warnings do not stop the run: all three files are written.
TEST(BuildRun, OverSixHundredFilesEveryCrosswordWarns) {
  Rig rig(kRing);
  for (int i = 0; i < 598; ++i) rig.dir.write("other" + std::to_string(i), "");
  rig.state.buildLimit = 3;
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job), RunEnd::LimitReached);
  // 599 files count 600: no warning; 600 and 601 files count above 600: one warning each.
  ASSERT_EQ(rig.ui.messages.size(), 2u);
  for (const auto& m : rig.ui.messages) {
    EXPECT_EQ(m.text, "You have put oer 600 basic crossword in your output-directory\ndelete som or change output-directory");
    EXPECT_EQ(m.caption, "Warning");
    // The warnings use a stop icon.
    EXPECT_EQ(m.icon, Icon::Stop);
  }
  EXPECT_EQ(rig.state.writtenCount, 3);
}

// Only the last handed-over crossword is activated. After a count of 3, buildLimit is left at 2.
TEST(BuildRun, CountedBuildHandsEveryCrosswordOverAndActivatesForTheLast) {
  Rig rig(kRing);
  EXPECT_EQ(runCountedBuild(3, rig.job), RunEnd::LimitReached);
  ASSERT_EQ(rig.host.handedOver.size(), 3u);
  EXPECT_FALSE(rig.host.handedOver[0].second);
  EXPECT_FALSE(rig.host.handedOver[1].second);
  EXPECT_TRUE(rig.host.handedOver[2].second);
  EXPECT_EQ(rig.host.handedOver[2].first, rig.dir.file("x3_002.003"));
  EXPECT_EQ(rig.state.buildLimit, 2);
  rig.expectValidFiles(3, false);
  // A count of 0 writes nothing and resets writtenCount to 0.
  EXPECT_EQ(runCountedBuild(0, rig.job), RunEnd::LimitReached);
  EXPECT_EQ(rig.state.writtenCount, 0);
  EXPECT_EQ(rig.dir.names().size(), 3u);
}

// A plain substring search over the file. It finds a word only where it stands across in one row.
bool holdsWord(const std::string& file, const std::string& word) {
  return file.find(word) != std::string::npos;
}

// In kDoubleRing the only four-letter slots are the two rows, so LIME must stand across and
// holdsWord can find it. The dialog's words are saved to tvangPath as typed.
TEST(BuildRun, ForcedWordsFromTheDialogStandInEveryCrossword) {
  Rig rig(kDoubleRing);
  rig.host.dialogWords = "lime";
  rig.state.forcedWords.useFile = false;
  rig.state.buildLimit = 3;
  BuildRunOptions options;
  options.tvangPath = rig.dir.file("tvang.txt");
  EXPECT_EQ(runBuild(BuildKind::ForcedWords, rig.job, options), RunEnd::LimitReached);
  EXPECT_EQ(rig.dir.read("tvang.txt"), "lime\n");
  std::set<std::string> extra = wordSet();
  extra.insert("LIME");  // the forced word need not be in the dictionary
  int files = 0;
  for (const auto& n : rig.dir.names()) {
    if (n == "tvang.txt") continue;
    ++files;
    EXPECT_EQ(test::checkBasicCrossword(rig.dir.read(n), kDoubleRing, extra, false), "") << n;
    EXPECT_TRUE(holdsWord(rig.dir.read(n), "LIME")) << rig.dir.read(n);
  }
  EXPECT_EQ(files, 3);
}

// A cancelled dialog ends the run before any try.
TEST(BuildRun, ForcedWordsDialogCancelBuildsNothing) {
  Rig rig(kRing);
  rig.host.dialogOk = false;
  BuildRunOptions options;
  options.tvangPath = rig.dir.file("tvang.txt");
  EXPECT_EQ(runBuild(BuildKind::ForcedWords, rig.job, options), RunEnd::Cancelled);
  EXPECT_TRUE(rig.dir.names().empty());
  EXPECT_EQ(rig.state.tryCount, 0);
}

// ELEPHANT has eight letters and no slot of kRing is longer than three, so each direct try returns
// -1. Each try still counts in tryCount.
TEST(BuildRun, AForcedWordLongerThanEverySlotFailsEveryTry) {
  Rig rig(kRing);
  rig.job.forcedWords.add("ELEPHANT");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(forcedWordsBuild(rig.job), -1);
  EXPECT_EQ(rig.state.tryCount, 3);
  EXPECT_TRUE(rig.dir.names().empty());
}

// The fields set are {useFile, drawCount, path}. Only LIME and MILE have four letters, so
// drawCount falls from 5 to 2 and both words are in every file. Clock seeding is off so the draws
// repeat from run to run.
TEST(BuildRun, ForcedWordsDrawnFromAWordFileLowerTheCount) {
  Rig rig(kDoubleRing);
  rig.dir.write("list.txt", "lime\nmile\nelephant\n");
  rig.state.forcedWords = {true, 5, rig.dir.file("list.txt")};
  rig.state.buildLimit = 2;
  BuildRunOptions options;
  options.showForcedWordDialog = false;
  options.seedDrawsFromClock = false;
  EXPECT_EQ(runBuild(BuildKind::ForcedWords, rig.job, options), RunEnd::LimitReached);
  EXPECT_EQ(rig.state.forcedWords.drawCount, 2);  // only LIME and MILE fit a slot
  for (const auto& n : rig.dir.names()) {
    if (n == "list.txt") continue;
    const std::string f = rig.dir.read(n);
    EXPECT_TRUE(holdsWord(f, "LIME") && holdsWord(f, "MILE")) << f;
  }
}

// The only word cannot fit, so the run ends before any try. The message caption is the word file's
// path.
TEST(BuildRun, AWordFileWithNothingThatFitsEndsTheRun) {
  Rig rig(kRing);
  rig.dir.write("list.txt", "elephant\n");
  rig.state.forcedWords = {true, 1, rig.dir.file("list.txt")};
  BuildRunOptions options;
  options.showForcedWordDialog = false;
  EXPECT_EQ(runBuild(BuildKind::ForcedWords, rig.job, options), RunEnd::SourceFailed);
  EXPECT_EQ(rig.state.tryCount, 0);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].caption, rig.dir.file("list.txt"));
}

// A walk of the top row of kRing alone: the column down the left side is the first slot it
// leaves blank.
Walk topRowWalk() {
  // The only stop fills the top row across from column 0, row 0. The stop with column -1 marks the
  // end of the walk.
  Walk w;
  Vejstop s;
  s.column = 0;
  s.row = 0;
  s.direction = kHorizontal;
  w.stops.push_back(s);
  Vejstop end;
  end.column = -1;
  w.stops.push_back(end);
  return w;
}

// Slot positions are shown counting from 1, so column 0, row 0 reads "column 1, row 1".
constexpr std::string_view kTopRowRefusal =
    "No stop of the walk fills the slot of 3 squares down from column 1, row 1\n"
    "Make a new walk for this model";

// The key makes a run that does go on end after its first try instead of running for ever.
TEST(BuildRunWalk, AWalkThatMissesASlotIsRefusedBeforeAnyTry) {
  // Both build kinds check the walk against the model before the first try and give the same
  // refusal.
  for (const BuildKind kind : {BuildKind::AllLetters, BuildKind::GivenLetters}) {
    Rig rig(kRing);
    rig.walk = topRowWalk();
    rig.ui.keys = {'x'};
    BuildRunOptions options;
    options.askToContinue = false;
    EXPECT_EQ(runBuild(kind, rig.job, options), RunEnd::Refused);
    EXPECT_TRUE(rig.dir.names().empty());
    EXPECT_EQ(rig.state.writtenCount, 0);
    EXPECT_EQ(rig.state.tryCount, 0);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text, kTopRowRefusal);
    EXPECT_EQ(rig.ui.messages[0].caption, "Cannot build");
  }
  // The counted build refuses the same walk and hands nothing over.
  Rig counted(kRing);
  counted.walk = topRowWalk();
  EXPECT_EQ(runCountedBuild(2, counted.job), RunEnd::Refused);
  EXPECT_TRUE(counted.dir.names().empty());
  EXPECT_TRUE(counted.host.handedOver.empty());
}

// Calling allLettersBuild directly skips the walk check, so the search runs, leaves the left
// column blank and returns kSearchRefused.
TEST(BuildRunWalk, ATryThatLeavesABlankSquareWritesAndCountsNothing) {
  Rig rig(kRing);
  rig.walk = topRowWalk();
  EXPECT_EQ(allLettersBuild(rig.job), kSearchRefused);
  EXPECT_TRUE(rig.dir.names().empty());
  EXPECT_EQ(rig.state.writtenCount, 0);
  EXPECT_TRUE(rig.host.written.empty());
  EXPECT_EQ(rig.state.lastWritten(), "");
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text,
            "The search left the slot of 3 squares down from column 1, row 1 unfilled");
  // The model keeps its blank squares: nothing of the unfinished grid is copied into it.
  EXPECT_EQ(rig.model.grid.square(1, 2)->letter, 0);
}

// The bottom row ABC is all given, so with given letters on it needs no stop. With them off, its
// across slot lacks one.
TEST(BuildRunWalk, GivenLettersNeedNoStopForASlotTheyFill) {
  const GridDocument model = test::makeModel({"...", ".#.", "ABC"});
  FakeUi ui;
  Walk walk = topRowWalk();
  // The top row and the two columns; the bottom row is all given.
  Vejstop left;
  left.column = 0;
  left.row = 0;
  left.direction = kVertical;
  Vejstop right = left;
  right.column = 2;
  // The two down stops go after the top-row stop and before the end marker, which must stay last.
  walk.stops.insert(walk.stops.begin() + 1, {left, right});
  EXPECT_TRUE(walkFillsModel(walk, model.grid, true, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(walkFillsModel(walk, model.grid, false, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "No stop of the walk fills the slot of 3 squares across from column 1, row 3\n"
            "Make a new walk for this model");
}

// Column 7 is past the three-wide model. Stops are counted from 1 in the message.
TEST(BuildRunWalk, AStopOutsideTheModelIsRefused) {
  Rig rig(kRing);
  Vejstop outside;
  outside.column = 7;
  outside.row = 0;
  rig.walk.stops.insert(rig.walk.stops.begin(), outside);
  rig.ui.keys = {'x'};
  BuildRunOptions options;
  options.askToContinue = false;
  EXPECT_EQ(runBuild(BuildKind::AllLetters, rig.job, options), RunEnd::Refused);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text,
            "Stop 1 of the walk lies outside the model\nWalk and model has to be related");
}

// modified and untitled are set false first, so the two filling kinds show as setting them and the
// given-letters kind as leaving them.
TEST(BuildRun, ForcedWordsRunMarksTheModelAsTheAllLettersRunDoes) {
  for (const BuildKind kind : {BuildKind::AllLetters, BuildKind::ForcedWords, BuildKind::GivenLetters}) {
    Rig rig(kDoubleRing);
    rig.host.dialogWords = "lime";
    rig.state.forcedWords.useFile = false;
    rig.state.buildLimit = 1;
    rig.model.modified = false;
    rig.model.untitled = false;
    BuildRunOptions options;
    options.tvangPath = rig.dir.file("tvang.txt");
    EXPECT_EQ(runBuild(kind, rig.job, options), RunEnd::LimitReached);
    // The given-letters build leaves the model as it was; the others fill it.
    const bool filled = kind != BuildKind::GivenLetters;
    EXPECT_EQ(rig.model.modified, filled) << static_cast<int>(kind);
    EXPECT_EQ(rig.model.untitled, filled) << static_cast<int>(kind);
  }
}

// Each bad list is refused before any try, with the offending words upper-cased. kRing has four
// three-letter slots, so five such words are too many. "\r\n" separates words like a plain line
// break.
TEST(BuildRun, ForcedWordsThatCannotStandEndTheRunAtOnceNamingThem) {
  struct Row {
    std::string words;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"elephant\r\nten", "These words fit no word slot of the model: ELEPHANT"},
      {"ten\r\nten", "These words stand twice in the list: TEN"},
      {"ten\r\nnet\r\ntan\r\nant\r\nsat", "More 3-letter words than the 4 word slots of that length"},
      {"t n", "These words hold characters that are no letters of English: T N"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.words);
    Rig rig(kRing);
    rig.host.dialogWords = row.words;
    rig.state.forcedWords.useFile = false;
    rig.ui.keys = {'x'};
    BuildRunOptions options;
    options.askToContinue = false;
    options.tvangPath = rig.dir.file("tvang.txt");
    EXPECT_EQ(runBuild(BuildKind::ForcedWords, rig.job, options), RunEnd::Refused);
    EXPECT_EQ(rig.state.tryCount, 0);
    ASSERT_EQ(rig.ui.messages.size(), 1u);
    EXPECT_EQ(rig.ui.messages[0].text, row.message);
    EXPECT_EQ(rig.ui.messages[0].caption, "Cannot build");
  }
}

}  // namespace
}  // namespace ravlo
