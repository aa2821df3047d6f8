// Template files (.skb): opening one with the fallbacks that find its files on this machine or
// the installation medium, and saving the current set of files as a template.
#pragma once

#include <optional>
#include <string>

#include "platform/InstallContract.h"
#include "platform/Registry.h"
#include "shell/AppState.h"
#include "ground/UiPort.h"

namespace ravlo {

// The loads a template asks for, supplied by the grid window and the word store's owner. Each
// receives the path found for its file; failures are reported by the loaders themselves.
class TemplateLoader {
public:
  virtual ~TemplateLoader() = default;
  // Loads the grid file into the grid window.
  virtual void loadModel(const std::string& path) = 0;
  // Shows the "Loading words - please wait" dialog and the wait cursor, replaces the word store
  // by a new one (kLoadVocabularyCapacity) holding the file. False when the file was not loaded.
  virtual bool loadDictionary(const std::string& path) = 0;
  // Loads the walk file for the model.
  virtual void loadWalk(const std::string& path) = 0;
};

// One entry of [Skabelon] that names a file, with the places it is looked for when it cannot be
// opened as named.
struct TemplateEntry {
  const char* key;
  const char* defaultName;
  const char* registryKey;  // its value must name a directory, else the installation is broken
  const char* settingsKey;  // the directory in [Opsat], defaulting to the registry value
};

inline constexpr TemplateEntry kModelEntry{contract::templatekey::Model, "PuslFlad.ktd",
                                           contract::regkey::Skabelon, contract::settingskey::Skabelon};
inline constexpr TemplateEntry kDictionaryEntry{contract::templatekey::Trie, "dksort.dic",
                                                contract::regkey::Dictionary,
                                                contract::settingskey::Dictionary};
inline constexpr TemplateEntry kWalkEntry{contract::templatekey::Vej, "Puslflad.vej",
                                          contract::regkey::ModelOgVej,
                                          contract::settingskey::ModelOgVej};
inline constexpr TemplateEntry kParameterEntry{contract::templatekey::Parametre, "Default.par",
                                               contract::regkey::ModelOgVej,
                                               contract::settingskey::Parametre};

inline constexpr const char* kBrokenInstallation =
    "Error in instalation\nReinstal KORVATH and try again";

// Locate data file: file becomes directory + its own name (a full path from elsewhere keeps only
// its name and extension). While the directory cannot be listed, the installation medium is asked
// for ("Put KORVATH in the CD-Desk") when the directory lies on it, else the installation is
// reported broken. Returns false, leaving file unchanged, when the user or the check gives up.
bool locateDataFile(std::string& file, const std::string& directory,
                    platform::Registry& registry, UiPort& ui);

// Where the file of a template entry is looked for. The two orders differ on purpose: the
// desktop program keeps the installed program's order, in which the settings and the registry
// decide and a missing directory is a broken installation or a medium to put in; the command
// line runs from any directory on a machine that may have no installation at all, so it looks
// beside the template and in the suite's data folder first and names a file it cannot find
// instead of handing the loader a path that does not exist.
enum class TemplateSearch {
  // As named (names that differ only in letter case count), else located in the directory of
  // its kind (locateDataFile). The located path is returned even when nothing is there: the
  // loader reports it.
  Installed,
  // As named, else beside the template (a path from another machine by its file name), else a
  // relative name in the suite's data folder, else as Installed; nullopt when the file is
  // nowhere to be read.
  FromAnywhere,
};

// The path the entry of the open template (app.templateSection) names, found as `search` says.
// nullopt as well when the registry names no directory for it: the installation is reported
// broken and the whole load stops.
std::optional<std::string> findTemplateFile(const TemplateEntry& entry, const AppState& app,
                                            platform::Registry& registry, UiPort& ui,
                                            TemplateSearch search = TemplateSearch::Installed);

// Open template: takes a path or reuses the current template file name; loads the model,
// applies the language, loads the dictionary when its path differs from the loaded one (or the
// last load failed), the walk and the parameters, and sets the saving place. From the second
// completed load of the run on, the template heads the recent-files list. False when a fallback
// stopped the load (what was loaded before stays).
bool openTemplate(AppState& app, const std::optional<std::string>& path, TemplateLoader& loader,
                  platform::Registry& registry, UiPort& ui);

enum class TemplateSave { Saved, NeedsName, Failed };

// Save: writes Model, Trie, Vej, Parametre, DestDir and Sprog into [Skabelon] of the current
// template file, keeping its other lines. NeedsName when the template has no name (Save as
// must run); Failed, with "Error in writing a file" and the path as caption, when the file cannot
// be written.
TemplateSave saveTemplate(AppState& app, UiPort& ui);
// Save as: the chosen path (nullopt for Cancel) becomes the template file name, then Save.
TemplateSave saveTemplateAs(AppState& app, const std::optional<std::string>& chosen, UiPort& ui);

// What a template names, found on this machine.
struct TemplateFiles {
  std::string model;
  std::string dictionary;
  std::string walk;
  std::string parameters;
  int language = 10;
  // DestDir of the template ("" when it has none: the saving place of the settings holds).
  std::string destDir;
  // Motor of the template, as written ("" when it has none).
  std::string engine;
};

// The command line's template lookup: each file the template names is found with
// TemplateSearch::FromAnywhere. Messages of the installed directories' search (missing registry
// keys, the installation medium) go to `diagnostics`, which the command line shows only when
// asked to. False with `error` naming the first file that is nowhere to be found; the template
// itself is the first such file.
bool resolveTemplateFiles(const std::string& templatePath, AppState& app,
                          platform::Registry& registry, UiPort& diagnostics, TemplateFiles& out,
                          std::string& error);

}  // namespace ravlo
