// "Make (basic) crossword with defined words".
#include "gui/TTvangDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogKit.h"
#include "gui/GuiText.h"

namespace ravlo::gui {
namespace {

// The edit shows lines; the program keeps them joined by "\r\n" as the old edit control did.
QString linesForEdit(const std::string& words) {
  // The two helpers undo each other for text with no lone "\r": "a\r\nb" is shown as "a\nb" and
  // written back as "a\r\nb".
  QString text = toQt(words);
  text.replace("\r\n", "\n");
  return text;
}

std::string linesFromEdit(const QString& text) {
  QString joined = text;
  joined.replace("\n", "\r\n");
  return fromQt(joined);
}

}  // namespace

TTvangDialog::TTvangDialog(ForcedWordDialogData& data, UiPort& ui, QWidget* parent)
    : QDialog(parent), m_data(data), m_ui(ui) {
  setWindowTitle("Make (basic) crossword with defined words");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("These words have to be in the crossword:", this));
  m_words = new QPlainTextEdit(this);
  m_words->setObjectName(controlName(kWordsEdit));
  m_words->setPlainText(linesForEdit(data.words));
  // Runs once before the signal is connected, so words loaded from data are cut to the same limit
  // and character set as typed ones.
  keepWordsWithinLimit();
  connect(m_words, &QPlainTextEdit::textChanged, this, &TTvangDialog::keepWordsWithinLimit);
  layout->addWidget(m_words);
  layout->addWidget(new QLabel("OR:", this));

  auto* fileRow = new QHBoxLayout;
  m_useFile = new QCheckBox("Use at least", this);
  m_useFile->setObjectName(controlName(kUseFileCheck));
  m_useFile->setChecked(data.useFile);
  // The count is kept as text of at most 20 characters and is not checked here.
  m_count = limitedEdit(kCountEdit, kCountChars, this);
  m_count->setText(toQt(data.drawCount));
  m_count->setMaximumWidth(60);
  fileRow->addWidget(m_useFile);
  fileRow->addWidget(m_count);
  fileRow->addWidget(new QLabel("words i the file:", this));
  layout->addLayout(fileRow);

  auto* pathRow = new QHBoxLayout;
  m_file = new QLineEdit(this);
  m_file->setObjectName(controlName(kFileEdit));
  m_file->setMaxLength(kFileChars);
  m_file->setText(pathToQt(data.wordFile));
  QPushButton* browse = idButton(kBrowseButton, "Browse..", this);
  pathRow->addWidget(m_file);
  pathRow->addWidget(browse);
  layout->addLayout(pathRow);

  auto* buttons = new QHBoxLayout;
  QPushButton* ok = idButton(kOkId, "OK", this);
  ok->setDefault(true);
  QPushButton* cancel = idButton(kCancelId, "Cancel", this);
  QPushButton* help = idButton(kHelpButton, "Help", this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &TTvangDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &TTvangDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { dialogs::forcedWordHelp(m_ui); });
  // The file dialog asks for an existing word file, starting from the name in the edit. A chosen
  // path is cut to the kFileChars limit, and a cancelled choice leaves the edit unchanged.
  connect(browse, &QPushButton::clicked, this, [this] {
    FileRequest request;
    request.kind = FileKind::ForcedWords;
    request.mode = FileMode::Open;
    request.filter = "Word-file (*.txt)|*.txt|All files (*.*)|*.*|";
    request.defaultExtension = "txt";
    request.fileMustExist = true;
    request.proposedName = pathFromQt(m_file->text());
    if (const auto path = m_ui.chooseFile(request))
      m_file->setText(pathToQt(*path).left(kFileChars));
  });
}

void TTvangDialog::keepWordsWithinLimit() {
  const QString text = m_words->toPlainText();
  // Text of at most 2000 characters, all of which encode, is left alone, so the cursor jumps only
  // when something is taken away.
  if (text.size() <= kWordsChars && canEncode(text)) return;
  // Cuts to 2000 characters first, then drops each character that cannot be encoded; a
  // 2005-character paste keeps its first 2000, minus any such characters.
  QString kept = text.left(kWordsChars);
  // Characters without a Windows-1252 byte cannot reach tvang.txt; they are refused as typed.
  QString clean;
  for (const QChar c : kept)
    if (canEncode(QString(c))) clean += c;
  // Blocks textChanged while the edit is rewritten, so this handler is not called again by its own
  // change.
  const QSignalBlocker block(m_words);
  m_words->setPlainText(clean);
  // setPlainText leaves the cursor at the start; moving it to the end lets typing go on after the
  // kept text.
  m_words->moveCursor(QTextCursor::End);
}

void TTvangDialog::accept() {
  // Only OK writes back: all four controls are copied into data before closing, while Cancel
  // leaves data as it was.
  m_data.words = linesFromEdit(m_words->toPlainText());
  m_data.useFile = m_useFile->isChecked();
  m_data.drawCount = fromQt(m_count->text());
  m_data.wordFile = pathFromQt(m_file->text());
  QDialog::accept();
}

}  // namespace ravlo::gui
