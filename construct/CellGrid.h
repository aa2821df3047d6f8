// The crossword model: a grid of letter and clue squares with their text layout values, the
// clue-field records and the kept image section of a grid file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ground/UiPort.h"

namespace ravlo {

// Layout values for the (up to ten) text lines of a square. Operations that take a line
// number k use k = 1..10 for one line and k = 0 for "all lines" (or, for the size queries,
// line 0 stands for the first line). Numbers outside 0..10 change nothing.
struct RelaFont {
  static constexpr int kLines = 10;
  static constexpr double kDefaultHeight = 45.0;
  static constexpr double kDefaultWeight = 0.36;
  static constexpr double kDefaultOffset = -0.1;  // every line but the first
  static constexpr double kShrink = 0.98;
  static constexpr double kGrow = 1.02;
  static constexpr double kOffsetStep = 0.03;

  double height[kLines];  // percent of the square
  bool weightSet[kLines];
  double weight[kLines];  // used only where weightSet is true
  double offset[kLines];  // in square sizes
  double extra;

  RelaFont();

  // Sets line k (or all lines for k = 0) from a text size a, a weight b (0 = none) and the
  // square size c. Setting one line gives the others (10, 0, 50). Offsets go back to 0.
  // Returns false and changes nothing when the values would divide by zero.
  bool setLine(int k, double a, double b, double c);
  // Pixel offset of line k in a square of size s.
  int pixelOffset(int k, int s) const;
  // Text height of line k in a square of size s; 0 when the line has no weight set.
  int textHeight(int k, int s) const;
  // factor is kShrink or kGrow (any factor works).
  void scaleHeight(int k, double factor);
  // A line without a weight gets the default weight instead of being scaled.
  void scaleWeight(int k, double factor);
  void moveOffset(int k, double delta);
  // offset = b / a; false (nothing changed) when a is 0.
  bool setOffset(int k, double a, double b);
  void resetWeight(int k);

  // The text of the "Relafont Look-up" diagnostic for line index 0..9.
  std::string lookUpText(int index) const;
  // Shows the diagnostic of every line, one message box each.
  void lookUp(UiPort& ui) const;

  bool operator==(const RelaFont&) const = default;
};

// One square of the model. Clue text is kept to kMaxClueText characters; a letter square
// holds one letter byte, where 0 and a space both mean "blank".
struct Kpoint : RelaFont {
  static constexpr size_t kMaxClueText = 1999;

  bool textFlag = false;  // set = clue square
  char letter = 0;
  std::string text;  // clue text; empty on letter squares
  bool displayFlag1 = true;  // the square's right edge line is drawn
  bool displayFlag2 = true;  // the square's bottom edge line is drawn

  void setLetter(char ch);
  // Stops at a NUL and keeps at most kMaxClueText characters.
  void setText(std::string_view clue);
  // The letter, or 0 for a clue square.
  char letterOf() const { return textFlag ? 0 : letter; }
  bool isClue() const { return textFlag; }

  bool operator==(const Kpoint&) const = default;
};

// A clue-field record of a grid file; positions are the model's columns and rows.
struct KodeFelt : RelaFont {
  int kind = 0;
  int column = 0;
  int row = 0;

  bool operator==(const KodeFelt&) const = default;
};

// The clue-field records of a model, in file order.
class KodeFeltList {
public:
  // A record made for a square by the grid view: every line set from (12, 0, 40), offsets 0.
  KodeFelt& addForSquare(int column, int row, int kind);
  void append(const KodeFelt& record) { m_records.push_back(record); }
  // Unlinks the first record at (column, row); false when there is none.
  bool remove(int column, int row);
  void clear() { m_records.clear(); }
  const std::vector<KodeFelt>& records() const { return m_records; }
  bool empty() const { return m_records.empty(); }
  bool operator==(const KodeFeltList&) const = default;

private:
  std::vector<KodeFelt> m_records;
};

// The tokens of one IMAGES section of a grid file, kept so that a save writes them back:
// the token after the keyword, then groups of three.
struct ImageSection {
  std::vector<std::string> tokens;
  bool operator==(const ImageSection&) const = default;
};
using ImageList = std::vector<ImageSection>;

// The model: width x height squares (both 1..kMaxSide), addressed 1-based as (column, row).
class CellGrid {
public:
  static constexpr int kMaxSide = 50;

  // A grid of default squares; sizes are brought into 1..kMaxSide.
  CellGrid(int width = 10, int height = 10);

  int width() const { return m_width; }
  int height() const { return m_height; }
  static bool validSize(int width, int height) {
    return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide;
  }

  // Keeps the overlapping squares, fills new ones with defaults. False (and nothing changes)
  // outside 1..kMaxSide.
  bool resize(int width, int height);

  // Swap: square (c, r) becomes square (r, c); width and height change places.
  void swapRowsAndColumns();

  bool contains(int column, int row) const {
    return column >= 1 && column <= m_width && row >= 1 && row <= m_height;
  }
  // nullptr outside the grid.
  Kpoint* square(int column, int row);
  const Kpoint* square(int column, int row) const;

  // Letters from (column, row) rightwards / downwards up to the grid edge or a square whose
  // letter is 0, a space, '#' or byte 127.
  std::string rowText(int column, int row) const;
  std::string columnText(int column, int row) const;

  bool operator==(const CellGrid&) const = default;

private:
  int m_width;
  int m_height;
  std::vector<Kpoint> m_cells;  // column by column, height squares each
};

}  // namespace ravlo
