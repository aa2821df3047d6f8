// The anagram dialogs: "Find anagrams" with its search parameters and four kinds of search,
// "Anagram with a specific word", "Find anagrams containing words from a list", and the
// progress of a long search, which can be cancelled keeping the answers found so far.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include <array>
#include <functional>

#include "ground/UiPort.h"
#include "shell/DialogModels.h"

class QComboBox;
class QLineEdit;

namespace ravlo::gui {

// "Anagram with a specific word": its entries stay from one use to the next (the caller keeps
// them).
class AnaGivOrd : public QDialog {
  Q_OBJECT
public:
  AnaGivOrd(GivenWordEntries& entries, QWidget* parent = nullptr);
  void accept() override;

private:
  GivenWordEntries& m_entries;
  QLineEdit* m_text;
  QLineEdit* m_given;
};

// "Find anagrams containing words from a list"; "Browse.." asks `ui` for the file.
class Ana4 : public QDialog {
  Q_OBJECT
public:
  Ana4(ListDialogEntries& entries, UiPort& ui, QWidget* parent = nullptr);
  // The dialog answers with what was typed whichever button closed it.
  void done(int result) override;

private:
  ListDialogEntries& m_entries;
  UiPort& m_ui;
  QLineEdit* m_text;
  QLineEdit* m_path;
};

// "Find anagrams": the four parameter boxes and the search buttons. A search button runs the
// search (the application's pressAnagramButton) and closes the dialog; meanwhile the dialog is
// the AnagramDialogHost the search talks to.
class AnaDialog : public QDialog, public AnagramDialogHost {
  Q_OBJECT
public:
  using Press = std::function<void(int controlId)>;

  AnaDialog(Press press, UiPort& ui, QWidget* parent = nullptr);
  ~AnaDialog() override;

  // The anagram dialog on screen, or nullptr: what the main window answers for
  // AppWindow::anagramDialogs().
  static AnaDialog* active();

  QComboBox* parameterBox(AnaParam which) const { return m_boxes[static_cast<size_t>(which)]; }
  // How long a search runs before its progress shows (milliseconds).
  void setProgressDelay(int ms) { m_progressDelay = ms; }
  // The progress display of the running search, or nullptr.
  QProgressDialog* progress() const { return m_progress; }

  // AnagramDialogHost
  bool runGivenWordDialog(GivenWordEntries& entries) override;
  bool runListDialog(ListDialogEntries& entries) override;
  AnaParamTexts parameterTexts() override;
  bool searchGoesOn(int answersSoFar) override;
  void searchEnded() override;

private:
  void pressed(int controlId);

  Press m_press;
  UiPort& m_ui;
  std::array<QComboBox*, 4> m_boxes{};
  int m_progressDelay = 500;
  bool m_searching = false;
  QElapsedTimer m_clock;
  QPointer<QProgressDialog> m_progress;
};

}  // namespace ravlo::gui
