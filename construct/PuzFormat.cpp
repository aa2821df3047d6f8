// Across Lite .puz crosswords: a 52-byte header, the solution and the player's grid, then
// NUL-terminated Latin-1 strings. Shorts are little-endian.
//
// | offset      | size   | field                 | written                       | read                     |
// |-------------|--------|-----------------------|-------------------------------|--------------------------|
// | 0x00        | 2      | file checksum         | see below                     | must match               |
// | 0x02        | 12     | magic                 | "ACROSS&DOWN\0"               | found at 2, or later     |
// |             |        |                       |                               | after a preamble         |
// | 0x0E        | 2      | CIB checksum          | checksum of 0x2C..0x33        | must match               |
// | 0x10        | 4      | masked low checksums  | see below                     | must match               |
// | 0x14        | 4      | masked high checksums | see below                     | must match               |
// | 0x18        | 4      | version               | "1.3\0"                       | decides whether the notes|
// |             |        |                       |                               | count in the checksums   |
// | 0x1C        | 2      | reserved              | 0                             | ignored                  |
// | 0x1E        | 2      | scrambled checksum    | 0                             | ignored                  |
// | 0x20        | 12     | reserved              | 0                             | ignored                  |
// | 0x2C        | 1      | width                 | 1..255                        | 1..255                   |
// | 0x2D        | 1      | height                | 1..255                        | 1..255                   |
// | 0x2E        | 2      | number of clues       | one per word                  | must equal the words of  |
// |             |        |                       |                               | the grid                 |
// | 0x30        | 2      | bitmask               | 1                             | ignored                  |
// | 0x32        | 2      | scrambled tag         | 0                             | non-zero: the solution is|
// |             |        |                       |                               | not read, only the shape |
// | 0x34        | w*h    | solution              | letters, '.' for a block      | '.' block, else a letter |
// | 0x34+w*h    | w*h    | player's grid         | '-' empty, '.' block, given   | letters other than '-'   |
// |             |        |                       | letters                       | and '.' are given letters|
// | after       |        | title, author,        | the title, "", "", one        | each up to its NUL; a    |
// |             |        | copyright, clues,     | placeholder per word ("1      | missing NUL means the    |
// |             |        | notes                 | Across"), ""                  | file was cut short       |
// | after       |        | extra sections        | none                          | ignored                  |
//
// Clues stand in number order; where an across and a down word share a number, across first.
// Letters and strings are Latin-1; a letter outside it cannot be written (the title's characters
// outside it are written as '?').
//
// checksum(bytes, c): for each byte, c = (c >> 1) | ((c & 1) << 15), then c += byte (16 bits).
// CIB = checksum(header 0x2C..0x33, 0). strings(c): title+NUL, author+NUL, copyright+NUL when
// not empty, each clue without its NUL, and from version 1.3 on the notes+NUL when not empty.
// File checksum = strings(checksum(grid, checksum(solution, CIB))). Masked: with s =
// checksum(solution, 0), g = checksum(grid, 0), p = strings(0), the low bytes are
// 'I'^CIB, 'C'^s, 'H'^g, 'E'^p (low halves) and the high bytes 'A', 'T', 'E', 'D' xor the
// high halves.
#include "construct/PuzFormat.h"

#include <algorithm>
#include <cstring>

namespace ravlo {
namespace {

constexpr size_t kHeaderSize = 0x34;
constexpr char kMagic[] = "ACROSS&DOWN";  // with its NUL: 12 bytes

std::string cellName(int column, int row) {
  return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

uint16_t checksum(std::string_view bytes, uint16_t c) {
  for (const char ch : bytes) {
    c = static_cast<uint16_t>((c >> 1) | ((c & 1u) << 15));
    c = static_cast<uint16_t>(c + static_cast<unsigned char>(ch));
  }
  return c;
}

struct PuzStrings {
  std::string title, author, copyright, notes;
  std::vector<std::string> clues;
};

uint16_t stringsChecksum(const PuzStrings& s, bool withNotes, uint16_t c) {
  auto withNul = [](const std::string& t) { return t + std::string(1, '\0'); };
  if (!s.title.empty()) c = checksum(withNul(s.title), c);
  if (!s.author.empty()) c = checksum(withNul(s.author), c);
  if (!s.copyright.empty()) c = checksum(withNul(s.copyright), c);
  for (const std::string& clue : s.clues) c = checksum(clue, c);
  if (withNotes && !s.notes.empty()) c = checksum(withNul(s.notes), c);
  return c;
}

struct Checksums {
  uint16_t cib, file;
  unsigned char low[4], high[4];
};

Checksums computeChecksums(std::string_view cibRegion, std::string_view solution,
                           std::string_view grid, const PuzStrings& s, bool withNotes) {
  Checksums k{};
  k.cib = checksum(cibRegion, 0);
  k.file = stringsChecksum(s, withNotes, checksum(grid, checksum(solution, k.cib)));
  const uint16_t parts[4] = {k.cib, checksum(solution, 0), checksum(grid, 0),
                             stringsChecksum(s, withNotes, 0)};
  const char lowMask[] = "ICHE";
  const char highMask[] = "ATED";
  for (int i = 0; i < 4; ++i) {
    k.low[i] = static_cast<unsigned char>(lowMask[i] ^ (parts[i] & 0xFF));
    k.high[i] = static_cast<unsigned char>(highMask[i] ^ (parts[i] >> 8));
  }
  return k;
}

void putShort(std::string& b, size_t at, uint16_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

uint16_t getShort(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}

// One UTF-8 character as its Latin-1 byte; -1 when it is not exactly one character up to U+00FF.
int latin1Of(std::string_view ch) {
  if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) return static_cast<unsigned char>(ch[0]);
  if (ch.size() == 2) {
    const auto b0 = static_cast<unsigned char>(ch[0]);
    const auto b1 = static_cast<unsigned char>(ch[1]);
    if ((b0 == 0xC2 || b0 == 0xC3) && (b1 & 0xC0) == 0x80) return ((b0 & 0x1F) << 6) | (b1 & 0x3F);
  }
  return -1;
}

std::string latin1ToUtf8(unsigned char b) {
  if (b < 0x80) return std::string(1, static_cast<char>(b));
  return {static_cast<char>(0xC0 | (b >> 6)), static_cast<char>(0x80 | (b & 0x3F))};
}

std::string titleToLatin1(std::string_view title) {
  std::vector<std::string> chars;
  if (!utf8Characters(title, chars)) return std::string(title.size(), '?');
  std::string out;
  for (const std::string& ch : chars) {
    const int b = latin1Of(ch);
    out.push_back(b <= 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

// The words in .puz clue order: by number, across before down.
std::vector<OpenSlot> clueOrder(const OpenCrossword& cw) {
  std::vector<OpenSlot> slots = numberSlots(cw);
  // A number starts at most one across and one down word, so this order is total.
  std::sort(slots.begin(), slots.end(), [](const OpenSlot& a, const OpenSlot& b) {
    return a.number != b.number ? a.number < b.number : a.across && !b.across;
  });
  return slots;
}

}  // namespace

bool writePuz(const OpenCrossword& cw, std::string& bytes, std::string& error) {
  if (cw.width < 1 || cw.height < 1 || cw.width > 255 || cw.height > 255) {
    error = "the .puz format holds 1 to 255 squares each way";
    return false;
  }
  std::string solution;
  std::string grid;
  for (int r = 0; r < cw.height; ++r) {
    for (int c = 0; c < cw.width; ++c) {
      const OpenSquare& sq = cw.at(c, r);
      if (sq.block) {
        solution.push_back('.');
        grid.push_back('.');
        continue;
      }
      if (sq.solution.empty()) {
        error = "the .puz format needs the letter of every square; " + cellName(c, r) +
                " has none";
        return false;
      }
      const int letter = latin1Of(sq.solution);
      if (letter <= 0x20 || letter == '.' || letter == '-') {
        error = "the .puz format (Latin-1) cannot carry '" + sq.solution + "' at " +
                cellName(c, r);
        return false;
      }
      solution.push_back(static_cast<char>(letter));
      const int given = sq.given.empty() ? '-' : latin1Of(sq.given);
      grid.push_back(given <= 0x20 || given == '.' ? '-' : static_cast<char>(given));
    }
  }
  const std::vector<OpenSlot> slots = clueOrder(cw);
  if (slots.size() > 0xFFFF) {
    error = "too many words for the .puz format";
    return false;
  }
  PuzStrings s;
  s.title = titleToLatin1(cw.title);
  for (const OpenSlot& slot : slots) s.clues.push_back(placeholderClue(slot));

  std::string out(kHeaderSize, '\0');
  std::memcpy(&out[0x02], kMagic, sizeof kMagic);
  std::memcpy(&out[0x18], "1.3", 4);
  out[0x2C] = static_cast<char>(cw.width);
  out[0x2D] = static_cast<char>(cw.height);
  putShort(out, 0x2E, static_cast<uint16_t>(slots.size()));
  putShort(out, 0x30, 1);
  putShort(out, 0x32, 0);
  const Checksums k = computeChecksums(std::string_view(out).substr(0x2C, 8), solution, grid, s,
                                       true);
  putShort(out, 0x00, k.file);
  putShort(out, 0x0E, k.cib);
  for (int i = 0; i < 4; ++i) {
    out[static_cast<size_t>(0x10 + i)] = static_cast<char>(k.low[i]);
    out[static_cast<size_t>(0x14 + i)] = static_cast<char>(k.high[i]);
  }
  out += solution;
  out += grid;
  for (const std::string* t : {&s.title, &s.author, &s.copyright}) out += *t + '\0';
  for (const std::string& clue : s.clues) out += clue + '\0';
  out += s.notes + '\0';
  bytes = std::move(out);
  return true;
}

bool readPuz(std::string_view bytes, OpenCrossword& out, std::string& error) {
  const size_t magicAt = bytes.find(std::string_view(kMagic, sizeof kMagic));
  if (magicAt == std::string_view::npos || magicAt < 2) {
    error = bytes.size() < kHeaderSize
                ? "the file is cut short: the header needs " + std::to_string(kHeaderSize) +
                      " bytes, the file has " + std::to_string(bytes.size())
                : std::string("not a .puz file (no ACROSS&DOWN mark)");
    return false;
  }
  bytes = bytes.substr(magicAt - 2);
  if (bytes.size() < kHeaderSize) {
    error = "the file is cut short: the header needs " + std::to_string(kHeaderSize) +
            " bytes, the file has " + std::to_string(bytes.size());
    return false;
  }
  const int width = static_cast<unsigned char>(bytes[0x2C]);
  const int height = static_cast<unsigned char>(bytes[0x2D]);
  if (width == 0 || height == 0) {
    error = "the header gives " + std::to_string(width) + " x " + std::to_string(height) +
            " squares";
    return false;
  }
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (bytes.size() < kHeaderSize + 2 * cells) {
    error = "the file is cut short: a " + std::to_string(width) + " x " + std::to_string(height) +
            " grid needs " + std::to_string(kHeaderSize + 2 * cells) + " bytes before its texts, " +
            "the file has " + std::to_string(bytes.size());
    return false;
  }
  const std::string_view solution = bytes.substr(kHeaderSize, cells);
  const std::string_view grid = bytes.substr(kHeaderSize + cells, cells);
  const size_t clueCount = getShort(bytes, 0x2E);
  size_t pos = kHeaderSize + 2 * cells;
  auto readString = [&](std::string& s) {
    const size_t nul = bytes.find('\0', pos);
    if (nul == std::string_view::npos) return false;
    s = std::string(bytes.substr(pos, nul - pos));
    pos = nul + 1;
    return true;
  };
  PuzStrings s;
  const char* const names[] = {"title", "author", "copyright"};
  std::string* const fields[] = {&s.title, &s.author, &s.copyright};
  for (int i = 0; i < 3; ++i) {
    if (!readString(*fields[i])) {
      error = std::string("the file is cut short in its ") + names[i];
      return false;
    }
  }
  s.clues.resize(clueCount);
  for (size_t i = 0; i < clueCount; ++i) {
    if (!readString(s.clues[i])) {
      error = "the file is cut short in clue " + std::to_string(i + 1) + " of " +
              std::to_string(clueCount);
      return false;
    }
  }
  if (!readString(s.notes)) {
    error = "the file is cut short in its notes";
    return false;
  }

  // "1.3" and later count the notes; the version is digits, a dot and digits.
  const std::string_view version = bytes.substr(0x18, 4);
  int major = 0;
  int minor = 0;
  size_t v = 0;
  while (v < version.size() && version[v] >= '0' && version[v] <= '9')
    major = major * 10 + (version[v++] - '0');
  if (v < version.size() && version[v] == '.') {
    ++v;
    while (v < version.size() && version[v] >= '0' && version[v] <= '9')
      minor = minor * 10 + (version[v++] - '0');
  }
  const bool withNotes = major > 1 || (major == 1 && minor >= 3);
  const Checksums k = computeChecksums(bytes.substr(0x2C, 8), solution, grid, s, withNotes);
  if (k.cib != getShort(bytes, 0x0E)) {
    error = "checksum mismatch in the header (CIB): the file is damaged";
    return false;
  }
  bool maskedOk = true;
  for (int i = 0; i < 4; ++i)
    maskedOk = maskedOk && k.low[i] == static_cast<unsigned char>(bytes[static_cast<size_t>(0x10 + i)]) &&
               k.high[i] == static_cast<unsigned char>(bytes[static_cast<size_t>(0x14 + i)]);
  if (k.file != getShort(bytes, 0x00)) {
    error = "checksum mismatch over the whole file: the file is damaged";
    return false;
  }
  if (!maskedOk) {
    error = "checksum mismatch in the masked checksums: the file is damaged";
    return false;
  }

  const bool scrambled = getShort(bytes, 0x32) != 0;
  OpenCrossword cw(width, height);
  cw.title.clear();
  for (const char ch : s.title) cw.title += latin1ToUtf8(static_cast<unsigned char>(ch));
  for (size_t i = 0; i < cells; ++i) {
    OpenSquare& sq = cw.squares[i];
    const auto letter = static_cast<unsigned char>(solution[i]);
    const auto state = static_cast<unsigned char>(grid[i]);
    if (letter == '.') {
      sq.block = true;
      continue;
    }
    if (!scrambled) sq.solution = latin1ToUtf8(letter);
    if (state != '-' && state != '.' && state > 0x20) sq.given = latin1ToUtf8(state);
  }
  const size_t words = numberSlots(cw).size();
  if (words != clueCount) {
    error = "the file holds " + std::to_string(clueCount) + " clues but its grid has " +
            std::to_string(words) + " words";
    return false;
  }
  out = std::move(cw);
  return true;
}

}  // namespace ravlo
