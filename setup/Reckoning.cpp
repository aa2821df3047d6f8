// Disk-space reckoning, destination setting and the shortened display path.
#include "setup/Reckoning.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/Paths.h"
#include "setup/Texts.h"

namespace ravlo::setup {

FreeSpaceQuery systemFreeSpace() {
  return [](const std::string& path) { return platform::freeDiskSpace(path); };
}

// Example: 4,718,592 bytes are 4.5 MB and round to 4, while 5,767,168 bytes are 5.5 MB and round
// to 6. Figures at or above 2147483647 MB are clamped first, so the int cast cannot overflow.
int freeMegabytes(std::optional<std::uint64_t> bytes) {
  if (!bytes) return 0;
  const double mb = static_cast<double>(*bytes) / 1048576.0;
  if (mb >= 2147483647.0) return 2147483647;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(mb));
}

// Example: the solver plus its compact form give 88 - 85 = 3, and the construction program adds
// 20. The 3 base megabytes then make 26, or 186 with the prerequisites. A sum at or below 0.004,
// as with nothing selected, comes back without the base or the prerequisites.
double megabytesNeeded(const ComponentSelection& s, bool offerPrerequisites) {
  double mb = 0;
  if (s.solver) mb += 88;
  if (s.solverCompact) mb -= 85;
  if (s.construction) mb += 20;
  if (s.constructionCompact) mb -= 10.3;
  if (s.drawing) mb += 160;
  if (s.drawingCompact) mb -= 55;
  if (mb <= 0.004) return mb;
  mb += 3;
  if (offerPrerequisites) mb += 160;
  return mb;
}

std::string sizeText(double megabytes) {
  char text[64];
  // Adding 0.0 turns a negative zero from rounding into +0, so a tiny negative amount prints "0
  // Kb". Example: 1.5 gives "1536 Kb" and 22.6 gives "23 Mb".
  if (megabytes >= 2)
    std::snprintf(text, sizeof text, "%.0f Mb", std::nearbyint(megabytes));
  else
    std::snprintf(text, sizeof text, "%.0f Kb", std::nearbyint(megabytes * 1024) + 0.0);
  return text;
}

std::string freeSpaceText(int freeMb, int language) {
  if (freeMb > 1000) return setupTexts(language).enough;
  return std::to_string(freeMb) + " Mb";
}

// Equal amounts fit: 26.0 needed against 26 free is enough.
bool enoughSpace(double needed, int freeMb) { return !(needed > freeMb); }

void setDestination(InstallState& state, const std::string& path, const std::string& folder,
                    const std::string& currentDirectory) {
  state.destinationDrive = 'c';
  std::string native = platform::toNativePath(path);
  std::filesystem::path full(native);
  // A relative path is resolved against the given currentDirectory, not the process's own.
  // Example: "apps/../games" under "/home/u" becomes "/home/u/games/".
  if (!full.is_absolute()) full = std::filesystem::path(currentDirectory) / full;
  std::string root = full.lexically_normal().string();
  if (root.empty() || root.back() != '/') root += '/';
  state.destinationRoot = root;

  std::string name = platform::toNativePath(folder);
  // Only one separator is removed at each end, so "/Group/" becomes "Group".
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  if (!name.empty() && name.back() == '/') name.pop_back();
  state.installationFolder = name;
}

// Example with maxLength 20: root "/home/user/apps/" and folder "abcdef" are 22 long. The search
// from index 3 finds '/' at 5, giving "/home/.../abcdef". A root with no '/' from index 3 on is
// returned without the folder.
std::string displayPath(const InstallState& state, size_t maxLength) {
  const std::string full = state.destinationRoot + state.installationFolder;
  if (full.size() <= maxLength) return full;
  const std::string& root = state.destinationRoot;
  const size_t cut = root.find('/', 3);
  if (cut == std::string::npos) return root;
  return root.substr(0, cut) + "/.../" + state.installationFolder;
}

}  // namespace ravlo::setup
