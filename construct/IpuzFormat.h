// The ipuz crossword format (JSON, UTF-8): writer and reader of the fields a plain crossword uses.
#pragma once

#include <string>
#include <string_view>

#include "construct/OpenCrossword.h"

namespace ravlo {

std::string writeIpuz(const OpenCrossword& crossword);
// Reads an ipuz crossword (also wrapped as "ipuz(...)"); `error` (UTF-8) says what is wrong.
bool readIpuz(std::string_view bytes, OpenCrossword& out, std::string& error);

}  // namespace ravlo
