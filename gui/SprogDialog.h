// "Change language": one button per language; pressing one chooses it and closes the dialog.
#pragma once

#include <QDialog>

#include <optional>

namespace ravlo::gui {

class SprogDialog : public QDialog {
  Q_OBJECT
public:
  static constexpr int kResource = 8;

  struct LanguageButton {
    int controlId;
    const char* text;
    int languageId;
    bool enabled;
  };
  // The ten buttons in the dialog's order.
  static const LanguageButton kButtons[10];

  explicit SprogDialog(int current, QWidget* parent = nullptr);

  // The language chosen: the pressed button's, or the current one for OK.
  int chosen() const { return m_chosen; }

  // Shows the dialog modally: the language id, or nullopt for Cancel.
  static std::optional<int> ask(int current, QWidget* parent = nullptr);

private:
  int m_chosen;
};

}  // namespace ravlo::gui
