// The application layer's menu operations, driven by command id through the test port.
#include "shell/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "ShellFixture.h"
#include "vocab/BogPoint.h"

namespace ravlo::test {
namespace {

namespace fs = std::filesystem;

// A window that records what the application asks of it.
class RecordingWindow : public AppWindow {
public:
  std::vector<std::string> titles;
  std::vector<std::pair<std::string, bool>> handOvers;
  int anagramOpens = 0;
  int repaints = 0;
  void repaintGrid() override { ++repaints; }
  void setTitle(const std::string& title) override { titles.push_back(title); }
  void handOver(const std::string& path, bool activate, const std::string&) override {
    handOvers.emplace_back(path, activate);
  }
  void openAnagramSearch() override { ++anagramOpens; }
};

// A model of three rows whose words are all in the dictionary beside it, with its template.
class ApplicationTest : public ShellTest {
protected:
  RecordingWindow window;
  Application application{ui, registry, &window};

  void SetUp() override {
    ShellTest::SetUp();
    put("Ravlo/square.ktd", "3\t3\nCAB\nODE\nWET\n");
    put("Ravlo/square.txt", "CAB\nODE\nWET\nCOW\nADE\nBET\n");
    put("Ravlo/other.txt", "ZZ\nQQ\n");
    put("Ravlo/square.skb",
        "[Skabelon]\nModel=square.ktd\nSprog=10\nTrie=square.txt\nVej=square.vej\nParametre=Default.par\n"
        "DestDir=" + make("Ravlo/out") + "\n");
    put("Ravlo/Default.par", "4\n60\n80\n2000\n2\n2\n3\n5\n");
    install();
    application.start(start);
  }

  std::set<std::string> words() {
    std::set<std::string> out;
    application.vocabulary().forEachWord(application.search().random(),
                                         [&](const unsigned char* codes, int length) {
                                           std::string w;
                                           for (int i = 0; i < length; ++i)
                                             w += application.language().displayOf(codes[i]);
                                           out.insert(w);
                                           return true;
                                         });
    return out;
  }
};

TEST_F(ApplicationTest, ReplacingTheDictionaryThenReopeningTheTemplateLoadsItsOwnAgain) {
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  EXPECT_TRUE(words().count("COW"));
  ui.files.push_back(scratch.file("Ravlo/other.txt"));
  ASSERT_TRUE(application.runCommand(cmd::LoadDictionary));
  EXPECT_EQ(words(), (std::set<std::string>{"ZZ", "QQ"}));
  EXPECT_EQ(application.state().vocabularyDialog.fileName, scratch.file("Ravlo/other.txt"));

  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  EXPECT_TRUE(words().count("COW"));
  EXPECT_FALSE(words().count("ZZ"));
}

TEST_F(ApplicationTest, LoadAsModelAsksFirstAndNoLoadsNothing) {
  ui.answers.push_back(Answer::No);
  ASSERT_TRUE(application.runCommand(cmd::LoadAsModel));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "You want to open a croosword-model without a template and make the walk yourself ?");
  EXPECT_EQ(ui.messages[0].caption, "Model and walk are not related");
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  EXPECT_TRUE(ui.fileRequests.empty());

  ui.answers.push_back(Answer::Yes);
  ui.files.push_back(scratch.file("Ravlo/square.ktd"));
  ASSERT_TRUE(application.loadAsModel());
  EXPECT_EQ(application.model().width(), 3);
  EXPECT_EQ(application.modelFileName(), scratch.file("Ravlo/square.ktd"));
  EXPECT_EQ(window.titles.back(), scratch.file("Ravlo/square.ktd"));
}

TEST_F(ApplicationTest, PlainSaveOfAnUntitledModelAsksForAName) {
  ASSERT_TRUE(application.model().untitled);
  EXPECT_FALSE(application.saveModel());  // Cancel in the file dialog
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].mode, FileMode::Save);
  EXPECT_EQ(ui.fileRequests[0].proposedName, "");

  const std::string target = scratch.file("Ravlo/saved.ktd");
  ui.files.push_back(target);
  ASSERT_TRUE(application.saveModel());
  EXPECT_TRUE(fs::exists(target));
  // Now titled: the next plain save writes under the name without asking.
  ASSERT_TRUE(application.saveModel());
  EXPECT_EQ(ui.fileRequests.size(), 2u);
}

TEST_F(ApplicationTest, TheMenuSwitchesGiveTheRespectFlagBack) {
  EXPECT_FALSE(application.respectGivenLetters());
  application.runCommand(cmd::WriteAndCorrect);
  application.runCommand(cmd::GoToAdvanced);
  EXPECT_TRUE(application.respectGivenLetters());
  EXPECT_FALSE(application.simpleMode());
  application.runCommand(cmd::WriteAndCorrect);  // off while advanced...
  application.runCommand(cmd::GoToSimple);       // ...and what it was before comes back
  EXPECT_TRUE(application.respectGivenLetters());
  EXPECT_TRUE(application.simpleMode());
}

TEST_F(ApplicationTest, SearchWordAsksWithThePreviousPatternAndShowsTheWords) {
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  ui.texts.push_back(std::string("C??"));
  ASSERT_TRUE(application.runCommand(cmd::SearchWord));
  ASSERT_EQ(ui.textRequests.size(), 1u);
  EXPECT_EQ(ui.textRequests[0].title, "Words from grep");
  EXPECT_EQ(ui.textRequests[0].prompt,
            "Write the letters you know, and write ? or . for unknown letters");
  EXPECT_EQ(ui.textRequests[0].maxLength, 29u);
  EXPECT_EQ(ui.messages.back().caption, "Words from grep");
  EXPECT_EQ(ui.messages.back().text, "COW CAB ");  // chain order: the newest word first

  application.runCommand(cmd::SearchWord);  // Cancel
  EXPECT_EQ(ui.textRequests[1].initial, "C??");
}

TEST_F(ApplicationTest, BuildsWithoutAWalkAskForOne) {
  ASSERT_TRUE(application.openModelFile(scratch.file("Ravlo/square.ktd")));
  for (int id : {cmd::GenerateAllLetters, cmd::GenerateGivenLetters}) {
    ui.messages.clear();
    ASSERT_TRUE(application.runCommand(id));
    ASSERT_EQ(ui.messages.size(), 1u) << id;
    EXPECT_EQ(ui.messages[0].caption, "Ones again") << id;
  }
  EXPECT_EQ(application.build().writtenCount.load(), 0);
}

TEST_F(ApplicationTest, MakeABasicCrosswordBuildsOneAndHandsItOverWithActivation) {
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  ASSERT_TRUE(application.runCommand(cmd::MakeBasicCrossword));
  ASSERT_EQ(window.handOvers.size(), 1u);
  EXPECT_TRUE(window.handOvers[0].second);
  const std::string written = window.handOvers[0].first;
  EXPECT_EQ(fs::path(written).parent_path(), fs::path(scratch.file("Ravlo/out")));
  // Each row and column of the square is a word of the dictionary.
  const std::string text = readFile(written);
  EXPECT_EQ(text.substr(0, 4), "3\t3\n");
  EXPECT_EQ(application.build().writtenCount.load(), 1);
}

TEST_F(ApplicationTest, AModelNoWordFitsIsRefusedBeforeTheRun) {
  put("Ravlo/long.ktd", "5\t1\n\xDB\xDB\xDB\xDB\xDB\n");
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  ASSERT_TRUE(application.openModelFile(scratch.file("Ravlo/long.ktd")));
  ASSERT_TRUE(application.automatedWalk());
  ui.messages.clear();
  EXPECT_EQ(application.generate(BuildKind::AllLetters), RunEnd::Refused);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Cannot build");
  EXPECT_EQ(ui.messages[0].text,
            "No word of the dictionary fits the slot of 5 squares across from column 1, row 1, "
            "so the model cannot be built");
  EXPECT_TRUE(fs::is_empty(scratch.file("Ravlo/out")));
}

TEST_F(ApplicationTest, TheWizardsAnagramPictureOpensTheAnagramSearchAndBuildsNothing) {
  put("Ravlo/model5.skb", "[Skabelon]\nModel=square.ktd\nSprog=10\nTrie=square.txt\nVej=square.vej\n"
                          "Parametre=Default.par\nDestDir=" + make("Ravlo/out") + "\n");
  application.wizardChoice(105, 3);
  EXPECT_EQ(window.anagramOpens, 1);
  EXPECT_EQ(window.titles.back(), "Ravlo - model5.skb");
  EXPECT_TRUE(window.handOvers.empty());
  EXPECT_TRUE(fs::is_empty(scratch.file("Ravlo/out")));
}

TEST_F(ApplicationTest, WhereToPutTakesAPathOfAtMost127Characters) {
  const std::string place = make("Ravlo/elsewhere");
  ui.texts.push_back(place);
  ASSERT_TRUE(application.runCommand(cmd::SavingPlace));
  ASSERT_EQ(ui.textRequests.size(), 1u);
  EXPECT_EQ(ui.textRequests[0].maxLength, 127u);
  EXPECT_EQ(application.state().savingPlace, place);
}

TEST_F(ApplicationTest, WindowWorkIsLeftToTheFace) {
  for (int id : {cmd::ChangeSize, cmd::Zoom, cmd::Clean, cmd::About, cmd::HelpContents, cmd::Exit,
                 cmd::ChangeContents, cmd::DeleteWizard, cmd::Wizard})
    EXPECT_FALSE(application.runCommand(id)) << id;
}

}  // namespace
}  // namespace ravlo::test
