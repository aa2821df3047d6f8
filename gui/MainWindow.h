// The main frame: the grid view as its client, the status bar with the lock indicators, the
// simple and advanced menus with their command ids and hints, help and context help, dropped
// files, the recent-files entries and the commands' dispatch to the application.
#pragma once

#include <QMainWindow>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

#include "gui/GridView.h"
#include "gui/Modals.h"
#include "gui/QtUi.h"
#include "shell/Application.h"
#include "shell/DrawingLink.h"
#include "shell/LinkListener.h"

class QLabel;
class QMenu;
class QSocketNotifier;

namespace ravlo {

// One menu item of the two menu resources: the pop-up it sits in, its text, its command id (0 for
// a separator) and whether it starts greyed.
struct MenuItemSpec {
  const char* popup;
  const char* text;
  int id;
  bool greyed = false;
};

// A pop-up of a menu resource with the id its hint is found under (0 for none).
struct PopupSpec {
  const char* text;
  int id;
};

// Menu resource 1 (simple) and 100 (advanced), in order; separators have id 0.
const std::vector<PopupSpec>& simplePopups();
const std::vector<MenuItemSpec>& simpleMenu();
const std::vector<PopupSpec>& advancedPopups();
const std::vector<MenuItemSpec>& advancedMenu();
// The status-bar hint of an item or pop-up id ("" when it has none).
const char* commandHint(int id);

class MainWindow : public QMainWindow, public AppWindow {
  Q_OBJECT

public:
  // ui: the port the application talks through (a test passes one that answers by script).
  // modals: the dialogs; the program's own when null. link: where the drawing-program link
  // listens and what it starts (the desktop session's and ../DRAW/Penlow by default); the
  // window fills in its own parts (the listener, raising itself, its handle).
  MainWindow(QtUi& ui, platform::Registry& registry, std::unique_ptr<Modals> modals = nullptr,
             DrawingLinkOptions link = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  Application& app() { return *m_app; }
  GridView& gridView() { return *m_grid; }
  QtUi& ui() { return m_ui; }

  // Runs a command as its menu item does (context help and a running command included).
  void runMenuCommand(int id);
  bool advancedMenuShown() const { return m_advancedShown; }
  bool contextHelpMode() const { return m_contextHelp; }
  bool commandRunning() const { return m_running > 0; }
  // The action carrying a command id in the menu shown; nullptr when there is none.
  QAction* commandAction(int id) const;

  // How a help page is opened (the desktop's browser); a test records it instead.
  void setHelpOpener(std::function<void(const QUrl&)> opener) { m_openHelp = std::move(opener); }
  // The help page of a command (the contents page for the help items and for ids without one).
  static QString helpPageFor(int id);
  void openHelp(int id = 0);

  // The lock-key indicators of the status bar.
  QLabel* capsIndicator() const { return m_caps; }
  QLabel* numIndicator() const { return m_num; }
  QLabel* scrollIndicator() const { return m_scroll; }

  // AppWindow
  void repaintGrid() override;
  void setTitle(const std::string& title) override;
  bool gridMayClose() override { return true; }
  void handOver(const std::string& path, bool activate, const std::string& from) override;
  bool parameterDialog(OpTransport& buffer) override;
  bool forcedWordDialog(ForcedWordDialogData& data) override;
  std::optional<int> languageDialog(int current) override;
  AnagramDialogHost* anagramDialogs() override;
  void openAnagramSearch() override;
  WalkEditorView* walkEditorView() override;

  // The receiving end of the drawing-program link.
  const LinkListener& linkListener() const { return *m_listen; }
  // Replaces the drawing-program link's hand-over (tests record it instead).
  void setHandOver(std::function<void(const std::string&, bool)> link) { m_handOver = std::move(link); }

  // Files dropped on the window: a grid file becomes the model, anything else the template name.
  void acceptDroppedPaths(const QStringList& paths);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void buildMenus();
  QMenu* makePopup(const PopupSpec& popup, const std::vector<MenuItemSpec>& items);
  void showMenu(bool advanced);
  void refreshRecentFiles(QMenu* menu);
  void execute(int id);
  bool runWindowCommand(int id);
  void runWizard();
  void setContextHelp(bool on);
  bool ownsObject(QObject* object) const;
  void updateLockIndicators(const QKeyEvent& event);
  void updateGreyedItems();

  QtUi& m_ui;
  std::unique_ptr<Modals> m_modals;
  std::unique_ptr<Application> m_app;
  GridView* m_grid = nullptr;
  std::vector<QMenu*> m_simple;
  std::vector<QMenu*> m_advanced;
  bool m_advancedShown = false;
  bool m_contextHelp = false;
  bool m_f1Held = false;
  int m_running = 0;
  bool m_closePending = false;
  std::vector<QAction*> m_recentActions;
  QLabel* m_caps = nullptr;
  QLabel* m_num = nullptr;
  QLabel* m_scroll = nullptr;
  bool m_scrollLock = false;
  std::function<void(const QUrl&)> m_openHelp;
  std::function<void(const std::string&, bool)> m_handOver;
  std::unique_ptr<LinkListener> m_listen;
  QSocketNotifier* m_linkNotifier = nullptr;
  std::unique_ptr<DrawingLink> m_link;
};

}  // namespace ravlo
