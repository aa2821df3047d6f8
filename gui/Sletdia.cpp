// "Deleting - Wizard".
#include "gui/Sletdia.h"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogKit.h"
#include "gui/FileDialog.h"
#include "gui/GuiText.h"

namespace ravlo::gui {

// The DeleteWizard model holds the saving place and the counts. The dialog only shows its
// captions, forwards deletions to it and refreshes after each one.
Sletdia::Sletdia(std::string savingPlace, UiPort& ui, QWidget* parent)
    : QDialog(parent), m_wizard(std::move(savingPlace)), m_ui(ui) {
  setWindowTitle("Deleting - Wizard");
  // The default browser is Qt's file dialog; setBrowser can replace it after construction.
  m_browser = [this](const std::string& dir) { browseAndDelete(dir, this); };
  auto* layout = new QVBoxLayout(this);
  auto* place = new QLabel(pathToQt(m_wizard.place()), this);
  place->setObjectName(controlName(kPlaceText));
  place->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(place);
  m_total = new QLabel(this);
  m_total->setObjectName(controlName(kTotalText));
  layout->addWidget(m_total);

  auto* grid = new QGridLayout;
  for (int i = 0; i < kModelCount; ++i) {
    QPushButton* button = idButton(kFirstModelButton + i, QString(), this);
    button->setMinimumSize(90, 70);
    // Model buttons fill the grid three per row: button i sits at row i / 3, column i % 3.
    grid->addWidget(button, i / 3, i % 3);
    m_modelButtons[static_cast<size_t>(i)] = button;
    connect(button, &QPushButton::clicked, this, [this, i] {
      // Deletes that model's crosswords, reporting through the UI port, then recounts so the
      // captions show the new counts.
      m_wizard.deleteModel(i, m_ui);
      refresh();
    });
  }
  layout->addLayout(grid);

  auto* row = new QHBoxLayout;
  QPushButton* browseButton = idButton(kBrowseButton, "Browse and\ndelete yourself", this);
  QPushButton* changeDir = idButton(kChangeDirButton, "Change dir.", this);
  QPushButton* close = idButton(kOkId, "OK", this);
  close->setDefault(true);
  row->addWidget(browseButton);
  row->addWidget(changeDir);
  row->addStretch();
  row->addWidget(close);
  layout->addLayout(row);
  connect(browseButton, &QPushButton::clicked, this, &Sletdia::browse);
  // Both buttons open the same file dialog in the saving place.
  connect(changeDir, &QPushButton::clicked, this, &Sletdia::browse);
  connect(close, &QPushButton::clicked, this, &Sletdia::accept);
  refresh();
}

void Sletdia::refresh() {
  // Counts again first, because the captions read the results of the last count.
  m_wizard.count();
  m_total->setText(toQt(m_wizard.totalCaption()));
  for (int i = 0; i < kModelCount; ++i)
    m_modelButtons[static_cast<size_t>(i)]->setText(toQt(m_wizard.modelCaption(i)));
}

void Sletdia::browse() {
  // The dialog may change the process's current directory; the program's relative file names
  // ("tvang.txt", "anagram.txt") depend on it.
  const QString before = QDir::currentPath();
  if (m_browser) m_browser(m_wizard.place());
  QDir::setCurrent(before);
  // Files may have been deleted inside the browser, so the counts are refreshed afterwards.
  refresh();
}

void Sletdia::browseAndDelete(const std::string& dir, QWidget* parent) {
  QFileDialog dialog(parent);
  // Qt's own dialog is forced, and its result is never read: only deletions made inside the dialog
  // have any effect.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setDirectory(pathToQt(dir));
  dialog.setNameFilters(qtFilters(kBrowseFilter));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.exec();
}

}  // namespace ravlo::gui
