// The mounted file systems a person can install onto: the stand-in for the old drive list.
#pragma once

#include <string>
#include <vector>

namespace ravlo::platform {

// "/" first, then the mount points of real file systems (no proc, sys, cgroup and their kind)
// that can be listed, in the order the system lists them.
std::vector<std::string> mountPoints();

// The mount point a path lies under (the longest that contains it); "/" when none does.
std::string mountPointOf(const std::string& path, const std::vector<std::string>& points);

}  // namespace ravlo::platform
