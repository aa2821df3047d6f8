// The real environment of the installer and its click script.
#include "setup/Session.h"

#include <QPushButton>
#include <QTimer>

#include "platform/FileCopy.h"
#include "platform/Mounts.h"
#include "platform/Paths.h"
#include "platform/Process.h"

namespace ravlo::setup {

// All but the install step is read at this call. The medium root is the running program's
// directory with a trailing '/'. The free-space query, machine facts, current directory and mount
// points are captured here.
WizardEnvironment systemEnvironment(int language, UiPort& ui, platform::Registry& registry,
                                    FileOps& files) {
  WizardEnvironment env;
  env.language = language;
  env.ui = &ui;
  env.registry = &registry;
  env.freeSpace = systemFreeSpace();
  env.machine = machineFacts();
  const platform::PathParts self = platform::splitPath(platform::programPath());
  env.mediumRoot = self.drive + self.directory;
  if (env.mediumRoot.empty() || env.mediumRoot.back() != '/') env.mediumRoot += '/';
  env.currentDirectory = platform::currentDirectory();
  env.mountPoints = platform::mountPoints();
  env.startProgram = [](const std::vector<std::string>& argv) { platform::startProgram(argv); };

  // The platform's fonts folder is replaced only by a non-empty string value named Fonts under the
  // current user's Shell Folders key.
  std::string fonts = platform::fontsDirectory();
  platform::RegValue v;
  if (registry.getValue(platform::RegRoot::CurrentUser,
                        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                        "Fonts", v) == platform::winerr::Success &&
      v.type == platform::kRegSz && !v.text.empty())
    fonts = v.text;
  if (fonts.back() != '/') fonts += '/';
  const std::string medium = env.mediumRoot;
  // Each install call builds a fresh Installer from the captured medium, fonts folder and
  // language. ui, registry and files are captured by reference and must outlive the returned
  // environment.
  env.install = [medium, fonts, language, &ui, &registry, &files](const InstallState& state,
                                                                   const ProgressSink& progress) {
    InstallEnvironment install;
    install.mediumRoot = medium;
    install.fontsDirectory = fonts;
    // fc-cache runs only when it is found on the search path. Without it, no font refresh happens.
    install.refreshFonts = [] {
      if (!platform::findProgram("fc-cache").empty()) platform::runProgram({"fc-cache"});
    };
    Installer installer(state, install, ui, registry, files, language);
    installer.setProgressSink(progress);
    return installer.run();
  };
  return env;
}

ScriptRunner::ScriptRunner(Wizard& wizard, const QStringList& items, QObject* parent)
    : QObject(parent), m_wizard(wizard), m_items(items) {
  // Each settled window drives one step, so the script advances only as windows settle.
  connect(&wizard, &Wizard::settled, this, &ScriptRunner::step);
}

void ScriptRunner::step(QWidget* window) {
  // "grab:" items are taken back to back without waiting, and the loop returns at the first click
  // or failure. Example: {"grab:a.png", "btnNext"} saves a.png, queues a click on btnNext and
  // waits for the next settled window.
  while (!m_items.isEmpty() && !m_failed) {
    const QString item = m_items.takeFirst();
    if (item.startsWith(QStringLiteral("grab:"))) {
      if (!window->grab().save(item.mid(5), "PNG")) {
        m_failed = true;
        m_failure = QStringLiteral("cannot save ") + item.mid(5);
        emit scriptFailed(m_failure);
      }
      continue;
    }
    // The copying page takes no click: it settles for pictures only, and its installation
    // moves on to the completion page by itself.
    if (window == m_wizard.copying) {
      // The item goes back to the head of the list, so the window that settles after copying
      // receives it.
      m_items.prepend(item);
      return;
    }
    auto* button = window->findChild<QPushButton*>(item);
    // A hidden or disabled button counts as missing, so the script cannot click what a user could
    // not.
    if (!button || !button->isVisible() || !button->isEnabled()) {
      m_failed = true;
      m_failure = QStringLiteral("no button ") + item + QStringLiteral(" on ") + window->objectName();
      emit scriptFailed(m_failure);
      return;
    }
    // Clicked from the event loop, not from inside the window's showing.
    QTimer::singleShot(0, button, &QPushButton::click);
    return;
  }
  // Running out of items before the wizard terminates is itself a failure, named after the last
  // settled window. Once the script has failed, later steps take no item.
  if (m_items.isEmpty() && !m_failed && !m_wizard.terminated()) {
    m_failed = true;
    m_failure = QStringLiteral("script ended on ") + window->objectName();
    emit scriptFailed(m_failure);
  }
}

}  // namespace ravlo::setup
