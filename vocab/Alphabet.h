// The languages of the suite: their alphabets, letter-code tables and display-letter tables,
// and the conversions between typed text and letter codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ground/UiPort.h"

namespace ravlo {

// Language ids as the "Sprog" key and the settings store them.
namespace lang {
inline constexpr int Danish = 0;
inline constexpr int German = 2;
inline constexpr int Swedish = 3;
inline constexpr int Norwegian = 4;
inline constexpr int Icelandic = 5;
inline constexpr int French = 6;
inline constexpr int Dutch = 7;
inline constexpr int Italian = 8;
inline constexpr int Spanish = 9;
inline constexpr int English = 10;
}  // namespace lang

// The blank: an unknown letter in patterns and working grids.
inline constexpr unsigned char kBlank = 0x20;

// The tables in force for one language. A program holds one current Language; conversions
// always use the tables installed at the time of the call. Copying is cheap (three pointers).
class Language {
public:
  Language();  // English

  // Installs the tables of `id` and records the id (see the table of languages). French and
  // Dutch show "Not ready", keep the tables and still record the id. Returns the recorded id.
  int applyLanguage(int id, UiPort& ui);
  int id() const { return m_id; }

  // 32 characters, index = letter index.
  const char* alphabet() const { return m_alphabet; }
  // The letter-code table entry of a byte (before AND 0xDF); 0 = no letter of this language.
  unsigned char tableEntry(unsigned char ch) const { return (*m_codes)[ch]; }
  // The letter code of a byte (entry AND 0xDF), 0 when the byte is no letter.
  unsigned char letterCode(unsigned char ch) const {
    return static_cast<unsigned char>((*m_codes)[ch] & 0xDF);
  }
  // The display character of a letter code.
  char displayOf(unsigned char code) const { return m_alphabet[code & 0x1F]; }

  // Converts display text to letter codes up to the first blank or the end; returns the number
  // converted. A foreign character shows its rest of the input under the caption
  // "Language and characters do not fit" and gives 0 (out is then cleared).
  int toLetterCodes(std::string_view text, std::string& out, UiPort& ui) const;
  // The same without a message: returns the count, or 0 with *foreignAt set to the offset of
  // the first foreign character.
  int toLetterCodesQuiet(std::string_view text, std::string& out, size_t* foreignAt) const;
  // A typed pattern: blank, '.' and '?' become the blank; everything else goes through the
  // table (an unknown character gives code 0). Returns the number of input characters.
  int patternToLetterCodes(std::string_view pattern, std::string& out) const;
  // Letter codes back to display text; a blank stays a blank.
  std::string toDisplay(std::string_view codes) const;

  bool isLanguageLetter(unsigned char ch) const { return (*m_display)[ch] != 0; }
  unsigned char displayLetter(unsigned char ch) const { return (*m_display)[ch]; }
  // Upper-cases in place every byte that has a display-letter entry.
  void upperCase(std::string& text) const;

  // "da", "de", "sv", "no", "is", "es", "en", a language name, or a number 0..10; -1 if none.
  static int idFromName(std::string_view name);
  // English name of a language id ("English" for ids that fall back to it).
  static const char* name(int id);

private:
  using Table = std::array<unsigned char, 256>;
  int m_id;
  const char* m_alphabet;
  const Table* m_codes;
  const Table* m_display;
};

}  // namespace ravlo
