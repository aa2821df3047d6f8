// Whole-program tests of `ravlo-cli export` and `ravlo-cli import`: crosswords built from every
// bundled model (and a Danish one) read back by readers we did not write (node's JSON.parse for
// .ipuz, an .xd parser from the npm registry) and by the import, and bad input to both commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "construct/GridFile.h"
#include "construct/Json.h"
#include "ground/Win1252.h"
#include "support/CliRun.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"
#include "vocab/Alphabet.h"

namespace ravlo {
namespace {

using test::quoted;
using test::runCli;
namespace fs = std::filesystem;

const std::string kData = RAVLO_BUILD_DATA;

// Splits on '\n' with getline, so a final newline adds no empty entry: "a\nb\n" gives two lines
// and "" gives none.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> l;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) l.push_back(line);
  return l;
}

// `command -v` exits 0 only when node is on the PATH; its output is discarded, so only the status
// is used.
bool nodeInstalled() { return std::system("command -v node >/dev/null 2>&1") == 0; }

// The folder holding node_modules/xd-crossword-tools-parser, or "" when it was not installed.
std::string xdReaderDir() {
  // Without node the parser cannot run even if its package is present, so this counts as not
  // installed.
  if (!nodeInstalled()) return "";
  // RAVLO_XD_READER_DIRS is a colon-separated list of folders, tried in order; the first that
  // holds the package's package.json is used.
  std::istringstream dirs(RAVLO_XD_READER_DIRS);
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (fs::exists(fs::path(dir) / "node_modules" / "xd-crossword-tools-parser" / "package.json"))
      return dir;
  return "";
}

// Reads an .xd file with xd-crossword-tools-parser and hands back what it understood: whether the
// parse succeeded, the grid rows ('#' for a block), each clue as "A1 ANSWER LETTERS-UNDER-IT", and
// from the grid alone the number of squares it numbers and of words it finds there.
constexpr const char* kReaderScript = R"(
const { xdToJSON, getCluePositionsForBoard } = require("xd-crossword-tools-parser");
const fs = require("fs");
const j = xdToJSON(fs.readFileSync(process.argv[2], "utf8"));
const rows = j.tiles.map(r => r.map(t => t.type === "blank" ? "#" : t.type === "letter" ? t.letter : "?").join(""));
const clue = (d, c) => d + c.number + " " + c.answer + " " + c.tiles.map(t => t.letter || "?").join("");
const clues = j.clues.across.map(c => clue("A", c)).concat(j.clues.down.map(c => clue("D", c)));
const positions = getCluePositionsForBoard(j.tiles).slice(1);  // indexed by number from 1
const slots = positions.reduce((n, p) => n + (p.tiles.across ? 1 : 0) + (p.tiles.down ? 1 : 0), 0);
console.log(JSON.stringify({ success: j.report.success, errors: j.report.errors.length,
  title: j.meta.title, rows, clues, numbered: positions.length, slots }));
)";

// The defaults (false, -1, empty) are what a failed reader run hands back, so every later
// comparison against a real grid fails rather than passing by accident.
struct XdReading {
  bool success = false;
  int errors = -1;
  std::string title;
  std::vector<std::string> rows;
  std::vector<std::string> clues;
  int numbered = -1;
  int slots = -1;
};

// Writes the script into the scratch folder and runs node with NODE_PATH set to the reader's
// node_modules so `require` finds the package. Both stdout and stderr go to one file, so a thrown
// error's text reaches the failure message.
XdReading readWithIndependentReader(const std::string& readerDir, const std::string& xdPath,
                                    const test::ScratchDir& scratch) {
  const std::string script = scratch.file("read-xd.js");
  test::writeFile(script, kReaderScript);
  const std::string out = scratch.file("read-xd.out");
  const std::string cmd = "NODE_PATH=" + quoted(readerDir + "/node_modules") + " node " +
                          quoted(script) + " " + quoted(xdPath) + " >" + quoted(out) + " 2>&1";
  XdReading r;
  const int rc = std::system(cmd.c_str());
  json::Value v;
  std::string error;
  const std::string text = test::readFile(out);
  // A nonzero shell status or output that is not JSON adds a non-fatal failure and returns the
  // default reading, so the caller's checks still run and fail.
  if (rc != 0 || !json::parse(text, v, error)) {
    ADD_FAILURE() << "the xd reader failed on " << xdPath << ": " << text << error;
    return r;
  }
  // These keys are exactly the ones the script prints in its single JSON line.
  r.success = v.find("success")->boolean;
  r.errors = static_cast<int>(v.find("errors")->number);
  r.title = v.find("title")->text;
  for (const auto& row : v.find("rows")->items) r.rows.push_back(row.text);
  for (const auto& c : v.find("clues")->items) r.clues.push_back(c.text);
  r.numbered = static_cast<int>(v.find("numbered")->number);
  r.slots = static_cast<int>(v.find("slots")->number);
  return r;
}

// Reads an .ipuz file with node's own JSON.parse and prints its fields line by line (no JSON of
// ours on the way back): "version V", "kind K...", "dimensions WxH", "block B", one "puzzle" line
// per row (the block as '#', a number as itself, anything else marked) and one "solution" line
// per row (the letters, '#' for a block).
constexpr const char* kIpuzReaderScript = R"js(
const p = JSON.parse(require("fs").readFileSync(process.argv[2], "utf8"));
const out = [];
const rows = v => Array.isArray(v) ? v : [];
out.push("version " + p.version);
out.push("kind " + (Array.isArray(p.kind) ? p.kind.join(" ") : "(not a list)"));
const d = p.dimensions || {};
out.push("dimensions " + (Number.isInteger(d.width) && Number.isInteger(d.height)
  ? d.width + "x" + d.height : "(bad)"));
out.push("block " + p.block);
const cell = c => c === p.block ? "#" : Number.isInteger(c) ? String(c) : "?" + JSON.stringify(c);
rows(p.puzzle).forEach(r => out.push("puzzle " + rows(r).map(cell).join(" ")));
const letter = c => c === p.block ? "#" : typeof c === "string" ? c : "?" + JSON.stringify(c);
rows(p.solution).forEach(r => out.push("solution " + rows(r).map(letter).join("")));
console.log(out.join("\n"));
)js";

// What node read of an .ipuz file; empty (with a failure) when it could not parse it.
std::vector<std::string> readIpuzWithNode(const std::string& ipuzPath, const test::ScratchDir& scratch) {
  // Each call overwrites the same read-ipuz.js and read-ipuz.out in the scratch folder.
  const std::string script = scratch.file("read-ipuz.js");
  test::writeFile(script, kIpuzReaderScript);
  const std::string out = scratch.file("read-ipuz.out");
  const std::string cmd =
      "node " + quoted(script) + " " + quoted(ipuzPath) + " >" + quoted(out) + " 2>&1";
  const int rc = std::system(cmd.c_str());
  if (rc != 0) {
    ADD_FAILURE() << "node could not read " << ipuzPath << ": " << test::readFile(out);
    return {};
  }
  // One entry per printed line, in the order the script pushes them: the header fields, then every
  // puzzle row, then every solution row.
  return lines(test::readFile(out));
}

// The words of a grid's rows, counted straight from the picture: runs of two or more letters.
struct Words {
  // Across words come row by row from left to right, down words column by column from top to
  // bottom; the test at the end relies on this order.
  std::vector<std::string> across, down;
};

// Needs a non-empty rectangular grid, since grid[0] sets the width for every row. Each run of
// non-'#' squares is kept only if it has at least two squares. For example, a row "AB#C" gives the
// across word "AB" and drops the lone "C".
Words wordsOf(const std::vector<std::vector<std::string>>& grid) {
  Words w;
  const size_t h = grid.size();
  const size_t wd = grid[0].size();
  for (size_t r = 0; r < h; ++r)
    for (size_t c = 0; c < wd;) {
      std::string word;
      size_t n = 0;
      while (c < wd && grid[r][c] != "#") word += grid[r][c++], ++n;
      if (n >= 2) w.across.push_back(word);
      while (c < wd && grid[r][c] == "#") ++c;
    }
  for (size_t c = 0; c < wd; ++c)
    for (size_t r = 0; r < h;) {
      std::string word;
      size_t n = 0;
      while (r < h && grid[r][c] != "#") word += grid[r++][c], ++n;
      if (n >= 2) w.down.push_back(word);
      while (r < h && grid[r][c] == "#") ++r;
    }
  return w;
}

// The squares of a basic crossword in UTF-8, one string each.
std::vector<std::vector<std::string>> squaresOf(const std::string& basicCrossword) {
  std::vector<std::vector<std::string>> grid;
  const std::vector<std::string> l = lines(basicCrossword);
  for (size_t i = 1; i < l.size(); ++i) {
    std::vector<std::string> row;
    // Each byte is converted on its own, so a letter that becomes two UTF-8 bytes still counts as
    // one square.
    for (char ch : l[i]) row.push_back(win1252ToUtf8(std::string(1, ch)));
    grid.push_back(row);
  }
  return grid;
}

std::string joined(const std::vector<std::string>& row) {
  std::string s;
  for (const auto& x : row) s += x;
  return s;
}

// Where the clue squares of a grid file are ('#') and where its letter squares are ('.').
std::string shapeOf(const std::string& path, int languageId) {
  test::FakeUi ui;
  Language language;
  // The language decides which squares read as letters; each Acceptance row supplies its id (10
  // for the bundled models, 0 for the Danish build).
  language.applyLanguage(languageId, ui);
  GridDocument doc;
  if (!loadGridFile(doc, path, language, ui)) return "unreadable " + path;
  std::string shape;
  for (int r = 1; r <= doc.height(); ++r) {
    for (int c = 1; c <= doc.width(); ++c) shape += doc.grid.square(c, r)->isClue() ? '#' : '.';
    shape += '\n';
  }
  return shape;
}

// One crossword build and the language it is exported and imported in. buildArgs leaves out -n,
// --seed and -o, which the test appends.
struct Acceptance {
  const char* name;
  std::string buildArgs;
  std::string model;  // the model the crossword is built on
  // Either empty or starting with a space, because it is appended directly to a command line.
  std::string lang;   // the --lang of export and import
  int languageId;
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const Acceptance& a, std::ostream* os) { *os << a.name; }

class ExportAcceptance : public testing::TestWithParam<Acceptance> {
protected:
  test::ScratchDir scratch;
};

TEST_P(ExportAcceptance, EveryFormatReadsBackWithTheSameSolutionAndShape) {
  const Acceptance& a = GetParam();
  // -n 1 with a fixed seed builds exactly one crossword, the same one each run; stdout lists the
  // path of each file written.
  const test::CliResult built =
      runCli(a.buildArgs + " -n 1 --seed 1 -o " + quoted(scratch.file("out")));
  ASSERT_EQ(built.status, 0) << built.err;
  const std::vector<std::string> written = lines(built.out);
  ASSERT_EQ(written.size(), 1u);
  const std::string crossword = written[0];
  const std::string basic = test::readFile(crossword);
  const auto squares = squaresOf(basic);
  const Words words = wordsOf(squares);
  // The export names its output <title>.<format> inside the -o folder, and the .xd reader must
  // find this same title in the file's metadata.
  const std::string title = fs::path(crossword).filename().string();

  // Each format is exported, imported as a bare model, then imported again with --solution.
  for (const char* format : {"xd", "ipuz", "puz"}) {
    const test::CliResult exported = runCli("export " + quoted(crossword) + " --format " + format +
                                            " -o " + quoted(scratch.file("exp")) + a.lang);
    ASSERT_EQ(exported.status, 0) << format << ": " << exported.err;
    const std::string file = scratch.file("exp/" + title + "." + format);
    EXPECT_EQ(exported.out, file + "\n");

    // The import gives back the model's shape, and with --solution the very crossword.
    const std::string model = scratch.file(std::string("imported-") + format + ".ktd");
    // Without --solution only the layout of clue and letter squares is compared with the source
    // model, not the letters.
    const test::CliResult imported = runCli("import " + quoted(file) + " -o " + quoted(model));
    ASSERT_EQ(imported.status, 0) << format << ": " << imported.err;
    EXPECT_EQ(shapeOf(model, a.languageId), shapeOf(a.model, a.languageId)) << format;
    const test::CliResult solved =
        runCli("import " + quoted(file) + " --solution -o " + quoted(model) + a.lang);
    ASSERT_EQ(solved.status, 0) << format << ": " << solved.err;
    EXPECT_EQ(test::readFile(model), basic) << format;
  }

  // The .ipuz file as node's JSON.parse reads it, against the field rules of the format: version,
  // kind, dimensions, block, the puzzle's blocks and American numbers, and the solution letters.
  if (!nodeInstalled())
    GTEST_SKIP() << "node is missing (scripts/install-deps.sh installs it); the .ipuz and .xd "
                    "files were not read by an independent reader";
  // The squares grid is taken as non-empty and rectangular here, as in wordsOf.
  const size_t height = squares.size();
  const size_t width = squares[0].size();
  std::vector<std::string> expected = {"version http://ipuz.org/v2", "kind http://ipuz.org/crossword#1",
                                       "dimensions " + std::to_string(width) + "x" + std::to_string(height),
                                       "block #"};
  // Positions outside the grid count as non-letters, so the grid's edges act like blocks in the
  // start test below.
  auto letterAt = [&](size_t r, size_t c) { return r < height && c < width && squares[r][c] != "#"; };
  int number = 0;
  for (size_t r = 0; r < height; ++r) {
    std::string row = "puzzle";
    for (size_t c = 0; c < width; ++c) {
      // A letter square gets the next number when it starts an across word (no letter to its left,
      // a letter to its right) or a down word (the same test, vertically). In the 2 x 2 grid
      // AB/C#, A starts both words and gets 1; B and C get 0; the block is '#'.
      const bool starts = letterAt(r, c) && ((!(c > 0 && letterAt(r, c - 1)) && letterAt(r, c + 1)) ||
                                             (!(r > 0 && letterAt(r - 1, c)) && letterAt(r + 1, c)));
      // Because numbers are handed out while scanning in reading order, they increase left to
      // right and then top to bottom.
      row += " " + (!letterAt(r, c) ? std::string("#") : starts ? std::to_string(++number) : "0");
    }
    expected.push_back(row);
  }
  // Solution rows are letters run together with no separator; a block stays '#', as in squares.
  for (const auto& row : squares) expected.push_back("solution " + joined(row));
  EXPECT_EQ(readIpuzWithNode(scratch.file("exp/" + title + ".ipuz"), scratch), expected);

  const std::string readerDir = xdReaderDir();
  if (readerDir.empty())
    GTEST_SKIP() << "node or xd-crossword-tools-parser is missing (scripts/install-deps.sh "
                    "installs them); the .xd files were not read by the independent reader";
  const XdReading xd = readWithIndependentReader(readerDir, scratch.file("exp/" + title + ".xd"),
                                                 scratch);
  EXPECT_TRUE(xd.success);
  EXPECT_EQ(xd.errors, 0);
  EXPECT_EQ(xd.title, title);
  ASSERT_EQ(xd.rows.size(), squares.size());
  for (size_t r = 0; r < squares.size(); ++r) EXPECT_EQ(xd.rows[r], joined(squares[r])) << r;
  // The file must hold one clue per word counted from the grid, no more and no fewer.
  ASSERT_EQ(xd.clues.size(), words.across.size() + words.down.size());
  // Each clue's answer is the word the reader itself finds under the clue's number.
  std::vector<std::string> acrossAnswers, downAnswers;
  int highest = 0;
  // Each line is "A<n> ANSWER LETTERS" or "D<n> ...", with across clues first, as the script joins
  // them.
  for (const std::string& clue : xd.clues) {
    std::istringstream in(clue);
    std::string label, answer, letters;
    in >> label >> answer >> letters;
    // ANSWER is what the file states; LETTERS is what the reader found in the grid squares under
    // that clue. Equal values mean the file's answers agree with its own grid.
    EXPECT_EQ(answer, letters) << clue;
    (label[0] == 'A' ? acrossAnswers : downAnswers).push_back(answer);
    // The highest clue number in either direction should equal the count of numbered squares
    // checked below.
    highest = std::max(highest, std::stoi(label.substr(1)));
  }
  // Across clues and wordsOf both follow reading order, so they are compared in order.
  EXPECT_EQ(acrossAnswers, words.across);
  // Down clues come in the file's order, while wordsOf lists down words column by column, so only
  // the sorted lists are compared.
  std::sort(downAnswers.begin(), downAnswers.end());
  std::vector<std::string> down = words.down;
  std::sort(down.begin(), down.end());
  EXPECT_EQ(downAnswers, down);
  // The script drops index 0 of the positions, so `numbered` equals the highest number the reader
  // assigns from the grid alone.
  EXPECT_EQ(xd.numbered, highest) << "the reader numbers the same squares";
  EXPECT_EQ(xd.slots, static_cast<int>(words.across.size() + words.down.size()))
      << "the reader finds as many words in the grid";
}

// A Danish build on the first bundled model; both the acceptance table and the Danish test below
// append their own -n, --seed and -o.
const std::string kDanishBuild = "build --model " + quoted(kData + "/model1.ktd") + " --dict " +
                                 quoted(kData + "/dict/danish.dic") + " --lang da";

INSTANTIATE_TEST_SUITE_P(
    BundledModels, ExportAcceptance,
    testing::Values(
        Acceptance{"Model1", "build " + quoted(kData + "/model1.skb"), kData + "/model1.ktd", "", 10},
        Acceptance{"Model2", "build " + quoted(kData + "/model2.skb"), kData + "/model2.ktd", "", 10},
        Acceptance{"Model3", "build " + quoted(kData + "/model3.skb"), kData + "/model3.ktd", "", 10},
        Acceptance{"Model4", "build " + quoted(kData + "/model4.skb"), kData + "/model4.ktd", "", 10},
        Acceptance{"Model5", "build " + quoted(kData + "/model5.skb"), kData + "/model5.ktd", "", 10},
        Acceptance{"Model6", "build " + quoted(kData + "/model6.skb"), kData + "/model6.ktd", "", 10},
        Acceptance{"Danish", kDanishBuild, kData + "/model1.ktd", " --lang da", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The crossword file stores one byte per square, so the search looks for the single byte '\xC6'.
// The .xd export must carry "Æ" in UTF-8 and the .puz export must carry the single byte.
TEST(ExportDanish, CarriesTheDanishLettersInUtf8AndLatin1) {
  // The first seed whose crossword holds an Æ (which seed that is depends on the search).
  test::ScratchDir scratch;
  std::string found;
  // The loop stops at the first match. A failed build aborts the whole test through ASSERT.
  for (int seed = 1; seed <= 40 && found.empty(); ++seed) {
    const test::CliResult built = runCli(kDanishBuild + " -n 1 --seed " + std::to_string(seed) +
                                         " -o " + quoted(scratch.str()));
    ASSERT_EQ(built.status, 0) << built.err;
    const std::string path = lines(built.out).at(0);
    if (test::readFile(path).find('\xC6') != std::string::npos) found = path;
  }
  const std::string crossword = found;
  ASSERT_FALSE(crossword.empty()) << "no crossword of 40 seeds holds an Æ";
  ASSERT_EQ(runCli("export " + quoted(crossword) + " --format xd --lang da").status, 0);
  ASSERT_EQ(runCli("export " + quoted(crossword) + " --format puz --lang da").status, 0);
  EXPECT_NE(test::readFile(crossword + ".xd").find("Æ"), std::string::npos);
  EXPECT_NE(test::readFile(crossword + ".puz").find('\xC6'), std::string::npos);

  // Read as English its letters would turn into clue squares, so the export refuses.
  const test::CliResult english = runCli("export " + quoted(crossword) + " --format ipuz");
  EXPECT_EQ(english.status, 1);
  EXPECT_NE(english.err.find("which is no letter of English (is the crossword in another "
                             "language?)"),
            std::string::npos)
      << english.err;
  // A refused export must leave no partial file behind.
  EXPECT_FALSE(fs::exists(crossword + ".ipuz"));
}

TEST(ExportCommand, RefusesModelsWithEmptySquaresAndBadUsage) {
  test::ScratchDir scratch;
  // A bundled model has empty letter squares, so exporting it fails with status 1 and writes no
  // .puz.
  const test::CliResult empty = runCli("export " + quoted(kData + "/model1.ktd") +
                                       " --format puz -o " + quoted(scratch.str()));
  EXPECT_EQ(empty.status, 1);
  EXPECT_NE(empty.err.find("letter squares are empty"), std::string::npos) << empty.err;
  EXPECT_FALSE(fs::exists(scratch.file("model1.ktd.puz")));
  // "x" does not exist, yet the status is 2, not the 1 of an unopenable file: usage is judged
  // before any file is opened.
  EXPECT_EQ(runCli("export x --format jpz").status, 2);
  EXPECT_EQ(runCli("export x").status, 2);
  EXPECT_EQ(runCli("export --format xd").status, 2);
  // An input that does not exist gives status 1 and exactly one line with the system's reason.
  const test::CliResult missing = runCli("export " + quoted(scratch.file("none")) + " --format xd");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "ravlo-cli export: cannot open " + scratch.file("none") + ": No such file or directory\n");
}

TEST(ExportCommand, TwoFilesOfOneNameDoNotOverwriteEachOther) {
  test::ScratchDir scratch;
  fs::create_directories(scratch.file("a"));
  fs::create_directories(scratch.file("b"));
  // The header gives width and height; the two grids differ only in their letters, so the output
  // file shows which one was written.
  test::writeFile(scratch.file("a/g.txt"), "2\t2\nAB\nC#\n");
  test::writeFile(scratch.file("b/g.txt"), "2\t2\nXY\nZ#\n");
  // Both inputs map to out/g.txt.xd. The first is written and the second is refused, which makes
  // the status 1 even though one file was exported.
  const test::CliResult r = runCli("export " + quoted(scratch.file("a/g.txt")) + " " +
                                   quoted(scratch.file("b/g.txt")) + " --format xd -o " +
                                   quoted(scratch.file("out")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(test::readFile(scratch.file("out/g.txt.xd")).find("AB\nC#"), std::string::npos);
  EXPECT_NE(r.err.find("was already written from another file of that name"), std::string::npos);
}

// A bad file for the import and the exact reason it must report. `file` is the name in the scratch
// folder, and its extension chooses the reader.
struct BadImport {
  const char* name;
  const char* file;
  std::function<std::string()> bytes;  // made when the test runs, not when it is listed
  std::string reason;
};

void PrintTo(const BadImport& b, std::ostream* os) { *os << b.name; }

class ImportBad : public testing::TestWithParam<BadImport> {};

// The old model is written first, so the test can check that a failed import leaves it untouched.
TEST_P(ImportBad, SaysWhyExitsOneAndLeavesTheModel) {
  test::ScratchDir scratch;
  const BadImport& b = GetParam();
  const std::string in = scratch.file(b.file);
  const std::string model = scratch.file("m.ktd");
  test::writeFile(in, b.bytes());
  test::writeFile(model, "10\t10\nthe old model\n");
  const test::CliResult r = runCli("import " + quoted(in) + " -o " + quoted(model));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "ravlo-cli import: " + in + ": " + b.reason + "\n");
  EXPECT_EQ(test::readFile(model), "10\t10\nthe old model\n");
  // Exactly two entries, the input and the model, so the failed import left no temporary or
  // partial file.
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2);
}

// A .puz of the 2 x 2 grid AB/CD, made by the export itself.
std::string smallPuz() {
  test::ScratchDir scratch;
  test::writeFile(scratch.file("g.txt"), "2\t2\nAB\nCD\n");
  EXPECT_EQ(runCli("export " + quoted(scratch.file("g.txt")) + " --format puz").status, 0);
  return test::readFile(scratch.file("g.txt.puz"));
}

// Captures the string by value, so the returned maker stays valid after the call.
std::function<std::string()> text(std::string s) {
  return [s] { return s; };
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImportBad,
    testing::Values(
        BadImport{"TruncatedPuz", "t.puz", [] { return smallPuz().substr(0, 58); },
                  "the file is cut short: a 2 x 2 grid needs 60 bytes before its texts, the file "
                  "has 58"},
        BadImport{"TruncatedPuzClues", "t.puz", [] { return smallPuz().substr(0, 75); },
                  "the file is cut short in clue 2 of 4"},
        BadImport{"PuzChecksum", "c.puz",
                  [] {
                    // Overwrites one byte without changing the length, so the size checks pass and
                    // only the whole-file checksum check can fail.
                    std::string b = smallPuz();
                    b[0x34] = 'E';
                    return b;
                  },
                  "checksum mismatch over the whole file: the file is damaged"},
        BadImport{"IpuzWrongDimensions", "d.ipuz",
                  text(R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
                      "dimensions": {"width": 3, "height": 2}, "puzzle": [[0, 0, 0]]})"),
                  "\"puzzle\" has 1 rows but the dimensions give 2"},
        BadImport{"IpuzTruncated", "t.ipuz", text(R"({"version": "http://ipuz.org/v2", "ki)"),
                  "not valid JSON: the text ends inside a string at byte 37"},
        BadImport{"TextNotRectangular", "r.txt", text("ABC\nAB\n"),
                  "row 2 has 2 squares but row 1 has 3; the grid must be rectangular"},
        BadImport{"XdNotRectangular", "r.xd", text("Title: r\n\n\nAB\nABC\n"),
                  "grid row 2 has 3 squares but row 1 has 2; the grid must be rectangular"},
        BadImport{"ForeignGivenLetter", "f.txt", text("ÆB\nCD\n"),
                  "column 1, row 1 holds 'Æ', which is no letter of English"},
        BadImport{"TooLarge", "l.txt", text(std::string(51, 'A') + "\n"),
                  "the grid is 51 squares wide; a model has at most 50"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImportCommand, AnImportedGridIsReadyForWalkAndBuild) {
  test::ScratchDir scratch;
  // A text grid with no size header: '.' for a letter square, '#' for a block.
  test::writeFile(scratch.file("g.txt"), "....\n.#..\n....\n");
  const std::string model = scratch.file("g.ktd");
  const test::CliResult imported = runCli("import " + quoted(scratch.file("g.txt")) + " -o " +
                                          quoted(model));
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, model + "\n");
  // The model's header is width then height ("4\t3"). Each '.' becomes the byte '\xDB' and '#'
  // stays '#'.
  EXPECT_EQ(test::readFile(model), "4\t3\n\xDB\xDB\xDB\xDB\n\xDB#\xDB\xDB\n\xDB\xDB\xDB\xDB\n");
  // Building on the imported model with a small word list must succeed and write one crossword,
  // which shows the model is usable as is.
  const test::CliResult built =
      runCli("build --model " + quoted(model) + " --dict " +
             quoted(std::string(RAVLO_TEST_DATA) + "/build/words.txt") + " -n 1 --seed 1 -o " +
             quoted(scratch.file("out")));
  EXPECT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(lines(built.out).size(), 1u);
}

TEST(ImportCommand, BadUsage) {
  // Missing input, missing -o, and two inputs are all usage errors (status 2).
  EXPECT_EQ(runCli("import").status, 2);
  EXPECT_EQ(runCli("import a.xd").status, 2);
  EXPECT_EQ(runCli("import a.xd b.xd -o m.ktd").status, 2);
  // An unknown extension is status 1, not 2: the call itself is well formed.
  const test::CliResult unknown = runCli("import a.jpz -o m.ktd");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err,
            "ravlo-cli import: a.jpz: unknown kind of grid file (use .ipuz, .xd, .puz or .txt)\n");
}

}  // namespace
}  // namespace ravlo
