// Tests of starting a program from its folder without waiting for it.
#include "platform/ProgramStart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/FakePenlowRun.h"
#include "support/ScratchDir.h"

namespace ravlo::platform {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

void writeScript(const fs::path& path, const std::string& body) {
  fs::create_directories(path.parent_path());
  test::writeFile(path.string(), "#!/bin/sh\n" + body);
  fs::permissions(path, fs::perms::owner_all);
}

// The child's working directory is changed to the given folder and the program is named relative
// to it, while the test process keeps its own directory.
TEST(ProgramStart, RunsInItsFolderWithItsArgumentsAndIsReaped) {
  ScratchDir dir;
  writeScript(dir.path() / "DRAW" / "Penlow", "pwd > where.txt\necho \"$0|$1|$2\" >> where.txt\n");
  const std::string before = fs::current_path().string();
  // "save" does not exist yet, so the path through "save/.." cannot be resolved and the start
  // gives -1.
  const int pid = startProgram("../DRAW/Penlow", (dir.path() / "save").string() + "/../DRAW",
                               {"a b", "c"});
  // The folder "save" does not exist, so the start must not lean on the shell resolving "..".
  EXPECT_EQ(pid, -1);
  // Once "save" exists, the same kind of path reaches DRAW, and the bare name "Penlow" is found
  // there.
  fs::create_directories(dir.path() / "save");
  const int started = startProgram("Penlow", (dir.path() / "save" / ".." / "DRAW").string(), {"a b", "c"});
  ASSERT_GT(started, 0);
  EXPECT_EQ(fs::current_path().string(), before);
  // Polls until childRunning reports false, which shows the finished child is seen as ended.
  ASSERT_TRUE(test::waitFor([&] { return !childRunning(started); }));
  // The script's pwd gives the canonical DRAW folder, and $0 is the folder string joined with the
  // name, "save/../DRAW/Penlow" left unresolved. "a b" stays one argument, so the second line
  // reads "...|a b|c".
  EXPECT_EQ(test::readFile(dir.file("DRAW/where.txt")),
            fs::canonical(dir.path() / "DRAW").string() + "\n" +
                (dir.path() / "save" / ".." / "DRAW" / "Penlow").string() + "|a b|c\n");
}

// The cases are an absent program, an absent folder, a plain file without the execute bit, and an
// empty name. Each gives -1, and pid -1 never counts as running.
TEST(ProgramStart, MissingOrUnusableProgramsAreNotStarted) {
  ScratchDir dir;
  EXPECT_EQ(startProgram("Penlow", dir.str()), -1);
  EXPECT_EQ(startProgram("Penlow", dir.file("no-such-folder")), -1);
  test::writeFile(dir.file("Plain"), "#!/bin/sh\n");
  EXPECT_EQ(startProgram("Plain", dir.str()), -1);
  EXPECT_EQ(startProgram("", dir.str()), -1);
  EXPECT_FALSE(childRunning(-1));
}

}  // namespace
}  // namespace ravlo::platform
