// The installer's forms, laid out by hand as the old forms were, with their texts.
#include "setup/Pages.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "platform/Mounts.h"
#include "setup/Language.h"

namespace ravlo::setup {

// Converts a standard string to a QString by reading its bytes as UTF-8, with the length passed
// explicitly so no terminating null is searched for and embedded nulls are kept; utf8 below is the
// reverse.
QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

namespace {

// The page geometry every form shares: with a 560-pixel page and text starting at x 170,
// kTextWidth is 560 - 170 - 15 = 375, and kButtonTop is 380 - 40 = 340.
constexpr int kPageWidth = 560;
constexpr int kPageHeight = 380;
constexpr int kTextLeft = 170;
constexpr int kTextWidth = kPageWidth - kTextLeft - 15;
constexpr int kButtonTop = kPageHeight - 40;

// The picture on the left of every page: a small crossword grid.
QPixmap pagePicture() {
  // The picture is the same 145 by 300 size as the Image1 label that shows it, on a navy
  // background.
  QPixmap picture(145, 300);
  picture.fill(QColor(0, 0, 128));
  QPainter p(&picture);
  const int cell = 19, left = 6, top = 40;
  // Each row is drawn one character per cell: '#' gives a black cell, '.' an empty white cell, and
  // any other character is drawn in a white cell.
  static const char* const kRows[] = {"RAVLO.", "A.#..#", "V#CROS", "LOW.#.", "O.#.SO",
                                     "#WORD#", "S.#.A.", "ETUP#T"};
  QFont font("DejaVu Sans");
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  // The inner loop stops at a row's terminating null, so a row shorter than seven characters
  // simply ends early.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 7 && kRows[r][c]; ++c) {
      const QRect box(left + c * cell, top + r * cell, cell, cell);
      const char ch = kRows[r][c];
      p.fillRect(box, ch == '#' ? QColor(0, 0, 0) : QColor(255, 255, 255));
      p.setPen(QColor(0, 0, 64));
      p.drawRect(box);
      if (ch != '#' && ch != '.') p.drawText(box, Qt::AlignCenter, QString(QChar(ch)));
    }
  return picture;
}

// Builds the frameless, read-only text boxes the pages use for their explanations. Without a
// horizontal scroll bar, long lines wrap at the box width. With the viewport not filling its
// background, the dialog's own background shows through.
QPlainTextEdit* memo(QWidget* parent, const char* name, const QRect& where) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setReadOnly(true);
  m->setFrameShape(QFrame::NoFrame);
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->viewport()->setAutoFillBackground(false);
  m->setGeometry(where);
  return m;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& where) {
  auto* l = new QLabel(text, parent);
  if (name) l->setObjectName(name);
  l->setGeometry(where);
  return l;
}

// Turning off auto-default keeps a button from becoming the Enter key's target just because it has
// focus; only a button given setDefault reacts to Enter.
QPushButton* button(QWidget* parent, const char* name, const QRect& where) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setGeometry(where);
  b->setAutoDefault(false);
  return b;
}

QComboBox* languageList(QWidget* parent, const char* name, const QRect& where) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setGeometry(where);
  return c;
}

}  // namespace

// The base page that every wizard form derives from: picture, text box, separator line and
// Back/Next/Cancel buttons. The constructor fills in the welcome page's texts, which derived forms
// then overwrite.
TfrmMain::TfrmMain(int language, QWidget* parent) : QDialog(parent), m_language(language) {
  setObjectName(QStringLiteral("TfrmMain"));
  setFixedSize(kPageWidth, kPageHeight);
  setModal(true);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(10, 10, 145, 300);
  Image1->setPixmap(pagePicture());
  Memo1 = memo(this, "Memo1", QRect(kTextLeft, 10, kTextWidth, 300));
  panHR = new QFrame(this);
  panHR->setObjectName("panHR");
  panHR->setFrameShape(QFrame::HLine);
  panHR->setFrameShadow(QFrame::Sunken);
  // The separator sits 12 pixels above the buttons, at y 328. The buttons sit at x 270, 360 and
  // 460, each 90 wide.
  panHR->setGeometry(10, kButtonTop - 12, kPageWidth - 20, 4);
  btnBack = button(this, "btnBack", QRect(kPageWidth - 290, kButtonTop, 90, 27));
  btnNext = button(this, "btnNext", QRect(kPageWidth - 200, kButtonTop, 90, 27));
  btnCancel = button(this, "btnCancel", QRect(kPageWidth - 100, kButtonTop, 90, 27));
  btnNext->setDefault(true);
  // Back starts hidden; a derived page that passes withBack as true to setButtons shows it again.
  btnBack->hide();

  const SetupTexts& t = texts();
  setWindowTitle(qs(t.welcomeWindow));
  setButtons(t.welcomeButtons, false);
  Memo1->setPlainText(qs(spacedLines(t.welcomeLines)));
}

// Sets all three button captions from one table entry, and shows Back only when withBack is true.
void TfrmMain::setButtons(const WizardButtons& b, bool withBack) {
  btnNext->setText(qs(b.next));
  btnCancel->setText(qs(b.cancel));
  btnBack->setText(qs(b.back));
  btnBack->setVisible(withBack);
}

// The base class runs first so that the page is visible by the time listeners react to shown.
void TfrmMain::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  emit shown();
}

// The window's close request is always ignored. When the page is closable, it is only passed on as
// closeRequested, so that the wizard decides whether and how the page goes away.
void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!closable) {
    event->ignore();
    return;
  }
  event->ignore();
  emit closeRequested();
}

// This replaces QDialog::reject, which would close the dialog, so Esc never ends the page by
// itself.
void TfrmMain::reject() {
  // Esc asks as Cancel does; the page stays until the wizard says otherwise.
  if (closable) emit closeRequested();
}

// Reuses the base page and shortens the text box to 200 pixels, which leaves room for the
// destination group at y 230.
TfrmDestination::TfrmDestination(int language, QWidget* parent) : TfrmMain(language, parent) {
  setObjectName(QStringLiteral("TfrmDestination"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.destinationWindow));
  setButtons(t.destinationButtons, true);
  Memo1->setPlainText(qs(spacedLines(t.destinationLines)));
  Memo1->setGeometry(kTextLeft, 10, kTextWidth, 200);
  gbDestination = new QGroupBox(qs(t.destinationGroup), this);
  gbDestination->setObjectName("gbDestination");
  gbDestination->setGeometry(kTextLeft, 230, kTextWidth, 60);
  lbProgramFilesDir = label(gbDestination, "lbProgramFilesDir", QString(), QRect(10, 25, 250, 22));
  btnBrowse = button(gbDestination, "btnBrowse", QRect(kTextWidth - 100, 22, 90, 27));
  btnBrowse->setText(qs(t.destinationBrowse));
}

// Builds on the destination page, keeping its group and Browse button but renaming them. It hides
// the base text box so that the setup-type group can take the top of the page.
TfrmSetupType::TfrmSetupType(int language, QWidget* parent) : TfrmDestination(language, parent) {
  setObjectName(QStringLiteral("TfrmSetupType"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.setupTypeWindow));
  setButtons(t.buttons, true);
  Memo1->clear();
  Memo1->setGeometry(kTextLeft, 10, kTextWidth, 10);
  Memo1->hide();
  gbDestination->setTitle(qs(t.setupTypeDestinationGroup));
  btnBrowse->setText(qs(t.setupTypeBrowse));

  rgSetupType = new QGroupBox(qs(t.setupTypeGroup), this);
  rgSetupType->setObjectName("rgSetupType");
  rgSetupType->setGeometry(kTextLeft, 10, kTextWidth, 160);
  // The captions are measured in the group's font, so the radio buttons are just wide enough for
  // the longest choice plus 30 pixels for the indicator.
  const QFontMetrics metrics(rgSetupType->font());
  int widest = 0;
  for (const auto& c : t.setupTypeChoices) widest = std::max(widest, metrics.horizontalAdvance(qs(c)));
  const char* memoNames[] = {"Memo2", "Memo4", "Memo3"};
  std::vector<QPlainTextEdit*> memos;
  // The three choices stand 45 pixels apart, at y 25, 70 and 115. Each description box is 42
  // pixels high, beside its choice.
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(qs(t.setupTypeChoices[static_cast<size_t>(i)]), rgSetupType);
    r->setObjectName(QString("rgSetupTypeItem%1").arg(i));
    r->setGeometry(10, 25 + i * 45, widest + 30, 22);
    // A click reports the index of the choice, 0 to 2, and not the button itself.
    connect(r, &QRadioButton::clicked, this, [this, i] { emit choiceClicked(i); });
    choices.push_back(r);
    // The descriptions start 45 pixels right of the group's left edge plus the widest choice.
    const int left = 45 + widest;
    // For example, with a widest choice of 100 pixels, the description starts at x 145 and is 375
    // - 100 - 50 = 225 wide, so it ends at 370, inside the 375-wide group.
    auto* m = memo(rgSetupType, memoNames[i],
                   QRect(left, 20 + i * 45, kTextWidth - widest - 50, 42));
    m->setPlainText(qs(t.setupTypeDescriptions[static_cast<size_t>(i)]));
    memos.push_back(m);
  }
  // The boxes are named in the order Memo2, Memo4, Memo3, so Memo4 belongs to the second choice
  // and Memo3 to the third.
  Memo2 = memos[0];
  Memo4 = memos[1];
  Memo3 = memos[2];
  // The first choice is checked from the start, so chosen has a selection before the user clicks.
  choices[0]->setChecked(true);

  // The two space captions share the wider of their text widths, so both figures line up in one
  // column.
  const int captionWidth = std::max(metrics.horizontalAdvance(qs(t.spaceRequired)),
                                    metrics.horizontalAdvance(qs(t.spaceAvailable)));
  lbSizeNeededCaption = label(this, nullptr, qs(t.spaceRequired), QRect(kTextLeft, 180, captionWidth, 20));
  lbSizeAvailableCaption =
      label(this, nullptr, qs(t.spaceAvailable), QRect(kTextLeft, 202, captionWidth, 20));
  // The two figures stand 5 pixels right of the wider caption.
  lbSizeNeeded = label(this, "lbSizeNeeded", QString(), QRect(kTextLeft + captionWidth + 5, 180, 120, 20));
  lbSizeAvailable =
      label(this, "lbSizeAvailable", QString(), QRect(kTextLeft + captionWidth + 5, 202, 120, 20));
  // The destination group moves down from y 230 to 235 to clear the size lines at 180 and 202.
  gbDestination->setGeometry(kTextLeft, 235, kTextWidth, 60);
}

// Returns the index of the checked choice, or 0 when none is checked.
int TfrmSetupType::chosen() const {
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

// The index must be 0 to 2, the range of the choices vector.
void TfrmSetupType::choose(int index) { choices[static_cast<size_t>(index)]->setChecked(true); }

// Lays out three program groups, each with an enabling check box outside it on the left. The
// solver's group alone gets a dictionary language list.
TfrmCustomSetup::TfrmCustomSetup(int language, QWidget* parent) : TfrmMain(language, parent) {
  setObjectName(QStringLiteral("TfrmCustomSetup"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.customWindow));
  setButtons(t.buttons, true);
  Memo1->setPlainText(qs(t.customText));
  Memo1->setGeometry(kTextLeft, 5, kTextWidth, 24);

  struct Box {
    const std::string& caption;
    const char* check;
    const char* group;
    const char* compact;
    const char* main;
    const char* help;
  };
  const Box boxes[] = {
      {t.solverBox, "cbMorvex", "gbMorvex", "cbCompactSolver", "cdMainLanguageSolver",
       "cbOnlineHelpLanguageSolver"},
      {t.constructionBox, "cbRavlo", "gbRavlo", "cbCompactRavlo", "cdMainLanguageRavlo",
       "cbOnlineHelpLanguageRavlo"},
      {t.drawingBox, "cbPenlow", "gbPenlow", "cbCompactPenlow", "cdMainLanguagePenlow",
       "cbOnlineHelpLanguagePenlow"}};
  // The groups start at y 30, 135 and 215 and end at 295. Each group is 4 pixels shorter than its
  // slot. The first slot is 25 pixels taller for the dictionary row at y 78.
  const int heights[] = {105, 80, 80};
  int top = 30;
  for (int i = 0; i < 3; ++i) {
    const Box& b = boxes[i];
    auto* check = new QCheckBox(this);
    check->setObjectName(b.check);
    check->setGeometry(kTextLeft, top + 2, 18, 18);
    check->setChecked(true);
    auto* group = new QGroupBox(qs(b.caption), this);
    group->setObjectName(b.group);
    group->setGeometry(kTextLeft + 20, top, kTextWidth - 20, heights[i] - 4);
    auto* compact = new QCheckBox(qs(t.compact), group);
    compact->setObjectName(b.compact);
    compact->setGeometry(8, 18, 200, 18);
    // The right-to-left direction puts the tick box to the right of its caption.
    compact->setLayoutDirection(Qt::RightToLeft);
    label(group, nullptr, qs(t.mainLanguage), QRect(8, 38, 180, 18));
    auto* main = languageList(group, b.main, QRect(195, 36, 130, 20));
    label(group, nullptr, qs(t.helpLanguage), QRect(8, 58, 180, 18));
    auto* help = languageList(group, b.help, QRect(195, 56, 130, 20));
    if (i == 0) {
      label(group, nullptr, qs(t.dictionaryLanguage), QRect(8, 78, 185, 18));
      cbDictionaryLanguageSolver =
          languageList(group, "cbDictionaryLanguageSolver", QRect(195, 76, 130, 20));
    }
    // Only the solver's compact box is offered.
    compact->setVisible(i == 0);
    top += heights[i];
    if (i == 0) {
      // The loop's widgets are handed to the named members by position: 0 is the solver, 1 the
      // construction program, 2 the drawing program.
      cbMorvex = check; gbMorvex = group; cbCompactSolver = compact;
      cdMainLanguageSolver = main; cbOnlineHelpLanguageSolver = help;
    } else if (i == 1) {
      cbRavlo = check; gbRavlo = group; cbCompactRavlo = compact;
      cdMainLanguageRavlo = main; cbOnlineHelpLanguageRavlo = help;
    } else {
      cbPenlow = check; gbPenlow = group; cbCompactPenlow = compact;
      cdMainLanguagePenlow = main; cbOnlineHelpLanguagePenlow = help;
    }
  }
  // Both size lines sit at y 304, between the lowest group and the separator.
  label(this, nullptr, qs(t.customSpaceRequired), QRect(10, kButtonTop - 36, 140, 18));
  lbSizeNeeded = label(this, "lbSizeNeeded", QString(), QRect(150, kButtonTop - 36, 80, 18));
  label(this, nullptr, qs(t.customSpaceAvailable), QRect(240, kButtonTop - 36, 160, 18));
  lbSizeAvailable = label(this, "lbSizeAvailable", QString(), QRect(400, kButtonTop - 36, 80, 18));
}

// Returns the main and help language lists of the construction and drawing programs, four in all.
// The solver's lists are not included.
std::vector<QComboBox*> TfrmCustomSetup::linkedLists() const {
  return {cdMainLanguageRavlo, cbOnlineHelpLanguageRavlo, cdMainLanguagePenlow,
          cbOnlineHelpLanguagePenlow};
}

void TfrmCustomSetup::enableProgram(QCheckBox* program) {
  // Any check box other than cbMorvex or cbRavlo is treated as the drawing program's.
  QGroupBox* group = program == cbMorvex ? gbMorvex : program == cbRavlo ? gbRavlo : gbPenlow;
  // The group's children (compact box, lists, their labels) follow the group.
  group->setEnabled(program->isChecked());
}

// The program-group page: an editable group name pre-filled with the default, above a list of
// existing folders.
TfrmFolder::TfrmFolder(int language, QWidget* parent) : TfrmMain(language, parent) {
  setObjectName(QStringLiteral("TfrmFolder"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.folderWindow));
  setButtons(t.buttons, true);
  Memo1->setPlainText(qs(joinedLines(t.folderLines)));
  Memo1->setGeometry(kTextLeft, 10, kTextWidth, 100);
  label(this, nullptr, qs(t.folderLabel), QRect(kTextLeft, 115, kTextWidth, 18));
  edProgramFolder = new QLineEdit(qs(t.defaultProgramGroup), this);
  edProgramFolder->setObjectName("edProgramFolder");
  edProgramFolder->setGeometry(kTextLeft, 135, kTextWidth, 24);
  label(this, nullptr, qs(t.existingFoldersLabel), QRect(kTextLeft, 165, kTextWidth, 18));
  lbExcistingProgramFolders = new QListWidget(this);
  lbExcistingProgramFolders->setObjectName("lbExcistingProgramFolders");
  lbExcistingProgramFolders->setGeometry(kTextLeft, 185, kTextWidth, 130);
}

// The summary page before copying starts: a bold caption above a framed, read-only box.
TfrmStartCopying::TfrmStartCopying(int language, QWidget* parent) : TfrmMain(language, parent) {
  setObjectName(QStringLiteral("TfrmStartCopying"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.readyWindow));
  setButtons(t.buttons, true);
  Memo1->setPlainText(qs(joinedLines(t.readyLines)));
  Memo1->setGeometry(kTextLeft, 10, kTextWidth, 120);
  Label1 = label(this, "Label1", qs(t.readyLabel), QRect(kTextLeft, 135, kTextWidth, 18));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Memo2 = memo(this, "Memo2", QRect(kTextLeft, 155, kTextWidth, 160));
  Memo2->setFrameShape(QFrame::StyledPanel);
}

// Both Next and Cancel are hidden, so the page offers no way to leave while the copy runs. The
// bar's 0 to 100 range matches the positions the installer reports through its progress sink.
TfrmCopyingFiles::TfrmCopyingFiles(int language, QWidget* parent) : TfrmMain(language, parent) {
  setObjectName(QStringLiteral("TfrmCopyingFiles"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.copyingWindow));
  setButtons(t.buttons, false);
  btnNext->hide();
  btnCancel->hide();
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setGeometry(kTextLeft, 150, kTextWidth, 24);
  // The text is as wide as the progress bar.
  Memo1->setGeometry(kTextLeft, 40, ProgressBar1->width(), 100);
  Memo1->setPlainText(qs(t.copyingText));
}

// Only Next stays visible: Back is hidden by passing false to setButtons, and Cancel is hidden
// explicitly.
TfrmComplete::TfrmComplete(int language, QWidget* parent) : TfrmMain(language, parent) {
  setObjectName(QStringLiteral("TfrmComplete"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.completeWindow));
  setButtons({t.finish, t.buttons.cancel, t.buttons.back}, false);
  btnCancel->hide();
  Memo1->setPlainText(qs(joinedLines(t.completeLines)));
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setGeometry(kTextLeft, 230, kTextWidth, 70);
  // The radio items stack 24 pixels apart, starting at 15. The group starts hidden, so it appears
  // only when the wizard shows it.
  int top = 15;
  for (const auto& item : t.completeRadioItems) {
    auto* r = new QRadioButton(qs(item), RadioGroup1);
    r->setGeometry(10, top, kTextWidth - 20, 20);
    top += 24;
  }
  RadioGroup1->hide();
}

// A folder chooser built on the page frame. It hides the wizard buttons and puts its own OK and
// Cancel in the places of Next and Cancel.
TfrmChooseDir::TfrmChooseDir(int language, QWidget* parent) : TfrmMain(language, parent) {
  setObjectName(QStringLiteral("TfrmChooseDir"));
  const SetupTexts& t = texts();
  setWindowTitle(qs(t.chooserWindow));
  btnNext->hide();
  btnCancel->hide();
  btnBack->hide();
  Memo1->setPlainText(qs(t.chooserExplanation));
  Memo1->setGeometry(kTextLeft, 5, kTextWidth, 40);
  // The label is made only 10 pixels wide, then resized to fit its text, so that the path can be
  // placed right after it.
  lbPath = label(this, nullptr, qs(t.chooserPath), QRect(kTextLeft, 50, 10, 18));
  lbPath->adjustSize();
  // The path stands 4 pixels right of its label.
  lbFullPath = label(this, "lbFullPath", QString(),
                     QRect(kTextLeft + lbPath->width() + 4, 50, kTextWidth - lbPath->width() - 4, 18));
  label(this, nullptr, qs(t.chooserFolder), QRect(kTextLeft, 72, kTextWidth, 18));
  edXWordFolder = new QLineEdit(this);
  edXWordFolder->setObjectName("edXWordFolder");
  edXWordFolder->setGeometry(kTextLeft, 90, kTextWidth, 24);
  label(this, nullptr, qs(t.chooserDirectory), QRect(kTextLeft, 118, kTextWidth, 18));
  DirectoryListBox1 = new QListWidget(this);
  DirectoryListBox1->setObjectName("DirectoryListBox1");
  DirectoryListBox1->setGeometry(kTextLeft, 136, kTextWidth, 120);
  label(this, nullptr, qs(t.chooserDrive), QRect(kTextLeft, 260, 90, 20));
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName("DriveComboBox1");
  DriveComboBox1->setGeometry(kTextLeft + 90, 260, kTextWidth - 90, 22);
  label(this, nullptr, qs(t.chooserFreeSpace), QRect(kTextLeft, 288, 180, 18));
  Label4 = label(this, "Label4", QString(), QRect(kTextLeft + 180, 288, 120, 18));
  btnOK = button(this, "btnOK", QRect(kPageWidth - 200, kButtonTop, 90, 27));
  btnOK->setText(qs(t.chooserOk));
  btnOK->setDefault(true);
  btnCancelx = button(this, "btnCancelx", QRect(kPageWidth - 100, kButtonTop, 90, 27));
  btnCancelx->setText(qs(t.chooserCancel));

  connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The item's stored absolute path is used rather than its shown text, so '..' leads to the
    // real parent folder.
    const QString entry = item->data(Qt::UserRole).toString();
    setDirectory(utf8(entry));
  });
  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
    // While the lists are being filled, index changes are ignored. Otherwise, clearing and
    // refilling would call setDirectory again from inside setDirectory or setDrives.
    if (m_filling || index < 0) return;
    setDirectory(utf8(DriveComboBox1->itemText(index)));
  });
  // Typing in the folder field reports a change unless the page is filling its lists at that
  // moment.
  connect(edXWordFolder, &QLineEdit::textChanged, this, [this] {
    if (!m_filling) emit changed();
  });
}

// The flag covers the first addItem, which makes index 0 current and would otherwise navigate to
// the first mount point.
void TfrmChooseDir::setDrives(const std::vector<std::string>& mountPoints) {
  m_filling = true;
  DriveComboBox1->clear();
  for (const auto& p : mountPoints) DriveComboBox1->addItem(qs(p));
  m_filling = false;
}

void TfrmChooseDir::setDirectory(const std::string& dir) {
  // The search for an existing parent runs only while no folder has been shown yet. For example, a
  // first call with /home/u/Ravlo absent but /home/u present shows /home/u. On later calls a
  // missing folder is refused and nothing changes.
  QDir d(qs(dir));
  // A folder that cannot be entered (not ready, no rights) leaves the list where it was; a
  // folder that does not exist yet shows its nearest existing parent.
  if (!d.exists() && m_directory.empty())
    while (!d.exists() && !d.isRoot()) d.setPath(QDir::cleanPath(d.absolutePath() + "/.."));
  if (!d.exists() || !d.isReadable()) {
    if (!m_directory.empty()) return;
    // On the first call, a folder that cannot be shown falls back to the file system root, so
    // m_directory is never left empty after this point.
    d = QDir::root();
  }
  m_directory = utf8(d.absolutePath());
  m_filling = true;
  DirectoryListBox1->clear();
  auto add = [this](const QString& text, const QString& path) {
    auto* item = new QListWidgetItem(text, DirectoryListBox1);
    item->setData(Qt::UserRole, path);
  };
  // The root gets no '..' entry. Every other folder lists its parent first, then its subfolders
  // sorted by name.
  if (!d.isRoot()) {
    QDir up = d;
    up.cdUp();
    add(QStringLiteral(".."), up.absolutePath());
  }
  const QStringList subs = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& s : subs) add(s, d.absoluteFilePath(s));
  std::vector<std::string> points;
  for (int i = 0; i < DriveComboBox1->count(); ++i) points.push_back(utf8(DriveComboBox1->itemText(i)));
  // The drive list follows the folder: the mount point holding m_directory, chosen among the
  // listed mount points, becomes current if it is listed. m_filling stops this selection from
  // navigating again.
  const int drive = DriveComboBox1->findText(qs(platform::mountPointOf(m_directory, points)));
  if (drive >= 0) DriveComboBox1->setCurrentIndex(drive);
  m_filling = false;
  // changed is emitted even when the folder is the same as before, so listeners can refresh the
  // path and free space.
  emit changed();
}

// A standalone dialog rather than a TfrmMain page, so it takes its texts from setupTexts with the
// given language. Resume is the default button.
TfrmExit::TfrmExit(int language, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmExit"));
  const SetupTexts& t = setupTexts(language);
  setWindowTitle(qs(t.exitWindow));
  setFixedSize(420, 220);
  setModal(true);
  Memo1 = memo(this, "Memo1", QRect(15, 10, 390, 160));
  Memo1->setPlainText(qs(joinedLines(t.exitLines)));
  btnResume = button(this, "btnResume", QRect(210, 180, 95, 27));
  btnResume->setText(qs(t.exitResume));
  btnResume->setDefault(true);
  btnExit = button(this, "btnExit", QRect(310, 180, 95, 27));
  btnExit->setText(qs(t.exitExit));
}

// A yes/no dialog whose texts are fixed constants and do not depend on the installer language.
TfrmGermanDlg::TfrmGermanDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmGermanDlg"));
  setWindowTitle(qs(kGermanDialogTitle));
  setFixedSize(380, 170);
  setModal(true);
  Memo1 = memo(this, "Memo1", QRect(15, 10, 350, 110));
  OKBtn = button(this, "OKBtn", QRect(175, 130, 90, 27));
  OKBtn->setText(qs(kGermanYes));
  OKBtn->setDefault(true);
  CancelBtn = button(this, "CancelBtn", QRect(275, 130, 90, 27));
  CancelBtn->setText(qs(kGermanNo));
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    // Only OK sets the result to 6. Cancel, Esc and closing the window all go through reject and
    // leave the 7 that confirm preset.
    result = 6;
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

// Each call appends the question to the box rather than replacing it, then blocks in exec until
// the dialog closes.
int TfrmGermanDlg::confirm(const QString& question) {
  result = 7;
  Memo1->appendPlainText(question);
  exec();
  return result;
}

// A frameless navy window with a title band across the top. Until it is shown, the band is a fixed
// 800 pixels wide.
TfrmBackground::TfrmBackground(int language, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TfrmBackground"));
  setWindowFlags(Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette navy = palette();
  navy.setColor(QPalette::Window, QColor(0, 0, 128));
  setPalette(navy);
  const SetupTexts& t = setupTexts(language);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(0, 0, 800, 80);
  title = new QLabel(qs(t.backgroundTitle), Panel1);
  title->setObjectName("Panel1Title");
  QFont font(QStringLiteral("Times New Roman"));
  font.setBold(true);
  // A font size of zero or less in the text table falls back to 36 points.
  font.setPointSize(t.backgroundFontSize > 0 ? t.backgroundFontSize : 36);
  title->setFont(font);
  QPalette white = title->palette();
  white.setColor(QPalette::WindowText, QColor(255, 255, 255));
  title->setPalette(white);
  title->setGeometry(30, 10, 760, 60);
}

void TfrmBackground::showEvent(QShowEvent* event) {
  // The window fills the screen it is shown on.
  if (const QScreen* s = screen()) setGeometry(s->geometry());
  Panel1->setGeometry(0, 0, width(), 80);
  title->setGeometry(30, 10, width() - 60, 60);
  QWidget::showEvent(event);
  emit shown();
}

}  // namespace ravlo::setup
