// Tests of the path and process services that stand in for Windows.
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/CaseName.h"
#include "support/ScratchDir.h"

namespace ravlo::platform {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;
using test::writeFile;

struct FullPathCase {
  const char* path;
  bool full;
};

class FullPath : public ::testing::TestWithParam<FullPathCase> {};

// Full means a root slash, a drive letter (even "d:" with no separator after it) or a leading
// double backslash. A name of several characters before a colon, or a digit before one, is not a
// drive.
TEST_P(FullPath, AbsoluteDriveOrUncPathsAreFull) {
  EXPECT_EQ(isFullPath(GetParam().path), GetParam().full) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Paths, FullPath,
                         ::testing::Values(FullPathCase{"/home/u/Model1.ktd", true},
                                           FullPathCase{"C:\\Tavrik\\Ravlo\\Model1.ktd", true},
                                           FullPathCase{"d:Model1.ktd", true},
                                           FullPathCase{"\\\\server\\share\\Model1.ktd", true},
                                           FullPathCase{"Model1.ktd", false},
                                           FullPathCase{"Vej\\Model1.vej", false},
                                           FullPathCase{"weird:name.ktd", false},
                                           FullPathCase{"1:x", false},
                                           FullPathCase{"", false}),
                         [](const auto& info) { return test::spelledCaseName(info.param.path); });

struct SplitCase {
  const char* path;
  PathParts parts;
};

class SplitPath : public ::testing::TestWithParam<SplitCase> {};

// The directory runs up to and including the last separator of either kind. The extension starts
// at the last dot of the final part only, so "x.tar.gz" gives "x.tar" and ".gz", and the dot in
// "a.b/c" makes no extension. A trailing separator leaves name and extension empty.
TEST_P(SplitPath, TakesPathsApartLikeFnsplit) {
  const PathParts p = splitPath(GetParam().path);
  EXPECT_EQ(p.drive, GetParam().parts.drive);
  EXPECT_EQ(p.directory, GetParam().parts.directory);
  EXPECT_EQ(p.name, GetParam().parts.name);
  EXPECT_EQ(p.extension, GetParam().parts.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPath,
    ::testing::Values(SplitCase{"C:\\Tavrik\\Ravlo\\Model1.ktd", {"C:", "\\Tavrik\\Ravlo\\", "Model1", ".ktd"}},
                      SplitCase{"/home/u/x.tar.gz", {"", "/home/u/", "x.tar", ".gz"}},
                      SplitCase{"\\\\srv\\share\\dksort", {"", "\\\\srv\\share\\", "dksort", ""}},
                      SplitCase{"E:\\Skabelon\\", {"E:", "\\Skabelon\\", "", ""}},
                      SplitCase{"Model1.ktd", {"", "", "Model1", ".ktd"}},
                      SplitCase{"a.b/c", {"", "a.b/", "c", ""}}),
    [](const auto& info) { return test::spelledCaseName(info.param.path); });

// Backslashes become slashes, and joinPath puts exactly one slash between the parts
// ("/home/u/Walk/" plus "\\Model1.vej" has no double slash). A drive-letter base is converted too,
// and an empty base gives the second part alone.
TEST(Paths, BackslashesAreSeparators) {
  EXPECT_EQ(toNativePath("Vej\\Model1.vej"), "Vej/Model1.vej");
  EXPECT_EQ(joinPath("/home/u/Walk", "Model1.vej"), "/home/u/Walk/Model1.vej");
  EXPECT_EQ(joinPath("/home/u/Walk/", "\\Model1.vej"), "/home/u/Walk/Model1.vej");
  EXPECT_EQ(joinPath("C:\\Tavrik", "Vej\\x.vej"), "C:/Tavrik/Vej/x.vej");
  EXPECT_EQ(joinPath("", "x.vej"), "x.vej");
}

// isUnder compares whole folder names, so /media/cdrom is not under /media/cd. Trailing slashes
// and backslashes do not matter, an empty base contains nothing, and "/" contains everything.
TEST(Paths, IsUnderComparesWholeNames) {
  EXPECT_TRUE(isUnder("/media/cd/Dic", "/media/cd"));
  EXPECT_TRUE(isUnder("/media/cd/", "/media/cd"));
  EXPECT_TRUE(isUnder("\\media\\cd\\Dic", "/media/cd/"));
  EXPECT_FALSE(isUnder("/media/cdrom/Dic", "/media/cd"));
  EXPECT_FALSE(isUnder("/media/cd", ""));
  EXPECT_TRUE(isUnder("/anything", "/"));
}

TEST(Paths, EnterDirectoryGivesTheResolvedPathOrTheBase) {
  ScratchDir dir;
  // The result is a resolved path, so the expected base is made canonical as well, in case the
  // scratch folder lies under a link.
  const std::string base = fs::canonical(dir.path()).string();
  fs::create_directories(dir.path() / "Ravlo" / "Walk");
  fs::create_symlink(dir.path() / "Ravlo", dir.path() / "link");
  writeFile(dir.file("plain.txt"), "x");

  // A relative path is resolved against base, and an absolute one ignores it. Dots, trailing
  // slashes and links are resolved ("link/Walk" gives Ravlo/Walk). A missing path, a file, a drive
  // path or an empty string gives back base.
  EXPECT_EQ(enterDirectory("Ravlo\\Walk", base), base + "/Ravlo/Walk");
  EXPECT_EQ(enterDirectory(base + "/Ravlo/./Walk/", "/elsewhere"), base + "/Ravlo/Walk");
  EXPECT_EQ(enterDirectory("link/Walk", base), base + "/Ravlo/Walk");
  EXPECT_EQ(enterDirectory("missing", base), base);
  EXPECT_EQ(enterDirectory("plain.txt", base), base);
  EXPECT_EQ(enterDirectory("C:\\Tavrik\\Store", base), base);
  EXPECT_EQ(enterDirectory("", base), base);
}

// The keeper returns to the old folder when its scope ends. changeDirectory refuses an empty or
// missing path.
TEST(Paths, CurrentDirectoryKeeperChangesBack) {
  ScratchDir dir;
  const std::string before = currentDirectory();
  {
    CurrentDirectoryKeeper keep;
    ASSERT_TRUE(changeDirectory(dir.str()));
    EXPECT_EQ(currentDirectory(), fs::canonical(dir.path()).string());
  }
  EXPECT_EQ(currentDirectory(), before);
  EXPECT_FALSE(changeDirectory(""));
  EXPECT_FALSE(changeDirectory(dir.file("missing")));
}

// Returns the spelling on disk for every part, with backslashes accepted and given back as
// slashes. A path that matches nothing comes back unchanged, and a relative path stays relative.
TEST(Paths, FindsFilesWhoseNamesDifferInCase) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "Ravlo" / "Walk");
  writeFile(dir.file("Ravlo/default.par"), "4\n");
  writeFile(dir.file("Ravlo/Walk/Model1.vej"), "x");
  EXPECT_EQ(findPathIgnoringCase(dir.file("Ravlo/Default.par")), dir.file("Ravlo/default.par"));
  EXPECT_EQ(findPathIgnoringCase(dir.str() + "\\RAVLO\\walk\\model1.VEJ"),
            dir.file("Ravlo/Walk/Model1.vej"));
  EXPECT_EQ(findPathIgnoringCase(dir.file("Ravlo/Missing.par")), dir.file("Ravlo/Missing.par"));
  {
    CurrentDirectoryKeeper keep;
    ASSERT_TRUE(changeDirectory(dir.file("Ravlo")));
    EXPECT_EQ(findPathIgnoringCase("DEFAULT.PAR"), "default.par");
    EXPECT_EQ(findPathIgnoringCase("walk\\model1.vej"), "Walk/Model1.vej");
  }
  // canOpenForReading is false for a folder, and canListDirectory is false for a file.
  EXPECT_TRUE(canOpenForReading(dir.file("Ravlo/default.par")));
  EXPECT_FALSE(canOpenForReading(dir.file("Ravlo")));
  EXPECT_FALSE(canOpenForReading(dir.file("none")));
  EXPECT_TRUE(canListDirectory(dir.file("Ravlo")));
  EXPECT_FALSE(canListDirectory(dir.file("Ravlo/default.par")));
}

// Where the files that come with the program are found, over folder layouts made in a scratch
// folder: the installed one (setup puts help/ and the models beside Tavrik/Ravlo/ravlo), the
// build tree's (data/ beside build/ravlo) and $RAVLO_DATA_DIR.
struct DataLayoutCase {
  const char* name;
  std::vector<const char*> files;  // made in the scratch folder; a name ending in "/" is a folder
  const char* program;             // the program file, in the scratch folder
  const char* dataDirectory;       // $RAVLO_DATA_DIR, in the scratch folder ("" = not set)
  // The name passed to programDataPath, in whatever case it is asked for.
  const char* lookedFor;
  const char* found;               // in the scratch folder ("" = not found)
};

class ProgramData : public ::testing::TestWithParam<DataLayoutCase> {};

// Builds the layout in the scratch folder (files hold "x", folders end in "/") and expects
// programDataPath to give the named entry, or "" when nothing should be found.
TEST_P(ProgramData, IsFoundInTheInstalledAndTheBuildLayout) {
  const DataLayoutCase& c = GetParam();
  ScratchDir dir;
  for (const std::string name : c.files) {
    if (name.back() == '/') {
      fs::create_directories(dir.file(name));
    } else {
      fs::create_directories(fs::path(dir.file(name)).parent_path());
      writeFile(dir.file(name), "x");
    }
  }
  // An empty string stands for the variable not being set.
  const std::string data = *c.dataDirectory ? dir.file(c.dataDirectory) : std::string();
  const std::string want = *c.found ? dir.file(c.found) : std::string();
  EXPECT_EQ(programDataPath(c.lookedFor, dir.file(c.program), data), want);
}

// The cases show the search order and its limits. data/ beside the program is tried before the
// program's own folder, and names match in any case. When RAVLO_DATA_DIR is set it is the only
// place searched, so a help folder beside the program is not found. The parent folder and
// Skabelon/ are never searched.
INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramData,
    ::testing::Values(
        DataLayoutCase{"InstalledHelp",
                       {"Tavrik/Ravlo/ravlo", "Tavrik/Ravlo/help/index.html", "Tavrik/Ravlo/model1.ktd",
                        "Tavrik/Ravlo/Skabelon/model1.ktd"},
                       "Tavrik/Ravlo/ravlo", "", "help", "Tavrik/Ravlo/help"},
        DataLayoutCase{"InstalledModel",
                       {"Tavrik/Ravlo/ravlo", "Tavrik/Ravlo/help/index.html", "Tavrik/Ravlo/model1.ktd"},
                       "Tavrik/Ravlo/ravlo", "", "model1.ktd", "Tavrik/Ravlo/model1.ktd"},
        DataLayoutCase{"InstalledTemplateInOtherCase",
                       {"Tavrik/Ravlo/ravlo", "Tavrik/Ravlo/Model1.SKB"},
                       "Tavrik/Ravlo/ravlo", "", "model1.skb", "Tavrik/Ravlo/Model1.SKB"},
        DataLayoutCase{"BuildTreeHelp",
                       {"build/ravlo", "build/data/help/index.html", "build/data/model1.ktd"},
                       "build/ravlo", "", "help", "build/data/help"},
        DataLayoutCase{"BuildTreeDataBeforeTheProgramFolder",
                       {"build/ravlo", "build/data/model1.ktd", "build/model1.ktd"},
                       "build/ravlo", "", "model1.ktd", "build/data/model1.ktd"},
        DataLayoutCase{"BuildTreeFallsBackToTheProgramFolder",
                       {"build/ravlo", "build/data/model1.ktd", "build/help/"},
                       "build/ravlo", "", "help", "build/help"},
        DataLayoutCase{"DataDirectoryVariable",
                       {"build/ravlo", "build/data/help/", "elsewhere/help/"},
                       "build/ravlo", "elsewhere", "help", "elsewhere/help"},
        DataLayoutCase{"DataDirectoryVariableAlone",
                       {"Tavrik/Ravlo/ravlo", "Tavrik/Ravlo/help/", "elsewhere/"},
                       "Tavrik/Ravlo/ravlo", "elsewhere", "help", ""},
        DataLayoutCase{"NowhereNoPages",
                       {"Tavrik/Ravlo/ravlo", "Tavrik/help/", "Tavrik/Ravlo/Skabelon/"},
                       "Tavrik/Ravlo/ravlo", "", "help", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The missing path's nearest existing folder is the scratch folder itself. The two figures may
// differ only by what others write in between, so a 64 MiB margin is allowed.
TEST(Paths, FreeSpaceOfAPathNotYetCreatedIsThatOfItsNearestAncestor) {
  ScratchDir dir;
  const auto here = freeDiskSpace(dir.str());
  const auto deep = freeDiskSpace(dir.str() + "/not/yet/made");
  ASSERT_TRUE(here.has_value());
  ASSERT_TRUE(deep.has_value());
  // The same file system; other programs may write meanwhile, so only the order of size.
  EXPECT_LT(*deep > *here ? *deep - *here : *here - *deep, 64ull * 1024 * 1024);
  EXPECT_TRUE(freeDiskSpace("/").has_value());
}

// An absolute XDG_DATA_HOME is the base of all three folders. A relative one is ignored in favour
// of ~/.local/share. The old value, or its absence, is put back afterwards.
TEST(Paths, StandardFoldersFollowXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(programFilesDirectory(), "/data/home");
  EXPECT_EQ(startMenuProgramsDirectory(), "/data/home/applications");
  EXPECT_EQ(fontsDirectory(), "/data/home/fonts");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(dataHome(), homeDirectory() + "/.local/share");
  if (saved)
    ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST(Paths, IdlePriorityLowersTheCallingThread) {
  int niceness = 0;
  bool ok = false;
  // The call runs on a thread of its own, so the test thread keeps its priority. getpriority with
  // PRIO_PROCESS and 0 reads that thread's niceness, which must reach 19.
  std::thread t([&] {
    ok = setIdlePriority();
    niceness = ::getpriority(PRIO_PROCESS, 0);
  });
  t.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(niceness, 19);
}

// Over 1000 reads in a row no value is below the one before.
TEST(Paths, TickCountNeverRunsBackwards) {
  std::int64_t last = tickMilliseconds();
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t now = tickMilliseconds();
    ASSERT_GE(now, last);
    last = now;
  }
}

}  // namespace
}  // namespace ravlo::platform
