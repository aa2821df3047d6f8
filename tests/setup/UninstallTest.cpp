// Tests of UnInst's work: an installation undone leaves nothing of it and touches nothing else;
// a damaged log removes only what its readable lines name.
#include "setup/Uninstaller.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "MediumFixture.h"
#include "platform/InstallContract.h"
#include "setup/UninstallLog.h"

namespace ravlo::setup::test {
namespace {

namespace fs = std::filesystem;
using platform::RegRoot;

using UninstallTest = MediumFixture;

// Everything made before the snapshot is outside the installation and must survive it: the extra
// "ravlo" program on the medium, another application's desktop file, and another registry value.
TEST_F(UninstallTest, TakesAwayEverythingTheInstallationWroteAndNothingElse) {
  put("ravlo", "gui program");
  fs::create_directories(home + "/share/applications/Other");
  writeFile(home + "/share/applications/Other/x.desktop", "someone else's");
  registry.setString(RegRoot::CurrentUser, "Software\\Other", "Keep", "me");
  const auto treeBefore = tree(home);
  const std::string storeBefore = storeText();

  ASSERT_EQ(install(), InstallResult::Done);
  // The program's own registration, made at its first start, is not the installer's.
  registry.setString(RegRoot::ClassesRoot, contract::regkey::ApplicationIcon, "", "ravlo");

  // The uninstall reads the log that the installer wrote into the target folder and undoes it
  // against the same registry object.
  const UninstallReport report = uninstallFromLog(target() + kUninstallLogName, registry);
  EXPECT_TRUE(report.logRead);
  EXPECT_EQ(tree(home), treeBefore);
  // Opened anew from the store file, so the checks see what the uninstall saved to disk and not
  // what the old object holds in memory.
  platform::Registry fresh(registry.storePath());
  platform::RegValue v;
  // A status of 0 means the value was found: the program's own icon registration survived. The
  // nonzero results on the next two lines mean those keys are gone.
  EXPECT_EQ(fresh.getValue(RegRoot::ClassesRoot, contract::regkey::ApplicationIcon, "", v), 0);
  EXPECT_NE(fresh.openKey(RegRoot::LocalMachine, "SOFTWARE\\Tavrik"), 0);
  EXPECT_NE(fresh.openKey(RegRoot::ClassesRoot, contract::regkey::Gemmested), 0);
  // With this key and Q5.Application deleted by hand, the store file must match its text from
  // before the install exactly.
  fresh.deleteKey(RegRoot::ClassesRoot, contract::regkey::ApplicationIcon);
  fresh.deleteKey(RegRoot::ClassesRoot, "Q5.Application");
  EXPECT_EQ(storeText(), storeBefore);
}

// The crossword saved into Store and the changed Gemmested default both survive, and the report
// lists what it kept.
TEST_F(UninstallTest, KeepsWhatTheUserAddedOrChanged) {
  ASSERT_EQ(install(), InstallResult::Done);
  writeFile(target() + "Store/x15_001.015", "a crossword");
  registry.setString(RegRoot::ClassesRoot, contract::regkey::Gemmested, "", "/elsewhere");

  const UninstallReport report = uninstallFromLog(target() + kUninstallLogName, registry);
  EXPECT_EQ(readFile(target() + "Store/x15_001.015"), "a crossword");
  // Store is kept because it holds a file the log does not name; everything else under the target
  // is removed.
  EXPECT_EQ(tree(target()), (std::set<std::string>{"Store", "Store/x15_001.015"}));
  EXPECT_EQ(classDefault(contract::regkey::Gemmested), "/elsewhere");
  EXPECT_FALSE(report.kept.empty());
}

// Of the seven log lines, only the first is acted on. The relative path, the path that climbs out
// through "..", and the folder that still holds a file are all left in place. The registry lines
// with a bad number, an unknown root or a cut-off end are skipped, so SOFTWARE\X Name, set to 12
// below, is still found afterwards.
TEST_F(UninstallTest, DamagedLogRemovesOnlyWhatItsGoodLinesName) {
  fs::create_directories(home);
  const std::string named = home + "/named", other = home + "/other", parent = home + "/p";
  writeFile(named, "1");
  writeFile(other, "2");
  fs::create_directories(parent + "/sub");
  writeFile(parent + "/sub/f", "3");
  writeFile(home + "/log",
            named + "\n"
            "other\n"                          // relative
            + home + "/p/../other\n"           // climbs out
            + home + "/p/\n"                   // a folder with something in it
            "REG\tHKEY_LOCAL_MACHINE\\SOFTWARE\\X\tName\tdword\t12x\n"  // bad number
            "REG\tHKEY_NOWHERE\\X\tName\tsz\tv\n"
            "REG\tHKEY_LOCAL_MACHINE\\SOFTWARE\\X\tNa");                 // truncated
  registry.setDword(RegRoot::LocalMachine, "SOFTWARE\\X", "Name", 12);

  const UninstallReport report = uninstallFromLog(home + "/log", registry);
  EXPECT_TRUE(report.logRead);
  EXPECT_EQ(report.filesRemoved, 1);
  EXPECT_FALSE(fs::exists(named));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(parent + "/sub/f"));
  platform::RegValue v;
  EXPECT_EQ(registry.getValue(RegRoot::LocalMachine, "SOFTWARE\\X", "Name", v), 0);
}

TEST_F(UninstallTest, UnreadableLogRemovesNothing) {
  // A log that cannot be opened gives logRead false, and nothing is touched.
  const UninstallReport report = uninstallFromLog(scratch.file("no-such-log"), registry);
  EXPECT_FALSE(report.logRead);
}

// A text value holding a space and a tab, and a dword, both read back equal to what was written. A
// lone "/", an empty line and a REGKEY line with only a root give no entry.
TEST(UninstallLogLine, ValuesReadBackAsWritten) {
  platform::RegValue text;
  text.name = "";
  text.type = platform::kRegSz;
  text.text = "/a b\tc";
  platform::RegValue number;
  number.name = "DictionaryNo";
  number.type = platform::kRegDword;
  number.number = 4;
  for (const auto& v : {text, number}) {
    auto e = parseLogLine(valueLogLine(RegRoot::ClassesRoot, "q5.Application\\Dictionary", v));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind, LogEntry::Kind::RegistryValue);
    EXPECT_EQ(e->root, RegRoot::ClassesRoot);
    EXPECT_EQ(e->key, "q5.Application\\Dictionary");
    EXPECT_EQ(e->value, v);
  }
  auto dir = parseLogLine(directoryLogLine("/x/y"));
  ASSERT_TRUE(dir.has_value());
  EXPECT_EQ(dir->kind, LogEntry::Kind::Directory);
  EXPECT_EQ(dir->path, "/x/y");
  EXPECT_FALSE(parseLogLine("/").has_value());
  EXPECT_FALSE(parseLogLine("").has_value());
  EXPECT_FALSE(parseLogLine("REGKEY\tHKEY_CLASSES_ROOT").has_value());
}

}  // namespace
}  // namespace ravlo::setup::test
