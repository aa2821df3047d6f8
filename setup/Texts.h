// The four text tables of the installer: every caption, page text, message and default name,
// in UTF-8 as the pages show them.
#pragma once

#include <string>
#include <vector>

namespace ravlo::setup {

struct WizardButtons {
  std::string next;
  std::string cancel;
  std::string back;
};

struct SetupTexts {
  // Message-box titles: the short one, the one of the space message and the copy-error one.
  std::string titleShort;
  std::string titleSpace;
  std::string titleCopyError;
  std::string backgroundTitle;
  int backgroundFontSize = 0;  // 0: the window's own size

  // Welcome page.
  std::string welcomeWindow;
  std::string welcomeApplicationTitle;
  WizardButtons welcomeButtons;
  std::vector<std::string> welcomeLines;

  // Destination page.
  std::string destinationWindow;
  std::string destinationGroup;
  WizardButtons destinationButtons;
  std::string destinationBrowse;
  std::vector<std::string> destinationLines;
  std::string defaultInstallationFolder;

  // Buttons of the pages that have no table of their own.
  WizardButtons buttons;

  // Setup type page.
  std::string setupTypeWindow;
  std::string setupTypeGroup;
  std::vector<std::string> setupTypeChoices;       // Typical, Custom, Compact
  std::vector<std::string> setupTypeDescriptions;  // one per choice
  std::string spaceRequired;
  std::string spaceAvailable;
  std::string setupTypeDestinationGroup;
  std::string setupTypeBrowse;

  // Custom setup page.
  std::string customWindow;
  std::string customText;
  std::string solverBox;
  std::string constructionBox;
  std::string drawingBox;
  std::string compact;
  std::string mainLanguage;
  std::string helpLanguage;
  std::string dictionaryLanguage;
  std::string customSpaceRequired;
  std::string customSpaceAvailable;
  std::vector<std::string> languageEntries;  // four, in the order of languageOrder
  std::vector<int> languageOrder;

  // Program folder page.
  std::string folderWindow;
  std::vector<std::string> folderLines;
  std::string folderLabel;
  std::string existingFoldersLabel;
  std::string defaultProgramGroup;

  // Ready page.
  std::string readyWindow;
  std::string readyLabel;
  std::vector<std::string> readyLines;
  std::string headingSetupType;
  std::string headingDirectory;
  std::string headingFolder;

  // Copying page.
  std::string copyingWindow;
  std::string copyingText;

  // Completion page.
  std::string completeWindow;
  std::string finish;
  std::vector<std::string> completeLines;
  std::vector<std::string> completeRadioItems;

  // Directory chooser.
  std::string chooserWindow;
  std::string chooserPath;
  std::string chooserFolder;
  std::string chooserDirectory;
  std::string chooserDrive;
  std::string chooserFreeSpace;
  std::string chooserOk;
  std::string chooserCancel;
  std::string chooserExplanation;

  // Exit confirmation.
  std::string exitWindow;
  std::string exitResume;
  std::string exitExit;
  std::vector<std::string> exitLines;

  // Space texts and messages.
  std::string enough;
  std::string messageNoProgram;
  std::string messageNoSpace;
  // The copy-error message around its two paths; a language without paths has empty middle
  // and end, and the whole text in the start.
  std::string copyErrorStart;
  std::string copyErrorMiddle;
  std::string copyErrorEnd;
  bool copyErrorNamesPaths = true;
  // The overwrite question around the dictionary name.
  std::string overwriteStart;
  std::string overwriteEnd;
  std::string dictionarySuffix;    // after 'name.dic'
  std::string drawingWordFileName;  // the drawing program's word file's name in the question
};

// The table of a language (6, 7, 10; anything else is English).
const SetupTexts& setupTexts(int language);

// The German confirmation dialog, the same in every installer.
inline constexpr const char* kGermanDialogTitle = "Bestätigung";
inline constexpr const char* kGermanYes = "&Ja";
inline constexpr const char* kGermanNo = "&Nein";

// The memo text of a page: every line but the last followed by an empty line.
std::string spacedLines(const std::vector<std::string>& lines);
// Lines joined as they stand.
std::string joinedLines(const std::vector<std::string>& lines);

}  // namespace ravlo::setup
