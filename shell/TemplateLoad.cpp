// The loaders of Open template, and the command line's lookup of a template's files.
#include "shell/TemplateLoad.h"

#include <climits>
#include <filesystem>
#include <memory>

#include "platform/Paths.h"
#include "vocab/BogPoint.h"

namespace ravlo {

void AppTemplateLoader::loadModel(const std::string& path) {
  loadGridFile(m_model, path, m_app.language, m_ui);
}

bool AppTemplateLoader::loadDictionary(const std::string& path) {
  // The old store goes first: two large vocabularies need not fit in memory at once.
  m_app.currentVocabulary.reset();
  // The capacity is the fixed kLoadVocabularyCapacity, whatever the file's size.
  auto store = std::make_unique<BogPoint>(kLoadVocabularyCapacity);
  const bool loaded = store->load(path, m_app.language, m_ui);
  // The new store is installed even when load fails, so currentVocabulary is never left empty
  // after this call. The failure reaches openTemplate through the return value, which keeps it as
  // dictionaryLoaded and retries on the next open.
  m_app.currentVocabulary = std::move(store);
  // This counts every attempt, whether or not it succeeded.
  ++m_dictionaryLoads;
  return loaded;
}

void AppTemplateLoader::loadWalk(const std::string& path) { readWalk(path, m_app.walk); }

namespace {

// A bare file name has no parent, and "." makes joinPath give a path in the current directory.
std::string parentDirectory(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

}  // namespace

// The template becomes the open one in app (dialog file name and templateSection) before any entry
// is checked. That state stays even when a later file is missing.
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
  const std::string beside = parentDirectory(tpl);

  // The first readable candidate wins, tried in this order: as named, beside the template, in the
  // data folder, then the installed directories. For example, a full path from another machine
  // ending in dksort.dic is tried as dksort.dic beside the template.
  auto find = [&](const TemplateEntry& entry, const char* kind, std::string& path) {
    const std::string named = section.readString(entry.key, entry.defaultName, SIZE_MAX);
    const std::string here = platform::findPathIgnoringCase(platform::toNativePath(named));
    if (platform::canOpenForReading(here)) {
      path = here;
      return true;
    }
    // A bundled template names its files beside itself; a path from another machine keeps only
    // its file name, as the settings' directories take it.
    std::string nextTo;
    if (platform::isFullPath(named)) {
      const platform::PathParts parts = platform::splitPath(named);
      nextTo = platform::joinPath(beside, parts.name + parts.extension);
    } else {
      nextTo = platform::joinPath(beside, named);
    }
    nextTo = platform::findPathIgnoringCase(nextTo);
    if (platform::canOpenForReading(nextTo)) {
      path = nextTo;
      return true;
    }
    // The suite's own data folder holds what the build made, such as the dictionaries.
    if (const std::string bundled = platform::bundledDataDirectory();
        !bundled.empty() && !platform::isFullPath(named)) {
      const std::string there = platform::findPathIgnoringCase(platform::joinPath(bundled, named));
      if (platform::canOpenForReading(there)) {
        path = there;
        return true;
      }
    }
    // Messages from the installed search go to diagnostics. Its result is accepted only when the
    // file can actually be read.
    const auto installed = resolveTemplateEntry(entry, app, registry, diagnostics);
    if (installed && platform::canOpenForReading(*installed)) {
      path = *installed;
      return true;
    }
    error = std::string("cannot find the ") + kind + " " + named + " that " + templatePath +
            " names (looked in the current directory and in " + beside + ")";
    return false;
  };

  // Entries resolve in a fixed order, and the first failure returns at once. Fields of out filled
  // before the failure stay set, and later ones stay untouched; language is read after the model,
  // so a missing dictionary still leaves out.language set.
  if (!find(kModelEntry, "grid file", out.model)) return false;
  out.language = section.readInt(contract::templatekey::Sprog, lang::English);
  if (!find(kDictionaryEntry, "dictionary", out.dictionary)) return false;
  if (!find(kWalkEntry, "walk", out.walk)) return false;
  if (!find(kParameterEntry, "parameter file", out.parameters)) return false;
  // An absent DestDir or Motor gives an empty string rather than a failure.
  out.destDir = platform::toNativePath(section.readString(contract::templatekey::DestDir, "", SIZE_MAX));
  out.engine = section.readString(contract::templatekey::Motor, "", SIZE_MAX);
  return true;
}

}  // namespace ravlo
