// Grid files (.ktd) in their structured and picture forms, read into and written from a
// GUI-free grid document.
#pragma once

#include <string>
#include <string_view>

#include "construct/CellGrid.h"
#include "ground/UiPort.h"

namespace ravlo {

class Language;

// What a grid window owns of a grid file: the model (which carries its width and height),
// the clue-field records and the image sections of the last file read, and two flags.
struct GridDocument {
  CellGrid grid;
  KodeFeltList kodeFelter;
  ImageList images;
  bool modified = false;  // set by edits and builds
  bool untitled = true;   // set by a new view and by an all-letters build

  int width() const { return grid.width(); }
  int height() const { return grid.height(); }
};

// Files larger than this are not grid files (the largest model with the longest clue texts is a
// few megabytes) and are refused like a bad header.
inline constexpr size_t kMaxGridFileBytes = 64u * 1024u * 1024u;

// Reads a grid file into doc. The picture form maps letters through the language's
// display-letter table. On any refusal doc is left exactly as it was and the result is false:
//   - the file cannot be opened: its path titled "Error" (stop icon);
//   - bad header, a size outside 1..50, a file ending inside a row of the structured form or
//     before the last row of the picture form, or a malformed number in a cell record:
//     "Suspicious input\nStops" titled "Warning".
// An unknown cell keyword shows ">>%s<< strlen %d" titled "Unknown string i struct Kpoint" and
// skips the rest of that cell's line; the cell keeps what the model had there. On success the
// clue-field records and image sections are those of this file alone and both flags are cleared.
bool loadGridFile(GridDocument& doc, const std::string& path, const Language& language,
                  UiPort& ui);
// The same from bytes already in memory (no open-failure case).
bool parseGridFile(GridDocument& doc, std::string_view bytes, const Language& language,
                   UiPort& ui);

// Writes the structured form. The file is written whole or not at all: on failure
// "Cannot open %s" titled "Error" (stop icon), the old file and doc stay as they were.
// On success both flags are cleared.
bool saveGridFile(GridDocument& doc, const std::string& path, UiPort& ui);
// The bytes saveGridFile writes.
std::string formatGridFile(const GridDocument& doc);

}  // namespace ravlo
