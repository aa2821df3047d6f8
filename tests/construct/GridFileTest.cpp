// Tests of the grid file reader and writer, in both forms, on good, damaged and random input.
#include "construct/GridFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CaseName.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"
#include "vocab/Alphabet.h"
#include "ground/Random.h"

namespace ravlo {
namespace {

using test::FakeUi;
using test::readFile;
using test::ScratchDir;
namespace fs = std::filesystem;

// Joins the RAVLO_TEST_DATA macro, "/grids/" and the name. An empty name gives the grids folder
// itself with a trailing slash, which OpenAndSaveFailuresNameThePath opens to get a directory.
std::string fixturePath(const std::string& name) {
  return std::string(RAVLO_TEST_DATA) + "/grids/" + name;
}

// Builds a Language through applyLanguage with a throwaway FakeUi, so any message the switch gives
// is dropped. The readers take this Language to decide which bytes count as letters.
Language languageOf(int id) {
  FakeUi ui;
  Language l;
  l.applyLanguage(id, ui);
  return l;
}

// Each search resumes just past the inserted text, so a replacement that contains the searched
// text, as "\n" to "\r\n", cannot be matched again. For example, "a\nb\n" becomes "a\r\nb\r\n".
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// Compares the five parts that a load fills in or resets. EXPECT rather than ASSERT means every
// differing part is reported, not just the first.
void expectSameDocument(const GridDocument& a, const GridDocument& b) {
  EXPECT_EQ(a.grid, b.grid);
  EXPECT_EQ(a.kodeFelter, b.kodeFelter);
  EXPECT_EQ(a.images, b.images);
  EXPECT_EQ(a.modified, b.modified);
  EXPECT_EQ(a.untitled, b.untitled);
}

// The picture rows of a model: '#' clue squares, '.' blank letter squares.
std::vector<std::string> pictureOf(const CellGrid& g) {
  std::vector<std::string> rows;
  // Squares are addressed 1-based as square(column, row), so both loops run from 1 up to and
  // including the size.
  for (int r = 1; r <= g.height(); ++r) {
    std::string row;
    for (int c = 1; c <= g.width(); ++c) {
      const Kpoint& k = *g.square(c, r);
      // A letter 0 and a space both show as '.', so a letter square never given a letter and a
      // blank one look the same. Any other letter byte is copied unchanged.
      row.push_back(k.isClue() ? '#' : (k.letter == 0 || k.letter == ' ') ? '.' : k.letter);
    }
    rows.push_back(row);
  }
  return rows;
}

// The parameter is the line ending written into the fixture, so the same picture file is read once
// with "\n" and once with "\r\n".
class BasicCrosswordLineEndings : public ::testing::TestWithParam<const char*> {};

TEST_P(BasicCrosswordLineEndings, OpensAsAModelWithEmptyClueSquares) {
  // With "\n" the replacement leaves the fixture's bytes unchanged. With "\r\n" every line gains a
  // carriage return.
  const std::string bytes = replaceAll(readFile(fixturePath("x10_001.010")), "\n", GetParam());
  FakeUi ui;
  GridDocument doc;
  // The document starts as 4 x 4 and modified. The checks below then show that a successful parse
  // resizes it to the file's 10 x 10 and clears both modified and untitled.
  doc.grid = CellGrid(4, 4);
  doc.modified = true;
  ASSERT_TRUE(parseGridFile(doc, bytes, languageOf(lang::English), ui));
  // No message at all means neither line ending is taken for suspicious input.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(doc.width(), 10);
  EXPECT_EQ(doc.height(), 10);
  EXPECT_FALSE(doc.modified);
  EXPECT_FALSE(doc.untitled);
  const std::vector<std::string> expected = {
      "HUS#KAT#OR", "A#ELG#BAD#", "VASE#LUNE#", "#NET#SAL#E", "ORD#TAL#AS",
      "S#ISEN#RIS", "TAL#AS#ELG", "#GODT#MUS#", "BIL#SIT#OM", "ARE#ET#ASE"};
  EXPECT_EQ(pictureOf(doc.grid), expected);
  // Square (4, 1) is the first '#' of the row "HUS#KAT#OR". A picture file carries no clue text,
  // so that clue square's text reads back empty.
  const Kpoint& clue = *doc.grid.square(4, 1);
  EXPECT_TRUE(clue.isClue());
  EXPECT_EQ(clue.text, "");
}

// gtest case names may hold only letters, digits and underscores, so the raw line endings cannot
// be names; test::spelledCaseName builds a name from each parameter.
INSTANTIATE_TEST_SUITE_P(GridFile, BasicCrosswordLineEndings, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) { return test::spelledCaseName(info.param); });

TEST(GridFilePicture, ByteMappingShortAndOverlongRows) {
  // Row 1: '+' and 0xA5 give the letter 0xD8, 0xDB a blank letter square, '?' a clue square.
  // Row 2 is shorter than the width; row 3 runs far past the row limit; row 4 must be unharmed.
  const std::string bytes = std::string("5 4 anything\n") + "+\xA5\xDB?a\n" + "AB\n" +
                            std::string(400, 'Q') + "\n" + "WXYZ#\n";
  FakeUi ui;
  GridDocument doc;
  ASSERT_TRUE(parseGridFile(doc, bytes, languageOf(lang::English), ui));
  // The short row is padded with clue squares ("AB" becomes "AB###"). The long row is cut to the
  // width, and its surplus bytes never spill into row 4.
  const std::vector<std::string> expected = {"\xD8\xD8.#a", "AB###", "QQQQQ", "WXYZ#"};
  EXPECT_EQ(pictureOf(doc.grid), expected);
}

TEST(GridFilePicture, LettersFollowTheLanguage) {
  const std::string bytes = "3\t1\n\xC6\xD8\xC5\n";
  FakeUi ui;
  GridDocument english;
  ASSERT_TRUE(parseGridFile(english, bytes, languageOf(lang::English), ui));
  // Under English these three bytes are no letters, so each becomes a clue square.
  EXPECT_EQ(pictureOf(english.grid), std::vector<std::string>{"###"});
  GridDocument danish;
  ASSERT_TRUE(parseGridFile(danish, bytes, languageOf(lang::Danish), ui));
  // Under Danish the same bytes are letters and are kept as they are.
  EXPECT_EQ(pictureOf(danish.grid), std::vector<std::string>{"\xC6\xD8\xC5"});
}

TEST(GridFileStructured, ReadsCellsClueFieldsAndImages) {
  FakeUi ui;
  GridDocument doc;
  // loadGridFile reads a file from disk, while parseGridFile takes the bytes directly. This
  // fixture is in the structured form, with BEGIN and END rows.
  ASSERT_TRUE(loadGridFile(doc, fixturePath("structured.ktd"), languageOf(lang::Danish), ui));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(doc.width(), 3);
  ASSERT_EQ(doc.height(), 2);
  EXPECT_EQ(pictureOf(doc.grid), (std::vector<std::string>{"A#B", ".\xD8#"}));

  const Kpoint& clue = *doc.grid.square(2, 1);
  EXPECT_EQ(clue.text, "Hund\nog kat");
  // The clue at (2, 1) has the same height, weight, weight flag and offset on every one of its
  // RelaFont::kLines lines.
  for (int i = 0; i < RelaFont::kLines; ++i) {
    EXPECT_EQ(clue.height[i], 30.0);
    EXPECT_TRUE(clue.weightSet[i]);
    EXPECT_EQ(clue.weight[i], 0.5);
    EXPECT_EQ(clue.offset[i], 0.0);
  }
  EXPECT_FALSE(clue.displayFlag1);
  EXPECT_TRUE(clue.displayFlag2);

  const Kpoint& b = *doc.grid.square(3, 1);
  EXPECT_EQ(b.height[0], 50.0);
  EXPECT_TRUE(b.weightSet[0]);
  EXPECT_EQ(b.weight[0], 0.25);
  EXPECT_EQ(b.offset[0], -0.13);
  EXPECT_EQ(b.extra, 2.5);
  EXPECT_TRUE(b.displayFlag1);
  EXPECT_FALSE(b.displayFlag2);
  // The square shown as '.' at (1, 2) gives ' ' through letterOf.
  EXPECT_EQ(doc.grid.square(1, 2)->letterOf(), ' ');

  // The single clue-field record keeps its line-0 settings, a kind of 3 and the square (2, 1) it
  // is tied to.
  ASSERT_EQ(doc.kodeFelter.records().size(), 1u);
  const KodeFelt& kf = doc.kodeFelter.records()[0];
  EXPECT_EQ(kf.height[0], 12.5);
  EXPECT_TRUE(kf.weightSet[0]);
  EXPECT_EQ(kf.weight[0], 0.4);
  EXPECT_EQ(kf.offset[0], 0.1);
  EXPECT_EQ(kf.kind, 3);
  EXPECT_EQ(kf.column, 2);
  EXPECT_EQ(kf.row, 1);
  // An image is kept as its raw tokens, file name first, including the "+c" token with its sign.
  ASSERT_EQ(doc.images.size(), 1u);
  EXPECT_EQ(doc.images[0].tokens,
            (std::vector<std::string>{"pic.bmp", "a", "b", "+c", "d", "e", "f"}));
}

TEST(GridFileStructured, WritesTheDocumentedLayout) {
  GridDocument doc;
  doc.grid = CellGrid(2, 1);
  doc.grid.square(1, 1)->setLetter(0);
  doc.grid.square(2, 1)->setText("Sol");
  doc.grid.square(2, 1)->displayFlag2 = false;
  // The header holds width and height separated by a tab. Each row sits between "BEGIN r" and "END
  // r", with r counted from 0, and each square is one tab-indented line.
  std::string expected = "2\t1\nBEGIN\t0\n\tBOGSTAV\t\"";
  expected.push_back('\0');  // a letter 0 is written as the byte itself
  // After the quoted letter come the line-0 settings and one further number, then the two display
  // flags. Numbers take six significant digits with trailing zeros kept, as printf's %#g gives: 45
  // becomes 45.0000 and 0.36 becomes 0.360000.
  expected += "\"\t45.0000\t0\t0.360000\t0.00000\t0.00000\t1\t1";
  expected += "\n\tLEDEORD\t\"Sol\"\t45.0000\t0\t0.360000\t0.00000";
  for (int i = 1; i < 10; ++i) expected += "\t45.0000\t0\t0.360000\t-0.100000";
  // The flags "1\t0" reflect displayFlag2 set to false on the clue above.
  expected += "\t1\t0\nEND\t0\n";
  EXPECT_EQ(formatGridFile(doc), expected);
}

TEST(GridFileStructured, SaveAndReopenKeepsLettersTextsLayoutAndFlags) {
  GridDocument doc;
  doc.grid = CellGrid(4, 3);
  // The letters include 0, a double quote, a non-ASCII byte and a space, to test quoting and
  // byte-exact letters.
  const char letters[] = {'A', 0, '"', '\xC6', ' ', 'Z'};
  int n = 0;
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c) {
      Kpoint& k = *doc.grid.square(c, r);
      // In this 4 x 3 grid, (c + r) % 3 == 0 makes clue squares of (2,1), (1,2), (4,2) and (3,3).
      if ((c + r) % 3 == 0) {
        // The texts are a two-line text, an empty text and a text that looks like numbers. Each
        // could upset the field splitting of a reader.
        k.setText(r == 1 ? "Flod i\nEgypten" : (c == 1 ? "" : "a.b -5"));
        k.setLine(c == 2 ? 0 : 2, 12, 3, 40);
        k.offset[4] = -0.27;
        k.displayFlag1 = false;
      } else {
        // n cycles through the six letters over the eight letter squares, so 0 and the space both
        // appear.
        k.setLetter(letters[n++ % 6]);
        k.height[0] = 51.25;
        k.weightSet[0] = c == 1;
        k.weight[0] = 0.125;
        k.offset[0] = -0.375;
        k.extra = 3.5;
        k.displayFlag2 = r != 2;
      }
    }
  // One image has seven tokens and the other only a name.
  doc.images.push_back({{"logo", "x", "y", "+z", "p", "q", "r"}});
  doc.images.push_back({{"second"}});
  doc.modified = true;

  const ScratchDir scratch;
  const fs::path dir = scratch.path();
  const std::string path = (dir / "roundtrip.ktd").string();
  FakeUi ui;
  ASSERT_TRUE(saveGridFile(doc, path, ui));
  // A successful save clears modified and untitled.
  EXPECT_FALSE(doc.modified);
  EXPECT_FALSE(doc.untitled);
  // The save's temporary companion file, the path plus ".ravlo-new", must be gone once the save
  // has succeeded.
  EXPECT_FALSE(fs::exists(path + ".ravlo-new"));

  GridDocument back;
  // The file is read back under English, yet the '\xC6' letter survives. Structured squares keep
  // their letter bytes whatever the language, unlike the picture form.
  ASSERT_TRUE(loadGridFile(back, path, languageOf(lang::English), ui));
  EXPECT_TRUE(ui.messages.empty());
  expectSameDocument(back, doc);

  // Line endings changed to "\r\n" by a copy through another system still read.
  GridDocument crlf;
  // Only the breaks before BEGIN gain a carriage return, so the header and the rows each end in
  // "\r\n".
  ASSERT_TRUE(parseGridFile(crlf, replaceAll(readFile(path), "\nBEGIN", "\r\nBEGIN"),
                            languageOf(lang::English), ui));
  EXPECT_EQ(crlf.grid, doc.grid);
}

TEST(GridFileStructured, ValuesThatWouldNeedAnExponentKeepTheFileAligned) {
  GridDocument doc;
  doc.grid = CellGrid(1, 1);
  Kpoint& k = *doc.grid.square(1, 1);
  k.setText("x");
  // Sum of six terms of 0.03: three added, then three taken away.
  k.offset[0] = 0.03 + 0.03 + 0.03 - 0.03 - 0.03 - 0.03;  // a rounding residue near 1e-18
  k.height[1] = 2.5e7;
  // The division gives positive infinity.
  k.weight[2] = 1.0 / 0.0;
  k.height[9] = 12.0;
  FakeUi ui;
  GridDocument back;
  ASSERT_TRUE(parseGridFile(back, formatGridFile(doc), languageOf(lang::English), ui));
  const Kpoint& b = *back.grid.square(1, 1);
  // The tiny residue and the infinite weight both read back as 0, and 2.5e7 reads back exactly.
  // The checks of height[9], offset[9] and displayFlag1 show that the forty numbers and the flags
  // after them did not shift.
  EXPECT_EQ(b.offset[0], 0.0);
  EXPECT_EQ(b.height[1], 2.5e7);
  EXPECT_EQ(b.weight[2], 0.0);
  EXPECT_EQ(b.height[9], 12.0);
  EXPECT_EQ(b.offset[9], -0.1);
  EXPECT_TRUE(b.displayFlag1);
}

TEST(GridFileStructured, AQuoteInAClueCannotBreakTheFile) {
  GridDocument doc;
  doc.grid = CellGrid(2, 1);
  doc.grid.square(1, 1)->setText("say \"1 2\" now");
  doc.grid.square(2, 1)->setLetter('K');
  doc.grid.square(2, 1)->height[0] = 33.0;
  FakeUi ui;
  GridDocument back;
  ASSERT_TRUE(parseGridFile(back, formatGridFile(doc), languageOf(lang::English), ui));
  // Each straight quote in the text comes back as the byte \x94, so it cannot close the quoted
  // field early. height[3] of 45 shows that the numbers after the text were still read in place.
  EXPECT_EQ(back.grid.square(1, 1)->text, "say \x94" "1 2\x94 now");
  EXPECT_EQ(back.grid.square(1, 1)->height[3], 45.0);
  EXPECT_EQ(back.grid.square(2, 1)->letterOf(), 'K');
  EXPECT_EQ(back.grid.square(2, 1)->height[0], 33.0);
}

TEST(GridFileStructured, LenientNumbersOfClueCells) {
  // Text before the opening quote is skipped. Letters around a number, as in x-1.5y and abc.25,
  // are passed over, and "-.5" reads as -0.5. The weight flag is read as a number and counts as
  // set when non-zero.
  std::string bytes = "1 1\nBEGIN 0\n LEDEORD junk\"t\" x-1.5y abc.25 7 -.5";
  for (int i = 1; i < 10; ++i) bytes += " 1 0 2 3";
  // The flags 0 and 1 clear displayFlag1.
  bytes += " 0 1\nEND 0\n";
  FakeUi ui;
  GridDocument doc;
  ASSERT_TRUE(parseGridFile(doc, bytes, languageOf(lang::English), ui));
  const Kpoint& k = *doc.grid.square(1, 1);
  EXPECT_EQ(k.text, "t");
  EXPECT_EQ(k.height[0], -1.5);
  EXPECT_TRUE(k.weightSet[0]);  // 0.25 is non-zero
  EXPECT_EQ(k.weight[0], 7.0);
  EXPECT_EQ(k.offset[0], -0.5);
  EXPECT_FALSE(k.weightSet[1]);
  EXPECT_EQ(k.offset[9], 3.0);
  EXPECT_FALSE(k.displayFlag1);
}

TEST(GridFileStructured, UnknownKeywordSkipsOnlyThatCell) {
  const std::string bytes =
      "3 1\nBEGIN 0\n\tBOGSTAV\t\"A\"\t45.0 0 0.36 0.0 0.0\t1\t1"
      "\n\tFOO\t\"B\"\t45.0 0 0.36 0.0 0.0\t1\t1"
      "\n\tBOGSTAV\t\"C\"\t45.0 0 0.36 0.0 0.0\t1\t1\nEND 0\n";
  FakeUi ui;
  GridDocument doc;
  doc.grid = CellGrid(3, 1);
  doc.grid.square(2, 1)->setText("kept");
  ASSERT_TRUE(parseGridFile(doc, bytes, languageOf(lang::English), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message names the unknown keyword between >> and << and gives its length.
  EXPECT_EQ(ui.messages[0].text, ">>FOO<< strlen 3");
  EXPECT_EQ(ui.messages[0].caption, "Unknown string i struct Kpoint");
  EXPECT_EQ(doc.grid.square(1, 1)->letterOf(), 'A');
  // The unknown line is skipped, and square 2 keeps the text it had before the parse. The next
  // line still fills square 3.
  EXPECT_EQ(doc.grid.square(2, 1)->text, "kept");
  EXPECT_EQ(doc.grid.square(3, 1)->letterOf(), 'C');
}

TEST(GridFileStructured, SameSizeOverwritesSquaresANewSizeStartsFromDefaults) {
  // The 80 spaces show that long runs of whitespace between the text and its numbers are skipped.
  // replaceAll turns 40 'x' into the forty numbers "1 " of the ten line groups, and "1 1" closes
  // the clue with its flags.
  const std::string bytes = "2 1\nBEGIN 0\n LEDEORD \"\" " + std::string(40 * 2, ' ') +
                            replaceAll(std::string(40, 'x'), "x", "1 ") +
                            "1 1\n BOGSTAV \"Q\" 45.0 0 0.36 0.0 0.0 1 1\nEND 0\n";
  FakeUi ui;
  GridDocument same;
  same.grid = CellGrid(2, 1);
  // At the same size the squares are overwritten in place. The letter record gives no offset[4],
  // so the 0.5 stays.
  same.grid.square(2, 1)->offset[4] = 0.5;  // not in a letter cell's record: stays
  ASSERT_TRUE(parseGridFile(same, bytes, languageOf(lang::English), ui));
  EXPECT_EQ(same.grid.square(2, 1)->offset[4], 0.5);
  GridDocument other;
  other.grid = CellGrid(5, 5);
  other.grid.square(2, 1)->offset[4] = 0.5;
  ASSERT_TRUE(parseGridFile(other, bytes, languageOf(lang::English), ui));
  // A different size rebuilds the grid from defaults first, so offset[4] of the letter square at
  // (2, 1) returns to -0.1.
  EXPECT_EQ(other.grid.square(2, 1)->offset[4], -0.1);
}

TEST(GridFileStructured, ClueFieldsAndImagesOfAnEarlierFileNeverSurviveALoad) {
  FakeUi ui;
  GridDocument doc;
  ASSERT_TRUE(loadGridFile(doc, fixturePath("structured.ktd"), languageOf(lang::English), ui));
  ASSERT_FALSE(doc.kodeFelter.empty());
  const std::string saved = formatGridFile(doc);
  // Loaded clue-field records are not written back; the images are. They are written as "IMAGES",
  // the file name, then tab-indented lines of three tokens.
  EXPECT_EQ(saved.find("KODEFELT"), std::string::npos);
  EXPECT_NE(saved.find("IMAGES\tpic.bmp\n\ta\tb\t+c\n\td\te\tf"), std::string::npos);
  // A picture file carries no clue fields or images, and loading it into the same document empties
  // both.
  ASSERT_TRUE(loadGridFile(doc, fixturePath("x10_001.010"), languageOf(lang::English), ui));
  EXPECT_TRUE(doc.kodeFelter.empty());
  EXPECT_TRUE(doc.images.empty());
}

TEST(GridFileStructured, FiftySquaresEachWayAreAccepted) {
  GridDocument doc;
  doc.grid = CellGrid(50, 50);
  doc.grid.square(50, 50)->setLetter('E');
  FakeUi ui;
  GridDocument back;
  ASSERT_TRUE(parseGridFile(back, formatGridFile(doc), languageOf(lang::English), ui));
  // 50 x 50 is the largest size, and the square at (50, 50) still round-trips.
  EXPECT_EQ(back.grid, doc.grid);
}

struct BadInput {
  const char* name;
  std::string bytes;
};

// Gives a 2 x 1 header, "BEGIN 0" and one complete letter square, with the row left open. Its last
// four bytes are "\t1\t1", the two flags that the BogstavNoFlags case cuts off.
std::string structuredPrefix() {
  return "2 1\nBEGIN 0\n\tBOGSTAV\t\"A\"\t45.0 0 0.36 0.0 0.0\t1\t1";
}

class GridFileBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(GridFileBadInput, RefusedWithWarningAndTheDocumentUnchanged) {
  FakeUi ui;
  GridDocument doc;
  doc.grid = CellGrid(2, 1);
  // The letter, clue-field record, image and modified flag give expectSameDocument something to
  // lose if a refused parse wrote to the document.
  doc.grid.square(1, 1)->setLetter('X');
  doc.kodeFelter.addForSquare(1, 1, 1);
  doc.images.push_back({{"keep"}});
  doc.modified = true;
  GridDocument before = doc;
  EXPECT_FALSE(parseGridFile(doc, GetParam().bytes, languageOf(lang::English), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  // Every kind of bad input gives this same text and caption.
  EXPECT_EQ(ui.messages[0].text, "Suspicious input\nStops");
  EXPECT_EQ(ui.messages[0].caption, "Warning");
  expectSameDocument(doc, before);
}

// Size cases probe both limits: 0 and 51 each way are refused. The Huge width does not fit a
// 32-bit int. PictureHeaderOnly has no line break at all. BEGIN 7 names a row outside a one-row
// grid. TooLarge is a header plus kMaxGridFileBytes bytes, over the limit.
INSTANTIATE_TEST_SUITE_P(
    GridFile, GridFileBadInput,
    ::testing::Values(
        BadInput{"Empty", ""}, BadInput{"OnlySpace", " \n\r\n"},
        BadInput{"WordsForSize", "ten ten\n"}, BadInput{"OneNumber", "10\n"},
        BadInput{"WidthZero", "0\t10\n"}, BadInput{"HeightZero", "10\t0\n"},
        BadInput{"Width51", "51\t10\n"}, BadInput{"Height51", "10\t51\n"},
        BadInput{"Negative", "-3 4\n"}, BadInput{"Huge", "99999999999 5\n"},
        BadInput{"PictureMissingRows", "3 3\nABC\nDEF\n"},
        BadInput{"PictureHeaderOnly", "3 3"},
        BadInput{"RowNumberOutside", "2 1\nBEGIN 7\n"},
        BadInput{"BogstavNoLetter", "2 1\nBEGIN 0\n\tBOGSTAV\t\""},
        BadInput{"BogstavCutInNumbers", "2 1\nBEGIN 0\n\tBOGSTAV\t\"A\"\t45.0 0 0.3"},
        BadInput{"BogstavNoFlags", structuredPrefix().substr(0, structuredPrefix().size() - 4)},
        BadInput{"BogstavTextForNumber", "2 1\nBEGIN 0\n\tBOGSTAV\t\"A\"\tbig 0 0.3 0 0 1 1"},
        BadInput{"LedeordNoClosingQuote", structuredPrefix() + "\n\tLEDEORD\t\"never ends"},
        BadInput{"LedeordCutInNumbers", structuredPrefix() + "\n\tLEDEORD\t\"x\"\t1 0 2 3"},
        BadInput{"RowWithoutEnd", structuredPrefix() + "\n\tBOGSTAV\t\"B\"\t1 0 1 0 0 1 1"},
        BadInput{"EndWithoutNumber",
                 structuredPrefix() + "\n\tBOGSTAV\t\"B\"\t1 0 1 0 0 1 1\nEND"},
        BadInput{"TooLarge", "2 1\n" + std::string(kMaxGridFileBytes, 'A')}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST(GridFileDamage, TruncatedLedeordFixtureEndsTheReading) {
  FakeUi ui;
  GridDocument doc;
  EXPECT_FALSE(
      loadGridFile(doc, fixturePath("truncated-ledeord.ktd"), languageOf(lang::English), ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Suspicious input\nStops");
}

TEST(GridFileDamage, EveryCutOfAStructuredFileIsRefusedCleanly) {
  FakeUi ui;
  GridDocument full;
  ASSERT_TRUE(loadGridFile(full, fixturePath("structured.ktd"), languageOf(lang::English), ui));
  std::string bytes = formatGridFile(full);
  // With the last break gone, the final byte of the text belongs to the image tokens.
  bytes.pop_back();  // the final line break
  const size_t rowsEnd = bytes.find("\nIMAGES");
  ASSERT_NE(rowsEnd, std::string::npos);
  // Every cut from 0 to rowsEnd - 2 bytes ends inside the header or the rows. Each must be refused
  // and leave the grid as it was.
  for (size_t cut = 0; cut < rowsEnd - 1; ++cut) {
    FakeUi cutUi;
    GridDocument doc;
    const GridDocument before = doc;
    EXPECT_FALSE(parseGridFile(doc, bytes.substr(0, cut), languageOf(lang::English), cutUi))
        << "cut at " << cut;
    // A cut can first produce other messages, such as a partial keyword read as unknown, so only
    // the last one is checked.
    ASSERT_FALSE(cutUi.messages.empty());
    EXPECT_EQ(cutUi.messages.back().text, "Suspicious input\nStops") << "cut at " << cut;
    EXPECT_EQ(doc.grid, before.grid);
  }
  // Cuts inside the image section keep what was read of it.
  GridDocument doc;
  // Dropping four bytes removes "\te\tf". The image section is read up to the end of the input,
  // and the partial token list is kept.
  ASSERT_TRUE(parseGridFile(doc, bytes.substr(0, bytes.size() - 4), languageOf(lang::English), ui));
  EXPECT_EQ(doc.images[0].tokens, (std::vector<std::string>{"pic.bmp", "a", "b", "+c", "d"}));
}

TEST(GridFileDamage, RandomBytesNeverCrashOrHang) {
  // A fixed seed makes every run draw the same bytes, so a failure can be repeated.
  RandomSource random(20261212);
  // Each prefix brings the reader to a later state: before the header, in the rows, and inside a
  // clue or letter quote.
  const std::vector<std::string> prefixes = {"", "10 10\n", "10 10\nBEGIN 0\n",
                                             "4 4\nBEGIN 0\n\tLEDEORD\t\"", "3 3\nBEGIN 0\n\tBOGSTAV\t\""};
  // The alphabet favours separators, digits, quotes, the letters of the keywords and a few high
  // bytes, so random text often comes close to valid input.
  const std::string alphabet = "0123456789.- \t\n\r\"#+BEGINENDBOGSTAVLEDEORDKODEFELTIMAGES\xA5\xDB\xC6";
  for (const std::string& prefix : prefixes) {
    for (int trial = 0; trial < 300; ++trial) {
      std::string bytes = prefix;
      const int n = random.below(400);
      for (int i = 0; i < n; ++i)
        bytes.push_back(trial % 2 ? static_cast<char>(random.below(256))
                                  : alphabet[random.below(static_cast<int>(alphabet.size()))]);
      FakeUi ui;
      GridDocument doc;
      // Each input either parses to a valid size or is refused with a Warning message. Finishing
      // all 1500 trials shows the reader neither crashed nor hung.
      if (parseGridFile(doc, bytes, languageOf(lang::Danish), ui)) {
        EXPECT_TRUE(CellGrid::validSize(doc.width(), doc.height()));
      } else {
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().caption, "Warning");
      }
    }
  }
}

TEST(GridFileFiles, OpenAndSaveFailuresNameThePath) {
  FakeUi ui;
  GridDocument doc;
  doc.modified = true;
  const std::string missing = fixturePath("no-such-file.ktd");
  EXPECT_FALSE(loadGridFile(doc, missing, languageOf(lang::English), ui));
  EXPECT_FALSE(loadGridFile(doc, fixturePath(""), languageOf(lang::English), ui));  // a folder
  // Both failed opens give one message each.
  ASSERT_EQ(ui.messages.size(), 2u);
  // A failed open shows the bare path as its text, with caption Error and the Stop icon.
  EXPECT_EQ(ui.messages[0].text, missing);
  EXPECT_EQ(ui.messages[0].caption, "Error");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);

  const std::string unwritable = fixturePath("no-such-folder/out.ktd");
  EXPECT_FALSE(saveGridFile(doc, unwritable, ui));
  ASSERT_EQ(ui.messages.size(), 3u);
  // A failed save shows "Cannot open " and the path.
  EXPECT_EQ(ui.messages[2].text, "Cannot open " + unwritable);
  EXPECT_EQ(ui.messages[2].caption, "Error");
  EXPECT_EQ(ui.messages[2].icon, Icon::Stop);
  // A failed save leaves the document marked modified.
  EXPECT_TRUE(doc.modified);
}

TEST(GridFileFiles, AFailedSaveLeavesTheOldFileWhole) {
  const ScratchDir scratch;
  const fs::path dir = scratch.path();
  fs::create_directories(dir / "target.ktd");  // a folder in the way: the move must fail
  FakeUi ui;
  GridDocument doc;
  EXPECT_FALSE(saveGridFile(doc, (dir / "target.ktd").string(), ui));
  // The folder in the way is still there, and the temporary companion file has been removed.
  EXPECT_TRUE(fs::is_directory(dir / "target.ktd"));
  EXPECT_FALSE(fs::exists(dir / "target.ktd.ravlo-new"));
}

}  // namespace
}  // namespace ravlo
