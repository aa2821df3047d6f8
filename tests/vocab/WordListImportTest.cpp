// Importing word lists as Linux systems ship them: UTF-8 (with or without a byte-order mark),
// ISO-8859-1 and Windows-1252 with CRLF line ends all give the same words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VocabularyOpsTestSupport.h"
#include "support/CaseName.h"
#include "support/FakeUi.h"
#include "vocab/VocabularyOps.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::ScratchDir;
using Words = std::set<std::string>;

const char* const kForeign = "Language and characters do not fit";

class ImportTest : public ::testing::Test {
protected:
  void use(int id) { language.applyLanguage(id, ui); }
  // Replaces the vocabulary with a list whose bytes are given.
  bool import(const std::string& bytes, const std::string& name = "list.txt") {
    const std::string p = dir.file(name);
    test::writeFile(p, bytes);
    return ops.replace(p);
  }
  Words words() const { return test::wordsOf(*vocabulary, language); }

  ScratchDir dir;
  FakeUi ui;
  Language language;
  RandomSource random{5};
  std::unique_ptr<BogPoint> vocabulary;
  VocabularyOps ops{vocabulary, language, ui, random};
};

// The same five Danish words in every encoding a list arrives in.
class DanishListTest : public ImportTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DanishListTest, GivesTheSameWords) {
  use(lang::Danish);
  ASSERT_TRUE(ops.replace(std::string(RAVLO_TEST_DATA) + "/import/" + GetParam()));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(words(), (Words{"\xC6" "BLE", "\xD8" "L", "\xC5" "RHUS", "\xC6R\xD8", "KAFFE"}));
}

INSTANTIATE_TEST_SUITE_P(Encodings, DanishListTest,
                         ::testing::Values("danish-utf8.txt", "danish-latin1.txt",
                                           "danish-crlf.txt", "danish-utf8-bom-crlf.txt"),
                         [](const auto& info) { return test::caseName(info.param); });

TEST_F(ImportTest, UnionAndSubReadUtf8ListsToo) {
  use(lang::Danish);
  vocabulary = std::make_unique<BogPoint>(20000);
  ASSERT_TRUE(ops.unite(std::string(RAVLO_TEST_DATA) + "/import/danish-utf8.txt"));
  EXPECT_EQ(vocabulary->totalCount(), 5);
  ASSERT_TRUE(ops.subtract(std::string(RAVLO_TEST_DATA) + "/import/danish-latin1.txt"));
  EXPECT_EQ(vocabulary->totalCount(), 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImportTest, Utf8AccentsFoldAsTheLanguageSays) {
  ASSERT_TRUE(import("caf\xC3\xA9\nr\xC3\xA9sum\xC3\xA9\nna\xC3\xAFve\n"));  // café résumé naïve
  EXPECT_EQ(words(), (Words{"CAFE", "RESUME"}));
  // English knows no ï: reported with the rest of the word, in Windows-1252.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "\xEFve");
  EXPECT_EQ(ui.messages[0].caption, kForeign);
}

TEST_F(ImportTest, GermanUtf8KeepsItsOwnLetters) {
  use(lang::German);
  ASSERT_TRUE(import("Stra\xC3\x9F" "e\n\xC3\x96l\n\xC3\xBC" "ber\n"));  // Straße Öl über
  EXPECT_EQ(words(), (Words{"STRA\xDF" "E", "\xD6L", "\xDC" "BER"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImportTest, ACharacterWindows1252CannotHoldIsReportedLikeAForeignOne) {
  // ĉapo and koŝo: no Windows-1252 character for ĉ or ŝ; € has one (0x80) but is no letter.
  ASSERT_TRUE(import("bird\n\xC4\x89" "apo\nko\xC5\x9Do\n\xE2\x82\xACuro\nfish\n"));
  EXPECT_EQ(words(), (Words{"BIRD", "FISH"}));
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, "?apo");
  EXPECT_EQ(ui.messages[1].text, "?o");
  EXPECT_EQ(ui.messages[2].text, "\x80uro");
  EXPECT_EQ(ui.captions(), (std::vector<std::string>{kForeign, kForeign, kForeign}));
}

TEST_F(ImportTest, AStrayByteInAUtf8ListSpoilsOnlyItsOwnEntry) {
  use(lang::Danish);
  // Many UTF-8 entries and one line with a lone Latin-1 byte (a list cut and pasted together).
  std::string list;
  for (int i = 0; i < 20; ++i) list += "\xC3\xA6" "ble\nk\xC3\xB8" "d\n";
  list += "h\xF8j\n\xC3\xA5" "r\n";
  ASSERT_TRUE(import(list));
  EXPECT_EQ(words(), (Words{"\xC6" "BLE", "K\xD8" "D", "\xC5R"}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "?j");
  EXPECT_EQ(ui.messages[0].caption, kForeign);
}

TEST_F(ImportTest, AListThatDoesNotStartWithALetterLoadsNothing) {
  EXPECT_TRUE(import("\xC4\x89" "apo\nbird\n"));  // starts with a character 1252 lacks
  EXPECT_TRUE(import(" bird\nfish\n"));
  EXPECT_TRUE(import("\xEF\xBB\xBF"));  // a byte-order mark and nothing else
  EXPECT_TRUE(import(""));
  EXPECT_EQ(vocabulary->totalCount(), 0);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImportTest, ALineKeepsOnlyItsFirstWordAndItsLineEndIsDropped) {
  ASSERT_TRUE(import("big dog\r\nx\r\nowl\r\n\r\nemu"));
  EXPECT_EQ(words(), (Words{"BIG", "EMU", "OWL"}));
}

}  // namespace
}  // namespace ravlo
