// Tests of the hand-over to the drawing program against the test drawing program: paths and
// activations as a build run sends them, starting it, the text editor when it cannot be had,
// and drawing programs that answer late, never, or vanish.
#include "shell/DrawingLink.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/Paths.h"
#include "platform/ProgramStart.h"
#include "shell/LinkListener.h"
#include "support/FakePenlowRun.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FakePenlow;
using test::PenlowLog;
using test::readPenlowLog;

constexpr std::int64_t kActiveWindow = 4242;

class DrawingLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(save);
    fs::create_directories(run);
  }
  // Drawing programs the hand-over started are this test's children: stopped here.
  void TearDown() override {
    for (const int pid : readPenlowLog(log).starts)
      if (::waitpid(pid, nullptr, WNOHANG) == 0) test::stopProcess(pid);
  }

  DrawingLinkOptions options(std::chrono::milliseconds sendWait = 5000ms) {
    DrawingLinkOptions o;
    o.socketDirectory = run;
    o.blockName = block.str();
    o.currentDirectory = save;
    o.startWait = 5000ms;
    o.sendWait = sendWait;
    o.raiseMainWindow = [this] { ++raises; };
    o.activeWindow = [] { return kActiveWindow; };
    o.openEditor = [this](const std::string& path) {
      edited.push_back(path);
      return true;
    };
    return o;
  }
  std::vector<std::string> penlowArgs(const std::vector<std::string>& extra = {}) const {
    return test::penlowArguments(run, block.str(), log, extra);
  }
  PenlowLog penlowLog() const { return readPenlowLog(log); }
  std::string crossword(int n) const { return save + "/x15_" + std::to_string(100 + n) + ".015"; }

  test::ScratchDir dir;
  test::TestBlockName block;
  const std::string save = dir.file("save");
  const std::string run = dir.file("run");
  const std::string log = dir.file("penlow.log");
  test::FakeUi ui;
  int raises = 0;
  std::vector<std::string> edited;
};

// ---- a drawing program that is there

TEST_F(DrawingLinkTest, BuildRunOfFiveSendsEveryPathAndOneActivationAfterTheLast) {
  FakePenlow penlow(run, block.str(), log);
  ASSERT_TRUE(penlow.listening());
  DrawingLink link(ui, options());
  ASSERT_TRUE(link.blockOpen());
  for (int i = 0; i < 5; ++i) {
    const HandOverResult r = link.handOver(crossword(i), i == 4);
    EXPECT_EQ(r.starts, 0);
    EXPECT_TRUE(r.pathSent);
    EXPECT_EQ(r.activated, i == 4);
  }
  const PenlowLog got = penlowLog();
  ASSERT_EQ(got.wParams(), (std::vector<std::int64_t>{1, 1, 1, 1, 1, 2}));
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(got.messages[i].name, "FraRavloMsg");
    EXPECT_EQ(got.messages[i].block, crossword(i)) << "the path must be in the block when it is read";
    EXPECT_EQ(got.messages[i].lParam, platform::currentThreadId());
  }
  EXPECT_EQ(got.messages[5].lParam, kActiveWindow);
  EXPECT_EQ(got.starts.size(), 1u);
  EXPECT_EQ(raises, 0);
  EXPECT_TRUE(edited.empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DrawingLinkTest, CallInThePenlowSendsOnlyTheActivation) {
  FakePenlow penlow(run, block.str(), log);
  DrawingLink link(ui, options());
  const HandOverResult r = link.handOver("", true);
  EXPECT_TRUE(r.activated);
  EXPECT_FALSE(r.pathSent);
  EXPECT_EQ(penlowLog().wParams(), (std::vector<std::int64_t>{2}));
}

TEST_F(DrawingLinkTest, LongestPathFitsAndALongerOneIsRefusedWithAMessage) {
  FakePenlow penlow(run, block.str(), log);
  DrawingLink link(ui, options());
  const std::string longest = save + "/" + std::string(1999 - save.size() - 1, 'x');
  ASSERT_EQ(longest.size(), 1999u);
  EXPECT_TRUE(link.handOver(longest, false).pathSent);

  const std::string tooLong = longest + "y";
  const HandOverResult r = link.handOver(tooLong, true);
  EXPECT_FALSE(r.pathSent);
  EXPECT_TRUE(r.activated);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The path of the basic crossword is too long to hand over to The Penlow:\n" +
                std::string(1999 - save.size() - 1, 'x') + "y\n(2000 characters; at most 1999)");
  EXPECT_EQ(ui.messages[0].caption, "The Penlow");

  const PenlowLog got = penlowLog();
  ASSERT_EQ(got.wParams(), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(got.messages[0].block, longest);
  EXPECT_EQ(got.messages[1].block, longest) << "a refused path leaves the block alone";
}

// Without a usable block no path can travel, but the activation still does.
TEST_F(DrawingLinkTest, WithoutTheBlockOnlyTheActivationIsSent) {
  FakePenlow penlow(run, block.str(), log);
  DrawingLinkOptions o = options();
  o.blockName = "no/such/block";
  DrawingLink link(ui, o);
  EXPECT_FALSE(link.blockOpen());
  const HandOverResult r = link.handOver(crossword(1), true);
  EXPECT_FALSE(r.pathSent);
  EXPECT_TRUE(r.activated);
  EXPECT_EQ(penlowLog().wParams(), (std::vector<std::int64_t>{2}));
  EXPECT_TRUE(edited.empty());
  EXPECT_TRUE(ui.messages.empty());
}

// The drawing program asks whether this program is there before it answers; the question is
// answered while the hand-over waits, as the old sends let it be.
TEST_F(DrawingLinkTest, QuestionBackWhileASendWaitsIsAnswered) {
  FakePenlow penlow(run, block.str(), log, {"--ask-ravlo"});
  LinkListener listener(ui, run);
  ASSERT_TRUE(listener.open());
  DrawingLinkOptions o = options();
  o.listener = &listener;
  DrawingLink link(ui, o);
  const HandOverResult r = link.handOver(crossword(1), true);
  EXPECT_TRUE(r.pathSent);
  EXPECT_TRUE(r.activated);
  EXPECT_EQ(penlowLog().asked, (std::vector<std::string>{"1 2", "1 2"}));
  EXPECT_TRUE(ui.messages.empty());
}

// ---- starting it

TEST_F(DrawingLinkTest, StartsItOnceFromDrawBesideTheCurrentFolder) {
  test::installPenlow(dir.path(), penlowArgs());
  DrawingLink link(ui, options());
  const HandOverResult first = link.handOver(crossword(1), false);
  EXPECT_EQ(first.starts, 1);
  EXPECT_TRUE(first.pathSent);
  EXPECT_FALSE(first.activated);
  EXPECT_EQ(raises, 1) << "without activation the main window comes back to the front";
  const HandOverResult second = link.handOver(crossword(2), true);
  EXPECT_EQ(second.starts, 0);
  EXPECT_TRUE(second.activated);
  const PenlowLog got = penlowLog();
  EXPECT_EQ(got.starts.size(), 1u);
  EXPECT_EQ(got.wParams(), (std::vector<std::int64_t>{1, 1, 2}));
  EXPECT_EQ(got.messages[1].block, crossword(2));
}

// The folder is taken from the process's current directory at the hand-over when the caller
// names none (the saving place during a build run).
TEST_F(DrawingLinkTest, ProcessCurrentDirectoryLeadsToTheProgram) {
  test::installPenlow(dir.path(), penlowArgs());
  DrawingLinkOptions o = options();
  o.currentDirectory.clear();
  DrawingLink link(ui, o);
  HandOverResult r;
  {
    platform::CurrentDirectoryKeeper keep;
    ASSERT_TRUE(platform::changeDirectory(save));
    r = link.handOver(crossword(1), true);
  }
  EXPECT_EQ(r.starts, 1);
  EXPECT_TRUE(r.pathSent);
  EXPECT_TRUE(r.activated);
}

// A program killed while its window was open leaves its socket file behind; that is no window,
// and the program is started again.
TEST_F(DrawingLinkTest, SocketFileOfACrashedProgramIsNoWindow) {
  {
    FakePenlow crashed(run, block.str(), log);
    ASSERT_TRUE(crashed.listening());
    crashed.stop();
  }
  ASSERT_FALSE(fs::is_empty(run));
  test::installPenlow(dir.path(), penlowArgs());
  DrawingLink link(ui, options());
  const HandOverResult r = link.handOver(crossword(1), true);
  EXPECT_EQ(r.starts, 1);
  EXPECT_TRUE(r.pathSent);
  EXPECT_TRUE(r.activated);
  EXPECT_EQ(penlowLog().starts.size(), 2u);
}

struct NoProgramCase {
  bool installed;  // a program is there but ends at once
  bool withFile;
  bool activate;
};

class DrawingLinkNoProgram : public DrawingLinkTest,
                             public ::testing::WithParamInterface<NoProgramCase> {};

TEST_P(DrawingLinkNoProgram, SevenStartsThenTheEditorShowsTheFile) {
  const NoProgramCase c = GetParam();
  if (c.installed) test::installPenlow(dir.path(), {});
  DrawingLink link(ui, options());
  const std::string file = c.withFile ? crossword(1) : "";
  const HandOverResult r = link.handOver(file, c.activate);
  EXPECT_EQ(r.starts, 7);
  EXPECT_FALSE(r.found);
  if (c.withFile) {
    EXPECT_EQ(edited, std::vector<std::string>{file});
  } else {
    EXPECT_TRUE(edited.empty()) << "nothing is shown when there is no file";
  }
  EXPECT_TRUE(ui.messages.empty());
  // After every start and once at the end when the drawing program is not to come forward.
  EXPECT_EQ(raises, c.activate ? 0 : 8);
  if (c.installed) {
    int lines = 0;
    for (const char ch : test::readFile(dir.file("DRAW/started.log"))) lines += ch == '\n';
    EXPECT_EQ(lines, 7);
  }
}

INSTANTIATE_TEST_SUITE_P(DrawingLink, DrawingLinkNoProgram,
                         ::testing::Values(NoProgramCase{false, true, true}, NoProgramCase{false, true, false},
                                           NoProgramCase{false, false, true}, NoProgramCase{true, true, true},
                                           NoProgramCase{true, false, false}),
                         [](const auto& info) {
                           const NoProgramCase& c = info.param;
                           return std::string(c.installed ? "EndsAtOnce" : "NotInstalled") +
                                  (c.withFile ? "_WithFile" : "_NoFile") +
                                  (c.activate ? "_Activate" : "_Background");
                         });

// ---- a drawing program that does not answer as it should

struct SilentCase {
  const char* name;
  std::vector<std::string> flags;
};

class DrawingLinkSilent : public DrawingLinkTest, public ::testing::WithParamInterface<SilentCase> {};

// The send is bounded; the path counts as not taken, so the file is shown in the editor and
// no activation is asked of a program that did not answer.
TEST_P(DrawingLinkSilent, UnansweredPathFallsBackToTheEditor) {
  FakePenlow penlow(run, block.str(), log, GetParam().flags);
  DrawingLink link(ui, options(200ms));
  const HandOverResult r = link.handOver(crossword(1), true);
  EXPECT_TRUE(r.found);
  EXPECT_FALSE(r.pathSent);
  EXPECT_FALSE(r.activated);
  EXPECT_EQ(edited, std::vector<std::string>{crossword(1)});
  EXPECT_EQ(penlowLog().wParams(), (std::vector<std::int64_t>{1}));

  // Call in The Penlow shows nothing either way.
  edited.clear();
  EXPECT_FALSE(link.handOver("", true).activated);
  EXPECT_TRUE(edited.empty());
  EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(DrawingLink, DrawingLinkSilent,
                         ::testing::Values(SilentCase{"never", {"--never"}},
                                           SilentCase{"late", {"--late", "3000"}},
                                           SilentCase{"vanishing", {"--vanish-at", "1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingLinkTest, LateAnswerWithinTheWaitIsAnAnswer) {
  FakePenlow penlow(run, block.str(), log, {"--late", "200"});
  DrawingLink link(ui, options(5000ms));
  const HandOverResult r = link.handOver(crossword(1), true);
  EXPECT_TRUE(r.pathSent);
  EXPECT_TRUE(r.activated);
  EXPECT_TRUE(edited.empty());
}

TEST_F(DrawingLinkTest, VanishingAfterTakingThePathLeavesItDelivered) {
  FakePenlow penlow(run, block.str(), log, {"--vanish-at", "2"});
  DrawingLink link(ui, options());
  const HandOverResult r = link.handOver(crossword(1), true);
  EXPECT_TRUE(r.pathSent);
  EXPECT_FALSE(r.activated);
  EXPECT_TRUE(edited.empty());
  ASSERT_TRUE(test::waitFor([&] { return penlow.ended(); }));

  // The next hand-over finds only the socket file it left and starts a new one.
  test::installPenlow(dir.path(), penlowArgs());
  const HandOverResult next = link.handOver(crossword(2), true);
  EXPECT_EQ(next.starts, 1);
  EXPECT_TRUE(next.pathSent);
  EXPECT_TRUE(next.activated);
  const PenlowLog got = penlowLog();
  EXPECT_EQ(got.wParams(), (std::vector<std::int64_t>{1, 2, 1, 2}));
  EXPECT_EQ(got.messages[2].block, crossword(2));
}

// ---- two instances of this program

// Both write the one block; each path must be the one the drawing program reads for that
// instance's message, however the two hand-overs interleave.
TEST_F(DrawingLinkTest, TwoInstancesHandingOverAtOnceNeverSwapPaths) {
  FakePenlow penlow(run, block.str(), log);
  ASSERT_TRUE(penlow.listening());
  constexpr int kEach = 15;
  std::map<std::int64_t, std::set<std::string>> sentBy;
  std::mutex sentMutex;
  std::atomic<int> ready{0};
  auto instance = [&](char tag) {
    test::FakeUi ownUi;
    DrawingLink link(ownUi, options());
    std::set<std::string> mine;
    ready.fetch_add(1);
    while (ready.load() < 2) std::this_thread::yield();
    for (int i = 0; i < kEach; ++i) {
      const std::string path = save + "/" + tag + std::to_string(i);
      if (link.handOver(path, false).pathSent) mine.insert(path);
    }
    std::lock_guard<std::mutex> lock(sentMutex);
    sentBy[platform::currentThreadId()] = mine;
  };
  std::thread a(instance, 'a');
  std::thread b(instance, 'b');
  a.join();
  b.join();

  ASSERT_EQ(sentBy.size(), 2u);
  for (const auto& [tid, paths] : sentBy) EXPECT_EQ(paths.size(), static_cast<std::size_t>(kEach));
  const PenlowLog got = penlowLog();
  ASSERT_EQ(got.messages.size(), 2u * kEach);
  for (const test::PenlowRecord& m : got.messages) {
    ASSERT_EQ(m.wParam, 1);
    ASSERT_TRUE(sentBy.count(m.lParam));
    EXPECT_TRUE(sentBy[m.lParam].count(m.block)) << m.block << " read for the other instance's message";
  }
}

}  // namespace
}  // namespace ravlo
