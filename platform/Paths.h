// Paths and process services as the old program expected them from Windows: backslash paths,
// "full path" detection, the current directory, the standard folders, free disk space, idle
// priority and the tick count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravlo::platform {

// Backslashes read as separators: "Model\x.ktd" becomes "Model/x.ktd".
std::string toNativePath(std::string_view path);

// A "full path": an absolute path, one naming a drive ("C:..."), or one beginning with two
// backslashes. Such a path from another machine is looked for by its file name alone.
bool isFullPath(std::string_view path);

// A path taken apart as the old runtime's fnsplit did, with either separator: drive ("C:"),
// directory (with its final separator), name and extension (with its dot).
struct PathParts {
  std::string drive;
  std::string directory;
  std::string name;
  std::string extension;
};
PathParts splitPath(std::string_view path);

// dir + "/" + name, without doubling a separator at the end of dir. Backslashes in either part
// become separators.
std::string joinPath(std::string_view dir, std::string_view name);

// True when path is root or lies below it (both taken as they are, after toNativePath).
bool isUnder(std::string_view path, std::string_view root);

// The current directory; "" when it cannot be read (it was removed).
std::string currentDirectory();
bool changeDirectory(std::string_view dir);

// Remembers the current directory and changes back to it when it goes out of scope.
class CurrentDirectoryKeeper {
public:
  CurrentDirectoryKeeper();
  ~CurrentDirectoryKeeper();
  CurrentDirectoryKeeper(const CurrentDirectoryKeeper&) = delete;
  CurrentDirectoryKeeper& operator=(const CurrentDirectoryKeeper&) = delete;
  const std::string& saved() const { return m_saved; }

private:
  std::string m_saved;
};

// What changing into dir and reading the current directory back gives: the directory's
// absolute, resolved path. A relative dir is taken from base; a directory that cannot be entered
// gives base. The process's current directory is not touched.
std::string enterDirectory(std::string_view dir, const std::string& base);

// The path of an existing file or directory that path names when letters may differ in case,
// as they could on the file system the suite's data was made for ("Default.par" finds
// "default.par"). The exact path when it exists or when nothing matches.
std::string findPathIgnoringCase(std::string_view path);

// True when path is a regular file this process can open for reading.
bool canOpenForReading(const std::string& path);
// True when dir is a directory whose entries can be listed.
bool canListDirectory(const std::string& dir);

// The standard folders standing in for "Program Files", the start menu's "Programs" and the
// fonts folder: $XDG_DATA_HOME (else ~/.local/share), its applications/ and fonts/.
std::string homeDirectory();
std::string dataHome();
std::string programFilesDirectory();
std::string startMenuProgramsDirectory();
std::string fontsDirectory();

// Bytes free to this user on the file system that path is on or would be created on (the
// nearest existing ancestor counts); nullopt when not even "/" can be asked.
std::optional<std::uint64_t> freeDiskSpace(std::string_view path);

// Lowers the calling thread's scheduling priority to the lowest (nice 19). It cannot be raised
// again without privileges, as the old program never restored it either.
bool setIdlePriority();

// Why a file cannot be opened for reading, in the system's words (strerror); "" when it can.
std::string unreadableReason(const std::string& path);

// The full path of the running program file; "" when the system does not tell.
std::string programPath();

// The folder of the suite's bundled data (templates, models, walks, parameter files, the built
// dictionaries under dict/): $RAVLO_DATA_DIR when set, else "data" beside the program (the build
// tree keeps it there; an installation has none). "" when there is none.
std::string bundledDataDirectory();

// The path of a file or folder that comes with the program (the help pages, the models the
// wizard draws, the bundled templates), wherever the build tree or an installation keeps it:
// under $RAVLO_DATA_DIR alone when that is set; else in "data" beside the program (the build
// tree), then beside the program itself (an installation puts help/ and the models in the
// program's own folder). Letters may differ in case. "" when none of these holds it.
std::string programDataPath(std::string_view name);
// The same lookup for the program file `program`, with `dataDirectory` standing for
// $RAVLO_DATA_DIR ("" = not set).
std::string programDataPath(std::string_view name, const std::string& program,
                            const std::string& dataDirectory);

// Milliseconds from a monotonic clock; only differences are meaningful.
std::int64_t tickMilliseconds();

}  // namespace ravlo::platform
