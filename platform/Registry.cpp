// The registry stand-in: parsing, locking and atomic replacement of the store file.
//
// Store file (text, LF line ends; CR LF is read as well):
//
// | line                        | meaning                                                      |
// |-----------------------------|--------------------------------------------------------------|
// | `[ROOT\Key\Sub]`            | starts a key; ROOT is HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE or |
// |                             | HKEY_CURRENT_USER; `[ROOT]` is the root itself               |
// | `@="text"`                  | the key's default value, a string (REG_SZ)                   |
// | `@=dword:0000000a`          | the key's default value, an integer (REG_DWORD, 8 hex digits)  |
// | `"Name"="text"`             | a named string value                                         |
// | `"Name"=dword:00000003`     | a named integer value                                        |
// | anything else               | kept as it stands (comments, blank lines, lines not understood) |
//
// Inside quotes `\\` is a backslash, `\"` a quote, `\n` `\r` `\t` the control characters, and
// `\xHH` any other byte; bytes 0x80..0xFF stand as they are (the suite's text is Windows-1252).
// A key exists when it has a section or a section below it. Key paths and value names compare
// without regard to ASCII case; sections of one key are merged, and of two values of one name in
// a key the later wins. A line starting with `[` that is not a key header starts a block that is
// kept but belongs to no key, so a damaged header never lends its values to the key above it.
#include "platform/Registry.h"

#include "ground/FileWriter.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace ravlo::platform {
namespace {

// Stores larger than this are refused as BadDb, both by the size checked before reading and by the
// length checked while reading, so a huge or growing file never fills memory.
constexpr size_t kMaxStoreSize = 16u * 1024 * 1024;
// Longest single key name splitKeyPath accepts; a longer one makes a path InvalidParameter and
// turns a header into a block kept raw.
constexpr size_t kMaxKeyNameLength = 255;

// The roots parseHeader tries, in this order, against a header's first name.
constexpr RegRoot kRoots[] = {RegRoot::ClassesRoot, RegRoot::LocalMachine, RegRoot::CurrentUser};

// Only A to Z are folded, so bytes 0x80..0xFF of the Windows-1252 text compare exactly as they
// stand.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = lowerAscii(c);
  return out;
}

// Case-insensitive equality for key and value names; the lengths must match first, so "Run" and
// "Run " differ.
bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// A key path split into its names; false for names the store cannot hold.
bool splitKeyPath(std::string_view path, std::vector<std::string>& names) {
  // Empty names are skipped, so leading, trailing or doubled backslashes vanish:
  // "\Software\\Tavrik\" gives ["Software", "Tavrik"], and "" gives no names, which addresses the
  // root itself.
  names.clear();
  size_t start = 0;
  // The <= lets the text after the last backslash be read as the final name.
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(start, end - start);
    if (!name.empty()) {
      // A control character or an overlong name rejects the whole path, not just that name.
      if (name.size() > kMaxKeyNameLength) return false;
      for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
      names.emplace_back(name);
    }
    start = end + 1;
  }
  return true;
}

// Builds the canonical spelling such as "HKEY_CURRENT_USER\Software\Tavrik"; lower-cased, it is
// the id by which sections and KeyRefs are compared.
std::string joinKeyPath(RegRoot root, const std::vector<std::string>& names) {
  std::string s = regRootName(root);
  for (const auto& n : names) s += "\\" + n;
  return s;
}

// One line inside a section: either a parsed value, when isValue is set, or a line kept verbatim
// in raw and written back unchanged.
struct Entry {
  bool isValue = false;
  RegValue value;
  std::string raw;
};

// Addressable sections belong to a key and are found by id. The others are blocks under a damaged
// header; all their lines are raw entries and they are never searched.
struct Section {
  bool addressable = false;
  RegRoot root = RegRoot::ClassesRoot;
  std::vector<std::string> names;  // as spelt when first created
  std::string id;                  // lower-cased full path, for comparison
  std::string rawHeader;           // for a block that belongs to no key
  std::vector<Entry> entries;
};

// preamble holds the lines before the first header of any kind; sections keep file order, which
// serializeStore reproduces.
struct Store {
  std::vector<std::string> preamble;
  std::vector<Section> sections;
};

// Inverse of unquote: each character unquote unescapes is escaped here, other control bytes become
// \xHH with two lower-case hex digits, and bytes 0x80 and above pass through, so a text read and
// written again comes back the same.
std::string quote(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out += '"';
  return out;
}

// The value of one hex digit, or -1, which callers use to stop a digit run or to reject an escape.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the closing quote.
bool unquote(std::string_view line, size_t& pos, std::string& out) {
  // An unknown escape, an incomplete \x or a line ending before the closing quote makes the call
  // fail; out then holds a partial text that callers discard.
  out.clear();
  if (pos >= line.size() || line[pos] != '"') return false;
  for (++pos; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++pos >= line.size()) return false;
    switch (line[pos]) {
      case '\\': out.push_back('\\'); break;
      case '"': out.push_back('"'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'x': {
        // Both digits must lie inside the line; \x1f pushes 1*16+15 = 31.
        if (pos + 2 >= line.size()) return false;
        const int hi = hexDigit(line[pos + 1]), lo = hexDigit(line[pos + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        pos += 2;
        break;
      }
      default: return false;
    }
  }
  return false;
}

void skipBlanks(std::string_view line, size_t& pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

// Parses one value line; nullopt makes parseStore keep the line raw. Example:
// "Level"=dword:0000000a gives the name Level, type kRegDword and number 10.
std::optional<RegValue> parseValueLine(std::string_view line) {
  RegValue v;
  size_t pos = 0;
  skipBlanks(line, pos);
  // A bare @ stands for the default value, whose name stays empty; a quoted name must not be
  // empty, so ""= cannot alias the default.
  if (pos < line.size() && line[pos] == '@') {
    ++pos;
  } else if (!unquote(line, pos, v.name) || v.name.empty()) {
    return std::nullopt;
  }
  skipBlanks(line, pos);
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  ++pos;
  skipBlanks(line, pos);
  if (pos < line.size() && line[pos] == '"') {
    if (!unquote(line, pos, v.text)) return std::nullopt;
    v.type = kRegSz;
  } else if (line.substr(pos, 6) == "dword:") {
    pos += 6;
    const size_t digitsStart = pos;
    std::uint32_t n = 0;
    // At most eight digits are taken, so n fits in 32 bits; a ninth digit stays in place and the
    // trailing check below rejects the line. Fewer digits are accepted: dword:a reads as 10.
    while (pos < line.size() && hexDigit(line[pos]) >= 0 && pos - digitsStart < 8)
      n = n * 16 + static_cast<std::uint32_t>(hexDigit(line[pos++]));
    if (pos == digitsStart) return std::nullopt;
    v.type = kRegDword;
    v.number = n;
  } else {
    return std::nullopt;
  }
  skipBlanks(line, pos);
  // Only blanks may follow the value; anything else keeps the whole line raw.
  if (pos != line.size()) return std::nullopt;
  return v;
}

// Writes a line that parseValueLine reads back; a number always gets eight digits, so 3 becomes
// dword:00000003. Any type other than kRegDword is written as a string.
std::string valueLine(const RegValue& v) {
  std::string line = v.name.empty() ? "@" : quote(v.name);
  line += '=';
  if (v.type == kRegDword) {
    char hex[20];
    std::snprintf(hex, sizeof hex, "dword:%08x", static_cast<unsigned>(v.number));
    line += hex;
  } else {
    line += quote(v.text);
  }
  return line;
}

// Yields an addressable section for a well-formed key header, nullopt otherwise. Example: "
// [hkey_current_user\Software]" matches its root without regard to case and gives the names
// ["Software"] and the id "hkey_current_user\software"; on rewrite the root is spelt canonically.
std::optional<Section> parseHeader(std::string_view line) {
  size_t pos = 0;
  skipBlanks(line, pos);
  size_t end = line.size();
  while (end > pos && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  if (end - pos < 2 || line[pos] != '[' || line[end - 1] != ']') return std::nullopt;
  const std::string_view inner = line.substr(pos + 1, end - pos - 2);
  const size_t slash = inner.find('\\');
  const std::string_view rootName = inner.substr(0, slash);
  for (RegRoot root : kRoots) {
    if (!equalNoCase(rootName, regRootName(root))) continue;
    Section s;
    // inner.substr(slash) begins with the backslash itself, which splitKeyPath skips as an empty
    // name.
    if (!splitKeyPath(slash == std::string_view::npos ? std::string_view() : inner.substr(slash),
                      s.names))
      return std::nullopt;
    s.addressable = true;
    s.root = root;
    s.id = lower(joinKeyPath(root, s.names));
    return s;
  }
  return std::nullopt;
}

// Lines are split at LF, and the loop stops at the end of the text, so a final LF adds no empty
// line.
Store parseStore(std::string_view text) {
  Store store;
  int current = -1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    size_t first = 0;
    skipBlanks(line, first);
    // Any line whose first non-blank character is [ ends the current section, even when it cannot
    // be parsed.
    if (first < line.size() && line[first] == '[') {
      std::optional<Section> header = parseHeader(line);
      // A header that fails becomes a block of its own, so the lines after it are kept raw and do
      // not join the key above.
      if (!header) {
        Section block;
        block.rawHeader = std::string(line);
        store.sections.push_back(std::move(block));
        current = static_cast<int>(store.sections.size()) - 1;
        continue;
      }
      // A repeated header reopens the first section with that id, so its lines merge into that
      // section and the header is written once.
      current = -1;
      for (size_t i = 0; i < store.sections.size(); ++i)
        if (store.sections[i].addressable && store.sections[i].id == header->id)
          current = static_cast<int>(i);
      if (current < 0) {
        store.sections.push_back(std::move(*header));
        current = static_cast<int>(store.sections.size()) - 1;
      }
      continue;
    }
    // Lines before any header go to the preamble, which is written first.
    if (current < 0) {
      store.preamble.emplace_back(line);
      continue;
    }
    Section& section = store.sections[current];
    // Inside a block under a damaged header nothing is parsed, so even well-formed value lines
    // stay raw.
    std::optional<RegValue> value = section.addressable ? parseValueLine(line) : std::nullopt;
    if (!value) {
      section.entries.push_back({false, {}, std::string(line)});
      continue;
    }
    // A repeated name overwrites the earlier entry in place: the entry keeps its first position
    // but takes the later line's spelling and data.
    bool replaced = false;
    for (Entry& e : section.entries)
      if (e.isValue && equalNoCase(e.value.name, value->name)) {
        e.value = *value;
        replaced = true;
      }
    if (!replaced) section.entries.push_back({true, std::move(*value), {}});
  }
  return store;
}

// Rewriting normalises the file: CR LF becomes LF, merged sections are written once, headers are
// spelt from their names, and every value line is rebuilt by valueLine.
std::string serializeStore(const Store& store) {
  std::string out;
  for (const auto& line : store.preamble) out += line + "\n";
  for (const Section& s : store.sections) {
    out += s.addressable ? "[" + joinKeyPath(s.root, s.names) + "]" : s.rawHeader;
    out += '\n';
    for (const Entry& e : s.entries) out += (e.isValue ? valueLine(e.value) : e.raw) + "\n";
  }
  return out;
}

// The store's key addressed by root and path.
struct KeyRef {
  RegRoot root;
  std::vector<std::string> names;
  std::string id;
};

// False only when splitKeyPath rejects a name; callers turn that into InvalidParameter, except
// subKeys, which returns an empty list.
bool makeKeyRef(RegRoot root, std::string_view path, KeyRef& ref) {
  ref.root = root;
  if (!splitKeyPath(path, ref.names)) return false;
  ref.id = lower(joinKeyPath(root, ref.names));
  return true;
}

// parseStore merges repeated headers and sectionFor checks before adding, so each id has at most
// one addressable section.
Section* findSection(Store& store, const std::string& id) {
  for (Section& s : store.sections)
    if (s.addressable && s.id == id) return &s;
  return nullptr;
}

// The trailing backslash in the prefix keeps "a\b" from counting "a\bc" as a subkey; for the root
// the prefix matches any key under it.
bool hasSubKeys(const Store& store, const std::string& id) {
  const std::string prefix = id + "\\";
  for (const Section& s : store.sections)
    if (s.addressable && s.id.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

// The root, which has no names, always exists; any other key exists through its own section or any
// section below it, so [ROOT\A\B] alone makes ROOT\A exist.
bool keyExists(Store& store, const KeyRef& ref) {
  return ref.names.empty() || findSection(store, ref.id) || hasSubKeys(store, ref.id);
}

// Collects each direct child name once, case-insensitively, in order of first appearance and spelt
// as in that first section; children reached only through deeper sections count too, so
// [ROOT\A\B\C] gives A the subkey B.
std::vector<std::string> subKeyNames(const Store& store, const KeyRef& ref) {
  std::vector<std::string> result;
  const size_t depth = ref.names.size();
  for (const Section& s : store.sections) {
    if (!s.addressable || s.root != ref.root || s.names.size() <= depth) continue;
    bool under = true;
    for (size_t i = 0; i < depth && under; ++i) under = equalNoCase(s.names[i], ref.names[i]);
    if (!under) continue;
    bool seen = false;
    for (const auto& r : result) seen = seen || equalNoCase(r, s.names[depth]);
    if (!seen) result.push_back(s.names[depth]);
  }
  return result;
}

// The section of the key, created with the sections of every key above it when create is set.
Section* sectionFor(Store& store, const KeyRef& ref, bool create, bool& changed) {
  if (Section* s = findSection(store, ref.id)) return s;
  if (!create) return nullptr;
  std::vector<std::string> names;
  // Example: creating Software\Tavrik\Ui in an empty store appends [ROOT\Software],
  // [ROOT\Software\Tavrik] and [ROOT\Software\Tavrik\Ui] in that order; ancestors that already
  // have sections are skipped.
  for (size_t depth = 0; depth <= ref.names.size(); ++depth) {
    if (depth > 0) names.push_back(ref.names[depth - 1]);
    // With an empty path, depth 0 is the key itself, so the root then gets a section of its own to
    // hold values.
    if (depth == 0 && !ref.names.empty()) continue;  // the root needs no section of its own
    const std::string id = lower(joinKeyPath(ref.root, names));
    if (findSection(store, id)) continue;
    Section s;
    s.addressable = true;
    s.root = ref.root;
    s.names = names;
    s.id = id;
    store.sections.push_back(std::move(s));
    changed = true;
  }
  // push_back may have moved existing sections, so the section is looked up again; the pointer
  // stays valid until the next section is added.
  return findSection(store, ref.id);
}

// Where a new value goes: after the last value of the section, before its trailing lines.
void addValue(Section& section, RegValue value) {
  // Example: entries [value, comment, value, blank] give at = 3, before the blank; with no value
  // at all, at stays 0 and the new value goes before every raw line.
  size_t at = 0;
  for (size_t i = 0; i < section.entries.size(); ++i)
    if (section.entries[i].isValue) at = i + 1;
  section.entries.insert(section.entries.begin() + static_cast<std::ptrdiff_t>(at),
                         Entry{true, std::move(value), {}});
}

// The pointers point into section.entries and stay valid only while that section is unchanged.
std::vector<const RegValue*> listedValues(const Section& section) {
  std::vector<const RegValue*> list;
  for (const Entry& e : section.entries)
    if (e.isValue && e.value.name.empty()) list.push_back(&e.value);
  for (const Entry& e : section.entries)
    if (e.isValue && !e.value.name.empty()) list.push_back(&e.value);
  return list;
}

// Maps errno to the Windows code shown to users; every error other than a permission or read-only
// error, read failures included, becomes RegistryIoFailed.
int errnoToWin(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return winerr::AccessDenied;
    default:
      return winerr::RegistryIoFailed;
  }
}

// An flock on a file beside the store (the store itself is replaced by rename, so its own inode
// cannot carry the lock).
class StoreLock {
public:
  // Many holders of a shared lock can hold it together, while an exclusive lock waits for all of
  // them. A failed open or flock leaves m_fd at -1, so held() is false.
  StoreLock(const std::string& storePath, bool exclusive) {
    m_fd = ::open((storePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) return;
    // A flock interrupted by a signal is retried; any other error gives up.
    while (::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH) != 0) {
      if (errno != EINTR) {
        ::close(m_fd);
        m_fd = -1;
        return;
      }
    }
  }
  // Closing the descriptor releases the flock, so the lock lasts exactly as long as this object.
  ~StoreLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  bool held() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

int loadStore(const std::string& path, Store& store) {
  // store is reset first, so every return leaves it empty or fully parsed.
  store = Store{};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A store that does not exist yet, or whose folder does not, reads as empty, so the first change
  // creates it.
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? winerr::Success : errnoToWin(errno);
  struct stat st {};
  // Anything but a regular file, such as a directory at that path, is refused as AccessDenied, and
  // so is a failed fstat.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return winerr::AccessDenied;
  }
  if (static_cast<unsigned long long>(st.st_size) > kMaxStoreSize) {
    ::close(fd);
    return winerr::BadDb;
  }
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return errnoToWin(errno);
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    // Checked again while reading, since the file may have grown after fstat.
    if (text.size() > kMaxStoreSize) {
      ::close(fd);
      return winerr::BadDb;
    }
  }
  ::close(fd);
  store = parseStore(text);
  return winerr::Success;
}

int saveStore(const std::string& path, const Store& store) {
  // The writer's error number goes through errnoToWin, so a read-only folder gives AccessDenied.
  const WriteResult written = writeFileAtomically(path, serializeStore(store));
  return written ? winerr::Success : errnoToWin(written.errorNumber);
}

// Reads the store under a shared lock and hands it to fn.
template <class Fn>
int withStore(const std::string& path, Fn fn) {
  // held() is not consulted here, so a read goes on even when the lock file cannot be opened or
  // locked.
  StoreLock lock(path, false);
  Store store;
  const int rc = loadStore(path, store);
  if (rc != winerr::Success) return rc;
  return fn(store);
}

// Reads, changes and replaces the store under an exclusive lock. fn sets changed when the store
// must be written.
template <class Fn>
int changeStore(const std::string& path, Fn fn) {
  // Errors from creating folders are kept in ec and ignored; a folder that stays missing shows up
  // when the lock file or the store cannot be opened.
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // The exclusive lock is taken before loading and kept until after saving, so another program's
  // change cannot land between this read and this write and be lost.
  StoreLock lock(path, true);
  if (!lock.held()) return winerr::AccessDenied;
  Store store;
  int rc = loadStore(path, store);
  if (rc != winerr::Success) return rc;
  bool changed = false;
  rc = fn(store, changed);
  // Nothing is written when fn fails or changes nothing, for instance when a value is set to what
  // it already holds.
  if (rc == winerr::Success && changed) rc = saveStore(path, store);
  return rc;
}

int setValue(const std::string& storePath, RegRoot root, std::string_view path, RegValue value,
             bool createMissing) {
  KeyRef ref;
  // A bad path is rejected before any folder or lock file is touched.
  if (!makeKeyRef(root, path, ref)) return winerr::InvalidParameter;
  return changeStore(storePath, [&](Store& store, bool& changed) {
    // A key that exists only through its subkeys passes this check and gets a section of its own
    // below.
    if (!createMissing && !keyExists(store, ref)) return winerr::FileNotFound;
    // With create set, sectionFor always yields a section here.
    Section* s = sectionFor(store, ref, true, changed);
    for (Entry& e : s->entries)
      if (e.isValue && equalNoCase(e.value.name, value.name)) {
        value.name = e.value.name;  // the name keeps its first spelling
        // Compared after taking the stored spelling, so setting "level" to the data "Level"
        // already holds writes nothing; a change of type counts as a change, because text and
        // number are compared too.
        if (!(e.value == value)) changed = true;
        e.value = value;
        return winerr::Success;
      }
    addValue(*s, std::move(value));
    changed = true;
    return winerr::Success;
  });
}

}  // namespace

// The canonical names used in headers and ids; the return after the switch covers values outside
// the enum.
const char* regRootName(RegRoot root) {
  switch (root) {
    case RegRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case RegRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegRoot::CurrentUser: return "HKEY_CURRENT_USER";
  }
  return "HKEY_CLASSES_ROOT";
}

Registry::Registry(std::string storePath) : m_path(std::move(storePath)) {}

std::string Registry::defaultStorePath() {
  if (const char* explicitPath = std::getenv("RAVLO_REGISTRY"); explicitPath && *explicitPath)
    return explicitPath;
  // XDG base directories ignore a relative XDG_CONFIG_HOME.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
    return std::string(config) + "/tavrik/registry.ini";
  // homeDirectory supplies this last choice when neither variable gives a path.
  return homeDirectory() + "/.config/tavrik/registry.ini";
}

int Registry::openKey(RegRoot root, std::string_view path) const {
  KeyRef ref;
  if (!makeKeyRef(root, path, ref)) return winerr::InvalidParameter;
  return withStore(m_path, [&](Store& store) {
    return keyExists(store, ref) ? winerr::Success : winerr::FileNotFound;
  });
}

int Registry::createKey(RegRoot root, std::string_view path) {
  KeyRef ref;
  if (!makeKeyRef(root, path, ref)) return winerr::InvalidParameter;
  return changeStore(m_path, [&](Store& store, bool& changed) {
    // For the root nothing is added, yet the folder is still created and the exclusive lock taken;
    // the result is Success with no write.
    if (!ref.names.empty()) sectionFor(store, ref, true, changed);
    return winerr::Success;
  });
}

int Registry::deleteKey(RegRoot root, std::string_view path) {
  KeyRef ref;
  if (!makeKeyRef(root, path, ref)) return winerr::InvalidParameter;
  // The root itself can never be deleted.
  if (ref.names.empty()) return winerr::AccessDenied;
  return changeStore(m_path, [&](Store& store, bool& changed) {
    // Checked first, so a key that exists only through its subkeys gives AccessDenied, not
    // FileNotFound.
    if (hasSubKeys(store, ref.id)) return winerr::AccessDenied;
    const auto before = store.sections.size();
    // Removing the section drops its values and raw lines as well; the sections of ancestors, even
    // ones created along with it, stay.
    std::erase_if(store.sections,
                  [&](const Section& s) { return s.addressable && s.id == ref.id; });
    changed = store.sections.size() != before;
    return changed ? winerr::Success : winerr::FileNotFound;
  });
}

int Registry::queryInfo(RegRoot root, std::string_view path, RegKeyInfo& info) const {
  KeyRef ref;
  if (!makeKeyRef(root, path, ref)) return winerr::InvalidParameter;
  return withStore(m_path, [&](Store& store) {
    if (!keyExists(store, ref)) return winerr::FileNotFound;
    // Example: a key holding @="abc" and "Level"=dword:00000001 gives values 2, maxValueNameLength
    // 5 (the default's name counts 0) and maxValueDataLength 4, the three characters plus NUL
    // matching a DWORD's 4 bytes.
    info = RegKeyInfo{};
    if (const Section* s = findSection(store, ref.id)) {
      for (const RegValue* v : listedValues(*s)) {
        ++info.values;
        info.maxValueNameLength = std::max(info.maxValueNameLength, v->name.size());
        info.maxValueDataLength =
            std::max(info.maxValueDataLength, v->type == kRegDword ? 4 : v->text.size() + 1);
      }
    }
    // Counts direct subkeys only, through subKeyNames, so the same case-insensitive merging
    // applies.
    info.subKeys = static_cast<int>(subKeyNames(store, ref).size());
    return winerr::Success;
  });
}

int Registry::enumValue(RegRoot root, std::string_view path, int index, RegValue& out) const {
  KeyRef ref;
  // A negative index is rejected like a bad path, before the store is read.
  if (!makeKeyRef(root, path, ref) || index < 0) return winerr::InvalidParameter;
  return withStore(m_path, [&](Store& store) {
    if (!keyExists(store, ref)) return winerr::FileNotFound;
    const Section* s = findSection(store, ref.id);
    // A key that exists only through its subkeys has no values, so every index is past the end.
    if (!s) return winerr::NoMoreItems;
    const auto list = listedValues(*s);
    if (static_cast<size_t>(index) >= list.size()) return winerr::NoMoreItems;
    out = *list[static_cast<size_t>(index)];
    return winerr::Success;
  });
}

std::vector<std::string> Registry::subKeys(RegRoot root, std::string_view path) const {
  std::vector<std::string> result;
  KeyRef ref;
  if (!makeKeyRef(root, path, ref)) return result;
  // The result code of withStore is dropped, so an unreadable store also yields an empty list.
  withStore(m_path, [&](Store& store) {
    result = subKeyNames(store, ref);
    return winerr::Success;
  });
  return result;
}

int Registry::getValue(RegRoot root, std::string_view path, std::string_view name,
                       RegValue& out) const {
  KeyRef ref;
  if (!makeKeyRef(root, path, ref)) return winerr::InvalidParameter;
  return withStore(m_path, [&](Store& store) {
    // Only the key's own section is searched; a missing key and a missing value both give
    // FileNotFound, and the name "" finds the default value.
    const Section* s = findSection(store, ref.id);
    if (!s) return winerr::FileNotFound;
    for (const Entry& e : s->entries)
      if (e.isValue && equalNoCase(e.value.name, name)) {
        out = e.value;
        return winerr::Success;
      }
    return winerr::FileNotFound;
  });
}

int Registry::setString(RegRoot root, std::string_view path, std::string_view name,
                        std::string_view text, bool createMissing) {
  // number is left 0 here and text empty in setDword, so the equality test in setValue only
  // differs on the fields that matter.
  RegValue v;
  v.name = std::string(name);
  v.type = kRegSz;
  v.text = std::string(text);
  return setValue(m_path, root, path, std::move(v), createMissing);
}

int Registry::setDword(RegRoot root, std::string_view path, std::string_view name,
                       std::uint32_t number, bool createMissing) {
  RegValue v;
  v.name = std::string(name);
  v.type = kRegDword;
  v.number = number;
  return setValue(m_path, root, path, std::move(v), createMissing);
}

int Registry::deleteValue(RegRoot root, std::string_view path, std::string_view name) {
  KeyRef ref;
  if (!makeKeyRef(root, path, ref)) return winerr::InvalidParameter;
  return changeStore(m_path, [&](Store& store, bool& changed) {
    Section* s = findSection(store, ref.id);
    // Deleting the last value keeps the section, so the key still exists afterwards.
    if (!s) return winerr::FileNotFound;
    const auto before = s->entries.size();
    std::erase_if(s->entries,
                  [&](const Entry& e) { return e.isValue && equalNoCase(e.value.name, name); });
    // Nothing is written when no value of that name was there.
    changed = s->entries.size() != before;
    return changed ? winerr::Success : winerr::FileNotFound;
  });
}

}  // namespace ravlo::platform
