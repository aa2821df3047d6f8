// Tests of the fuzzy parameters: dialog validation, the Change Parameters loop and the .par file.
#include "construct/FuzzyParameters.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "support/CaseName.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;
using test::FakeUi;
using test::readFile;
using test::writeFile;
using test::ScratchDir;

const FuzzyParameters kStart{};
// Given in member order: acceptPercent, keepLimit, replaceBudget, smallReturn, smallReturnSeconds,
// smallReturnsBeforeBig, bigReturn. Each value lies inside its dialog range, and each differs from
// kStart.
const FuzzyParameters kValid{7, 80, 1500, 2, 3, 4, 9};

// Formats the parameters into a fresh OpTransport, one text field per member in the same order.
OpTransport fieldsOf(const FuzzyParameters& p) {
  OpTransport b;
  formatParameters(p, b);
  return b;
}

TEST(FuzzyParameters, StartValuesFormatIntoTheSevenFields) {
  const OpTransport b = fieldsOf(kStart);
  const std::array<std::string, 7> expected = {"5", "60", "999", "0", "0", "0", "0"};
  EXPECT_EQ(b.fields, expected);
}

// keepLimit 1000 sits at the top of its range, and replaceBudget 100000 has six digits. Both pass
// through formatting and applyParameters unchanged and raise no message, so the field text is not
// cut to three digits.
TEST(FuzzyParameters, ValuesAboveThreeDigitsSurviveTheDialogBuffer) {
  FuzzyParameters big = kValid;
  big.replaceBudget = 100000;
  big.keepLimit = 1000;
  FakeUi ui;
  FuzzyParameters back;
  ASSERT_TRUE(applyParameters(fieldsOf(big), back, ui));
  EXPECT_EQ(back, big);
  EXPECT_TRUE(ui.messages.empty());
}

// field is the index 0 to 6 of the bad field, typed is its text, and message is the one warning
// expected.
struct RangeCase {
  int field;
  const char* typed;
  const char* message;
};

class ApplyRange : public ::testing::TestWithParam<RangeCase> {};

// kFields follows the same order as the members array below. The test name is that field name
// joined to the caseName of the typed text.
std::string rangeCaseName(const ::testing::TestParamInfo<RangeCase>& info) {
  static const char* const kFields[7] = {"AcceptPercent", "KeepLimit", "ReplaceBudget",
                                         "SmallReturn", "SmallReturnSeconds",
                                         "SmallReturnsBeforeBig", "BigReturn"};
  return std::string(kFields[info.param.field]) + "_" + test::caseName(info.param.typed);
}

TEST_P(ApplyRange, FirstValueOutOfRangeIsReportedAndStoredAndStopsTheRest) {
  const RangeCase& c = GetParam();
  OpTransport b = fieldsOf(kValid);
  // A "0" would fail the range of every field, so a single message proves that applying stopped at
  // the first bad field.
  for (int i = c.field + 1; i < 7; ++i) b.fields[i] = "0";  // later fields are never reached
  b.fields[c.field] = c.typed;
  FuzzyParameters params;  // start values, which differ from kValid in every field
  FakeUi ui;
  EXPECT_FALSE(applyParameters(b, params, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, c.message);
  EXPECT_EQ(ui.messages[0].caption, "Wrong input");
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);

  // Fields up to and including the bad one are stored as parsed, the bad value too. Later fields
  // keep the start values, since kStart differs from kValid in every member.
  const FuzzyParameters typed = parseParameterFields(b);
  const std::array<int FuzzyParameters::*, 7> members = {
      &FuzzyParameters::acceptPercent,      &FuzzyParameters::keepLimit,
      &FuzzyParameters::replaceBudget,      &FuzzyParameters::smallReturn,
      &FuzzyParameters::smallReturnSeconds, &FuzzyParameters::smallReturnsBeforeBig,
      &FuzzyParameters::bigReturn};
  for (int i = 0; i < 7; ++i) {
    if (i <= c.field)
      EXPECT_EQ(params.*members[i], typed.*members[i]) << "field " << i;
    else
      EXPECT_EQ(params.*members[i], kStart.*members[i]) << "field " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ApplyRange,
    ::testing::Values(
        RangeCase{0, "0", "The value for Percent who is to be used has to be between 1 and 100"},
        RangeCase{0, "101", "The value for Percent who is to be used has to be between 1 and 100"},
        RangeCase{0, "abc", "The value for Percent who is to be used has to be between 1 and 100"},
        RangeCase{1, "9", "The value for Number to be saved has to be between 10 and 1000"},
        RangeCase{1, "-50", "The value for Number to be saved has to be between 10 and 1000"},
        RangeCase{2, "9", "The value for Bumber the will be searched has to be between 10 and 1000000"},
        RangeCase{2, "100001",
                  "The value for Bumber the will be searched has to be between 10 and 1000000"},
        RangeCase{2, "99999999999999999999",
                  "The value for Bumber the will be searched has to be between 10 and 1000000"},
        RangeCase{3, "", "The value for Little jump number has to be between 1 and 1000"},
        RangeCase{4, "0", "The value for Time before little return has to be between 1 and 1000"},
        RangeCase{5, "1001",
                  "The value for Number off little-return before the big has to be between 1 and 1000"},
        RangeCase{6, " 0x", "The value for Big jump number has to be between 1 and 1000"}),
    rangeCaseName);

// Each field is read as a leading integer. Leading spaces, tabs and '+' are skipped and trailing
// text is ignored, so "12abc" gives 12, "7.9" gives 7 and "10x" gives 10.
TEST(FuzzyParameters, FieldsAreReadAsLeadingIntegers) {
  OpTransport b;
  b.fields = {" 12abc", "+60", "999 ", "7.9", "\t3", "2", "10x"};
  const FuzzyParameters p = parseParameterFields(b);
  EXPECT_EQ(p, (FuzzyParameters{12, 60, 999, 7, 3, 2, 10}));
}

// The window side of the dialog, scripted: each showing runs one step that edits the buffer and
// returns OK (true) or Cancel (false).
class ScriptedDialog : public ParameterDialogHost {
public:
  // One scripted step per showing of the dialog. Once they run out, each further showing acts as
  // Cancel.
  std::deque<std::function<bool(OpTransport&)>> steps;
  // A copy of the buffer as it stood when each showing began, before its step edited it.
  std::vector<OpTransport> shown;
  // nullopt makes the matching file chooser act as Cancel.
  std::optional<std::string> savePath, openPath;

  bool showParameterDialog(OpTransport& buffer) override {
    shown.push_back(buffer);
    if (steps.empty()) return false;
    auto step = steps.front();
    steps.pop_front();
    return step(buffer);
  }
  std::optional<std::string> chooseParameterFileToSave() override { return savePath; }
  std::optional<std::string> chooseParameterFileToOpen() override { return openPath; }
};

TEST(ChangeParameters, OkWithValidValuesStoresThem) {
  FuzzyParameters params = kValid;
  ScriptedDialog dialog;
  // One OK with keepLimit set to 120 stores it, leaves the other six fields as they were and
  // raises no message.
  dialog.steps.push_back([](OpTransport& b) {
    b.fields[1] = "120";
    return true;
  });
  FakeUi ui;
  EXPECT_TRUE(changeParameters(params, dialog, ui));
  FuzzyParameters expected = kValid;
  expected.keepLimit = 120;
  EXPECT_EQ(params, expected);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ChangeParameters, FailedOkShowsTheDialogAgainAsLeftThenCancelRestoresAllSeven) {
  FuzzyParameters params = kValid;
  ScriptedDialog dialog;
  dialog.steps.push_back([](OpTransport& b) {
    b.fields = {"50", "500", "5000", "5", "6", "7", "0"};  // only the last is out of range
    return true;
  });
  dialog.steps.push_back([](OpTransport&) { return false; });
  FakeUi ui;
  // The first OK fails only on bigReturn = 0. The dialog is then shown again with the fields just
  // as typed, "50" and "0" included. Cancel returns false and puts all seven back to kValid, the
  // six valid values already stored included.
  EXPECT_FALSE(changeParameters(params, dialog, ui));
  EXPECT_EQ(params, kValid);
  ASSERT_EQ(dialog.shown.size(), 2u);
  EXPECT_EQ(dialog.shown[1].fields[6], "0");
  EXPECT_EQ(dialog.shown[1].fields[0], "50");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The value for Big jump number has to be between 1 and 1000");
}

// The time-setting values start at 0, outside the dialog's ranges; cancelling must still put
// every value back and must not complain about values the user never typed.
TEST(ChangeParameters, CancelRestoresValuesThatLieOutsideTheDialogRanges) {
  FuzzyParameters params = kStart;
  ScriptedDialog dialog;
  dialog.steps.push_back([](OpTransport& b) {
    // smallReturn, smallReturnsBeforeBig and bigReturn, the values at index 3, 5 and 6, are typed
    // so that only bigReturn = 0 fails. After Cancel, params are again kStart even though its last
    // four values lie outside the dialog ranges.
    b.fields = {"5", "60", "999", "1", "7", "1", "0"};
    return true;
  });
  dialog.steps.push_back([](OpTransport&) { return false; });
  FakeUi ui;
  EXPECT_FALSE(changeParameters(params, dialog, ui));
  EXPECT_EQ(params, kStart);
  ASSERT_EQ(ui.messages.size(), 1u);  // only the failed OK
  EXPECT_EQ(ui.captions(), std::vector<std::string>{"Wrong input"});
}

TEST(ChangeParameters, ValuesLoadedInTheDialogAreShownAndKeptOnOk) {
  ScratchDir dir;
  FakeUi ui;
  ASSERT_TRUE(writeParameterFile(dir.file("a.par"), kValid, ui));
  FuzzyParameters params = kStart;
  ScriptedDialog dialog;
  dialog.openPath = dir.file("a.par");
  dialog.steps.push_back([&](OpTransport& b) {
    // loadParametersIntoDialog returns the chosen path and fills the buffer from the file. The OK
    // that follows applies the loaded kValid fields.
    EXPECT_EQ(loadParametersIntoDialog(b, params, dialog, ui), dialog.openPath);
    return true;
  });
  EXPECT_TRUE(changeParameters(params, dialog, ui));
  EXPECT_EQ(params, kValid);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(ChangeParameters, SaveButtonWritesEveryFieldEvenPastAValueOutOfRange) {
  ScratchDir dir;
  FuzzyParameters params = kStart;
  ScriptedDialog dialog;
  dialog.savePath = dir.file("typed.par");
  OpTransport fields;
  fields.fields = {"40", "0", "500", "4", "5", "6", "7"};
  FakeUi ui;
  // All seven typed fields are written even though keepLimit "0" is out of range. The save returns
  // the chosen path and raises one message for that first bad field.
  EXPECT_EQ(saveParametersFromDialog(fields, params, dialog, ui), dialog.savePath);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The value for Number to be saved has to be between 10 and 1000");
  // The file starts with version 4. The seven typed values follow in field order, each followed by
  // a tab and a fixed label.
  EXPECT_EQ(readFile(*dialog.savePath),
            "4\t// Versions nummer\n40\t// procent brug\n0\t// saml max \n500\t// blandt max\n"
            "4\t// AGrclille\n5\t// AGtidlille\n6\t// AGstortit\n7\t// AGantalrcstor\n");
}

TEST(ParameterFile, WritesTheExactTextAndReadsItBack) {
  ScratchDir dir;
  FakeUi ui;
  const std::string path = dir.file("Default.par");
  // kStart is written with the same layout: version 4, then its seven values.
  ASSERT_TRUE(writeParameterFile(path, kStart, ui));
  EXPECT_EQ(readFile(path),
            "4\t// Versions nummer\n5\t// procent brug\n60\t// saml max \n999\t// blandt max\n"
            "0\t// AGrclille\n0\t// AGtidlille\n0\t// AGstortit\n0\t// AGantalrcstor\n");
  ASSERT_TRUE(writeParameterFile(path, kValid, ui));  // replaces the file whole
  FuzzyParameters back;
  EXPECT_TRUE(readParameterFile(path, back, ui));
  EXPECT_EQ(back, kValid);
  EXPECT_TRUE(ui.messages.empty());
  // The second write replaced the file whole, and no other file is left in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ParameterFile, SaveCommandWritesTheCurrentValuesAndReportsTheFirstOutOfRange) {
  ScratchDir dir;
  FuzzyParameters params = kStart;
  ScriptedDialog dialog;
  dialog.savePath = dir.file("cur.par");
  FakeUi ui;
  // The current values are written unchanged. The first one out of range is smallReturn = 0 at
  // field 3, because 5, 60 and 999 pass their ranges.
  EXPECT_EQ(saveParametersCommand(params, dialog, ui), dialog.savePath);
  EXPECT_EQ(params, kStart);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The value for Little jump number has to be between 1 and 1000");
  FuzzyParameters back = kValid;
  EXPECT_TRUE(readParameterFile(*dialog.savePath, back, ui));
  EXPECT_EQ(back, kStart);

  dialog.savePath.reset();  // Cancel in the file dialog writes nothing
  EXPECT_EQ(saveParametersCommand(params, dialog, ui), std::nullopt);
}

TEST(ParameterFile, LoadCommandReadsTheChosenFile) {
  ScratchDir dir;
  FakeUi ui;
  ASSERT_TRUE(writeParameterFile(dir.file("x.par"), kValid, ui));
  FuzzyParameters params;
  ScriptedDialog dialog;
  // With no open path, the load command returns nullopt and the parameters stay at their start
  // values.
  EXPECT_EQ(loadParametersCommand(params, dialog, ui), std::nullopt);  // Cancel
  EXPECT_EQ(params, kStart);
  dialog.openPath = dir.file("x.par");
  EXPECT_EQ(loadParametersCommand(params, dialog, ui), dialog.openPath);
  EXPECT_EQ(params, kValid);
}

TEST(ParameterFile, MissingFileOrDirectoryChangesNothing) {
  ScratchDir dir;
  // A missing file and a directory path are both refused. Each gives one message with the path as
  // caption and leaves the parameters untouched.
  for (const std::string& path : {dir.file("none.par"), dir.path().string()}) {
    FuzzyParameters params = kValid;
    FakeUi ui;
    EXPECT_FALSE(readParameterFile(path, params, ui));
    EXPECT_EQ(params, kValid);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error in opening a file");
    EXPECT_EQ(ui.messages[0].caption, path);
  }
}

TEST(ParameterFile, UnwritableFileIsReportedAndLeavesNothingBehind) {
  ScratchDir dir;
  FakeUi ui;
  const std::string path = dir.file("no-such-dir/x.par");
  // A path inside a missing directory and a path naming a directory both fail with one message
  // that carries the path as caption. The scratch directory is left existing and empty.
  EXPECT_FALSE(writeParameterFile(path, kValid, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Error in writing a file");
  EXPECT_EQ(ui.messages[0].caption, path);
  EXPECT_FALSE(writeParameterFile(dir.path().string(), kValid, ui));  // a directory
  EXPECT_TRUE(fs::is_directory(dir.path()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
}

struct VersionCase {
  const char* firstLine;
  bool accepted;
};

class ParameterVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ParameterVersion, OnlyVersionsOneToFiveAreRead) {
  ScratchDir dir;
  const std::string path = dir.file("v.par");
  // The first line carries the version. Seven values follow, which read back as kValid.
  writeFile(path, std::string(GetParam().firstLine) + "\n7\n80\n1500\n2\n3\n4\n9\n");
  FuzzyParameters params = kStart;
  FakeUi ui;
  // The leading integer of the first line must be 1 to 5, so "4abc" counts as 4. A refused version
  // leaves the parameters unchanged. Its caption is the first line cut to 127 characters.
  EXPECT_EQ(readParameterFile(path, params, ui), GetParam().accepted);
  if (GetParam().accepted) {
    EXPECT_EQ(params, kValid);
    EXPECT_TRUE(ui.messages.empty());
  } else {
    EXPECT_EQ(params, kStart);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unknown version-number");
    EXPECT_EQ(ui.messages[0].caption, std::string(GetParam().firstLine).substr(0, 127));
  }
}

// "Versions nummer 4" has no leading integer, and an empty line has none either, so both are
// refused. So are 6, 0, -4 and a 23-digit number.
INSTANTIATE_TEST_SUITE_P(Versions, ParameterVersion,
                         ::testing::Values(VersionCase{"1\t// Versions nummer", true},
                                           VersionCase{"5", true},
                                           VersionCase{"4abc", true},
                                           VersionCase{"6\t// Versions nummer", false},
                                           VersionCase{"0", false},
                                           VersionCase{"-4", false},
                                           VersionCase{"Versions nummer 4", false},
                                           VersionCase{"", false},
                                           VersionCase{"99999999999999999999999", false}),
                         [](const auto& info) { return test::caseName(info.param.firstLine); });

TEST(ParameterFile, LongVersionLineGivesACaptionOf127Characters) {
  ScratchDir dir;
  const std::string path = dir.file("long.par");
  // A 301-character line starting with 7 is refused as version 7. Its caption keeps the first 127
  // characters.
  const std::string line = "7" + std::string(300, 'x');
  writeFile(path, line + "\n");
  FuzzyParameters params;
  FakeUi ui;
  EXPECT_FALSE(readParameterFile(path, params, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, line.substr(0, 127));
}

struct CorruptCase {
  const char* name;
  std::string content;
  FuzzyParameters expected;  // read over kValid
  int warnings;
};

class CorruptParameterFile : public ::testing::TestWithParam<CorruptCase> {};

// Every damaged file still reads as success. Fields with no value left keep the kValid values they
// held before the read.
TEST_P(CorruptParameterFile, EndsWithSafeValuesAndNoCrash) {
  ScratchDir dir;
  const std::string path = dir.file("c.par");
  writeFile(path, GetParam().content);
  FuzzyParameters params = kValid;
  FakeUi ui;
  EXPECT_TRUE(readParameterFile(path, params, ui));
  EXPECT_EQ(params, GetParam().expected);
  ASSERT_EQ(static_cast<int>(ui.messages.size()), GetParam().warnings);
  if (GetParam().warnings) {
    EXPECT_EQ(ui.messages[0].caption, path);
  }
}

// A file that ends early keeps kValid for the missing fields and gives one warning, while a cut
// final line such as "3" is still read. Letters read as 0. Negative values become 0, except
// keepLimit, which becomes at least 1 (0 also becomes 1). Huge numbers saturate to INT_MAX, with
// keepLimit at kMaxKeepLimit and smallReturnSeconds at INT_MAX / 1000. Values outside the dialog
// ranges and extra lines are kept or ignored as written. A 70000-character line counts as no
// value.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CorruptParameterFile,
    ::testing::Values(
        CorruptCase{"TwoValuesOnly", "4\n11\n22\n", {11, 22, 1500, 2, 3, 4, 9}, 1},
        CorruptCase{"CutInsideTheThirdValue", "4\n11\n22\n3", {11, 22, 3, 2, 3, 4, 9}, 1},
        CorruptCase{"VersionOnly", "4\n", kValid, 1},
        CorruptCase{"CrLfLineEnds",
                    "4\r\n1\r\n20\r\n30\r\n4\r\n5\r\n6\r\n7\r\n",
                    {1, 20, 30, 4, 5, 6, 7},
                    0},
        CorruptCase{"LettersReadAsZero",
                    "4\nabc\n20\nx30\n4\n5\n6\n7\n",
                    {0, 20, 0, 4, 5, 6, 7},
                    0},
        CorruptCase{"NegativeValuesBecomeZero",
                    "4\n-1\n-20\n-30\n-4\n-5\n-6\n-7\n",
                    {0, 1, 0, 0, 0, 0, 0},
                    0},
        CorruptCase{"HugeNumbersSaturate",
                    "4\n99999999999999999999\n99999999999\n99999999999\n"
                    "99999999999\n99999999999\n99999999999\n99999999999\n",
                    {INT_MAX, kMaxKeepLimit, INT_MAX, INT_MAX, INT_MAX / 1000, INT_MAX, INT_MAX},
                    0},
        CorruptCase{"KeepLimitZeroWouldDivideByZero",
                    "4\n50\n0\n10\n1\n1\n1\n1\n",
                    {50, 1, 10, 1, 1, 1, 1},
                    0},
        CorruptCase{"OutOfDialogRangeKeptAsWritten",
                    "3\n150\n5\n200000\n1001\n0\n0\n2000\nextra\nlines\n",
                    {150, 5, 200000, 1001, 0, 0, 2000},
                    0},
        CorruptCase{"BinaryGarbageAfterVersion",
                    std::string("2\n\0\xff\x01\n\x80\x81 12\n", 12) + std::string(70000, 'z'),
                    {0, 1, 1500, 2, 3, 4, 9},
                    1}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravlo
