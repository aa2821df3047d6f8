// The registry stand-in: a file-backed store of keys and values shared by ravlo and setup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ravlo::platform {

enum class RegRoot { ClassesRoot, LocalMachine, CurrentUser };

// "HKEY_CLASSES_ROOT" and its sisters.
const char* regRootName(RegRoot root);

// Results carry the Windows error codes, so the messages that show them read as they always did.
namespace winerr {
inline constexpr int Success = 0;
inline constexpr int FileNotFound = 2;  // no such key or value
inline constexpr int AccessDenied = 5;  // the store cannot be read or replaced; a key with subkeys
inline constexpr int InvalidParameter = 87;
inline constexpr int NoMoreItems = 259;
inline constexpr int BadDb = 1009;          // the store is too large to be a store
inline constexpr int RegistryIoFailed = 1016;  // writing the store failed
}  // namespace winerr

// Value types, numbered as in Windows.
inline constexpr int kRegNone = 0;
inline constexpr int kRegSz = 1;
inline constexpr int kRegDword = 4;

struct RegValue {
  std::string name;  // "" is the key's default value
  int type = kRegNone;
  std::string text;          // kRegSz
  std::uint32_t number = 0;  // kRegDword

  bool operator==(const RegValue&) const = default;
};

struct RegKeyInfo {
  int subKeys = 0;  // direct subkeys
  int values = 0;
  size_t maxValueNameLength = 0;
  size_t maxValueDataLength = 0;  // in bytes as Windows counts them (a string with its NUL)
};

// Every operation re-reads the store under a lock, and every change replaces the store file
// through a temporary file and a rename, so several programs can use one store and a crash never
// leaves half of it. Key paths are backslash-separated and case-insensitive; their spelling is
// kept as first created. Value names are case-insensitive too.
class Registry {
public:
  explicit Registry(std::string storePath);

  // $RAVLO_REGISTRY if set, else $XDG_CONFIG_HOME/tavrik/registry.ini, else
  // ~/.config/tavrik/registry.ini.
  static std::string defaultStorePath();
  const std::string& storePath() const { return m_path; }

  // 0 when the key exists, FileNotFound when not.
  int openKey(RegRoot root, std::string_view path) const;
  // Creates the key and every missing key above it.
  int createKey(RegRoot root, std::string_view path);
  // Deletes a key that has no subkeys (AccessDenied when it has some, as Windows NT does).
  int deleteKey(RegRoot root, std::string_view path);

  int queryInfo(RegRoot root, std::string_view path, RegKeyInfo& info) const;
  // Values in the order the registry lists them: the default value first, then the named values
  // in the order they were created. NoMoreItems past the last.
  int enumValue(RegRoot root, std::string_view path, int index, RegValue& out) const;
  // The names of the direct subkeys; empty when the key does not exist.
  std::vector<std::string> subKeys(RegRoot root, std::string_view path) const;

  int getValue(RegRoot root, std::string_view path, std::string_view name, RegValue& out) const;
  // With createMissing the key is created as needed; without it a missing key gives FileNotFound.
  int setString(RegRoot root, std::string_view path, std::string_view name, std::string_view text,
                bool createMissing = true);
  int setDword(RegRoot root, std::string_view path, std::string_view name, std::uint32_t number,
               bool createMissing = true);
  int deleteValue(RegRoot root, std::string_view path, std::string_view name);

private:
  std::string m_path;
};

}  // namespace ravlo::platform
