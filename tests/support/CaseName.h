// Readable names for the rows of a parameterised test, as GoogleTest and ctest list them.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ravlo::test {

namespace detail {

inline bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// What a character the name cannot hold is called when it matters to the row.
inline std::string spelled(char c) {
  switch (c) {
    case ' ': return "Blank";
    case '\t': return "Tab";
    case '\n': return "LF";
    case '\r': return "CR";
    case '-': return "Dash";
    case '/': return "Slash";
    case '\\': return "Backslash";
    case '.': return "Dot";
    case ':': return "Colon";
    case ';': return "Semicolon";
    case '=': return "Equals";
    case '"': return "Quote";
    case '\'': return "Apostrophe";
    case '[': return "Bracket";
    case ']': return "EndBracket";
    case '?': return "Any";
    case '*': return "Star";
    default: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      return hex;
    }
  }
}

inline std::string joined(const std::vector<std::string>& words, std::string_view empty) {
  std::string name;
  for (const std::string& w : words)
    name += (name.empty() || name.back() == '_' || w.front() == '_' ? "" : "_") + w;
  // Names of 80 characters are long enough to tell rows apart; GoogleTest refuses duplicates, so
  // a cut that made two rows alike would show at once.
  if (name.size() > 80) name.resize(80);
  return name.empty() ? std::string(empty) : name;
}

}  // namespace detail

// A case name from any text: its runs of letters and digits joined by '_', a minus sign before
// a number spelled "minus"; `empty` when nothing is left.
inline std::string caseName(std::string_view text, std::string_view empty = "Empty") {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (detail::isNameChar(c)) {
      word += c;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
    const bool minus = c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
                       (i == 0 || !detail::isNameChar(text[i - 1]));
    if (minus) word = "minus";
  }
  if (!word.empty()) words.push_back(word);
  return detail::joined(words, empty);
}

// A case name for rows whose punctuation is the point (paths, patterns, options, line ends):
// runs of letters, digits and '_' kept, every other character spelled as a word ("Dash",
// "Slash", "Any" for '?', "xE6").
inline std::string spelledCaseName(std::string_view text, std::string_view empty = "Empty") {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    if (detail::isNameChar(c) || c == '_') {
      word += c;
      continue;
    }
    if (!word.empty()) words.push_back(word);
    word.clear();
    words.push_back(detail::spelled(c));
  }
  if (!word.empty()) words.push_back(word);
  return detail::joined(words, empty);
}

}  // namespace ravlo::test
