// Crosswords in the open formats (.ipuz, .xd, .puz) and plain text grids: the crossword those
// formats share, its American numbering, the passage to and from the program's grids, and the
// export and import of whole files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "construct/CellGrid.h"
#include "ground/UiPort.h"

namespace ravlo {

class Language;

enum class OpenFormat { Ipuz, Xd, Puz };
// What import reads: the three open formats and a plain text grid.
enum class GridSource { Ipuz, Xd, Puz, Text };

// One square: a block (clue squares of the program's grids become blocks) or a letter square.
// Letters are one character in UTF-8; empty when not known.
struct OpenSquare {
  bool block = false;
  std::string solution;
  std::string given;  // shown to the solver from the start

  bool operator==(const OpenSquare&) const = default;
};

struct OpenCrossword {
  int width = 0;
  int height = 0;
  std::string title;               // UTF-8
  std::vector<OpenSquare> squares;  // row by row

  OpenCrossword() = default;
  OpenCrossword(int w, int h) : width(w), height(h), squares(static_cast<size_t>(w * h)) {}
  // 0-based column and row.
  OpenSquare& at(int column, int row) { return squares[static_cast<size_t>(row * width + column)]; }
  const OpenSquare& at(int column, int row) const {
    return squares[static_cast<size_t>(row * width + column)];
  }
  bool isLetter(int column, int row) const {
    return column >= 0 && row >= 0 && column < width && row < height && !at(column, row).block;
  }
};

// A word of two or more letter squares. Numbers go the American way: squares that start an
// across or a down word get 1, 2, 3, ... in reading order; an across word and a down word that
// start on one square share its number.
struct OpenSlot {
  int number;
  int column;  // 0-based, of the first square
  int row;
  bool across;
  int length;

  bool operator==(const OpenSlot&) const = default;
};

// Across words in reading order, then down words in reading order.
std::vector<OpenSlot> numberSlots(const OpenCrossword& crossword);
// The number of each square (row by row), 0 for none.
std::vector<int> squareNumbers(const OpenCrossword& crossword);
// The solution letters of a word (UTF-8).
std::string slotAnswer(const OpenCrossword& crossword, const OpenSlot& slot);
// "1 Across", "4 Down": the clue each word gets, since basic crosswords have none yet.
std::string placeholderClue(const OpenSlot& slot);

// Splits UTF-8 text into its characters; false on invalid UTF-8.
bool utf8Characters(std::string_view text, std::vector<std::string>& out);

// "ipuz", "xd", "puz" (also with a leading dot, any case).
std::optional<OpenFormat> openFormatFromName(std::string_view name);
// ".ipuz", ".xd", ".puz".
std::string_view openFormatExtension(OpenFormat format);
// The open format a save-as path names by its extension (.ipuz, .xd, .puz), nullopt for any
// other: the desktop program's save-as of the model it shows calls exportGridFile for these and
// saves a grid file otherwise.
std::optional<OpenFormat> openFormatFromPath(std::string_view path);
// By the extension of a path: .ipuz, .xd, .puz, .txt.
std::optional<GridSource> gridSourceFromPath(std::string_view path);

// The title an export gives a crossword read from `path`: its file name, less a ".ktd" or ".txt"
// extension (a basic crossword's extension is its height, so it stays).
std::string titleFromPath(std::string_view path);

// A grid as an open crossword: clue squares become blocks and letters go to UTF-8 through the
// language's display-letter table. Refused (false, `error` says where) when a letter square is
// empty, since the formats exist to carry a solution, or holds a byte that is no letter of the
// language.
bool crosswordFromGrid(const CellGrid& grid, const Language& language, std::string title,
                       OpenCrossword& out, std::string& error);

// Which letters an import puts into the model.
enum class ImportLetters {
  Given,     // the letters the puzzle shows from the start (the usual case: the shape alone)
  Solution,  // the whole solution where the format holds one
};

// An open crossword as a model: blocks become empty clue squares, letter squares keep the chosen
// letters as the language writes them. Refused when the size lies outside 1..50 or a letter is
// no letter of the language.
bool gridFromCrossword(const OpenCrossword& crossword, const Language& language,
                       ImportLetters letters, CellGrid& out, std::string& error);

// A model in the picture form of a grid file: "width TAB height", then one row a line with '#'
// for a clue square, 0xDB for an empty letter square and the letter otherwise.
std::string formatPictureModel(const CellGrid& grid);

// Every `error` text of these functions is UTF-8.

// The format codecs behind one call. Encoding fails only for a letter the format cannot carry.
bool encodeCrossword(const OpenCrossword& crossword, OpenFormat format, std::string& bytes,
                     std::string& error);
bool decodeCrossword(std::string_view bytes, GridSource source, OpenCrossword& out,
                     std::string& error);

// A plain text grid: either a grid file's picture form (first line "width height") or bare rows,
// in UTF-8 or Windows-1252. '#' is a block, '.' and 0xDB an empty letter square, anything else a
// letter. All rows must be equally long (and match the header when there is one).
bool readTextGrid(std::string_view bytes, OpenCrossword& out, std::string& error);

// Inputs larger than this are no crossword of at most 50 x 50 squares and are refused unread.
inline constexpr size_t kMaxOpenFileBytes = 16u * 1024u * 1024u;

// Writes bytes to a temporary file beside `path` and renames it over `path`, so that a failure
// leaves no half-written file and the old one, if any, untouched.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

// Exports a grid to `path` in `format`, titled after `title`. This is what the desktop program's
// save-as of the basic crossword it shows calls; a failure is shown through `ui` as the error
// text under the caption "Export" (stop icon) and nothing is written.
bool exportGridFile(const CellGrid& grid, const Language& language, OpenFormat format,
                    const std::string& title, const std::string& path, UiPort& ui);

// The file dialog filter of that save-as, in the application's "Text (*.x)|*.x|" form.
inline constexpr std::string_view kExportFilter =
    "ipuz crossword (*.ipuz)|*.ipuz|xd crossword (*.xd)|*.xd|Across Lite crossword (*.puz)|*.puz|";

// Reads the grid file or basic crossword at `inPath` (read as loadGridFile reads it; its own
// refusals are shown through `ui`) and writes it to `outPath` in `format`, titled after its file
// name. A picture-form file holding a byte that is no letter of the language but would be one
// of another (a Danish crossword read as English) is refused rather than exported with clue
// squares where its letters were. Any failure leaves `outPath` as it was; `error` says why.
bool exportFile(const std::string& inPath, const std::string& outPath, const Language& language,
                OpenFormat format, UiPort& ui, std::string& error);

// Reads the grid file at `inPath` (.ipuz, .xd, .puz or a .txt grid) and writes it as a model in
// picture form to `outPath`. Any failure leaves `outPath` as it was; `error` says why.
bool importGridFile(const std::string& inPath, const std::string& outPath,
                    const Language& language, ImportLetters letters, std::string& error);

}  // namespace ravlo
