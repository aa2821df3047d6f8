// The application state at process start: an empty word store and the four dialog descriptions.
#include "shell/AppState.h"

namespace ravlo {

AppState::AppState() : currentVocabulary(std::make_unique<BogPoint>(kStartVocabularyCapacity)) {
  templateDialog.filter = "Templates (*.skb)|*.skb|All Files (*.*)|*.*|";
  templateDialog.defaultExtension = "skb";
  templateDialog.fileMustExist = false;

  parameterDialog.filter = "Fuzzy (*.par)|*.par|";
  parameterDialog.defaultExtension = "par";
  parameterDialog.fileMustExist = true;

  walkDialog.filter = "Walk (*.vej)|*.vej|";
  walkDialog.defaultExtension = "vej";
  walkDialog.fileMustExist = true;

  vocabularyDialog.filter =
      "Vocabolary (*.dic)|*.dic|Word-file (*.txt)|*.txt|All files (*.*)|*.*|";
  vocabularyDialog.defaultExtension = "dic";
  vocabularyDialog.fileMustExist = true;
}

}  // namespace ravlo
