// The desktop's text editor, started in the background on one file.
#include "TextEditor.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace ravlo::platform {
namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The program a command line starts: its first word.
std::string firstWord(const std::string& commandLine) {
  std::istringstream in(commandLine);
  std::string word;
  in >> word;
  return word;
}

// Runs `argv` detached: a shell puts it in the background and ends, so no child is left to
// reap and the editor outlives neither a wait nor a terminal's Ctrl-C.
bool spawnDetached(const std::vector<std::string>& argv) {
  std::vector<std::string> full = {"/bin/sh", "-c", "\"$@\" </dev/null >/dev/null 2>&1 &", "sh"};
  full.insert(full.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  for (std::string& a : full) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
#ifdef POSIX_SPAWN_SETSID
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
#endif
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, "/bin/sh", nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  // A program that reaps its own children may have taken the status first; the start itself
  // succeeded then.
  if (done < 0) return errno == ECHILD;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool programOnPath(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  std::istringstream dirs(env("PATH"));
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

EditorEnvironment currentEditorEnvironment() {
  return {env("VISUAL"), env("EDITOR"), env("TERMINAL"), programOnPath};
}

std::vector<std::string> textEditorCommand(const std::string& path, const EditorEnvironment& e) {
  const auto canRun = [&](const std::string& p) { return e.canRun && e.canRun(p); };
  if (canRun(firstWord(e.visual))) return {"/bin/sh", "-c", e.visual + " \"$1\"", "sh", path};
  if (canRun(firstWord(e.editor))) {
    for (const std::string& term : {firstWord(e.terminal), std::string("x-terminal-emulator"),
                                    std::string("xterm")})
      if (canRun(term)) return {term, "-e", "/bin/sh", "-c", e.editor + " \"$1\"", "sh", path};
  }
  if (canRun("xdg-open")) return {"xdg-open", path};
  return {};
}

bool openInTextEditor(const std::string& path) {
  const std::vector<std::string> command = textEditorCommand(path, currentEditorEnvironment());
  return !command.empty() && spawnDetached(command);
}

}  // namespace ravlo::platform
