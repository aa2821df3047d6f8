// The installation state: the choices the wizard pages collect and the installation reads.
#pragma once

#include <string>

#include "setup/Language.h"

namespace ravlo::setup {

enum class SetupType { Typical = 0, Custom = 1, Compact = 2 };

// The three programs of the suite and whether each goes in compact (data left on the medium).
struct ComponentSelection {
  bool solver = false;
  bool solverCompact = false;
  bool construction = true;
  bool constructionCompact = false;
  bool drawing = false;
  bool drawingCompact = false;

  bool operator==(const ComponentSelection&) const = default;
  bool any() const { return solver || construction || drawing; }
};

struct InstallState {
  ComponentSelection selection;
  int solverMainLanguage = lang::English;
  int solverHelpLanguage = lang::English;
  int solverDictionaryLanguage = lang::English;
  int constructionLanguage = lang::English;
  int drawingLanguage = lang::English;
  // Always ends with '/'.
  std::string destinationRoot;
  // A folder name below the root, without a leading or trailing separator.
  std::string installationFolder;
  // No drive letters here; kept as the old state had it.
  char destinationDrive = 'c';
  std::string programGroup;
  // The folder holding the program groups, ending with '/'.
  std::string startMenuProgramsPath;
  SetupType setupType = SetupType::Typical;

  std::string targetDirectory() const { return destinationRoot + installationFolder + "/"; }
};

}  // namespace ravlo::setup
