// The crossword the open formats share, its numbering, the passage to and from the program's
// grids, plain text grids, and whole-file export and import.
//
// Plain text grid (import only; UTF-8 when the bytes are valid UTF-8 with a multi-byte
// character, Windows-1252 otherwise; a UTF-8 byte order mark is skipped):
//
// | part          | content                                                               |
// |---------------|-----------------------------------------------------------------------|
// | header line   | optional: width and height (decimal, blank- or TAB-separated) as in  |
// |               | a grid file's picture form; then exactly `height` rows must follow,  |
// |               | each `width` squares long; lines after them are not read             |
// | rows          | one line per grid row ("\n" or "\r\n"); without a header every line  |
// |               | up to the first empty one after the rows is a row, all equally long  |
// | '#'           | block (clue square)                                                   |
// | '.', 0xDB     | empty letter square (0xDB only in Windows-1252 text)                  |
// | '+', 0xA5     | the letter Ø (the picture form's old spellings; Windows-1252 only)   |
// | other         | a letter, upper-cased and checked against the language on import     |
#include "construct/OpenCrossword.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ground/FileWriter.h"
#include "construct/GridFile.h"
#include "construct/IpuzFormat.h"
#include "construct/PuzFormat.h"
#include "construct/XdFormat.h"
#include "ground/Win1252.h"
#include "vocab/Alphabet.h"

namespace ravlo {
namespace fs = std::filesystem;

namespace {

// Converts 0-based indices to the 1-based names used in messages: column 0, row 2 gives "column 1,
// row 3".
std::string squareName(int column, int row) {
  return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

// Changes only A to Z, so bytes above 0x7F stay as they are and extension matching ignores case
// only for ASCII.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerAscii(std::string_view s) {
  std::string out;
  for (char c : s) out.push_back(lowerAscii(c));
  return out;
}

// The letter of one Windows-1252 byte as the language writes it in a grid, or 0.
unsigned char gridLetter(unsigned char byte, const Language& language) {
  // A result of 0 means the language has no display letter for this byte. Callers treat that as
  // "not a letter".
  return language.displayLetter(byte);
}

// The UI port speaks Windows-1252; what that cannot hold stays as it is.
std::string forUi(const std::string& utf8) {
  // When the text cannot be converted, the UTF-8 bytes go to the UI unchanged.
  std::string out;
  return utf8ToWin1252(utf8, out) ? out : utf8;
}

// Accepts exactly two unsigned decimal numbers, with blanks or tabs around and between them and
// nothing else on the line. "15\t10" gives width 15 and height 10. "15", "15 10 x" and "-3 4" are
// refused. A number is cut off after 6 digits, and a seventh digit then fails the check that
// follows, so each value stays below 1000000 and the cast to int is exact. The range itself is
// checked by the callers.
bool readHeader(std::string_view line, int& width, int& height) {
  int values[2] = {0, 0};
  size_t i = 0;
  for (int v = 0; v < 2; ++v) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    long n = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - start < 6)
      n = n * 10 + (line[i++] - '0');
    if (i == start || (i < line.size() && line[i] >= '0' && line[i] <= '9')) return false;
    values[v] = static_cast<int>(n);
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i != line.size()) return false;
  width = values[0];
  height = values[1];
  return true;
}

}  // namespace

// Splits the text into characters by the length its lead byte announces. A bad lead byte, a
// sequence cut off by the end, or a following byte outside 0x80 to 0xBF makes it return false.
// Each element of `out` holds one character's bytes.
bool utf8Characters(std::string_view text, std::vector<std::string>& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
               : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    out.emplace_back(text.substr(i, len));
    i += len;
  }
  return true;
}

// Numbers squares in row-major order. A letter square gets the next number when it starts an
// across or a down run of at least two letter squares, so a letter standing alone gets none. A
// square that starts both runs gives its one number to both slots. The result lists all across
// slots and then all down slots, each group in number order.
std::vector<OpenSlot> numberSlots(const OpenCrossword& cw) {
  std::vector<OpenSlot> across;
  std::vector<OpenSlot> down;
  int number = 0;
  for (int r = 0; r < cw.height; ++r) {
    for (int c = 0; c < cw.width; ++c) {
      if (!cw.isLetter(c, r)) continue;
      const bool startsAcross = !cw.isLetter(c - 1, r) && cw.isLetter(c + 1, r);
      const bool startsDown = !cw.isLetter(c, r - 1) && cw.isLetter(c, r + 1);
      if (!startsAcross && !startsDown) continue;
      ++number;
      if (startsAcross) {
        int len = 0;
        while (cw.isLetter(c + len, r)) ++len;
        across.push_back({number, c, r, true, len});
      }
      if (startsDown) {
        int len = 0;
        while (cw.isLetter(c, r + len)) ++len;
        down.push_back({number, c, r, false, len});
      }
    }
  }
  across.insert(across.end(), down.begin(), down.end());
  return across;
}

// Indexes squares as row * width + column, with 0 for unnumbered squares. These are the numbers
// writeIpuz puts in the puzzle cells.
std::vector<int> squareNumbers(const OpenCrossword& cw) {
  std::vector<int> numbers(cw.squares.size(), 0);
  for (const OpenSlot& s : numberSlots(cw))
    numbers[static_cast<size_t>(s.row * cw.width + s.column)] = s.number;
  return numbers;
}

// Joins the solution texts of the slot's squares. An empty solution adds nothing, so the answer
// can be shorter than `length`.
std::string slotAnswer(const OpenCrossword& cw, const OpenSlot& slot) {
  std::string answer;
  for (int i = 0; i < slot.length; ++i)
    answer += slot.across ? cw.at(slot.column + i, slot.row).solution
                          : cw.at(slot.column, slot.row + i).solution;
  return answer;
}

std::string placeholderClue(const OpenSlot& slot) {
  return std::to_string(slot.number) + (slot.across ? " Across" : " Down");
}

// Accepts the name with or without a leading dot and in any ASCII case, so ".IPUZ" and "ipuz" both
// give Ipuz.
std::optional<OpenFormat> openFormatFromName(std::string_view name) {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  const std::string n = lowerAscii(name);
  if (n == "ipuz") return OpenFormat::Ipuz;
  if (n == "xd") return OpenFormat::Xd;
  if (n == "puz") return OpenFormat::Puz;
  return std::nullopt;
}

std::string_view openFormatExtension(OpenFormat format) {
  switch (format) {
    case OpenFormat::Ipuz: return ".ipuz";
    case OpenFormat::Xd: return ".xd";
    case OpenFormat::Puz: return ".puz";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

std::optional<OpenFormat> openFormatFromPath(std::string_view path) {
  // extension() includes the dot, which openFormatFromName strips; a path without an extension
  // gives nullopt.
  const std::string ext = fs::path(std::string(path)).extension().string();
  return ext.empty() ? std::nullopt : openFormatFromName(ext);
}

// Unlike the export formats, this also recognizes .txt, since plain text grids are read but never
// written.
std::optional<GridSource> gridSourceFromPath(std::string_view path) {
  const std::string ext = lowerAscii(fs::path(std::string(path)).extension().string());
  if (ext == ".ipuz") return GridSource::Ipuz;
  if (ext == ".xd") return GridSource::Xd;
  if (ext == ".puz") return GridSource::Puz;
  if (ext == ".txt") return GridSource::Text;
  return std::nullopt;
}

// Drops the directory, and drops the extension only when it is .ktd or .txt (in any case). So
// "dir/Week.KTD" gives "Week", while "a.ipuz" keeps its extension.
std::string titleFromPath(std::string_view path) {
  std::string name = fs::path(std::string(path)).filename().string();
  const std::string ext = lowerAscii(fs::path(name).extension().string());
  if (ext == ".ktd" || ext == ".txt") name.resize(name.size() - ext.size());
  return name;
}

// Model squares are addressed from 1, crossword squares from 0, hence c + 1 and r + 1. Clue
// squares become blocks. Letters pass through the language's display letters into UTF-8. Squares
// holding 0 or a space are counted across the whole grid, so the message can give both the number
// of empty squares and where the first one is. `out` is assigned only on success.
bool crosswordFromGrid(const CellGrid& grid, const Language& language, std::string title,
                       OpenCrossword& out, std::string& error) {
  OpenCrossword cw(grid.width(), grid.height());
  cw.title = std::move(title);
  int empty = 0;
  std::string firstEmpty;
  for (int r = 0; r < grid.height(); ++r) {
    for (int c = 0; c < grid.width(); ++c) {
      const Kpoint& k = *grid.square(c + 1, r + 1);
      OpenSquare& sq = cw.at(c, r);
      if (k.isClue()) {
        sq.block = true;
        continue;
      }
      const auto byte = static_cast<unsigned char>(k.letter);
      if (byte == 0 || byte == ' ') {
        if (empty++ == 0) firstEmpty = squareName(c, r);
        continue;
      }
      const unsigned char letter = gridLetter(byte, language);
      // A byte the language does not display stops the conversion at once, naming the square.
      if (letter == 0) {
        error = squareName(c, r) + " holds '" + win1252ToUtf8(std::string(1, k.letter)) +
                "', which is no letter of " + Language::name(language.id());
        return false;
      }
      sq.solution = win1252ToUtf8(std::string(1, static_cast<char>(letter)));
    }
  }
  if (empty > 0) {
    error = std::to_string(empty) + (empty == 1 ? " letter square is" : " letter squares are") +
            " empty (the first at " + firstEmpty + "); only a filled crossword can be exported";
    return false;
  }
  out = std::move(cw);
  return true;
}

// The grid size is checked before any square is read. With ImportLetters::Solution a square takes
// its solution when it has one and its given letter otherwise; in the other mode it takes only the
// given letter. A square with no text gets a space.
bool gridFromCrossword(const OpenCrossword& cw, const Language& language, ImportLetters letters,
                       CellGrid& out, std::string& error) {
  if (!CellGrid::validSize(cw.width, cw.height)) {
    error = "the grid is " + std::to_string(cw.width) + " x " + std::to_string(cw.height) +
            " squares; a model has 1 to " + std::to_string(CellGrid::kMaxSide) + " each way";
    return false;
  }
  CellGrid grid(cw.width, cw.height);
  for (int r = 0; r < cw.height; ++r) {
    for (int c = 0; c < cw.width; ++c) {
      const OpenSquare& sq = cw.at(c, r);
      Kpoint& k = *grid.square(c + 1, r + 1);
      if (sq.block) {
        k.setText("");
        continue;
      }
      const std::string& text =
          letters == ImportLetters::Solution && !sq.solution.empty() ? sq.solution : sq.given;
      if (text.empty()) {
        k.setLetter(' ');
        continue;
      }
      std::string byte;
      // The text must convert to exactly one Windows-1252 byte. "Ø" becomes one byte and passes,
      // while a two-letter entry such as "TH" becomes two bytes and is refused.
      const unsigned char letter =
          utf8ToWin1252(text, byte) && byte.size() == 1
              ? gridLetter(static_cast<unsigned char>(byte[0]), language)
              : 0;
      // 0xDB marks an empty square in the picture form, so a letter that reads as it cannot be
      // written there.
      if (letter == 0 || letter == 0xDB) {
        error = squareName(c, r) + " holds '" + text + "', which is no letter of " +
                Language::name(language.id());
        return false;
      }
      k.setLetter(static_cast<char>(letter));
    }
  }
  out = std::move(grid);
  return true;
}

// Writes the header width TAB height, then one line per row: '#' for a clue square, 0xDB for an
// empty square, and the letter byte otherwise. A 2 x 1 model with a clue square and A gives
// "2\t1\n#A\n".
std::string formatPictureModel(const CellGrid& grid) {
  std::string out = std::to_string(grid.width()) + "\t" + std::to_string(grid.height()) + "\n";
  for (int r = 1; r <= grid.height(); ++r) {
    for (int c = 1; c <= grid.width(); ++c) {
      const Kpoint& k = *grid.square(c, r);
      if (k.isClue())
        out.push_back('#');
      else if (k.letter == 0 || k.letter == ' ')
        out.push_back('\xDB');
      else
        out.push_back(k.letter);
    }
    out.push_back('\n');
  }
  return out;
}

bool encodeCrossword(const OpenCrossword& cw, OpenFormat format, std::string& bytes,
                     std::string& error) {
  // Writing ipuz cannot fail, while the xd and puz writers may refuse a crossword with an error.
  switch (format) {
    case OpenFormat::Ipuz:
      bytes = writeIpuz(cw);
      return true;
    case OpenFormat::Xd:
      return writeXd(cw, bytes, error);
    case OpenFormat::Puz:
      return writePuz(cw, bytes, error);
  }
  // Reached only for a value outside the enumerators.
  return false;
}

bool decodeCrossword(std::string_view bytes, GridSource source, OpenCrossword& out,
                     std::string& error) {
  switch (source) {
    case GridSource::Ipuz: return readIpuz(bytes, out, error);
    case GridSource::Xd: return readXd(bytes, out, error);
    case GridSource::Puz: return readPuz(bytes, out, error);
    case GridSource::Text: return readTextGrid(bytes, out, error);
  }
  return false;
}

// The encoding is decided once for the whole file. Lines are split at '\n' with one trailing '\r'
// removed, and leading empty lines are skipped before the header test.
bool readTextGrid(std::string_view bytes, OpenCrossword& out, std::string& error) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const bool utf8 = looksLikeUtf8(bytes);
  std::vector<std::string_view> lines;
  for (size_t pos = 0; pos < bytes.size();) {
    size_t end = bytes.find('\n', pos);
    const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = next;
  }
  size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  if (first == lines.size()) {
    error = "the file holds no grid";
    return false;
  }
  int width = -1;
  int height = -1;
  const bool header = readHeader(lines[first], width, height);
  std::vector<std::string_view> rows;
  if (header) {
    if (!CellGrid::validSize(width, height)) {
      error = "the header gives " + std::to_string(width) + " x " + std::to_string(height) +
              " squares; a model has 1 to " + std::to_string(CellGrid::kMaxSide) + " each way";
      return false;
    }
    for (size_t i = first + 1; i < lines.size() && rows.size() < static_cast<size_t>(height); ++i)
      rows.push_back(lines[i]);
    // A file that ends with its line break has one empty piece after it, which is no row.
    if (rows.size() < static_cast<size_t>(height)) {
      error = "the header gives " + std::to_string(height) + " rows but the file holds " +
              std::to_string(rows.size());
      return false;
    }
  } else {
    // Without a header, the rows are the run of non-empty lines. Past the first empty line only
    // empty lines may follow, so "AB\n\nCD" is refused as "row 2 is empty".
    size_t i = first;
    while (i < lines.size() && !lines[i].empty()) rows.push_back(lines[i++]);
    while (i < lines.size() && lines[i].empty()) ++i;
    if (i < lines.size()) {
      error = "row " + std::to_string(rows.size() + 1) +
              " is empty; the grid must be one block of equally long rows";
      return false;
    }
  }
  // This limit matters only for files without a header; with a header, validSize has already
  // bounded the row count.
  if (rows.size() > static_cast<size_t>(CellGrid::kMaxSide)) {
    error = "the grid has " + std::to_string(rows.size()) + " rows; a model has at most " +
            std::to_string(CellGrid::kMaxSide);
    return false;
  }
  std::vector<std::vector<std::string>> cells;
  std::vector<bool> blankByte;
  for (size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> chars;
    if (utf8) {
      if (!utf8Characters(rows[r], chars)) {
        error = "row " + std::to_string(r + 1) + " is not valid UTF-8";
        return false;
      }
    } else {
      // In Windows-1252 each byte is one square. The picture form's empty marker becomes '.', and
      // both spellings of Ø become the UTF-8 letter.
      for (const char b : rows[r]) {
        const auto u = static_cast<unsigned char>(b);
        if (u == 0xDB)
          chars.emplace_back(".");
        else if (u == '+' || u == 0xA5)
          chars.push_back(win1252ToUtf8("\xD8"));
        else
          chars.push_back(win1252ToUtf8(std::string(1, b)));
      }
    }
    // With a header the width comes from it; without one, row 1 sets the length every later row
    // must match.
    const int expected = header ? width : cells.empty() ? static_cast<int>(chars.size())
                                                        : static_cast<int>(cells[0].size());
    if (static_cast<int>(chars.size()) != expected) {
      error = "row " + std::to_string(r + 1) + " has " + std::to_string(chars.size()) +
              " squares but " + (header ? "the header gives " : "row 1 has ") +
              std::to_string(expected) + "; the grid must be rectangular";
      return false;
    }
    if (expected > CellGrid::kMaxSide) {
      error = "the grid is " + std::to_string(expected) + " squares wide; a model has at most " +
              std::to_string(CellGrid::kMaxSide);
      return false;
    }
    cells.push_back(std::move(chars));
  }
  OpenCrossword cw(static_cast<int>(cells[0].size()), static_cast<int>(cells.size()));
  if (cw.width == 0) {
    error = "the file holds no grid";
    return false;
  }
  for (int r = 0; r < cw.height; ++r) {
    for (int c = 0; c < cw.width; ++c) {
      const std::string& ch = cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      OpenSquare& sq = cw.at(c, r);
      // '#' is a block and '.' an empty square. Any other character becomes both the solution and
      // the given letter, so either ImportLetters mode takes it.
      if (ch == "#") {
        sq.block = true;
      } else if (ch != ".") {
        sq.solution = ch;
        sq.given = ch;
      }
    }
  }
  out = std::move(cw);
  return true;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  // `error` is set only on failure and otherwise left untouched.
  const WriteResult written = writeFileAtomically(path, bytes);
  if (!written) error = written.error;
  return static_cast<bool>(written);
}

bool exportGridFile(const CellGrid& grid, const Language& language, OpenFormat format,
                    const std::string& title, const std::string& path, UiPort& ui) {
  OpenCrossword cw;
  std::string bytes;
  std::string error;
  // The three steps run in order and stop at the first failure. Its message is shown in one
  // "Export" dialog, converted for the UI.
  if (!crosswordFromGrid(grid, language, title, cw, error) ||
      !encodeCrossword(cw, format, bytes, error) || !writeWholeFile(path, bytes, error)) {
    ui.message(forUi(error), "Export", Buttons::Ok, Icon::Stop);
    return false;
  }
  return true;
}

namespace {

// Reads a whole file of at most `limit` bytes; false with `error` otherwise ("cannot open PATH:
// REASON", the reason in the system's words).
bool readWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string& error) {
  const auto fail = [&](const char* what, int err) {
    // Builds messages of the form "WHAT PATH: REASON", with the reason given by strerror for the
    // error number.
    error = std::string(what) + " " + path + ": " + std::strerror(err);
    return false;
  };
  std::error_code ec;
  // Directories are refused before fopen, with the reason EISDIR, so they never reach the read
  // loop.
  if (fs::is_directory(path, ec)) return fail("cannot open", EISDIR);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fail("cannot open", errno);
  bytes.clear();
  char buf[65536];
  size_t n = 0;
  // Reads in 64 KiB chunks and stops as soon as the total passes `limit`, so at most one chunk
  // beyond the limit is held.
  while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) {
    bytes.append(buf, n);
    if (bytes.size() > limit) {
      std::fclose(file);
      error = path + ": too large for a crossword grid";
      return false;
    }
  }
  // Uses errno when the read failed, or EIO when errno is 0.
  const int readError = std::ferror(file) ? (errno ? errno : EIO) : 0;
  std::fclose(file);
  if (readError != 0) return fail("cannot read", readError);
  return true;
}

// In the picture form every byte that is not a letter of the language reads as a clue square.
// A byte above 0x7F or an ASCII letter there is a letter of some language, so reading it as a
// clue square would export a different crossword: the first such square is named instead.
bool checkPictureLetters(std::string_view bytes, const Language& language, std::string& error) {
  size_t pos = bytes.find('\n');
  const std::string_view header = bytes.substr(0, pos);
  int width = 0;
  int height = 0;
  // Without a readable header and a line after it there is nothing to check here, and the decision
  // is left to parseGridFile.
  if (!readHeader(header, width, height) || pos == std::string_view::npos) return true;
  size_t firstRow = pos + 1;
  const size_t afterHeader = bytes.find_first_not_of(" \t\r\n", firstRow);
  if (afterHeader != std::string_view::npos &&
      (bytes.substr(afterHeader, 5) == "BEGIN" || bytes.substr(afterHeader, 4) == "EGIN"))
    return true;  // the structured form keeps its letters whatever the language
  pos = firstRow;
  // Checks only the first `width` bytes of the first `height` rows. The empty marker 0xDB and the
  // old Ø byte 0xA5 are allowed, and '#', digits and other ASCII punctuation still read as clue
  // squares.
  for (int r = 0; r < height && pos < bytes.size(); ++r) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (size_t c = 0; c < line.size() && c < static_cast<size_t>(width); ++c) {
      const auto b = static_cast<unsigned char>(line[c]);
      const bool asciiLetter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
      if ((asciiLetter || b >= 0x80) && b != 0xDB && b != 0xA5 && !language.isLanguageLetter(b)) {
        error = squareName(static_cast<int>(c), r) + " holds '" +
                win1252ToUtf8(std::string(1, static_cast<char>(b))) + "', which is no letter of " +
                Language::name(language.id()) + " (is the crossword in another language?)";
        return false;
      }
    }
    pos = end + 1;
  }
  return true;
}

}  // namespace

// The letter check runs before parseGridFile because parsing would silently turn an
// out-of-language letter into a clue square. Parsing goes into a fresh document and may show its
// own dialogs through `ui`. Messages from the checks and conversions are prefixed with the input
// path; read and write errors already name their path.
bool exportFile(const std::string& inPath, const std::string& outPath, const Language& language,
                OpenFormat format, UiPort& ui, std::string& error) {
  std::string bytes;
  if (!readWholeFile(inPath, kMaxGridFileBytes, bytes, error)) return false;
  if (!checkPictureLetters(bytes, language, error)) {
    error = inPath + ": " + error;
    return false;
  }
  GridDocument doc;
  if (!parseGridFile(doc, bytes, language, ui)) {
    error = inPath + ": not a grid file that can be read";
    return false;
  }
  OpenCrossword cw;
  std::string encoded;
  if (!crosswordFromGrid(doc.grid, language, titleFromPath(inPath), cw, error) ||
      !encodeCrossword(cw, format, encoded, error)) {
    error = inPath + ": " + error;
    return false;
  }
  return writeWholeFile(outPath, encoded, error);
}

bool importGridFile(const std::string& inPath, const std::string& outPath,
                    const Language& language, ImportLetters letters, std::string& error) {
  // The input kind comes only from the file extension, and the contents are never sniffed.
  const std::optional<GridSource> source = gridSourceFromPath(inPath);
  if (!source) {
    error = inPath + ": unknown kind of grid file (use .ipuz, .xd, .puz or .txt)";
    return false;
  }
  std::string bytes;
  if (!readWholeFile(inPath, kMaxOpenFileBytes, bytes, error)) return false;
  OpenCrossword cw;
  CellGrid grid;
  if (!decodeCrossword(bytes, *source, cw, error) ||
      !gridFromCrossword(cw, language, letters, grid, error)) {
    error = inPath + ": " + error;
    return false;
  }
  // Every import is written in the picture form, whatever the source format.
  return writeWholeFile(outPath, formatPictureModel(grid), error);
}

}  // namespace ravlo
