// The uninstall log "UnInst.inf": one line for everything the installer put in place, read back
// by UnInst.
//
// | line                                          | meaning                                   |
// |-----------------------------------------------|-------------------------------------------|
// | `/abs/path/file`                              | a file the installer copied or wrote      |
// | `/abs/path/dir/`                              | a directory the installer created         |
// | `REGKEY<TAB>ROOT\Key\Path`                    | a registry key the installer created      |
// | `REG<TAB>ROOT\Key\Path<TAB>Name<TAB>sz<TAB>text` | a string value it wrote (Name "" = default) |
// | `REG<TAB>ROOT\Key\Path<TAB>Name<TAB>dword<TAB>n` | an integer value it wrote (decimal)       |
//
// ROOT is HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER. Lines are appended as the
// installation goes, so the log names what is in place even when the installer is stopped;
// a second installation into the same folder appends to it. Lines that match none of these
// forms (and relative paths, or paths with "." or ".." in them) are ignored on reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Registry.h"

namespace ravlo::setup {

struct LogEntry {
  enum class Kind { File, Directory, RegistryKey, RegistryValue };
  Kind kind = Kind::File;
  std::string path;  // file or directory (a directory without its final '/')
  platform::RegRoot root = platform::RegRoot::LocalMachine;
  std::string key;
  platform::RegValue value;
};

std::string fileLogLine(const std::string& path);
std::string directoryLogLine(const std::string& path);
std::string keyLogLine(platform::RegRoot root, const std::string& key);
std::string valueLogLine(platform::RegRoot root, const std::string& key,
                         const platform::RegValue& value);

// The entry a line holds; nullopt for anything else.
std::optional<LogEntry> parseLogLine(const std::string& line);

}  // namespace ravlo::setup
