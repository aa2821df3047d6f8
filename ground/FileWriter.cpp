// Saves through a temporary file beside the target, fsync and rename.
#include "ground/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace ravlo {
namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

WriteResult failure(const char* what, const std::string& path, int err) {
  return {std::string(what) + " " + path + ": " + std::strerror(err), err};
}

}  // namespace

std::string saveTarget(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size());
    if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return current;
    std::string link(buf.data(), static_cast<std::size_t>(n));
    current = link.front() == '/' ? link : folderOf(current) + "/" + link;
  }
  return current;
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
  if (m_file) std::fclose(m_file);
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  m_file = nullptr;
  m_fd = -1;
  m_temp.clear();
}

WriteResult AtomicFile::open(const std::string& path, bool followLinks) {
  discard();
  m_target = followLinks ? saveTarget(path) : path;
  const std::string folder = folderOf(m_target);
  const std::size_t slash = m_target.rfind('/');
  const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
  std::string pattern = folder + "/." + name + ".XXXXXX";
  // mkstemp creates the file exclusively (O_EXCL) with mode 0600.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return failure("cannot write", m_target, errno);
  m_temp = pattern;
  // The saved file keeps the target's permissions; a new one gets what the umask allows.
  struct stat st {};
  mode_t mode;
  if (::stat(m_target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0 || !(m_file = ::fdopen(fd, "wb"))) {
    const int err = errno;
    ::close(fd);
    discard();
    return failure("cannot write", m_target, err);
  }
  m_fd = fd;
  return {};
}

namespace {

// Flushes, syncs and closes a file being written; 0 or the errno of the first failure.
int finish(std::FILE*& file, int fd) {
  // errno is looked at only after a call that failed: a successful call may leave it set.
  int err = 0;
  if (std::fflush(file) != 0 || std::ferror(file)) err = errno ? errno : EIO;
  else if (::fsync(fd) != 0) err = errno;
  const int closed = std::fclose(file);
  file = nullptr;
  if (closed != 0 && err == 0) err = errno ? errno : EIO;
  return err;
}

void syncFolder(const std::string& path) {
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

WriteResult AtomicFile::commit() {
  if (!m_file) return failure("cannot write", m_target, EBADF);
  const int err = finish(m_file, m_fd);
  if (err == 0 && ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    const int renameError = errno;
    discard();
    return failure("cannot replace", m_target, renameError);
  }
  if (err != 0) {
    discard();
    return failure("cannot write", m_target, err);
  }
  m_temp.clear();
  syncFolder(m_target);
  return {};
}

WriteResult AtomicFile::commitNew() {
  if (!m_file) return failure("cannot write", m_target, EBADF);
  if (const int err = finish(m_file, m_fd); err != 0) {
    discard();
    return failure("cannot write", m_target, err);
  }
  if (::link(m_temp.c_str(), m_target.c_str()) != 0) {
    const int linkError = errno;
    const bool noLinks = linkError == EPERM || linkError == ENOTSUP || linkError == EOPNOTSUPP ||
                         linkError == ENOSYS || linkError == EXDEV || linkError == EMLINK;
    if (!noLinks) {
      discard();
      return failure("cannot write", m_target, linkError);
    }
    const int taken = ::open(m_target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (taken < 0 || ::close(taken) != 0 || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
      const int err = errno;
      if (taken >= 0) ::unlink(m_target.c_str());
      discard();
      return failure("cannot write", m_target, err);
    }
    m_temp.clear();
  } else {
    discard();  // the temporary name only; the file lives on under the target's
  }
  syncFolder(m_target);
  return {};
}

WriteResult writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  AtomicFile file;
  if (WriteResult opened = file.open(path); !opened) return opened;
  errno = 0;
  if (!write(file.stream())) {
    const int err = errno;
    file.discard();
    return failure("cannot write", saveTarget(path), err ? err : ECANCELED);
  }
  return file.commit();
}

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes) {
  return writeFileAtomically(path, [bytes](std::FILE* f) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  });
}

namespace {

// The file as an unnamed one in the target's folder (O_TMPFILE), linked in under its name once
// it is whole: the folder changes once instead of three times (temporary name, link, unlink),
// which is what jobs writing many small files into one folder wait for. nullopt when the file
// system or kernel offers no unnamed files; the caller then takes the named way.
std::optional<WriteResult> writeNewUnnamed(const std::string& path, std::string_view bytes) {
#ifdef O_TMPFILE
  const int fd = ::open(folderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOTSUP) return std::nullopt;
    return failure("cannot write", path, errno);
  }
  int err = 0;
  for (std::size_t done = 0; done < bytes.size() && err == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (n < 0 && errno != EINTR) err = errno;
    else if (n == 0) err = EIO;
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (err == 0) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      err = errno;
      if (err == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
        ::close(fd);
        return std::nullopt;  // no /proc to name the file by
      }
    }
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) return failure("cannot write", path, err);
  syncFolder(path);
  return WriteResult{};
#else
  (void)path;
  (void)bytes;
  return std::nullopt;
#endif
}

}  // namespace

WriteResult writeNewFile(const std::string& path, std::string_view bytes) {
  if (std::optional<WriteResult> unnamed = writeNewUnnamed(path, bytes)) return *unnamed;
  AtomicFile file;
  if (WriteResult opened = file.open(path, false); !opened) return opened;
  errno = 0;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
    const int err = errno ? errno : EIO;
    file.discard();
    return failure("cannot write", path, err);
  }
  return file.commitNew();
}

}  // namespace ravlo
