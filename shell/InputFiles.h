// Reading the input files of a build or a fill try (grid file, parameter file, walk) so that a
// file that cannot be used is told once, in one line that names the file and the reason.
#pragma once

#include <string>

#include "construct/FuzzyParameters.h"
#include "construct/GridFile.h"
#include "construct/Walk.h"
#include "ground/UiPort.h"
#include "vocab/Alphabet.h"

namespace ravlo {

// Each gives false with `error` "cannot read the KIND PATH: REASON", the reason in the system's
// words (strerror) when the file cannot be opened, else the reader's own words (in UTF-8). The
// reader's warnings about a file it could read go to `ui`.
bool readGridInput(const std::string& path, const Language& language, UiPort& ui,
                   GridDocument& doc, std::string& error);
bool readParameterInput(const std::string& path, UiPort& ui, FuzzyParameters& params,
                        std::string& error);
// A file that holds no walk stop is no walk.
bool readWalkInput(const std::string& path, Walk& walk, std::string& error);

}  // namespace ravlo
