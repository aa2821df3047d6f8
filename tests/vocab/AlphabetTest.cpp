// Conversions of every language, from the language tables.
#include "vocab/Alphabet.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"
#include "support/FakeUi.h"

namespace ravlo {
namespace {

// A language's name for the names of the cases.
std::string languageName(int id) {
  // Each language id the cases use gets its own name; any other id falls to "Language" plus the
  // number, so 42 gives "Language42" and still makes a distinct case name.
  switch (id) {
    case lang::Danish: return "Danish";
    case lang::German: return "German";
    case lang::Swedish: return "Swedish";
    case lang::Norwegian: return "Norwegian";
    case lang::Icelandic: return "Icelandic";
    case lang::French: return "French";
    case lang::Dutch: return "Dutch";
    case lang::Italian: return "Italian";
    case lang::Spanish: return "Spanish";
    case lang::English: return "English";
    default: return "Language" + std::to_string(id);
  }
}

// One string converted under one language, with the display it must come back as; an empty display
// marks input that must be refused.
struct ConversionCase {
  int language;
  const char* input;    // Windows-1252
  const char* display;  // what toDisplay gives for the codes ("" = foreign, reported)
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

// Converts the input to letter codes, then either checks the refusal or checks the codes and their
// display; FakeUi records the message box and answers it, so a refusal never blocks.
TEST_P(Conversion, TextToCodesAndBack) {
  const ConversionCase& c = GetParam();
  test::FakeUi ui;
  Language l;
  l.applyLanguage(c.language, ui);
  std::string codes;
  const int n = l.toLetterCodes(c.input, codes, ui);
  // Refused input: the count is 0 and exactly one message with the mismatch caption was shown, so
  // nothing else is checked.
  if (*c.display == 0) {
    EXPECT_EQ(n, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Language and characters do not fit");
    return;
  }
  EXPECT_TRUE(ui.messages.empty());
  // The returned count is the number of codes written, so a full conversion returns the length of
  // `codes`.
  EXPECT_EQ(n, static_cast<int>(codes.size()));
  for (char ch : codes) {
    const auto code = static_cast<unsigned char>(ch);
    // Every letter code lies in the 32 values from 0x40 to 0x5F, whatever the language.
    EXPECT_GE(code, 0x40);
    EXPECT_LE(code, 0x5F);
  }
  EXPECT_EQ(l.toDisplay(codes), c.display);
}

// Each case name joins the language and the spelled input, so two cases with the same language and
// input would clash.
INSTANTIATE_TEST_SUITE_P(
    AllLanguages, Conversion,
    ::testing::Values(
        ConversionCase{lang::Danish, "\xE6" "ble", "\xC6" "BLE"},
        ConversionCase{lang::Danish, "\xC6" "BLE", "\xC6" "BLE"},
        ConversionCase{lang::Danish, "{BLE", "\xC6" "BLE"},
        ConversionCase{lang::Danish, "s\xF6" "en", "S\xD8" "EN"},
        ConversionCase{lang::Danish, "\xE4" "\xE9" "\xFC" "\xFD", "\xC5" "EUY"},
        ConversionCase{lang::Danish, "}|[", "\xC5\xD8\xC6"},
        ConversionCase{lang::Norwegian, "bl\xE5" "b\xE6" "r", "BL\xC5" "B\xC6" "R"},
        ConversionCase{lang::Swedish, "\xE6" "ble", "\xC4" "BLE"},
        ConversionCase{lang::Swedish, "\xE4\xF6\xE5", "\xC4\xD6\xC5"},
        ConversionCase{lang::Swedish, "\xE2", "\xC5"},
        ConversionCase{lang::Swedish, "\xC2", ""},
        ConversionCase{lang::German, "stra\xDF" "e", "STRA\xDF" "E"},
        ConversionCase{lang::German, "\xFC" "ber\xE4\xF6", "\xDC" "BER\xC4\xD6"},
        ConversionCase{lang::German, "\xA6\xFB", "\xDC" "U"},
        ConversionCase{lang::German, "\xE5", ""},
        ConversionCase{lang::Spanish, "ni\xF1" "o", "NI\xD1" "O"},
        ConversionCase{lang::Spanish, "\xE1\xE9\xED\xF3\xFA\xFF", "AEIOUY"},
        ConversionCase{lang::Spanish, "\xA6", "]"},
        ConversionCase{lang::English, "caf\xE9", "CAFE"},
        ConversionCase{lang::English, "\xA9", "Y"},
        ConversionCase{lang::English, "\xC6", ""},
        ConversionCase{lang::English, "a-b", ""},
        ConversionCase{lang::Icelandic, "CQWZ", "\xD0\xDE\xC9\xD3"},
        ConversionCase{lang::Icelandic, "\xA0", "\xC1"},
        ConversionCase{lang::Icelandic, "\xE1" "st", "\xC1" "ST"},
        ConversionCase{lang::Icelandic, "\xED" "s", "\xCD" "S"},
        ConversionCase{lang::Icelandic, "\xFE\xF3r", "\xDE\xD3R"},
        ConversionCase{lang::Icelandic, "\xE6\xF6\xFA\xFD", "\xC6\xD6\xDA\xDD"},
        ConversionCase{lang::Icelandic, "\xE8", ""}),
    [](const auto& info) {
      return languageName(info.param.language) + "_" + test::spelledCaseName(info.param.input);
    });

// With no language applied, conversion stops at the first blank: "ab cd" yields two codes "AB" and
// no message.
TEST(Language, WordWithBlankConvertsUpToTheBlank) {
  test::FakeUi ui;
  Language l;
  std::string codes;
  EXPECT_EQ(l.toLetterCodes("ab cd", codes, ui), 2);
  EXPECT_EQ(codes, "AB");
  EXPECT_TRUE(ui.messages.empty());
}

// One foreign character refuses the whole word: the count is 0 even though "ab" came first, and
// the message text is the input from that character on, here three bytes.
TEST(Language, ForeignCharacterShowsTheRestOfTheInput) {
  test::FakeUi ui;
  Language l;
  std::string codes;
  EXPECT_EQ(l.toLetterCodes("ab\xC6xy", codes, ui), 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "\xC6xy");
  EXPECT_EQ(ui.messages[0].caption, "Language and characters do not fit");
}

// Codes carry no language of their own, so the same codes show as other characters once another
// language's tables are applied.
TEST(Language, CodesStoredUnderDanishShowUnderSwedish) {
  test::FakeUi ui;
  Language l;
  l.applyLanguage(lang::Danish, ui);
  std::string codes;
  l.toLetterCodes("\xE6" "ble", codes, ui);
  l.applyLanguage(lang::Swedish, ui);
  EXPECT_EQ(l.toDisplay(codes), "\xC4" "BLE");
}

// `recorded` is the id applyLanguage returns and id() reports afterwards; `notReady` expects
// exactly one "Not ready" message.
struct ApplyCase {
  int before;
  int apply;
  int recorded;
  const char* alphabet27;  // the letter at index 27 afterwards
  bool notReady;
};

class Apply : public ::testing::TestWithParam<ApplyCase> {};

// The `before` language is applied first, so each case also checks that the second apply replaces
// the tables left by the first.
TEST_P(Apply, RecordsIdAndInstallsTables) {
  const ApplyCase& c = GetParam();
  test::FakeUi ui;
  Language l;
  l.applyLanguage(c.before, ui);
  EXPECT_EQ(l.applyLanguage(c.apply, ui), c.recorded);
  EXPECT_EQ(l.id(), c.recorded);
  EXPECT_EQ(l.alphabet()[27], c.alphabet27[0]);
  if (c.notReady) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Not ready");
    EXPECT_EQ(ui.messages[0].caption, "Not ready");
  } else {
    EXPECT_TRUE(ui.messages.empty());
  }
}

// Ids 8, 42, -1 and 1 all end up recorded as 10 with "[" at index 27; ids 6 and 7 are recorded but
// warn, while 4 and 9 are recorded silently.
INSTANTIATE_TEST_SUITE_P(
    Ids, Apply,
    ::testing::Values(ApplyCase{lang::English, 8, 10, "[", false},
                      ApplyCase{lang::Danish, 42, 10, "[", false},
                      ApplyCase{lang::Danish, -1, 10, "[", false},
                      ApplyCase{lang::English, 1, 10, "[", false},
                      ApplyCase{lang::Danish, 6, 6, "\xC6", true},
                      ApplyCase{lang::German, 7, 7, "\xC4", true},
                      ApplyCase{lang::English, 4, 4, "\xC6", false},
                      ApplyCase{lang::English, 9, 9, "\xD1", false}),
    [](const auto& info) {
      return languageName(info.param.before) + "_Apply_" + test::caseName(std::to_string(info.param.apply));
    });

// The seven languages checked for round trips; French, Dutch and Italian are left out of this
// list.
const int kAllLanguages[] = {lang::Danish, lang::German,  lang::Swedish, lang::Norwegian,
                             lang::Icelandic, lang::Spanish, lang::English};

// Whatever a language turns into a letter code shows as a character that turns back into the
// same code: dictionary files and crosswords hold the shown characters, so anything else loses
// words on the way back in.
TEST(Language, EveryCodeReadsBackFromTheCharacterItShowsAs) {
  // For each language, every byte from 1 to 255 that its table maps is taken to its code, and the
  // character that code displays as must map back to the same code and count as a letter.
  for (const int id : kAllLanguages) {
    test::FakeUi ui;
    Language l;
    l.applyLanguage(id, ui);
    for (int b = 1; b < 256; ++b) {
      const unsigned char code = l.letterCode(static_cast<unsigned char>(b));
      if (l.tableEntry(static_cast<unsigned char>(b)) == 0) continue;
      const auto shown = static_cast<unsigned char>(l.displayOf(code));
      EXPECT_EQ(l.letterCode(shown), code)
          << Language::name(id) << ": byte " << std::hex << b << " shows as " << int(shown);
      EXPECT_TRUE(l.isLanguageLetter(shown))
          << Language::name(id) << ": byte " << std::hex << b << " shows as " << int(shown);
    }
  }
}

// Patterns need no UI: '.' and '?' become blanks, the blank stays, and a foreign character becomes
// a zero byte, so all six input bytes give six codes.
TEST(Language, PatternKeepsUnknownsAndUnknownCharacters) {
  Language l;
  std::string codes;
  EXPECT_EQ(l.patternToLetterCodes("a.?b \xC6", codes), 6);
  EXPECT_EQ(codes, std::string("A  B \0", 6));
}

// One byte under one language and the letter it displays as; 0 means the byte is no letter.
struct DisplayCase {
  int language;
  unsigned char byte;
  unsigned char display;  // 0 = no letter
};

class DisplayLetter : public ::testing::TestWithParam<DisplayCase> {};

// displayLetter and isLanguageLetter must agree: a byte is a language letter exactly when its
// display is nonzero.
TEST_P(DisplayLetter, Table) {
  const DisplayCase& c = GetParam();
  test::FakeUi ui;
  Language l;
  l.applyLanguage(c.language, ui);
  EXPECT_EQ(l.displayLetter(c.byte), c.display) << std::hex << int(c.byte);
  EXPECT_EQ(l.isLanguageLetter(c.byte), c.display != 0);
}

INSTANTIATE_TEST_SUITE_P(
    FiveTables, DisplayLetter,
    ::testing::Values(
        DisplayCase{lang::Danish, 'q', 'Q'}, DisplayCase{lang::Danish, 0xE6, 0xC6},
        DisplayCase{lang::Danish, 0xF7, 0xD7}, DisplayCase{lang::Danish, 0x7D, 0xC5},
        DisplayCase{lang::Danish, 0x8F, 0xC5}, DisplayCase{lang::Danish, 0x92, 0xC6},
        DisplayCase{lang::Danish, 0x9D, 0xD8}, DisplayCase{lang::Danish, 0xDE, 0},
        DisplayCase{lang::Danish, 0xFF, 0}, DisplayCase{lang::Danish, '#', 0},
        DisplayCase{lang::Swedish, 0xFD, 0xDD}, DisplayCase{lang::Icelandic, 'c', 0},
        DisplayCase{lang::Icelandic, 'W', 0}, DisplayCase{lang::Icelandic, 'q', 'Q'},
        DisplayCase{lang::Icelandic, 0x60, 0x40}, DisplayCase{lang::Icelandic, 0x7F, 0x7F},
        DisplayCase{lang::Icelandic, 0xA0, 0xC1}, DisplayCase{lang::Icelandic, 0xE7, 0xDE},
        DisplayCase{lang::Icelandic, 0xC7, 0xC7}, DisplayCase{lang::Icelandic, 0xEC, 0xDD},
        DisplayCase{lang::Icelandic, 0x94, 0xD6}, DisplayCase{lang::English, 0xE9, 0},
        DisplayCase{lang::English, 'z', 'Z'}, DisplayCase{lang::Spanish, 0xF1, 0xD1},
        DisplayCase{lang::Spanish, 0xE9, 'E'}, DisplayCase{lang::Spanish, 0xFF, 'Y'},
        DisplayCase{lang::German, 0xFC, 0xDC}, DisplayCase{lang::German, 0xDF, 0xDF},
        DisplayCase{lang::German, 0xE9, 0}),
    [](const auto& info) {
      // The case name spells the single byte, so the same byte can appear under different
      // languages without a name clash.
      return languageName(info.param.language) + "_" +
             test::spelledCaseName(std::string(1, static_cast<char>(info.param.byte)));
    });

// Upper-casing happens in place and touches only letters; '-' and '#' come through unchanged.
TEST(Language, UpperCaseInPlaceLeavesNonLetters) {
  test::FakeUi ui;
  Language l;
  l.applyLanguage(lang::Danish, ui);
  std::string s = "\xE6" "b-le#";
  l.upperCase(s);
  EXPECT_EQ(s, "\xC6" "B-LE#");
}

// Both the short code ("da", "IS"), the number ("10") and the full name ("english") are accepted;
// "11" and an unknown code give -1.
TEST(Language, IdFromName) {
  EXPECT_EQ(Language::idFromName("da"), 0);
  EXPECT_EQ(Language::idFromName("IS"), 5);
  EXPECT_EQ(Language::idFromName("10"), 10);
  EXPECT_EQ(Language::idFromName("english"), 10);
  EXPECT_EQ(Language::idFromName("11"), -1);
  EXPECT_EQ(Language::idFromName("xx"), -1);
}

}  // namespace
}  // namespace ravlo
