// Writing and reading the lines of the uninstall log.
#include "setup/UninstallLog.h"

#include <charconv>
#include <vector>

namespace ravlo::setup {
namespace {

using platform::RegRoot;

// The only roots a log line may name; splitRootedKey rejects any other root, so a line with one is
// dropped on reading.
constexpr RegRoot kRoots[] = {RegRoot::ClassesRoot, RegRoot::LocalMachine, RegRoot::CurrentUser};

// Splits at tabs into at most maxFields fields, and the last field keeps any further tabs. For
// example, "a\tb\tc\td\te" with maxFields 4 gives "a", "b", "c", "d\te". A line without a tab
// gives one field.
std::vector<std::string> splitTabs(const std::string& line, size_t maxFields) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() + 1 < maxFields) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string::npos) break;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

// Splits at the first backslash. It fails for an unknown root and for an empty key, as in
// "HKEY_CURRENT_USER" or "HKEY_CURRENT_USER\".
bool splitRootedKey(const std::string& text, RegRoot& root, std::string& key) {
  const size_t slash = text.find('\\');
  const std::string rootName = text.substr(0, slash);
  for (RegRoot r : kRoots) {
    if (rootName != platform::regRootName(r)) continue;
    root = r;
    key = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    return !key.empty();
  }
  return false;
}

// An absolute path without "." or ".." components: nothing outside what it names can be meant.
bool plainAbsolutePath(const std::string& path) {
  // "/" alone is rejected. An empty part is allowed only at the very end, so "/a/" passes while
  // "/a//b" fails.
  if (path.size() < 2 || path[0] != '/') return false;
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "." || part == ".." || (part.empty() && end != path.size())) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string fileLogLine(const std::string& path) { return path; }

std::string directoryLogLine(const std::string& path) {
  // An empty path gives "/", which parseLogLine rejects.
  return !path.empty() && path.back() == '/' ? path : path + "/";
}

std::string keyLogLine(RegRoot root, const std::string& key) {
  return std::string("REGKEY\t") + platform::regRootName(root) + "\\" + key;
}

std::string valueLogLine(RegRoot root, const std::string& key, const platform::RegValue& value) {
  std::string line = std::string("REG\t") + platform::regRootName(root) + "\\" + key + "\t" +
                     value.name + "\t";
  // Any type other than kRegDword is written as "sz", and parseLogLine reads "sz" back as kRegSz.
  if (value.type == platform::kRegDword)
    line += "dword\t" + std::to_string(value.number);
  else
    line += "sz\t" + value.text;
  return line;
}

std::optional<LogEntry> parseLogLine(const std::string& rawLine) {
  std::string line = rawLine;
  // Drops a trailing CR so that lines ending in CRLF parse the same as LF lines.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  LogEntry e;
  if (line.rfind("REGKEY\t", 0) == 0) {
    e.kind = LogEntry::Kind::RegistryKey;
    if (!splitRootedKey(line.substr(7), e.root, e.key)) return std::nullopt;
    return e;
  }
  if (line.rfind("REG\t", 0) == 0) {
    // The fields are the rooted key, the value name, the type and the data; the data field keeps
    // any tabs of its own.
    const std::vector<std::string> f = splitTabs(line.substr(4), 4);
    if (f.size() != 4 || !splitRootedKey(f[0], e.root, e.key)) return std::nullopt;
    e.kind = LogEntry::Kind::RegistryValue;
    e.value.name = f[1];
    if (f[2] == "sz") {
      e.value.type = platform::kRegSz;
      e.value.text = f[3];
    } else if (f[2] == "dword") {
      std::uint32_t n = 0;
      const auto [end, ec] = std::from_chars(f[3].data(), f[3].data() + f[3].size(), n);
      // The whole field must be a decimal that fits 32 bits, so "12x", "-1", "4294967296" and ""
      // are all rejected.
      if (ec != std::errc() || end != f[3].data() + f[3].size() || f[3].empty())
        return std::nullopt;
      e.value.type = platform::kRegDword;
      e.value.number = n;
    } else {
      return std::nullopt;
    }
    return e;
  }
  // Any other line is a path, and a final '/' marks a directory. The size check sends "/" alone to
  // the file branch, where it is rejected.
  if (line.size() > 1 && line.back() == '/') {
    e.kind = LogEntry::Kind::Directory;
    e.path = line.substr(0, line.size() - 1);
  } else {
    e.kind = LogEntry::Kind::File;
    e.path = line;
  }
  // Relative paths and paths with "." or ".." components are rejected here.
  if (!plainAbsolutePath(e.path)) return std::nullopt;
  return e;
}

}  // namespace ravlo::setup
