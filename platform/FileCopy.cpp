// File copying and text files written whole, over POSIX calls.
#include "platform/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace ravlo::platform {
namespace {

// Loops over partial writes and retries on EINTR, returning 0 or the errno; a write of zero bytes
// becomes EIO so the loop cannot spin.
int writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

std::string temporaryBeside(const std::string& path) {
  // The generator is seeded once per process; each call appends ".tmp" and eight hex digits to the
  // path.
  static std::mt19937 random{std::random_device{}()};
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".tmp%08x", static_cast<unsigned>(random()));
  return path + suffix;
}

// Creates a fresh temporary file beside path; its descriptor, or -1 with errno set.
int createTemporary(const std::string& path, mode_t mode, std::string& tmp) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    tmp = temporaryBeside(path);
    // O_EXCL never opens an existing file. A taken name is retried up to 16 times, any other error
    // ends the search at once, and after 16 taken names errno is still EEXIST.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Syncs, closes and renames the temporary into place (or over nothing with failIfExists).
int finishTemporary(int fd, const std::string& tmp, const std::string& path, bool failIfExists) {
  // fsync comes before the rename, so the data is on disk before the name points at it; a failed
  // close counts as an error only if fsync succeeded.
  int rc = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && rc == 0) rc = errno;
  if (rc == 0) {
    if (failIfExists) {
      // A hard link fails when the name is taken, so an existing file is never replaced.
      if (::link(tmp.c_str(), path.c_str()) != 0) rc = errno;
      ::unlink(tmp.c_str());
      return rc;
    }
    // rename replaces any existing destination in one step; on any failure the temporary file is
    // removed.
    if (::rename(tmp.c_str(), path.c_str()) != 0) rc = errno;
  }
  if (rc != 0) ::unlink(tmp.c_str());
  return rc;
}

}  // namespace

int copyFile(const std::string& source, const std::string& destination, bool failIfExists) {
  // Checked here so nothing is copied; the hard link in finishTemporary still refuses a name
  // created in the meantime.
  if (failIfExists && pathExists(destination)) return EEXIST;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st {};
  // Only regular files are copied: a directory gives EISDIR, and anything else, or a failed fstat,
  // gives EINVAL.
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int rc = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(in);
    return rc;
  }
  // Any execute bit gives 0755, otherwise 0644: 0700 becomes 0755 and 0600 becomes 0644.
  const mode_t mode = (st.st_mode & 0111) ? 0755 : 0644;
  std::string tmp;
  const int out = createTemporary(destination, mode, tmp);
  if (out < 0) {
    const int rc = errno;
    ::close(in);
    return rc;
  }
  int rc = 0;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      rc = errno;
      break;
    }
    if (n == 0) break;
    rc = writeAll(out, buf, static_cast<size_t>(n));
    if (rc != 0) break;
  }
  ::close(in);
  if (rc != 0) {
    ::close(out);
    ::unlink(tmp.c_str());
    return rc;
  }
  // The umask may have taken bits the copy needs.
  ::fchmod(out, mode);
  return finishTemporary(out, tmp, destination, failIfExists);
}

int writeTextFile(const std::string& path, std::string_view text) {
  std::string tmp;
  const int fd = createTemporary(path, 0644, tmp);
  if (fd < 0) return errno;
  const int rc = writeAll(fd, text.data(), text.size());
  if (rc != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return rc;
  }
  return finishTemporary(fd, tmp, path, false);
}

int appendTextFile(const std::string& path, std::string_view text) {
  // Appends in place and creates the file if it is absent; there is no temporary file, so a failed
  // write can leave part of the text.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int rc = writeAll(fd, text.data(), text.size());
  if (::close(fd) != 0 && rc == 0) rc = errno;
  return rc;
}

int makeDirectories(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Success is judged by the result: an existing directory gives 0, and a path taken by a
  // non-directory with no error code gives ENOTDIR.
  if (isDirectory(dir)) return 0;
  return ec ? ec.value() : ENOTDIR;
}

long long fileSize(const std::string& path) {
  struct stat st {};
  // stat follows links, and missing or non-regular files give -1.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

int removeFile(const std::string& path) {
  struct stat st {};
  // lstat is used, so a symbolic link is removed itself, even one that points at a directory.
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int removeEmptyDirectory(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

bool pathExists(const std::string& path) {
  struct stat st {};
  // lstat counts a dangling link as existing; an empty path never exists.
  return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace ravlo::platform
