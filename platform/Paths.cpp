// Paths and process services on Linux, standing in for what the program asked of Windows.
#include "platform/Paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <ctime>
#include <vector>

namespace ravlo::platform {
namespace {

// Both separators count, since paths may still be written the Windows way.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII A-Z is folded; every other byte must match exactly.
bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

bool hasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Drops separators at the end, except the root's own.
std::string withoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

// Every backslash is rewritten, so a name that really contains one cannot be passed through.
std::string toNativePath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool isFullPath(std::string_view path) {
  if (path.empty()) return false;
  return path[0] == '/' || (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') ||
         hasDrive(path);
}

// Example: C:\dir\x.ktd gives drive "C:", directory "\dir\", name "x" and extension ".ktd", with
// separators kept as written. The extension starts at the last dot, so "a.b.c" gives name "a.b",
// and ".profile" gives an empty name.
PathParts splitPath(std::string_view path) {
  PathParts parts;
  if (hasDrive(path)) {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  size_t lastSep = std::string_view::npos;
  for (size_t i = 0; i < path.size(); ++i)
    if (isSeparator(path[i])) lastSep = i;
  const size_t nameStart = lastSep == std::string_view::npos ? 0 : lastSep + 1;
  parts.directory = std::string(path.substr(0, nameStart));
  const std::string_view file = path.substr(nameStart);
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) {
    parts.name = std::string(file);
  } else {
    parts.name = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot));
  }
  return parts;
}

// An empty dir gives name alone, and leading slashes of name are dropped, so dir "a\" with name
// "\b" gives "a/b".
std::string joinPath(std::string_view dir, std::string_view name) {
  std::string d = toNativePath(dir);
  const std::string n = toNativePath(name);
  if (d.empty()) return n;
  if (d.back() != '/') d += '/';
  size_t skip = 0;
  while (skip < n.size() && n[skip] == '/') ++skip;
  return d + n.substr(skip);
}

// A plain text comparison with no resolving of "..", links or case. The added "/" keeps "/home/ab"
// from counting as under "/home/a"; a root of "/" takes every absolute path, and an empty root
// takes none.
bool isUnder(std::string_view path, std::string_view root) {
  const std::string p = withoutTrailingSeparators(toNativePath(path));
  const std::string r = withoutTrailingSeparators(toNativePath(root));
  if (r.empty()) return false;
  if (p == r) return true;
  const std::string prefix = r == "/" ? r : r + "/";
  return p.compare(0, prefix.size(), prefix) == 0;
}

std::string currentDirectory() {
  // The buffer doubles on ERANGE and gives up past about 1 MiB; any other failure, such as a
  // removed directory, gives "".
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    if (::getcwd(buf.data(), buf.size())) return buf.data();
    if (errno != ERANGE || buf.size() > (1u << 20)) return std::string();
    buf.resize(buf.size() * 2);
  }
}

bool changeDirectory(std::string_view dir) {
  const std::string d = toNativePath(dir);
  return !d.empty() && ::chdir(d.c_str()) == 0;
}

CurrentDirectoryKeeper::CurrentDirectoryKeeper() : m_saved(currentDirectory()) {}

CurrentDirectoryKeeper::~CurrentDirectoryKeeper() {
  // A start directory that could not be read leaves nothing to return to; a failed change back is
  // ignored.
  if (!m_saved.empty()) changeDirectory(m_saved);
}

std::string enterDirectory(std::string_view dir, const std::string& base) {
  std::string d = toNativePath(dir);
  if (d.empty()) return base;
  if (d[0] != '/') d = joinPath(base, d);
  // realpath resolves links, "." and ".." and fails for a missing path, so enterDirectory("..",
  // "/a/b") gives "/a" when that exists.
  char* resolved = ::realpath(d.c_str(), nullptr);
  if (!resolved) return base;
  std::string result = resolved;
  std::free(resolved);
  struct stat st {};
  // chdir needs a directory with search permission, so these same checks decide whether base is
  // kept instead.
  if (::stat(result.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      ::access(result.c_str(), X_OK) != 0)
    return base;
  return result;
}

std::string findPathIgnoringCase(std::string_view path) {
  const std::string native = toNativePath(path);
  if (native.empty() || exists(native)) return native;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= native.size()) {
    size_t end = native.find('/', start);
    if (end == std::string::npos) end = native.size();
    if (end > start) parts.push_back(native.substr(start, end - start));
    start = end + 1;
  }
  std::string current = native[0] == '/' ? "/" : "";
  for (const std::string& part : parts) {
    const std::string exact = current.empty() ? part : joinPath(current, part);
    // Components that exist as written, and "." and "..", are taken without listing the directory.
    if (part == "." || part == ".." || exists(exact)) {
      current = exact;
      continue;
    }
    DIR* d = ::opendir(current.empty() ? "." : current.c_str());
    if (!d) return native;
    std::string match;
    // The first entry in readdir order that matches wins, so with both "a.par" and "A.par" present
    // either may be chosen. A component with no match gives up and returns the path as given.
    while (const dirent* e = ::readdir(d)) {
      if (equalNoCase(e->d_name, part)) {
        match = e->d_name;
        break;
      }
    }
    ::closedir(d);
    if (match.empty()) return native;
    current = current.empty() ? match : joinPath(current, match);
  }
  return current;
}

bool canOpenForReading(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(path.c_str(), R_OK) == 0;
}

bool canListDirectory(const std::string& dir) {
  if (dir.empty()) return false;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  ::closedir(d);
  return true;
}

std::string homeDirectory() {
  // An empty HOME is skipped in favour of the password entry; "/tmp" is the last resort.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string dataHome() {
  // XDG base directories ignore a relative value.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
  return homeDirectory() + "/.local/share";
}

std::string programFilesDirectory() { return dataHome(); }
std::string startMenuProgramsDirectory() { return dataHome() + "/applications"; }
std::string fontsDirectory() { return dataHome() + "/fonts"; }

std::optional<std::uint64_t> freeDiskSpace(std::string_view path) {
  std::string p = toNativePath(path);
  // A relative path is taken from the current directory.
  if (p.empty() || p[0] != '/') p = joinPath(currentDirectory(), p);
  for (;;) {
    struct statvfs vfs {};
    // f_bavail counts the blocks free to unprivileged users, in units of f_frsize.
    if (::statvfs(p.c_str(), &vfs) == 0)
      return static_cast<std::uint64_t>(vfs.f_bavail) * static_cast<std::uint64_t>(vfs.f_frsize);
    if (p == "/" || p.empty()) return std::nullopt;
    p = withoutTrailingSeparators(p);
    const size_t slash = p.rfind('/');
    // Each failure moves up one component: for "/home/u/new/file" with only "/home/u" present it
    // tries "/home/u/new" and then "/home/u". A slash at index 0 means the parent is "/".
    p = slash == 0 || slash == std::string::npos ? "/" : p.substr(0, slash);
  }
}

std::string programPath() {
  std::vector<char> buf(PATH_MAX);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return std::string();
    // readlink adds no terminator and truncates quietly, so a result that fills the buffer is
    // retried with twice the room, up to about 1 MiB.
    if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
    if (buf.size() > (1u << 20)) return std::string();
    buf.resize(buf.size() * 2);
  }
}

std::string unreadableReason(const std::string& path) {
  struct stat st {};
  // Opening a directory read-only succeeds, so a directory is caught first and reported as EISDIR.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "";
}

std::string bundledDataDirectory() {
  // The environment value is returned without checking; only the folder beside the program must be
  // listable.
  if (const char* env = std::getenv("RAVLO_DATA_DIR"); env && *env) return env;
  const std::string program = programPath();
  if (program.empty()) return std::string();
  const std::string dir = joinPath(splitPath(program).drive + splitPath(program).directory, "data");
  return canListDirectory(dir) ? dir : std::string();
}

std::string programDataPath(std::string_view name, const std::string& program,
                            const std::string& dataDirectory) {
  std::vector<std::string> folders;
  // A set dataDirectory is the only folder searched; otherwise "data" beside the program comes
  // before the program's own folder, which is "." for a bare program name. Any kind of entry, file
  // or folder, is accepted.
  if (!dataDirectory.empty()) {
    folders.push_back(dataDirectory);
  } else if (!program.empty()) {
    const PathParts parts = splitPath(program);
    const std::string beside = parts.drive + parts.directory;
    folders.push_back(joinPath(beside, "data"));
    folders.push_back(beside.empty() ? std::string(".") : beside);
  }
  for (const std::string& folder : folders) {
    const std::string path = findPathIgnoringCase(joinPath(folder, name));
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return path;
  }
  return std::string();
}

std::string programDataPath(std::string_view name) {
  const char* env = std::getenv("RAVLO_DATA_DIR");
  return programDataPath(name, programPath(), env ? env : "");
}

// 19 is the weakest nice value; false when setpriority refuses.
bool setIdlePriority() { return ::setpriority(PRIO_PROCESS, 0, 19) == 0; }

std::int64_t tickMilliseconds() {
  timespec ts {};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // Nanoseconds are truncated to whole milliseconds; CLOCK_MONOTONIC does not jump when the wall
  // clock is set.
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace ravlo::platform
