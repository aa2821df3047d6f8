// Mount points from /proc/self/mounts.
#include "platform/Mounts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Paths.h"

namespace ravlo::platform {
namespace {

// Types are matched by exact name, so a pseudo file system missing from this list is left to the
// path prefix and listing checks in mountPoints.
bool pseudoFileSystem(const std::string& type) {
  static const char* const kPseudo[] = {
      "proc",     "sysfs",    "devpts",  "devtmpfs", "cgroup",    "cgroup2",    "mqueue",
      "debugfs",  "tracefs",  "securityfs", "pstore", "bpf",      "configfs",   "fusectl",
      "hugetlbfs", "autofs",  "binfmt_misc", "rpc_pipefs", "nsfs", "efivarfs", "selinuxfs"};
  return std::find(std::begin(kPseudo), std::end(kPseudo), type) != std::end(kPseudo);
}

// The octal escapes (\040 for a blank) of the mounts table.
std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Three octal digits after a backslash become one byte, so \040 becomes a blank and a mount
    // point with a space matches the real path; a backslash not followed by three octal digits is
    // copied as it is.
    if (s[i] == '\\' && i + 3 < s.size()) {
      int value = 0;
      bool octal = true;
      for (size_t k = 1; k <= 3; ++k) {
        if (s[i + k] < '0' || s[i + k] > '7') octal = false;
        else value = value * 8 + (s[i + k] - '0');
      }
      if (octal) {
        out.push_back(static_cast<char>(value));
        i += 3;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

}  // namespace

std::vector<std::string> mountPoints() {
  // Seeding with "/" keeps it first, and the duplicate check below then drops the table's own root
  // entry.
  std::vector<std::string> points{"/"};
  std::ifstream in("/proc/self/mounts");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, point, type;
    if (!(fields >> device >> point >> type)) continue;
    point = unescape(point);
    // The mount point is unescaped before these prefix tests, so they see the real path.
    if (pseudoFileSystem(type) || point.rfind("/proc", 0) == 0 || point.rfind("/sys", 0) == 0 ||
        point.rfind("/dev", 0) == 0 || point.rfind("/run", 0) == 0)
      continue;
    if (std::find(points.begin(), points.end(), point) != points.end()) continue;
    if (!canListDirectory(point)) continue;
    points.push_back(point);
  }
  return points;
}

// The longest containing entry wins: with points "/", "/home" and "/home/u/disk", the path
// "/home/u/disk/x" gives "/home/u/disk".
std::string mountPointOf(const std::string& path, const std::vector<std::string>& points) {
  std::string best = "/";
  for (const auto& p : points)
    if (isUnder(path, p) && p.size() > best.size()) best = p;
  return best;
}

}  // namespace ravlo::platform
