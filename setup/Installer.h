// The installation: what is copied from the medium to the target directory, the questions asked
// before, the uninstall log, the shortcuts, the settings lines and the registry values that the
// construction program reads at start.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ground/UiPort.h"
#include "platform/Registry.h"
#include "setup/InstallState.h"

namespace ravlo::setup {

// Keys the installer writes for itself and the sibling programs (the construction program's
// keys are in platform/InstallContract.h).
namespace installkey {
inline constexpr const char* Vendor = "SOFTWARE\\Tavrik";
inline constexpr const char* Fonts = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
inline constexpr const char* Uninstall =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Tavrik";
inline constexpr const char* DrawingPictures = "Penlow.Application\\Tegninger";
inline constexpr const char* VersionDate = "2003-01-05";
}  // namespace installkey

inline constexpr const char* kUninstallLogName = "UnInst.inf";
inline constexpr const char* kUninstallProgramName = "UnInst";

// The file operations of an installation, one seam so that tests can make a copy fail as a
// full or read-only file system does. Each returns 0 or an errno value.
class FileOps {
public:
  virtual ~FileOps() = default;
  virtual int copyFile(const std::string& source, const std::string& destination,
                       bool failIfExists);
  virtual int makeDirectory(const std::string& dir);
  virtual int writeText(const std::string& path, const std::string& text);
  virtual int appendText(const std::string& path, const std::string& text);
};

// Where the installation takes its files from and puts what is not below the target.
struct InstallEnvironment {
  std::string mediumRoot;      // the folder of the running setup, ending with '/'
  std::string fontsDirectory;  // ending with '/'
  // Runs after fonts were added (fc-cache); none in tests.
  std::function<void()> refreshFonts;
};

// One copy of the plan.
struct PlannedCopy {
  std::string source;
  std::string destination;
  // A copy that may be absent from the medium (the desktop program when the medium was made
  // without it, the help pages): skipped without a word.
  bool optional = false;
  // Progress steps added after this copy (a directory's files add their step at the end).
  int steps = 1;
};

// A desktop entry standing in for a shortcut in the program group.
struct PlannedShortcut {
  std::string displayName;
  std::string target;
  std::string description;
  std::string workingDirectory;
  bool document = false;  // a help page opened by the desktop, not a program
};

struct PlannedValue {
  platform::RegRoot root;
  std::string key;
  std::string name;
  bool isNumber = false;
  std::string text;
  std::uint32_t number = 0;
  bool onlyWhenAbsent = false;  // font entries: only when absent or empty, and the key not created
};

// The whole installation, worked out before anything is touched.
struct InstallPlan {
  std::vector<std::string> directories;
  std::vector<PlannedCopy> copies;
  // The overwrite questions of the dictionaries: asked up front, a No drops the copy.
  struct Question {
    std::vector<size_t> copies;  // the first is measured; a No drops them all
    std::string name;            // as the question names the file
  };
  std::vector<Question> questions;
  std::vector<std::pair<std::string, std::string>> fonts;  // medium file, fonts-folder file
  std::vector<PlannedShortcut> shortcuts;
  std::string groupDirectory;
  // The settings file and its lines (construction program), and the drawing program's.
  std::string settingsFile;
  std::vector<std::pair<std::string, std::string>> settingsLines;
  std::string drawingSettingsFile;
  std::string drawingPictureLine;
  std::vector<PlannedValue> values;
};

// The dictionaries of a construction language, as the medium's Dic/ holds them.
std::vector<std::string> dictionariesOf(int constructionLanguage);
// The settings file the construction language's program reads ("q5us.ini" for English).
std::string settingsFileOf(int constructionLanguage);

InstallPlan planInstallation(const InstallState& state, const InstallEnvironment& env,
                              int installerLanguage);

// The size check: true when both files measure the same in 128-byte blocks or either cannot be
// measured (a missing destination is no reason to ask).
bool sameSizeInBlocks(const std::string& a, const std::string& b);

// The copy-error message of a language with its paths (each cut to 200 characters, the whole
// text to 400).
std::string copyErrorText(int language, const std::string& source, const std::string& destination);
// The overwrite question for a file name as the plan names it.
std::string overwriteQuestion(int language, const std::string& name);

enum class InstallResult { Done, Stopped };

// Reports the progress bar's position (0..100).
using ProgressSink = std::function<void(int position)>;

// Carries out an installation plan. A copy failure or a missing medium file stops it with the
// copy-error message; everything this run created is removed again and no registry value,
// settings line or shortcut has been written by then, so nothing half-installed stays
// registered. Questions and messages go through the UI port (Windows-1252 texts); the German
// installer's questions go there too, and the port shows its own dialog for them.
class Installer {
public:
  Installer(const InstallState& state, InstallEnvironment env, UiPort& ui,
            platform::Registry& registry, FileOps& files, int language);

  void setProgressSink(ProgressSink sink) { m_progress = std::move(sink); }
  InstallResult run();

  const InstallPlan& plan() const { return m_plan; }

private:
  bool askQuestions();
  bool checkMedium();
  bool copyFiles();
  void rollBack();
  void copyFonts();
  void writeShortcuts();
  void appendSettings();
  void writeValues();
  void stop(const std::string& source, const std::string& destination);
  void advance(int steps);
  void logLine(const std::string& line);

  InstallState m_state;
  InstallEnvironment m_env;
  UiPort& m_ui;
  platform::Registry& m_registry;
  FileOps& m_files;
  int m_language;
  InstallPlan m_plan;
  std::vector<bool> m_skip;  // copies answered No, or optional and absent
  int m_position = 0;
  ProgressSink m_progress;

  std::string m_logPath;  // "" while there is no log to write to
  std::string m_logOpened;  // the log of this run, for undoing
  bool m_logExisted = false;
  long long m_logSizeBefore = 0;
  std::vector<std::string> m_created;  // files and directories this run made, in order
};

}  // namespace ravlo::setup
