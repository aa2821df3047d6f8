// Start-up, registry reads, registration, the recent-files list and the Where-to-put command.
//
// Settings file "Q5US.ini" in the start directory (see docs/formats/settings-file.md):
//
// | section            | key          | meaning                         | when absent                      |
// |--------------------|--------------|---------------------------------|----------------------------------|
// | [Opsat]            | Gemmested    | saving place                    | registry q5.Application\Gemmested |
// | [Opsat]            | Dictionary   | dictionary directory            | registry ...\Dictionary           |
// | [Opsat]            | ModelOgVej   | model-and-walk directory        | registry ...\ModelOgVej           |
// | [Opsat]            | Parametre    | parameter directory             | registry ...\ModelOgVej           |
// | [Opsat]            | Skabelon     | directory of models of templates | registry ...\Skabelon            |
// | [Opsat]            | CDRom        | written by the installer, unread |                                  |
// | [Recent File List] | File1..File4 | recent templates, newest first  | no entry                         |
//
// Only Gemmested (Where to put) and the recent-files list are written by the program.
#include "shell/Settings.h"

#include <cctype>
#include <cstdio>

#include "platform/Paths.h"

namespace ravlo {

using platform::RegRoot;
namespace settingskey = contract::settingskey;

// Only the value at index 0 is examined. dest is written on one path alone, so every false return
// leaves it exactly as the caller passed it in.
bool readRegistryDefault(std::string& dest, std::string_view key, RegRoot root,
                         platform::Registry& registry, UiPort& ui) {
  char text[600];
  int rc = registry.openKey(root, key);
  if (rc != platform::winerr::Success) {
    std::snprintf(text, sizeof text, "Error to open registry code %d", rc);
    ui.message(text, "DisplayKeyData()", Buttons::Ok, Icon::None);
    return false;
  }
  platform::RegKeyInfo info;
  rc = registry.queryInfo(root, key, info);
  // A failed info query is reported but does not stop the read; the value enumeration below runs
  // anyway.
  if (rc != platform::winerr::Success) {
    std::snprintf(text, sizeof text, "Error in load og regiustry code %d in line %d", rc, 102);
    ui.message(text, "", Buttons::Ok, Icon::None);
  }
  platform::RegValue value;
  rc = registry.enumValue(root, key, 0, value);
  if (rc != platform::winerr::Success && value.type < 9) {
    // The value is described by the key it was asked of: the text that tells the user where.
    std::snprintf(text, sizeof text, "Error from EnumVal code %d data %.400s in line %d", rc,
                  std::string(key).c_str(), 126);
    ui.message(text, "", Buttons::Ok, Icon::None);
  }
  // Only a string-typed value counts. Any other type falls through to return false, even when the
  // enumeration succeeded.
  if (rc == platform::winerr::Success && value.type == platform::kRegSz) {
    dest = value.text;
    return true;
  }
  if (value.type != platform::kRegNone) {
    std::snprintf(text, sizeof text, "defualt-type %d", value.type);
    ui.message(text, "default fra givkey", Buttons::Ok, Icon::None);
  }
  return false;
}

std::string settingsFilePath(const std::string& startDirectory) {
  return platform::findPathIgnoringCase(platform::joinPath(startDirectory, kSettingsFileName));
}

// Each registry read runs before its settings lookup so the registry value can serve as the
// fallback. The directories are made absolute before the dialogs copy them, so every dialog opens
// at the resolved path.
void startApplication(AppState& app, const std::string& startDirectory,
                      platform::Registry& registry, UiPort& ui) {
  // The settings file is pinned to the start directory, whatever the current directory is
  // later.
  app.settings.emplace(settingsFilePath(startDirectory), kSettingsSection);
  const platform::IniSection& opsat = *app.settings;

  auto fromSettings = [&](const char* key, const std::string& fallback) {
    return platform::toNativePath(opsat.read(key).value_or(fallback));
  };
  std::string registryValue;
  readRegistryDefault(registryValue, regkey::Gemmested, RegRoot::ClassesRoot, registry, ui);
  app.savingPlace = fromSettings(settingskey::Gemmested, registryValue);
  // This buffer is cleared because readRegistryDefault leaves dest untouched on failure. Without
  // the clear, a missing Dictionary key would silently inherit the Gemmested value.
  registryValue.clear();
  readRegistryDefault(registryValue, regkey::Dictionary, RegRoot::ClassesRoot, registry, ui);
  app.dictionaryDirectory = fromSettings(settingskey::Dictionary, registryValue);
  registryValue.clear();
  readRegistryDefault(registryValue, regkey::ModelOgVej, RegRoot::ClassesRoot, registry, ui);
  app.modelAndWalkDirectory = fromSettings(settingskey::ModelOgVej, registryValue);
  // Parametre has no registry read of its own. registryValue still holds the ModelOgVej value
  // here, so an absent [Opsat] Parametre falls back to the model-and-walk directory.
  app.parameterDirectory = fromSettings(settingskey::Parametre, registryValue);

  app.startDirectory = startDirectory;
  app.templateDialog.initialDirectory = startDirectory;

  // Resolution happens only after startDirectory is stored in app, so relative directories are
  // taken from the start directory rather than from wherever the current directory later points.
  app.parameterDirectory = platform::enterDirectory(app.parameterDirectory, startDirectory);
  app.modelAndWalkDirectory = platform::enterDirectory(app.modelAndWalkDirectory, startDirectory);
  app.dictionaryDirectory = platform::enterDirectory(app.dictionaryDirectory, startDirectory);
  app.savingPlace = platform::enterDirectory(app.savingPlace, startDirectory);

  app.parameterDialog.initialDirectory = app.parameterDirectory;
  app.walkDialog.initialDirectory = app.modelAndWalkDirectory;
  app.vocabularyDialog.initialDirectory = app.dictionaryDirectory;
}

// Example traces: "/UNREG" skips one character, reads "UNREG", folds it to "unreg", and matches as
// a prefix. "--unregistered" yields 12 characters, which is too long, so it is skipped. "/usr/bin"
// holds a second slash and is skipped as a path.
bool selectsUnregister(const std::vector<std::string>& args) {
  static constexpr std::string_view kWord = "unregister";
  for (const std::string& arg : args) {
    // A token shorter than two characters, or one not starting with '-' or '/', is a plain
    // argument and never an option.
    if (arg.size() < 2 || (arg[0] != '-' && arg[0] != '/')) continue;
    if (arg[0] == '/' && arg.find('/', 1) != std::string::npos) continue;
    size_t i = arg.compare(0, 2, "--") == 0 ? 2 : 1;
    const size_t start = i;
    while (i < arg.size() && std::isalnum(static_cast<unsigned char>(arg[i]))) ++i;
    const std::string_view option = std::string_view(arg).substr(start, i - start);
    // An empty option would match every word.
    if (option.empty() || option.size() > kWord.size()) continue;
    bool match = true;
    // Case is folded only on the argument side, because kWord is already lower case. For example,
    // "-Un" becomes "un" and matches.
    for (size_t k = 0; k < option.size() && match; ++k)
      match = std::tolower(static_cast<unsigned char>(option[k])) == kWord[k];
    if (match) return true;
  }
  return false;
}

void registerFileType(platform::Registry& registry, const std::string& programPath) {
  registry.setString(RegRoot::ClassesRoot, regkey::ApplicationIcon, "", programPath);
  registry.setString(RegRoot::ClassesRoot, regkey::FileType, "", programPath);
  // The ",1" suffix selects icon index 1 of the program file for documents, while the application
  // keeps the first icon.
  registry.setString(RegRoot::ClassesRoot, regkey::DocumentIcon, "", programPath + ",1");
}

void unregisterFileType(platform::Registry& registry) {
  for (const char* key : {regkey::ApplicationIcon, regkey::DocumentIcon, regkey::ApplicationClass,
                          regkey::DocumentClass, regkey::FileType})
    registry.deleteKey(RegRoot::ClassesRoot, key);
}

// Registration runs on every start that has no unregister option. The keys are therefore rewritten
// each time with the current programPath, so a moved program re-registers itself.
bool applyCommandLine(const std::vector<std::string>& args, platform::Registry& registry,
                      const std::string& programPath) {
  const bool unregister = selectsUnregister(args);
  if (unregister)
    unregisterFileType(registry);
  else
    registerFileType(registry, programPath);
  return unregister;
}

// Keys are read in order, and empty or absent ones are skipped, so gaps close up. With only File1
// and File3 present, the result is a list of two. An unreadable file gives an empty list.
std::vector<std::string> RecentFiles::entries() const {
  std::vector<std::string> list;
  const auto doc = m_file.load();
  if (!doc) return list;
  for (int i = 1; i <= kMaxEntries; ++i) {
    const auto entry = doc->get(kSection, "File" + std::to_string(i));
    if (entry && !entry->empty()) list.push_back(*entry);
  }
  return list;
}

bool RecentFiles::add(const std::string& path) {
  auto doc = m_file.load();
  // An empty path or an unloadable file leaves the list as it was and reports false.
  if (!doc || path.empty()) return false;
  // Example: [a,b,c,d] plus c gives [c,a,b,d]. [a,b,c,d] plus e gives [e,a,b,c], and d drops off.
  std::vector<std::string> list{path};
  for (const std::string& e : entries())
    if (e != path && list.size() < static_cast<size_t>(kMaxEntries)) list.push_back(e);
  // Every key from File1 to File4 is visited, and keys past the new list's length are removed, so
  // no stale entry survives a shorter list.
  for (int i = 1; i <= kMaxEntries; ++i) {
    const std::string key = "File" + std::to_string(i);
    const size_t index = static_cast<size_t>(i - 1);
    if (index < list.size()) {
      // A failed set returns before the save, so the file on disk is left unchanged.
      if (!doc->set(kSection, key, list[index])) return false;
    } else {
      doc->remove(kSection, key);
    }
  }
  return m_file.save(*doc);
}

// The open settings file is used when start-up ran; otherwise the same name is derived from the
// start directory.
RecentFiles recentFilesOf(const AppState& app) {
  return RecentFiles(app.settings ? app.settings->file().path()
                                  : settingsFilePath(app.startDirectory));
}

bool whereToPut(AppState& app, const std::optional<std::string>& typed, UiPort& ui) {
  // A text of zero or one character is refused. For example, "C" is ignored and "C:" is accepted.
  if (!typed || typed->size() <= 1) return false;
  // The native form is used for this run, while the settings file receives the text as typed.
  app.savingPlace = platform::toNativePath(*typed);
  // The settings section is created here when start-up never ran, pinned like start-up to the
  // start directory.
  if (!app.settings) app.settings.emplace(settingsFilePath(app.startDirectory), kSettingsSection);
  if (!app.settings->write(settingskey::Gemmested, *typed))
    ui.message("Error in writing a file", app.settings->file().path(), Buttons::Ok, Icon::Stop);
  return true;
}

bool acceptDroppedFiles(AppState& app, const std::vector<std::string>& files, bool gridMayClose) {
  // Only the first of several dropped files is used. Because add's result is ignored, a failed
  // recent-list write still counts as taken.
  if (files.empty() || !gridMayClose) return false;
  app.templateDialog.fileName = files.front();
  recentFilesOf(app).add(files.front());
  return true;
}

}  // namespace ravlo
