// Messages between the programs of one desktop session over local sockets, standing in for
// registered window messages, finding a top-level window by class and title, and the
// synchronous send: a program's main window listens on a socket named after its class and
// title, and a send is one request (message name, wParam, lParam) answered by one reply.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ravlo::platform {

// One message as it travels: the registered name and the two parameters.
struct LocalMessage {
  std::string name;
  std::int64_t wParam = 0;
  std::int64_t lParam = 0;

  bool operator==(const LocalMessage&) const = default;
};

// Wire form of a request: "<name> <wParam> <lParam>\n"; of a reply: "<answer>\n" (decimal).
// A name is 1..kMaxMessageName printable ASCII characters without blanks.
inline constexpr std::size_t kMaxMessageName = 64;
bool isValidMessageName(std::string_view name);
std::string encodeRequest(const LocalMessage& message);
std::optional<LocalMessage> decodeRequest(std::string_view line);

// The folder holding the sockets (and their lock files): $XDG_RUNTIME_DIR when it names a
// directory, else /tmp/tavrik-<uid>, made private to this user. "" when neither can be had, for
// a shared folder that anybody could write would let another user pose as a window.
std::string localMessageDirectory();

// The socket's file name for a window class and title: both kept where they are plain letters,
// digits, '_' or '-', every other byte written as %XX, joined by '.'.
std::string windowSocketName(std::string_view windowClass, std::string_view title);

// A window as the other programs address it.
struct WindowAddress {
  std::string directory;  // "" = localMessageDirectory()
  std::string windowClass;
  std::string title;
  std::string socketPath() const;
};

// Whether a window of that class and title listens now. The socket file of a program that
// crashed does not count.
bool findWindow(const WindowAddress& window);

enum class SendStatus {
  Answered,  // the window handled the message; the answer is valid
  NoWindow,  // nobody listens there
  TimedOut,  // the window took the message but did not answer within the wait
  Broken,    // the window went away, or answered with something that is no answer
};
struct SendResult {
  SendStatus status = SendStatus::NoWindow;
  std::int64_t answer = 0;
};

// The sender's own listener, served while a send waits: a window that, while handling the
// message, sends one back to the sender is answered instead of left waiting on a sender that
// waits on it.
struct WhileWaiting {
  int fd = -1;                  // watched for readability
  std::function<void()> serve;  // called when it is readable
};

// Sends one message and waits for its answer at most `wait` (a window that never answers
// cannot hold the sender longer than that).
SendResult sendMessage(const WindowAddress& window, const LocalMessage& message,
                       std::chrono::milliseconds wait, const WhileWaiting& whileWaiting = {});

// One message taken by a listener. Answer it with reply(); one dropped unanswered leaves its
// sender with SendStatus::Broken.
class IncomingMessage {
public:
  IncomingMessage(LocalMessage message, int fd) : m_message(std::move(message)), m_fd(fd) {}
  ~IncomingMessage();
  IncomingMessage(IncomingMessage&& other) noexcept;
  IncomingMessage& operator=(IncomingMessage&& other) noexcept;
  IncomingMessage(const IncomingMessage&) = delete;
  IncomingMessage& operator=(const IncomingMessage&) = delete;

  const LocalMessage& message() const { return m_message; }
  // False when the sender is no longer there to read it.
  bool reply(std::int64_t answer);

private:
  LocalMessage m_message;
  int m_fd = -1;
};

// The listening side of a main window. One live listener per class and title: a second one
// is refused, and the socket file a crashed program left behind is taken over.
class LocalListener {
public:
  enum class OpenStatus { Listening, InUse, Failed };

  LocalListener() = default;
  ~LocalListener();
  LocalListener(const LocalListener&) = delete;
  LocalListener& operator=(const LocalListener&) = delete;

  OpenStatus open(const WindowAddress& window);
  void close();
  bool isListening() const { return m_fd >= 0; }
  // The descriptor to watch for readability (an event loop's socket notifier); -1 when closed.
  int fd() const { return m_fd; }
  const std::string& socketPath() const { return m_path; }

  // Takes one waiting connection, if any, and reads its request within `wait`. nullopt when
  // nothing waits, or when the connection carried no well-formed request (a look-up by
  // findWindow carries none); such a connection is closed.
  std::optional<IncomingMessage> receive(std::chrono::milliseconds wait);
  // Waits up to `wait` for a connection to arrive; true when one is waiting.
  bool waitForConnection(std::chrono::milliseconds wait) const;

private:
  int m_fd = -1;
  std::string m_path;
  std::uint64_t m_inode = 0;
};

// An exclusive lock on a file (made when missing) held for the object's life, shared by every
// process of the user that takes the same file: it keeps the steps of two programs apart.
class FileLock {
public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Tries for up to `wait`; false when the file cannot be made or the lock stays taken.
  bool lock(const std::string& path, std::chrono::milliseconds wait);
  void unlock();
  bool isLocked() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

}  // namespace ravlo::platform
