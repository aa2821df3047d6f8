// The anagram dialogs' parameters and the search buttons' flow, with a scripted dialog host.
#include <gtest/gtest.h>

#include <deque>

#include "AnagramTestSupport.h"
#include "support/CaseName.h"
#include "vocab/AnagramDialog.h"

namespace ravlo::test {
namespace {

// One row of the parameter table: which combo box, the text typed or chosen in it, and the number
// anaParamValue is expected to return for that text.
struct ParamRow {
  AnaParam which;
  const char* text;
  int expected;
};

class AnagramParamValue : public testing::TestWithParam<ParamRow> {};

// kNames is indexed by the AnaParam value cast to int, so its order has to follow the enumerators'
// values; a value of 4 or more would read past the array. The text goes through caseName so that
// inputs such as "" or " 4x" still give a usable test name.
std::string paramRowName(const testing::TestParamInfo<ParamRow>& info) {
  static const char* const kNames[] = {"MinLength", "MaxLength", "MaxAnswers", "MaxWords"};
  return std::string(kNames[static_cast<int>(info.param.which)]) + "_" + caseName(info.param.text);
}

TEST_P(AnagramParamValue, ReadsTheComboTextWithItsFallback) {
  // The raw text is streamed into the failure message, so a failing row shows which input it was.
  EXPECT_EQ(anaParamValue(GetParam().which, GetParam().text), GetParam().expected) << GetParam().text;
}

// Worked rows. MinLength keeps 3 and 5 but gives 1 for 0, 6 and "abc"; " 4x" reads as 4, so a
// leading blank and trailing junk are tolerated. MaxLength keeps 4 but gives 25 for 3, 26 and "".
// MaxAnswers keeps 1000 to 10000 and gives 2000 for 999, 10001 and a 20-digit number too big for
// an int. MaxWords keeps 12 and 15 and gives 6 for 16, 0 and -3.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AnagramParamValue,
    testing::Values(ParamRow{AnaParam::MinLength, "3", 3}, ParamRow{AnaParam::MinLength, "5", 5},
                    ParamRow{AnaParam::MinLength, "0", 1}, ParamRow{AnaParam::MinLength, "6", 1},
                    ParamRow{AnaParam::MinLength, "abc", 1}, ParamRow{AnaParam::MinLength, " 4x", 4},
                    ParamRow{AnaParam::MaxLength, "4", 4}, ParamRow{AnaParam::MaxLength, "3", 25},
                    ParamRow{AnaParam::MaxLength, "26", 25}, ParamRow{AnaParam::MaxLength, "", 25},
                    ParamRow{AnaParam::MaxAnswers, "1000", 1000},
                    ParamRow{AnaParam::MaxAnswers, "10000", 10000},
                    ParamRow{AnaParam::MaxAnswers, "999", 2000},
                    ParamRow{AnaParam::MaxAnswers, "10001", 2000},
                    ParamRow{AnaParam::MaxAnswers, "99999999999999999999", 2000},
                    ParamRow{AnaParam::MaxWords, "12", 12}, ParamRow{AnaParam::MaxWords, "15", 15},
                    ParamRow{AnaParam::MaxWords, "16", 6}, ParamRow{AnaParam::MaxWords, "0", 6},
                    ParamRow{AnaParam::MaxWords, "-3", 6}),
    paramRowName);

// The presets are compared as text because they are what the combo boxes show. The MaxWords preset
// "3" is not the same as its fallback 6 from the table above.
TEST(AnagramParams, PresetsAndChoicesOfTheComboBoxes) {
  const AnaParamTexts p = anaParamPresets();
  EXPECT_EQ(p.minLength, "3");
  EXPECT_EQ(p.maxLength, "25");
  EXPECT_EQ(p.maxAnswers, "2000");
  EXPECT_EQ(p.maxWords, "3");
  EXPECT_EQ(anaParamChoices(AnaParam::MinLength), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(anaParamChoices(AnaParam::MaxLength).front(), "4");
  EXPECT_EQ(anaParamChoices(AnaParam::MaxLength).back(), "25");
  EXPECT_EQ(anaParamChoices(AnaParam::MaxLength).size(), 22u);
  EXPECT_EQ(anaParamChoices(AnaParam::MaxAnswers),
            (std::vector<std::string>{"1000", "2000", "3000", "4000", "5000", "6000", "7000",
                                      "8000", "9000", "10000"}));
  EXPECT_EQ(anaParamChoices(AnaParam::MaxWords).size(), 12u);
  // The spec ties the MaxAnswers combo to control id 109 and a three-line label with embedded
  // newlines.
  EXPECT_EQ(anaParamSpec(AnaParam::MaxAnswers).controlId, 109);
  EXPECT_STREQ(anaParamSpec(AnaParam::MaxAnswers).label, "Max.\nNo. of\nanswers");

  // The numeric path follows the same fallbacks as the text path: min 9 becomes 1, max 2 becomes
  // 25, answers 0 becomes 2000, and 15 words is in range and is kept.
  AnagramParams odd;
  odd.minLength = 9;
  odd.maxLength = 2;
  odd.maxAnswers = 0;
  odd.maxWords = 15;
  const AnagramParams fixed = anaParamsWithFallbacks(odd);
  EXPECT_EQ(fixed.minLength, 1);
  EXPECT_EQ(fixed.maxLength, 25);
  EXPECT_EQ(fixed.maxAnswers, 2000);
  EXPECT_EQ(fixed.maxWords, 15);
}

// A 300-character browsed path is expected to be cut to 255 characters, not rejected.
TEST(AnagramParams, BrowsedPathIsCutToTheField) {
  ListDialogEntries e;
  applyBrowsedPath(e, std::string(300, 'p'));
  EXPECT_EQ(e.path.size(), 255u);
}

// Answers the dialogs from a script and records what was asked.
class ScriptedHost : public AnagramDialogHost {
public:
  // Return value of the given-word dialog; false plays a user pressing Cancel.
  bool givenOk = true;
  // Text the scripted user types into the given-word dialog. An empty string leaves that entry as
  // the dialog opened with it, which is how a test keeps earlier entries.
  std::string givenText, givenWord;
  std::vector<GivenWordEntries> givenSeen;  // the entries the dialog opened with
  // Return value and full set of entries for the list dialog.
  bool listOk = true;
  ListDialogEntries listAnswer;
  // Combo texts reported by parameterTexts. They start from the presets so that a test only
  // overrides the fields it cares about.
  AnaParamTexts params = anaParamPresets();

  bool runGivenWordDialog(GivenWordEntries& entries) override {
    // A copy is recorded before the entries are changed, so that a test can see what the dialog
    // opened with.
    givenSeen.push_back(entries);
    if (!givenText.empty()) entries.text = givenText;
    if (!givenWord.empty()) entries.given = givenWord;
    return givenOk;
  }
  bool runListDialog(ListDialogEntries& entries) override {
    // Each list dialog is expected to open with an empty text and path, so no list entries carry
    // over between presses.
    EXPECT_TRUE(entries.text.empty());
    EXPECT_TRUE(entries.path.empty());
    entries = listAnswer;
    return listOk;
  }
  AnaParamTexts parameterTexts() override { return params; }
};

// Records each path the code asks the editor to open, and always reports success.
class RecordingEditor : public TextEditorLauncher {
public:
  std::vector<std::string> opened;
  bool openTextFile(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
};

class AnagramButtons : public testing::Test {
protected:
  // Members are initialised in declaration order. language and dir are declared before vocab and
  // session, and vocab before words, which dereferences it; reordering those declarations would
  // make the initialisers read members that do not exist yet.
  AnagramButtons()
      : vocab(makeVocabulary({"listen", "silent", "ten", "lis", "tiles"}, language)),
        words(*vocab),
        session(dir.file("anagram.txt"), dir.file("verbs.txt")) {}

  // Every press shares the fixture's host, session, ui and editor, so state such as dialog
  // entries, the loaded list and queued input carries over between presses in one test.
  AnagramButtonOutcome press(int id) {
    return pressAnagramButton(id, host, session, words, language, ui, editor);
  }

  ScratchDir dir;
  Language language;
  FakeUi ui;
  std::unique_ptr<BogPoint> vocab;
  VocabularyWords words;
  AnagramSession session;
  ScriptedHost host;
  RecordingEditor editor;

  // The titles of the input dialogs asked through the port, each checked for the search
  // buttons' prompt, limit and empty start text.
  std::vector<std::string> inputTitles() const {
    std::vector<std::string> titles;
    // Every text request counts, so a test that pushes more input than it uses still has each
    // request checked here.
    for (const TextRequest& r : ui.textRequests) {
      EXPECT_EQ(r.prompt, "Write the word(s) you want to find anagrams for");
      EXPECT_EQ(r.maxLength, 99u);
      EXPECT_TRUE(r.initial.empty());
      titles.push_back(r.title);
    }
    return titles;
  }
};

TEST_F(AnagramButtons, StandardSearchWritesTheFileAndOpensIt) {
  // ui.texts queues the answers for the input dialogs. A maxWords of "1" keeps only single-word
  // answers, so "enlist" gives LISTEN and SILENT and no two-word split such as "TEN LIS".
  ui.texts.push_back(std::string("enlist"));
  host.params.maxWords = "1";
  const AnagramButtonOutcome o = press(anadialog::kStandardButton);
  EXPECT_TRUE(o.searched);
  EXPECT_EQ(inputTitles(), std::vector<std::string>{"ANAGRAM"});
  EXPECT_EQ(readFile(dir.file("anagram.txt")), "LISTEN\nSILENT\n");
  EXPECT_EQ(editor.opened, std::vector<std::string>{dir.file("anagram.txt")});
}

TEST_F(AnagramButtons, CancelledInputRunsNothing) {
  // One cancelled answer each for the standard and verb searches. The cancel button asks for no
  // input, so its press uses none of the queue.
  ui.texts.push_back(std::nullopt);
  ui.texts.push_back(std::nullopt);
  EXPECT_FALSE(press(anadialog::kStandardButton).searched);
  EXPECT_FALSE(press(anadialog::kVerbButton).searched);
  EXPECT_FALSE(press(anadialog::kCancelButton).searched);
  EXPECT_TRUE(editor.opened.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("anagram.txt")));
}

TEST_F(AnagramButtons, VerbSearchReadsTheSessionsVerbList) {
  // The verb list comes from the session's verbs.txt. Two words allow the verb "lie" plus "tiles",
  // and the session keeps the list loaded after the search.
  dir.write("verbs.txt", "lie\n");
  ui.texts.push_back(std::string("lie tiles"));
  host.params.maxWords = "2";
  press(anadialog::kVerbButton);
  EXPECT_EQ(inputTitles(), std::vector<std::string>{"ANAGRAM with a verb"});
  EXPECT_EQ(readFile(dir.file("anagram.txt")), "LIE TILES\n");
  EXPECT_TRUE(session.list().loaded());
}

TEST_F(AnagramButtons, GivenWordEntriesStayAndTheEditorOpensEvenAfterTheError) {
  // First press: "listen" with the given word "ten" leaves L, I, S, which gives "TEN LIS".
  host.givenText = "listen";
  host.givenWord = "ten";
  press(anadialog::kGivenWordButton);
  EXPECT_EQ(readFile(dir.file("anagram.txt")), "TEN LIS\n");

  // The second press types no text, so the dialog opens with the entries from the first press.
  // "zzz" cannot be taken from "listen", so the search is refused, the earlier answer file stays,
  // and the editor is opened again anyway.
  host.givenText.clear();
  host.givenWord = "zzz";
  const AnagramButtonOutcome o = press(anadialog::kGivenWordButton);
  EXPECT_EQ(host.givenSeen.at(1).text, "listen");  // kept from the first use
  EXPECT_EQ(host.givenSeen.at(1).given, "ten");
  EXPECT_EQ(o.result.status, AnagramStatus::GivenNotInText);
  EXPECT_EQ(ui.captions(), std::vector<std::string>{"Anagram Error"});
  EXPECT_EQ(readFile(dir.file("anagram.txt")), "TEN LIS\n");  // the previous answers stay
  EXPECT_EQ(editor.opened.size(), 2u);
}

TEST_F(AnagramButtons, ListSearchShowsTheTypedWordsUnderThePathEvenOnCancel) {
  // With listOk false the typed words and path still appear in a message, with the path as its
  // caption, but there is no search and no editor.
  const std::string listPath = dir.write("mine.txt", "ten\n");
  host.listAnswer = {"listen", listPath};
  host.listOk = false;
  EXPECT_FALSE(press(anadialog::kListButton).searched);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "listen");
  EXPECT_EQ(ui.messages[0].caption, listPath);
  EXPECT_TRUE(editor.opened.empty());

  // Accepted: the entry "ten" leaves L, I, S, which gives "TEN LIS". Afterwards the session's list
  // is no longer loaded.
  host.listOk = true;
  EXPECT_TRUE(press(anadialog::kListButton).searched);
  EXPECT_EQ(readFile(dir.file("anagram.txt")), "TEN LIS\n");
  EXPECT_FALSE(session.list().loaded());  // the list search empties the shared list
  EXPECT_EQ(editor.opened.size(), 1u);
}

TEST_F(AnagramButtons, OutOfRangeComboValuesFallBack) {
  ui.texts.push_back(std::string("enlist"));
  // With a minimum of 1 and up to 6 words, many more lines than the two single words are possible,
  // so only their presence is checked.
  host.params = {"9", "2", "5", "99"};  // min 1, max 25, answers 2000, words 6
  press(anadialog::kStandardButton);
  const std::string text = readFile(dir.file("anagram.txt"));
  EXPECT_NE(text.find("LISTEN\n"), std::string::npos);
  EXPECT_NE(text.find("SILENT\n"), std::string::npos);
}

}  // namespace
}  // namespace ravlo::test
