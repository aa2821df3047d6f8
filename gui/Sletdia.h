// "Deleting - Wizard": the basic crosswords of the saving place counted per bundled model, each
// model's deleted with one button, and a file dialog to delete others by hand.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

#include "ground/UiPort.h"
#include "shell/DialogModels.h"

class QLabel;
class QPushButton;

namespace ravlo::gui {

class Sletdia : public QDialog {
  Q_OBJECT
public:
  static constexpr int kBrowseButton = 102;
  static constexpr int kPlaceText = 104;
  static constexpr int kChangeDirButton = 105;
  static constexpr int kTotalText = 106;
  static constexpr int kFirstModelButton = 107;  // 107..112, Model 1..6

  // The file dialog of "Browse and\ndelete yourself" and "Change dir.", opened in `dir`.
  using Browser = std::function<void(const std::string& dir)>;

  Sletdia(std::string savingPlace, UiPort& ui, QWidget* parent = nullptr);

  // Replaces the file dialog (tests).
  void setBrowser(Browser browser) { m_browser = std::move(browser); }

  // Counts again and shows the counts.
  void refresh();
  const DeleteWizardCounts& counts() const { return m_wizard.counts(); }

  // Qt's file dialog in `dir` with the basic crosswords' filter, several files at a time; its
  // context menu deletes files.
  static void browseAndDelete(const std::string& dir, QWidget* parent);

private:
  void browse();

  dialogs::DeleteWizard m_wizard;
  UiPort& m_ui;
  Browser m_browser;
  QLabel* m_total;
  std::array<QPushButton*, kModelCount> m_modelButtons{};
};

}  // namespace ravlo::gui
