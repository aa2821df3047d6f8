// The installer's forms: one widget class per page and dialog, their controls named as the
// pages' tables name them, with the texts of the installer language.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "setup/Texts.h"

namespace ravlo::setup {

QString qs(const std::string& utf8);
std::string utf8(const QString& text);

// The base page: a picture on the left, the read-only text, a line and the wizard buttons.
class TfrmMain : public QDialog {
  Q_OBJECT
public:
  explicit TfrmMain(int language, QWidget* parent = nullptr);

  int language() const { return m_language; }
  const SetupTexts& texts() const { return setupTexts(m_language); }

  QLabel* Image1;
  QPlainTextEdit* Memo1;
  QFrame* panHR;
  QPushButton* btnNext;
  QPushButton* btnCancel;
  // Only the pages that have one show it.
  QPushButton* btnBack;

  // False while the close of the window is refused (the welcome page).
  bool closable = true;

signals:
  void shown();
  void closeRequested();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void setButtons(const WizardButtons& buttons, bool withBack);

private:
  int m_language;
};

class TfrmDestination : public TfrmMain {
  Q_OBJECT
public:
  explicit TfrmDestination(int language, QWidget* parent = nullptr);
  QGroupBox* gbDestination;
  QLabel* lbProgramFilesDir;
  QPushButton* btnBrowse;
};

class TfrmSetupType : public TfrmDestination {
  Q_OBJECT
public:
  explicit TfrmSetupType(int language, QWidget* parent = nullptr);
  QLabel* lbSizeNeeded;
  QLabel* lbSizeAvailable;
  QLabel* lbSizeNeededCaption;
  QLabel* lbSizeAvailableCaption;
  QGroupBox* rgSetupType;
  std::vector<QRadioButton*> choices;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo4;
  QPlainTextEdit* Memo3;
  int chosen() const;
  void choose(int index);

signals:
  void choiceClicked(int index);
};

class TfrmCustomSetup : public TfrmMain {
  Q_OBJECT
public:
  explicit TfrmCustomSetup(int language, QWidget* parent = nullptr);
  QCheckBox* cbMorvex;
  QCheckBox* cbRavlo;
  QCheckBox* cbPenlow;
  QGroupBox* gbMorvex;
  QGroupBox* gbRavlo;
  QGroupBox* gbPenlow;
  QCheckBox* cbCompactSolver;
  QCheckBox* cbCompactRavlo;
  QCheckBox* cbCompactPenlow;
  QComboBox* cdMainLanguageSolver;
  QComboBox* cdMainLanguageRavlo;
  QComboBox* cdMainLanguagePenlow;
  QComboBox* cbOnlineHelpLanguageSolver;
  QComboBox* cbOnlineHelpLanguageRavlo;
  QComboBox* cbOnlineHelpLanguagePenlow;
  QComboBox* cbDictionaryLanguageSolver;
  QLabel* lbSizeNeeded;
  QLabel* lbSizeAvailable;
  // The four lists of the construction and drawing programs, which move together.
  std::vector<QComboBox*> linkedLists() const;
  // Enables a program's box and its controls as its check box says.
  void enableProgram(QCheckBox* program);
};

class TfrmFolder : public TfrmMain {
  Q_OBJECT
public:
  explicit TfrmFolder(int language, QWidget* parent = nullptr);
  QLineEdit* edProgramFolder;
  QListWidget* lbExcistingProgramFolders;
};

class TfrmStartCopying : public TfrmMain {
  Q_OBJECT
public:
  explicit TfrmStartCopying(int language, QWidget* parent = nullptr);
  QLabel* Label1;
  QPlainTextEdit* Memo2;
};

class TfrmCopyingFiles : public TfrmMain {
  Q_OBJECT
public:
  explicit TfrmCopyingFiles(int language, QWidget* parent = nullptr);
  QProgressBar* ProgressBar1;
};

class TfrmComplete : public TfrmMain {
  Q_OBJECT
public:
  explicit TfrmComplete(int language, QWidget* parent = nullptr);
  QGroupBox* RadioGroup1;
};

class TfrmChooseDir : public TfrmMain {
  Q_OBJECT
public:
  explicit TfrmChooseDir(int language, QWidget* parent = nullptr);
  QListWidget* DirectoryListBox1;
  QComboBox* DriveComboBox1;
  QLineEdit* edXWordFolder;
  QLabel* lbPath;
  QLabel* lbFullPath;
  QLabel* Label4;
  QPushButton* btnOK;
  QPushButton* btnCancelx;

  // The directory the list shows; setting it refills the list.
  const std::string& directory() const { return m_directory; }
  void setDirectory(const std::string& dir);
  void setDrives(const std::vector<std::string>& mountPoints);

signals:
  void changed();

private:
  std::string m_directory;
  bool m_filling = false;
};

class TfrmExit : public QDialog {
  Q_OBJECT
public:
  explicit TfrmExit(int language, QWidget* parent = nullptr);
  QPushButton* btnExit;
  QPushButton* btnResume;
  QPlainTextEdit* Memo1;
};

// The yes/no question of the German installer, with German buttons whatever the system speaks.
class TfrmGermanDlg : public QDialog {
  Q_OBJECT
public:
  explicit TfrmGermanDlg(QWidget* parent = nullptr);
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPlainTextEdit* Memo1;
  // 6 for "&Ja", 7 for "&Nein" or a closed dialog.
  int result = 7;
  // Shows the question modally and returns the result.
  int confirm(const QString& question);
};

// The full-screen navy window behind the pages, with the title.
class TfrmBackground : public QWidget {
  Q_OBJECT
public:
  explicit TfrmBackground(int language, QWidget* parent = nullptr);
  QFrame* Panel1;
  QLabel* title;

signals:
  void shown();

protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace ravlo::setup
