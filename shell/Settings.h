// Start-up of the application state, the settings file with its recent-files list, registry
// reads, the file-type registration chosen by the command line, and the Where-to-put command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InstallContract.h"
#include "platform/Registry.h"
#include "shell/AppState.h"
#include "ground/UiPort.h"

namespace ravlo {

// Keys under HKEY_CLASSES_ROOT (the installer's contract with the program).
namespace regkey = contract::regkey;

// Reads the first value the registry lists for the key and copies it to dest when it is a
// string. Failures show the old diagnostic boxes ("Error to open registry code %d" captioned
// "DisplayKeyData()", and the others) and leave dest unchanged. True when dest was set.
bool readRegistryDefault(std::string& dest, std::string_view key, platform::RegRoot root,
                         platform::Registry& registry, UiPort& ui);

// The start of the application object: opens [Opsat] of the settings file in startDirectory,
// reads the saving place and the dictionary, model-and-walk and parameter directories (settings
// first, the registry values as defaults), remembers the start directory and makes the four
// directories absolute (one that cannot be entered becomes the start directory). Loads no file.
void startApplication(AppState& app, const std::string& startDirectory,
                      platform::Registry& registry, UiPort& ui);

// The settings file of a start directory: "Q5US.ini", or a file of that name in other letter
// case (the installer writes "q5us.ini").
std::string settingsFilePath(const std::string& startDirectory);

// True when an option of the command line (after "-", "--" or "/") equals the beginning of
// "unregister" in any case: -u, /UNREG, --unregister. Other tokens are ignored, and so is an
// argument that starts with "/" but holds another "/" (a path).
bool selectsUnregister(const std::vector<std::string>& args);
// Writes the three registration values for the program file (failures are ignored).
void registerFileType(platform::Registry& registry, const std::string& programPath);
// Deletes the registration keys, leaves first (failures are ignored; a key that still holds the
// installer's values stays).
void unregisterFileType(platform::Registry& registry);
// The command-line step of the start: unregisters or registers. Returns true for unregister.
bool applyCommandLine(const std::vector<std::string>& args, platform::Registry& registry,
                      const std::string& programPath);

// The recent-files list in the settings file: section [Recent File List], keys File1..File4,
// newest first.
class RecentFiles {
public:
  static constexpr int kMaxEntries = 4;
  static constexpr const char* kSection = contract::kRecentFilesSection;

  explicit RecentFiles(std::string settingsPath) : m_file(std::move(settingsPath)) {}
  std::vector<std::string> entries() const;
  // Puts path at the head; an entry already listed moves up, the oldest beyond four drops off.
  bool add(const std::string& path);

private:
  platform::IniFile m_file;
};

// The recent-files list of the running program (in its settings file).
RecentFiles recentFilesOf(const AppState& app);

// The Where-to-put dialog: title, prompt and the longest text it accepts.
inline constexpr const char* kWhereToPutTitle = "Where to put";
inline constexpr const char* kWhereToPutPrompt =
    "Specify the path where you want to put the final generated crossword";
inline constexpr size_t kWhereToPutMaxLength = 127;

// Where to put: on OK (typed has a value) with a text longer than one character, the text
// becomes the saving place and is written to [Opsat] Gemmested. Returns true when the saving
// place changed. When the settings file cannot take it ("Error in writing a file", the settings
// file as caption) the saving place still changes for this run.
bool whereToPut(AppState& app, const std::optional<std::string>& typed, UiPort& ui);

// Files dropped on the main window: when the grid window may close, the first becomes the
// template file name and heads the recent-files list; nothing is loaded. True when taken.
bool acceptDroppedFiles(AppState& app, const std::vector<std::string>& files, bool gridMayClose);

}  // namespace ravlo
