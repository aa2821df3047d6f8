// The crossword model: squares, their text layout values and the clue-field records.
#include "CellGrid.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace ravlo {

namespace {

// The line indices an operation on line number k touches: k = 0 means all of them.
struct LineRange {
  int first;
  int last;  // exclusive; first == last when k is out of range
};

// Line number k becomes a half-open index range. For example, k = 3 gives {2, 3} and k = 0 gives
// {0, 10}. Any k outside 0..10, such as 11 or -1, gives {0, 0}, so the loops of the callers run
// zero times and change nothing.
LineRange linesOf(int k) {
  if (k == 0) return {0, RelaFont::kLines};
  if (k >= 1 && k <= RelaFont::kLines) return {k - 1, k};
  return {0, 0};
}

// The index a size query of line k reads; -1 when there is no such line.
int queryIndex(int k) {
  // A size query for k = 0 reads the first line, the same as k = 1, rather than all lines.
  if (k == 0) return 0;
  if (k >= 1 && k <= RelaFont::kLines) return k - 1;
  return -1;
}

// Values read from files or made by repeated scaling can be anything; a pixel count must not
// be made from a value that no int can hold.
int toPixels(double v) {
  // NaN and infinities give 0, and values beyond int saturate at its limits, because casting such
  // a double to int would be undefined behaviour.
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

RelaFont::RelaFont() : extra(0.0) {
  for (int i = 0; i < kLines; ++i) {
    height[i] = kDefaultHeight;
    weightSet[i] = false;
    weight[i] = kDefaultWeight;
    offset[i] = i == 0 ? 0.0 : kDefaultOffset;
  }
}

bool RelaFont::setLine(int k, double a, double b, double c) {
  const LineRange r = linesOf(k);
  if (r.first == r.last) return false;
  // Both checks run before any line is touched, so a false return leaves every line as it was. c =
  // 0 would divide the height, and a = 0 with a weight would divide the weight.
  if (c == 0.0 || (b != 0.0 && a == 0.0)) return false;
  auto set = [this](int i, double a, double b, double c) {
    // Worked example: a = 12 and c = 40 give a height of 30 percent, and b = 6 then gives a weight
    // of 0.5.
    height[i] = a * 100.0 / c;
    if (b != 0.0) {
      weightSet[i] = true;
      weight[i] = b / a;
    } else {
      weightSet[i] = false;
      weight[i] = kDefaultWeight;
    }
  };
  for (int i = 0; i < kLines; ++i) {
    if (i >= r.first && i < r.last)
      set(i, a, b, c);
    else
      set(i, 10.0, 0.0, 50.0);
    // Every line's offset is reset, not only the lines that were set.
    offset[i] = 0.0;
  }
  return true;
}

int RelaFont::pixelOffset(int k, int s) const {
  const int i = queryIndex(k);
  // The product is truncated toward zero. For example, s = 40 with offset -0.1 gives -4.
  return i < 0 ? 0 : toPixels(s * offset[i]);
}

int RelaFont::textHeight(int k, int s) const {
  const int i = queryIndex(k);
  if (i < 0 || !weightSet[i]) return 0;
  // Rounds half up. For example, s = 40, height 30 and weight 0.5 give 6.0, and floor(6.5) is 6.
  return toPixels(std::floor(s * height[i] * 0.01 * weight[i] + 0.5));
}

void RelaFont::scaleHeight(int k, double factor) {
  const LineRange r = linesOf(k);
  for (int i = r.first; i < r.last; ++i) height[i] *= factor;
}

void RelaFont::scaleWeight(int k, double factor) {
  const LineRange r = linesOf(k);
  for (int i = r.first; i < r.last; ++i) {
    // The first scale of an unweighted line only switches its weight on at the default and does
    // not multiply it.
    if (weightSet[i]) {
      weight[i] *= factor;
    } else {
      weightSet[i] = true;
      weight[i] = kDefaultWeight;
    }
  }
}

void RelaFont::moveOffset(int k, double delta) {
  const LineRange r = linesOf(k);
  for (int i = r.first; i < r.last; ++i) offset[i] += delta;
}

bool RelaFont::setOffset(int k, double a, double b) {
  const LineRange r = linesOf(k);
  if (r.first == r.last || a == 0.0) return false;
  for (int i = r.first; i < r.last; ++i) offset[i] = b / a;
  return true;
}

void RelaFont::resetWeight(int k) {
  const LineRange r = linesOf(k);
  for (int i = r.first; i < r.last; ++i) {
    weightSet[i] = false;
    weight[i] = kDefaultWeight;
  }
}

std::string RelaFont::lookUpText(int index) const {
  if (index < 0 || index >= kLines) return {};
  // A %lf of a huge value has over 300 digits.
  char buf[1400];
  std::snprintf(buf, sizeof buf, "Lin: %d, Hoj:%lf\nV\xE6gt:%lf\ndefv\xE6gt:%d\nOp:%lf", index,
                height[index], weight[index], weightSet[index] ? 1 : 0, offset[index]);
  return buf;
}

void RelaFont::lookUp(UiPort& ui) const {
  // One message box per line, ten in all, shown in line order.
  for (int i = 0; i < kLines; ++i) ui.message(lookUpText(i), "Relafont Look-up");
}

void Kpoint::setLetter(char ch) {
  // Clears the clue state so that letterOf() returns this letter again.
  textFlag = false;
  letter = ch;
  text.clear();
}

void Kpoint::setText(std::string_view clue) {
  textFlag = true;
  letter = 0;
  const size_t nul = clue.find('\0');
  // Cutting at the first NUL keeps embedded terminators out of the stored text.
  if (nul != std::string_view::npos) clue = clue.substr(0, nul);
  if (clue.size() > kMaxClueText) clue = clue.substr(0, kMaxClueText);
  text.assign(clue);
}

KodeFelt& KodeFeltList::addForSquare(int column, int row, int kind) {
  KodeFelt k;
  k.column = column;
  k.row = row;
  k.kind = kind;
  // With k = 0 every line gets a height of 30 percent, no weight and an offset of 0.
  k.setLine(0, 12.0, 0.0, 40.0);
  m_records.push_back(k);
  // The returned reference lives in the vector, so the next append or addForSquare may invalidate
  // it.
  return m_records.back();
}

bool KodeFeltList::remove(int column, int row) {
  for (auto it = m_records.begin(); it != m_records.end(); ++it) {
    if (it->column == column && it->row == row) {
      // Only the first match is erased, and any duplicate records at the same square remain.
      m_records.erase(it);
      return true;
    }
  }
  return false;
}

namespace {
// Clamps the side, for example 0 becomes 1 and 70 becomes 50.
int clampSide(int n) { return n < 1 ? 1 : (n > CellGrid::kMaxSide ? CellGrid::kMaxSide : n); }
}  // namespace

CellGrid::CellGrid(int width, int height)
    : m_width(clampSide(width)),
      m_height(clampSide(height)),
      m_cells(static_cast<size_t>(m_width) * static_cast<size_t>(m_height)) {}

bool CellGrid::resize(int width, int height) {
  if (!validSize(width, height)) return false;
  std::vector<Kpoint> cells(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int c = 0; c < width && c < m_width; ++c)
    for (int r = 0; r < height && r < m_height; ++r)
      cells[static_cast<size_t>(c) * height + r] = m_cells[static_cast<size_t>(c) * m_height + r];
  m_cells = std::move(cells);
  m_width = width;
  m_height = height;
  return true;
}

Kpoint* CellGrid::square(int column, int row) {
  if (!contains(column, row)) return nullptr;
  // Converts 1-based (column, row) to the column-major index, for example (2, 3) at height 10
  // gives 1*10 + 2 = 12.
  return &m_cells[static_cast<size_t>(column - 1) * m_height + (row - 1)];
}

const Kpoint* CellGrid::square(int column, int row) const {
  if (!contains(column, row)) return nullptr;
  return &m_cells[static_cast<size_t>(column - 1) * m_height + (row - 1)];
}

namespace {
// A clue square ends a run too, since its letterOf() is 0.
bool endsText(char ch) { return ch == 0 || ch == ' ' || ch == '#' || ch == 127; }
}  // namespace

std::string CellGrid::rowText(int column, int row) const {
  std::string out;
  // The loop also stops at the grid edge, because square() returns nullptr there.
  for (const Kpoint* k = square(column, row); k && !endsText(k->letterOf());
       k = square(++column, row))
    out.push_back(k->letterOf());
  return out;
}

std::string CellGrid::columnText(int column, int row) const {
  std::string out;
  for (const Kpoint* k = square(column, row); k && !endsText(k->letterOf());
       k = square(column, ++row))
    out.push_back(k->letterOf());
  return out;
}

void CellGrid::swapRowsAndColumns() {
  // Both sides are already in 1..kMaxSide, so the clamping in the constructor keeps them
  // unchanged.
  CellGrid swapped(m_height, m_width);
  for (int c = 1; c <= m_width; ++c)
    for (int r = 1; r <= m_height; ++r) *swapped.square(r, c) = *square(c, r);
  *this = std::move(swapped);
}

}  // namespace ravlo
