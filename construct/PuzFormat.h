// The Across Lite .puz crossword format (binary, Latin-1, with its header checksums): writer and
// reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "construct/OpenCrossword.h"

namespace ravlo {

// False when a letter or the title holds a character Latin-1 cannot carry, or the grid is larger
// than the format allows; `error` says which.
bool writePuz(const OpenCrossword& crossword, std::string& bytes, std::string& error);
// Reads a .puz file, checking its magic, sizes, strings and all four checksums. A scrambled
// solution is not read (the shape and the player's letters are).
bool readPuz(std::string_view bytes, OpenCrossword& out, std::string& error);

}  // namespace ravlo
