// Tests of the local-socket messages: the wire form, finding a window, sends with bounded waits,
// stale socket files and two listeners wanting one name.
#include "platform/LocalMessages.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "support/CaseName.h"
#include "support/ScratchDir.h"

namespace ravlo::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ScratchDir;

// Leaves a socket file behind as a program that crashed while listening does.
void makeStaleSocket(const std::string& path) {
  // Binds and listens, then closes the socket without removing its file, so the file stays with
  // nobody listening on it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path must be shorter than sun_path because memcpy copies no NUL; the zeroed address
  // supplies the terminator.
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(fd, 1), 0);
  ::close(fd);
  ASSERT_TRUE(fs::exists(path));
}

// Answers `count` messages on the listener in a thread of its own with `answer`.
std::thread answerer(LocalListener& listener, int count, std::int64_t answer,
                     std::vector<LocalMessage>* seen = nullptr) {
  // Runs on its own thread and holds the listener by reference, so the caller must join before the
  // listener goes. It stops after count replies, or early when no connection comes within 2 s. The
  // caller may read seen only after the join.
  return std::thread([&listener, count, answer, seen] {
    for (int done = 0; done < count;) {
      if (!listener.waitForConnection(2000ms)) return;
      // Drains every request on a connection until receive waits 1 s and gets nothing.
      while (auto in = listener.receive(1000ms)) {
        if (seen) seen->push_back(in->message());
        in->reply(answer);
        ++done;
      }
    }
  });
}

// ---- wire form

struct DecodeCase {
  const char* line;
  bool valid;
};

class RequestDecode : public ::testing::TestWithParam<DecodeCase> {};

// A request is a name, a blank and two whole numbers, with nothing after them. The smallest 64-bit
// value is accepted and a 20-digit number that overflows is refused. So are a trailing blank, an
// empty name and names with raw bytes.
TEST_P(RequestDecode, AcceptsOnlyANameAndTwoWholeNumbers) {
  EXPECT_EQ(decodeRequest(GetParam().line).has_value(), GetParam().valid) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    LocalMessages, RequestDecode,
    ::testing::Values(DecodeCase{"FraRavloMsg 1 1234", true}, DecodeCase{"X -2 -9223372036854775808", true},
                      DecodeCase{"", false}, DecodeCase{"FraRavloMsg", false},
                      DecodeCase{"FraRavloMsg 1", false}, DecodeCase{"FraRavloMsg 1 ", false},
                      DecodeCase{"FraRavloMsg 1 2 3", false}, DecodeCase{"FraRavloMsg x 2", false},
                      DecodeCase{"FraRavloMsg 1 2x", false},
                      DecodeCase{"FraRavloMsg 1 99999999999999999999", false},
                      DecodeCase{" 1 2", false}, DecodeCase{"Fra\x01Msg 1 2", false},
                      DecodeCase{"Fra\xE6Msg 1 2", false}),
    [](const auto& info) { return test::spelledCaseName(info.param.line); });

// encodeRequest ends its line with a line feed, and decodeRequest, given the line without it,
// returns the same message, even for this large number. Names may be kMaxMessageName bytes long
// but no more.
TEST(RequestWireForm, RoundTripsAndRefusesOverlongNames) {
  const LocalMessage m{"OlvarAndTbqMsg", -7, 9007199254740993};
  const std::string line = encodeRequest(m);
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(decodeRequest(std::string_view(line).substr(0, line.size() - 1)), m);
  EXPECT_TRUE(isValidMessageName(std::string(kMaxMessageName, 'a')));
  EXPECT_FALSE(isValidMessageName(std::string(kMaxMessageName + 1, 'a')));
}

// Class and title are joined by '.', and any byte that is not plain becomes % and two upper-case
// hex digits. Because '.' is escaped, ("a.b", "c") gives "a%2Eb.c" while ("a", "b.c") gives
// "a.b%2Ec", so the two cannot collide.
TEST(WindowSocketName, KeepsPlainNamesAndEscapesEverythingElse) {
  EXPECT_EQ(windowSocketName("OWL_Window", "Penlow"), "OWL_Window.Penlow");
  // The separator, a slash and the escape character itself cannot be read as anything else.
  EXPECT_EQ(windowSocketName("a.b", "c/d %"), "a%2Eb.c%2Fd%20%25");
  EXPECT_NE(windowSocketName("a.b", "c"), windowSocketName("a", "b.c"));
  EXPECT_EQ(windowSocketName("x", "\xE6"), "x.%E6");
}

// XDG_RUNTIME_DIR is used as it is when set. Without it the folder is /tmp/tavrik-<effective uid>,
// which the call makes itself.
TEST(LocalMessageDirectory, RuntimeFolderElseAPrivateOneInTmp) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old ? old : "";
  ScratchDir dir;
  ::setenv("XDG_RUNTIME_DIR", dir.str().c_str(), 1);
  EXPECT_EQ(localMessageDirectory(), dir.str());
  ::unsetenv("XDG_RUNTIME_DIR");
  const std::string fallback = localMessageDirectory();
  EXPECT_EQ(fallback, "/tmp/tavrik-" + std::to_string(::geteuid()));
  struct stat st {};
  // lstat does not follow links, so a symlink at that path would fail the S_ISDIR check. The 077
  // check requires no permission bits at all for group or others.
  ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
  if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// ---- sends

class LocalMessagesTest : public ::testing::Test {
protected:
  // A short path, so that raw sockets of the tests fit a socket address.
  ScratchDir dir{"/tmp", "rlm"};
  WindowAddress penlow{dir.str(), "OWL_Window", "Penlow"};
};

// One full exchange: the listener is found, the answerer thread replies 42, the sender gets
// Answered with 42, and the listener saw exactly the message that was sent.
TEST_F(LocalMessagesTest, SendIsAnsweredAndTheListenerSeesTheMessage) {
  LocalListener listener;
  ASSERT_EQ(listener.open(penlow), LocalListener::OpenStatus::Listening);
  EXPECT_TRUE(findWindow(penlow));
  std::vector<LocalMessage> seen;
  std::thread t = answerer(listener, 1, 42, &seen);
  const SendResult r = sendMessage(penlow, {"FraRavloMsg", 1, 777}, 5000ms);
  t.join();
  EXPECT_EQ(r.status, SendStatus::Answered);
  EXPECT_EQ(r.answer, 42);
  EXPECT_EQ(seen, (std::vector<LocalMessage>{{"FraRavloMsg", 1, 777}}));
}

// With no listener, sendMessage returns NoWindow at once instead of waiting its second. The socket
// name includes the title, so a listener for "Penlow2" does not make "Penlow" findable.
TEST_F(LocalMessagesTest, NoListenerIsNoWindow) {
  EXPECT_FALSE(findWindow(penlow));
  EXPECT_EQ(sendMessage(penlow, {"FraRavloMsg", 2, 0}, 1000ms).status, SendStatus::NoWindow);
  // Another title in the same folder is another window.
  LocalListener other;
  ASSERT_EQ(other.open({dir.str(), "OWL_Window", "Penlow2"}), LocalListener::OpenStatus::Listening);
  EXPECT_FALSE(findWindow(penlow));
}

// A window that took the message but does not answer (never, or only after it vanished)
// costs the sender at most its wait.
TEST_F(LocalMessagesTest, SilentListenerTimesOutAndAClosedOneIsBroken) {
  LocalListener listener;
  ASSERT_EQ(listener.open(penlow), LocalListener::OpenStatus::Listening);
  // Nobody ever accepts: the connection sits in the queue.
  EXPECT_EQ(sendMessage(penlow, {"FraRavloMsg", 1, 1}, 150ms).status, SendStatus::TimedOut);

  // Skips messages until the one with lParam 2 arrives, because the timed-out request with lParam
  // 1 still waits first in the queue. It gives up after 100 tries.
  std::thread dropper([&] {
    // The timed-out sender's request still waits first in the queue.
    std::optional<IncomingMessage> in;
    for (int i = 0; i < 100 && !(in && in->message().lParam == 2); ++i) {
      listener.waitForConnection(50ms);
      in = listener.receive(1000ms);
    }
    ASSERT_TRUE(in.has_value());
    // Destroying the message without calling reply is what makes the second send end as Broken
    // instead of using up its 5 s.
    in.reset();  // taken, then dropped unanswered
  });
  EXPECT_EQ(sendMessage(penlow, {"FraRavloMsg", 1, 2}, 5000ms).status, SendStatus::Broken);
  dropper.join();
}

TEST_F(LocalMessagesTest, GarbledAnswerIsBroken) {
  LocalListener listener;
  ASSERT_EQ(listener.open(penlow), LocalListener::OpenStatus::Listening);
  // Bypasses IncomingMessage: it accepts on the raw listening socket, reads the request and writes
  // a line that is not a number, which the sender must count as Broken.
  std::thread garbler([&] {
    ASSERT_TRUE(listener.waitForConnection(5000ms));
    const int fd = ::accept(listener.fd(), nullptr, nullptr);
    char buf[64];
    [[maybe_unused]] ssize_t n = ::read(fd, buf, sizeof buf);
    n = ::write(fd, "yes\n", 4);
    ::close(fd);
  });
  EXPECT_EQ(sendMessage(penlow, {"FraRavloMsg", 1, 3}, 5000ms).status, SendStatus::Broken);
  garbler.join();
}

// The empty connection left by findWindow and a connection with an invalid line are both passed
// over. receive returns only the valid request, and afterwards nothing is left to receive.
TEST_F(LocalMessagesTest, ReceiveSkipsLookUpsAndGarbageUntilARealRequest) {
  LocalListener listener;
  ASSERT_EQ(listener.open(penlow), LocalListener::OpenStatus::Listening);
  EXPECT_TRUE(findWindow(penlow));  // a connection that says nothing
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = penlow.socketPath();
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, path.c_str(), path.size());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    [[maybe_unused]] const ssize_t n = ::write(fd, "no such thing\n", 14);
    ::close(fd);
  }
  // The send runs on another thread because it blocks until the reply below is sent.
  auto sender = std::async(std::launch::async,
                           [&] { return sendMessage(penlow, {"OlvarAndTbqMsg", 0, 0}, 5000ms); });
  std::optional<IncomingMessage> in;
  for (int i = 0; i < 200 && !in; ++i) {
    listener.waitForConnection(50ms);
    in = listener.receive(1000ms);
  }
  ASSERT_TRUE(in.has_value());
  EXPECT_EQ(in->message().name, "OlvarAndTbqMsg");
  EXPECT_TRUE(in->reply(2));
  EXPECT_EQ(sender.get().answer, 2);
  EXPECT_FALSE(listener.receive(10ms).has_value());
}

// ---- listener names

TEST_F(LocalMessagesTest, StaleSocketFileIsNoWindowAndIsTakenOver) {
  // A socket file nobody listens on counts as no window: sendMessage reports NoWindow rather than
  // timing out, and open takes the name over.
  makeStaleSocket(penlow.socketPath());
  EXPECT_FALSE(findWindow(penlow));
  EXPECT_EQ(sendMessage(penlow, {"FraRavloMsg", 1, 1}, 1000ms).status, SendStatus::NoWindow);

  LocalListener listener;
  ASSERT_EQ(listener.open(penlow), LocalListener::OpenStatus::Listening);
  std::thread t = answerer(listener, 1, 5);
  EXPECT_EQ(sendMessage(penlow, {"FraRavloMsg", 1, 1}, 5000ms).answer, 5);
  t.join();
}

// open fails on a path that holds a regular file and neither removes nor changes it.
TEST_F(LocalMessagesTest, AnotherKindOfFileUnderTheNameIsLeftAlone) {
  test::writeFile(penlow.socketPath(), "keep me");
  LocalListener listener;
  EXPECT_EQ(listener.open(penlow), LocalListener::OpenStatus::Failed);
  EXPECT_EQ(test::readFile(penlow.socketPath()), "keep me");
}

// While the first listener is live a second gets InUse, and sends still reach the first.
TEST_F(LocalMessagesTest, LiveNameIsRefusedToASecondListener) {
  LocalListener first;
  LocalListener second;
  ASSERT_EQ(first.open(penlow), LocalListener::OpenStatus::Listening);
  EXPECT_EQ(second.open(penlow), LocalListener::OpenStatus::InUse);
  std::thread t = answerer(first, 1, 1);
  EXPECT_EQ(sendMessage(penlow, {"FraRavloMsg", 2, 0}, 5000ms).status, SendStatus::Answered);
  t.join();
}

// Programs starting together over a crashed one's socket file: one wins, the others are told
// the name is taken, and the winner's socket is the one that stays reachable.
TEST_F(LocalMessagesTest, SimultaneousOpensOverAStaleFileLeaveOneReachableListener) {
  // Each round starts from a fresh stale file. The go counter holds back every thread until all
  // four have started, so their open calls race. Exactly one must get Listening and the others
  // InUse, and the answer 100 + round shows the send reached that round's winner.
  for (int round = 0; round < 5; ++round) {
    makeStaleSocket(penlow.socketPath());
    constexpr int kOpeners = 4;
    LocalListener listeners[kOpeners];
    std::atomic<int> go{0};
    LocalListener::OpenStatus status[kOpeners];
    std::vector<std::thread> threads;
    for (int i = 0; i < kOpeners; ++i)
      threads.emplace_back([&, i] {
        go.fetch_add(1);
        while (go.load() < kOpeners) std::this_thread::yield();
        status[i] = listeners[i].open(penlow);
      });
    for (auto& t : threads) t.join();
    int winner = -1;
    for (int i = 0; i < kOpeners; ++i) {
      if (status[i] == LocalListener::OpenStatus::Listening) {
        EXPECT_EQ(winner, -1) << "two listeners in round " << round;
        winner = i;
      } else {
        EXPECT_EQ(status[i], LocalListener::OpenStatus::InUse);
      }
    }
    ASSERT_NE(winner, -1);
    std::thread t = answerer(listeners[winner], 1, 100 + round);
    EXPECT_EQ(sendMessage(penlow, {"OlvarAndTbqMsg", 0, 0}, 5000ms).answer, 100 + round);
    t.join();
    listeners[winner].close();
    // close removed the winner's file, so the next round's stale file is made from scratch.
    ASSERT_FALSE(fs::exists(penlow.socketPath()));
  }
}

// After the first close the file is gone and the name can be opened again.
TEST_F(LocalMessagesTest, CloseRemovesOnlyItsOwnSocketFile) {
  LocalListener listener;
  ASSERT_EQ(listener.open(penlow), LocalListener::OpenStatus::Listening);
  listener.close();
  EXPECT_FALSE(fs::exists(penlow.socketPath()));

  ASSERT_EQ(listener.open(penlow), LocalListener::OpenStatus::Listening);
  // Someone removed the file and another window took the name meanwhile.
  fs::remove(penlow.socketPath());
  LocalListener successor;
  ASSERT_EQ(successor.open(penlow), LocalListener::OpenStatus::Listening);
  listener.close();
  EXPECT_TRUE(findWindow(penlow));
}

// Socket addresses hold about a hundred bytes; a deeper folder still works.
TEST_F(LocalMessagesTest, FolderPathLongerThanASocketAddressWorks) {
  fs::path deep = dir.path();
  // Six folders of 40 letters each ('a' to 'f') take the socket path past sun_path. open, send and
  // close must all still work, and close removes the file even at that depth.
  for (int i = 0; i < 6; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  fs::create_directories(deep);
  const WindowAddress far{deep.string(), "OWL_Window", "Penlow"};
  ASSERT_GT(far.socketPath().size(), sizeof(sockaddr_un{}.sun_path));
  LocalListener listener;
  ASSERT_EQ(listener.open(far), LocalListener::OpenStatus::Listening);
  EXPECT_TRUE(fs::exists(far.socketPath()));
  std::thread t = answerer(listener, 1, 9);
  EXPECT_EQ(sendMessage(far, {"FraRavloMsg", 1, 1}, 5000ms).answer, 9);
  t.join();
  listener.close();
  EXPECT_FALSE(fs::exists(far.socketPath()));
}

// The second holder gets the lock only once the first unlocks it: it fails within 50 ms and
// succeeds inside its 5 s wait after the thread releases the lock.
TEST_F(LocalMessagesTest, FileLockKeepsTwoHoldersApart) {
  const std::string path = dir.file("x.lock");
  FileLock a;
  FileLock b;
  ASSERT_TRUE(a.lock(path, 100ms));
  EXPECT_FALSE(b.lock(path, 50ms));
  std::thread releaser([&] {
    std::this_thread::sleep_for(50ms);
    a.unlock();
  });
  EXPECT_TRUE(b.lock(path, 5000ms));
  releaser.join();
}

}  // namespace
}  // namespace ravlo::platform
