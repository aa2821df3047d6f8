// The desktop program's start-up and the services of its window that reach the system: the
// registry store it opens, the bundled data it may run off, the help pages and the text editor.
#pragma once

#include <string>
#include <vector>

#include "platform/Registry.h"

namespace ravlo {

class Application;
struct AppState;

namespace desktop {

bool changeDirectory(const std::string& dir);

// The folder of the help pages, in the build tree's data folder or beside the installed program;
// the start directory is entered first, as a relative data folder is taken from there.
// installed is false when neither holds them.
std::string helpDirectory(const AppState& state, bool& installed);

// Opens a text file in the desktop's text editor without waiting; false when none is at hand.
bool openTextEditor(const std::string& path);

// The registry store the program runs with and the steps of its start.
class Startup {
public:
  // The ordinary start. Run from a build tree or an unpacked folder without installation, the
  // program would find no registry values and no templates; it then keeps a registry store of
  // its own beside the bundled data that names the bundled folders, as the installer would have,
  // enters the bundled data folder and makes its "crosswords" folder.
  Startup();
  // A throwaway installation: the registry store is scratchDirectory/registry.ini, the crosswords
  // go to scratchDirectory/out and everything else comes from dataDirectory, which is entered.
  Startup(const std::string& scratchDirectory, const std::string& dataDirectory);

  Startup(const Startup&) = delete;
  Startup& operator=(const Startup&) = delete;

  platform::Registry& registry() { return m_registry; }
  // True when the program runs off the bundled data instead of an installation.
  bool bundled() const { return m_bundled; }

  // Starts the application in the current directory, takes the command line's registration
  // step and, running off the bundled data, opens its first template.
  void start(Application& app, const std::vector<std::string>& args);

private:
  std::string m_dataDirectory;
  bool m_bundled = false;
  platform::Registry m_registry;
};

}  // namespace desktop
}  // namespace ravlo
