// Reading and writing grid files (.ktd).
//
// Structured form (written by saveGridFile; all text Windows-1252):
//
// | field        | written as                                              | read as                                        |
// |--------------|---------------------------------------------------------|------------------------------------------------|
// | header       | width TAB height (1..50 each)                           | two whitespace-separated decimal integers      |
// | row start    | "\nBEGIN\t" row (0-based)                               | token BEGIN (or EGIN), integer 0..height-1     |
// | letter cell  | "\n\tBOGSTAV\t\"" letter byte "\""                      | keyword; skip past the first '"'; the letter   |
// |              |                                                         | byte; one byte skipped (the closing '"')       |
// |              | TAB height[0] TAB weightSet[0] TAB weight[0]            | number, integer (non-zero = set), number,      |
// |              | TAB offset[0] TAB extra                                 | number, number                                 |
// | clue cell    | "\n\tLEDEORD\t\"" clue text "\""                        | keyword; skip past the first '"'; bytes up to  |
// |              |                                                         | the next '"' are the text (at most 1999 kept)  |
// |              | for lines 0..9: TAB height TAB weightSet TAB weight     | 40 lenient numbers (below); weightSet = value  |
// |              | TAB offset                                              | non-zero                                       |
// | cell end     | TAB displayFlag1 TAB displayFlag2 (0 or 1)              | two integers (non-zero = set)                  |
// | row end      | "\nEND\t" row                                           | a token and an integer                         |
// | images       | per kept section: "\nIMAGES\t" first token, then per    | keyword, one token, then groups of three       |
// |              | group "\n\t" a TAB b TAB c                              | tokens while the third begins with '+'         |
// | clue field   | never written                                           | "KODEFELT" height[0] weightSet[0] weight[0]    |
// |              |                                                         | offset[0] extra kind column row                |
// | end          | "\n"                                                    | end of file, or any token other than KODEFELT  |
// |              |                                                         | or IMAGES after the rows                       |
//
// Numbers are written with six significant digits and always a decimal point ("%#g":
// 45.0000, 0.360000, -0.100000). A value that form would show with an exponent is written in
// plain decimals ("%#.6f") and a non-finite one as 0.00000, because the lenient reader of clue
// cells cannot read exponents and would misalign every later value.
//
// Lenient number: skip bytes up to a digit or '.', noting any '-'; digits, optionally '.' and
// more digits; the first other byte ends it and is read again by what follows.
//
// Picture form (basic crosswords are written this way):
//
// | field        | content                                                                  |
// |--------------|--------------------------------------------------------------------------|
// | header line  | width TAB height, then the rest of the first line is skipped            |
// | height rows  | one line each, ended by "\n" or "\r\n"; the last may lack its line break |
// | byte k       | square (k+1, row+1): '+' or 0xA5 -> letter 0xD8; 0xDB -> blank letter    |
// |              | square; a letter of the language's display-letter table -> that letter;  |
// |              | any other byte, and every square past the end of a short row -> a clue   |
// |              | square with empty text                                                   |
// | row length   | only the first 147 bytes of a row are looked at; the rest of the line is |
// |              | skipped                                                                  |
// | after rows   | KODEFELT and IMAGES sections as in the structured form                   |
#include "GridFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ground/FileWriter.h"
#include "vocab/Alphabet.h"

namespace ravlo {

namespace {

constexpr size_t kMaxPictureRow = 147;

bool isSpace(int ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}
bool isDigit(int ch) { return ch >= '0' && ch <= '9'; }

// A read position in the file's bytes. Every read stops at the end; nothing reads past it.
class Reader {
public:
  explicit Reader(std::string_view bytes) : m_s(bytes) {}

  bool atEnd() const { return m_pos >= m_s.size(); }
  size_t pos() const { return m_pos; }
  int get() { return atEnd() ? -1 : static_cast<unsigned char>(m_s[m_pos++]); }
  int peek() const { return atEnd() ? -1 : static_cast<unsigned char>(m_s[m_pos]); }

  void skipSpace() {
    while (!atEnd() && isSpace(peek())) ++m_pos;
  }

  // A whitespace-delimited token; empty at the end of the file.
  std::string token() {
    skipSpace();
    const size_t start = m_pos;
    while (!atEnd() && !isSpace(peek())) ++m_pos;
    return std::string(m_s.substr(start, m_pos - start));
  }

  bool readInt(int& out) {
    skipSpace();
    size_t p = m_pos;
    bool negative = false;
    if (p < m_s.size() && (m_s[p] == '+' || m_s[p] == '-')) negative = m_s[p++] == '-';
    const size_t digits = p;
    long long v = 0;
    while (p < m_s.size() && isDigit(static_cast<unsigned char>(m_s[p]))) {
      v = v * 10 + (m_s[p] - '0');
      if (v > 2147483648LL) return false;
      ++p;
    }
    if (p == digits) return false;
    v = negative ? -v : v;
    if (v > 2147483647LL) return false;
    out = static_cast<int>(v);
    m_pos = p;
    return true;
  }

  bool readBool(bool& out) {
    int v = 0;
    if (!readInt(v)) return false;
    out = v != 0;
    return true;
  }

  // A decimal number with optional sign, fraction and exponent; refuses what does not fit
  // a finite double.
  bool readDouble(double& out) {
    skipSpace();
    size_t p = m_pos;
    if (p < m_s.size() && m_s[p] == '+') ++p;
    const size_t start = p;
    if (p < m_s.size() && m_s[p] == '-') ++p;
    size_t mantissa = 0;
    while (p < m_s.size() && isDigit(static_cast<unsigned char>(m_s[p]))) ++p, ++mantissa;
    if (p < m_s.size() && m_s[p] == '.') {
      ++p;
      while (p < m_s.size() && isDigit(static_cast<unsigned char>(m_s[p]))) ++p, ++mantissa;
    }
    if (mantissa == 0) return false;
    if (p < m_s.size() && (m_s[p] == 'e' || m_s[p] == 'E')) {
      size_t q = p + 1;
      if (q < m_s.size() && (m_s[q] == '+' || m_s[q] == '-')) ++q;
      if (q < m_s.size() && isDigit(static_cast<unsigned char>(m_s[q]))) {
        while (q < m_s.size() && isDigit(static_cast<unsigned char>(m_s[q]))) ++q;
        p = q;
      }
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(m_s.data() + start, m_s.data() + p, v);
    if (ec != std::errc() || end != m_s.data() + p || !std::isfinite(v)) return false;
    out = v;
    m_pos = p;
    return true;
  }

  // The clue cells' number reader: skips anything up to a digit or '.', so it can only fail
  // at the end of the file.
  bool readLenient(double& out) {
    bool negative = false;
    while (!atEnd() && !isDigit(peek()) && peek() != '.') negative |= get() == '-';
    if (atEnd()) return false;
    std::string digits;
    while (!atEnd() && isDigit(peek())) digits.push_back(static_cast<char>(get()));
    if (peek() == '.') {
      digits.push_back(static_cast<char>(get()));
      while (!atEnd() && isDigit(peek())) digits.push_back(static_cast<char>(get()));
    }
    if (digits.front() == '.') digits.insert(digits.begin(), '0');
    if (digits.back() == '.') digits.push_back('0');
    double v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec != std::errc() || !std::isfinite(v)) v = 0;
    out = negative ? -v : v;
    return true;
  }

  // Moves past the next occurrence of ch; false at the end of the file.
  bool skipPast(char ch) {
    const size_t at = m_s.find(ch, m_pos);
    if (at == std::string_view::npos) {
      m_pos = m_s.size();
      return false;
    }
    m_pos = at + 1;
    return true;
  }

  // The bytes up to the next ch, moving past it; false when there is no ch.
  bool readUntil(char ch, std::string_view& out) {
    const size_t at = m_s.find(ch, m_pos);
    if (at == std::string_view::npos) return false;
    out = m_s.substr(m_pos, at - m_pos);
    m_pos = at + 1;
    return true;
  }

  // The rest of the current line without its "\n" or "\r\n"; false at the end of the file.
  bool readLine(std::string_view& out) {
    if (atEnd()) return false;
    size_t at = m_s.find('\n', m_pos);
    const size_t next = at == std::string_view::npos ? m_s.size() : at + 1;
    if (at == std::string_view::npos) at = m_s.size();
    out = m_s.substr(m_pos, at - m_pos);
    if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
    m_pos = next;
    return true;
  }

  void skipLine() {
    std::string_view ignored;
    readLine(ignored);
  }

private:
  std::string_view m_s;
  size_t m_pos = 0;
};

void suspicious(UiPort& ui) {
  ui.message("Suspicious input\nStops", "Warning", Buttons::Ok, Icon::Warning);
}

// Reads one cell record into k. False when the file ends or a number is malformed.
bool readCell(Reader& in, Kpoint& k, UiPort& ui) {
  const std::string keyword = in.token();
  if (keyword.empty()) return false;
  if (keyword == "BOGSTAV") {
    if (!in.skipPast('"')) return false;
    const int letter = in.get();
    if (letter < 0 || in.get() < 0) return false;
    RelaFont f = k;
    if (!in.readDouble(f.height[0]) || !in.readBool(f.weightSet[0]) ||
        !in.readDouble(f.weight[0]) || !in.readDouble(f.offset[0]) || !in.readDouble(f.extra))
      return false;
    bool flag1 = false;
    bool flag2 = false;
    if (!in.readBool(flag1) || !in.readBool(flag2)) return false;
    static_cast<RelaFont&>(k) = f;
    k.setLetter(static_cast<char>(letter));
    k.displayFlag1 = flag1;
    k.displayFlag2 = flag2;
    return true;
  }
  if (keyword == "LEDEORD") {
    std::string_view text;
    if (!in.skipPast('"') || !in.readUntil('"', text)) return false;
    RelaFont f = k;
    for (int i = 0; i < RelaFont::kLines; ++i) {
      double weightSet = 0;
      if (!in.readLenient(f.height[i]) || !in.readLenient(weightSet) ||
          !in.readLenient(f.weight[i]) || !in.readLenient(f.offset[i]))
        return false;
      f.weightSet[i] = weightSet != 0;
    }
    bool flag1 = false;
    bool flag2 = false;
    if (!in.readBool(flag1) || !in.readBool(flag2)) return false;
    static_cast<RelaFont&>(k) = f;
    k.setText(text);
    k.displayFlag1 = flag1;
    k.displayFlag2 = flag2;
    return true;
  }
  ui.message(">>" + keyword + "<< strlen " + std::to_string(keyword.size()),
             "Unknown string i struct Kpoint");
  // The cell's values follow on its line; reading them as keywords would report each one.
  in.skipLine();
  return true;
}

void readPictureRow(std::string_view line, int row, CellGrid& grid, const Language& language) {
  if (line.size() > kMaxPictureRow) line = line.substr(0, kMaxPictureRow);
  for (int c = 0; c < grid.width(); ++c) {
    const unsigned char b =
        static_cast<size_t>(c) < line.size() ? static_cast<unsigned char>(line[c]) : 0;
    Kpoint& k = *grid.square(c + 1, row + 1);
    if (b == '+' || b == 165)
      k.setLetter(static_cast<char>(216));
    else if (b == 219)
      k.setLetter(' ');
    else if (b != 0 && language.isLanguageLetter(b))
      k.setLetter(static_cast<char>(b));
    else
      k.setText("");
  }
}

// The sections after the rows, starting with an already-read token.
void readTrailer(Reader& in, std::string tok, KodeFeltList& kodeFelter, ImageList& images) {
  for (;; tok = in.token()) {
    if (tok == "KODEFELT") {
      KodeFelt k;
      if (!in.readDouble(k.height[0]) || !in.readBool(k.weightSet[0]) ||
          !in.readDouble(k.weight[0]) || !in.readDouble(k.offset[0]) ||
          !in.readDouble(k.extra) || !in.readInt(k.kind) || !in.readInt(k.column) ||
          !in.readInt(k.row))
        return;
      kodeFelter.append(k);
    } else if (tok == "IMAGES") {
      ImageSection section;
      std::string t = in.token();
      if (!t.empty()) section.tokens.push_back(t);
      while (!t.empty()) {
        std::string third;
        for (int i = 0; i < 3; ++i) {
          t = in.token();
          if (t.empty()) break;
          section.tokens.push_back(t);
          third = t;
        }
        if (t.empty() || third[0] != '+') break;
      }
      images.push_back(std::move(section));
    } else {
      return;
    }
  }
}

std::string formatNumber(double v) {
  if (!std::isfinite(v)) v = 0.0;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%#g", v);
  if (std::string_view(buf).find_first_of("eE") != std::string_view::npos)
    std::snprintf(buf, sizeof buf, "%#.6f", v);
  return buf;
}

}  // namespace

bool parseGridFile(GridDocument& doc, std::string_view bytes, const Language& language,
                   UiPort& ui) {
  if (bytes.size() > kMaxGridFileBytes) {
    suspicious(ui);
    return false;
  }
  Reader in(bytes);
  int width = 0;
  int height = 0;
  if (!in.readInt(width) || !in.readInt(height) || !CellGrid::validSize(width, height)) {
    suspicious(ui);
    return false;
  }
  // The model is built aside and taken over only when the whole file has been read, so a
  // refused file loses nothing. A model of the same size is overwritten square by square.
  CellGrid grid = doc.grid.width() == width && doc.grid.height() == height
                      ? doc.grid
                      : CellGrid(width, height);
  KodeFeltList kodeFelter;
  ImageList images;

  std::string tok = in.token();
  if (tok == "BEGIN" || tok == "EGIN") {
    for (int rows = 0; rows < height && (tok == "BEGIN" || tok == "EGIN"); ++rows) {
      int row = 0;
      if (!in.readInt(row) || row < 0 || row >= height) {
        suspicious(ui);
        return false;
      }
      for (int c = 1; c <= width; ++c) {
        if (!readCell(in, *grid.square(c, row + 1), ui)) {
          suspicious(ui);
          return false;
        }
      }
      int endRow = 0;
      if (in.token().empty() || !in.readInt(endRow)) {
        suspicious(ui);
        return false;
      }
      tok = in.token();
      // A section of its own may end the rows early; anything else there (the end of the
      // file, a cut-off keyword) means the file is damaged.
      if (rows + 1 < height && tok != "BEGIN" && tok != "EGIN" && tok != "KODEFELT" &&
          tok != "IMAGES") {
        suspicious(ui);
        return false;
      }
    }
  } else {
    Reader picture(bytes);
    picture.skipLine();
    for (int r = 0; r < height; ++r) {
      std::string_view line;
      if (!picture.readLine(line)) {
        suspicious(ui);
        return false;
      }
      readPictureRow(line, r, grid, language);
    }
    in = picture;
    tok = in.token();
  }
  readTrailer(in, std::move(tok), kodeFelter, images);

  doc.grid = std::move(grid);
  doc.kodeFelter = std::move(kodeFelter);
  doc.images = std::move(images);
  doc.modified = false;
  doc.untitled = false;
  return true;
}

bool loadGridFile(GridDocument& doc, const std::string& path, const Language& language,
                  UiPort& ui) {
  std::error_code ec;
  std::ifstream file;
  if (!std::filesystem::is_directory(path, ec)) file.open(path, std::ios::binary);
  if (!file) {
    ui.message(path, "Error", Buttons::Ok, Icon::Stop);
    return false;
  }
  std::string bytes;
  char buf[65536];
  while (file.read(buf, sizeof buf) || file.gcount() > 0) {
    bytes.append(buf, static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxGridFileBytes) break;
  }
  if (file.bad()) {
    ui.message(path, "Error", Buttons::Ok, Icon::Stop);
    return false;
  }
  return parseGridFile(doc, bytes, language, ui);
}

std::string formatGridFile(const GridDocument& doc) {
  const CellGrid& g = doc.grid;
  std::string out = std::to_string(g.width()) + "\t" + std::to_string(g.height());
  auto flag = [](bool b) { return b ? "1" : "0"; };
  for (int r = 0; r < g.height(); ++r) {
    out += "\nBEGIN\t" + std::to_string(r);
    for (int c = 1; c <= g.width(); ++c) {
      const Kpoint& k = *g.square(c, r + 1);
      if (!k.isClue()) {
        out += "\n\tBOGSTAV\t\"";
        out.push_back(k.letter);
        out += "\"\t" + formatNumber(k.height[0]) + "\t" + flag(k.weightSet[0]) + "\t" +
               formatNumber(k.weight[0]) + "\t" + formatNumber(k.offset[0]) + "\t" +
               formatNumber(k.extra);
      } else {
        out += "\n\tLEDEORD\t\"";
        // A '"' would end the text early and misalign every value after it; the closing
        // quotation mark keeps the look without breaking the file.
        for (char ch : k.text) out.push_back(ch == '"' ? '\x94' : ch);
        out += "\"";
        for (int i = 0; i < RelaFont::kLines; ++i)
          out += "\t" + formatNumber(k.height[i]) + "\t" + flag(k.weightSet[i]) + "\t" +
                 formatNumber(k.weight[i]) + "\t" + formatNumber(k.offset[i]);
      }
      out += std::string("\t") + flag(k.displayFlag1) + "\t" + flag(k.displayFlag2);
    }
    out += "\nEND\t" + std::to_string(r);
  }
  for (const ImageSection& section : doc.images) {
    out += "\nIMAGES";
    for (size_t i = 0; i < section.tokens.size(); ++i)
      out += (i % 3 == 1 ? "\n\t" : "\t") + section.tokens[i];
  }
  out += "\n";
  return out;
}

bool saveGridFile(GridDocument& doc, const std::string& path, UiPort& ui) {
  if (!writeFileAtomically(path, formatGridFile(doc))) {
    ui.message("Cannot open " + path, "Error", Buttons::Ok, Icon::Stop);
    return false;
  }
  doc.modified = false;
  doc.untitled = false;
  return true;
}

}  // namespace ravlo
