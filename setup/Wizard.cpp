// The wizard's page flow, the choices it records and the copying page's run.
#include "setup/Wizard.h"

#include <QDir>
#include <QTimer>

#include "ground/Win1252.h"
#include "platform/FileCopy.h"
#include "platform/Paths.h"
#include "setup/Language.h"

namespace ravlo::setup {

using platform::RegRoot;

namespace {

// Maximum length passed to displayPath for the shortened destination shown on the destination,
// setup-type and chooser pages.
constexpr size_t kDisplayLength = 30;
// Key under the local-machine root whose "ProgramFilesDir" value gives the default destination
// root; readRegistryPath falls back to platform::programFilesDirectory() when it is missing.
const char* const kWindowsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
// Key under the current-user root whose "Programs" value names the start-menu programs folder,
// read once when the folder page is first shown.
const char* const kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Appends '/' unless the text already ends with one, and an empty text becomes "/". For example,
// "C:/Menu" becomes "C:/Menu/" and "C:/Menu/" is left as it is.
std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Windows-1252 for the UI port.
std::string portText(const std::string& utf8Text) {
  std::string out;
  utf8ToWin1252(utf8Text, out);
  return out;
}

}  // namespace

// Fills in the parts of the environment that are missing before anything uses them. It then builds
// every page with the background as its Qt parent, sets the default state and wires all signals.
// The welcome page is only shown after the background reports that it is shown.
Wizard::Wizard(WizardEnvironment env, QObject* parent) : QObject(parent), m_env(std::move(env)) {
  const int language = m_env.language;
  // Must be set before refreshDestination runs at the end of the constructor, because
  // freeMegabytesNow calls this query on every size label update.
  if (!m_env.freeSpace) m_env.freeSpace = systemFreeSpace();
  // setDestination needs this to resolve a relative destination.
  if (m_env.currentDirectory.empty()) m_env.currentDirectory = platform::currentDirectory();

  // Only the background is owned directly. Every other page is a Qt child of it, so all of them
  // are deleted with it, and the raw page pointers are valid only while it lives.
  background = std::make_unique<TfrmBackground>(language);
  QWidget* owner = background.get();
  complete = new TfrmComplete(language, owner);
  welcome = new TfrmMain(language, owner);
  exitDialog = new TfrmExit(language, owner);
  destination = new TfrmDestination(language, owner);
  custom = new TfrmCustomSetup(language, owner);
  folder = new TfrmFolder(language, owner);
  ready = new TfrmStartCopying(language, owner);
  copying = new TfrmCopyingFiles(language, owner);
  chooser = new TfrmChooseDir(language, owner);
  setupType = new TfrmSetupType(language, owner);
  germanDialog = new TfrmGermanDlg(owner);

  // The background sets both programs' languages to the installer's.
  m_state.constructionLanguage = tableLanguage(language);
  m_state.drawingLanguage = tableLanguage(language);

  const SetupTexts& t = setupTexts(language);
  welcome->closable = false;
  // Replaces the header's default title "Setup.exe" with the welcome text's title.
  m_applicationTitle = t.welcomeApplicationTitle;

  // The destination page's default: the program-files folder of the store, else the
  // desktop's data folder, with the installation folder "Tavrik".
  setDestination(m_state,
                 readRegistryPath(RegRoot::LocalMachine, kWindowsKey, "ProgramFilesDir",
                                  platform::programFilesDirectory()),
                 t.defaultInstallationFolder, m_env.currentDirectory);
  // This is only the default; the folder page's Next and Back both overwrite it from its edit
  // field.
  m_state.programGroup = t.defaultProgramGroup;

  // The welcome page appears one event-loop turn after the background is shown. It appears only
  // while no page is current and the run has not ended, so a repeated shown signal does not send
  // the user back to the welcome page.
  connect(background.get(), &TfrmBackground::shown, this, [this] {
    QTimer::singleShot(0, this, [this] {
      if (!m_current && !m_terminated) goTo(nullptr, welcome);
    });
  });

  // On these six pages, Cancel and closing the window both lead to the exit confirmation. The
  // complete page is left out because it finishes instead. The casts let the pages share one
  // initializer list.
  for (TfrmMain* page : {static_cast<TfrmMain*>(welcome), static_cast<TfrmMain*>(destination),
                         static_cast<TfrmMain*>(setupType), static_cast<TfrmMain*>(custom),
                         static_cast<TfrmMain*>(folder), static_cast<TfrmMain*>(ready)}) {
    connect(page->btnCancel, &QPushButton::clicked, this, &Wizard::askExit);
    connect(page, &TfrmMain::closeRequested, this, &Wizard::askExit);
  }
  connect(complete, &TfrmMain::closeRequested, this, &Wizard::finish);
  connect(complete->btnNext, &QPushButton::clicked, this, &Wizard::finish);
  // Resume only hides the confirmation; the current page stays as it was.
  connect(exitDialog->btnResume, &QPushButton::clicked, exitDialog, &QDialog::hide);
  // Exit and dismissing the dialog both end the run with code 0.
  connect(exitDialog->btnExit, &QPushButton::clicked, this, [this] { terminate(0); });
  connect(exitDialog, &QDialog::rejected, this, [this] { terminate(0); });

  // Welcome.
  connect(welcome->btnNext, &QPushButton::clicked, this, [this] { goTo(welcome, destination); });

  // Destination.
  connect(destination->btnNext, &QPushButton::clicked, this, [this] {
    // Next on the destination page goes straight to the folder page. It clears the component
    // selection and sets all five language fields to the installer language's table value.
    const int l = tableLanguage(m_env.language);
    m_state.selection = ComponentSelection{};
    m_state.solverMainLanguage = m_state.solverHelpLanguage = m_state.solverDictionaryLanguage = l;
    m_state.constructionLanguage = m_state.drawingLanguage = l;
    goTo(destination, folder);
  });
  connect(destination->btnBack, &QPushButton::clicked, this, [this] { goTo(destination, welcome); });
  // The destination and setup-type pages share the Browse handler. The root and folder are saved
  // first so that the chooser's Cancel can restore them. chooserChanged then writes the chooser's
  // current values into the state and fills its labels.
  for (TfrmDestination* page : {destination, static_cast<TfrmDestination*>(setupType)})
    connect(page->btnBrowse, &QPushButton::clicked, this, [this] {
      m_chooserRoot = m_state.destinationRoot;
      m_chooserFolder = m_state.installationFolder;
      chooser->show();
      chooser->raise();
      chooserChanged();
    });

  // Setup type.
  connect(setupType, &TfrmSetupType::choiceClicked, this, [this](int index) {
    // Each click on a setup-type choice recomputes the selection and the needed and free sizes
    // right away.
    setSelectionForType(index);
    showSizes(setupType->lbSizeNeeded, setupType->lbSizeAvailable);
  });
  connect(setupType->btnNext, &QPushButton::clicked, this, [this] {
    // The solver's main and help languages keep the installer language only when it is one of the
    // four listed, and otherwise become English. The dictionary language also keeps the installer
    // language when it is 29.
    const int l = m_env.language;
    const bool known = l == lang::Danish || l == lang::German || l == lang::English ||
                       l == lang::Spanish;
    m_state.solverMainLanguage = m_state.solverHelpLanguage = known ? l : lang::English;
    m_state.solverDictionaryLanguage = known || l == 29 ? l : lang::English;
    // The chosen index is taken as the SetupType value directly.
    m_state.setupType = static_cast<SetupType>(setupType->chosen());
    // The Custom path skips the space check here, because the custom page's Next runs its own
    // check once components are picked.
    if (m_state.setupType == SetupType::Custom) {
      goTo(setupType, custom);
      return;
    }
    // When there is not enough space, spaceCheck has already shown the message and the user stays
    // on this page.
    if (!spaceCheck()) return;
    goTo(setupType, folder);
  });
  // Back goes to the welcome page when the table language is German, and to the destination page
  // otherwise.
  connect(setupType->btnBack, &QPushButton::clicked, this, [this] {
    goTo(setupType, tableLanguage(m_env.language) == lang::German
                        ? welcome
                        : static_cast<TfrmMain*>(destination));
  });

  wireCustomPage();

  // Program folder.
  connect(folder->lbExcistingProgramFolders, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { folder->edProgramFolder->setText(item->text()); });
  connect(folder->btnNext, &QPushButton::clicked, this, [this] {
    // The edited group is stored on both Next and Back, so the ready page's summary shows what was
    // typed.
    m_state.programGroup = utf8(folder->edProgramFolder->text());
    goTo(folder, ready);
  });
  connect(folder->btnBack, &QPushButton::clicked, this, [this] {
    m_state.programGroup = utf8(folder->edProgramFolder->text());
    // Back returns to the custom page only when the Custom type was chosen.
    goTo(folder, m_state.setupType == SetupType::Custom ? static_cast<TfrmMain*>(custom)
                                                        : setupType);
  });

  // Ready.
  connect(ready->btnNext, &QPushButton::clicked, this, [this] { goTo(ready, copying); });
  connect(ready->btnBack, &QPushButton::clicked, this, [this] { goTo(ready, folder); });

  // Directory chooser.
  chooser->setDrives(m_env.mountPoints.empty() ? std::vector<std::string>{"/"} : m_env.mountPoints);
  // m_chooserReady is still false here, so any changed signal from filling the chooser is ignored
  // and cannot overwrite the state with partly set values.
  chooser->edXWordFolder->setText(qs(m_state.installationFolder));
  chooser->setDirectory(m_state.destinationRoot);
  connect(chooser, &TfrmChooseDir::changed, this, &Wizard::chooserChanged);
  connect(chooser, &TfrmMain::shown, this, [this] {
    QTimer::singleShot(0, this, [this] { emit settled(chooser); });
  });
  // OK keeps what chooserChanged has already written into the state and only refreshes the labels.
  connect(chooser->btnOK, &QPushButton::clicked, this, [this] {
    chooser->hide();
    refreshDestination();
  });
  // Cancel restores the root and folder saved when Browse was pressed, and points the chooser back
  // at the saved root.
  connect(chooser->btnCancelx, &QPushButton::clicked, this, [this] {
    m_state.destinationRoot = m_chooserRoot;
    m_state.installationFolder = m_chooserFolder;
    chooser->setDirectory(m_chooserRoot);
    chooser->hide();
    refreshDestination();
  });
  // Closing the chooser window acts as its Cancel button.
  connect(chooser, &TfrmMain::closeRequested, chooser->btnCancelx, &QPushButton::click);
  m_chooserReady = true;
  // Fills the destination labels for the first time now that the chooser is wired.
  refreshDestination();
}

Wizard::~Wizard() = default;

void Wizard::start() { background->show(); }

// Returns the fallback when there is no registry, when the read fails, when the value is not a
// string, or when the string is empty. An empty registry value therefore never replaces the
// default.
std::string Wizard::readRegistryPath(RegRoot root, const char* key, const char* name,
                                     const std::string& fallback) const {
  if (!m_env.registry) return fallback;
  platform::RegValue v;
  if (m_env.registry->getValue(root, key, name, v) != platform::winerr::Success ||
      v.type != platform::kRegSz || v.text.empty())
    return fallback;
  return v.text;
}

// Does nothing once the run has ended. It hides the previous page, which is null for the first
// page, makes the new page current, and prepares it before showing it. The settled signal follows
// one turn later, and only if the page is still current. The copying page is left out because
// runInstallation emits settled for it after the copy ends.
void Wizard::goTo(TfrmMain* from, TfrmMain* to) {
  if (m_terminated) return;
  if (from) from->hide();
  m_current = to;
  activate(to);
  to->show();
  to->raise();
  to->activateWindow();
  if (to != copying)
    QTimer::singleShot(0, this, [this, to] {
      if (m_current == to && !m_terminated) emit settled(to);
    });
}

// Runs on every entry to a page. The custom-page fill, the folder listing and the installation are
// each done once, guarded by their flags.
void Wizard::activate(TfrmMain* page) {
  const SetupTexts& t = setupTexts(m_env.language);
  if (page == destination) {
    refreshDestination();
  } else if (page == setupType) {
    setSelectionForType(setupType->chosen());
    showSizes(setupType->lbSizeNeeded, setupType->lbSizeAvailable);
    refreshDestination();
  } else if (page == custom) {
    // The language lists are filled only on the first visit, so later visits keep the user's
    // picks. Signals are blocked while filling so that the linked-list handler does not fire. The
    // three solver languages are set to languageOrder[0] to match index 0.
    if (!m_customFilled) {
      m_customFilled = true;
      readCustomSelection();
      std::vector<QComboBox*> lists = custom->linkedLists();
      lists.push_back(custom->cdMainLanguageSolver);
      lists.push_back(custom->cbOnlineHelpLanguageSolver);
      lists.push_back(custom->cbDictionaryLanguageSolver);
      for (QComboBox* list : lists) {
        const QSignalBlocker block(list);
        list->clear();
        for (const auto& entry : t.languageEntries) list->addItem(qs(entry));
        list->setCurrentIndex(0);
      }
      m_state.solverMainLanguage = m_state.solverHelpLanguage = m_state.solverDictionaryLanguage =
          t.languageOrder[0];
    }
    showSizes(custom->lbSizeNeeded, custom->lbSizeAvailable);
  } else if (page == folder) {
    // The start-menu folder is looked up once and given a trailing '/'. Its subfolder names,
    // without "." and "..", are listed in name order.
    if (!m_foldersListed) {
      m_foldersListed = true;
      m_state.startMenuProgramsPath = withSlash(readRegistryPath(
          RegRoot::CurrentUser, kShellFolders, "Programs", platform::startMenuProgramsDirectory()));
      const QDir dir(qs(m_state.startMenuProgramsPath));
      for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        folder->lbExcistingProgramFolders->addItem(name);
    }
  } else if (page == ready) {
    // Summary lines: a heading, then an indented value, then a blank line, for each of setup type,
    // directory and program group. The setup-type name is indexed by the SetupType value.
    const std::string lines[] = {t.headingSetupType,
                                 "   " + t.setupTypeChoices[static_cast<size_t>(m_state.setupType)],
                                 "",
                                 t.headingDirectory,
                                 "   " + m_state.destinationRoot + m_state.installationFolder,
                                 "",
                                 t.headingFolder,
                                 "   " + m_state.programGroup};
    ready->Memo2->setPlainText(qs(joinedLines({std::begin(lines), std::end(lines)})));
  } else if (page == copying) {
    // The installation is started once. The zero-delay timer lets goTo finish showing the page
    // before the blocking copy begins.
    if (!m_installed) {
      m_installed = true;
      QTimer::singleShot(0, this, &Wizard::runInstallation);
    }
  }
}

void Wizard::wireCustomPage() {
  // Toggling a program checkbox updates that program's controls, re-reads the whole selection and
  // refreshes the sizes.
  for (QCheckBox* program : {custom->cbMorvex, custom->cbRavlo, custom->cbPenlow})
    connect(program, &QCheckBox::toggled, this, [this, program] {
      custom->enableProgram(program);
      readCustomSelection();
      showSizes(custom->lbSizeNeeded, custom->lbSizeAvailable);
    });
  // The compact boxes react to clicked, which user clicks emit but setChecked does not.
  for (QCheckBox* compact : {custom->cbCompactSolver, custom->cbCompactRavlo, custom->cbCompactPenlow})
    connect(compact, &QCheckBox::clicked, this, [this] {
      readCustomSelection();
      showSizes(custom->lbSizeNeeded, custom->lbSizeAvailable);
    });
  // Choosing an entry in any linked list moves every linked list to the same index. Blocking each
  // list's signals stops the change from firing the handler again.
  for (QComboBox* list : custom->linkedLists())
    connect(list, &QComboBox::activated, this, [this](int index) {
      for (QComboBox* other : custom->linkedLists()) {
        const QSignalBlocker block(other);
        other->setCurrentIndex(index);
      }
    });
  // Checks in order: enough space, then at least one program chosen. Only after both pass are the
  // list choices turned into language ids.
  connect(custom->btnNext, &QPushButton::clicked, this, [this] {
    if (!spaceCheck()) return;
    const SetupTexts& t = setupTexts(m_env.language);
    if (!m_state.selection.any()) {
      m_env.ui->message(portText(t.messageNoProgram), portText(t.titleShort), Buttons::Ok,
                        Icon::None);
      return;
    }
    // Maps a list index to a language id through languageOrder, accepting indexes 0 to 3 only. For
    // example, index 2 gives languageOrder[2], while -1 (no selection) or 5 gives
    // languageOrder[0].
    auto idOf = [&t](QComboBox* list) {
      const int i = list->currentIndex();
      return i >= 0 && i < 4 ? t.languageOrder[static_cast<size_t>(i)] : t.languageOrder[0];
    };
    m_state.solverMainLanguage = idOf(custom->cdMainLanguageSolver);
    m_state.solverDictionaryLanguage = idOf(custom->cbDictionaryLanguageSolver);
    m_state.solverHelpLanguage = idOf(custom->cbOnlineHelpLanguageSolver);
    m_state.constructionLanguage = idOf(custom->cdMainLanguageRavlo);
    m_state.drawingLanguage = idOf(custom->cdMainLanguagePenlow);
    goTo(custom, folder);
  });
  connect(custom->btnBack, &QPushButton::clicked, this, [this] { goTo(custom, setupType); });
}

// A compact flag counts only when its program is checked, so a checked compact box under an
// unchecked program adds nothing.
void Wizard::readCustomSelection() {
  ComponentSelection s;
  s.solver = custom->cbMorvex->isChecked();
  s.solverCompact = s.solver && custom->cbCompactSolver->isChecked();
  s.construction = custom->cbRavlo->isChecked();
  s.constructionCompact = s.construction && custom->cbCompactRavlo->isChecked();
  s.drawing = custom->cbPenlow->isChecked();
  s.drawingCompact = s.drawing && custom->cbCompactPenlow->isChecked();
  m_state.selection = s;
}

// Index 1 takes the custom page's boxes. Index 2 and every other index, including -1, each set a
// fixed selection.
void Wizard::setSelectionForType(int index) {
  switch (index) {
    case 1: readCustomSelection(); break;
    case 2: m_state.selection = {true, true, true, false, true, false}; break;
    default: m_state.selection = {true, false, true, false, true, false};
  }
}

// Free space of the drive that holds the current destination root, as reported by the
// environment's query.
int Wizard::freeMegabytesNow() const {
  return freeMegabytes(m_env.freeSpace(m_state.destinationRoot));
}

// The size depends on the selection and on the prerequisites offered for this machine.
double Wizard::megabytesNeededNow() const {
  return megabytesNeeded(m_state.selection, prerequisitesOffered(m_env.machine));
}

void Wizard::showSizes(QLabel* needed, QLabel* available) {
  needed->setText(qs(sizeText(megabytesNeededNow())));
  available->setText(qs(freeSpaceText(freeMegabytesNow(), m_env.language)));
}

// Returns true when there is enough space. Otherwise it shows the no-space message and returns
// false, and callers stay on their page.
bool Wizard::spaceCheck() {
  if (enoughSpace(megabytesNeededNow(), freeMegabytesNow())) return true;
  const SetupTexts& t = setupTexts(m_env.language);
  m_env.ui->message(portText(t.messageNoSpace), portText(t.titleSpace), Buttons::Ok, Icon::None);
  return false;
}

// Both pages show the destination, and it may have changed in the chooser, so both path labels and
// the setup type's free-space label are updated together.
void Wizard::refreshDestination() {
  const QString shown = qs(displayPath(m_state, kDisplayLength));
  destination->lbProgramFilesDir->setText(shown);
  setupType->lbProgramFilesDir->setText(shown);
  setupType->lbSizeAvailable->setText(qs(freeSpaceText(freeMegabytesNow(), m_env.language)));
}

void Wizard::chooserChanged() {
  // Ignores changed signals that arrive while the constructor is still setting up the chooser.
  if (!m_chooserReady) return;
  // The chooser's directory and folder edit become the state's destination, with a relative path
  // resolved against the starting current directory.
  setDestination(m_state, chooser->directory(), utf8(chooser->edXWordFolder->text()),
                 m_env.currentDirectory);
  chooser->Label4->setText(qs(freeSpaceText(freeMegabytesNow(), m_env.language)));
  chooser->lbFullPath->setText(qs(displayPath(m_state, kDisplayLength)));
}

// Ignored once the run has ended. The settled signal follows one turn later, and only if the
// confirmation is still visible.
void Wizard::askExit() {
  if (m_terminated) return;
  exitDialog->show();
  exitDialog->raise();
  QTimer::singleShot(0, this, [this] {
    if (exitDialog->isVisible()) emit settled(exitDialog);
  });
}

// Only the first call counts, so its code is the exit code. The confirmation and the current page
// are hidden before terminateRequested is emitted.
void Wizard::terminate(int code) {
  if (m_terminated) return;
  m_terminated = true;
  m_exitCode = code;
  exitDialog->hide();
  if (m_current) m_current->hide();
  emit terminateRequested(code);
}

// The run is ended first. Then each prerequisite program chosen for this machine is started, but
// only when a starter was provided.
void Wizard::finish() {
  terminate(0);
  for (const auto& argv : prerequisiteStarts(m_env.machine, m_env.language, m_env.mediumRoot))
    if (m_env.startProgram) m_env.startProgram(argv);
}

// The page is repainted before the blocking copy. Because the event loop does not run during the
// copy, the progress sink repaints the bar itself. Without an install function the result stays
// Stopped. The bar is filled to the end whatever the outcome. A failure ends the run with code 1.
// A success emits settled and moves to the complete page on the next turn.
void Wizard::runInstallation() {
  if (m_terminated) return;
  copying->repaint();
  m_env.ui->waitCursor(true);
  const ProgressSink progress = [this](int position) {
    copying->ProgressBar1->setValue(position);
    copying->ProgressBar1->repaint();
  };
  InstallResult result = InstallResult::Stopped;
  if (m_env.install) result = m_env.install(m_state, progress);
  copying->ProgressBar1->setValue(copying->ProgressBar1->maximum());
  m_env.ui->waitCursor(false);
  if (result != InstallResult::Done) {
    terminate(1);
    return;
  }
  emit settled(copying);
  QTimer::singleShot(0, this, [this] { goTo(copying, complete); });
}

}  // namespace ravlo::setup
