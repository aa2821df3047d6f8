// The simple menu's builds hand their crosswords to the test drawing program through the
// link, as the desktop window wires it: started from ../DRAW beside the saving place during a
// counted run and beside the current directory otherwise, the paths in the block, and the
// activation after the last crossword.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "shell/Application.h"
#include "shell/Commands.h"
#include "shell/DrawingLink.h"
#include "shell/ShellFixture.h"
#include "support/FakePenlowRun.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The desktop window's part of the link.
class LinkedWindow : public AppWindow {
public:
  LinkedWindow(UiPort& ui, DrawingLinkOptions options) : m_link(ui, std::move(options)) {}
  void handOver(const std::string& path, bool activate, const std::string& from) override {
    results.push_back(m_link.handOver(path, activate, from));
  }
  std::vector<HandOverResult> results;

private:
  DrawingLink m_link;
};

class DrawingLinkApplication : public test::ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (!std::getenv("RAVLO_DATA_DIR")) ::setenv("RAVLO_DATA_DIR", RAVLO_BUILD_DATA, 1);
    // An installation whose data folders are the bundled data.
    for (const char* key : {regkey::Skabelon, regkey::Dictionary, regkey::ModelOgVej})
      setRegistry(key, RAVLO_BUILD_DATA);
    setRegistry(regkey::Gemmested, make("Store"));
    setRegistry(regkey::CDRom, make("Medium"));
    test::installPenlow(scratch.path(), test::penlowArguments(run, block.str(), log));
  }
  void TearDown() override {
    for (const int pid : test::readPenlowLog(log).starts)
      if (::waitpid(pid, nullptr, WNOHANG) == 0) test::stopProcess(pid);
  }
  DrawingLinkOptions options() {
    DrawingLinkOptions o;
    o.socketDirectory = run;
    o.blockName = block.str();
    o.startWait = 5000ms;
    o.sendWait = 5000ms;
    o.openEditor = [this](const std::string& path) {
      edited.push_back(path);
      return true;
    };
    return o;
  }

  test::TestBlockName block;
  std::string run = make("run");
  std::string log = scratch.file("penlow.log");
  std::vector<std::string> edited;
};

TEST_F(DrawingLinkApplication, MakeABasicCrosswordHandsItOverAndActivates) {
  LinkedWindow window(ui, options());
  Application app(ui, registry, &window);
  app.start(start);
  ASSERT_TRUE(app.openTemplate(std::string("model3.skb")));
  ASSERT_TRUE(app.runCommand(cmd::MakeBasicCrossword));

  const std::string written = app.build().lastWritten();
  ASSERT_FALSE(written.empty());
  ASSERT_TRUE(fs::exists(written));
  ASSERT_EQ(window.results.size(), 1u);
  EXPECT_EQ(window.results[0].starts, 1);
  const test::PenlowLog got = test::readPenlowLog(log);
  ASSERT_EQ(got.wParams(), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(got.messages[0].block, written);
  EXPECT_TRUE(edited.empty());
}

TEST_F(DrawingLinkApplication, MakeFiveHandsOverEachAndActivatesAfterTheFifth) {
  LinkedWindow window(ui, options());
  Application app(ui, registry, &window);
  app.start(start);
  ASSERT_TRUE(app.openTemplate(std::string("model3.skb")));
  ASSERT_TRUE(app.runCommand(cmd::MakeFive));

  ASSERT_EQ(window.results.size(), 5u);
  EXPECT_EQ(window.results[0].starts, 1);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(window.results[i].starts, 0) << i;
  const test::PenlowLog got = test::readPenlowLog(log);
  EXPECT_EQ(got.starts.size(), 1u);
  ASSERT_EQ(got.wParams(), (std::vector<std::int64_t>{1, 1, 1, 1, 1, 2}));
  std::set<std::string> paths;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(fs::exists(got.messages[i].block)) << got.messages[i].block;
    paths.insert(got.messages[i].block);
  }
  EXPECT_EQ(paths.size(), 5u);
}

// Which ../DRAW a command starts the drawing program from, with a saving place that is no
// sibling of the current directory: the one beside the saving place during a counted run (the
// old program had moved into it), the one beside the current directory otherwise. The other
// folder holds a program that only notes its start.
struct DrawFolderCase {
  const char* name;
  int command;
  bool besideSavingPlace;
  std::vector<std::int64_t> wParams;
};

void PrintTo(const DrawFolderCase& c, std::ostream* os) { *os << c.name; }

class DrawingLinkFolder : public DrawingLinkApplication,
                          public ::testing::WithParamInterface<DrawFolderCase> {};

TEST_P(DrawingLinkFolder, StartsTheDrawingProgramFromTheRightFolder) {
  const DrawFolderCase& c = GetParam();
  const std::string savingPlace = make("Away/Store");
  setRegistry(regkey::Gemmested, savingPlace);
  const fs::path beside = scratch.path() / "Away";
  const fs::path right = c.besideSavingPlace ? beside : scratch.path();
  const fs::path wrong = c.besideSavingPlace ? scratch.path() : beside;
  test::installPenlow(right, test::penlowArguments(run, block.str(), log));
  test::installPenlow(wrong, {});
  ASSERT_NE(fs::canonical(platform::currentDirectory()).parent_path(), fs::path(savingPlace).parent_path());

  LinkedWindow window(ui, options());
  Application app(ui, registry, &window);
  app.start(start);
  ASSERT_EQ(app.state().savingPlace, savingPlace);
  ASSERT_TRUE(app.openTemplate(std::string("model3.skb")));
  ASSERT_TRUE(app.runCommand(c.command));

  ASSERT_FALSE(window.results.empty());
  EXPECT_EQ(window.results.front().starts, 1);
  EXPECT_EQ(test::readPenlowLog(log).wParams(), c.wParams);
  EXPECT_FALSE(fs::exists(wrong / "DRAW" / "started.log"));
  EXPECT_TRUE(edited.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DrawingLinkFolder,
    ::testing::Values(DrawFolderCase{"MakeFive", cmd::MakeFive, true, {1, 1, 1, 1, 1, 2}},
                      DrawFolderCase{"MakeABasicCrossword", cmd::MakeBasicCrossword, false, {1, 2}},
                      DrawFolderCase{"CallInThePenlow", cmd::CallInPenlow, false, {2}}),
    [](const ::testing::TestParamInfo<DrawFolderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ravlo
