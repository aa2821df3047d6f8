// UnInst's work: the uninstall log read back and undone, last line first.
#include "setup/Uninstaller.h"

#include <cerrno>
#include <fstream>

#include "platform/FileCopy.h"
#include "setup/UninstallLog.h"

namespace ravlo::setup {

using platform::RegValue;

namespace {

std::string keyName(const LogEntry& e) {
  return std::string(platform::regRootName(e.root)) + "\\" + e.key;
}

// Compares only the field that the type uses.
bool sameValue(const RegValue& a, const RegValue& b) {
  if (a.type != b.type) return false;
  return a.type == platform::kRegDword ? a.number == b.number : a.text == b.text;
}

}  // namespace

UninstallReport uninstallFromLog(const std::string& logPath, platform::Registry& registry) {
  UninstallReport report;
  // If the log cannot be opened, the report comes back with logRead false and nothing is removed.
  std::ifstream in(logPath, std::ios::binary);
  if (!in) return report;
  std::vector<LogEntry> entries;
  std::string line;
  while (std::getline(in, line))
    if (auto e = parseLogLine(line)) entries.push_back(std::move(*e));
  // After a read error nothing is undone; lines that fail to parse are skipped without notice.
  if (in.bad()) return report;
  report.logRead = true;
  in.close();

  // Directories that still hold something, perhaps only the log: tried again at the end.
  std::vector<std::string> busy;
  // Going through the log backwards removes files before the directories that hold them, and
  // values before their keys.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const LogEntry& e = *it;
    switch (e.kind) {
      case LogEntry::Kind::File: {
        const int rc = platform::removeFile(e.path);
        if (rc == 0) ++report.filesRemoved;
        else if (rc != ENOENT) report.kept.push_back(e.path + " (" + std::to_string(rc) + ")");
        break;
      }
      case LogEntry::Kind::Directory: {
        const int rc = platform::removeEmptyDirectory(e.path);
        if (rc == 0) ++report.directoriesRemoved;
        else if (rc != ENOENT) busy.push_back(e.path);
        break;
      }
      case LogEntry::Kind::RegistryValue: {
        RegValue now;
        // A value that is missing or cannot be read is skipped without a report line.
        if (registry.getValue(e.root, e.key, e.value.name, now) != platform::winerr::Success)
          break;
        if (!sameValue(now, e.value)) {
          report.kept.push_back(keyName(e) + " \"" + e.value.name + "\" (changed since)");
          break;
        }
        if (registry.deleteValue(e.root, e.key, e.value.name) == platform::winerr::Success)
          ++report.valuesRemoved;
        break;
      }
      case LogEntry::Kind::RegistryKey: {
        platform::RegKeyInfo info;
        if (registry.queryInfo(e.root, e.key, info) != platform::winerr::Success) break;
        // A key with any subkey or value is left in place and reported.
        if (info.subKeys > 0 || info.values > 0) {
          report.kept.push_back(keyName(e) + " (not empty)");
          break;
        }
        if (registry.deleteKey(e.root, e.key) == platform::winerr::Success) ++report.keysRemoved;
        break;
      }
    }
  }
  // The log is removed before the retries so that its own folder can become empty; the result of
  // this call is not checked.
  platform::removeFile(logPath);
  // Each busy directory gets one more try, in the order it was first met.
  for (const auto& dir : busy) {
    if (platform::removeEmptyDirectory(dir) == 0)
      ++report.directoriesRemoved;
    else
      report.kept.push_back(dir + " (not empty)");
  }
  return report;
}

}  // namespace ravlo::setup
