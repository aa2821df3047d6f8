// Template files: finding the files they name, the Open and Save commands, and the command
// line's lookup.
//
// Template file (.skb), an INI file (see docs/formats/template-file.md), section [Skabelon]:
//
// | key       | type    | meaning                | when absent                        |
// |-----------|---------|------------------------|------------------------------------|
// | Model     | text    | grid file (.ktd)       | "PuslFlad.ktd"                     |
// | Sprog     | integer | language code          | 10 (English)                       |
// | Trie      | text    | dictionary file (.dic) | "dksort.dic"                       |
// | Vej       | text    | walk file (.vej)       | "Puslflad.vej"                     |
// | Parametre | text    | parameter file (.par)  | "Default.par"                      |
// | DestDir   | text    | saving place           | [Opsat] Gemmested, else registry   |
// | Motor     | text    | construction search    | walk (an unknown name: walk too)   |
//
// Paths may hold backslashes (read as separators) and may come from another machine (a drive
// letter, or an absolute path that does not exist here): such a file is looked for by its name in
// the directory the settings give for its kind. Relative names are taken from the current
// directory at the moment of loading.
#include "shell/Template.h"

#include <climits>
#include <filesystem>

#include "platform/Paths.h"
#include "shell/Settings.h"

namespace ravlo {

using platform::RegRoot;
namespace templatekey = contract::templatekey;

namespace {

constexpr size_t kNoLimit = SIZE_MAX;

std::string readTemplateText(const AppState& app, const char* key, const std::string& fallback) {
  if (!app.templateSection) return fallback;
  return app.templateSection->readString(key, fallback, kNoLimit);
}

std::string parentDirectory(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// The places the command line looks in before the installed directories: beside the template
// (a path from another machine by its file name, as the settings' directories take it), then
// the suite's own data folder, which holds what the build made, such as the dictionaries.
std::optional<std::string> findNearTemplate(const std::string& named, const AppState& app) {
  const std::string beside =
      parentDirectory(app.templateSection ? app.templateSection->file().path() : "");
  std::string nextTo;
  if (platform::isFullPath(named)) {
    const platform::PathParts parts = platform::splitPath(named);
    nextTo = platform::joinPath(beside, parts.name + parts.extension);
  } else {
    nextTo = platform::joinPath(beside, named);
  }
  nextTo = platform::findPathIgnoringCase(nextTo);
  if (platform::canOpenForReading(nextTo)) return nextTo;
  if (const std::string bundled = platform::bundledDataDirectory();
      !bundled.empty() && !platform::isFullPath(named)) {
    const std::string there = platform::findPathIgnoringCase(platform::joinPath(bundled, named));
    if (platform::canOpenForReading(there)) return there;
  }
  return std::nullopt;
}

}  // namespace

bool locateDataFile(std::string& file, const std::string& directory,
                    platform::Registry& registry, UiPort& ui) {
  const std::string dir = platform::toNativePath(directory);
  while (!platform::canListDirectory(dir)) {
    std::string medium;
    readRegistryDefault(medium, regkey::CDRom, RegRoot::ClassesRoot, registry, ui);
    // A directory is on the medium when it lies under the medium's root.
    if (medium.empty() || !platform::isUnder(dir, medium)) {
      ui.message(kBrokenInstallation, "Error", Buttons::OkCancel, Icon::None);
      return false;
    }
    if (ui.message("Put KORVATH in the CD-Desk", "Missing information", Buttons::OkCancel,
                   Icon::None) != Answer::Ok)
      return false;
  }
  std::string located;
  if (platform::isFullPath(file)) {
    const platform::PathParts parts = platform::splitPath(file);
    if (parts.name.empty() && parts.extension.empty()) {
      ui.message("Cannot find the file in this directory", file, Buttons::Ok, Icon::Stop);
      return false;
    }
    located = platform::joinPath(dir, parts.name + parts.extension);
  } else {
    located = platform::joinPath(dir, file);
  }
  file = platform::findPathIgnoringCase(located);
  return true;
}

std::optional<std::string> findTemplateFile(const TemplateEntry& entry, const AppState& app,
                                            platform::Registry& registry, UiPort& ui,
                                            TemplateSearch search) {
  const bool fromAnywhere = search == TemplateSearch::FromAnywhere;
  const std::string named = readTemplateText(app, entry.key, entry.defaultName);
  const std::string here = platform::findPathIgnoringCase(platform::toNativePath(named));
  if (platform::canOpenForReading(here)) return here;
  if (fromAnywhere)
    if (std::optional<std::string> near = findNearTemplate(named, app)) return near;

  std::string installed;
  readRegistryDefault(installed, entry.registryKey, RegRoot::ClassesRoot, registry, ui);
  if (installed.empty()) {
    ui.message(kBrokenInstallation, "Error", Buttons::Ok, Icon::Stop);
    return std::nullopt;
  }
  const std::string directory =
      app.settings ? app.settings->readString(entry.settingsKey, installed, kNoLimit) : installed;
  std::string file = platform::toNativePath(named);
  locateDataFile(file, directory, registry, ui);
  if (fromAnywhere && !platform::canOpenForReading(file)) return std::nullopt;
  return file;
}

bool resolveTemplateFiles(const std::string& templatePath, AppState& app,
                          platform::Registry& registry, UiPort& diagnostics, TemplateFiles& out,
                          std::string& error) {
  const std::string tpl = platform::findPathIgnoringCase(platform::toNativePath(templatePath));
  if (!platform::canOpenForReading(tpl)) {
    error = "cannot read the template " + templatePath;
    return false;
  }
  app.templateDialog.fileName = tpl;
  app.templateSection.emplace(tpl, kTemplateSection);
  const platform::IniSection& section = *app.templateSection;

  auto find = [&](const TemplateEntry& entry, const char* kind, std::string& path) {
    const auto found =
        findTemplateFile(entry, app, registry, diagnostics, TemplateSearch::FromAnywhere);
    if (found) {
      path = *found;
      return true;
    }
    error = std::string("cannot find the ") + kind + " " +
            readTemplateText(app, entry.key, entry.defaultName) + " that " + templatePath +
            " names (looked in the current directory and in " + parentDirectory(tpl) + ")";
    return false;
  };

  if (!find(kModelEntry, "grid file", out.model)) return false;
  out.language = section.readInt(templatekey::Sprog, lang::English);
  if (!find(kDictionaryEntry, "dictionary", out.dictionary)) return false;
  if (!find(kWalkEntry, "walk", out.walk)) return false;
  if (!find(kParameterEntry, "parameter file", out.parameters)) return false;
  out.destDir = platform::toNativePath(section.readString(templatekey::DestDir, "", kNoLimit));
  out.engine = section.readString(templatekey::Motor, "", kNoLimit);
  return true;
}

bool openTemplate(AppState& app, const std::optional<std::string>& path, TemplateLoader& loader,
                  platform::Registry& registry, UiPort& ui) {
  if (path) app.templateDialog.fileName = *path;
  app.templateSection.emplace(
      platform::findPathIgnoringCase(platform::toNativePath(app.templateDialog.fileName)),
      kTemplateSection);

  const auto model = findTemplateFile(kModelEntry, app, registry, ui);
  if (!model) return false;
  loader.loadModel(*model);
  app.modelFileName = *model;

  app.language.applyLanguage(app.templateSection->readInt(templatekey::Sprog, lang::English), ui);

  const auto dictionary = findTemplateFile(kDictionaryEntry, app, registry, ui);
  if (!dictionary) return false;
  if (*dictionary != app.vocabularyDialog.fileName || !app.dictionaryLoaded) {
    app.dictionaryLoaded = loader.loadDictionary(*dictionary);
    app.vocabularyDialog.fileName = *dictionary;
  }

  const auto walk = findTemplateFile(kWalkEntry, app, registry, ui);
  if (!walk) return false;
  loader.loadWalk(*walk);
  app.walkDialog.fileName = *walk;

  const auto parameters = findTemplateFile(kParameterEntry, app, registry, ui);
  if (!parameters) return false;
  readParameterFile(*parameters, app.parameters, ui);
  app.parameterDialog.fileName = *parameters;

  std::string installedPlace;
  readRegistryDefault(installedPlace, regkey::Gemmested, RegRoot::ClassesRoot, registry, ui);
  const std::string settingsPlace =
      app.settings ? app.settings->readString(contract::settingskey::Gemmested, installedPlace, kNoLimit)
                   : installedPlace;
  app.savingPlace = platform::toNativePath(readTemplateText(app, templatekey::DestDir, settingsPlace));
  app.engine = parseSearchEngine(app.templateSection->readString(templatekey::Motor, "",
                                                                kNoLimit))
                   .value_or(SearchEngine::Walk);

  if (app.templateLoads > 0) recentFilesOf(app).add(app.templateDialog.fileName);
  ++app.templateLoads;
  return true;
}

TemplateSave saveTemplate(AppState& app, UiPort& ui) {
  if (app.templateDialog.fileName.size() <= 1) return TemplateSave::NeedsName;
  const std::string path =
      platform::findPathIgnoringCase(platform::toNativePath(app.templateDialog.fileName));
  platform::IniFile file(path);
  auto doc = file.load();
  bool ok = doc.has_value();
  if (ok) {
    const std::pair<const char*, std::string> entries[] = {
        {templatekey::Model, app.modelFileName},
        {templatekey::Trie, app.vocabularyDialog.fileName},
        {templatekey::Vej, app.walkDialog.fileName},
        {templatekey::Parametre, app.parameterDialog.fileName},
        {templatekey::DestDir, app.savingPlace},
        {templatekey::Sprog, std::to_string(app.languageCode())},
    };
    for (const auto& [key, value] : entries) ok = ok && doc->set(kTemplateSection, key, value);
    ok = ok && file.save(*doc);
  }
  if (!ok) {
    ui.message("Error in writing a file", path, Buttons::Ok, Icon::Stop);
    return TemplateSave::Failed;
  }
  app.templateSection.emplace(path, kTemplateSection);
  return TemplateSave::Saved;
}

TemplateSave saveTemplateAs(AppState& app, const std::optional<std::string>& chosen, UiPort& ui) {
  if (!chosen) return TemplateSave::NeedsName;
  app.templateDialog.fileName = *chosen;
  return saveTemplate(app, ui);
}

}  // namespace ravlo
