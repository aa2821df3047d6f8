// The input files of a build or a fill try, each told in one line when it cannot be used.
#include "shell/InputFiles.h"

#include "ground/HeldMessages.h"
#include "ground/Win1252.h"
#include "platform/Paths.h"

namespace ravlo {
namespace {

bool unreadable(const char* kind, const std::string& path, const std::string& reason,
                std::string& error) {
  error = std::string("cannot read the ") + kind + " " + path + ": " + reason;
  return false;
}

}  // namespace

bool readGridInput(const std::string& path, const Language& language, UiPort& ui,
                   GridDocument& doc, std::string& error) {
  if (const std::string why = platform::unreadableReason(path); !why.empty())
    return unreadable("grid file", path, why, error);
  HeldMessages held(ui);
  if (!loadGridFile(doc, path, language, held))
    // The loader's own texts are in Windows-1252; the error is UTF-8.
    return unreadable("grid file", path, win1252ToUtf8(held.reason()), error);
  held.release();
  return true;
}

bool readParameterInput(const std::string& path, UiPort& ui, FuzzyParameters& params,
                        std::string& error) {
  if (const std::string why = platform::unreadableReason(path); !why.empty())
    return unreadable("parameter file", path, why, error);
  HeldMessages held(ui);
  if (!readParameterFile(path, params, held))
    return unreadable("parameter file", path, win1252ToUtf8(held.reason()), error);
  held.release();
  return true;
}

bool readWalkInput(const std::string& path, Walk& walk, std::string& error) {
  if (const std::string why = platform::unreadableReason(path); !why.empty())
    return unreadable("walk", path, why, error);
  Walk read;
  std::string why;
  if (!readWalk(path, read, &why) || !read.exists())
    return unreadable("walk", path, why.empty() ? "it holds no walk stop" : why, error);
  walk = std::move(read);
  return true;
}

}  // namespace ravlo
