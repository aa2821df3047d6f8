// The main frame, its two menus, help, and the dispatch of commands to the application.
#include "gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTimer>

#include <chrono>
#include <map>

#include "gui/GuiText.h"
#include "shell/Commands.h"
#include "shell/Desktop.h"
#include "shell/Settings.h"

namespace ravlo {

// A pop-up with a non-zero id gets that id and its hint in makePopup, and the menu bar's hovered
// handler shows the hint.
const std::vector<PopupSpec>& simplePopups() {
  static const std::vector<PopupSpec> popups = {
      {"&File", 0}, {"&Run", 0}, {"Options", cmd::SimpleOptions}, {"&Advanced", cmd::AdvancedEntry},
      {"&Help", 0}};
  return popups;
}

// makePopup attaches each item to the pop-up whose text equals it exactly. A null text with id 0
// is a separator.
const std::vector<MenuItemSpec>& simpleMenu() {
  static const std::vector<MenuItemSpec> items = {
      {"&File", "Wizard", cmd::Wizard},
      {"&File", nullptr, 0},
      {"&File", "E&xit", cmd::Exit},
      {"&Run", "&Make 5 and call in The Penlow", cmd::MakeFive},
      {"&Run", "&Save 500 in ...", cmd::Save500},
      {"&Run", "&Make a basic crossword", cmd::MakeBasicCrossword},
      {"Options", "&Delete ...", cmd::DeleteWizard},
      {"Options", "Call in The Penlow", cmd::CallInPenlow},
      {"&Advanced", "&Write and correct", cmd::WriteAndCorrect},
      {"&Advanced", "&Go to Advanced menu", cmd::GoToAdvanced},
      {"&Help", "&Help Topics", cmd::HelpContents},
      {"&Help", nullptr, 0},
      {"&Help", "&About the Ravlo...", cmd::AboutSimple},
  };
  return items;
}

const std::vector<PopupSpec>& advancedPopups() {
  static const std::vector<PopupSpec> popups = {
      {"&Template", 0}, {"&Crossword", 0}, {"&Dictionary", 0}, {"&Walk", 0},
      {"&Fuzzy", 0},    {"&Generate", 0},  {"&Help", 0}};
  return popups;
}

// A fourth field of true starts the item greyed. updateGreyedItems enables Save and Save as once a
// template has loaded.
const std::vector<MenuItemSpec>& advancedMenu() {
  static const std::vector<MenuItemSpec> items = {
      {"&Template", "&Open...", cmd::OpenTemplate},
      {"&Template", nullptr, 0},
      {"&Template", "&Save", cmd::SaveTemplate, true},
      {"&Template", "Save &as..", cmd::SaveTemplateAs, true},
      {"&Template", nullptr, 0},
      {"&Template", "E&xit\tAlt+F4", cmd::Exit},
      {"&Crossword", "&Change size", cmd::ChangeSize},
      {"&Crossword", "&Zoom", cmd::Zoom},
      {"&Crossword", "&Swap", cmd::Swap},
      {"&Crossword", "&Clean", cmd::Clean},
      {"&Crossword", "&Load as model", cmd::LoadAsModel},
      {"&Crossword", "&Save as model", cmd::SaveAsModel},
      {"&Dictionary", "&Load new dictionary (replace)", cmd::LoadDictionary},
      {"&Dictionary", "&Add words from another dictionary (union)", cmd::UnionDictionary},
      {"&Dictionary", "&Delete from the dictionary (sub)", cmd::SubDictionary},
      {"&Dictionary", "&Join with another dictionary (join)", cmd::JoinDictionary},
      {"&Dictionary", nullptr, 0},
      {"&Dictionary", "&Save vocabolary", cmd::SaveDictionary},
      {"&Dictionary", "&Change contens", cmd::ChangeContents},
      {"&Dictionary", "&Indicate", cmd::Indicate},
      {"&Dictionary", "Search &word", cmd::SearchWord},
      {"&Dictionary", "Change &language", cmd::ChangeLanguage},
      {"&Dictionary", "Make &Anagrams", cmd::MakeAnagrams},
      {"&Walk", "&New walk", cmd::NewWalk},
      {"&Walk", "&Look and change", cmd::LookAndChange},
      {"&Walk", "&Optimize/Control", cmd::OptimizeControl},
      {"&Walk", "&Automated walk", cmd::AutomatedWalk},
      {"&Walk", "&Load walk", cmd::LoadWalk},
      {"&Walk", "&Save walk", cmd::SaveWalk},
      {"&Fuzzy", "&Change Parameters", cmd::ChangeParameters},
      {"&Fuzzy", "&Load Parameters", cmd::LoadParameters},
      {"&Fuzzy", "&Save Parameters", cmd::SaveParameters},
      {"&Generate", "Go to &simple", cmd::GoToSimple},
      {"&Generate", "&Check", cmd::Check},
      {"&Generate", "&Saving place for newmade crosswords", cmd::SavingPlace},
      {"&Generate", "Generate with respect for given letters", cmd::GenerateGivenLetters},
      {"&Generate", "Generer with given words in a file", cmd::GenerateGivenWords},
      {"&Generate", "Generate all letters", cmd::GenerateAllLetters},
      {"&Help", "&Contens", cmd::HelpIndex},
      {"&Help", nullptr, 0},
      {"&Help", "&About the pussler", cmd::About},
  };
  return items;
}

// An id with no hint gives "", which becomes an empty status tip.
const char* commandHint(int id) {
  static const std::map<int, const char*> hints = {
      {901, "Go to the contents of the help-text  "},
      {2001, "Help table of contents"},
      {2009, "About The Ravlo application"},
      {11842, "Led the computer find anagrams to names, words and sentens"},
      {11844, "Options for deleting and calling"},
      {11846, "Entry to the more advanced and difficult parts of the Ravlo"},
      {11847, "Permission to write and change the crossword model on the screen - Can easy take long time to produce"},
      {11848, "Change to Advanced menu with a lot off possibilities and pitfalls"},
      {11849, "Building 5 basic-crosswords and put them in the Penlow to finishing."},
      {11850, "Make 500 basic-crosswords and save them in a directory"},
      {11851, "Make one basic-crossword and show it (here and in the Penlow)"},
      {11852, "Starts the wizard"},
      {11855, "Stars a wizard that will help you deleting old basic-crossword on the disk"},
      {11856, "About the Ravlo and its version"},
      {11857, "Add word from a text-file ord a '*.dic'-file to the dictionary"},
      {11858, "Go to the easy-to-use menu"},
      {11859, "Automatic walk-making - only possible in simple crossword"},
      {11860, "Delete the word given i a text-file (one word a line)"},
      {11862, "Make a dictionary only containing the common words in a textfile AND the existing dictionary"},
      {18873, "Take the actual basic-crossword over to the Penlow"},
      {24310, "Leave the Ravlo"},
      {24332, "Open readymade template"},
      {24333, "Save template"},
      {24334, "Save template as..."},
      {51663, "Automatic control and optimizing of the walk"},
      {51664, "Load a walk from the disk (has to be related to the model)"},
      {51670, "Create a new (beginning of) a walk"},
      {51673, "Load dictionary from hard disk"},
      {51677, "Look and change fuzzy-parameters"},
      {51682, "Open crossword as model"},
      {51686, "Build new crossword regardless of solved squares"},
      {51687, "Save model crossword"},
      {51688, "Switch to another language"},
      {51689, "Save dictionary on hard disk"},
      {51691, "Look, pass through and change the walk"},
      {51692, "Build crossword from squares already solved"},
      {51695, "Change size of  this crossword"},
      {51696, " Specify in which directory you want to save the completed  crosswords"},
      {51698, "Load Fuzzy-parameters from disk"},
      {51699, "Save Fuzzy-parameters on disk"},
      {51701, " Delete all solution words and letters in this crossword"},
      {51702, "Delete, submit and check word in the dictionary"},
      {51703, "About  the dictionary"},
      {51704, "Save the current walk to a file named ...."},
      {51707, "Find words in the dictionary (GREP)"},
      {51708, "Set Zoom"},
      {51709, "Swap vertical and horizontal in this crossword"},
      {51760, "Check if crossword is ready to be generated"},
  };
  const auto it = hints.find(id);
  return it == hints.end() ? "" : it->second;
}

// Groups the commands by help page. Any other id, including the 0 that a plain F1 passes, gives
// index.html.
QString MainWindow::helpPageFor(int id) {
  switch (id) {
    case cmd::Wizard:
    case cmd::ChangeSize:
    case cmd::Zoom:
    case cmd::Swap:
    case cmd::Clean:
    case cmd::LoadAsModel:
    case cmd::SaveAsModel:
    case cmd::WriteAndCorrect:
    case cmd::GoToAdvanced:
    case cmd::GoToSimple:
      return QStringLiteral("getting-started.html");
    case cmd::MakeFive:
    case cmd::Save500:
    case cmd::MakeBasicCrossword:
    case cmd::DeleteWizard:
    case cmd::Check:
    case cmd::SavingPlace:
    case cmd::GenerateAllLetters:
    case cmd::GenerateGivenLetters:
    case cmd::GenerateGivenWords:
      return QStringLiteral("building.html");
    case cmd::NewWalk:
    case cmd::LookAndChange:
    case cmd::OptimizeControl:
    case cmd::AutomatedWalk:
    case cmd::LoadWalk:
    case cmd::SaveWalk:
    case cmd::SaveWalkToo:
      return QStringLiteral("walks.html");
    case cmd::ChangeParameters:
    case cmd::LoadParameters:
    case cmd::SaveParameters:
      return QStringLiteral("fuzzy.html");
    case cmd::LoadDictionary:
    case cmd::UnionDictionary:
    case cmd::SubDictionary:
    case cmd::JoinDictionary:
    case cmd::SaveDictionary:
    case cmd::ChangeContents:
    case cmd::Indicate:
    case cmd::SearchWord:
    case cmd::ChangeLanguage:
      return QStringLiteral("dictionaries.html");
    case cmd::MakeAnagrams:
      return QStringLiteral("anagrams.html");
    case cmd::OpenTemplate:
    case cmd::SaveTemplate:
    case cmd::SaveTemplateAs:
    case cmd::Exit:
      return QStringLiteral("templates.html");
    case cmd::CallInPenlow:
      return QStringLiteral("drawing-program.html");
    default:
      return QStringLiteral("index.html");
  }
}

// Without injected modals, the default set is made from this window. The application is created
// before the grid view, which holds references to it and to the modals. Then come the link, the
// status bar, the UI port hooks and the menus.
MainWindow::MainWindow(QtUi& ui, platform::Registry& registry, std::unique_ptr<Modals> modals,
                       DrawingLinkOptions link, QWidget* parent)
    : QMainWindow(parent), m_ui(ui), m_modals(modals ? std::move(modals) : makeModals(*this)) {
  m_app = std::make_unique<Application>(ui, registry, this);
  setWindowTitle(QString::fromLatin1(kApplicationName));
  setAcceptDrops(true);

  m_grid = new GridView(*m_app, *m_modals, this);
  setCentralWidget(m_grid);
  // The grid window seeds the search's random numbers when it is made, so two runs differ.
  m_app->seedRandomFromClock(std::chrono::system_clock::now());
  // Runs through execute, so the m_running guard and the usual cleanup apply to the wizard too.
  m_grid->setFirstPaintAction([this] { execute(cmd::Wizard); });

  // The drawing program finds this window by its socket; its messages are answered from the
  // event loop, and while a hand-over waits, by the link itself.
  m_listen = std::make_unique<LinkListener>(ui, link.socketDirectory);
  // When the listener cannot open, nothing watches the socket from the event loop.
  if (m_listen->open()) {
    m_linkNotifier = new QSocketNotifier(m_listen->fd(), QSocketNotifier::Read, this);
    // Disabled while pending messages are handled, so a nested event loop inside handlePending
    // cannot enter this handler again.
    connect(m_linkNotifier, &QSocketNotifier::activated, this, [this] {
      m_linkNotifier->setEnabled(false);
      m_listen->handlePending();
      m_linkNotifier->setEnabled(true);
    });
  }
  // The listener and the callbacks are stored in link before it is moved into DrawingLink.
  link.listener = m_listen.get();
  link.raiseMainWindow = [this] {
    raise();
    activateWindow();
  };
  link.activeWindow = [] {
    QWidget* w = QApplication::activeWindow();
    // The native id of the active window, or 0 when the application has none.
    return w ? static_cast<std::int64_t>(w->winId()) : std::int64_t{0};
  };
  m_link = std::make_unique<DrawingLink>(ui, std::move(link));

  auto* bar = statusBar();
  bar->setSizeGripEnabled(true);
  // A disabled, greyed label shows its lock as off. updateLockIndicators enables it.
  auto indicator = [bar](const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setEnabled(false);
    bar->addPermanentWidget(label);
    return label;
  };
  m_caps = indicator("CAPS");
  m_num = indicator("NUM");
  m_scroll = indicator("SCRL");
  m_ui.setOwner(this);
  m_ui.setStatusBar(bar);
  m_ui.setProgressSink([this](const ProgressView& view) { m_grid->showProgress(view); });

  buildMenus();
  // The bar starts empty, so this first call always fills it with the simple menu.
  showMenu(false);
  // The menu bar highlights a pop-up without telling the status bar; the pop-ups with an id
  // have a hint to show there.
  connect(menuBar(), &QMenuBar::hovered, this, [this](QAction* action) {
    // Only pop-up titles that have an id show a hint here. Items show theirs through their status
    // tips.
    if (action->menu() && action->data().toInt() != 0) statusBar()->showMessage(action->statusTip());
  });
  updateGreyedItems();
  // Installed application-wide so it also sees keys sent to child widgets. eventFilter ignores
  // objects outside this window.
  qApp->installEventFilter(this);
  resize(720, 640);
}

// Undoes the constructor's hooks so that neither the UI port nor the application calls into a
// window being destroyed. The filter is removed first.
MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  m_grid->walkEditor().close();
  m_ui.setProgressSink(nullptr);
  m_ui.setStatusBar(nullptr);
  m_ui.setOwner(nullptr);
  m_app->setWindow(nullptr);
}

// Each item's id is stored as action data. commandAction, updateGreyedItems and refreshRecentFiles
// find actions by that data.
QMenu* MainWindow::makePopup(const PopupSpec& popup, const std::vector<MenuItemSpec>& items) {
  auto* menu = new QMenu(QString::fromLatin1(popup.text), this);
  if (popup.id != 0) {
    menu->menuAction()->setData(popup.id);
    menu->menuAction()->setStatusTip(QString::fromLatin1(commandHint(popup.id)));
  }
  for (const MenuItemSpec& item : items) {
    if (std::string_view(item.popup) != popup.text) continue;
    if (item.id == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.text));
    action->setData(item.id);
    action->setStatusTip(QString::fromLatin1(commandHint(item.id)));
    action->setEnabled(!item.greyed);
    const int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { runMenuCommand(id); });
  }
  return menu;
}

void MainWindow::buildMenus() {
  // Both menu sets are built once here and reused whenever the bar switches between them.
  for (const PopupSpec& p : simplePopups()) m_simple.push_back(makePopup(p, simpleMenu()));
  for (const PopupSpec& p : advancedPopups()) m_advanced.push_back(makePopup(p, advancedMenu()));
  // The recent files stand above Exit in the first pop-up, as the framework put them.
  for (QMenu* first : {m_simple.front(), m_advanced.front()}) {
    connect(first, &QMenu::aboutToShow, this, [this, first] { refreshRecentFiles(first); });
  }
}

void MainWindow::showMenu(bool advanced) {
  // Nothing is done when the requested set is already on a non-empty bar.
  if (advanced == m_advancedShown && !menuBar()->actions().isEmpty()) return;
  m_advancedShown = advanced;
  QMenuBar* bar = menuBar();
  bar->clear();
  const std::vector<QMenu*>& menus = advanced ? m_advanced : m_simple;
  for (size_t i = 0; i < menus.size(); ++i) {
    // The advanced menu resource keeps a separator between its pop-ups (the menu descriptor's
    // groups); on a menu bar it takes no room.
    if (advanced && i > 0) bar->addSeparator();
    bar->addMenu(menus[i]);
  }
}

// Searches only the set now shown and checks each pop-up's own action as well. nullptr means the
// id is not on the bar.
QAction* MainWindow::commandAction(int id) const {
  for (QMenu* menu : m_advancedShown ? m_advanced : m_simple) {
    if (menu->menuAction()->data().toInt() == id) return menu->menuAction();
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator() && action->data().toInt() == id) return action;
    }
  }
  return nullptr;
}

// Only Save and Save as change, enabled once at least one template has loaded.
void MainWindow::updateGreyedItems() {
  const bool templateOpen = m_app->state().templateLoads > 0;
  for (QMenu* menu : m_advanced) {
    for (QAction* action : menu->actions()) {
      const int id = action->data().toInt();
      if (id == cmd::SaveTemplate || id == cmd::SaveTemplateAs) action->setEnabled(templateOpen);
    }
  }
}

// Removes this menu's earlier recent entries, with deleteLater since one of them may be the action
// being triggered. It then inserts numbered entries and a separator above Exit: two entries give
// "&1 path", "&2 path", separator, Exit. Nothing is added without an Exit item, without settings,
// or with no entries.
void MainWindow::refreshRecentFiles(QMenu* menu) {
  for (QAction* a : m_recentActions) {
    if (a->parent() == menu) {
      menu->removeAction(a);
      a->deleteLater();
    }
  }
  m_recentActions.erase(std::remove_if(m_recentActions.begin(), m_recentActions.end(),
                                       [menu](QAction* a) { return a->parent() == menu; }),
                        m_recentActions.end());
  QAction* exitAction = nullptr;
  for (QAction* a : menu->actions()) {
    if (a->data().toInt() == cmd::Exit) exitAction = a;
  }
  if (!exitAction || !m_app->state().settings) return;
  const std::vector<std::string> entries = recentFilesOf(m_app->state()).entries();
  if (entries.empty()) return;
  int n = 0;
  for (const std::string& entry : entries) {
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(++n).arg(gui::pathToQt(entry)), menu);
    // Uses the same re-entry guard as execute but leaves the menu bar enabled and the menu set
    // unchanged.
    connect(action, &QAction::triggered, this, [this, entry] {
      if (m_running > 0) return;
      ++m_running;
      m_grid->setBusy(true);
      m_app->openTemplate(entry);
      m_grid->setBusy(false);
      --m_running;
      updateGreyedItems();
      m_grid->viewport()->update();
    });
    menu->insertAction(exitAction, action);
    m_recentActions.push_back(action);
  }
  QAction* separator = new QAction(menu);
  separator->setSeparator(true);
  menu->insertAction(exitAction, separator);
  m_recentActions.push_back(separator);
}

void MainWindow::runMenuCommand(int id) {
  // A command chosen in context-help mode (or with F1 held) opens help instead of running.
  if (m_contextHelp || m_f1Held) {
    setContextHelp(false);
    m_f1Held = false;
    openHelp(id);
    return;
  }
  execute(id);
}

// m_running keeps nested event loops inside a command from starting another one. Commands are
// tried in order: this window's own, then the application's, then the two that only have modal
// dialogs. The menu set is rebuilt afterwards because a command may switch between simple and
// advanced mode.
void MainWindow::execute(int id) {
  if (m_running > 0) return;
  ++m_running;
  m_grid->setBusy(true);
  menuBar()->setEnabled(false);
  m_ui.clearKeys();
  if (!runWindowCommand(id)) {
    if (!m_app->runCommand(id)) {
      switch (id) {
        case cmd::DeleteWizard: m_modals->deleteWizard(*m_app); break;
        case cmd::ChangeContents: m_modals->contentsDialog(*m_app); break;
        default: break;
      }
    }
  }
  // The walk editor's stops and text stay drawn until its command has ended.
  if (id == cmd::NewWalk || id == cmd::LookAndChange) m_grid->walkEditor().clearDrawing();
  m_ui.clearKeys();
  m_grid->clearProgress();
  m_grid->setBusy(false);
  menuBar()->setEnabled(true);
  --m_running;
  showMenu(!m_app->simpleMode());
  updateGreyedItems();
  m_grid->viewport()->update();
  if (m_closePending) {
    m_closePending = false;
    // The close is deferred by a zero timer so that it happens after this command's stack has
    // unwound.
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

// Returns true when the command is handled here. Exit only marks the close, and execute carries it
// out at its end.
bool MainWindow::runWindowCommand(int id) {
  switch (id) {
    case cmd::ChangeSize: m_grid->changeSize(); return true;
    case cmd::Zoom: m_grid->zoomCommand(); return true;
    case cmd::Clean: m_grid->clean(); return true;
    case cmd::Exit: m_closePending = true; return true;
    case cmd::HelpContents:
    case cmd::HelpIndex:
    case cmd::HelpUsing: openHelp(id); return true;
    case cmd::About:
    case cmd::AboutSimple: m_modals->aboutBox(); return true;
    case cmd::Wizard: runWizard(); return true;
    default: return false;
  }
}

void MainWindow::runWizard() {
  const std::optional<WizardChoice> choice = m_modals->firstCrosswordWizard();
  if (!choice) return;
  m_app->wizardChoice(choice->pictureId, std::max(1, choice->count));
}

// The m_openHelp hook, when set, gets the URL in place of the desktop browser, before any check.
// Otherwise a missing installation or page gives a message instead of a browser.
void MainWindow::openHelp(int id) {
  bool installed = false;
  const std::string dir = desktop::helpDirectory(m_app->state(), installed);
  const QString path = gui::pathToQt(dir) + QLatin1Char('/') + helpPageFor(id);
  const QUrl url = QUrl::fromLocalFile(path);
  if (m_openHelp) {
    m_openHelp(url);
    return;
  }
  if (!installed || !QFileInfo::exists(path)) {
    m_ui.message("The help pages are not installed:\n" + gui::fromQt(path), "Help", Buttons::Ok, Icon::Stop);
    return;
  }
  QDesktopServices::openUrl(url);
}

void MainWindow::setContextHelp(bool on) {
  m_contextHelp = on;
  m_ui.helpCursor(on);
}

// Walks up the parentWidget chain. A non-widget object gives false.
bool MainWindow::ownsObject(QObject* object) const {
  for (QWidget* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
    if (w == this) return true;
  }
  return false;
}

// The native mask, read on the X server platform only, gives the state before this key, so a lock
// key press flips its own bit.
void MainWindow::updateLockIndicators(const QKeyEvent& event) {
  // The lock states come with the X server's modifier mask; other platforms leave them unknown.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const quint32 mask = event.nativeModifiers();
    bool caps = mask & 0x2;
    bool num = mask & 0x10;
    // The mask is the state before this key: a lock key toggles it.
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_CapsLock) caps = !caps;
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_NumLock) num = !num;
    m_caps->setEnabled(caps);
    m_num->setEnabled(num);
  }
  // Scroll Lock is tracked by the window itself and toggled on each press that is not a repeat.
  if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_ScrollLock && !event.isAutoRepeat()) {
    m_scrollLock = !m_scrollLock;
    m_scroll->setEnabled(m_scrollLock);
  }
}

// Sees key events of this window's widgets only. F1 release clears the held flag. Shift+F1 enters
// context help. F1 on an open menu chooses the highlighted item, so runMenuCommand opens its help.
// Plain F1 opens the index when idle. Esc leaves help mode. While a command runs, keys go to the
// build's queue.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  if (!ownsObject(watched)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyRelease) {
    if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) m_f1Held = false;
    return false;
  }
  updateLockIndicators(*key);
  if (key->key() == Qt::Key_F1) {
    if (key->modifiers() & Qt::ShiftModifier) {
      setContextHelp(true);
      return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      // F1 on a highlighted item: help mode, and the item is chosen, which then shows help.
      m_f1Held = true;
      setContextHelp(true);
      // Posted, not sent, so the menu handles the Return after this filter has returned.
      QCoreApplication::postEvent(menu, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
      return true;
    }
    if (m_running == 0) {
      openHelp(0);
      return true;
    }
  }
  if (key->key() == Qt::Key_Escape && m_contextHelp) {
    setContextHelp(false);
    return true;
  }
  // While a command runs, the keys of the window are the build's: Esc, the digits, any key;
  // the walk editor takes its own.
  if (m_running > 0 && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
      !m_grid->walkEditor().waiting()) {
    // A key with no code is still reported as handled, so no key reaches the widgets while a build
    // runs.
    const int code = pollKeyCode(*key);
    if (code != keys::None) m_ui.pushKey(code);
    return true;
  }
  return false;
}

// A close during a command queues Esc to stop the build, and execute closes the window when the
// command ends.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (m_running > 0) {
    // The running build is stopped first; the window closes when the command has ended.
    m_ui.pushKey(keys::Escape);
    m_closePending = true;
    event->ignore();
    return;
  }
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  acceptDroppedPaths(paths);
  event->acceptProposedAction();
}

// Only the first dropped path is used. A .ktd file, in any case, opens as a model under the
// m_running guard. Any other file goes to acceptDroppedFiles.
void MainWindow::acceptDroppedPaths(const QStringList& paths) {
  if (paths.isEmpty() || m_running > 0) return;
  const QString first = paths.front();
  if (first.endsWith(QStringLiteral(".ktd"), Qt::CaseInsensitive)) {
    ++m_running;
    m_app->openModelFile(gui::pathFromQt(first));
    --m_running;
    m_grid->viewport()->update();
    return;
  }
  acceptDroppedFiles(m_app->state(), {gui::pathFromQt(first)}, gridMayClose());
}

void MainWindow::repaintGrid() {
  m_grid->viewport()->update();
}

void MainWindow::setTitle(const std::string& title) { setWindowTitle(gui::toQt(title)); }

// The m_handOver hook, when set, replaces the drawing link and does not receive the from argument.
void MainWindow::handOver(const std::string& path, bool activate, const std::string& from) {
  if (m_handOver) {
    m_handOver(path, activate);
    return;
  }
  m_link->handOver(path, activate, from);
}

// These dialogs are forwarded to the modals object, which receives the application where it needs
// it.
bool MainWindow::parameterDialog(OpTransport& buffer) { return m_modals->parameterDialog(*m_app, buffer); }
bool MainWindow::forcedWordDialog(ForcedWordDialogData& data) { return m_modals->forcedWordDialog(data); }
std::optional<int> MainWindow::languageDialog(int current) { return m_modals->languageDialog(current); }
AnagramDialogHost* MainWindow::anagramDialogs() { return m_modals->anagramDialogs(*m_app); }
void MainWindow::openAnagramSearch() { m_modals->anagramSearch(*m_app); }
WalkEditorView* MainWindow::walkEditorView() { return m_modals->walkEditorView(); }

}  // namespace ravlo
