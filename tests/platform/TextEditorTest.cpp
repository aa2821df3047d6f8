// Choosing and starting the desktop's text editor.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/TextEditor.h"
#include "support/ScratchDir.h"

namespace ravlo::platform {
namespace {

namespace fs = std::filesystem;

// Builds an EditorEnvironment from the three command strings and a lookup that reports a program
// present only if it is in the set. The lambda holds its own copy of the set, so it stays valid
// after this call returns.
EditorEnvironment withPrograms(std::set<std::string> programs, std::string visual = "",
                               std::string editor = "", std::string terminal = "") {
  return {std::move(visual), std::move(editor), std::move(terminal),
          [programs](const std::string& p) { return programs.count(p) != 0; }};
}

// The path reaches sh as "$1", with "sh" as $0, so blanks in it never split. The VISUAL text
// itself is left to the shell, so "--new-window" becomes its own word.
TEST(TextEditorCommand, VisualComesFirstAndTakesThePathAsAnArgument) {
  const auto cmd = textEditorCommand("/tmp/a b.txt", withPrograms({"gedit", "vi", "xterm", "xdg-open"},
                                                                 "gedit --new-window", "vi"));
  EXPECT_EQ(cmd, (std::vector<std::string>{"/bin/sh", "-c", "gedit --new-window \"$1\"", "sh",
                                           "/tmp/a b.txt"}));
}

TEST(TextEditorCommand, EditorRunsInTheChosenTerminalElseTheDefaultOne) {
  // "nosuch" is not on the path, so VISUAL is passed over. EDITOR then runs inside the named
  // terminal through its -e option.
  EXPECT_EQ(textEditorCommand("f.txt", withPrograms({"vi", "xterm", "kitty"}, "nosuch", "vi", "kitty")),
            (std::vector<std::string>{"kitty", "-e", "/bin/sh", "-c", "vi \"$1\"", "sh", "f.txt"}));
  // With no terminal named, x-terminal-emulator is chosen ahead of xterm, which is also present.
  EXPECT_EQ(textEditorCommand("f.txt", withPrograms({"vi", "x-terminal-emulator", "xterm"}, "", "vi"))[0],
            "x-terminal-emulator");
  // An editor without any terminal cannot be shown: the desktop's opener takes over.
  EXPECT_EQ(textEditorCommand("f.txt", withPrograms({"vi", "xdg-open"}, "", "vi")),
            (std::vector<std::string>{"xdg-open", "f.txt"}));
}

// Neither the named programs nor any terminal or opener is present, so the command is empty.
TEST(TextEditorCommand, NothingAtHandGivesNoCommand) {
  EXPECT_TRUE(textEditorCommand("f.txt", withPrograms({}, "gedit", "vi")).empty());
}

TEST(TextEditorLaunch, StartsVisualOnAPathWithBlanksAndQuotes) {
  const test::ScratchDir scratch;
  const fs::path dir = scratch.path();
  const fs::path marker = dir / "opened";
  const fs::path script = dir / "editor.sh";
  // The script writes its first argument to a temporary file and then moves it, so the marker
  // never appears half written.
  test::writeFile(script.string(), "#!/bin/sh\nprintf '%s' \"$1\" > '" + marker.string() + ".tmp' && mv '" +
                                       marker.string() + ".tmp' '" + marker.string() + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  // The apostrophe, double quotes and $(x) must reach the editor unchanged, not be expanded or
  // split by any shell.
  const std::string target = (dir / "it's a \"file\" $(x).txt").string();

  const char* old = std::getenv("VISUAL");
  const std::string saved = old ? old : "";
  // VISUAL is restored before the assertion, so a failed start cannot leave it changed for later
  // tests.
  setenv("VISUAL", script.c_str(), 1);
  const bool started = openInTextEditor(target);
  if (old) setenv("VISUAL", saved.c_str(), 1); else unsetenv("VISUAL");
  ASSERT_TRUE(started);

  // The editor runs in the background; give it time to write its marker.
  for (int i = 0; i < 200 && !fs::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The loop above waits at most 200 × 50 ms, ten seconds, for the marker.
  EXPECT_EQ(test::readFile(marker.string()), target);
}

// A bare name is searched for on the path, while an absolute path is checked directly. An empty
// name is never found.
TEST(TextEditorLaunch, ProgramOnPathFindsShellAndRejectsNonsense) {
  EXPECT_TRUE(programOnPath("sh"));
  EXPECT_TRUE(programOnPath("/bin/sh"));
  EXPECT_FALSE(programOnPath("no-such-program-ravlo"));
  EXPECT_FALSE(programOnPath(""));
}

}  // namespace
}  // namespace ravlo::platform
