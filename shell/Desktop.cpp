// The desktop program's start-up and its window's system services.
#include "shell/Desktop.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/InstallContract.h"
#include "platform/Paths.h"
#include "platform/TextEditor.h"
#include "shell/Application.h"
#include "shell/Settings.h"

namespace ravlo::desktop {
namespace {

using platform::Registry;
using platform::RegRoot;

// A store that holds this key under ClassesRoot counts as naming the folders.
constexpr const char* kApplicationKey = contract::regkey::Installation;

// The four folders an installation names in the registry.
void nameFolders(Registry& registry, const std::string& outputDir, const std::string& dataDir) {
  namespace rk = contract::regkey;
  // Each folder is stored as its key's unnamed value: the output folder, the data folder's dict
  // subfolder, and the data folder itself for the last two keys.
  registry.setString(RegRoot::ClassesRoot, rk::Gemmested, "", outputDir);
  registry.setString(RegRoot::ClassesRoot, rk::Dictionary, "", platform::joinPath(dataDir, "dict"));
  registry.setString(RegRoot::ClassesRoot, rk::ModelOgVej, "", dataDir);
  registry.setString(RegRoot::ClassesRoot, rk::Skabelon, "", dataDir);
}

// The result is empty when there is no bundled data folder; otherwise the folder is resolved
// against the current directory through platform::enterDirectory.
std::string enteredDataDirectory() {
  const std::string dir = platform::bundledDataDirectory();
  return dir.empty() ? dir : platform::enterDirectory(dir, platform::currentDirectory());
}

// The store to open: the user's, unless the program runs off the bundled data (no installation
// in the registry, no settings file in the current directory).
std::string chooseStore(const std::string& dataDir, bool& bundled) {
  std::string storePath = Registry::defaultStorePath();
  bundled = false;
  // The user's store is kept when there is no bundled data, when RAVLO_REGISTRY is set, when the
  // store holds the installation key, or when a settings file is readable in the current
  // directory.
  if (dataDir.empty() || std::getenv("RAVLO_REGISTRY")) return storePath;
  const Registry user(storePath);
  if (user.openKey(RegRoot::ClassesRoot, kApplicationKey) == platform::winerr::Success) return storePath;
  if (platform::canOpenForReading(settingsFilePath(platform::currentDirectory()))) return storePath;
  storePath = platform::joinPath(dataDir, "registry.ini");
  Registry own(storePath);
  // An existing bundled store keeps the folders it already names; they are written only the first
  // time.
  if (own.openKey(RegRoot::ClassesRoot, kApplicationKey) != platform::winerr::Success)
    nameFolders(own, platform::joinPath(dataDir, "crosswords"), dataDir);
  bundled = true;
  platform::changeDirectory(dataDir);
  std::error_code ignored;
  std::filesystem::create_directories(platform::joinPath(dataDir, "crosswords"), ignored);
  return storePath;
}

}  // namespace

bool changeDirectory(const std::string& dir) { return platform::changeDirectory(dir); }

std::string helpDirectory(const AppState& state, bool& installed) {
  if (!state.startDirectory.empty()) platform::changeDirectory(state.startDirectory);
  const std::string dir = platform::programDataPath("help");
  installed = !dir.empty();
  return dir.empty() ? std::string("help") : dir;
}

bool openTextEditor(const std::string& path) { return platform::openInTextEditor(path); }

// m_dataDirectory and m_bundled are declared before m_registry, so the data folder is known and
// bundled already holds its default false when chooseStore reads the one and sets the other;
// reordering these members would break either step.
Startup::Startup()
    : m_dataDirectory(enteredDataDirectory()), m_registry(chooseStore(m_dataDirectory, m_bundled)) {}

Startup::Startup(const std::string& scratchDirectory, const std::string& dataDirectory)
    : m_dataDirectory(dataDirectory),
      m_registry(platform::joinPath(scratchDirectory, "registry.ini")) {
  // The folders are named on every construction and m_bundled stays false, so start opens no
  // template.
  nameFolders(m_registry, platform::joinPath(scratchDirectory, "out"), dataDirectory);
  platform::changeDirectory(dataDirectory);
}

void Startup::start(Application& app, const std::vector<std::string>& args) {
  app.start(platform::currentDirectory());
  applyCommandLine(args, m_registry, platform::programPath());
  if (m_bundled) app.openTemplate(platform::joinPath(m_dataDirectory, "model1.skb"));
}

}  // namespace ravlo::desktop
