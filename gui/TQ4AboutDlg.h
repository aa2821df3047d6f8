// "About the crossword Ravlo": the program's name, version and legal notice.
#pragma once

#include <QDialog>

namespace ravlo::gui {

class TQ4AboutDlg : public QDialog {
  Q_OBJECT
public:
  static constexpr int kResource = 22000;
  // The version values compiled into the program.
  static constexpr const char* kProductName = "Ravlo";
  static constexpr const char* kProductVersion = "4.2";
  static constexpr const char* kSpecialBuild = "";

  explicit TQ4AboutDlg(QWidget* parent = nullptr);

  // "Ravlo 5.0\nMay 28 2003": the product name with " 5.0", and the date.
  static QString versionText();
};

}  // namespace ravlo::gui
