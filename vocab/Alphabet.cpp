// Alphabets, letter-code tables and display-letter tables of the supported languages.
#include "Alphabet.h"

#include <cctype>
#include <initializer_list>

namespace ravlo {
namespace {

using Table = std::array<unsigned char, 256>;

// An inclusive byte range for set(); a span whose from equals its to names a single byte.
struct Span {
  int from;
  int to;  // inclusive
};

// Writes value into every table slot the spans cover. A later call overwrites an earlier one on
// any shared byte, so the order of set calls inside a table builder decides the final entry.
void set(Table& t, std::initializer_list<Span> spans, unsigned char value) {
  for (const Span& s : spans)
    for (int b = s.from; b <= s.to; ++b) t[static_cast<size_t>(b)] = value;
}

// Every code table starts here: 'A'..'Z' and 'a'..'z' both map to the upper-case code 0x41..0x5A,
// and every other byte stays 0, meaning no letter. Code 0x41 AND 0x1F is 1, so 'A' lands on
// alphabet index 1; index 0 is the alphabet's first character.
Table basicCodes() {
  Table t{};
  for (int c = 'A'; c <= 'Z'; ++c) {
    t[static_cast<size_t>(c)] = static_cast<unsigned char>(c);
    t[static_cast<size_t>(c + 32)] = static_cast<unsigned char>(c);
  }
  return t;
}

// E, U and Y with their accented forms, shared by the Danish, Swedish and English tables.
void setNordicVowels(Table& t) {
  set(t, {{0xC8, 0xCB}, {0xE8, 0xEB}}, 0x45);
  set(t, {{0xD9, 0xDC}, {0xF9, 0xFC}}, 0x55);
  set(t, {{0xA9, 0xA9}, {0xDD, 0xDD}, {0xFD, 0xFD}}, 0x59);
}

// Danish and Norwegian use codes 0x5B, 0x5C and 0x5D. These AND 0x1F give alphabet indices 27, 28
// and 29, the three letters after Z in kDanishAlphabet. Each is reached by its ASCII bracket byte,
// the lower-case ASCII twin and the Windows-1252 bytes listed.
const Table kDanishCodes = [] {
  Table t = basicCodes();
  setNordicVowels(t);
  set(t, {{0x5B, 0x5B}, {0x7B, 0x7B}, {0xC6, 0xC6}, {0xE6, 0xE6}}, 0x5B);
  set(t, {{0x5C, 0x5C}, {0x7C, 0x7C}, {0xD2, 0xD6}, {0xD8, 0xD8}, {0xF2, 0xF6}, {0xF8, 0xF8}}, 0x5C);
  set(t, {{0x5D, 0x5D}, {0x7D, 0x7D}, {0xA6, 0xA6}, {0xC0, 0xC5}, {0xE0, 0xE5}}, 0x5D);
  return t;
}();

// Swedish uses the same three extra codes as Danish but assigns them to a different set of bytes,
// to match the different order of kSwedishAlphabet after Z.
const Table kSwedishCodes = [] {
  Table t = basicCodes();
  setNordicVowels(t);
  set(t, {{0x5C, 0x5C}, {0x7C, 0x7C}, {0xD2, 0xD6}, {0xD8, 0xD8}, {0xF2, 0xF6}, {0xF8, 0xF8}}, 0x5C);
  set(t, {{0x5B, 0x5B}, {0x7B, 0x7B}, {0xC4, 0xC4}, {0xC6, 0xC6}, {0xE4, 0xE4}, {0xE6, 0xE6}}, 0x5B);
  set(t, {{0x5D, 0x5D}, {0x7D, 0x7D}, {0xA6, 0xA6}, {0xC0, 0xC1}, {0xC5, 0xC5}, {0xE0, 0xE3}, {0xE5, 0xE5}}, 0x5D);
  return t;
}();

// Code 0x5D shows as ']' in the English and Spanish alphabets, so ']' reads back as 0x5D: a
// word saved with the letter (typed as the broken bar A6) is found again when it is loaded.
const Table kEnglishCodes = [] {
  Table t = basicCodes();
  setNordicVowels(t);
  t[0xA6] = 0x5D;
  t[0x5D] = 0x5D;
  return t;
}();

// German skips setNordicVowels. Its U range stops at 0xDB/0xFB, so 0xDC and 0xFC keep their own
// code 0x5D instead of folding into U.
const Table kGermanCodes = [] {
  Table t = basicCodes();
  set(t, {{0xC8, 0xCB}, {0xE8, 0xEB}}, 0x45);
  set(t, {{0xD9, 0xDB}, {0xF9, 0xFB}}, 0x55);
  set(t, {{0xA9, 0xA9}, {0xDD, 0xDD}, {0xFD, 0xFD}}, 0x59);
  set(t, {{0xC4, 0xC4}, {0xE4, 0xE4}}, 0x5B);
  set(t, {{0xD6, 0xD6}, {0xF6, 0xF6}}, 0x5C);
  set(t, {{0xA6, 0xA6}, {0xDC, 0xDC}, {0xFC, 0xFC}}, 0x5D);
  // Code 0x5E gives alphabet index 30, the fourth German letter after Z.
  t[0xDF] = 0x5E;
  return t;
}();

// Spanish folds accented vowels onto plain A, E, I, O, U and Y. Only one group of bytes gets a
// code of its own, 0x5B, which is index 27, the first letter after Z in kSpanishAlphabet.
const Table kSpanishCodes = [] {
  Table t = basicCodes();
  set(t, {{0xC0, 0xC4}, {0xE0, 0xE4}}, 0x41);
  set(t, {{0xC8, 0xCB}, {0xE8, 0xEB}}, 0x45);
  set(t, {{0xCC, 0xCF}, {0xEC, 0xEF}}, 0x49);
  set(t, {{0xD3, 0xD6}, {0xF3, 0xF6}}, 0x4F);
  set(t, {{0xD9, 0xDC}, {0xF9, 0xFC}}, 0x55);
  set(t, {{0x9F, 0x9F}, {0xA9, 0xA9}, {0xDD, 0xDD}, {0xDF, 0xDF}, {0xFD, 0xFD}, {0xFF, 0xFF}}, 0x59);
  set(t, {{0x5B, 0x5B}, {0x7B, 0x7B}, {0xD1, 0xD1}, {0xF1, 0xF1}}, 0x5B);
  t[0xA6] = 0x5D;
  t[0x5D] = 0x5D;
  return t;
}();

// Icelandic routes plain ASCII letters to other alphabet slots. 'C' and 'c' give code 0x43, and
// 0x43 AND 0x1F is 3, so a typed 'C' shows as kIcelandicAlphabet[3], not 'C'. Code 0x40 gives
// index 0. The last row's entry 0x7F becomes letter code 0x5F after AND 0xDF, which is index 31.
const Table kIcelandicCodes = [] {
  Table t = basicCodes();
  set(t, {{0x40, 0x40}, {0x60, 0x60}, {0xA0, 0xA0}, {0xC1, 0xC1}, {0xE1, 0xE1}}, 0x40);
  set(t, {{0x43, 0x43}, {0x63, 0x63}, {0x8C, 0x8C}, {0xD0, 0xD0}, {0xF0, 0xF0}}, 0x43);
  set(t, {{0x51, 0x51}, {0x71, 0x71}, {0x95, 0x95}, {0xDE, 0xDE}, {0xFE, 0xFE}}, 0x51);
  set(t, {{0x57, 0x57}, {0x77, 0x77}, {0x82, 0x82}, {0xC9, 0xC9}, {0xE9, 0xE9}}, 0x57);
  set(t, {{0x59, 0x59}, {0x79, 0x79}, {0xA9, 0xA9}}, 0x59);
  set(t, {{0x5A, 0x5A}, {0x7A, 0x7A}, {0xA2, 0xA2}, {0xD3, 0xD3}, {0xF3, 0xF3}}, 0x5A);
  set(t, {{0x5B, 0x5B}, {0x7B, 0x7B}, {0x91, 0x91}, {0xC6, 0xC6}, {0xE6, 0xE6}}, 0x5B);
  set(t, {{0x5C, 0x5C}, {0x7C, 0x7C}, {0x94, 0x94}, {0xD6, 0xD6}, {0xF6, 0xF6}}, 0x5C);
  set(t, {{0x5D, 0x5D}, {0x7D, 0x7D}, {0xA3, 0xA3}, {0xA6, 0xA6}, {0xDA, 0xDA}, {0xFA, 0xFA}}, 0x5D);
  set(t, {{0x5E, 0x5E}, {0x7E, 0x7E}, {0x98, 0x98}, {0xDD, 0xDD}, {0xFD, 0xFD}}, 0x5E);
  set(t, {{0x5F, 0x5F}, {0x7F, 0x7F}, {0xA1, 0xA1}, {0xCD, 0xCD}, {0xED, 0xED}}, 0x7F);
  return t;
}();

// A display table maps a byte to the upper-case character shown for it. An entry of 0 means the
// byte is no letter of the language, and that is what isLanguageLetter tests.
Table basicDisplay() {
  Table t{};
  for (int c = 'A'; c <= 'Z'; ++c) {
    t[static_cast<size_t>(c)] = static_cast<unsigned char>(c);
    t[static_cast<size_t>(c + 32)] = static_cast<unsigned char>(c);
  }
  return t;
}

// The loops make 0xC0..0xDD display as themselves and 0xE0..0xFD as the byte 0x20 lower, which is
// its upper-case partner in that block. The set calls then send the ASCII bracket bytes and the
// other listed bytes to three display letters.
const Table kNordicDisplay = [] {
  Table t = basicDisplay();
  for (int b = 0xC0; b <= 0xDD; ++b) t[static_cast<size_t>(b)] = static_cast<unsigned char>(b);
  for (int b = 0xE0; b <= 0xFD; ++b) t[static_cast<size_t>(b)] = static_cast<unsigned char>(b - 0x20);
  set(t, {{0x5D, 0x5D}, {0x7D, 0x7D}, {0x8F, 0x8F}}, 0xC5);
  set(t, {{0x5B, 0x5B}, {0x7B, 0x7B}, {0x92, 0x92}}, 0xC6);
  set(t, {{0x5C, 0x5C}, {0x7C, 0x7C}, {0x9D, 0x9D}}, 0xD8);
  return t;
}();

// The two loops fill the accented block first, and the set calls after them override single bytes.
// For example, 0xEC ends as 0xDD rather than the 0xCC the loop gave it.
const Table kIcelandicDisplay = [] {
  Table t = basicDisplay();
  // With these four entries cleared, C and W do not count as Icelandic letters for display or
  // upperCase, although kIcelandicCodes still maps them.
  t['C'] = t['c'] = t['W'] = t['w'] = 0;
  set(t, {{0x40, 0x40}, {0x60, 0x60}}, 0x40);
  set(t, {{0x5F, 0x5F}, {0x7F, 0x7F}}, 0x7F);
  for (int b = 0xC0; b <= 0xDD; ++b) t[static_cast<size_t>(b)] = static_cast<unsigned char>(b);
  for (int b = 0xE0; b <= 0xFD; ++b) t[static_cast<size_t>(b)] = static_cast<unsigned char>(b - 0x20);
  set(t, {{0xA0, 0xA0}, {0xC1, 0xC1}, {0xE1, 0xE1}}, 0xC1);
  set(t, {{0x5B, 0x5B}, {0x7B, 0x7B}, {0x91, 0x91}, {0xC6, 0xC6}, {0xE6, 0xE6}}, 0xC6);
  set(t, {{0x82, 0x82}, {0xC9, 0xC9}, {0xE9, 0xE9}}, 0xC9);
  set(t, {{0xA1, 0xA1}, {0xCD, 0xCD}, {0xED, 0xED}}, 0xCD);
  set(t, {{0x8C, 0x8C}, {0xD0, 0xD0}, {0xF0, 0xF0}}, 0xD0);
  set(t, {{0xA2, 0xA2}, {0xD3, 0xD3}, {0xF3, 0xF3}}, 0xD3);
  set(t, {{0x5C, 0x5C}, {0x7C, 0x7C}, {0x94, 0x94}, {0xD6, 0xD6}, {0xF6, 0xF6}}, 0xD6);
  set(t, {{0x5D, 0x5D}, {0x7D, 0x7D}, {0xA3, 0xA3}, {0xDA, 0xDA}, {0xFA, 0xFA}}, 0xDA);
  set(t, {{0x5E, 0x5E}, {0x7E, 0x7E}, {0x98, 0x98}, {0xDD, 0xDD}, {0xEC, 0xEC}, {0xFD, 0xFD}}, 0xDD);
  set(t, {{0xDE, 0xDE}, {0xE7, 0xE7}, {0xFE, 0xFE}}, 0xDE);
  return t;
}();

// ']' is the display of a letter (code 0x5D), so a crossword holding it reads back as a model.
const Table kEnglishDisplay = [] {
  Table t = basicDisplay();
  t[0x5D] = 0x5D;
  return t;
}();

// Accented vowels display as their plain capital, matching the folding in kSpanishCodes, so
// upperCase turns them into unaccented capitals.
const Table kSpanishDisplay = [] {
  Table t = basicDisplay();
  set(t, {{0xC0, 0xC4}, {0xE0, 0xE4}}, 'A');
  set(t, {{0xC8, 0xCB}, {0xE8, 0xEB}}, 'E');
  set(t, {{0xCC, 0xCF}, {0xEC, 0xEF}}, 'I');
  set(t, {{0xD3, 0xD6}, {0xF3, 0xF6}}, 'O');
  set(t, {{0xD9, 0xDC}, {0xF9, 0xFC}}, 'U');
  set(t, {{0x9F, 0x9F}, {0xA9, 0xA9}, {0xDD, 0xDD}, {0xDF, 0xDF}, {0xFD, 0xFD}, {0xFF, 0xFF}}, 'Y');
  set(t, {{0x5B, 0x5B}, {0x7B, 0x7B}, {0xD1, 0xD1}, {0xF1, 0xF1}}, 0xD1);
  t[0x5D] = 0x5D;
  return t;
}();

// German display keeps the ASCII letters plus the listed bytes. Lower-case forms map to their
// capitals, and 0xDF maps to itself.
const Table kGermanDisplay = [] {
  Table t = basicDisplay();
  set(t, {{0xC4, 0xC4}, {0xE4, 0xE4}}, 0xC4);
  set(t, {{0xD6, 0xD6}, {0xF6, 0xF6}}, 0xD6);
  set(t, {{0xDC, 0xDC}, {0xFC, 0xFC}}, 0xDC);
  t[0xDF] = 0xDF;
  return t;
}();

// 32 characters each, index = letter index, in Windows-1252.
const char kDanishAlphabet[33] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC6\xD8\xC5^\xA8";
const char kSwedishAlphabet[33] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xC5^\xA8";
const char kGermanAlphabet[33] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC\xDF\xA8";
const char kSpanishAlphabet[33] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ\xD1\\]^\xA8";
const char kEnglishAlphabet[33] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^\xA8";
// Unlike the other alphabets, index 0 here is a letter, reached through code 0x40.
const char kIcelandicAlphabet[33] = "\xC1" "AB\xD0" "DEFGHIJKLMNOP\xDE" "RSTUV\xC9" "XY\xD3\xC6\xD6\xDA\xDD\xCD";

}  // namespace

// This is the same state applyLanguage(lang::English, ...) installs, but no UiPort is needed.
Language::Language()
    : m_id(lang::English), m_alphabet(kEnglishAlphabet), m_codes(&kEnglishCodes),
      m_display(&kEnglishDisplay) {}

// Any id without a case of its own, such as lang::Italian or a number outside the list, falls to
// the default branch and is recorded as English. Norwegian shares the Danish tables.
int Language::applyLanguage(int id, UiPort& ui) {
  switch (id) {
    case lang::Danish:
    case lang::Norwegian:
      m_alphabet = kDanishAlphabet;
      m_codes = &kDanishCodes;
      m_display = &kNordicDisplay;
      break;
    case lang::German:
      m_alphabet = kGermanAlphabet;
      m_codes = &kGermanCodes;
      m_display = &kGermanDisplay;
      break;
    case lang::Swedish:
      m_alphabet = kSwedishAlphabet;
      m_codes = &kSwedishCodes;
      m_display = &kNordicDisplay;
      break;
    case lang::Icelandic:
      m_alphabet = kIcelandicAlphabet;
      m_codes = &kIcelandicCodes;
      m_display = &kIcelandicDisplay;
      break;
    case lang::French:
    case lang::Dutch:
      // The message is the only effect here: the previous tables stay in force, and the French or
      // Dutch id is still recorded below.
      ui.message("Not ready", "Not ready");
      break;
    case lang::Spanish:
      m_alphabet = kSpanishAlphabet;
      m_codes = &kSpanishCodes;
      m_display = &kSpanishDisplay;
      break;
    default:
      id = lang::English;
      m_alphabet = kEnglishAlphabet;
      m_codes = &kEnglishCodes;
      m_display = &kEnglishDisplay;
      break;
  }
  m_id = id;
  return m_id;
}

// Conversion stops at the first blank or NUL without error, so "big dog" gives 3 codes. On a
// foreign byte the partial output is dropped and foreignAt is written; a 0 from empty input or a
// leading blank leaves foreignAt untouched.
int Language::toLetterCodesQuiet(std::string_view text, std::string& out, size_t* foreignAt) const {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == kBlank || ch == 0) break;
    const unsigned char entry = (*m_codes)[ch];
    if (entry == 0) {
      out.clear();
      if (foreignAt) *foreignAt = i;
      return 0;
    }
    // AND 0xDF clears bit 5, which turns an entry such as 0x7F into 0x5F. Entries already in
    // 0x40..0x5F pass unchanged.
    out.push_back(static_cast<char>(entry & 0xDF));
  }
  return static_cast<int>(out.size());
}

// at starts at 0 because the quiet call sets it only for a foreign byte. The check below separates
// that case from empty input or a leading blank, both of which return 0 with no message.
int Language::toLetterCodes(std::string_view text, std::string& out, UiPort& ui) const {
  size_t at = 0;
  const int n = toLetterCodesQuiet(text, out, &at);
  if (n == 0 && at < text.size() && static_cast<unsigned char>(text[at]) != kBlank &&
      text[at] != 0) {
    std::string_view rest = text.substr(at);
    // Only the text up to an embedded NUL is shown. For "na\xEFve" under English, the caption
    // appears over "\xEFve".
    rest = rest.substr(0, rest.find('\0'));
    ui.message(rest, "Language and characters do not fit");
  }
  return n;
}

// Unlike toLetterCodes, this never stops or rejects. A foreign byte becomes code 0, a later blank
// still becomes kBlank, and the count is always pattern.size().
int Language::patternToLetterCodes(std::string_view pattern, std::string& out) const {
  out.clear();
  for (char c : pattern) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch == kBlank || ch == '.' || ch == '?')
      out.push_back(static_cast<char>(kBlank));
    else
      out.push_back(static_cast<char>((*m_codes)[ch] & 0xDF));
  }
  return static_cast<int>(out.size());
}

std::string Language::toDisplay(std::string_view codes) const {
  std::string s(codes.size(), ' ');
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto c = static_cast<unsigned char>(codes[i]);
    // c AND 0x1F picks the alphabet index, so code 0x5B shows as alphabet()[27].
    if (c != kBlank) s[i] = m_alphabet[c & 0x1F];
  }
  return s;
}

// Bytes whose display entry is 0 are left as they are rather than removed.
void Language::upperCase(std::string& text) const {
  for (char& c : text) {
    const unsigned char d = (*m_display)[static_cast<unsigned char>(c)];
    if (d) c = static_cast<char>(d);
  }
}

// A number may have at most two digits and a value of at most 10. So "8" and "1" pass even though
// applyLanguage falls back to English for them, while "007" fails on length. Names and codes are
// compared lower-cased.
int Language::idFromName(std::string_view name) {
  if (name.empty()) return -1;
  bool digits = true;
  for (char c : name) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (digits) {
    if (name.size() > 2) return -1;
    const int v = std::stoi(std::string(name));
    return v <= 10 ? v : -1;
  }
  std::string n(name);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Entry {
    const char* code;
    const char* full;
    int id;
  };
  static const Entry table[] = {
      {"da", "danish", lang::Danish},   {"de", "german", lang::German},
      {"sv", "swedish", lang::Swedish}, {"no", "norwegian", lang::Norwegian},
      {"is", "icelandic", lang::Icelandic}, {"es", "spanish", lang::Spanish},
      {"en", "english", lang::English}, {"fr", "french", lang::French},
      {"nl", "dutch", lang::Dutch},
  };
  for (const Entry& e : table)
    if (n == e.code || n == e.full) return e.id;
  return -1;
}

// Any id without a case, including Italian and unknown numbers, reports "English", matching the
// fallback in applyLanguage.
const char* Language::name(int id) {
  switch (id) {
    case lang::Danish: return "Danish";
    case lang::German: return "German";
    case lang::Swedish: return "Swedish";
    case lang::Norwegian: return "Norwegian";
    case lang::Icelandic: return "Icelandic";
    case lang::French: return "French";
    case lang::Dutch: return "Dutch";
    case lang::Spanish: return "Spanish";
    default: return "English";
  }
}

}  // namespace ravlo
