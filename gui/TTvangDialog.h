// "Make (basic) crossword with defined words": the forced words typed in, or a number of words
// drawn from a word file.
#pragma once

#include <QDialog>

#include "ground/UiPort.h"
#include "shell/DialogModels.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace ravlo::gui {

class TTvangDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kWordsEdit = 101;
  static constexpr int kCountEdit = 105;
  static constexpr int kFileEdit = 107;
  static constexpr int kBrowseButton = 108;
  static constexpr int kUseFileCheck = 109;
  static constexpr int kHelpButton = 9;
  // Characters the words edit takes, and those of the number and the file name.
  static constexpr int kWordsChars = 2000;
  static constexpr int kCountChars = 20;
  static constexpr int kFileChars = kDialogFileNameLimit;

  // Shows `data`; OK copies the controls back into it. "Browse.." and Help go through `ui`.
  TTvangDialog(ForcedWordDialogData& data, UiPort& ui, QWidget* parent = nullptr);

  void accept() override;

private:
  void keepWordsWithinLimit();

  ForcedWordDialogData& m_data;
  UiPort& m_ui;
  QPlainTextEdit* m_words;
  QCheckBox* m_useFile;
  QLineEdit* m_count;
  QLineEdit* m_file;
};

}  // namespace ravlo::gui
