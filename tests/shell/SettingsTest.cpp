// Tests of start-up, registry reads, registration, recent files and Where to put.
#include "shell/Settings.h"

#include <gtest/gtest.h>

#include "shell/ShellFixture.h"
#include "support/CaseName.h"

namespace ravlo {
namespace {

using platform::RegRoot;
using test::readFile;
using test::writeFile;

// Each test runs in a fresh scratch directory with its Ravlo directory as the current directory.
class StartUp : public test::ShellTest {};

TEST_F(StartUp, WithoutSettingsOrRegistryEveryDirectoryIsTheStartDirectory) {
  startApplication(app, start, registry, ui);
  // With an empty registry, start-up shows three messages, each for a key that could not be opened
  // (code 2), all with the same caption.
  const std::vector<std::string> expected(3, "Error to open registry code 2");
  EXPECT_EQ(texts(), expected);
  EXPECT_EQ(ui.captions(), std::vector<std::string>(3, "DisplayKeyData()"));
  EXPECT_EQ(app.startDirectory, start);
  EXPECT_EQ(app.savingPlace, start);
  EXPECT_EQ(app.dictionaryDirectory, start);
  EXPECT_EQ(app.modelAndWalkDirectory, start);
  EXPECT_EQ(app.parameterDirectory, start);
  EXPECT_EQ(app.templateDialog.initialDirectory, start);
  EXPECT_EQ(app.parameterDialog.initialDirectory, start);
  // Start-up only looks for the settings file; the file is written by later actions such as
  // whereToPut.
  EXPECT_FALSE(std::filesystem::exists(start + "/Q5US.ini"));  // reading creates nothing
  // currentVocabulary is dereferenced here, so start-up leaves a vocabulary in place even without
  // settings, holding no words.
  EXPECT_EQ(app.currentVocabulary->totalCount(), 0);
}

TEST_F(StartUp, RegistryValuesOfTheInstallerAreTheDefaults) {
  install();
  startApplication(app, start, registry, ui);
  EXPECT_TRUE(ui.messages.empty());
  // The directories come from the registry values install() writes; the parameter directory
  // follows ModelOgVej, since install() writes no parameter key.
  EXPECT_EQ(app.savingPlace, scratch.str() + "/Tavrik/Store");
  EXPECT_EQ(app.dictionaryDirectory, scratch.str() + "/Tavrik/Dic");
  EXPECT_EQ(app.modelAndWalkDirectory, scratch.str() + "/Tavrik/Ravlo/Walk");
  EXPECT_EQ(app.parameterDirectory, scratch.str() + "/Tavrik/Ravlo/Walk");
  // The dialogs start in the directories just read.
  EXPECT_EQ(app.walkDialog.initialDirectory, app.modelAndWalkDirectory);
  EXPECT_EQ(app.vocabularyDialog.initialDirectory, app.dictionaryDirectory);
}

// The installer copies "q5us.in_" as "q5us.ini" and appends its lines after the shipped
// file's [Opsat] section; the program reads them from ".\Q5US.ini".
TEST_F(StartUp, SettingsFileOverridesTheRegistryAndIsFoundInAnyLetterCase) {
  install();
  make("Ravlo/Params");
  make("Elsewhere/Store");
  // Written in lower case although the program looks for Q5US.ini; the found spelling is kept as
  // the settings file's path.
  writeFile(start + "/q5us.ini",
            "[Recent File List]\n[Opsat]\n\n"
            "Gemmested=..\\Elsewhere\\Store\n"
            "Skabelon=/x\n"
            "CDRom=/media\n"
            "Dictionary=C:\\Tavrik\\Dic\n"
            "ModelOgVej=Missing\n"
            "Parametre=Params\n");
  startApplication(app, start, registry, ui);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(app.settings->file().path(), start + "/q5us.ini");
  // ..\Elsewhere\Store is taken relative to the start directory (scratch/Ravlo), with its
  // backslashes as separators, giving scratch/Elsewhere/Store.
  EXPECT_EQ(app.savingPlace, scratch.str() + "/Elsewhere/Store");
  // ModelOgVej=Missing names no existing directory and also falls back to the start directory;
  // Parametre=Params exists below it and is used.
  EXPECT_EQ(app.dictionaryDirectory, start);  // a drive of another machine cannot be entered
  EXPECT_EQ(app.modelAndWalkDirectory, start);
  EXPECT_EQ(app.parameterDirectory, start + "/Params");
}

TEST_F(StartUp, SettingsFileIsPinnedToTheStartDirectory) {
  startApplication(app, start, registry, ui);
  const std::string elsewhere = make("Tavrik/Store");
  // Moves the current directory after start-up; the settings file must still be written in the
  // start directory.
  ASSERT_TRUE(platform::changeDirectory(elsewhere));  // as a build leaves it
  EXPECT_TRUE(whereToPut(app, std::string("/home/u/Store"), ui));
  EXPECT_FALSE(std::filesystem::exists(elsewhere + "/Q5US.ini"));
  // A missing settings file is created holding just the [Opsat] section and the new Gemmested
  // line.
  EXPECT_EQ(readFile(start + "/Q5US.ini"), "[Opsat]\nGemmested=/home/u/Store\n");
}

struct RegistryReadCase {
  const char* name;
  std::function<void(platform::Registry&)> prepare;
  std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  // Non-null result means the read must succeed and dest must equal it.
  const char* result;                                         // nullptr: dest unchanged
};

class RegistryRead : public test::ShellTest,
                     public ::testing::WithParamInterface<RegistryReadCase> {};

TEST_P(RegistryRead, ShowsTheOldDiagnosticsAndCopiesOnlyStrings) {
  GetParam().prepare(registry);
  std::string dest = "unchanged";
  // Reads the default value of the key under ClassesRoot, writing dest only on success.
  const bool copied = readRegistryDefault(dest, "q5.Application\\Gemmested", RegRoot::ClassesRoot,
                                          registry, ui);
  EXPECT_EQ(copied, GetParam().result != nullptr);
  EXPECT_EQ(dest, GetParam().result ? GetParam().result : "unchanged");
  std::vector<std::pair<std::string, std::string>> shown;
  for (const auto& m : ui.messages) {
    shown.emplace_back(m.text, m.caption);
    // Every diagnostic box has only an Ok button.
    EXPECT_EQ(m.buttons, Buttons::Ok);
  }
  EXPECT_EQ(shown, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryRead,
    ::testing::Values(
        RegistryReadCase{"String",
                         [](platform::Registry& r) {
                           // The key is stored in upper case and still found under its mixed-case
                           // name, so key names match regardless of case.
                           r.setString(RegRoot::ClassesRoot, "Q5.APPLICATION\\GEMMESTED", "", "/s");
                         },
                         {},
                         "/s"},
        RegistryReadCase{"MissingKey",
                         [](platform::Registry&) {},
                         {{"Error to open registry code 2", "DisplayKeyData()"}},
                         nullptr},
        RegistryReadCase{"KeyWithoutValues",
                         [](platform::Registry& r) {
                           // A key with no values is reported as an EnumVal error with code 259
                           // and an empty caption.
                           r.createKey(RegRoot::ClassesRoot, "q5.Application\\Gemmested");
                         },
                         {{"Error from EnumVal code 259 data q5.Application\\Gemmested in line 126",
                           ""}},
                         nullptr},
        RegistryReadCase{"IntegerValue",
                         [](platform::Registry& r) {
                           // A DWORD default is reported by its type and not copied into dest.
                           r.setDword(RegRoot::ClassesRoot, "q5.Application\\Gemmested", "", 7);
                         },
                         {{"defualt-type 4", "default fra givkey"}},
                         nullptr},
        RegistryReadCase{"FirstListedValueCounts",
                         [](platform::Registry& r) {
                           // Only a named value exists, and it is still copied: the first value
                           // listed counts, not only the unnamed one.
                           r.setString(RegRoot::ClassesRoot, "q5.Application\\Gemmested", "Other",
                                       "/named");
                         },
                         {},
                         "/named"}),
    [](const auto& info) { return info.param.name; });

struct CommandLineCase {
  std::vector<std::string> args;
  bool unregister;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, OptionsMatchingTheStartOfUnregisterSelectIt) {
  EXPECT_EQ(selectsUnregister(GetParam().args), GetParam().unregister);
}

// An option is -, -- or / followed by a case-insensitive prefix of "unregister", optionally ending
// in ":" and more; any argument may match, as -un does after x.skb and -x; extra letters such as
// -unregisterx or -urx, a bare prefix sign, no sign, or /u/home/x.skb do not.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLine,
    ::testing::Values(CommandLineCase{{"-u"}, true}, CommandLineCase{{"/UNREG"}, true},
                      CommandLineCase{{"/unregister"}, true},
                      CommandLineCase{{"--unregister"}, true},
                      CommandLineCase{{"-UnReGiStEr"}, true}, CommandLineCase{{"-U:yes"}, true},
                      CommandLineCase{{"x.skb", "-x", "-un"}, true}, CommandLineCase{{"-x"}, false},
                      CommandLineCase{{"-unregisterx"}, false}, CommandLineCase{{"-urx"}, false},
                      CommandLineCase{{"-"}, false}, CommandLineCase{{"/"}, false},
                      CommandLineCase{{"--"}, false}, CommandLineCase{{"unregister"}, false},
                      CommandLineCase{{"/u/home/x.skb"}, false}, CommandLineCase{{}, false}),
    [](const auto& info) {
      std::string line;
      // Arguments joined with spaces; spelledCaseName makes a test name from that, with
      // NoArguments for an empty list.
      for (const std::string& a : info.param.args) line += (line.empty() ? "" : " ") + a;
      return test::spelledCaseName(line, "NoArguments");
    });

class Registration : public test::ShellTest {};

TEST_F(Registration, RegistersAtEveryStartAndUnregistersLeavesFirst) {
  install();
  // Without -u the call returns false and registers the given program path; the document icon gets
  // ",1" appended.
  EXPECT_FALSE(applyCommandLine({"-x"}, registry, "/opt/tavrik/ravlo"));
  platform::RegValue v;
  ASSERT_EQ(registry.getValue(RegRoot::ClassesRoot, "Q5.Application\\DefaultIcon", "", v), 0);
  EXPECT_EQ(v.text, "/opt/tavrik/ravlo");
  ASSERT_EQ(registry.getValue(RegRoot::ClassesRoot, ".skb", "", v), 0);
  EXPECT_EQ(v.text, "/opt/tavrik/ravlo");
  ASSERT_EQ(registry.getValue(RegRoot::ClassesRoot, "Q5.Document.1\\DefaultIcon", "", v), 0);
  EXPECT_EQ(v.text, "/opt/tavrik/ravlo,1");

  EXPECT_TRUE(applyCommandLine({"-u"}, registry, "/opt/tavrik/ravlo"));
  // openKey returns 2 for a key that is gone, the same code the start-up messages show.
  EXPECT_EQ(registry.openKey(RegRoot::ClassesRoot, "Q5.Application\\DefaultIcon"), 2);
  EXPECT_EQ(registry.openKey(RegRoot::ClassesRoot, "Q5.Document.1"), 2);
  EXPECT_EQ(registry.openKey(RegRoot::ClassesRoot, ".skb"), 2);
  // The installer's values under the same key survive.
  std::string place;
  // The installer's Gemmested value is still read after unregistering.
  EXPECT_TRUE(readRegistryDefault(place, regkey::Gemmested, RegRoot::ClassesRoot, registry, ui));
  EXPECT_EQ(place, scratch.str() + "/Tavrik/Store");
}

class Recent : public test::ShellTest {};

TEST_F(Recent, NewestFirstFourAtMostAndOtherLinesKept) {
  writeFile(start + "/Q5US.ini", "[Opsat]\nGemmested=/s\n");
  startApplication(app, start, registry, ui);
  RecentFiles recent = recentFilesOf(app);
  // Adding a.skb again moves it to the front instead of duplicating it; after e only four are
  // kept, so b, the oldest, drops: a; b a; c b a; a c b; d a c b; e d a c.
  for (const char* f : {"a.skb", "b.skb", "c.skb", "a.skb", "d.skb", "e.skb"})
    ASSERT_TRUE(recent.add(f));
  EXPECT_EQ(recent.entries(), (std::vector<std::string>{"e.skb", "d.skb", "a.skb", "c.skb"}));
  // The Recent File List section is appended after the existing lines, numbered from File1, newest
  // first.
  EXPECT_EQ(readFile(start + "/Q5US.ini"),
            "[Opsat]\nGemmested=/s\n[Recent File List]\n"
            "File1=e.skb\nFile2=d.skb\nFile3=a.skb\nFile4=c.skb\n");
  // A name with a line break is refused and the list keeps its four entries.
  EXPECT_FALSE(recent.add("bad\nname.skb"));
  EXPECT_EQ(recent.entries().size(), 4u);
}

TEST_F(Recent, DroppedFileBecomesTheTemplateNameWithoutLoading) {
  startApplication(app, start, registry, ui);
  // With the last argument false nothing is taken; with true the first of the dropped files
  // becomes the template name and a recent entry, but no template is loaded.
  EXPECT_FALSE(acceptDroppedFiles(app, {"/t/a.skb"}, false));
  EXPECT_EQ(app.templateDialog.fileName, "");
  EXPECT_TRUE(acceptDroppedFiles(app, {"/t/a.skb", "/t/b.skb"}, true));
  EXPECT_EQ(app.templateDialog.fileName, "/t/a.skb");
  EXPECT_EQ(recentFilesOf(app).entries(), std::vector<std::string>{"/t/a.skb"});
  EXPECT_EQ(app.templateLoads, 0);
}

class WhereToPut : public test::ShellTest {};

TEST_F(WhereToPut, OnlyATextOfTwoOrMoreCharactersChangesTheSavingPlace) {
  install();
  // The user's comment line and existing key must survive the rewrite.
  writeFile(start + "/Q5US.ini", "; mine\n[Opsat]\nDictionary=/d\n");
  startApplication(app, start, registry, ui);
  const std::string before = app.savingPlace;
  for (const std::optional<std::string>& typed :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("x")}) {
    // No text (cancelled), empty text and a single character are all refused, leaving the saving
    // place and the file unchanged.
    EXPECT_FALSE(whereToPut(app, typed, ui));
    EXPECT_EQ(app.savingPlace, before);
  }
  EXPECT_EQ(readFile(start + "/Q5US.ini"), "; mine\n[Opsat]\nDictionary=/d\n");
  EXPECT_TRUE(whereToPut(app, std::string("D:\\Krydsord"), ui));
  // The saving place gets forward slashes, while the settings file keeps the text as typed,
  // appended to the [Opsat] section.
  EXPECT_EQ(app.savingPlace, "D:/Krydsord");
  EXPECT_EQ(readFile(start + "/Q5US.ini"),
            "; mine\n[Opsat]\nDictionary=/d\nGemmested=D:\\Krydsord\n");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WhereToPut, ATextTheSettingsFileCannotHoldIsReported) {
  startApplication(app, start, registry, ui);
  ui.messages.clear();
  // A text with a line break still returns true, but writing it is reported with the settings path
  // as caption, and no file is created.
  EXPECT_TRUE(whereToPut(app, std::string("/a\nGemmested=/evil"), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error in writing a file");
  EXPECT_EQ(ui.messages[0].caption, start + "/Q5US.ini");
  EXPECT_FALSE(std::filesystem::exists(start + "/Q5US.ini"));
}

}  // namespace
}  // namespace ravlo
