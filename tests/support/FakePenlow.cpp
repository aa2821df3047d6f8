// A stand-in for the drawing program, built for the tests only: it listens as The Penlow's main
// window, writes every message it gets with the shared block's text at that moment to a log,
// and can be told to answer late, never, or to vanish in the middle of a hand-over.
//
// fake_penlow --dir SOCKETDIR --block NAME --log FILE [--title T] [--late MS] [--never]
//             [--vanish-at N] [--ask-ravlo] [--lifetime SEC]
//
// --ask-ravlo: before answering a message, ask the "Ravlo" window whether it is there.
//
// Log lines (appended whole, so several instances may share one log):
//   start <pid>
//   in-use <pid>                              another live window held the name; exits 1
//   msg <name> <wParam> <lParam> <block text, or <none>>
//   asked <answered 1/0> <answer>                 what the question to "Ravlo" got
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalMessages.h"
#include "platform/SharedBlock.h"

namespace {

using namespace ravlo::platform;

struct Options {
  std::string dir;
  std::string block;
  std::string log;
  std::string title = "Penlow";
  int lateMs = 0;
  bool never = false;
  bool askRavlo = false;
  int vanishAt = 0;
  int lifetimeSec = 30;
};

void appendLine(const std::string& log, const std::string& line) {
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
  ::close(fd);
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--never") {
      o.never = true;
    } else if (a == "--ask-ravlo") {
      o.askRavlo = true;
    } else if ((v = value()) == nullptr) {
      return false;
    } else if (a == "--dir") {
      o.dir = v;
    } else if (a == "--block") {
      o.block = v;
    } else if (a == "--log") {
      o.log = v;
    } else if (a == "--title") {
      o.title = v;
    } else if (a == "--late") {
      o.lateMs = std::atoi(v);
    } else if (a == "--vanish-at") {
      o.vanishAt = std::atoi(v);
    } else if (a == "--lifetime") {
      o.lifetimeSec = std::atoi(v);
    } else {
      return false;
    }
  }
  return !o.dir.empty() && !o.block.empty() && !o.log.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) return 2;
  const std::string pid = std::to_string(::getpid());
  LocalListener listener;
  switch (listener.open({o.dir, "OWL_Window", o.title})) {
    case LocalListener::OpenStatus::Listening: break;
    case LocalListener::OpenStatus::InUse: appendLine(o.log, "in-use " + pid); return 1;
    case LocalListener::OpenStatus::Failed: appendLine(o.log, "failed " + pid); return 2;
  }
  appendLine(o.log, "start " + pid);

  // Messages held unanswered; the senders see them time out.
  std::vector<IncomingMessage> unanswered;
  int count = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(o.lifetimeSec);
  while (std::chrono::steady_clock::now() < end) {
    if (!listener.waitForConnection(std::chrono::milliseconds(100))) continue;
    while (std::optional<IncomingMessage> in = listener.receive(std::chrono::milliseconds(1000))) {
      ++count;
      const LocalMessage& m = in->message();
      const std::optional<std::string> text = SharedBlock::read(o.block);
      appendLine(o.log, "msg " + m.name + " " + std::to_string(m.wParam) + " " +
                            std::to_string(m.lParam) + " " + (text ? *text : "<none>"));
      // Gone without a word and without removing its socket file, as a crash leaves it.
      if (count == o.vanishAt) ::_exit(0);
      if (o.never) {
        unanswered.push_back(std::move(*in));
        continue;
      }
      if (o.askRavlo) {
        const SendResult asked = sendMessage({o.dir, "OWL_Window", "Ravlo"}, {"OlvarAndTbqMsg", 0, 0},
                                             std::chrono::milliseconds(3000));
        appendLine(o.log, "asked " + std::to_string(asked.status == SendStatus::Answered) + " " +
                              std::to_string(asked.answer));
      }
      if (o.lateMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(o.lateMs));
      in->reply(1);
    }
  }
  return 0;
}
