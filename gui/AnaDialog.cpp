// The anagram dialogs.
#include "gui/AnaDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogKit.h"
#include "gui/GuiText.h"

namespace ravlo::gui {
namespace {

// The anagram dialog constructed most recently and not yet destroyed. The destructor clears it
// only while it still points at that dialog, so the pointer of a newer dialog survives the
// destruction of an older one.
AnaDialog* g_active = nullptr;

// OK is the default button, so Enter accepts. The row is returned without a parent and is owned by
// whichever layout the caller adds it to.
QHBoxLayout* okCancelRow(QDialog* dialog) {
  auto* row = new QHBoxLayout;
  QPushButton* ok = idButton(kOkId, "OK", dialog);
  ok->setDefault(true);
  QPushButton* cancel = idButton(kCancelId, "Cancel", dialog);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return row;
}

}  // namespace

AnaGivOrd::AnaGivOrd(GivenWordEntries& entries, QWidget* parent)
    : QDialog(parent), m_entries(entries) {
  setWindowTitle(anadialog::kGivenWordCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(anadialog::kTextLabel, this));
  // The edits take one character fewer than the capacity constants and start with the caller's
  // entries.
  m_text = limitedEdit(anadialog::kTextEdit, anagram::kTextCapacity - 1, this);
  m_text->setText(toQt(entries.text));
  layout->addWidget(m_text);
  layout->addWidget(new QLabel(anadialog::kGivenLabel, this));
  m_given = limitedEdit(anadialog::kGivenEdit, anagram::kGivenCapacity - 1, this);
  m_given->setText(toQt(entries.given));
  layout->addWidget(m_given);
  layout->addLayout(okCancelRow(this));
  setMinimumWidth(380);
}

// The entries are written back only here, so Cancel leaves them as they were.
void AnaGivOrd::accept() {
  m_entries.text = fromQt(m_text->text());
  m_entries.given = fromQt(m_given->text());
  QDialog::accept();
}

Ana4::Ana4(ListDialogEntries& entries, UiPort& ui, QWidget* parent)
    : QDialog(parent), m_entries(entries), m_ui(ui) {
  setWindowTitle(anadialog::kListCaption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(anadialog::kTextLabel, this));
  m_text = limitedEdit(anadialog::kTextEdit, anagram::kTextCapacity - 1, this);
  m_text->setText(toQt(entries.text));
  layout->addWidget(m_text);
  layout->addWidget(new QLabel(anadialog::kListPathLabel, this));
  auto* pathRow = new QHBoxLayout;
  m_path = new QLineEdit(this);
  m_path->setObjectName(controlName(anadialog::kListPathEdit));
  // Unlike the text edit, the path edit has no Win1252Validator; its text goes through pathToQt
  // and pathFromQt instead.
  m_path->setMaxLength(anagram::kListPathCapacity - 1);
  m_path->setText(pathToQt(entries.path));
  QPushButton* browse = idButton(anadialog::kBrowseButton, anadialog::kBrowseText, this);
  pathRow->addWidget(m_path);
  pathRow->addWidget(browse);
  layout->addLayout(pathRow);
  layout->addLayout(okCancelRow(this));
  setMinimumWidth(420);
  connect(browse, &QPushButton::clicked, this, [this] {
    FileRequest request;
    request.kind = FileKind::Any;
    request.mode = FileMode::Open;
    request.filter = anadialog::kBrowseFilter;
    request.defaultExtension = anadialog::kBrowseDefaultExtension;
    request.fileMustExist = true;
    // On a chosen file, the entries are built from what the edits hold now, and
    // dialogs::takeBrowsedListPath decides what goes into the path edit. On cancel, nothing
    // changes.
    if (const auto path = m_ui.chooseFile(request)) {
      ListDialogEntries chosen{fromQt(m_text->text()), pathFromQt(m_path->text())};
      dialogs::takeBrowsedListPath(chosen, *path);
      m_path->setText(pathToQt(chosen.path));
    }
  });
}

// Overriding done rather than accept copies the edits back however the dialog closes: OK, Cancel
// or the window's close.
void Ana4::done(int result) {
  m_entries.text = fromQt(m_text->text());
  m_entries.path = pathFromQt(m_path->text());
  QDialog::done(result);
}

AnaDialog::AnaDialog(Press press, UiPort& ui, QWidget* parent)
    : QDialog(parent), m_press(std::move(press)), m_ui(ui) {
  setWindowTitle(anadialog::kCaption);
  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  const AnaParamTexts presets = dialogs::anagramPresets();
  // The order here must follow AnaParam's values 0..3, because box i is made for
  // static_cast<AnaParam>(i) and parameterBox indexes m_boxes by that enum.
  const std::string presetTexts[4] = {presets.minLength, presets.maxLength, presets.maxAnswers,
                                      presets.maxWords};
  for (int i = 0; i < 4; ++i) {
    const auto which = static_cast<AnaParam>(i);
    const AnaParamSpec& param = dialogs::anagramParam(which);
    auto* box = new QComboBox(this);
    box->setObjectName(controlName(param.controlId));
    box->setEditable(true);
    box->lineEdit()->setMaxLength(8);
    for (const std::string& choice : dialogs::anagramChoices(which)) box->addItem(toQt(choice));
    box->setCurrentText(toQt(presetTexts[i]));
    auto* label = new QLabel(toQt(param.label), this);
    label->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
    // Each parameter takes a column, with its label in row 0 and its box in row 1.
    boxes->addWidget(label, 0, i);
    boxes->addWidget(box, 1, i);
    m_boxes[static_cast<size_t>(i)] = box;
  }
  layout->addLayout(boxes);
  layout->addWidget(new QLabel(anadialog::kChooseLabel, this));
  const std::pair<int, const char*> buttons[] = {
      {anadialog::kStandardButton, anadialog::kStandardText},
      {anadialog::kGivenWordButton, anadialog::kGivenWordText},
      {anadialog::kVerbButton, anadialog::kVerbText},
      {anadialog::kListButton, anadialog::kListText},
  };
  for (const auto& [id, text] : buttons) {
    QPushButton* button = idButton(id, toQt(text), this);
    button->setMinimumHeight(48);
    layout->addWidget(button);
    const int controlId = id;
    // The id is captured by value, so each button hands its own control id to pressed.
    connect(button, &QPushButton::clicked, this, [this, controlId] { pressed(controlId); });
  }
  auto* row = new QHBoxLayout;
  QPushButton* cancel = idButton(anadialog::kCancelButton, anadialog::kCancelText, this);
  row->addStretch();
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  g_active = this;
}

AnaDialog::~AnaDialog() {
  if (g_active == this) g_active = nullptr;
}

AnaDialog* AnaDialog::active() { return g_active; }

void AnaDialog::pressed(int controlId) {
  // A second press while a search runs (its progress display lets events through) is ignored.
  if (m_searching) return;
  // The clock starts at the press so that searchGoesOn measures the delay from here.
  m_searching = true;
  m_clock.start();
  if (m_press) m_press(controlId);
  m_searching = false;
  // After the search returns, its progress display is closed, and done(controlId) makes exec
  // return the id of the button pressed.
  searchEnded();
  done(controlId);
}

bool AnaDialog::runGivenWordDialog(GivenWordEntries& entries) {
  AnaGivOrd dialog(entries, this);
  return dialog.exec() == QDialog::Accepted;
}

bool AnaDialog::runListDialog(ListDialogEntries& entries) {
  Ana4 dialog(entries, m_ui, this);
  return dialog.exec() == QDialog::Accepted;
}

AnaParamTexts AnaDialog::parameterTexts() {
  auto text = [this](AnaParam which) { return fromQt(parameterBox(which)->currentText()); };
  return {text(AnaParam::MinLength), text(AnaParam::MaxLength), text(AnaParam::MaxAnswers),
          text(AnaParam::MaxWords)};
}

bool AnaDialog::searchGoesOn(int answersSoFar) {
  // The clock is started here as well, for a search that runs without pressed.
  if (!m_clock.isValid()) m_clock.start();
  // The display appears at the first call after m_progressDelay ms, which is 500 by default: a
  // call at 200 ms creates nothing, and a call at 600 ms creates it. Range (0,0) makes it a busy
  // indicator without a percentage.
  if (!m_progress && m_clock.elapsed() >= m_progressDelay) {
    m_progress = new QProgressDialog(this);
    m_progress->setObjectName("progress");
    m_progress->setWindowTitle(anadialog::kCaption);
    m_progress->setRange(0, 0);
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    m_progress->setWindowModality(Qt::ApplicationModal);
    m_progress->show();
  }
  // Before the delay passes, the search goes on without any events being processed.
  if (!m_progress) return true;
  m_progress->setLabelText(
      QStringLiteral("Searching for anagrams - %1 found so far\n"
                     "Cancel keeps the anagrams found so far")
          .arg(answersSoFar));
  // Processing events lets the Cancel click register; it also lets other clicks through, which the
  // m_searching guard in pressed absorbs. Returns false once Cancel has been pressed.
  QApplication::processEvents();
  return !m_progress->wasCanceled();
}

void AnaDialog::searchEnded() {
  // The display is deleted by the event loop later rather than at once. Invalidating the clock
  // makes the next search measure its delay afresh.
  if (m_progress) m_progress->deleteLater();
  m_progress = nullptr;
  m_clock.invalidate();
}

}  // namespace ravlo::gui
