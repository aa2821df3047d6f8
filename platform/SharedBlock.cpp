// The shared block as a POSIX shared-memory object.
#include "platform/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace ravlo::platform {
namespace {

// Shared-memory names are one path component after a leading slash.
std::string objectName(const std::string& name) {
  // An empty result marks a name that cannot be used, which open, read and remove all treat as
  // failure; a slash inside would make the name more than one component.
  if (name.empty() || name.find('/') != std::string::npos || name.size() > 250) return {};
  return "/" + name;
}

}  // namespace

SharedBlock::~SharedBlock() { close(); }

bool SharedBlock::open(const std::string& name) {
  // Reopening first drops any block this object already holds.
  close();
  const std::string object = objectName(name);
  if (object.empty()) return false;
  // Created with mode 0600, so only this user can open a new block.
  const int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  struct stat st {};
  // An existing block owned by another user is refused; one smaller than kSize is grown, and one
  // larger is left as it is.
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() ||
      (st.st_size < static_cast<off_t>(kSize) && ::ftruncate(fd, kSize) != 0)) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  m_name = name;
  return true;
}

void SharedBlock::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_name.clear();
}

SharedBlock::WriteStatus SharedBlock::write(std::string_view text) {
  // With kSize 2000, a 1999-byte text fits and a 2000-byte one is TooLong.
  if (text.size() + 1 > kSize) return WriteStatus::TooLong;
  if (text.find('\0') != std::string_view::npos) return WriteStatus::Invalid;
  if (m_fd < 0) return WriteStatus::Unavailable;
  // Another program may have shrunk the object since it was opened; writing past its end would
  // kill this one with SIGBUS.
  struct stat st {};
  if (::fstat(m_fd, &st) != 0 || st.st_size < static_cast<off_t>(kSize)) return WriteStatus::Unavailable;
  // The view lives only for this call; between writes only the descriptor is held.
  void* view = ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
  if (view == MAP_FAILED) return WriteStatus::Unavailable;
  std::memcpy(view, text.data(), text.size());
  static_cast<char*>(view)[text.size()] = '\0';
  ::munmap(view, kSize);
  return WriteStatus::Written;
}

std::optional<std::string> SharedBlock::read(const std::string& name) {
  const std::string object = objectName(name);
  if (object.empty()) return std::nullopt;
  const int fd = ::shm_open(object.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW, 0);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st {};
  // A block smaller than kSize is not mapped, since reading past its end would raise SIGBUS.
  if (::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(kSize)) {
    void* view = ::mmap(nullptr, kSize, PROT_READ, MAP_SHARED, fd, 0);
    if (view != MAP_FAILED) {
      const char* bytes = static_cast<const char*>(view);
      // The search stops at kSize, so a block holding no zero yields nullopt instead of a read
      // past the view.
      if (const void* zero = std::memchr(bytes, '\0', kSize))
        text.emplace(bytes, static_cast<const char*>(zero));
      ::munmap(view, kSize);
    }
  }
  ::close(fd);
  return text;
}

bool SharedBlock::remove(const std::string& name) {
  const std::string object = objectName(name);
  // An unusable name or a failed unlink, such as when no block has that name, gives false.
  return !object.empty() && ::shm_unlink(object.c_str()) == 0;
}

}  // namespace ravlo::platform
