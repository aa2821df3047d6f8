// Tests of the open crossword formats: numbering, the ipuz, xd and puz codecs against the rules of
// each format, plain text grids, the passage to and from models, and damaged input to every reader.
#include "construct/OpenCrossword.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "construct/GridFile.h"
#include "construct/IpuzFormat.h"
#include "construct/Json.h"
#include "construct/PuzFormat.h"
#include "construct/XdFormat.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"
#include "vocab/Alphabet.h"

namespace ravlo {
namespace {

using test::FakeUi;

Language languageOf(int id) {
  // Any message from applyLanguage goes to this throwaway FakeUi.
  FakeUi ui;
  Language l;
  l.applyLanguage(id, ui);
  return l;
}

// A crossword from rows of UTF-8 characters: '#' a block, '.' a letter square without a letter.
OpenCrossword crosswordOf(const std::vector<std::string>& rows, const std::string& title = "tiny") {
  // Each row is split into UTF-8 characters, so a two-byte letter such as Æ fills one square. A
  // row that is not UTF-8 fails the EXPECT.
  std::vector<std::vector<std::string>> cells;
  for (const std::string& r : rows) {
    std::vector<std::string> chars;
    EXPECT_TRUE(utf8Characters(r, chars));
    cells.push_back(chars);
  }
  // Width comes from the first row and height from the number of rows. at(c, r) takes a 0-based
  // column and then a row.
  OpenCrossword cw(static_cast<int>(cells[0].size()), static_cast<int>(cells.size()));
  cw.title = title;
  for (int r = 0; r < cw.height; ++r)
    for (int c = 0; c < cw.width; ++c) {
      const std::string& ch = cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      cw.at(c, r).block = ch == "#";
      // '#' marks a block and '.' leaves the solution empty. Any other character becomes the
      // square's solution.
      if (ch != "#" && ch != ".") cw.at(c, r).solution = ch;
    }
  return cw;
}

std::vector<std::string> rowsOf(const OpenCrossword& cw) {
  std::vector<std::string> rows;
  for (int r = 0; r < cw.height; ++r) {
    std::string row;
    for (int c = 0; c < cw.width; ++c) {
      const OpenSquare& sq = cw.at(c, r);
      // The inverse of crosswordOf: a block shows '#', and a square without a solution shows '.'.
      row += sq.block ? "#" : sq.solution.empty() ? "." : sq.solution;
    }
    rows.push_back(row);
  }
  return rows;
}

// Numbered by hand the American way: 1 starts CAT and COW, 2 TOES, 3 ONE, 4 ELD, 5 WEE, 6 SOD.
// The L below ELD's E and the E of WEE stand in one word only; no single square is a word.
const std::vector<std::string> kTiny = {"CAT##", "O#ONE", "WEE#L", "##SOD"};

TEST(OpenNumbering, AmericanNumbersAcrossThenDown) {
  const OpenCrossword cw = crosswordOf(kTiny);
  const std::vector<OpenSlot> slots = numberSlots(cw);
  std::vector<std::string> seen;
  // placeholderClue gives "N Across" or "N Down", and slotAnswer reads the slot's letters from the
  // solutions.
  for (const OpenSlot& s : slots) seen.push_back(placeholderClue(s) + " " + slotAnswer(cw, s));
  // All across slots come first, in number order, then the down slots. Clue number 2 has only a
  // down word (TOES) and 3 only an across word (ONE).
  EXPECT_EQ(seen, (std::vector<std::string>{"1 Across CAT", "3 Across ONE", "5 Across WEE",
                                            "6 Across SOD", "1 Down COW", "2 Down TOES",
                                            "4 Down ELD"}));
  const std::vector<int> numbers = squareNumbers(cw);
  // squareNumbers is row-major over width 5 and holds 0 for squares that start no word.
  EXPECT_EQ(numbers, (std::vector<int>{1, 0, 2, 0, 0,  //
                                       0, 0, 3, 0, 4,  //
                                       5, 0, 0, 0, 0,  //
                                       0, 0, 6, 0, 0}));
}

TEST(OpenNumbering, GridWithoutBlocksAndSingleSquare) {
  // A 2 x 2 grid without blocks has two across and two down words, so 4 slots.
  EXPECT_EQ(numberSlots(crosswordOf({"AB", "CD"})).size(), 4u);
  // A run of one square is no word, so a single square and two diagonal squares give no slots.
  EXPECT_TRUE(numberSlots(crosswordOf({"A"})).empty());
  EXPECT_TRUE(numberSlots(crosswordOf({"A#", "#B"})).empty());
}

// --- grids of the program to open crosswords and back ---

CellGrid gridOf(const std::vector<std::string>& win1252Rows) {
  // CellGrid squares are 1-based, hence c + 1 and r + 1. '#' becomes a clue square with empty
  // text, '.' a letter square holding a space.
  CellGrid g(static_cast<int>(win1252Rows[0].size()), static_cast<int>(win1252Rows.size()));
  for (int r = 0; r < g.height(); ++r)
    for (int c = 0; c < g.width(); ++c) {
      const char ch = win1252Rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (ch == '#')
        g.square(c + 1, r + 1)->setText("");
      else
        g.square(c + 1, r + 1)->setLetter(ch == '.' ? ' ' : ch);
    }
  return g;
}

TEST(OpenFromGrid, DanishLettersBecomeUtf8AndClueSquaresBlocks) {
  OpenCrossword cw;
  std::string error;
  // The Danish letter bytes become UTF-8 and the clue squares become blocks. The title is passed
  // through unchanged.
  ASSERT_TRUE(crosswordFromGrid(gridOf({"\xC6" "BLE", "\xD8#\xC5#"}), languageOf(lang::Danish),
                                "x4_000.002", cw, error))
      << error;
  EXPECT_EQ(rowsOf(cw), (std::vector<std::string>{"ÆBLE", "Ø#Å#"}));
  EXPECT_EQ(cw.title, "x4_000.002");
}

TEST(OpenFromGrid, EveryLetterOfTheSevenLanguagesReachesUtf8) {
  struct Case {
    int language;
    std::string win1252;
    std::string utf8;
  };
  // Each case pairs single-byte letters with their UTF-8 forms. English has only plain letters, so
  // its bytes are the same in both.
  const Case cases[] = {
      {lang::Danish, "\xC6\xD8\xC5", "ÆØÅ"},        {lang::Norwegian, "\xC6\xD8\xC5", "ÆØÅ"},
      {lang::Swedish, "\xC4\xD6\xC5", "ÄÖÅ"},       {lang::German, "\xC4\xD6\xDC\xDF", "ÄÖÜß"},
      {lang::Spanish, "\xD1", "Ñ"},                  {lang::English, "QZ", "QZ"},
      {lang::Icelandic, "\xC1\xD0\xDE\xC9\xD3\xC6\xD6\xDA\xDD\xCD", "ÁÐÞÉÓÆÖÚÝÍ"},
  };
  for (const Case& c : cases) {
    OpenCrossword cw;
    std::string error;
    ASSERT_TRUE(crosswordFromGrid(gridOf({c.win1252}), languageOf(c.language), "t", cw, error))
        << Language::name(c.language) << ": " << error;
    EXPECT_EQ(rowsOf(cw)[0], c.utf8) << Language::name(c.language);
  }
}

TEST(OpenFromGrid, RefusesEmptySquaresAndForeignLetters) {
  OpenCrossword cw;
  std::string error;
  // There are two empty letter squares. The error counts them and names the first in reading
  // order, with a 1-based column and row.
  EXPECT_FALSE(crosswordFromGrid(gridOf({"AB.", "C.#"}), languageOf(lang::English), "t", cw, error));
  EXPECT_EQ(error, "2 letter squares are empty (the first at column 3, row 1); only a filled "
                   "crossword can be exported");
  // Under English the '\xC6' letter is refused. The error shows it as UTF-8 and names the
  // language.
  EXPECT_FALSE(crosswordFromGrid(gridOf({"A\xC6"}), languageOf(lang::English), "t", cw, error));
  EXPECT_EQ(error, "column 2, row 1 holds 'Æ', which is no letter of English");
}

TEST(OpenToGrid, PictureModelReadsBackAsTheSameShapeAndLetters) {
  OpenCrossword cw = crosswordOf({"ÆB#", "..Ø"});
  // Only these two squares get a given letter.
  cw.at(0, 0).given = "Æ";
  cw.at(2, 1).given = "Ø";
  CellGrid grid;
  std::string error;
  const Language danish = languageOf(lang::Danish);
  // With ImportLetters::Given, only given letters reach the grid, so the B square is left blank.
  ASSERT_TRUE(gridFromCrossword(cw, danish, ImportLetters::Given, grid, error)) << error;
  const std::string picture = formatPictureModel(grid);
  // The picture writes a tab-separated header, '#' for clue squares and \xDB for blank letter
  // squares. \xDB is the byte the picture reader takes as a blank square.
  EXPECT_EQ(picture, "3\t2\n\xC6\xDB#\n\xDB\xDB\xD8\n");
  GridDocument doc;
  FakeUi ui;
  // Reading the picture back gives the same grid, with no warning.
  ASSERT_TRUE(parseGridFile(doc, picture, danish, ui));
  EXPECT_EQ(doc.grid, grid);
  EXPECT_TRUE(ui.messages.empty());

  // ImportLetters::Solution fills letter squares from the solutions, so B appears. The two '.'
  // squares have no solution and stay blank.
  ASSERT_TRUE(gridFromCrossword(cw, danish, ImportLetters::Solution, grid, error)) << error;
  EXPECT_EQ(formatPictureModel(grid), "3\t2\n\xC6" "B#\n\xDB\xDB\xD8\n");
}

TEST(OpenToGrid, RefusesLettersOfAnotherLanguageAndOversizedGrids) {
  OpenCrossword cw = crosswordOf({"ÆB"});
  CellGrid grid;
  std::string error;
  EXPECT_FALSE(
      gridFromCrossword(cw, languageOf(lang::English), ImportLetters::Solution, grid, error));
  EXPECT_EQ(error, "column 1, row 1 holds 'Æ', which is no letter of English");
  // Under Icelandic C is no letter of a grid (Ð takes its place).
  EXPECT_FALSE(gridFromCrossword(crosswordOf({"CA"}), languageOf(lang::Icelandic),
                                 ImportLetters::Solution, grid, error));
  // Without letters the language does not matter.
  EXPECT_TRUE(gridFromCrossword(cw, languageOf(lang::English), ImportLetters::Given, grid, error));
  // 51 columns is one more than a model allows. No letter is involved, so the language plays no
  // part.
  OpenCrossword big(51, 3);
  EXPECT_FALSE(gridFromCrossword(big, languageOf(lang::English), ImportLetters::Given, grid, error));
  EXPECT_EQ(error, "the grid is 51 x 3 squares; a model has 1 to 50 each way");
}

// --- ipuz ---

TEST(Ipuz, WrittenFileKeepsTheFieldRulesOfIpuz) {
  const OpenCrossword cw = crosswordOf(kTiny);
  const std::string text = writeIpuz(cw);
  json::Value root;
  std::string error;
  // The output is checked through the project's own JSON parser rather than by comparing text.
  ASSERT_TRUE(json::parse(text, root, error)) << error;
  ASSERT_TRUE(root.isObject());
  // The version is the v2 URL and the kind an array holding the crossword kind. The block is "#",
  // and empty is the number 0 rather than a string.
  EXPECT_EQ(root.find("version")->text, "http://ipuz.org/v2");
  ASSERT_TRUE(root.find("kind")->isArray());
  EXPECT_EQ(root.find("kind")->items.at(0).text, "http://ipuz.org/crossword#1");
  EXPECT_EQ(root.find("dimensions")->find("width")->number, 5);
  EXPECT_EQ(root.find("dimensions")->find("height")->number, 4);
  EXPECT_EQ(root.find("block")->text, "#");
  EXPECT_EQ(root.find("title")->text, "tiny");
  const json::Value* empty = root.find("empty");
  ASSERT_TRUE(empty && empty->isNumber());
  EXPECT_EQ(empty->number, 0);
  // puzzle: the block, or the square's number (0 when it has none).
  const json::Value& puzzle = *root.find("puzzle");
  const json::Value& solution = *root.find("solution");
  ASSERT_EQ(puzzle.items.size(), 4u);
  ASSERT_EQ(solution.items.size(), 4u);
  const std::vector<int> numbers = squareNumbers(cw);
  for (int r = 0; r < 4; ++r) {
    ASSERT_EQ(puzzle.items[r].items.size(), 5u);
    for (int c = 0; c < 5; ++c) {
      const json::Value& p = puzzle.items[r].items[c];
      const json::Value& s = solution.items[r].items[c];
      const std::string expected(1, kTiny[r][c]);
      if (expected == "#") {
        EXPECT_EQ(p.text, "#");
        EXPECT_EQ(s.text, "#");
      } else {
        // Each non-block puzzle cell is a whole number: the square's number, or 0 when no word
        // starts there.
        ASSERT_TRUE(p.isNumber() && p.integral);
        EXPECT_EQ(p.number, numbers[r * 5 + c]);
        EXPECT_EQ(s.text, expected);
      }
    }
  }
  const json::Value& clues = *root.find("clues");
  // kTiny has four across words and three down words. Each clue is a pair of its number and its
  // text.
  ASSERT_EQ(clues.find("Across")->items.size(), 4u);
  ASSERT_EQ(clues.find("Down")->items.size(), 3u);
  // The second Down clue is number 2 with its placeholder text.
  EXPECT_EQ(clues.find("Down")->items[1].items[0].number, 2);
  EXPECT_EQ(clues.find("Down")->items[1].items[1].text, "2 Down");
}

TEST(Ipuz, RoundTripKeepsShapeSolutionGivensAndUtf8) {
  // The title holds non-ASCII letters and double quotes, which must survive JSON quoting. Squares
  // are compared whole, including the given letter.
  OpenCrossword cw = crosswordOf({"ÆØÅ#", "ÄÖÜß", "#ÑÐÞ"}, "Ærø \"x\"");
  cw.at(1, 1).given = "Ö";
  OpenCrossword back;
  std::string error;
  ASSERT_TRUE(readIpuz(writeIpuz(cw), back, error)) << error;
  EXPECT_EQ(back.squares, cw.squares);
  EXPECT_EQ(back.title, cw.title);
}

TEST(Ipuz, ReadsOmittedCellsLabelsStyledCellsAndTheJsonpWrapper) {
  // This input covers a JSONP wrapper, version v1, custom block and empty markers, a cell object
  // with a style, a label written as text, null cells and {"value": ...} cells. Each null reads as
  // a block, and the puzzle's value becomes the given letter.
  const std::string text = R"(ipuz({
    "version": "http://ipuz.org/v1", "kind": ["http://ipuz.org/crossword#1"],
    "dimensions": {"width": 3, "height": 2}, "block": "*", "empty": "_",
    "puzzle": [[{"cell": 1, "style": {"shapebg": "circle"}}, "2", "*"], [null, "_", {"value": "E"}]],
    "solution": [["A", {"value": "B"}, "*"], [null, "D", "E"]]
  }))";
  OpenCrossword cw;
  std::string error;
  ASSERT_TRUE(readIpuz(text, cw, error)) << error;
  EXPECT_EQ(rowsOf(cw), (std::vector<std::string>{"AB#", "#DE"}));
  EXPECT_EQ(cw.at(2, 1).given, "E");
}

struct BadInput {
  const char* name;
  std::string bytes;
  std::string error;
};

// The printer makes gtest show a failing case by its name only, not by its bytes.
void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

// A valid opening that ends in ", " so that cases can append fields. On its own it is an object
// cut off, which the Cut case uses.
const std::string kIpuzHead =
    R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"], )";

class IpuzBad : public ::testing::TestWithParam<BadInput> {};

TEST_P(IpuzBad, IsRefusedWithItsReason) {
  OpenCrossword cw;
  // Width is set to 7 in advance, so the check below shows a failed read leaves the output alone.
  cw.width = 7;
  std::string error;
  EXPECT_FALSE(readIpuz(GetParam().bytes, cw, error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_EQ(cw.width, 7) << "the output is left alone";
}

// Errors give byte positions counted from 0. The dimensions error covers a missing field, a zero
// size and a fraction alike. The solution is checked against the puzzle square by square and row
// count by row count.
INSTANTIATE_TEST_SUITE_P(
    Table, IpuzBad,
    ::testing::Values(
        BadInput{"NotJson", "hello", "not valid JSON: unexpected character at byte 0"},
        BadInput{"Cut", kIpuzHead, "not valid JSON: the text ends inside an object at byte 75"},
        BadInput{"NoObject", "[1, 2]", "not an ipuz file: the JSON is no object"},
        BadInput{"NoVersion", R"({"kind": ["http://ipuz.org/crossword#1"]})",
                 "not an ipuz file: no \"version\" field of the form http://ipuz.org/vN"},
        BadInput{"Sudoku",
                 R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/sudoku#1"]})",
                 "the ipuz \"kind\" names no crossword (http://ipuz.org/crossword)"},
        BadInput{"NoDimensions", kIpuzHead + R"("puzzle": []})",
                 "the \"dimensions\" field needs a width and a height from 1 to 255"},
        BadInput{"ZeroWidth", kIpuzHead + R"("dimensions": {"width": 0, "height": 1}})",
                 "the \"dimensions\" field needs a width and a height from 1 to 255"},
        BadInput{"FractionalHeight", kIpuzHead + R"("dimensions": {"width": 1, "height": 1.5}})",
                 "the \"dimensions\" field needs a width and a height from 1 to 255"},
        BadInput{"NoPuzzle", kIpuzHead + R"("dimensions": {"width": 1, "height": 1}})",
                 "the \"puzzle\" field is missing or not an array"},
        BadInput{"TooFewRows",
                 kIpuzHead + R"("dimensions": {"width": 2, "height": 2}, "puzzle": [[1, 2]]})",
                 "\"puzzle\" has 1 rows but the dimensions give 2"},
        BadInput{"ShortRow",
                 kIpuzHead + R"("dimensions": {"width": 2, "height": 1}, "puzzle": [[1]]})",
                 "row 1 of \"puzzle\" has 1 cells but the dimensions give 2"},
        BadInput{"BadCell",
                 kIpuzHead + R"("dimensions": {"width": 1, "height": 1}, "puzzle": [[[1]]]})",
                 "the puzzle cell at column 1, row 1 is neither a number, a text nor a cell"},
        BadInput{"SolutionDisagrees",
                 kIpuzHead + R"("dimensions": {"width": 2, "height": 1}, "puzzle": [[1, "#"]],
                                "solution": [["#", "#"]]})",
                 "at column 1, row 1 the solution has a block and the puzzle has none"},
        BadInput{"SolutionRows",
                 kIpuzHead + R"("dimensions": {"width": 1, "height": 1}, "puzzle": [[0]],
                                "solution": [["A"], ["B"]]})",
                 "\"solution\" has 2 rows but the dimensions give 1"},
        BadInput{"Deep", std::string(200, '[') + std::string(200, ']'),
                 "not valid JSON: nesting too deep at byte 65"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ipuz, EveryTruncationIsRefused) {
  const std::string text = writeIpuz(crosswordOf(kTiny));
  // The text ends with "}\n"; every cut before the closing brace leaves the JSON open.
  const size_t closing = text.rfind('}');
  for (size_t n = 0; n < closing; ++n) {
    OpenCrossword cw;
    std::string error;
    EXPECT_FALSE(readIpuz(text.substr(0, n), cw, error)) << "cut at " << n;
    EXPECT_FALSE(error.empty());
  }
}

TEST(Json, ReadsEscapesAndRefusesWhatRfc8259Forbids) {
  json::Value v;
  std::string error;
  ASSERT_TRUE(json::parse(R"(["\u00c6\n\"", "\ud83d\ude00", -0.5e1, true, null, {}])", v, error))
      << error;
  EXPECT_EQ(v.items[0].text, "Æ\n\"");
  EXPECT_EQ(v.items[1].text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(v.items[2].number, -5);
  EXPECT_FALSE(v.items[2].integral);
  // These inputs are refused: a leading zero, a trailing comma, a missing colon, a lone high
  // surrogate, a raw control byte, text after the value, a number beyond double range, a cut-off
  // literal and an unknown escape.
  for (const char* bad : {"[01]", "[1,]", "{\"a\" 1}", "[\"\\ud800\"]", "[\"a\x01\"]", "[1] x",
                          "[1e999]", "tru", "[\"\\x\"]"})
    EXPECT_FALSE(json::parse(bad, v, error)) << bad;
  EXPECT_EQ(json::quote("a\"\\\n\x01Æ"), "\"a\\\"\\\\\\n\\u0001Æ\"");
}

// --- xd ---

TEST(Xd, WritesTheCorpusLayout) {
  std::string text;
  std::string error;
  ASSERT_TRUE(writeXd(crosswordOf(kTiny), text, error)) << error;
  // The title line is followed by two blank lines, then the grid rows and two more blank lines.
  // Across clues read "A1. 1 Across ~ CAT", then a blank line, then the down clues.
  EXPECT_EQ(text,
            "Title: tiny\n\n\n"
            "CAT##\nO#ONE\nWEE#L\n##SOD\n\n\n"
            "A1. 1 Across ~ CAT\nA3. 3 Across ~ ONE\nA5. 5 Across ~ WEE\nA6. 6 Across ~ SOD\n\n"
            "D1. 1 Down ~ COW\nD2. 2 Down ~ TOES\nD4. 4 Down ~ ELD\n");
}

TEST(Xd, RoundTripKeepsShapeSolutionAndUtf8) {
  // The '.' square has no solution and must read back as an empty square. Icelandic letters test
  // UTF-8 in the grid.
  const OpenCrossword cw = crosswordOf({"ÆØÅ#Ý", "ÁÐÞÉÓ", "#Í.ÚÖ"}, "Skrå");
  std::string text;
  std::string error;
  ASSERT_TRUE(writeXd(cw, text, error)) << error;
  OpenCrossword back;
  ASSERT_TRUE(readXd(text, back, error)) << error;
  EXPECT_EQ(back.squares, cw.squares);
  EXPECT_EQ(back.title, "Skrå");
}

TEST(Xd, RefusesSquaresTheGridReservesForOtherUses) {
  // Each of these is refused in turn: a lowercase letter, a digit, '_' and a two-letter square.
  // The error names the square with a 1-based column and row.
  for (const char* letter : {"a", "7", "_", "AB"}) {
    OpenCrossword cw = crosswordOf({"XY"});
    cw.at(1, 0).solution = letter;
    std::string text;
    std::string error;
    EXPECT_FALSE(writeXd(cw, text, error)) << letter;
    EXPECT_EQ(error, std::string("the xd grid cannot carry '") + letter + "' at column 2, row 1");
  }
}

TEST(Xd, ReadsExplicitHeadersRebusSpecialSquaresAndCrlf) {
  // The input uses explicit "## " sections and CRLF. The Notes line with a colon is not taken as
  // metadata. Rebus "1=HEART" turns the square 1 into HEART. Rows are trimmed, lowercase letters
  // read as capitals, '_' reads as a block and '.' as an empty square.
  const std::string text =
      "## Notes\r\nfree text: with a colon\r\n\r\n"
      "## Metadata\r\nTitle: Old one\r\nRebus: 1=HEART\r\n\r\n"
      "## Grid\r\n  1ab#  \r\nCD_.\r\n\r\n## Clues\r\nA1. x ~ HEARTAB\r\n";
  OpenCrossword cw;
  std::string error;
  ASSERT_TRUE(readXd(text, cw, error)) << error;
  EXPECT_EQ(cw.title, "Old one");
  EXPECT_EQ(rowsOf(cw), (std::vector<std::string>{"HEARTAB#", "CD#."}));
  EXPECT_EQ(cw.at(0, 0).solution, "HEART");
}

TEST(Xd, ReadsAGridWithoutMetadata) {
  OpenCrossword cw;
  std::string error;
  // Without metadata, the first block of lines is taken as the grid.
  ASSERT_TRUE(readXd("AB\nC#\n\n\nA1. x ~ AB\n", cw, error)) << error;
  EXPECT_EQ(rowsOf(cw), (std::vector<std::string>{"AB", "C#"}));
}

class XdBad : public ::testing::TestWithParam<BadInput> {};

TEST_P(XdBad, IsRefusedWithItsReason) {
  OpenCrossword cw;
  std::string error;
  EXPECT_FALSE(readXd(GetParam().bytes, cw, error));
  EXPECT_EQ(error, GetParam().error);
}

// A file with headers only, or an empty Grid section, counts as having no grid. A ragged row is
// named against row 1, and a non-UTF-8 byte refuses the whole text.
INSTANTIATE_TEST_SUITE_P(
    Table, XdBad,
    ::testing::Values(
        BadInput{"Empty", "", "the xd file holds no grid"},
        BadInput{"MetadataOnly", "Title: x\nAuthor: y\n", "the xd file holds no grid"},
        BadInput{"NotRectangular", "Title: x\n\n\nABC\nAB\n",
                 "grid row 2 has 2 squares but row 1 has 3; the grid must be rectangular"},
        BadInput{"NotUtf8", "Title: x\n\n\nA\xC6\n", "not UTF-8 text"},
        BadInput{"EmptyGridSection", "## Grid\n\n## Clues\nA1. x ~ Y\n",
                 "the xd file holds no grid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Xd, EveryTruncationReadsOrIsRefusedCleanly) {
  std::string text;
  std::string error;
  ASSERT_TRUE(writeXd(crosswordOf({"ÆØ#", "ÅBC"}), text, error));
  // Every prefix up to the whole text either reads to a grid whose square count matches its size,
  // or fails with a reason.
  for (size_t n = 0; n <= text.size(); ++n) {
    OpenCrossword cw;
    const bool ok = readXd(text.substr(0, n), cw, error);
    if (ok) {
      EXPECT_EQ(cw.squares.size(), static_cast<size_t>(cw.width * cw.height));
      EXPECT_GT(cw.width, 0);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

// --- puz ---

// The checksum of the published description of the format, written out here on its own so the
// codec is checked against the description rather than against itself.
uint16_t describedChecksum(const std::string& bytes, size_t from, size_t len, uint16_t cksum) {
  // Each step rotates the 16-bit sum right by one bit and then adds the byte. For example, a sum
  // of 0x0001 with byte 0x41 becomes 0x8000 and then 0x8041.
  for (size_t i = 0; i < len; ++i) {
    if (cksum & 0x0001)
      cksum = static_cast<uint16_t>((cksum >> 1) + 0x8000);
    else
      cksum = static_cast<uint16_t>(cksum >> 1);
    cksum = static_cast<uint16_t>(cksum + static_cast<unsigned char>(bytes[from + i]));
  }
  return cksum;
}

uint16_t shortAt(const std::string& b, size_t at) {
  // Reads a little-endian 16-bit value: low byte first.
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

// The four checksums of a version 1.3 file as the description defines them.
struct DescribedChecksums {
  // file and cib are 16-bit sums; low and high are the four masked bytes.
  uint16_t file, cib;
  unsigned char low[4], high[4];
};

DescribedChecksums describedChecksums(const std::string& b) {
  // Width is at 0x2C and height at 0x2D, so n is the number of squares on each board.
  const size_t n = static_cast<size_t>(static_cast<unsigned char>(b[0x2C])) *
                   static_cast<unsigned char>(b[0x2D]);
  const int clues = shortAt(b, 0x2E);
  DescribedChecksums k{};
  // The CIB sum covers the 8 bytes starting at 0x2C.
  k.cib = describedChecksum(b, 0x2C, 8, 0);
  // The whole-file sum starts from CIB and runs over the solution board at 0x34, then over the
  // player board after it.
  uint16_t whole = describedChecksum(b, 0x34, n, k.cib);
  whole = describedChecksum(b, 0x34 + n, n, whole);
  uint16_t texts = 0;
  size_t at = 0x34 + 2 * n;
  // title, author, copyright with their NUL when not empty; clues without it; notes with it.
  for (int i = 0; i < 3 + clues + 1; ++i) {
    // Each string runs to its NUL. Empty strings add nothing to either sum, and clues are summed
    // without their NUL.
    const size_t len = b.find('\0', at) - at;
    const bool clue = i >= 3 && i < 3 + clues;
    if (len > 0) {
      texts = describedChecksum(b, at, clue ? len : len + 1, texts);
      whole = describedChecksum(b, at, clue ? len : len + 1, whole);
    }
    at += len + 1;
  }
  k.file = whole;
  // The four masked parts are the CIB, each board summed from 0 and the strings sum.
  const uint16_t parts[4] = {k.cib, describedChecksum(b, 0x34, n, 0),
                             describedChecksum(b, 0x34 + n, n, 0), texts};
  for (int i = 0; i < 4; ++i) {
    // Each part's low byte is XORed with a letter of "ICHE" and its high byte with one of "ATED".
    k.low[i] = static_cast<unsigned char>("ICHE"[i] ^ (parts[i] & 0xFF));
    k.high[i] = static_cast<unsigned char>("ATED"[i] ^ (parts[i] >> 8));
  }
  return k;
}

// Puts the described checksums into a file changed by hand.
void reseal(std::string& b) {
  const DescribedChecksums k = describedChecksums(b);
  // The file sum is stored at 0, CIB at 0x0E, the masked low bytes at 0x10 to 0x13 and the high
  // bytes at 0x14 to 0x17.
  b[0] = static_cast<char>(k.file & 0xFF);
  b[1] = static_cast<char>(k.file >> 8);
  b[0x0E] = static_cast<char>(k.cib & 0xFF);
  b[0x0F] = static_cast<char>(k.cib >> 8);
  for (int i = 0; i < 4; ++i) {
    b[static_cast<size_t>(0x10 + i)] = static_cast<char>(k.low[i]);
    b[static_cast<size_t>(0x14 + i)] = static_cast<char>(k.high[i]);
  }
}

std::string withNul(const std::string& s) { return s + std::string(1, '\0'); }

TEST(Puz, HeaderBoardsStringsAndChecksumsFollowThePublishedDescription) {
  std::string b;
  std::string error;
  ASSERT_TRUE(writePuz(crosswordOf(kTiny), b, error)) << error;
  // kTiny's 5 x 4 grid has 20 squares on each board.
  const size_t n = 20;
  ASSERT_GE(b.size(), 0x34 + 2 * n);
  // The magic text with its NUL fills 12 bytes from offset 2, and the version text sits at 0x18.
  EXPECT_EQ(b.substr(2, 12), withNul("ACROSS&DOWN"));
  EXPECT_EQ(b.substr(0x18, 4), withNul("1.3"));
  EXPECT_EQ(b[0x2C], 5);
  EXPECT_EQ(b[0x2D], 4);
  EXPECT_EQ(shortAt(b, 0x2E), 7);
  // The word at 0x32 is zero when the solution is not scrambled.
  EXPECT_EQ(shortAt(b, 0x32), 0) << "not scrambled";
  // The solution board is row-major with '.' for blocks. The player board has '-' for each empty
  // letter square.
  EXPECT_EQ(b.substr(0x34, n), "CAT..O.ONEWEE.L..SOD");
  EXPECT_EQ(b.substr(0x34 + n, n), "---..-.------.-..---");
  // Strings: title, author, copyright, the clues in number order (across first), notes.
  std::string strings = withNul("tiny") + withNul("") + withNul("");
  // Clues follow number order, with across before down for the same number, so "1 Across" comes
  // before "1 Down".
  for (const char* clue : {"1 Across", "1 Down", "2 Down", "3 Across", "4 Down", "5 Across",
                           "6 Across"})
    strings += withNul(clue);
  // The notes are empty, so only their NUL is written.
  strings += withNul("");
  EXPECT_EQ(b.substr(0x34 + 2 * n), strings);

  const DescribedChecksums k = describedChecksums(b);
  EXPECT_EQ(shortAt(b, 0x0E), k.cib);
  EXPECT_EQ(shortAt(b, 0x00), k.file);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<unsigned char>(b[0x10 + i]), k.low[i]) << i;
    EXPECT_EQ(static_cast<unsigned char>(b[0x14 + i]), k.high[i]) << i;
  }
}

TEST(Puz, LettersAndTitleAreLatin1) {
  OpenCrossword cw = crosswordOf({"ÆØÅ", "ÐÞß"}, "Ærø €");
  std::string b;
  std::string error;
  ASSERT_TRUE(writePuz(cw, b, error)) << error;
  EXPECT_EQ(b.substr(0x34, 6), "\xC6\xD8\xC5\xD0\xDE\xDF");
  // The title follows the two 6-byte boards at 0x34 + 12. € has no Latin-1 byte and is written as
  // '?'.
  EXPECT_EQ(b.substr(0x34 + 12, 6), std::string("\xC6r\xF8 ?\0", 6)) << "€ is not Latin-1";
  OpenCrossword back;
  ASSERT_TRUE(readPuz(b, back, error)) << error;
  EXPECT_EQ(back.squares, cw.squares);
  // The '?' is read back as it stands, so the title does not round-trip.
  EXPECT_EQ(back.title, "Ærø ?");
}

TEST(Puz, RefusesWhatLatin1CannotCarryAndEmptySquares) {
  std::string b;
  std::string error;
  // Œ is outside Latin-1, and an empty square has no letter to write, so both are refused with the
  // square named.
  EXPECT_FALSE(writePuz(crosswordOf({"AŒ"}), b, error));
  EXPECT_EQ(error, "the .puz format (Latin-1) cannot carry 'Œ' at column 2, row 1");
  EXPECT_FALSE(writePuz(crosswordOf({"A."}), b, error));
  EXPECT_EQ(error, "the .puz format needs the letter of every square; column 2, row 1 has none");
}

TEST(Puz, RoundTripKeepsGivenLettersInThePlayersGrid) {
  OpenCrossword cw = crosswordOf(kTiny);
  // The given O is written into the player's board and must read back as given.
  cw.at(2, 1).given = "O";
  std::string b;
  std::string error;
  ASSERT_TRUE(writePuz(cw, b, error)) << error;
  OpenCrossword back;
  ASSERT_TRUE(readPuz(b, back, error)) << error;
  EXPECT_EQ(back.squares, cw.squares);
  EXPECT_EQ(back.title, "tiny");
}

std::string tinyPuz() {
  std::string b;
  std::string error;
  EXPECT_TRUE(writePuz(crosswordOf(kTiny), b, error));
  return b;
}

TEST(Puz, EveryTruncationPointIsRefused) {
  const std::string b = tinyPuz();
  // Every strict prefix fails, and the error says the file is cut short.
  for (size_t n = 0; n < b.size(); ++n) {
    OpenCrossword cw;
    std::string error;
    EXPECT_FALSE(readPuz(b.substr(0, n), cw, error)) << "cut at " << n;
    EXPECT_NE(error.find("cut short"), std::string::npos) << n << ": " << error;
  }
}

TEST(Puz, EveryChangedByteBeforeTheNotesIsCaught) {
  const std::string b = tinyPuz();
  // The version, the reserved fields and the scrambled checksum lie outside every checksum.
  auto uncovered = [](size_t i) { return i >= 0x18 && i < 0x2C; };
  // The last byte, the empty notes' NUL, is left out because empty strings add nothing to any
  // checksum. Each other byte has its lowest bit flipped.
  for (size_t i = 0; i + 1 < b.size(); ++i) {
    if (uncovered(i)) continue;
    std::string damaged = b;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
    OpenCrossword cw;
    std::string error;
    EXPECT_FALSE(readPuz(damaged, cw, error)) << "byte " << i;
  }
}

TEST(Puz, NamesTheChecksumThatDisagrees) {
  struct Case {
    size_t at;
    std::string error;
  };
  // Changing a board byte at 0x40 breaks both the whole-file and the masked sums. The whole-file
  // one is the one named.
  for (const Case& c : {Case{0x00, "checksum mismatch over the whole file: the file is damaged"},
                        Case{0x0E, "checksum mismatch in the header (CIB): the file is damaged"},
                        Case{0x12, "checksum mismatch in the masked checksums: the file is damaged"},
                        Case{0x15, "checksum mismatch in the masked checksums: the file is damaged"},
                        Case{0x40, "checksum mismatch over the whole file: the file is damaged"}}) {
    std::string b = tinyPuz();
    b[c.at] = static_cast<char>(b[c.at] ^ 0x20);
    OpenCrossword cw;
    std::string error;
    EXPECT_FALSE(readPuz(b, cw, error));
    EXPECT_EQ(error, c.error) << c.at;
  }
}

TEST(Puz, ReadsAPreambleExtraSectionsAndAScrambledShape) {
  std::string b = tinyPuz();
  // Bytes before the file and an extra "GEXT" section after it are both accepted.
  b = "junk" + b + "GEXT" + std::string(6, '\0');
  OpenCrossword cw;
  std::string error;
  ASSERT_TRUE(readPuz(b, cw, error)) << error;
  EXPECT_EQ(rowsOf(cw), kTiny);
  std::string scrambled = tinyPuz();
  // Setting the scrambled word and resealing makes the reader keep only the shape. Every letter
  // square comes back empty.
  scrambled[0x32] = 4;
  reseal(scrambled);
  ASSERT_TRUE(readPuz(scrambled, cw, error)) << error;
  EXPECT_EQ(rowsOf(cw), (std::vector<std::string>{"...##", ".#...", "...#.", "##..."}));
}

TEST(Puz, RefusesAClueCountTheGridDoesNotHave) {
  // A 2 x 2 grid without blocks has 4 words; this file claims and carries 3, with checksums
  // that agree, so only the count betrays it.
  std::string b;
  std::string error;
  ASSERT_TRUE(writePuz(crosswordOf({"AB", "CD"}), b, error));
  // The clue count drops to 3, and the 7 bytes of "2 Down" with its NUL are removed.
  b[0x2E] = 3;
  b.erase(b.rfind(withNul("2 Down")), 7);
  reseal(b);
  OpenCrossword cw;
  EXPECT_FALSE(readPuz(b, cw, error));
  EXPECT_EQ(error, "the file holds 3 clues but its grid has 4 words");
}

// --- text grids ---

TEST(TextGrid, ReadsBareRowsAndThePictureFormInBothEncodings) {
  OpenCrossword cw;
  std::string error;
  // Bare rows are UTF-8, with CRLF and a trailing blank line. The letters of a text grid become
  // given letters.
  ASSERT_TRUE(readTextGrid("ÆB#\r\n..Ø\r\n\r\n", cw, error)) << error;
  EXPECT_EQ(rowsOf(cw), (std::vector<std::string>{"ÆB#", "..Ø"}));
  EXPECT_EQ(cw.at(0, 0).given, "Æ") << "a text grid's letters are given";
  // The picture form uses single-byte letters: \xDB reads as an empty square and '+' as the same
  // letter as \xD8. The KODEFELT line after the rows is ignored.
  ASSERT_TRUE(readTextGrid("3\t2\n\xC6" "B#\n\xDB+\xD8\nKODEFELT 1 2 3\n", cw, error)) << error;
  EXPECT_EQ(rowsOf(cw), (std::vector<std::string>{"ÆB#", ".ØØ"}));
}

class TextGridBad : public ::testing::TestWithParam<BadInput> {};

TEST_P(TextGridBad, IsRefusedWithItsReason) {
  OpenCrossword cw;
  std::string error;
  EXPECT_FALSE(readTextGrid(GetParam().bytes, cw, error));
  EXPECT_EQ(error, GetParam().error);
}

// Bare rows must form one rectangular block. With a header, the rows are measured against its
// width and counted against its height. A header or row over 50 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, TextGridBad,
    ::testing::Values(
        BadInput{"Empty", "\n\n", "the file holds no grid"},
        BadInput{"Ragged", "ABC\nAB\nABC\n",
                 "row 2 has 2 squares but row 1 has 3; the grid must be rectangular"},
        BadInput{"GapBetweenRows", "AB\n\nCD\n",
                 "row 2 is empty; the grid must be one block of equally long rows"},
        BadInput{"HeaderWider", "3 2\nAB#\nAB\n",
                 "row 2 has 2 squares but the header gives 3; the grid must be rectangular"},
        BadInput{"HeaderTaller", "2 3\nAB\nCD\n", "the header gives 3 rows but the file holds 2"},
        BadInput{"HeaderTooLarge", "51 2\n", "the header gives 51 x 2 squares; a model has 1 to 50 each way"},
        BadInput{"TooWide", std::string(51, 'A') + "\n",
                 "the grid is 51 squares wide; a model has at most 50"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- whole files ---

TEST(OpenFiles, ExportFailureIsShownUnderExportAndWritesNothing) {
  test::ScratchDir dir;
  FakeUi ui;
  const std::string path = dir.file("a.puz");
  CellGrid grid = gridOf({"AB", "C."});
  // The error from the grid-to-crossword step is shown under the caption Export with the Stop
  // icon, and no file is created.
  EXPECT_FALSE(exportGridFile(grid, languageOf(lang::English), OpenFormat::Puz, "a", path, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "1 letter square is empty (the first at column 2, row 2); only a "
                                 "filled crossword can be exported");
  EXPECT_EQ(ui.messages[0].caption, "Export");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  EXPECT_FALSE(std::filesystem::exists(path));

  grid = gridOf({"\xC6" "B", "CD"});
  ASSERT_TRUE(exportGridFile(grid, languageOf(lang::Danish), OpenFormat::Xd, "a", path, ui));
  // An xd export writes the Danish letter as UTF-8.
  EXPECT_EQ(test::readFile(path).substr(0, 20), "Title: a\n\n\nÆB\nCD\n\n\n");
}

TEST(OpenFiles, AFailedImportLeavesTheOldModel) {
  test::ScratchDir dir;
  const std::string model = dir.file("m.ktd");
  test::writeFile(model, "old");
  test::writeFile(dir.file("bad.txt"), "AB\nA\n");
  std::string error;
  // The ragged text fails to import. The old model is left intact, and no ".ravlo-new" file
  // remains in the folder.
  EXPECT_FALSE(importGridFile(dir.file("bad.txt"), model, languageOf(lang::English),
                              ImportLetters::Given, error));
  EXPECT_EQ(test::readFile(model), "old");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().string().find(".ravlo-new"), std::string::npos) << entry.path();
  test::writeFile(dir.file("good.txt"), "AB\n#C\n");
  ASSERT_TRUE(importGridFile(dir.file("good.txt"), model, languageOf(lang::English),
                             ImportLetters::Given, error))
      << error;
  // A successful import writes the picture form: a tab header and '#' for clue squares.
  EXPECT_EQ(test::readFile(model), "2\t2\nAB\n#C\n");
}

TEST(OpenFiles, PathsGiveFormatsAndTitles) {
  // Only the .ktd extension is stripped from a title; "x10_001.010" keeps its ".010".
  EXPECT_EQ(titleFromPath("out/x10_001.010"), "x10_001.010");
  EXPECT_EQ(titleFromPath("/a/model1.ktd"), "model1");
  // Extensions are matched without regard to case, and .ktd is no import source.
  EXPECT_EQ(gridSourceFromPath("a/B.IPUZ"), GridSource::Ipuz);
  EXPECT_EQ(gridSourceFromPath("b.txt"), GridSource::Text);
  EXPECT_EQ(gridSourceFromPath("b.ktd"), std::nullopt);
  // A leading dot is accepted in a name. openFormatFromPath looks only at the last extension.
  EXPECT_EQ(openFormatFromName(".PUZ"), OpenFormat::Puz);
  EXPECT_EQ(openFormatFromName("jpz"), std::nullopt);
  EXPECT_EQ(openFormatFromPath("/a/x10_001.010.Xd"), OpenFormat::Xd);
  EXPECT_EQ(openFormatFromPath("/a/x10_001.010"), std::nullopt);
  EXPECT_EQ(openFormatFromPath("/a/m.ktd"), std::nullopt);
}

}  // namespace
}  // namespace ravlo
