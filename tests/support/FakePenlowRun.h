// Running the test drawing program (fake_penlow) and reading what it recorded: started by the
// test itself, or placed as ../DRAW/Penlow for the hand-over to start.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalMessages.h"
#include "platform/SharedBlock.h"

extern char** environ;

namespace ravlo::test {

// One message as the test drawing program saw it, with the block's text at that moment.
struct PenlowRecord {
  std::string name;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;
  std::string block;
};

// What one log holds: the process ids of the instances that started, and the messages.
struct PenlowLog {
  std::vector<int> starts;
  int inUse = 0;
  std::vector<PenlowRecord> messages;
  std::vector<std::string> asked;  // "<answered> <answer>" of each question to "Ravlo"

  std::vector<std::int64_t> wParams() const {
    std::vector<std::int64_t> w;
    for (const auto& m : messages) w.push_back(m.wParam);
    return w;
  }
};

inline PenlowLog readPenlowLog(const std::string& path) {
  PenlowLog log;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "start") {
      int pid = 0;
      words >> pid;
      log.starts.push_back(pid);
    } else if (kind == "in-use") {
      ++log.inUse;
    } else if (kind == "asked") {
      std::string rest;
      words.get();
      std::getline(words, rest);
      log.asked.push_back(rest);
    } else if (kind == "msg") {
      PenlowRecord r;
      words >> r.name >> r.wParam >> r.lParam;
      words.get();
      std::getline(words, r.block);
      log.messages.push_back(r);
    }
  }
  return log;
}

// A block name of this test alone, removed at the end; tests run side by side.
class TestBlockName {
public:
  TestBlockName() {
    static std::atomic<int> counter{0};
    m_name = "FraRavloMappingId-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  }
  ~TestBlockName() { platform::SharedBlock::remove(m_name); }
  TestBlockName(const TestBlockName&) = delete;
  TestBlockName& operator=(const TestBlockName&) = delete;
  const std::string& str() const { return m_name; }

private:
  std::string m_name;
};

// The arguments that point a test drawing program at one test's socket folder, block and log.
inline std::vector<std::string> penlowArguments(const std::string& socketDir,
                                                const std::string& block, const std::string& log,
                                                const std::vector<std::string>& extra = {}) {
  std::vector<std::string> a = {"--dir", socketDir, "--block", block, "--log", log, "--lifetime", "60"};
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

inline bool waitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// Stops the processes this test started (and only those), and reaps them.
inline void stopProcess(int pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// A test drawing program started by the test, listening before the constructor returns.
class FakePenlow {
public:
  FakePenlow(const std::string& socketDir, const std::string& block, const std::string& log,
             const std::vector<std::string>& extra = {}, const std::string& title = "Penlow") {
    std::vector<std::string> argv = {RAVLO_FAKE_PENLOW};
    for (const std::string& a : penlowArguments(socketDir, block, log, extra)) argv.push_back(a);
    argv.push_back("--title");
    argv.push_back(title);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, RAVLO_FAKE_PENLOW, nullptr, nullptr, args.data(), environ) == 0) m_pid = pid;
    const platform::WindowAddress window{socketDir, "OWL_Window", title};
    m_listening = m_pid > 0 && waitFor([&] { return platform::findWindow(window); });
  }
  ~FakePenlow() { stop(); }
  FakePenlow(const FakePenlow&) = delete;
  FakePenlow& operator=(const FakePenlow&) = delete;

  bool listening() const { return m_listening; }
  int pid() const { return m_pid; }
  // True once the program has ended by itself (it is reaped then).
  bool ended() {
    if (m_pid <= 0) return true;
    if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) m_pid = -1;
    return m_pid <= 0;
  }
  void stop() {
    stopProcess(m_pid);
    m_pid = -1;
  }

private:
  int m_pid = -1;
  bool m_listening = false;
};

// Places a drawing program at <dir>/DRAW/Penlow: a script that starts the test drawing program
// with `arguments`, or, with an empty list, one that fails at once.
inline void installPenlow(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
  std::filesystem::create_directories(dir / "DRAW");
  const std::filesystem::path script = dir / "DRAW" / "Penlow";
  {
    std::ofstream s(script);
    s << "#!/bin/sh\n";
    if (arguments.empty()) {
      s << "echo started >> started.log\nexit 1\n";
    } else {
      s << "exec '" << RAVLO_FAKE_PENLOW << "'";
      for (const std::string& a : arguments) s << " '" << a << "'";
      s << "\n";
    }
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
}

}  // namespace ravlo::test
