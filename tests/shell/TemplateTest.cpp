// Tests of template files: resolution with all fallbacks, the medium prompt, Open and Save.
#include "shell/Template.h"

#include <gtest/gtest.h>

#include "shell/ShellFixture.h"

namespace ravlo {
namespace {

using test::readFile;
using test::RecordingLoader;
using test::writeFile;

const std::string kParFile =
    "4\n7\t// procent brug\n80\n1500\n2\n3\n4\n9\n";

class TemplateTest : public test::ShellTest {
protected:
  // Records each model, dictionary and walk name it is asked to load, in order. This lets a test
  // check both which file was chosen and how often a load happened.
  RecordingLoader loader;

  // The installation, its settings file and the program started.
  void startInstalled(const std::string& extraSettings = "") {
    // The installation comes first so that the settings file and registry exist before the program
    // starts and reads them.
    install();
    writeFile(start + "/Q5US.ini", "[Opsat]\n" + extraSettings);
    startApplication(app, start, registry, ui);
    // Any start-up message fails the test here, so later checks of `ui.messages` see only what the
    // template calls produced.
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
  }
  // Prepends the `[Skabelon]` section header and returns the path `put` wrote, so callers can read
  // the file back after a save.
  std::string skb(const std::string& name, const std::string& body) {
    return put("Ravlo/" + name, "[Skabelon]\n" + body);
  }
};

TEST_F(TemplateTest, FilesBesideTheTemplateAreLoadedAsNamed) {
  startInstalled();
  put("Ravlo/Model1.ktd");
  put("Ravlo/Model1.vej");
  put("Ravlo/UsGen.dic");
  put("Ravlo/Model1.par", kParFile);
  const std::string t = skb("Model1.skb",
                            "Model=Model1.ktd\nSprog=9\nTrie=UsGen.dic\nVej=Model1.vej\n"
                            "Parametre=Model1.par\nDestDir=..\\Lager\n");
  EXPECT_TRUE(openTemplate(app, std::string("Model1.skb"), loader, registry, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(loader.models, std::vector<std::string>{"Model1.ktd"});
  EXPECT_EQ(loader.dictionaries, std::vector<std::string>{"UsGen.dic"});
  EXPECT_EQ(loader.walks, std::vector<std::string>{"Model1.vej"});
  // `Sprog=9` selects Spanish.
  EXPECT_EQ(app.languageCode(), lang::Spanish);
  EXPECT_EQ(app.parameters, (FuzzyParameters{7, 80, 1500, 2, 3, 4, 9}));
  EXPECT_EQ(app.parameterDialog.fileName, "Model1.par");
  EXPECT_EQ(app.modelFileName, "Model1.ktd");
  // The backslash in `DestDir=..\Lager` comes back as a forward slash.
  EXPECT_EQ(app.savingPlace, "../Lager");
  EXPECT_EQ(app.templateDialog.fileName, "Model1.skb");
  EXPECT_EQ(app.templateLoads, 1);
}

// Templates shipped for Windows name files in other letter case than they have on disk.
TEST_F(TemplateTest, NamesThatDifferOnlyInCaseAreFound) {
  startInstalled();
  put("Ravlo/puslflad.ktd");
  put("Ravlo/Puslflad.vej");
  put("Ravlo/DkSort.dic");
  put("Ravlo/default.par", kParFile);
  // With an empty template, each kind of file falls back to the one found in the template's
  // directory, and the language falls back to English.
  skb("model2.skb", "");
  EXPECT_TRUE(openTemplate(app, std::string("Model2.SKB"), loader, registry, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(loader.models, std::vector<std::string>{"puslflad.ktd"});
  EXPECT_EQ(loader.dictionaries, std::vector<std::string>{"DkSort.dic"});
  EXPECT_EQ(app.parameterDialog.fileName, "default.par");
  EXPECT_EQ(app.languageCode(), lang::English);
  EXPECT_EQ(app.savingPlace, scratch.str() + "/Tavrik/Store");  // no DestDir: the settings'
}

// A template written on another machine: drive letters and absolute paths that do not exist
// here are looked for by name in the directories of this installation.
TEST_F(TemplateTest, FilesFromAnotherMachineAreFoundInTheInstalledDirectories) {
  // The settings point `Skabelon` and `Parametre` at extra directories, so the model and the
  // parameter file are found there rather than beside the template.
  startInstalled("Skabelon=" + make("Shared/Models") + "\nParametre=" + make("Shared/Par") + "\n");
  const std::string model = put("Shared/Models/Model1.ktd");
  const std::string dic = put("Tavrik/Dic/UsGen.dic");
  const std::string walk = put("Tavrik/Ravlo/Walk/Model1.vej");
  const std::string par = put("Shared/Par/Default.par", kParFile);
  // Each entry is reduced to its file name and then searched for. `C:Default.par` is
  // drive-relative without a separator, yet it still ends up as `Default.par` in `Shared/Par`.
  skb("far.skb",
      "Model=E:\\Program Files\\Tavrik\\Ravlo\\Skabelon\\Model1.ktd\n"
      "Trie=\\\\server\\share\\Dic\\UsGen.dic\n"
      "Vej=/home/someone/Tavrik/Ravlo/Walk/Model1.vej\n"
      "Parametre=C:Default.par\n");
  EXPECT_TRUE(openTemplate(app, std::string("far.skb"), loader, registry, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(loader.models, std::vector<std::string>{model});
  EXPECT_EQ(loader.dictionaries, std::vector<std::string>{dic});
  EXPECT_EQ(loader.walks, std::vector<std::string>{walk});
  EXPECT_EQ(app.parameterDialog.fileName, par);
  // The second value of the parameter file confirms that the file was actually read, not merely
  // located.
  EXPECT_EQ(app.parameters.keepLimit, 80);
}

TEST_F(TemplateTest, RelativeNamesFallBackIntoTheSettingsDirectories) {
  startInstalled();
  const std::string model = put("Tavrik/Ravlo/Skabelon/Model3.ktd");
  const std::string walk = put("Tavrik/Ravlo/Walk/Vej/Model3.vej");
  // `Vej\Model3.vej` keeps its subdirectory: the walk is found at `Walk/Vej/Model3.vej`, not at
  // `Walk/Model3.vej`.
  skb("m3.skb", "Model=Model3.ktd\nVej=Vej\\Model3.vej\n");
  put("Tavrik/Dic/dksort.dic");
  put("Tavrik/Ravlo/Walk/Default.par", kParFile);
  EXPECT_TRUE(openTemplate(app, std::string("m3.skb"), loader, registry, ui));
  EXPECT_EQ(loader.models, std::vector<std::string>{model});
  EXPECT_EQ(loader.walks, std::vector<std::string>{walk});
}

TEST_F(TemplateTest, WithoutTheInstallersRegistryValueTheLoadStops) {
  // Without `install()` the installer's registry value is missing, which produces the registry
  // error code 2 seen below.
  writeFile(start + "/Q5US.ini", "[Opsat]\nSkabelon=/somewhere\n");
  startApplication(app, start, registry, ui);
  // The start-up messages are discarded so that exactly the two messages from the open are
  // counted.
  ui.messages.clear();
  skb("t.skb", "Model=Missing.ktd\n");
  EXPECT_FALSE(openTemplate(app, std::string("t.skb"), loader, registry, ui));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Error to open registry code 2");
  EXPECT_EQ(ui.messages[1].text, "Error in instalation\nReinstal KORVATH and try again");
  EXPECT_EQ(ui.messages[1].caption, "Error");
  EXPECT_EQ(ui.messages[1].icon, Icon::Stop);
  EXPECT_TRUE(loader.models.empty());
  EXPECT_TRUE(loader.dictionaries.empty());
  EXPECT_EQ(app.templateLoads, 0);
}

// The model loads before the dictionary is resolved. A stop at the dictionary therefore leaves one
// model recorded and no walk or parameter file.
TEST_F(TemplateTest, AStopAtTheDictionaryKeepsTheModelAndLoadsNothingAfter) {
  install();
  registry.deleteKey(platform::RegRoot::ClassesRoot, regkey::Dictionary);
  startApplication(app, start, registry, ui);
  ui.messages.clear();
  put("Ravlo/PuslFlad.ktd");
  skb("t.skb", "Trie=gone.dic\n");
  EXPECT_FALSE(openTemplate(app, std::string("t.skb"), loader, registry, ui));
  EXPECT_EQ(loader.models.size(), 1u);
  EXPECT_TRUE(loader.dictionaries.empty());
  EXPECT_TRUE(loader.walks.empty());
  EXPECT_EQ(app.parameterDialog.fileName, "");
  EXPECT_EQ(ui.messages.back().text, "Error in instalation\nReinstal KORVATH and try again");
}

// Loaded dictionaries are compared by the exact path text. `dksort.dic` twice loads once, while
// `./dksort.dic` names the same file in another form and loads again.
TEST_F(TemplateTest, TheSameDictionaryPathIsNotLoadedAgainButAnotherFormOfItIs) {
  startInstalled();
  put("Ravlo/PuslFlad.ktd");
  put("Ravlo/Puslflad.vej");
  put("Ravlo/Default.par", kParFile);
  put("Ravlo/dksort.dic");
  skb("a.skb", "Trie=dksort.dic\n");
  skb("b.skb", "Trie=dksort.dic\n");
  skb("c.skb", "Trie=./dksort.dic\n");
  ASSERT_TRUE(openTemplate(app, std::string("a.skb"), loader, registry, ui));
  ASSERT_TRUE(openTemplate(app, std::string("b.skb"), loader, registry, ui));
  EXPECT_EQ(loader.dictionaries.size(), 1u);
  ASSERT_TRUE(openTemplate(app, std::string("c.skb"), loader, registry, ui));
  EXPECT_EQ(loader.dictionaries, (std::vector<std::string>{"dksort.dic", "./dksort.dic"}));
}

// A dictionary that failed to load must not pass for the store's contents next time.
TEST_F(TemplateTest, AFailedDictionaryLoadIsTriedAgain) {
  startInstalled();
  put("Ravlo/PuslFlad.ktd");
  put("Ravlo/dksort.dic");
  skb("a.skb", "");
  // The failed load still lets `openTemplate` return true. The loader records the attempt, which
  // is why the count below reaches 2: the failure plus one successful retry, with the third open
  // skipped.
  loader.dictionaryLoads = false;
  ASSERT_TRUE(openTemplate(app, std::string("a.skb"), loader, registry, ui));
  loader.dictionaryLoads = true;
  // With `std::nullopt` no new template name is given, and both calls succeed with the template
  // already opened.
  ASSERT_TRUE(openTemplate(app, std::nullopt, loader, registry, ui));
  ASSERT_TRUE(openTemplate(app, std::nullopt, loader, registry, ui));
  EXPECT_EQ(loader.dictionaries.size(), 2u);
  EXPECT_EQ(app.vocabularyDialog.fileName, "dksort.dic");
}

// The first load is not added to the recent list. Later loads are added with the newest first, and
// reopening `a.skb` adds it.
TEST_F(TemplateTest, OnlyLoadsAfterTheFirstGoIntoTheRecentFilesList) {
  startInstalled();
  put("Ravlo/PuslFlad.ktd");
  skb("a.skb", "");
  skb("b.skb", "");
  ASSERT_TRUE(openTemplate(app, std::string("a.skb"), loader, registry, ui));
  EXPECT_TRUE(recentFilesOf(app).entries().empty());
  ASSERT_TRUE(openTemplate(app, std::string("a.skb"), loader, registry, ui));
  ASSERT_TRUE(openTemplate(app, std::string("b.skb"), loader, registry, ui));
  EXPECT_EQ(recentFilesOf(app).entries(), (std::vector<std::string>{"b.skb", "a.skb"}));
  EXPECT_EQ(app.templateLoads, 3);
}

// The user who inserts the medium after the first prompt.
class MediumUi : public test::FakeUi {
public:
  std::string medium;
  // Counts only the medium prompt; other messages pass through without being counted.
  int prompts = 0;
  // Set high by default so the directory is not created unless a test lowers it.
  int insertAfter = 1000;
  Answer message(std::string_view text, std::string_view caption, Buttons buttons,
                 Icon icon) override {
    const Answer a = FakeUi::message(text, caption, buttons, icon);
    // The directory is created after the fake UI has recorded the prompt, so the lookup's next
    // check finds the medium present.
    if (text == "Put KORVATH in the CD-Desk" && ++prompts == insertAfter)
      std::filesystem::create_directories(medium);
    return a;
  }
};

TEST_F(TemplateTest, MissingMediumIsAskedForUntilItIsThereOrTheUserCancels) {
  install();
  const std::string mediumDic = scratch.str() + "/Medium/Dic";
  MediumUi asked;
  asked.medium = mediumDic;
  asked.insertAfter = 2;
  std::string file = "UsGen.dic";
  // The directory appears at the second prompt, so exactly two prompts occur and `file` is
  // rewritten to the full path on the medium.
  EXPECT_TRUE(locateDataFile(file, mediumDic, registry, asked));
  EXPECT_EQ(asked.prompts, 2);
  EXPECT_EQ(file, mediumDic + "/UsGen.dic");
  for (const auto& m : asked.messages) {
    EXPECT_EQ(m.caption, "Missing information");
    EXPECT_EQ(m.buttons, Buttons::OkCancel);
  }

  // The medium is removed again so the second run finds nothing and keeps prompting.
  std::filesystem::remove_all(mediumDic);
  MediumUi gaveUp;
  // Two OKs retry, and the Cancel on the third prompt ends the search with `file` left as given.
  gaveUp.answers = {Answer::Ok, Answer::Ok, Answer::Cancel};
  file = "UsGen.dic";
  EXPECT_FALSE(locateDataFile(file, mediumDic, registry, gaveUp));
  EXPECT_EQ(gaveUp.prompts, 3);
  EXPECT_EQ(file, "UsGen.dic");
}

TEST_F(TemplateTest, AMissingDirectoryOffTheMediumIsABrokenInstallation) {
  install();
  std::string file = "UsGen.dic";
  // A missing directory under the installed tree gives one installation error and no medium
  // prompt.
  EXPECT_FALSE(locateDataFile(file, scratch.str() + "/Tavrik/Gone", registry, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error in instalation\nReinstal KORVATH and try again");
  EXPECT_EQ(ui.messages[0].caption, "Error");
  EXPECT_EQ(ui.messages[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(file, "UsGen.dic");
}

TEST_F(TemplateTest, AFullPathWithoutAFileNameCannotBeLocated) {
  install();
  // A trailing backslash leaves no file name to search for, so the lookup stops with a message
  // captioned by the full text.
  std::string file = "C:\\Tavrik\\Dic\\";
  EXPECT_FALSE(locateDataFile(file, scratch.str() + "/Tavrik/Dic", registry, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Cannot find the file in this directory");
  EXPECT_EQ(ui.messages[0].caption, "C:\\Tavrik\\Dic\\");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  EXPECT_EQ(file, "C:\\Tavrik\\Dic\\");
}

TEST_F(TemplateTest, SaveWritesTheCurrentFilesAndKeepsTheRestOfTheTemplate) {
  startInstalled();
  put("Ravlo/PuslFlad.ktd");
  put("Ravlo/Default.par", kParFile);
  // The comment line and the unknown `Extra` key must survive the save. Keys the template lacked
  // are appended after them.
  const std::string t = skb("mine.skb", "; my notes\nModel=PuslFlad.ktd\nSprog=2\nExtra=kept\n");
  ASSERT_TRUE(openTemplate(app, std::string("mine.skb"), loader, registry, ui));
  app.savingPlace = "/home/u/Lager";
  EXPECT_EQ(saveTemplate(app, ui), TemplateSave::Saved);
  // `Trie` and `Vej` are written as the full paths where the files were found. `Parametre` keeps
  // the name it was read as, and `DestDir` takes the changed saving place.
  EXPECT_EQ(readFile(t),
            "[Skabelon]\n; my notes\nModel=PuslFlad.ktd\nSprog=2\nExtra=kept\n"
            "Trie=" + scratch.str() + "/Tavrik/Dic/dksort.dic\n"
            "Vej=" + scratch.str() + "/Tavrik/Ravlo/Walk/Puslflad.vej\n"
            "Parametre=Default.par\nDestDir=/home/u/Lager\n");

  // Opened again, the saved template names the same files.
  RecordingLoader again;
  // A fresh application state opens the saved file, so every value checked comes from the file and
  // not from leftovers in `app`.
  AppState second;
  startApplication(second, start, registry, ui);
  ASSERT_TRUE(openTemplate(second, std::string("mine.skb"), again, registry, ui));
  EXPECT_EQ(again.models, loader.models);
  EXPECT_EQ(second.savingPlace, "/home/u/Lager");
  // `Sprog=2` kept from the original template selects German.
  EXPECT_EQ(second.languageCode(), lang::German);
}

TEST_F(TemplateTest, SaveWithoutANameNeedsSaveAs) {
  startInstalled();
  app.templateDialog.fileName = "x";
  // A dialog name of `x` still yields `NeedsName`, and `saveTemplateAs` without a name does the
  // same.
  EXPECT_EQ(saveTemplate(app, ui), TemplateSave::NeedsName);
  EXPECT_EQ(saveTemplateAs(app, std::nullopt, ui), TemplateSave::NeedsName);
  app.modelFileName = "m.ktd";
  // A successful Save As makes the new path the template name for later saves.
  EXPECT_EQ(saveTemplateAs(app, start + "/new.skb", ui), TemplateSave::Saved);
  EXPECT_EQ(app.templateDialog.fileName, start + "/new.skb");
  EXPECT_EQ(platform::IniFile(start + "/new.skb").read("Skabelon", "Model"), "m.ktd");
  EXPECT_EQ(platform::IniFile(start + "/new.skb").readInt("Skabelon", "Sprog", 0), 10);
}

TEST_F(TemplateTest, SaveThatCannotWriteSaysSo) {
  startInstalled();
  app.templateDialog.fileName = start + "/no/such/dir/x.skb";
  // A path whose directory does not exist fails. The single message is captioned with that path.
  EXPECT_EQ(saveTemplate(app, ui), TemplateSave::Failed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error in writing a file");
  EXPECT_EQ(ui.messages[0].caption, start + "/no/such/dir/x.skb");
}

}  // namespace
}  // namespace ravlo
