// Program start with posix_spawn, changing into the program's folder in the child only.
#include "platform/ProgramStart.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace ravlo::platform {

int startProgram(const std::string& program, const std::string& workingDirectory,
                 const std::vector<std::string>& arguments) {
  if (program.empty()) return -1;
  const std::string path =
      program.front() == '/' || workingDirectory.empty() ? program : workingDirectory + "/" + program;
  std::vector<std::string> argv;
  const std::size_t slash = program.rfind('/');
  argv.push_back(slash == std::string::npos ? program : program.substr(slash + 1));
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  bool ready = true;
  // The program's folder becomes its current directory without this process ever leaving its
  // own, which another thread might be relying on.
  if (!workingDirectory.empty())
    ready = posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str()) == 0;
  ready = ready && posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID) == 0;
  pid_t pid = -1;
  const int rc = ready ? posix_spawn(&pid, path.c_str(), &actions, &attr, args.data(), environ) : -1;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? static_cast<int>(pid) : -1;
}

bool childRunning(int pid) {
  if (pid <= 0) return false;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(pid, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  // 0: still running. An error means it is not (or no longer) our child to wait for.
  return done == 0;
}

long currentThreadId() { return static_cast<long>(::gettid()); }

}  // namespace ravlo::platform
