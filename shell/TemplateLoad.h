// Opening a template for real: the loaders that put its grid file, dictionary and walk into the
// application state, and the command line's way of finding a template's files from anywhere.
#pragma once

#include <string>

#include "construct/GridFile.h"
#include "platform/Registry.h"
#include "shell/AppState.h"
#include "shell/Template.h"
#include "ground/UiPort.h"

namespace ravlo {

// The loads of Open template, into the grid window's document and the application state.
class AppTemplateLoader : public TemplateLoader {
public:
  AppTemplateLoader(AppState& app, GridDocument& model, UiPort& ui)
      : m_app(app), m_model(model), m_ui(ui) {}

  // The grid file into the document (through the language in force, as the template's own
  // language is applied after the model).
  void loadModel(const std::string& path) override;
  // A new word store of kLoadVocabularyCapacity with the file's words replaces the current one.
  bool loadDictionary(const std::string& path) override;
  // A walk file that cannot be read is ignored without a message; the old walk stays.
  void loadWalk(const std::string& path) override;

  // Counts of the loads done, for callers that want to know what a template changed.
  int dictionaryLoads() const { return m_dictionaryLoads; }

private:
  AppState& m_app;
  GridDocument& m_model;
  UiPort& m_ui;
  int m_dictionaryLoads = 0;
};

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

// The command line's template lookup: each file the template names is taken from the current
// directory, else from beside the template (a path from another machine by its file name), and
// only then from the directories of the settings file and the registry, as Open template finds
// it. Messages of that last search (missing registry keys, the installation medium) go to
// `diagnostics`, which the command line shows only when asked to. False with `error` naming the
// first file that is nowhere to be found; the template itself is the first such file.
bool resolveTemplateFiles(const std::string& templatePath, AppState& app,
                          platform::Registry& registry, UiPort& diagnostics, TemplateFiles& out,
                          std::string& error);

}  // namespace ravlo
