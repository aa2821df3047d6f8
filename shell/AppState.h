// What the application object owns for the whole run: the vocabulary, the walk, the fuzzy
// parameters, the language, the directories and saving place, the file dialogs' records and the
// settings and template sections.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "construct/FillSearch.h"
#include "construct/FuzzyParameters.h"
#include "construct/Walk.h"
#include "platform/IniFile.h"
#include "platform/InstallContract.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace ravlo {

inline constexpr const char* kApplicationName = "Crossword-Ravlo";
// The settings file, found in the start directory.
inline constexpr const char* kSettingsFileName = contract::kSettingsFileName;
inline constexpr const char* kSettingsSection = contract::kSettingsSection;
inline constexpr const char* kTemplateSection = contract::kTemplateSection;
// Capacity hints of the word store: the empty one made at start, and one made for each load.
inline constexpr int kStartVocabularyCapacity = 130000;
inline constexpr int kLoadVocabularyCapacity = 110000;

// One open/save dialog description. Its current file name doubles as the record of the file of
// that kind now loaded.
struct FileDialogSpec {
  std::string filter;
  std::string defaultExtension;
  bool fileMustExist = false;
  bool overwritePrompt = true;
  std::string fileName;
  std::string initialDirectory;
};

struct AppState {
  AppState();

  // The word store, replaced whole by every dictionary load.
  std::unique_ptr<BogPoint> currentVocabulary;
  Walk walk;
  FuzzyParameters parameters;
  // The current language; its id is the language code saved in templates.
  Language language;
  int languageCode() const { return language.id(); }

  // Directories, absolute after start-up. The start directory is the current directory at start;
  // the settings file and (by default) templates are found there.
  std::string startDirectory;
  std::string dictionaryDirectory;
  std::string modelAndWalkDirectory;
  std::string parameterDirectory;
  // Where basic crosswords are written.
  std::string savingPlace;
  // The construction search of builds: the template's Motor (the walk search without one).
  SearchEngine engine = SearchEngine::Walk;

  // Filter "Templates (*.skb)|...": fileName is the current template file.
  FileDialogSpec templateDialog;
  // fileName is the parameter file loaded last.
  FileDialogSpec parameterDialog;
  // fileName is the walk file loaded last.
  FileDialogSpec walkDialog;
  // fileName is the dictionary file loaded last.
  FileDialogSpec vocabularyDialog;
  // False when the last dictionary load failed, so that the same name loads again next time
  // instead of being taken for the store's contents.
  bool dictionaryLoaded = false;
  // The model (grid) file of the grid window, as the last template named it.
  std::string modelFileName;

  // [Opsat] of the settings file, open for the whole run (set by startApplication).
  std::optional<platform::IniSection> settings;
  // [Skabelon] of the current template, replaced by every template load.
  std::optional<platform::IniSection> templateSection;

  // Completed template loads in this run; the first is not put in the recent-files list.
  int templateLoads = 0;
};

}  // namespace ravlo
