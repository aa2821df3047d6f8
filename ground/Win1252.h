// Conversion between the program's Windows-1252 text and UTF-8 at the edges of the system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ravlo {

// Every byte converts; the five bytes that Windows-1252 leaves undefined (81 8D 8F 90 9D)
// become U+0081 etc., which utf8ToWin1252 turns back into the same bytes.
std::string win1252ToUtf8(std::string_view text);

// Converts UTF-8 to Windows-1252. Returns false when the text is not valid UTF-8 or holds a
// character that Windows-1252 cannot hold; *badAt then gives the byte offset of the first such
// character and out holds what was converted before it.
bool utf8ToWin1252(std::string_view text, std::string& out, size_t* badAt = nullptr);

// True when the bytes hold at least one multi-byte UTF-8 sequence and no invalid one:
// the test for "this word list is UTF-8" (pure ASCII is the same in both).
bool looksLikeUtf8(std::string_view bytes);

// The Unicode code point of one Windows-1252 byte.
char32_t win1252ToCodePoint(unsigned char byte);

}  // namespace ravlo
