// The xd crossword format (plain UTF-8 text of the public crossword corpora): writer and reader.
#pragma once

#include <string>
#include <string_view>

#include "construct/OpenCrossword.h"

namespace ravlo {

// False when a square holds what an xd grid reserves for other uses ('#', '.', '_', a-z, digits)
// or more than one character; `error` says where.
bool writeXd(const OpenCrossword& crossword, std::string& bytes, std::string& error);
// Reads an xd crossword, in the implicit section order or with "## Section" headers.
bool readXd(std::string_view bytes, OpenCrossword& out, std::string& error);

}  // namespace ravlo
