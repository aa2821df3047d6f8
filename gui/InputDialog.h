// The one-line input dialog of the program (title, prompt, a start text and a length limit):
// "Words from grep", "New vocabolary", "Where to put", "Zoom", "ANAGRAM" and the others.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "ground/UiPort.h"

class QLabel;
class QLineEdit;

namespace ravlo::gui {

class InputDialog : public QDialog {
  Q_OBJECT
public:
  // Checks the text on OK; false keeps the dialog open with the text as entered (the check
  // shows its own message).
  using Check = std::function<bool(const std::string&)>;

  InputDialog(const TextRequest& request, QWidget* parent = nullptr, Check check = {});

  // The text as entered, in Windows-1252.
  std::string text() const;
  QLineEdit* edit() const { return m_edit; }

  // Shows the dialog modally; the text for OK, nullopt for Cancel.
  static std::optional<std::string> ask(const TextRequest& request, QWidget* parent = nullptr,
                                        Check check = {});

  void accept() override;

private:
  QLineEdit* m_edit;
  Check m_check;
};

}  // namespace ravlo::gui
