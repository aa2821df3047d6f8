// Local-socket messages between the main windows of the desktop's programs.
#include "platform/LocalMessages.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace ravlo::platform {
namespace {

using Clock = std::chrono::steady_clock;

// A request or a reply is one short line; anything longer is not ours.
constexpr std::size_t kMaxLine = 256;

// Whole milliseconds until the deadline, never below 0, so that a passed deadline makes poll
// return at once; a negative poll timeout would mean waiting forever.
int millisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Leaves fd at -1 after closing, so a second call, a destructor or a moved-from owner closes
// nothing twice.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The socket's address. sun_path holds little more than 100 bytes, so a longer path is reached
// through its directory's descriptor under /proc/self/fd, which any length of folder fits.
class SocketAddress {
public:
  // A path that fits is copied as it stands; the memset leaves at least one zero byte after it
  // because of the >= check. For a longer path the directory part (\"/\" for a path like \"/x\",
  // \".\" when there is no slash, where slash + 1 wraps to 0 and takes the whole path) is opened
  // and named through /proc/self/fd. m_dirFd must stay open while the address is used, which is
  // why the object cannot be copied. m_ok stays false when the directory cannot be opened or the
  // shortened path still does not fit.
  explicit SocketAddress(const std::string& path) {
    std::memset(&m_addr, 0, sizeof m_addr);
    m_addr.sun_family = AF_UNIX;
    std::string usable = path;
    if (usable.size() >= sizeof m_addr.sun_path) {
      const std::size_t slash = path.rfind('/');
      const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
      m_dirFd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (m_dirFd < 0) return;
      usable = "/proc/self/fd/" + std::to_string(m_dirFd) + "/" + path.substr(slash + 1);
      if (usable.size() >= sizeof m_addr.sun_path) return;
    }
    std::memcpy(m_addr.sun_path, usable.data(), usable.size());
    m_ok = true;
  }
  ~SocketAddress() { closeFd(m_dirFd); }
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool ok() const { return m_ok; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&m_addr); }
  socklen_t size() const { return sizeof m_addr; }

private:
  sockaddr_un m_addr{};
  int m_dirFd = -1;
  bool m_ok = false;
};

// Busy: a listener is there but its queue stayed full until the deadline.
enum class ConnectResult { Connected, NoWindow, Busy, Failed };

// Connects without blocking; a listener whose queue is full is waited for until the deadline.
ConnectResult connectTo(const std::string& path, Clock::time_point deadline, int& fd) {
  // A fresh non-blocking socket is made for each attempt. On a local stream socket, EAGAIN from
  // connect means the listener's queue is full, so it is retried every 5 ms. Any other error, such
  // as no file or nobody listening, counts as NoWindow. Failed is returned only when no socket can
  // be created.
  fd = -1;
  SocketAddress addr(path);
  if (!addr.ok()) return ConnectResult::NoWindow;
  for (;;) {
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return ConnectResult::Failed;
    if (::connect(fd, addr.get(), addr.size()) == 0) return ConnectResult::Connected;
    const int err = errno;
    closeFd(fd);
    if (err != EAGAIN && err != EINTR) return ConnectResult::NoWindow;
    if (Clock::now() >= deadline) return ConnectResult::Busy;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// MSG_NOSIGNAL turns a peer that has gone into an error instead of a SIGPIPE. When the buffer is
// full, the function waits for room until the deadline; a timeout or a poll error ends with false.
bool writeAll(int fd, const std::string& bytes, Clock::time_point deadline) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, millisecondsLeft(deadline)) <= 0) return false;
  }
  return true;
}

enum class ReadResult { Line, TimedOut, Broken };

// Reads one line (without its '\n') before the deadline, serving the sender's own listener
// meanwhile when there is one.
ReadResult readLine(int fd, Clock::time_point deadline, std::string& line,
                    const WhileWaiting* whileWaiting = nullptr) {
  // Collects 64-byte chunks until a newline. More than kMaxLine bytes without one, or the peer
  // closing first (n == 0), gives Broken. When whileWaiting has a descriptor and a callback, that
  // descriptor is polled too, and serve runs whenever it has a connection waiting, so messages for
  // this program are handled while it waits for its own answer.
  line.clear();
  for (;;) {
    char buf[64];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      line.append(buf, static_cast<std::size_t>(n));
      const std::size_t end = line.find('\n');
      if (end != std::string::npos) {
        // Bytes after the line would be a second request on a one-request connection.
        if (end + 1 != line.size()) return ReadResult::Broken;
        line.resize(end);
        return ReadResult::Line;
      }
      if (line.size() > kMaxLine) return ReadResult::Broken;
      continue;
    }
    if (n == 0) return ReadResult::Broken;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return ReadResult::Broken;
    // A deadline already reached ends the wait before poll is called.
    const int left = millisecondsLeft(deadline);
    if (left == 0) return ReadResult::TimedOut;
    pollfd p[2] = {{fd, POLLIN, 0}, {-1, POLLIN, 0}};
    const bool serving = whileWaiting && whileWaiting->fd >= 0 && whileWaiting->serve;
    if (serving) p[1].fd = whileWaiting->fd;
    const int ready = ::poll(p, serving ? 2 : 1, left);
    if (ready == 0) return ReadResult::TimedOut;
    if (ready < 0 && errno != EINTR) return ReadResult::Broken;
    if (ready > 0 && serving && (p[1].revents & POLLIN)) whileWaiting->serve();
  }
}

// from_chars reads decimal only: a leading '+', blanks or trailing text (\"12x\" stops with p
// before end) are refused, and a value out of Int's range gives an error code and false.
template <typename Int>
bool parseInt(std::string_view text, Int& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end;
}

// Bytes kept as they are in socket names; every other byte is written as %XX.
bool isPlainByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// A private folder of this user: made when missing, refused when it is somebody else's or a link.
bool ensurePrivateDirectory(const std::string& dir) {
  // EEXIST goes on to the checks. lstat does not follow a link, so a link at dir fails S_ISDIR.
  // Group and other permission bits are removed when present.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return false;
  if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return false;
  return true;
}

}  // namespace

// Printable ASCII without space, because space separates the fields of a request line. Where char
// is signed, bytes of 128 and above are negative and fail the first test.
bool isValidMessageName(std::string_view name) {
  if (name.empty() || name.size() > kMaxMessageName) return false;
  for (const char c : name)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// Name 'Open', wParam 3 and lParam -1 give \"Open 3 -1\\n\".
std::string encodeRequest(const LocalMessage& message) {
  return message.name + ' ' + std::to_string(message.wParam) + ' ' + std::to_string(message.lParam) +
         '\n';
}

// \"Open 3 -1\" splits at 4 and 6 into \"Open\", \"3\" and \"-1\". A double space leaves an empty
// wParam field, and a fourth field stays inside lParam's text, so both fail parseInt.
std::optional<LocalMessage> decodeRequest(std::string_view line) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  LocalMessage m;
  m.name = std::string(line.substr(0, first));
  if (!isValidMessageName(m.name)) return std::nullopt;
  if (!parseInt(line.substr(first + 1, second - first - 1), m.wParam)) return std::nullopt;
  if (!parseInt(line.substr(second + 1), m.lParam)) return std::nullopt;
  return m;
}

// An empty result means no usable directory; socketPath then returns empty and every caller treats
// that as failure.
std::string localMessageDirectory() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    struct stat st {};
    if (::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) return runtime;
  }
  const std::string dir = "/tmp/tavrik-" + std::to_string(::geteuid());
  return ensurePrivateDirectory(dir) ? dir : std::string();
}

// Class and title are escaped separately and joined by '.', which the escaping itself never leaves
// bare ('.' becomes %2E), so the join cannot be confused. \"Main Win\" and \"A.b\" give
// \"Main%20Win.A%2Eb\".
std::string windowSocketName(std::string_view windowClass, std::string_view title) {
  static const char* const hex = "0123456789ABCDEF";
  std::string name;
  const auto add = [&](std::string_view part) {
    for (const char ch : part) {
      const auto c = static_cast<unsigned char>(ch);
      if (isPlainByte(c)) {
        name += ch;
      } else {
        name += '%';
        name += hex[c >> 4];
        name += hex[c & 15];
      }
    }
  };
  add(windowClass);
  name += '.';
  add(title);
  return name;
}

std::string WindowAddress::socketPath() const {
  // A directory given in the address takes the place of the per-user one.
  const std::string dir = directory.empty() ? localMessageDirectory() : directory;
  if (dir.empty()) return {};
  return dir + "/" + windowSocketName(windowClass, title);
}

// Connects and closes without sending, so the listener's readLine sees the connection close and
// drops it.
bool findWindow(const WindowAddress& window) {
  const std::string path = window.socketPath();
  if (path.empty()) return false;
  int fd = -1;
  // A full queue still means a live window, so a short wait for it is enough.
  const ConnectResult r = connectTo(path, Clock::now() + std::chrono::milliseconds(50), fd);
  closeFd(fd);
  return r == ConnectResult::Connected || r == ConnectResult::Busy;
}

SendResult sendMessage(const WindowAddress& window, const LocalMessage& message,
                       std::chrono::milliseconds wait, const WhileWaiting& whileWaiting) {
  // One deadline covers connecting, writing and waiting for the answer.
  const Clock::time_point deadline = Clock::now() + wait;
  if (!isValidMessageName(message.name)) return {SendStatus::Broken, 0};
  const std::string path = window.socketPath();
  if (path.empty()) return {SendStatus::NoWindow, 0};
  int fd = -1;
  switch (connectTo(path, deadline, fd)) {
    case ConnectResult::Connected: break;
    case ConnectResult::NoWindow: return {SendStatus::NoWindow, 0};
    case ConnectResult::Busy: return {SendStatus::TimedOut, 0};
    case ConnectResult::Failed: return {SendStatus::Broken, 0};
  }
  SendResult result{SendStatus::Broken, 0};
  std::string line;
  if (!writeAll(fd, encodeRequest(message), deadline)) {
    // A write that fails once the deadline has passed counts as a timeout rather than a broken
    // connection.
    result.status = Clock::now() >= deadline ? SendStatus::TimedOut : SendStatus::Broken;
  } else {
    switch (readLine(fd, deadline, line, &whileWaiting)) {
      case ReadResult::Line:
        // A reply that is not a whole integer leaves the status Broken.
        if (parseInt(line, result.answer)) result.status = SendStatus::Answered;
        break;
      case ReadResult::TimedOut: result.status = SendStatus::TimedOut; break;
      case ReadResult::Broken: break;
    }
  }
  closeFd(fd);
  return result;
}

// Closing a connection that was never answered gives the sender a close before any line, which it
// reports as Broken.
IncomingMessage::~IncomingMessage() { closeFd(m_fd); }

IncomingMessage::IncomingMessage(IncomingMessage&& other) noexcept
    : m_message(std::move(other.m_message)), m_fd(other.m_fd) {
  other.m_fd = -1;
}

IncomingMessage& IncomingMessage::operator=(IncomingMessage&& other) noexcept {
  if (this != &other) {
    closeFd(m_fd);
    m_message = std::move(other.m_message);
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

// Answers once: the connection is closed afterwards, so any later reply returns false.
bool IncomingMessage::reply(std::int64_t answer) {
  if (m_fd < 0) return false;
  // The sender waits for this line; a short bound keeps a sender that stopped reading from
  // holding the listener.
  const bool ok = writeAll(m_fd, std::to_string(answer) + '\n',
                           Clock::now() + std::chrono::milliseconds(1000));
  closeFd(m_fd);
  return ok;
}

LocalListener::~LocalListener() { close(); }

// The lock file beside the socket is held until return, when guard is destroyed. EADDRINUSE means
// a file already lies at the path. A probe that reaches a listener, even a busy one, gives InUse.
// Only NoWindow leads on to taking the path over. A file that vanished since bind is simply bound
// again. The inode is recorded after listen so that close can tell whether the file is still this
// listener's own.
LocalListener::OpenStatus LocalListener::open(const WindowAddress& window) {
  close();
  const std::string path = window.socketPath();
  if (path.empty()) return OpenStatus::Failed;
  // Two programs opening the same window at once must not both decide that the socket file is
  // stale and remove each other's.
  FileLock guard;
  if (!guard.lock(path + ".lock", std::chrono::milliseconds(2000))) return OpenStatus::Failed;

  SocketAddress addr(path);
  if (!addr.ok()) return OpenStatus::Failed;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return OpenStatus::Failed;
  if (::bind(fd, addr.get(), addr.size()) != 0) {
    if (errno != EADDRINUSE) {
      closeFd(fd);
      return OpenStatus::Failed;
    }
    int probe = -1;
    const ConnectResult r = connectTo(path, Clock::now() + std::chrono::milliseconds(200), probe);
    closeFd(probe);
    if (r == ConnectResult::Connected || r == ConnectResult::Busy) {
      closeFd(fd);
      return OpenStatus::InUse;
    }
    if (r == ConnectResult::Failed) {
      closeFd(fd);
      return OpenStatus::Failed;
    }
    // Only a socket nobody listens on is taken over; any other file is left alone.
    struct stat st {};
    const bool present = ::lstat(path.c_str(), &st) == 0;
    if ((present && (!S_ISSOCK(st.st_mode) || ::unlink(path.c_str()) != 0)) ||
        ::bind(fd, addr.get(), addr.size()) != 0) {
      closeFd(fd);
      return OpenStatus::Failed;
    }
  }
  struct stat st {};
  if (::listen(fd, 16) != 0 || ::stat(path.c_str(), &st) != 0) {
    closeFd(fd);
    ::unlink(path.c_str());
    return OpenStatus::Failed;
  }
  m_fd = fd;
  m_path = path;
  m_inode = st.st_ino;
  return OpenStatus::Listening;
}

// After a stale takeover another program may own a new socket file at this path; comparing inodes
// keeps it from being removed.
void LocalListener::close() {
  if (m_fd < 0) return;
  closeFd(m_fd);
  // The file is removed only while it is still this listener's own.
  struct stat st {};
  if (::lstat(m_path.c_str(), &st) == 0 && st.st_ino == m_inode) ::unlink(m_path.c_str());
  m_path.clear();
  m_inode = 0;
}

// poll is retried with the full wait after a signal. A negative wait makes poll wait without end.
bool LocalListener::waitForConnection(std::chrono::milliseconds wait) const {
  if (m_fd < 0) return false;
  pollfd p{m_fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&p, 1, static_cast<int>(wait.count()));
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

// The listening socket is non-blocking, so accept4 returns at once with nullopt when nobody is
// waiting. A connection that sends no valid line within wait is closed and the next one is tried.
// Each connection gets its own wait. A good one stays open inside the returned message for reply.
std::optional<IncomingMessage> LocalListener::receive(std::chrono::milliseconds wait) {
  while (m_fd >= 0) {
    int conn = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (conn < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return std::nullopt;
    }
    std::string line;
    if (readLine(conn, Clock::now() + wait, line) == ReadResult::Line) {
      if (std::optional<LocalMessage> m = decodeRequest(line)) return IncomingMessage(std::move(*m), conn);
    }
    closeFd(conn);
  }
  return std::nullopt;
}

FileLock::~FileLock() { unlock(); }

// O_NOFOLLOW refuses a link at the lock path. The non-blocking flock is retried every 2 ms until
// the deadline. The lock file is left on disk. The lock lasts as long as m_fd stays open.
bool FileLock::lock(const std::string& path, std::chrono::milliseconds wait) {
  unlock();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const Clock::time_point deadline = Clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      m_fd = fd;
      return true;
    }
    if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline) {
      closeFd(fd);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void FileLock::unlock() {
  if (m_fd < 0) return;
  ::flock(m_fd, LOCK_UN);
  closeFd(m_fd);
}

}  // namespace ravlo::platform
