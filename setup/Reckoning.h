// The disk-space reckoning of the wizard and the destination it shows: free and needed
// megabytes, their texts, setting the destination and shortening it for display.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "setup/InstallState.h"

namespace ravlo::setup {

// Bytes free where a path is or would be created; nullopt when nothing can be asked. Tests
// hand in a fixed figure.
using FreeSpaceQuery = std::function<std::optional<std::uint64_t>(const std::string& path)>;
// The query of the real file system (the nearest existing ancestor counts).
FreeSpaceQuery systemFreeSpace();

// Free bytes in megabytes of 1,048,576 bytes, rounded to the nearest, halves to even; 0 when
// the query failed.
int freeMegabytes(std::optional<std::uint64_t> bytes);

// Megabytes the selection needs; offerPrerequisites adds what the browser and help updates take.
double megabytesNeeded(const ComponentSelection& selection, bool offerPrerequisites);

// "23 Mb", or below 2 Mb the kilobytes: "0 Kb".
std::string sizeText(double megabytes);
// The number and " Mb", or above 1000 Mb the language's word for enough.
std::string freeSpaceText(int freeMb, int language);

// True when the selection fits: the space check of the setup-type and custom pages.
bool enoughSpace(double needed, int freeMb);

// Sets the destination root (made absolute from currentDirectory, ending with '/') and the
// installation folder (one leading and one trailing separator removed).
void setDestination(InstallState& state, const std::string& path, const std::string& folder,
                    const std::string& currentDirectory);

// Root and folder, shortened to "<start of root>/.../<folder>" when longer than maxLength: the
// root is kept up to the first separator at position 4 or later (counted from 1).
std::string displayPath(const InstallState& state, size_t maxLength);

}  // namespace ravlo::setup
