// ipuz crosswords: one JSON object (UTF-8), optionally wrapped as "ipuz(" ... ")".
//
// | field        | written                                   | read                                        |
// |--------------|-------------------------------------------|---------------------------------------------|
// | version      | "http://ipuz.org/v2"                      | required; a string starting with            |
// |              |                                           | "http://ipuz.org/v"                         |
// | kind         | ["http://ipuz.org/crossword#1"]           | required; an array with a string starting   |
// |              |                                           | with "http://ipuz.org/crossword"            |
// | title        | the file name of the crossword            | not needed                                  |
// | dimensions   | {"width": w, "height": h}                 | required; positive integers, at most 255    |
// | block        | "#"                                       | default "#"                                 |
// | empty        | 0                                         | default 0; a number or a string             |
// | puzzle       | h rows of w cells: the square's number,   | required; h rows of w cells. A cell is the  |
// |              | 0 for an unnumbered letter square, the    | block -> block; null -> omitted square,     |
// |              | block for a block; a square with a given  | read as a block; a number, the empty value  |
// |              | letter as {"cell": n, "value": "A"}       | or another string (a label) -> letter       |
// |              |                                           | square; an object: its "cell" as above, its |
// |              |                                           | "value" the given letter                    |
// | solution     | h rows of w cells: the letter, the block  | optional; h rows of w cells: a string       |
// |              | for a block (null where unknown)          | (the block, a letter, "" unknown), null     |
// |              |                                           | (unknown) or {"value": ...}; a block must   |
// |              |                                           | stand where the puzzle has one              |
// | clues        | {"Across": [[n, "n Across"], ...],        | not read                                    |
// |              |  "Down": [[n, "n Down"], ...]}            |                                             |
//
// Any other field is ignored on reading.
#include "construct/IpuzFormat.h"

#include <cmath>

#include "construct/Json.h"

namespace ravlo {
namespace {

constexpr int kMaxIpuzSide = 255;

std::string cellName(int column, int row) {
  return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

// A JSON scalar as the text ipuz compares with "block" and "empty".
std::string scalarText(const json::Value& v) {
  if (v.isString()) return v.text;
  if (v.isNumber() && v.integral) return std::to_string(static_cast<long long>(v.number));
  return {};
}

bool positiveInt(const json::Value* v, int& out) {
  if (!v || !v->isNumber() || !v->integral || v->number < 1 || v->number > kMaxIpuzSide)
    return false;
  out = static_cast<int>(v->number);
  return true;
}

// The rows of a grid field: `height` arrays of `width` cells each.
bool gridRows(const json::Value* field, const char* name, int width, int height,
              std::string& error) {
  if (!field || !field->isArray()) {
    error = std::string("the \"") + name + "\" field is missing or not an array";
    return false;
  }
  if (field->items.size() != static_cast<size_t>(height)) {
    error = std::string("\"") + name + "\" has " + std::to_string(field->items.size()) +
            " rows but the dimensions give " + std::to_string(height);
    return false;
  }
  for (size_t r = 0; r < field->items.size(); ++r) {
    const json::Value& row = field->items[r];
    if (!row.isArray() || row.items.size() != static_cast<size_t>(width)) {
      error = std::string("row ") + std::to_string(r + 1) + " of \"" + name + "\" has " +
              (row.isArray() ? std::to_string(row.items.size()) : std::string("no")) +
              " cells but the dimensions give " + std::to_string(width);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string writeIpuz(const OpenCrossword& cw) {
  const std::vector<int> numbers = squareNumbers(cw);
  std::string out = "{\n";
  out += "  \"version\": \"http://ipuz.org/v2\",\n";
  out += "  \"kind\": [\"http://ipuz.org/crossword#1\"],\n";
  out += "  \"title\": " + json::quote(cw.title) + ",\n";
  out += "  \"dimensions\": {\"width\": " + std::to_string(cw.width) +
         ", \"height\": " + std::to_string(cw.height) + "},\n";
  out += "  \"block\": \"#\",\n";
  out += "  \"empty\": 0,\n";
  out += "  \"puzzle\": [\n";
  for (int r = 0; r < cw.height; ++r) {
    out += "    [";
    for (int c = 0; c < cw.width; ++c) {
      const OpenSquare& sq = cw.at(c, r);
      if (c > 0) out += ", ";
      const std::string number = std::to_string(numbers[static_cast<size_t>(r * cw.width + c)]);
      if (sq.block)
        out += "\"#\"";
      else if (!sq.given.empty())
        out += "{\"cell\": " + number + ", \"value\": " + json::quote(sq.given) + "}";
      else
        out += number;
    }
    out += r + 1 < cw.height ? "],\n" : "]\n";
  }
  out += "  ],\n";
  out += "  \"solution\": [\n";
  for (int r = 0; r < cw.height; ++r) {
    out += "    [";
    for (int c = 0; c < cw.width; ++c) {
      const OpenSquare& sq = cw.at(c, r);
      if (c > 0) out += ", ";
      out += sq.block ? "\"#\"" : sq.solution.empty() ? "null" : json::quote(sq.solution);
    }
    out += r + 1 < cw.height ? "],\n" : "]\n";
  }
  out += "  ],\n";
  out += "  \"clues\": {\n";
  const std::vector<OpenSlot> slots = numberSlots(cw);
  for (const bool across : {true, false}) {
    out += across ? "    \"Across\": [" : "    \"Down\": [";
    bool first = true;
    for (const OpenSlot& s : slots) {
      if (s.across != across) continue;
      out += first ? "\n" : ",\n";
      first = false;
      out += "      [" + std::to_string(s.number) + ", " + json::quote(placeholderClue(s)) + "]";
    }
    out += first ? "]" : "\n    ]";
    out += across ? ",\n" : "\n";
  }
  out += "  }\n";
  out += "}\n";
  return out;
}

bool readIpuz(std::string_view bytes, OpenCrossword& out, std::string& error) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Early ipuz files were served as JSONP.
  {
    size_t b = 0;
    while (b < bytes.size() && (bytes[b] == ' ' || bytes[b] == '\n' || bytes[b] == '\r' ||
                                bytes[b] == '\t'))
      ++b;
    if (bytes.substr(b, 5) == "ipuz(") {
      size_t e = bytes.size();
      while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == '\n' || bytes[e - 1] == '\r' ||
                       bytes[e - 1] == '\t' || bytes[e - 1] == ';'))
        --e;
      if (e == b || bytes[e - 1] != ')') {
        error = "the ipuz( wrapper is not closed";
        return false;
      }
      bytes = bytes.substr(b + 5, e - 1 - (b + 5));
    }
  }
  json::Value root;
  std::string jsonError;
  if (!json::parse(bytes, root, jsonError)) {
    error = "not valid JSON: " + jsonError;
    return false;
  }
  if (!root.isObject()) {
    error = "not an ipuz file: the JSON is no object";
    return false;
  }
  const json::Value* version = root.find("version");
  if (!version || !version->isString() || version->text.rfind("http://ipuz.org/v", 0) != 0) {
    error = "not an ipuz file: no \"version\" field of the form http://ipuz.org/vN";
    return false;
  }
  const json::Value* kind = root.find("kind");
  bool crossword = false;
  if (kind && kind->isArray())
    for (const json::Value& k : kind->items)
      crossword |= k.isString() && k.text.rfind("http://ipuz.org/crossword", 0) == 0;
  if (!crossword) {
    error = "the ipuz \"kind\" names no crossword (http://ipuz.org/crossword)";
    return false;
  }
  const json::Value* dims = root.find("dimensions");
  int width = 0;
  int height = 0;
  if (!dims || !positiveInt(dims->find("width"), width) ||
      !positiveInt(dims->find("height"), height)) {
    error = "the \"dimensions\" field needs a width and a height from 1 to " +
            std::to_string(kMaxIpuzSide);
    return false;
  }
  std::string block = "#";
  if (const json::Value* b = root.find("block"); b && !b->isNull()) block = scalarText(*b);
  std::string empty = "0";
  if (const json::Value* e = root.find("empty"); e && !e->isNull()) empty = scalarText(*e);

  const json::Value* puzzle = root.find("puzzle");
  if (!gridRows(puzzle, "puzzle", width, height, error)) return false;
  OpenCrossword cw(width, height);
  if (const json::Value* title = root.find("title"); title && title->isString())
    cw.title = title->text;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const json::Value& cell = puzzle->items[static_cast<size_t>(r)].items[static_cast<size_t>(c)];
      OpenSquare& sq = cw.at(c, r);
      const json::Value* value = &cell;
      if (cell.isObject()) {
        if (const json::Value* given = cell.find("value"); given && given->isString())
          sq.given = given->text;
        value = cell.find("cell");
        if (!value) continue;  // a styled letter square without a number
      }
      if (value->isNull()) {
        sq.block = true;
      } else if (value->isString() || value->isNumber()) {
        sq.block = !block.empty() && scalarText(*value) == block;
      } else {
        error = "the puzzle cell at " + cellName(c, r) + " is neither a number, a text nor a cell";
        return false;
      }
      if (sq.block) sq.given.clear();
    }
  }
  if (const json::Value* solution = root.find("solution"); solution && !solution->isNull()) {
    if (!gridRows(solution, "solution", width, height, error)) return false;
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) {
        const json::Value& cell =
            solution->items[static_cast<size_t>(r)].items[static_cast<size_t>(c)];
        const json::Value* value = cell.isObject() ? cell.find("value") : &cell;
        OpenSquare& sq = cw.at(c, r);
        if (!value || value->isNull()) continue;
        if (!value->isString()) {
          error = "the solution cell at " + cellName(c, r) + " is not a text";
          return false;
        }
        const bool solutionBlock = value->text == block;
        if (solutionBlock != sq.block) {
          error = "at " + cellName(c, r) + " the " + (solutionBlock ? "solution" : "puzzle") +
                  " has a block and the " + (solutionBlock ? "puzzle" : "solution") + " has none";
          return false;
        }
        if (!solutionBlock && value->text != empty) sq.solution = value->text;
      }
    }
  }
  out = std::move(cw);
  return true;
}

}  // namespace ravlo
