// The desktop program ravlo: start-up of the application object, the main window and the
// command-line step, then the event loop.
#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "gui/MainWindow.h"
#include "gui/QtUi.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/Settings.h"

namespace {

using ravlo::platform::Registry;
using ravlo::platform::RegRoot;

// Run from a build tree or an unpacked folder without installation, the program would find no
// registry values and no templates. It then keeps a registry store of its own beside the bundled
// data that names the bundled folders, as the installer would have, and starts there.
bool useBundledInstallation(const std::string& dataDir, std::string& storePath) {
  if (dataDir.empty() || std::getenv("RAVLO_REGISTRY")) return false;
  const Registry user(storePath);
  if (user.openKey(RegRoot::ClassesRoot, "q5.Application") == ravlo::platform::winerr::Success) return false;
  if (ravlo::platform::canOpenForReading(ravlo::settingsFilePath(ravlo::platform::currentDirectory()))) return false;
  storePath = ravlo::platform::joinPath(dataDir, "registry.ini");
  Registry bundled(storePath);
  if (bundled.openKey(RegRoot::ClassesRoot, "q5.Application") != ravlo::platform::winerr::Success) {
    const std::string output = ravlo::platform::joinPath(dataDir, "crosswords");
    namespace rk = ravlo::contract::regkey;
    bundled.setString(RegRoot::ClassesRoot, rk::Gemmested, "", output);
    bundled.setString(RegRoot::ClassesRoot, rk::Dictionary, "", ravlo::platform::joinPath(dataDir, "dict"));
    bundled.setString(RegRoot::ClassesRoot, rk::ModelOgVej, "", dataDir);
    bundled.setString(RegRoot::ClassesRoot, rk::Skabelon, "", dataDir);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(ravlo::kApplicationName));

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

  std::string dataDir = ravlo::platform::bundledDataDirectory();
  if (!dataDir.empty()) dataDir = ravlo::platform::enterDirectory(dataDir, ravlo::platform::currentDirectory());
  std::string storePath = Registry::defaultStorePath();
  const bool bundled = useBundledInstallation(dataDir, storePath);
  if (bundled) {
    ravlo::platform::changeDirectory(dataDir);
    std::error_code ignored;
    std::filesystem::create_directories(ravlo::platform::joinPath(dataDir, "crosswords"), ignored);
  }
  Registry registry(storePath);

  ravlo::QtUi ui;
  ravlo::MainWindow window(ui, registry);
  window.app().start(ravlo::platform::currentDirectory());
  ravlo::applyCommandLine(args, registry, ravlo::platform::programPath());
  if (bundled) window.app().openTemplate(ravlo::platform::joinPath(dataDir, "model1.skb"));
  window.show();
  return qapp.exec();
}
