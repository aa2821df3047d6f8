// File services of the installer: copying a file whole or not at all, writing and appending
// text files, and the attributes the old platform's copy cleared.
#pragma once

#include <string>
#include <string_view>

namespace ravlo::platform {

// Copies source to destination through a temporary file beside the destination, synced and
// renamed into place, so a failed copy (a full or read-only file system) leaves no half file and
// an existing destination as it was. With failIfExists an existing destination is kept and
// EEXIST returned. The copy is readable and writable by its owner (the old copy cleared the
// read-only attribute) and executable when the source is. Returns 0 or an errno value.
int copyFile(const std::string& source, const std::string& destination, bool failIfExists);

// Writes text as the whole file, through a temporary file and a rename. 0 or an errno value.
int writeTextFile(const std::string& path, std::string_view text);

// Appends text to a file, creating it when absent (not synced: a log line costs no disk wait).
// 0 or an errno value.
int appendTextFile(const std::string& path, std::string_view text);

// Creates dir and every missing directory above it; 0 when it exists afterwards.
int makeDirectories(const std::string& dir);

// Size in bytes of a regular file; -1 when it cannot be measured.
long long fileSize(const std::string& path);

// Removes a file or a symbolic link, never a directory. 0 or an errno value.
int removeFile(const std::string& path);
// Removes an empty directory. 0 or an errno value (ENOTEMPTY when something is in it).
int removeEmptyDirectory(const std::string& path);

// True for an existing regular file, symbolic link or directory (without following a link).
bool pathExists(const std::string& path);
bool isDirectory(const std::string& path);

}  // namespace ravlo::platform
