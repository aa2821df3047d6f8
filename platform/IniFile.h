// INI files read and written the way the old private-profile functions did: settings file and
// template files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ravlo::platform {

// One INI text held as its lines, so that a change touches one line and keeps the rest.
// Section and key names compare without regard to ASCII case; the first section and the first
// key of a name count.
class IniDocument {
public:
  IniDocument() = default;
  explicit IniDocument(std::string_view text);

  // The text with every line as it was, except those changed.
  std::string text() const;

  // The value with blanks around it removed and one pair of enclosing quotes taken off.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  // The keys of a section with their values, in file order.
  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;
  bool hasSection(std::string_view section) const;

  // Replaces the key's line, or adds it at the end of its section (the section at the end of
  // the text). Returns false, changing nothing, for a name or value that could not be read back
  // as written (line breaks, a key with '=' or a section name with ']').
  bool set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the key's line; false when there was none.
  bool remove(std::string_view section, std::string_view key);

private:
  struct Found {
    size_t sectionLine;  // the header
    size_t endLine;      // one past the section's last line
  };
  std::optional<Found> findSection(std::string_view section) const;
  std::optional<size_t> findKey(const Found& s, std::string_view key) const;

  std::vector<std::string> m_lines;
  std::string m_eol = "\n";
};

// An INI file on disk. Every read looks at the file as it is now; every write reads it,
// changes one line and replaces it through a temporary file and a rename. A file that exists but
// cannot be read (or is larger than any settings file can be) is never written over.
class IniFile {
public:
  explicit IniFile(std::string path);
  const std::string& path() const { return m_path; }

  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  // As GetPrivateProfileString with a buffer of maxLength + 1: the value or the default, cut to
  // maxLength characters.
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue, size_t maxLength) const;
  // As GetPrivateProfileInt: the default when the key is absent, else the value's leading
  // integer (0 when it has none).
  int readInt(std::string_view section, std::string_view key, int defaultValue) const;
  std::vector<std::pair<std::string, std::string>> readSection(std::string_view section) const;

  // Creates the file when it does not exist. False when the value cannot be stored or the file
  // cannot be read or written.
  bool write(std::string_view section, std::string_view key, std::string_view value);
  bool remove(std::string_view section, std::string_view key);

  // The whole document, nullopt when the file cannot be read (absent counts as empty).
  std::optional<IniDocument> load() const;
  // Replaces the file with the document, for several changes in one write.
  bool save(const IniDocument& doc) const;

private:
  std::string m_path;
};

// A section of an INI file held for a while, as the settings file's [Opsat] is for the whole
// run and a template's [Skabelon] until the next template is opened.
class IniSection {
public:
  IniSection(std::string path, std::string section)
      : m_file(std::move(path)), m_section(std::move(section)) {}
  const IniFile& file() const { return m_file; }
  const std::string& name() const { return m_section; }

  std::string readString(std::string_view key, std::string_view defaultValue,
                         size_t maxLength) const {
    return m_file.readString(m_section, key, defaultValue, maxLength);
  }
  int readInt(std::string_view key, int defaultValue) const {
    return m_file.readInt(m_section, key, defaultValue);
  }
  std::optional<std::string> read(std::string_view key) const { return m_file.read(m_section, key); }
  bool write(std::string_view key, std::string_view value) {
    return m_file.write(m_section, key, value);
  }

private:
  IniFile m_file;
  std::string m_section;
};

}  // namespace ravlo::platform
