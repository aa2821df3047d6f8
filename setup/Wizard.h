// The wizard: every page created once, the page flow of Next, Back and Cancel, the installation
// state the pages fill, and the copying page's installation.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ground/UiPort.h"
#include "platform/Registry.h"
#include "setup/InstallState.h"
#include "setup/Installer.h"
#include "setup/Pages.h"
#include "setup/Prerequisites.h"
#include "setup/Reckoning.h"

namespace ravlo::setup {

// What the wizard works with; tests fill it with fakes.
struct WizardEnvironment {
  int language = installerLanguage();
  UiPort* ui = nullptr;
  platform::Registry* registry = nullptr;
  FreeSpaceQuery freeSpace;
  MachineFacts machine;
  std::string mediumRoot;        // the folder of the running setup, ending with '/'
  std::string currentDirectory;  // for a relative destination
  std::vector<std::string> mountPoints;
  // Runs the installation for the copying page; by default the Installer with FileOps.
  std::function<InstallResult(const InstallState&, const ProgressSink&)> install;
  // Starts a prerequisite's program; failures are ignored.
  std::function<void(const std::vector<std::string>&)> startProgram;
  std::function<void()> refreshFonts;
};

class Wizard : public QObject {
  Q_OBJECT
public:
  explicit Wizard(WizardEnvironment env, QObject* parent = nullptr);
  ~Wizard() override;

  // Shows the background window, which shows the welcome page.
  void start();

  InstallState& state() { return m_state; }
  const WizardEnvironment& environment() const { return m_env; }
  // The page now shown (the directory chooser and the exit confirmation are not pages).
  TfrmMain* currentPage() const { return m_current; }
  bool terminated() const { return m_terminated; }
  int exitCode() const { return m_exitCode; }
  const std::string& applicationTitle() const { return m_applicationTitle; }
  int freeMegabytesNow() const;
  double megabytesNeededNow() const;

  // The pages, in the order they are created.
  std::unique_ptr<TfrmBackground> background;
  TfrmComplete* complete = nullptr;
  TfrmMain* welcome = nullptr;
  TfrmExit* exitDialog = nullptr;
  TfrmDestination* destination = nullptr;
  TfrmCustomSetup* custom = nullptr;
  TfrmFolder* folder = nullptr;
  TfrmStartCopying* ready = nullptr;
  TfrmCopyingFiles* copying = nullptr;
  TfrmChooseDir* chooser = nullptr;
  TfrmSetupType* setupType = nullptr;
  TfrmGermanDlg* germanDialog = nullptr;

signals:
  // A window is ready for the next click: a page or dialog shown, or the copying page's
  // installation finished.
  void settled(QWidget* window);
  // The run is over (exit confirmed, finished, or stopped by a copy failure).
  void terminateRequested(int code);

private:
  void goTo(TfrmMain* from, TfrmMain* to);
  void activate(TfrmMain* page);
  void askExit();
  void terminate(int code);
  void finish();
  bool spaceCheck();
  void readCustomSelection();
  void setSelectionForType(int index);
  void showSizes(QLabel* needed, QLabel* available);
  void refreshDestination();
  void chooserChanged();
  void runInstallation();
  void wireCustomPage();
  std::string readRegistryPath(platform::RegRoot root, const char* key, const char* name,
                               const std::string& fallback) const;

  WizardEnvironment m_env;
  InstallState m_state;
  TfrmMain* m_current = nullptr;
  bool m_terminated = false;
  int m_exitCode = 0;
  std::string m_applicationTitle = "Setup.exe";
  bool m_customFilled = false;
  bool m_foldersListed = false;
  bool m_installed = false;
  bool m_chooserReady = false;
  std::string m_chooserRoot;
  std::string m_chooserFolder;
  std::vector<QWidget*> m_owned;
};

}  // namespace ravlo::setup
