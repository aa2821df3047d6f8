// The one way every file of the suite is saved: written whole beside its target, made durable,
// then put in place by a rename, so a save that fails leaves the old file as it was.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace ravlo {

// How a save ended; `error` is empty on success, else the reason in the system's words with the
// path it concerns ("cannot write /x/y.ktd: No space left on device").
struct WriteResult {
  std::string error;
  int errorNumber = 0;  // the errno of the failure
  explicit operator bool() const { return error.empty(); }
};

// A file being written in full, never half, for writers that produce it a piece at a time:
// open() creates the temporary file beside the target, stream() takes the bytes, commit() puts it
// in place; a file neither committed nor wanted is discarded (also by the destructor).
class AtomicFile {
public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // A symbolic link at `path` is followed unless `followLinks` is false (for a file that must
  // be new, whose name a link takes as much as a file does).
  WriteResult open(const std::string& path, bool followLinks = true);
  std::FILE* stream() const { return m_file; }
  bool isOpen() const { return m_file != nullptr; }
  WriteResult commit();
  // Puts the file in place only under a name nothing has yet: a hard link, which fails with
  // EEXIST when the name is taken (the temporary file is then discarded). On a file system
  // without hard links the name is taken by an exclusive create and the file renamed over it.
  WriteResult commitNew();
  void discard();

private:
  std::string m_target;
  std::string m_temp;
  std::FILE* m_file = nullptr;
  int m_fd = -1;
};

// Writes a file in full, never half:
// - a symbolic link is followed, and its target is what gets replaced (the link stays);
// - the bytes go to a temporary file created exclusively in the target's folder;
// - the temporary file is flushed and synced, gets the target's permission bits (or those a new
//   file would get), and is renamed over the target; the folder is synced after it;
// - on any failure the temporary file is removed and the target is untouched.
// `write` fills the stream and returns false to give up (the target is then not touched).
WriteResult writeFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& write);
// The same for bytes at hand.
WriteResult writeFileAtomically(const std::string& path, std::string_view bytes);

// The same, but for a file that must not exist yet: an existing entry (file, folder or link) is
// never replaced, and the result carries errorNumber EEXIST.
WriteResult writeNewFile(const std::string& path, std::string_view bytes);

// The path a save to `path` replaces: the final target of a chain of symbolic links (at most 40),
// or `path` itself.
std::string saveTarget(const std::string& path);

}  // namespace ravlo
