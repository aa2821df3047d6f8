// INI files: the line model, private-profile reading rules and atomic replacement.
//
// Settings and template files (text; LF or CR LF, kept as found):
//
// | line             | meaning                                                              |
// |------------------|----------------------------------------------------------------------|
// | `[Name]`         | starts a section; the name runs to `]` or the line end, blanks trimmed |
// | `Key=Value`      | a key of the current section; blanks around key and value are trimmed, |
// |                  | and one pair of enclosing `"` or `'` is taken off the value            |
// | `;...`           | a comment                                                            |
// | anything else    | kept as it stands, never read                                        |
//
// Names compare without regard to ASCII case. Of two sections (or two keys in a section) of one
// name the first counts. Bytes are taken as they are (Windows-1252 text); a UTF-8 byte-order
// mark before the first line is skipped. A value that would lose blanks or quotes on reading
// back is written inside double quotes.
#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>

#include "ground/FileWriter.h"

namespace ravlo::platform {
namespace {

constexpr size_t kMaxIniSize = 16u * 1024 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && (isBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::string_view withoutBom(std::string_view line, size_t index) {
  if (index == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  return line;
}

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string_view> headerName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const size_t close = line.find(']');
  return trim(line.substr(0, close));
}

// The key and raw value of a key line.
bool splitKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(t.substr(0, eq));
  value = trim(t.substr(eq + 1));
  return !key.empty();
}

std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

bool hasLineBreak(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string storedValue(std::string_view value) {
  const bool needsQuotes =
      !value.empty() &&
      (isBlank(value.front()) || isBlank(value.back()) ||
       (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()));
  return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

int leadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    v = std::min<long long>(v * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  if (negative) v = -v;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Reads a whole file; nullopt when it exists but cannot be read or is too large. An absent file
// gives the empty text.
std::optional<std::string> readWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::string();
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<unsigned long long>(st.st_size) > kMaxIniSize) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || text.size() + static_cast<size_t>(n) > kMaxIniSize) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  const size_t firstBreak = text.find('\n');
  if (firstBreak != std::string_view::npos && firstBreak > 0 && text[firstBreak - 1] == '\r')
    m_eol = "\r\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_lines.emplace_back(line);
    start = end + 1;
  }
}

std::string IniDocument::text() const {
  std::string out;
  for (const auto& line : m_lines) out += line + m_eol;
  return out;
}

std::optional<IniDocument::Found> IniDocument::findSection(std::string_view section) const {
  const std::string_view wanted = trim(section);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const auto name = headerName(withoutBom(m_lines[i], i));
    if (!name || !equalNoCase(*name, wanted)) continue;
    size_t end = i + 1;
    while (end < m_lines.size() && !headerName(m_lines[end])) ++end;
    return Found{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> IniDocument::findKey(const Found& s, std::string_view key) const {
  const std::string_view wanted = trim(key);
  for (size_t i = s.sectionLine + 1; i < s.endLine; ++i) {
    std::string_view k, v;
    if (splitKeyLine(m_lines[i], k, v) && equalNoCase(k, wanted)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::get(std::string_view section,
                                            std::string_view key) const {
  const auto s = findSection(section);
  if (!s) return std::nullopt;
  const auto line = findKey(*s, key);
  if (!line) return std::nullopt;
  std::string_view k, v;
  splitKeyLine(m_lines[*line], k, v);
  return unquoted(v);
}

std::vector<std::pair<std::string, std::string>> IniDocument::entries(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> result;
  const auto s = findSection(section);
  if (!s) return result;
  for (size_t i = s->sectionLine + 1; i < s->endLine; ++i) {
    std::string_view k, v;
    if (!splitKeyLine(m_lines[i], k, v)) continue;
    bool seen = false;
    for (const auto& [name, value] : result) seen = seen || equalNoCase(name, k);
    if (!seen) result.emplace_back(std::string(k), unquoted(v));
  }
  return result;
}

bool IniDocument::hasSection(std::string_view section) const {
  return findSection(section).has_value();
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view sectionName = trim(section);
  const std::string_view keyName = trim(key);
  if (sectionName.empty() || keyName.empty() || hasLineBreak(section) || hasLineBreak(key) ||
      hasLineBreak(value) || sectionName.find(']') != std::string_view::npos ||
      keyName.find('=') != std::string_view::npos || keyName.front() == ';' ||
      keyName.front() == '[')
    return false;

  const std::string stored = storedValue(value);
  const auto s = findSection(sectionName);
  if (!s) {
    m_lines.push_back("[" + std::string(sectionName) + "]");
    m_lines.push_back(std::string(keyName) + "=" + stored);
    return true;
  }
  if (const auto line = findKey(*s, keyName)) {
    std::string_view k, v;
    splitKeyLine(m_lines[*line], k, v);
    m_lines[*line] = std::string(k) + "=" + stored;  // the key keeps its spelling in the file
    return true;
  }
  size_t at = s->endLine;
  while (at > s->sectionLine + 1 && trim(m_lines[at - 1]).empty()) --at;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                 std::string(keyName) + "=" + stored);
  return true;
}

bool IniDocument::remove(std::string_view section, std::string_view key) {
  const auto s = findSection(section);
  if (!s) return false;
  const auto line = findKey(*s, key);
  if (!line) return false;
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::optional<IniDocument> IniFile::load() const {
  const auto text = readWholeFile(m_path);
  if (!text) return std::nullopt;
  return IniDocument(*text);
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
  const auto doc = load();
  return doc ? doc->get(section, key) : std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue, size_t maxLength) const {
  std::string value = read(section, key).value_or(std::string(defaultValue));
  if (value.size() > maxLength) value.resize(maxLength);
  return value;
}

int IniFile::readInt(std::string_view section, std::string_view key, int defaultValue) const {
  const auto value = read(section, key);
  return value ? leadingInteger(*value) : defaultValue;
}

std::vector<std::pair<std::string, std::string>> IniFile::readSection(
    std::string_view section) const {
  const auto doc = load();
  return doc ? doc->entries(section) : std::vector<std::pair<std::string, std::string>>{};
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  auto doc = load();
  if (!doc) return false;
  if (doc->get(section, key) == std::optional<std::string>(std::string(value))) {
    // Nothing to change, but the file must exist afterwards as it would after a write.
    if (std::filesystem::exists(m_path)) return true;
  }
  if (!doc->set(section, key, value)) return false;
  return save(*doc);
}

bool IniFile::remove(std::string_view section, std::string_view key) {
  auto doc = load();
  if (!doc || !doc->remove(section, key)) return false;
  return save(*doc);
}

bool IniFile::save(const IniDocument& doc) const {
  return static_cast<bool>(writeFileAtomically(m_path, doc.text()));
}

}  // namespace ravlo::platform
