// Tests of the installation: what lands where, the log, the questions, the registrations and the
// stops that leave nothing half-installed.
#include "setup/Installer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "MediumFixture.h"
#include "platform/InstallContract.h"
#include "setup/UninstallLog.h"

namespace ravlo::setup::test {
namespace {

namespace fs = std::filesystem;
using platform::RegRoot;
namespace regkey = contract::regkey;

// Splits on '\n', giving no empty last element for a trailing newline, so "a\nb\n" gives {"a",
// "b"}. Empty text gives an empty vector, and a blank line in the middle gives an empty string.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

using InstallerTest = MediumFixture;

TEST_F(InstallerTest, ForwardPathInstallsTheConstructionProgramAndRegistersIt) {
  std::vector<int> positions;
  Installer installer(state, environment(), ui, registry, files, lang::English);
  // Records each progress position reported, for the ordering checks at the end of the test.
  installer.setProgressSink([&](int p) { positions.push_back(p); });
  ASSERT_EQ(installer.run(), InstallResult::Done);
  EXPECT_TRUE(ui.messages.empty());

  const std::string t = target();
  for (const char* f : {"UnInst", "UnInst.inf", "Ravlo/ravlo-cli", "Ravlo/model3.ktd",
                        "Ravlo/Wizard.par", "Ravlo/q5us.ini", "Ravlo/Skabelon/model1.ktd",
                        "Ravlo/Walk/model1.vej", "Dic/english.dic", "Dic/english-large.dic"})
    EXPECT_TRUE(fs::is_regular_file(t + f)) << f;
  EXPECT_TRUE(fs::is_directory(t + "Store"));
  // No Morvex folder is made under the target.
  EXPECT_FALSE(fs::exists(t + "Morvex"));
  EXPECT_TRUE(fs::exists(fonts + "techncln.ttf"));
  // The fonts are refreshed exactly once per installation.
  EXPECT_EQ(fontRefreshes, 1);

  EXPECT_EQ(classDefault(regkey::Gemmested), t + "Store");
  EXPECT_EQ(classDefault(regkey::Dictionary), t + "Dic");
  EXPECT_EQ(classDefault(regkey::Skabelon), t + "Ravlo/Skabelon");
  EXPECT_EQ(classDefault(regkey::ModelOgVej), t + "Ravlo/Walk");
  // The medium path ends in '/', and the registered CDRom value drops that last character.
  EXPECT_EQ(classDefault(regkey::CDRom), medium.substr(0, medium.size() - 1));
  platform::RegValue v;
  ASSERT_EQ(registry.getValue(RegRoot::LocalMachine, installkey::Uninstall, "UninstallString", v), 0);
  EXPECT_EQ(v.text, t + "UnInst");
  ASSERT_EQ(registry.getValue(RegRoot::LocalMachine, installkey::Uninstall, "DisplayName", v), 0);
  EXPECT_EQ(v.text, "Crossword programs");
  ASSERT_EQ(registry.getValue(RegRoot::LocalMachine, "SOFTWARE\\Tavrik\\Morvex\\UnInstallInfo",
                              "FolderLocation", v), 0);
  EXPECT_EQ(v.text, state.startMenuProgramsPath + "Crossword/");
  // The InstallDir key is never created, so opening it fails.
  EXPECT_NE(registry.openKey(RegRoot::LocalMachine, "SOFTWARE\\Tavrik\\Morvex\\InstallDir"), 0);
  // The font key is never created, so no font entry is written into a fresh store.
  EXPECT_NE(registry.openKey(RegRoot::LocalMachine, installkey::Fonts), 0);

  // The seed's text is followed by six settings lines. Parametre points at the same Walk folder as
  // ModelOgVej.
  EXPECT_EQ(readFile(t + "Ravlo/q5us.ini"),
            "; settings\n[Opsat]\n\n"
            "Gemmested=" + t + "Store\n"
            "Skabelon=" + t + "Ravlo/Skabelon\n"
            "CDRom=" + medium.substr(0, medium.size() - 1) + "\n"
            "Dictionary=" + t + "Dic\n"
            "ModelOgVej=" + t + "Ravlo/Walk\n"
            "Parametre=" + t + "Ravlo/Walk\n");

  ASSERT_FALSE(positions.empty());
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // The positions must never go back and must end at 100.
  EXPECT_EQ(positions.back(), 100);
}

TEST_F(InstallerTest, LogNamesEveryFileTheInstallationPutInPlace) {
  ASSERT_EQ(install(), InstallResult::Done);
  std::set<std::string> logged;
  // Every log line must parse, and only File entries are collected.
  for (const auto& line : lines(readFile(target() + kUninstallLogName))) {
    auto e = parseLogLine(line);
    ASSERT_TRUE(e.has_value()) << line;
    if (e->kind == LogEntry::Kind::File) logged.insert(e->path);
  }
  std::set<std::string> present;
  // The expected set is every regular file under the target, the font folder and the start menu
  // folder. The log is left out because it does not list itself.
  for (const std::string& root : {target(), fonts, state.startMenuProgramsPath})
    for (const auto& rel : tree(root))
      if (fs::is_regular_file(root + rel) && rel != kUninstallLogName) present.insert(root + rel);
  EXPECT_EQ(logged, present);
}

TEST_F(InstallerTest, DesktopEntryStartsTheProgramInItsFolder) {
  put("ravlo", "gui program");
  // An installation folder with a blank in its name.
  state.installationFolder = "Tav rik";
  ASSERT_EQ(install(), InstallResult::Done);
  const std::string dir = target() + "Ravlo";
  // Exec quotes the program path because of the blank, while Path stays unquoted.
  EXPECT_EQ(readFile(state.startMenuProgramsPath + "Crossword/Ravlo.desktop"),
            "[Desktop Entry]\nType=Application\nExec=\"" + dir + "/ravlo\"\nPath=" + dir +
                "\nTerminal=false\nName=Ravlo\nComment=Ravlo\n");
}

TEST_F(InstallerTest, MissingMediumFileStopsBeforeAnythingIsTouched) {
  fs::remove(medium + "model4.vej");
  // The store text is kept so the stop can be shown to leave it unchanged.
  const std::string before = storeText();
  EXPECT_EQ(install(), InstallResult::Stopped);
  ASSERT_EQ(ui.messages.size(), 1u);
  // A single warning names both the missing source and its intended destination. After it, home
  // was never created.
  EXPECT_EQ(ui.messages[0].text, "Setup has to stop. Unfortunately it is not possible to copy from " +
                                     medium + "model4.vej to " + target() + "Ravlo/model4.vej.");
  EXPECT_EQ(ui.messages[0].caption, "Warning");
  EXPECT_FALSE(fs::exists(home));
  EXPECT_EQ(storeText(), before);
}

// A copy that fails part-way (a full or read-only file system) leaves neither files of this run
// nor registrations behind.
class CopyFailureTest : public MediumFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CopyFailureTest, UndoesTheRunAndRegistersNothing) {
  // The parameter goes to files.failFrom. The suite's values 0, 7 and 28 are named first, middle
  // and last.
  files.failFrom = GetParam();
  EXPECT_EQ(install(), InstallResult::Stopped);
  ASSERT_EQ(ui.messages.size(), 1u);
  // rfind with position 0 is a starts-with test: only the message's opening up to the medium path
  // is checked.
  EXPECT_EQ(ui.messages[0].text.rfind("Setup has to stop. Unfortunately it is not possible to copy "
                                      "from " + medium, 0), 0u);
  EXPECT_FALSE(fs::exists(home)) << "left: " << ::testing::PrintToString(tree(home));
  // No registration happened, so the store file was never created.
  EXPECT_FALSE(fs::exists(registry.storePath()));
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, CopyFailureTest, ::testing::Values(0, 7, 28),
                         [](const auto& info) { return "copy" + std::to_string(info.param); });

TEST_F(InstallerTest, CopyFailureOverAnOlderInstallationKeepsItAndItsLog) {
  ASSERT_EQ(install(), InstallResult::Done);
  const std::string logBefore = readFile(target() + kUninstallLogName);
  const std::string storeBefore = storeText();
  const auto treeBefore = tree(home);
  put("Walk/extra.par", "5\n");  // new in this medium: the run creates it, then must take it away
  // This time the failure comes after the first installation is already complete.
  files.failFrom = 25;
  EXPECT_EQ(install(), InstallResult::Stopped);
  // The older installation's log, store and file tree must all come back exactly as they were.
  EXPECT_EQ(readFile(target() + kUninstallLogName), logBefore);
  EXPECT_EQ(storeText(), storeBefore);
  EXPECT_EQ(tree(home), treeBefore);
}

TEST_F(InstallerTest, TargetThatCannotBeCreatedStopsWithTheMessage) {
  fs::create_directories(home);
  // A plain file at home/share sits where a folder is needed, so the target cannot be created.
  writeFile(home + "/share", "a file where the folder should be");
  EXPECT_EQ(install(), InstallResult::Stopped);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Warning");
  // Afterwards home holds only that file, and nothing was registered.
  EXPECT_EQ(tree(home), std::set<std::string>{"share"});
  EXPECT_FALSE(fs::exists(registry.storePath()));
}

struct OverwriteCase {
  const char* name;
  size_t userSize;  // the user's english.dic in the older installation
  Answer answer;
  bool asked;
  bool replaced;
};

class OverwriteTest : public MediumFixture, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, DictionaryOfAnotherSizeIsReplacedOnlyAfterYes) {
  const OverwriteCase& c = GetParam();
  fs::create_directories(target() + "Dic");
  const std::string userDictionary(c.userSize, 'u');
  writeFile(target() + "Dic/english.dic", userDictionary);
  // This file has the same size as the medium's 3000-byte english-large.dic, so it is replaced
  // without a question.
  writeFile(target() + "Dic/english-large.dic", std::string(3000, 'x'));  // same size: no question
  // One queued answer for at most one question.
  ui.answers = {c.answer};
  ASSERT_EQ(install(), InstallResult::Done);
  if (c.asked) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Do you want to overwrite the changes, that you have made to the dictionary "
              "'english.dic' for Ravlo?");
    EXPECT_EQ(ui.messages[0].caption, "Crossword ");
    EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  } else {
    EXPECT_TRUE(ui.messages.empty());
  }
  // The medium's english.dic is 1000 bytes of 'e'. SameBlocks, at 1020 bytes, counts as the same
  // size: it is replaced without asking. 5000 and 100 bytes count as different and prompt the
  // question.
  EXPECT_EQ(readFile(target() + "Dic/english.dic"),
            c.replaced ? std::string(1000, 'e') : userDictionary);
  EXPECT_EQ(readFile(target() + "Dic/english-large.dic"), std::string(3000, 'l'));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, OverwriteTest,
    ::testing::Values(OverwriteCase{"SameBlocks", 1020, Answer::No, false, true},
                      OverwriteCase{"LargerAnsweredNo", 5000, Answer::No, true, false},
                      OverwriteCase{"SmallerAnsweredYes", 100, Answer::Yes, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstallerTest, CompactConstructionLeavesTheDictionariesOnTheMedium) {
  // In the compact selection the dictionaries stay on the medium.
  state.selection.constructionCompact = true;
  ASSERT_EQ(install(), InstallResult::Done);
  EXPECT_FALSE(fs::exists(target() + "Dic"));
  // The medium path already ends in '/', so the registered folder is just medium + "Dic".
  EXPECT_EQ(classDefault(regkey::Dictionary), medium + "Dic");
  EXPECT_NE(readFile(target() + "Ravlo/q5us.ini").find("Dictionary=" + medium + "Dic\n"),
            std::string::npos);
}

TEST_F(InstallerTest, ExistingFontIsKeptAndNotLogged) {
  fs::create_directories(fonts);
  // The user's font is put in place before installation.
  writeFile(fonts + "techncln.ttf", "the user's font");
  ASSERT_EQ(install(), InstallResult::Done);
  EXPECT_EQ(readFile(fonts + "techncln.ttf"), "the user's font");
  const std::string log = readFile(target() + kUninstallLogName);
  // The kept font is left out of the log, while the other font, which this run installs, is
  // logged.
  EXPECT_EQ(log.find(fonts + "techncln.ttf"), std::string::npos);
  EXPECT_NE(log.find(fonts + "techncli.ttf"), std::string::npos);
}

TEST_F(InstallerTest, FontEntriesGoIntoAnExistingFontKeyOnlyWhenAbsent) {
  // Sets up an existing font key holding one of the entries.
  registry.setString(RegRoot::LocalMachine, installkey::Fonts, "Technical (TrueType)", "mine.ttf");
  ASSERT_EQ(install(), InstallResult::Done);
  platform::RegValue v;
  ASSERT_EQ(registry.getValue(RegRoot::LocalMachine, installkey::Fonts, "Technical (TrueType)", v), 0);
  // The existing entry keeps the user's file, and the missing italic entry is added beside it.
  EXPECT_EQ(v.text, "mine.ttf");
  ASSERT_EQ(registry.getValue(RegRoot::LocalMachine, installkey::Fonts,
                              "Technical Italic (TrueType)", v), 0);
  EXPECT_EQ(v.text, "techncli.ttf");
}

TEST_F(InstallerTest, SettingsSeedEndingInAnotherSectionGetsTheHeader) {
  // The seed ends inside another section with no final newline.
  put("q5us.in_", "[Opsat]\nSprog=10\n[Recent File List]\nFile1=a.skb");
  ASSERT_EQ(install(), InstallResult::Done);
  const std::string text = readFile(target() + "Ravlo/q5us.ini");
  // A newline and a fresh [Opsat] header come before the written keys, so they do not land in
  // [Recent File List].
  EXPECT_NE(text.find("File1=a.skb\n[Opsat]\nGemmested="), std::string::npos) << text;
}

TEST_F(InstallerTest, SecondInstallationAppendsToTheLog) {
  ASSERT_EQ(install(), InstallResult::Done);
  const std::string first = readFile(target() + kUninstallLogName);
  ASSERT_EQ(install(), InstallResult::Done);
  const std::string both = readFile(target() + kUninstallLogName);
  // rfind at position 0 checks that the second log begins with the whole first one.
  EXPECT_EQ(both.rfind(first, 0), 0u);
  EXPECT_GT(both.size(), first.size());
}

TEST_F(InstallerTest, MessagesFollowTheInstallerLanguage) {
  fs::remove(medium + "verbs.txt");
  EXPECT_EQ(install(lang::German), InstallResult::Stopped);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Die Installation mu\xDF leider abgebrochen werden, da ein Kopierfehler aufgetreten ist.");
  EXPECT_EQ(ui.messages[0].caption, "Warnung");
  // The question text is built per language around the given name.
  EXPECT_EQ(overwriteQuestion(lang::Danish, "'danish.dic' for byggeprogrammet"),
            "Vil du overskrive de ændringer du har lavet til ordforrådet 'danish.dic' for "
            "byggeprogrammet?");
}

// Each construction language gets the templates of its own set on the medium (they name its
// dictionary), beside the folders and the dictionary of that language.
struct LanguageSetCase {
  int language;
  const char* set;        // the medium's folder of the language's templates
  const char* templates;  // the installed folder of its models
  const char* store;
  const char* dictionary;
};

// Lets the test framework print a case as "language N".
void PrintTo(const LanguageSetCase& c, std::ostream* os) { *os << "language " << c.language; }

class LanguageSetTest : public MediumFixture,
                        public ::testing::WithParamInterface<LanguageSetCase> {};

TEST_P(LanguageSetTest, TemplatesComeFromTheLanguagesSet) {
  const LanguageSetCase& c = GetParam();
  // All three sets go on the medium, so only the chosen language's set may be copied. Each set's
  // model files hold the set's own name, which shows where an installed model came from.
  for (const auto& [set, seed, templates, walks, store, dictionary] :
       {std::tuple{"DK/", "q5dk.in_", "Model/", "Vej/", "DK/Lager", "danish.dic"},
        std::tuple{"D/", "q5de.in_", "Skabelon/", "Walk/", "D/Lagern", "german.dic"},
        std::tuple{"Es/", "q5e.in_", "Skabelon/", "Walk/", "Es/Magasin", "spanish.dic"}}) {
    for (int i = 1; i <= 6; ++i) put(std::string(set) + "model" + std::to_string(i) + ".skb", set);
    put(seed, "; settings\n[Opsat]\n");
    put(std::string(templates) + "model1.ktd", "grid");
    put(std::string(walks) + "model1.vej", "walk");
    fs::create_directories(medium + store);
    put(std::string("Dic/") + dictionary, "dic");
  }
  state.constructionLanguage = c.language;
  ASSERT_EQ(install(), InstallResult::Done);
  EXPECT_TRUE(ui.messages.empty());
  const std::string ravlo = target() + "Ravlo/";
  for (int i = 1; i <= 6; ++i) {
    const std::string name = "model" + std::to_string(i) + ".skb";
    // English has an empty set, so its models are expected to hold "model N.skb" rather than any
    // set's name.
    EXPECT_EQ(readFile(ravlo + name), std::string(c.set).empty() ? "model " + std::to_string(i) + ".skb"
                                                                  : std::string(c.set))
        << name;
  }
  EXPECT_TRUE(fs::is_regular_file(target() + "Dic/" + c.dictionary));
  EXPECT_TRUE(fs::is_regular_file(ravlo + c.templates + "model1.ktd"));
  EXPECT_TRUE(fs::is_directory(target() + c.store));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageSetTest,
    ::testing::Values(LanguageSetCase{lang::Danish, "DK/", "Model/", "Lager", "danish.dic"},
                      LanguageSetCase{lang::German, "D/", "Skabelon/", "Lagern", "german.dic"},
                      LanguageSetCase{lang::Spanish, "Es/", "Skabelon/", "Magasin", "spanish.dic"},
                      LanguageSetCase{lang::English, "", "Skabelon/", "Store", "english.dic"}),
    [](const ::testing::TestParamInfo<LanguageSetCase>& info) {
      // Builds the case name from the language number.
      return "Language" + std::to_string(info.param.language);
    });

TEST(CopyErrorText, PathsAreCutTo200AndTheTextTo400) {
  const std::string longPath(300, 'p');
  // Each 300-character path is cut to 200, and the finished text is cut to 400.
  const std::string text = copyErrorText(lang::English, longPath, longPath);
  EXPECT_EQ(text.size(), 400u);
  // The English text before the source path is 65 characters long. With 200 + " to " + 200 + "."
  // the text would reach 470, so it ends after 400.
  EXPECT_EQ(text.find(std::string(200, 'p') + " to "), 65u);
  EXPECT_EQ(copyErrorText(lang::Spanish, "/a", "/b"),
            "El programa de instalación ha sido interrumpido. Es imposible copiar de /a para /b.");
}

}  // namespace
}  // namespace ravlo::setup::test
