// xd crosswords: UTF-8 text in sections, either in the implicit order (metadata, grid, clues,
// notes) separated by two or more empty lines, or each after a "## Name" header line.
//
// | section   | written                                         | read                                  |
// |-----------|-------------------------------------------------|---------------------------------------|
// | metadata  | "Title: " the crossword's title                 | "Key: value" lines; Title and Rebus   |
// |           |                                                 | are used, the rest ignored            |
// | (break)   | two empty lines                                 | two or more empty lines (implicit     |
// |           |                                                 | order), or a "## Grid" style header   |
// | grid      | one line per row, one character per square:     | lines trimmed of blanks; all rows the |
// |           | the letter, '#' for a block, '.' for a square   | same number of characters. '#' and    |
// |           | without a known letter                          | '_' block; '.' letter square without  |
// |           |                                                 | a letter; a-z a special square, read  |
// |           |                                                 | upper-cased; a character the Rebus    |
// |           |                                                 | header names stands for its word;     |
// |           |                                                 | any other character is the letter     |
// | (break)   | two empty lines                                 |                                       |
// | clues     | "A1. 1 Across ~ ANSWER" for each across word,   | not read                              |
// |           | an empty line, then "D1. 1 Down ~ ANSWER" ...   |                                       |
// | notes     | none                                            | not read                              |
//
// A first section in the implicit order whose lines hold no ':' is taken to be the grid.
#include "construct/XdFormat.h"

#include <map>

namespace ravlo {
namespace {

std::string cellName(int column, int row) {
  return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out;
  for (char c : s) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  return out;
}

bool reservedInGrid(const std::string& ch) {
  if (ch.size() != 1) return false;
  const char c = ch[0];
  return c == '#' || c == '.' || c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) <= ' ';
}

// A header value without control characters, which would break the line.
std::string oneLine(std::string_view s) {
  std::string out;
  for (char c : s) out.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
  return out;
}

}  // namespace

bool writeXd(const OpenCrossword& cw, std::string& bytes, std::string& error) {
  std::string out = "Title: " + oneLine(cw.title) + "\n\n\n";
  for (int r = 0; r < cw.height; ++r) {
    for (int c = 0; c < cw.width; ++c) {
      const OpenSquare& sq = cw.at(c, r);
      if (sq.block) {
        out.push_back('#');
        continue;
      }
      if (sq.solution.empty()) {
        out.push_back('.');
        continue;
      }
      std::vector<std::string> chars;
      if (!utf8Characters(sq.solution, chars) || chars.size() != 1 || reservedInGrid(sq.solution)) {
        error = "the xd grid cannot carry '" + sq.solution + "' at " + cellName(c, r);
        return false;
      }
      out += sq.solution;
    }
    out.push_back('\n');
  }
  out += "\n\n";
  const std::vector<OpenSlot> slots = numberSlots(cw);
  bool down = false;
  for (const OpenSlot& s : slots) {
    if (!s.across && !down) {
      down = true;
      out += "\n";
    }
    out += std::string(s.across ? "A" : "D") + std::to_string(s.number) + ". " +
           placeholderClue(s) + " ~ " + slotAnswer(cw, s) + "\n";
  }
  bytes = std::move(out);
  return true;
}

bool readXd(std::string_view bytes, OpenCrossword& out, std::string& error) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::string> all;
  if (!utf8Characters(bytes, all)) {
    error = "not UTF-8 text";
    return false;
  }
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

  std::vector<std::string_view> metadata;
  std::vector<std::string_view> grid;
  bool explicitHeaders = false;
  for (std::string_view l : lines)
    explicitHeaders |= l.rfind("## ", 0) == 0;
  if (explicitHeaders) {
    std::vector<std::string_view>* section = nullptr;
    for (std::string_view l : lines) {
      if (l.rfind("## ", 0) == 0) {
        const std::string name = lower(trim(l.substr(3)));
        section = name == "metadata" ? &metadata : name == "grid" ? &grid : nullptr;
        continue;
      }
      if (section && !trim(l).empty()) section->push_back(l);
    }
  } else {
    std::vector<std::vector<std::string_view>> sections(1);
    int emptyRun = 0;
    for (std::string_view l : lines) {
      if (trim(l).empty()) {
        ++emptyRun;
        continue;
      }
      if (emptyRun >= 2 && !sections.back().empty()) sections.emplace_back();
      emptyRun = 0;
      sections.back().push_back(l);
    }
    size_t gridAt = 1;
    bool firstIsMetadata = false;
    for (std::string_view l : sections[0]) firstIsMetadata |= l.find(':') != std::string_view::npos;
    if (!firstIsMetadata) gridAt = 0;
    if (gridAt == 1) metadata = sections[0];
    if (gridAt < sections.size()) grid = sections[gridAt];
  }

  std::string title;
  std::map<std::string, std::string> rebus;
  for (std::string_view l : metadata) {
    const size_t colon = l.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string key = lower(trim(l.substr(0, colon)));
    const std::string_view value = trim(l.substr(colon + 1));
    if (key == "title") title = std::string(value);
    if (key == "rebus") {
      size_t p = 0;
      while (p < value.size()) {
        size_t e = value.find(' ', p);
        if (e == std::string_view::npos) e = value.size();
        const std::string_view item = value.substr(p, e - p);
        const size_t eq = item.find('=');
        if (eq != std::string_view::npos && eq > 0)
          rebus[std::string(item.substr(0, eq))] = std::string(item.substr(eq + 1));
        p = e + 1;
      }
    }
  }

  if (grid.empty()) {
    error = "the xd file holds no grid";
    return false;
  }
  std::vector<std::vector<std::string>> rows;
  for (size_t r = 0; r < grid.size(); ++r) {
    std::vector<std::string> chars;
    utf8Characters(trim(grid[r]), chars);
    if (!rows.empty() && chars.size() != rows[0].size()) {
      error = "grid row " + std::to_string(r + 1) + " has " + std::to_string(chars.size()) +
              " squares but row 1 has " + std::to_string(rows[0].size()) +
              "; the grid must be rectangular";
      return false;
    }
    if (chars.size() > 255 || rows.size() >= 255) {
      error = "the xd grid is larger than 255 squares each way";
      return false;
    }
    rows.push_back(std::move(chars));
  }
  OpenCrossword cw(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  cw.title = title;
  for (int r = 0; r < cw.height; ++r) {
    for (int c = 0; c < cw.width; ++c) {
      const std::string& ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      OpenSquare& sq = cw.at(c, r);
      if (ch == "#" || ch == "_") {
        sq.block = true;
      } else if (ch == ".") {
        // a letter square whose letter the file does not give
      } else if (const auto it = rebus.find(ch); it != rebus.end()) {
        sq.solution = it->second;
      } else if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') {
        sq.solution = std::string(1, static_cast<char>(ch[0] - 'a' + 'A'));
      } else {
        sq.solution = ch;
      }
    }
  }
  out = std::move(cw);
  return true;
}

}  // namespace ravlo
