// What the faces' dialogs edit and show, and the operations behind their buttons: the fuzzy
// parameters, the forced-words dialog, the anagram dialogs, the delete wizard, the walk editor's
// view, the language ids and the pictures of the bundled models.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "construct/BuildOutput.h"
#include "construct/CellGrid.h"
#include "construct/ForcedWords.h"
#include "construct/FuzzyParameters.h"
#include "construct/WalkEditor.h"
#include "ground/UiPort.h"
#include "vocab/Alphabet.h"
#include "vocab/AnagramDialog.h"

namespace ravlo::dialogs {

// "Find anagrams": what its four combo boxes offer and show when it opens.
const AnaParamSpec& anagramParam(AnaParam which);
std::vector<std::string> anagramChoices(AnaParam which);
AnaParamTexts anagramPresets();
// "Browse.." of "Find anagrams containing words from a list": takes the chosen file.
void takeBrowsedListPath(ListDialogEntries& entries, std::string_view chosenPath);

// The Help button of the forced-words dialog.
void forcedWordHelp(UiPort& ui);

// "Deleting - Wizard": the basic crosswords of the saving place counted per bundled model, and a
// model's deleted after the user has confirmed.
class DeleteWizard {
public:
  explicit DeleteWizard(std::string savingPlace) : m_place(std::move(savingPlace)) {}

  const std::string& place() const { return m_place; }
  // Counts the files (all counts are 0 until the first count).
  void count();
  const DeleteWizardCounts& counts() const { return m_counts; }
  std::string totalCaption() const;
  // The caption of model button index (0-based).
  std::string modelCaption(int index) const;
  // Deletes model index's crosswords when the user confirms; the number deleted.
  int deleteModel(int index, UiPort& ui);

private:
  std::string m_place;
  DeleteWizardCounts m_counts;
};

// The squares of a model as its picture in the first-crossword wizard shows them.
struct ModelShape {
  int width = 0;
  int height = 0;
  std::vector<bool> clue;  // column-major from (1,1)

  bool isClue(int column, int row) const {
    return clue[static_cast<size_t>((column - 1) * height + (row - 1))];
  }
};
// nullopt when the grid file cannot be read; nobody is told, the picture is decoration.
std::optional<ModelShape> readModelShape(const std::string& gridFile);

}  // namespace ravlo::dialogs
