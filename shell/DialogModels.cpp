// The operations behind the faces' dialogs.
#include "shell/DialogModels.h"

#include "construct/GridFile.h"

namespace ravlo::dialogs {

const AnaParamSpec& anagramParam(AnaParam which) { return anaParamSpec(which); }

std::vector<std::string> anagramChoices(AnaParam which) { return anaParamChoices(which); }

AnaParamTexts anagramPresets() { return anaParamPresets(); }

void takeBrowsedListPath(ListDialogEntries& entries, std::string_view chosenPath) {
  applyBrowsedPath(entries, chosenPath);
}

void forcedWordHelp(UiPort& ui) { showForcedWordDialogHelp(ui); }

// Each call replaces the previous counts with a fresh count of the saving place.
void DeleteWizard::count() { m_counts = countForDeleteWizard(m_place); }

std::string DeleteWizard::totalCaption() const { return ravlo::totalCaption(m_counts.total); }

std::string DeleteWizard::modelCaption(int index) const {
  // perModel is indexed without a check, so index must lie within the counted models.
  return modelButtonCaption(index, m_counts.perModel[static_cast<size_t>(index)]);
}

int DeleteWizard::deleteModel(int index, UiPort& ui) { return deleteModelFiles(m_place, index, ui); }

std::optional<ModelShape> readModelShape(const std::string& gridFile) {
  GridDocument doc;
  SilentUi ui;
  const Language language;
  // A default Language and a SilentUi are used, so a failed load tells nobody and only yields
  // nullopt.
  if (!loadGridFile(doc, gridFile, language, ui)) return std::nullopt;
  ModelShape shape;
  shape.width = doc.width();
  shape.height = doc.height();
  shape.clue.reserve(static_cast<size_t>(shape.width * shape.height));
  // Columns form the outer loop, matching isClue's index (column-1)*height+(row-1): in a 3x2 grid
  // square (2,1) is pushed third, at index 2.
  for (int c = 1; c <= shape.width; ++c)
    for (int r = 1; r <= shape.height; ++r) shape.clue.push_back(doc.grid.square(c, r)->isClue());
  return shape;
}

}  // namespace ravlo::dialogs
