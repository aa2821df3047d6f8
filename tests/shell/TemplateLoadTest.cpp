// Opening a template into the program's state, and the command line's lookup of its files.
#include <gtest/gtest.h>

#include "shell/Application.h"
#include "shell/ShellFixture.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

using test::writeFile;

// A 3 by 3 model in which the test expects only the centre square to be a clue.
const std::string kModel = "3\t3\n\xDB\xDB\xDB\n\xDB#\xDB\n\xDB\xDB\xDB\n";
// Five words, the count expected after loading.
const std::string kWords = "cat\ncar\nrat\ntar\nact\n";
// A walk the test expects to give two active stops and a seed1Column of -1.
const std::string kWalk = "-2 -1 0 0 -1 0 0\n0 0 0 0 0 \n0 0 1 0 0 \n-1 -1 0 0 0 \n-1 -1 0 0 \n";
// A parameter file from which the test expects a keepLimit of 80.
const std::string kPar = "4\n7\n80\n1500\n0\n0\n0\n0\n";

class TemplateLoadTest : public test::ShellTest {
protected:
  Application application{ui, registry};

  // The files of a template in `dir` (relative to the scratch directory), named as the template
  // names them.
  std::string lay(const std::string& dir, const std::string& body) {
    // Writes the four files the template names, then the template itself under [Skabelon],
    // returning its resolved path.
    put(dir + "/m.ktd", kModel);
    put(dir + "/w.txt", kWords);
    put(dir + "/m.vej", kWalk);
    put(dir + "/m.par", kPar);
    return put(dir + "/t.skb", "[Skabelon]\n" + body);
  }
};

TEST_F(TemplateLoadTest, OpeningLoadsModelLanguageWordsWalkAndParameters) {
  install();
  application.start(start);
  // Start-up messages are dropped so that only the template's own messages are checked.
  ui.messages.clear();
  lay("Ravlo",
      "Model=m.ktd\nSprog=0\nTrie=w.txt\nVej=m.vej\nParametre=m.par\nDestDir=out\nMotor=Arc\n");
  // A relative template name, resolved from the current directory, the start directory Ravlo.
  ASSERT_TRUE(application.openTemplate(std::string("t.skb")));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
  const AppState& state = application.state();
  const GridDocument& doc = application.model();
  EXPECT_EQ(doc.width(), 3);
  EXPECT_TRUE(doc.grid.square(2, 2)->isClue());
  EXPECT_FALSE(doc.grid.square(1, 1)->isClue());
  // Sprog=0 gives Danish; DestDir=out becomes the saving place as written, and Motor=Arc selects
  // the Arc engine.
  EXPECT_EQ(state.languageCode(), lang::Danish);
  ASSERT_TRUE(state.currentVocabulary);
  EXPECT_EQ(state.currentVocabulary->totalCount(), 5);
  EXPECT_EQ(state.walk.activeCount(), 2u);
  EXPECT_EQ(state.walk.header.seed1Column, -1);
  EXPECT_EQ(state.parameters.keepLimit, 80);
  EXPECT_EQ(state.savingPlace, "out");
  EXPECT_EQ(state.engine, SearchEngine::Arc);

  // The same dictionary again loads nothing (the words changed on disk stay unread); the same
  // file under another form of its path is loaded.
  put("Ravlo/w.txt", "cat\nrat\n");
  // The same Trie text again: the dictionary is not reloaded, so the count stays 5 though the file
  // now holds two words.
  ASSERT_TRUE(application.openTemplate(std::string("t.skb")));
  EXPECT_EQ(state.currentVocabulary->totalCount(), 5);
  put("Ravlo/t2.skb", "[Skabelon]\nModel=m.ktd\nTrie=./w.txt\nVej=m.vej\nParametre=m.par\n");
  // ./w.txt is another spelling of the same file, so it is loaded and gives two words; without
  // Sprog the language is English.
  ASSERT_TRUE(application.openTemplate(std::string("t2.skb")));
  EXPECT_EQ(state.currentVocabulary->totalCount(), 2);
  EXPECT_EQ(state.languageCode(), lang::English);
  // A template without Motor, or with a name this program does not know, builds along the walk.
  EXPECT_EQ(state.engine, SearchEngine::Walk);
  put("Ravlo/t3.skb", "[Skabelon]\nModel=m.ktd\nTrie=./w.txt\nVej=m.vej\nParametre=m.par\nMotor=turbo\n");
  // An unknown Motor name leaves the Walk engine.
  ASSERT_TRUE(application.openTemplate(std::string("t3.skb")));
  EXPECT_EQ(state.engine, SearchEngine::Walk);
}

TEST_F(TemplateLoadTest, CommandLineFindsTheFilesBesideTheTemplateFromAnywhere) {
  // Sprog=9 gives Spanish; Motor is kept as its text, and a missing DestDir gives an empty string.
  const std::string t =
      lay("Models", "Model=m.ktd\nSprog=9\nTrie=w.txt\nVej=m.vej\nParametre=m.par\nMotor=walk\n");
  const std::string models = make("Models");
  TemplateFiles files;
  std::string error;
  test::FakeUi diagnostics;
  ASSERT_TRUE(resolveTemplateFiles(t, app, registry, diagnostics, files, error)) << error;
  // Each file is found beside the template and returned as an absolute path.
  EXPECT_EQ(files.model, models + "/m.ktd");
  EXPECT_EQ(files.dictionary, models + "/w.txt");
  EXPECT_EQ(files.walk, models + "/m.vej");
  EXPECT_EQ(files.parameters, models + "/m.par");
  EXPECT_EQ(files.language, lang::Spanish);
  EXPECT_EQ(files.destDir, "");
  EXPECT_EQ(files.engine, "walk");
  EXPECT_TRUE(diagnostics.messages.empty());
}

TEST_F(TemplateLoadTest, CommandLineTakesTheCurrentDirectoryFirst) {
  const std::string t = lay("Models", "Model=m.ktd\nTrie=w.txt\nVej=m.vej\nParametre=m.par\n");
  // A w.txt in the current directory wins over the one beside the template and stays relative;
  // m.ktd exists only beside the template.
  put("Ravlo/w.txt", "dog\n");  // the start directory is the current directory
  TemplateFiles files;
  std::string error;
  test::FakeUi diagnostics;
  ASSERT_TRUE(resolveTemplateFiles(t, app, registry, diagnostics, files, error)) << error;
  EXPECT_EQ(files.dictionary, "w.txt");
  EXPECT_EQ(files.model, make("Models") + "/m.ktd");
}

TEST_F(TemplateLoadTest, CommandLineTakesAPathFromAnotherMachineByItsName) {
  // Drive paths from another machine: only the file name is used, looked up beside the template.
  const std::string t = lay("Models",
                            "Model=C:\\Ravlo\\Data\\m.ktd\nTrie=D:\\Dic\\w.txt\nVej=m.vej\nParametre=m.par\n");
  TemplateFiles files;
  std::string error;
  test::FakeUi diagnostics;
  ASSERT_TRUE(resolveTemplateFiles(t, app, registry, diagnostics, files, error)) << error;
  EXPECT_EQ(files.model, make("Models") + "/m.ktd");
  EXPECT_EQ(files.dictionary, make("Models") + "/w.txt");
}

TEST_F(TemplateLoadTest, CommandLineNamesTheFileItCannotFind) {
  const std::string t = lay("Models", "Model=m.ktd\nTrie=gone.dic\nVej=m.vej\nParametre=m.par\n");
  TemplateFiles files;
  std::string error;
  test::FakeUi diagnostics;
  // The failure names the kind and name of the missing file; the registry lookup's messages go to
  // diagnostics, never to the fixture's ui.
  EXPECT_FALSE(resolveTemplateFiles(t, app, registry, diagnostics, files, error));
  EXPECT_NE(error.find("dictionary gone.dic"), std::string::npos) << error;
  // The registry's search was made (and told), but only to the diagnostics.
  EXPECT_FALSE(diagnostics.messages.empty());
  EXPECT_TRUE(ui.messages.empty());

  // A template file that does not exist gives its own error.
  EXPECT_FALSE(resolveTemplateFiles(scratch.file("nothing.skb"), app, registry, diagnostics, files, error));
  EXPECT_NE(error.find("cannot read the template"), std::string::npos);
}

TEST_F(TemplateLoadTest, CommandLineFallsBackToTheInstalledDirectories) {
  install();
  // An empty [Opsat] section leaves the registry values as the directories.
  writeFile(start + "/Q5US.ini", "[Opsat]\n");
  startApplication(app, start, registry, ui);
  put("Tavrik/Dic/english.dic", kWords);
  const std::string t = lay("Models", "Model=m.ktd\nTrie=english.dic\nVej=m.vej\nParametre=m.par\n");
  TemplateFiles files;
  std::string error;
  test::FakeUi diagnostics;
  ASSERT_TRUE(resolveTemplateFiles(t, app, registry, diagnostics, files, error)) << error;
  // english.dic exists only in the installed dictionary directory, so it is found there.
  EXPECT_EQ(files.dictionary, make("Tavrik/Dic") + "/english.dic");
}

}  // namespace
}  // namespace ravlo
