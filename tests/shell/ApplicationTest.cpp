// The application layer's menu operations, driven by command id through the test port.
#include "shell/Application.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>

#include "ShellFixture.h"
#include "support/CaseName.h"
#include "vocab/BogPoint.h"

namespace ravlo::test {
namespace {

namespace fs = std::filesystem;

// The grid view as the walk editor sees it: hands out scripted events, then says the window
// closed.
class ScriptedWalkView : public WalkEditorView {
public:
  // Scripted events are taken from the front, so the editor sees them in the order a test queued
  // them.
  std::deque<EditorEvent> events;
  EditorEvent waitEvent() override {
    // Once the script is used up, each further wait gets a default-constructed event; a test that
    // queues nothing gets an editor that closes at once.
    if (events.empty()) return EditorEvent{};
    const EditorEvent e = events.front();
    events.pop_front();
    return e;
  }
  // The drawing calls do nothing, because the tests check the walk and the status texts, not what
  // was drawn.
  void markClueSquares() override {}
  void drawStopText(std::string_view, Rgb) override {}
  void drawStopLine(int, int, int, int, Rgb) override {}
};

// A window that records what the application asks of it and answers its dialogs from a script.
class RecordingWindow : public AppWindow {
public:
  // Every title set is appended, so a test can check the whole sequence (the OpenTemplate case
  // expects the opening title, then the loaded one) or only the last.
  std::vector<std::string> titles;
  // Holds the path and the activate flag of each hand-over; the third argument is dropped because
  // no test checks it.
  std::vector<std::pair<std::string, bool>> handOvers;
  int anagramOpens = 0;
  int repaints = 0;
  // The keep-limit field typed in each showing of the parameter dialog; Cancel when none is left.
  std::deque<std::string> parameterAnswers;
  // Counts every showing, including the last one that finds no answer and so cancels; a rejected
  // value followed by that Cancel gives 2.
  int parameterShows = 0;
  // Keeps a copy of each dialog's data and then answers Cancel, so a forced-word build stops at
  // the dialog and writes nothing.
  std::vector<ForcedWordDialogData> forcedDialogs;
  // An empty optional stands for Cancel in the language dialog; a test sets a language id to
  // choose it.
  std::optional<int> languageAnswer;
  // When false, the grid window refuses to give up its model, which the OpenTemplate case uses to
  // stop the command before any file dialog.
  bool mayClose = true;
  ScriptedWalkView walkView;

  void repaintGrid() override { ++repaints; }
  void setTitle(const std::string& title) override { titles.push_back(title); }
  void handOver(const std::string& path, bool activate, const std::string&) override {
    handOvers.emplace_back(path, activate);
  }
  void openAnagramSearch() override { ++anagramOpens; }
  bool gridMayClose() override { return mayClose; }
  // Only the keep-limit field is written, so every other parameter keeps the value it had before
  // the dialog (acceptPercent stays 60 from Default.par).
  bool parameterDialog(OpTransport& buffer) override {
    ++parameterShows;
    if (parameterAnswers.empty()) return false;
    buffer.fields[1] = parameterAnswers.front();
    parameterAnswers.pop_front();
    return true;
  }
  bool forcedWordDialog(ForcedWordDialogData& data) override {
    forcedDialogs.push_back(data);
    return false;
  }
  // The proposed language passed in is ignored; the scripted answer is returned as it stands.
  std::optional<int> languageDialog(int) override { return languageAnswer; }
  // Returns the member view, so events a test queues on window.walkView are the ones the walk
  // editor reads.
  WalkEditorView* walkEditorView() override { return &walkView; }
};

// A model of three rows whose words are all in the dictionary beside it, with its template.
class ApplicationTest : public ShellTest {
protected:
  // Declared before application so the window exists when its address is taken below and is
  // destroyed after the application that holds it.
  RecordingWindow window;
  // ui and registry come from ShellTest; the third argument connects the application to the
  // recording window.
  Application application{ui, registry, &window};

  // The base setup runs first, then the fixture files are written, and only then are install() and
  // start() called.
  void SetUp() override {
    ShellTest::SetUp();
    // Rows CAB, ODE and WET give columns COW, ADE and BET; all six are in square.txt, so every row
    // and column is a dictionary word.
    put("Ravlo/square.ktd", "3\t3\nCAB\nODE\nWET\n");
    put("Ravlo/square.txt", "CAB\nODE\nWET\nCOW\nADE\nBET\n");
    // Two words that are not in the square, used to tell whether this dictionary or square.txt is
    // the one loaded.
    put("Ravlo/other.txt", "ZZ\nQQ\n");
    // The template names the model, dictionary, walk and parameter files by relative names, while
    // DestDir is the absolute out folder that make() creates.
    put("Ravlo/square.skb",
        "[Skabelon]\nModel=square.ktd\nSprog=10\nTrie=square.txt\nVej=square.vej\nParametre=Default.par\n"
        "DestDir=" + make("Ravlo/out") + "\n");
    // The second value is acceptPercent (60), the third keepLimit (80) and the fourth
    // replaceBudget, as the parameter tests read them back.
    put("Ravlo/Default.par", "4\n60\n80\n2000\n2\n2\n3\n5\n");
    install();
    application.start(start);
  }

  // Collects the loaded words as display strings in a set, so comparisons ignore the store's own
  // order and any duplicates.
  std::set<std::string> words() {
    std::set<std::string> out;
    application.vocabulary().forEachWord(application.search().random(),
                                         [&](const unsigned char* codes, int length) {
                                           std::string w;
                                           // Each letter code is turned back into its display
                                           // letter through the current language.
                                           for (int i = 0; i < length; ++i)
                                             w += application.language().displayOf(codes[i]);
                                           out.insert(w);
                                           // Returns true for every word, so no word is skipped.
                                           return true;
                                         });
    return out;
  }
};

TEST_F(ApplicationTest, ReplacingTheDictionaryThenReopeningTheTemplateLoadsItsOwnAgain) {
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  EXPECT_TRUE(words().count("COW"));
  // The queued path answers the next file dialog, which is the one LoadDictionary opens.
  ui.files.push_back(scratch.file("Ravlo/other.txt"));
  ASSERT_TRUE(application.runCommand(cmd::LoadDictionary));
  EXPECT_EQ(words(), (std::set<std::string>{"ZZ", "QQ"}));
  // The chosen file becomes the remembered name for the dictionary dialog.
  EXPECT_EQ(application.state().vocabularyDialog.fileName, scratch.file("Ravlo/other.txt"));

  // Opening the template again loads the dictionary it names, replacing the one chosen by hand.
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  EXPECT_TRUE(words().count("COW"));
  EXPECT_FALSE(words().count("ZZ"));
}

TEST_F(ApplicationTest, LoadAsModelAsksFirstAndNoLoadsNothing) {
  // No answers the warning, so the command must end before any file dialog is opened.
  ui.answers.push_back(Answer::No);
  ASSERT_TRUE(application.runCommand(cmd::LoadAsModel));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "You want to open a croosword-model without a template and make the walk yourself ?");
  EXPECT_EQ(ui.messages[0].caption, "Model and walk are not related");
  EXPECT_EQ(ui.messages[0].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.messages[0].icon, Icon::Stop);
  EXPECT_TRUE(ui.fileRequests.empty());

  ui.answers.push_back(Answer::Yes);
  ui.files.push_back(scratch.file("Ravlo/square.ktd"));
  // loadAsModel is called directly, so the Yes and the file queued above answer this second
  // attempt.
  ASSERT_TRUE(application.loadAsModel());
  EXPECT_EQ(application.model().width(), 3);
  EXPECT_EQ(application.modelFileName(), scratch.file("Ravlo/square.ktd"));
  // The window title becomes the full path of the loaded model.
  EXPECT_EQ(window.titles.back(), scratch.file("Ravlo/square.ktd"));
}

TEST_F(ApplicationTest, PlainSaveOfAnUntitledModelAsksForAName) {
  ASSERT_TRUE(application.model().untitled);
  // No file is queued, so the save dialog cancels and the save reports failure.
  EXPECT_FALSE(application.saveModel());  // Cancel in the file dialog
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].mode, FileMode::Save);
  // An untitled model proposes no name in the save dialog.
  EXPECT_EQ(ui.fileRequests[0].proposedName, "");

  const std::string target = scratch.file("Ravlo/saved.ktd");
  ui.files.push_back(target);
  // The queued path answers the second dialog and the model is written there.
  ASSERT_TRUE(application.saveModel());
  EXPECT_TRUE(fs::exists(target));
  // Now titled: the next plain save writes under the name without asking.
  ASSERT_TRUE(application.saveModel());
  // Still 2 after three saves: the third save asked nothing.
  EXPECT_EQ(ui.fileRequests.size(), 2u);
}

TEST_F(ApplicationTest, TheMenuSwitchesGiveTheRespectFlagBack) {
  EXPECT_FALSE(application.respectGivenLetters());
  // In simple mode the switch turns the flag on; going advanced then keeps it on.
  application.runCommand(cmd::WriteAndCorrect);
  application.runCommand(cmd::GoToAdvanced);
  EXPECT_TRUE(application.respectGivenLetters());
  EXPECT_FALSE(application.simpleMode());
  application.runCommand(cmd::WriteAndCorrect);  // off while advanced...
  application.runCommand(cmd::GoToSimple);       // ...and what it was before comes back
  EXPECT_TRUE(application.respectGivenLetters());
  EXPECT_TRUE(application.simpleMode());
}

// Needs the template's dictionary loaded so the pattern has words to match.
TEST_F(ApplicationTest, SearchWordAsksWithThePreviousPatternAndShowsTheWords) {
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  ui.texts.push_back(std::string("C??"));
  ASSERT_TRUE(application.runCommand(cmd::SearchWord));
  ASSERT_EQ(ui.textRequests.size(), 1u);
  EXPECT_EQ(ui.textRequests[0].title, "Words from grep");
  EXPECT_EQ(ui.textRequests[0].prompt,
            "Write the letters you know, and write ? or . for unknown letters");
  // The pattern field accepts at most 29 characters.
  EXPECT_EQ(ui.textRequests[0].maxLength, 29u);
  EXPECT_EQ(ui.messages.back().caption, "Words from grep");
  EXPECT_EQ(ui.messages.back().text, "COW CAB ");  // chain order: the newest word first

  // No text is queued, so this second request is cancelled; it is still recorded, with the
  // previous pattern as its initial text.
  application.runCommand(cmd::SearchWord);  // Cancel
  EXPECT_EQ(ui.textRequests[1].initial, "C??");
}

TEST_F(ApplicationTest, BuildsWithoutAWalkAskForOne) {
  // Only the model is opened, with no template and no walk.
  ASSERT_TRUE(application.openModelFile(scratch.file("Ravlo/square.ktd")));
  for (int id : {cmd::GenerateAllLetters, cmd::GenerateGivenLetters}) {
    // Cleared for each id so that exactly one message is counted per command.
    ui.messages.clear();
    ASSERT_TRUE(application.runCommand(id));
    ASSERT_EQ(ui.messages.size(), 1u) << id;
    EXPECT_EQ(ui.messages[0].caption, "Ones again") << id;
  }
  // Neither build command wrote a crossword.
  EXPECT_EQ(application.build().writtenCount.load(), 0);
}

TEST_F(ApplicationTest, MakeABasicCrosswordBuildsOneAndHandsItOverWithActivation) {
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  ASSERT_TRUE(application.runCommand(cmd::MakeBasicCrossword));
  ASSERT_EQ(window.handOvers.size(), 1u);
  // A single build hands its result over with activation.
  EXPECT_TRUE(window.handOvers[0].second);
  const std::string written = window.handOvers[0].first;
  // The file goes to the template's DestDir.
  EXPECT_EQ(fs::path(written).parent_path(), fs::path(scratch.file("Ravlo/out")));
  // Each row and column of the square is a word of the dictionary.
  const std::string text = readFile(written);
  // The written crossword starts with the same width and height header as the model file.
  EXPECT_EQ(text.substr(0, 4), "3\t3\n");
  EXPECT_EQ(application.build().writtenCount.load(), 1);
}

TEST_F(ApplicationTest, AModelNoWordFitsIsRefusedBeforeTheRun) {
  // A one-row model of five squares; the dictionary holds only three-letter words, so no word fits
  // that slot.
  put("Ravlo/long.ktd", "5\t1\n\xDB\xDB\xDB\xDB\xDB\n");
  ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
  ASSERT_TRUE(application.openModelFile(scratch.file("Ravlo/long.ktd")));
  // A walk is made for the new model so the refusal cannot come from a missing walk.
  ASSERT_TRUE(application.automatedWalk());
  ui.messages.clear();
  // The slot check refuses the run before it starts, and the message names the slot by its length
  // and its first square.
  EXPECT_EQ(application.generate(BuildKind::AllLetters), RunEnd::Refused);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, "Cannot build");
  EXPECT_EQ(ui.messages[0].text,
            "No word of the dictionary fits the slot of 5 squares across from column 1, row 1, "
            "so the model cannot be built");
  // The refusal happens before anything is written to the output folder.
  EXPECT_TRUE(fs::is_empty(scratch.file("Ravlo/out")));
}

TEST_F(ApplicationTest, TheWizardsAnagramPictureOpensTheAnagramSearchAndBuildsNothing) {
  // A template under the name the wizard choice below opens; its content matches square.skb.
  put("Ravlo/model5.skb", "[Skabelon]\nModel=square.ktd\nSprog=10\nTrie=square.txt\nVej=square.vej\n"
                          "Parametre=Default.par\nDestDir=" + make("Ravlo/out") + "\n");
  // The title shows that model5.skb was opened; the anagram search opens once and no crossword is
  // built or handed over.
  application.wizardChoice(105, 3);
  EXPECT_EQ(window.anagramOpens, 1);
  EXPECT_EQ(window.titles.back(), "Ravlo - model5.skb");
  EXPECT_TRUE(window.handOvers.empty());
  EXPECT_TRUE(fs::is_empty(scratch.file("Ravlo/out")));
}

TEST_F(ApplicationTest, WhereToPutTakesAPathOfAtMost127Characters) {
  // make() creates the folder and returns its path, which is typed as the answer.
  const std::string place = make("Ravlo/elsewhere");
  ui.texts.push_back(place);
  ASSERT_TRUE(application.runCommand(cmd::SavingPlace));
  ASSERT_EQ(ui.textRequests.size(), 1u);
  // The saving-place field accepts up to 127 characters.
  EXPECT_EQ(ui.textRequests[0].maxLength, 127u);
  EXPECT_EQ(application.state().savingPlace, place);
}

TEST_F(ApplicationTest, TheHiddenChainCommandsWriteTheChainsInTheCurrentDirectory) {
  // AT, BAT, ABAT, CABAT and DCABAT each add one letter in front of the word before; QQQQQQ and
  // XYZ join no chain, and the expected output holds only DCABAT with a leading space.
  put("Ravlo/chain.txt", "AT\nBAT\nABAT\nCABAT\nDCABAT\nQQQQQQ\nXYZ\n");
  ui.files.push_back(scratch.file("Ravlo/chain.txt"));
  ASSERT_TRUE(application.runCommand(cmd::LoadDictionary));
  const size_t shown = ui.messages.size();
  for (int id : {cmd::ExportChains, cmd::ExportChainsToo}) {
    // Removed before each command so the second one cannot pass on the first one's output.
    fs::remove(start + "/2til6.txt");
    EXPECT_TRUE(application.runCommand(id)) << id;
    EXPECT_EQ(readFile(start + "/2til6.txt"), " DCABAT") << id;
  }
  // A current directory that is gone: nothing is written and nothing is said.
  const std::string gone = make("gone");
  ASSERT_TRUE(platform::changeDirectory(gone));
  // The process stays in the removed directory, so writing to the current directory must fail.
  fs::remove(gone);
  EXPECT_FALSE(application.exportChains());
  EXPECT_EQ(ui.messages.size(), shown);
  // The one file request is the LoadDictionary dialog above; the failed export opened no dialog of
  // its own.
  EXPECT_TRUE(ui.fileRequests.size() == 1 && ui.textRequests.empty());
}

// The file dialogs of the menu commands as the users know them: filter, default extension, the
// flags and where each starts. Every dialog is cancelled.
struct DialogCase {
  // Used as the test's name suffix, so it must be a valid identifier.
  const char* name;
  int command;
  FileKind kind;
  FileMode mode;
  std::string filter;
  const char* defaultExtension;
  bool fileMustExist;
  bool overwritePrompt;
  // Resolved with scratch.file and weakly_canonical before comparing, so the folder need not
  // exist.
  const char* initialDirectory;  // below the scratch folder
};

// Each filter is pairs of label and pattern, separated and ended by a vertical bar.
const std::string kTemplates = "Templates (*.skb)|*.skb|All Files (*.*)|*.*|";
const std::string kFuzzy = "Fuzzy (*.par)|*.par|";
const std::string kWalks = "Walk (*.vej)|*.vej|";
const std::string kVocabularies = "Vocabolary (*.dic)|*.dic|Word-file (*.txt)|*.txt|All files (*.*)|*.*|";
// "*.0??" split so that no trigraph stands here.
const std::string kGrids = "CrossWords (*.ktd)|*.ktd|Pussles (*.0.?" "?)|*.0?" "?|Alle Filer (*.*)|*.*|";
// Appended to kGrids only for SaveAsModel, whose save dialog also offers these export formats.
const std::string kExports =
    "ipuz crossword (*.ipuz)|*.ipuz|xd crossword (*.xd)|*.xd|Across Lite crossword (*.puz)|*.puz|";

class FileDialogs : public ApplicationTest, public ::testing::WithParamInterface<DialogCase> {};

// No file is queued, so every dialog cancels; runCommand still returns true, which shows the
// command is handled.
TEST_P(FileDialogs, AreDescribedAsTheUsersKnowThem) {
  const DialogCase& c = GetParam();
  ASSERT_TRUE(application.runCommand(c.command));
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  const FileRequest& r = ui.fileRequests[0];
  EXPECT_EQ(r.kind, c.kind);
  EXPECT_EQ(r.mode, c.mode);
  EXPECT_EQ(r.filter, c.filter);
  EXPECT_EQ(r.defaultExtension, c.defaultExtension);
  EXPECT_EQ(r.fileMustExist, c.fileMustExist);
  EXPECT_EQ(r.overwritePrompt, c.overwritePrompt);
  // weakly_canonical on both sides makes equal paths compare equal even when written differently.
  EXPECT_EQ(r.initialDirectory, fs::weakly_canonical(scratch.file(c.initialDirectory)).string());
}

// Open dialogs other than OpenTemplate require the file to exist, and each save dialog prompts
// before overwriting.
INSTANTIATE_TEST_SUITE_P(
    Commands, FileDialogs,
    ::testing::Values(
        DialogCase{"OpenTemplate", cmd::OpenTemplate, FileKind::Template, FileMode::Open, kTemplates,
                   "skb", false, false, "Ravlo"},
        DialogCase{"SaveTemplateAs", cmd::SaveTemplateAs, FileKind::Template, FileMode::Save, kTemplates,
                   "skb", false, true, "Ravlo"},
        DialogCase{"LoadParameters", cmd::LoadParameters, FileKind::Parameters, FileMode::Open, kFuzzy,
                   "par", true, false, "Tavrik/Ravlo/Walk"},
        DialogCase{"SaveParameters", cmd::SaveParameters, FileKind::Parameters, FileMode::Save, kFuzzy,
                   "par", false, true, "Tavrik/Ravlo/Walk"},
        DialogCase{"LoadWalk", cmd::LoadWalk, FileKind::Walk, FileMode::Open, kWalks, "vej", true, false,
                   "Tavrik/Ravlo/Walk"},
        DialogCase{"SaveWalk", cmd::SaveWalk, FileKind::Walk, FileMode::Save, kWalks, "vej", false, true,
                   "Tavrik/Ravlo/Walk"},
        DialogCase{"LoadDictionary", cmd::LoadDictionary, FileKind::Vocabulary, FileMode::Open,
                   kVocabularies, "dic", true, false, "Tavrik/Dic"},
        DialogCase{"SaveDictionary", cmd::SaveDictionary, FileKind::Vocabulary, FileMode::Save,
                   kVocabularies, "dic", false, true, "Tavrik/Dic"},
        DialogCase{"LoadAsModel", cmd::LoadAsModel, FileKind::Model, FileMode::Open, kGrids, "KTD", true,
                   false, "Tavrik/Ravlo/Walk"},
        DialogCase{"SaveAsModel", cmd::SaveAsModel, FileKind::Model, FileMode::Save, kGrids + kExports,
                   "KTD", false, true, "Tavrik/Ravlo/Walk"}),
    [](const auto& info) { return std::string(info.param.name); });

// false from runCommand marks an id the application layer does not handle itself.
TEST_F(ApplicationTest, WindowWorkIsLeftToTheFace) {
  for (int id : {cmd::ChangeSize, cmd::Zoom, cmd::Clean, cmd::About, cmd::HelpContents, cmd::Exit,
                 cmd::ChangeContents, cmd::DeleteWizard, cmd::Wizard})
    EXPECT_FALSE(application.runCommand(id)) << id;
}

// ---- every other menu command, run by its id on the square fixture

class CommandTable;

// One command run by id: what is laid out and scripted before, and what must show after.
struct CommandCase {
  // Used by PrintTo and passed to caseName to name each instance.
  const char* name;
  int id;
  // Plain function pointers, so the table entries are captureless lambdas that reach the fixture
  // only through this reference.
  void (*arrange)(CommandTable&);
  void (*check)(CommandTable&);
};

// The using-declarations make the inherited protected members public so the free lambdas in
// kCommandCases can use them.
class CommandTable : public ApplicationTest, public testing::WithParamInterface<CommandCase> {
public:
  using ApplicationTest::application;
  using ApplicationTest::window;
  using ShellTest::make;
  using ShellTest::put;
  using ShellTest::scratch;
  using ShellTest::ui;
  using ApplicationTest::words;

  // The square's template opened with a walk made for it, and nothing asked or told so far.
  void openWithWalk() {
    // A failed ASSERT here only returns from this helper, so callers wrap arrange in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(application.openTemplate(std::string("square.skb")));
    ASSERT_TRUE(application.automatedWalk());
    // Clears what opening and walking reported, so a check sees only what the command itself did.
    clearPort();
  }
  // Text requests, queued answers and the window's records are not cleared here.
  void clearPort() {
    ui.messages.clear();
    ui.statuses.clear();
    ui.fileRequests.clear();
    ui.waitCursors.clear();
  }
  std::string file(const std::string& relative) { return scratch.file(relative); }
  AppState& state() { return application.state(); }
  // The one message shown.
  void expectMessage(const std::string& text, const std::string& caption) {
    // On failure, the first message's text is printed to show what was said instead.
    ASSERT_EQ(ui.messages.size(), 1u) << (ui.messages.empty() ? "" : ui.messages[0].text);
    EXPECT_EQ(ui.messages[0].text, text);
    EXPECT_EQ(ui.messages[0].caption, caption);
  }
  // The one file dialog asked, of this kind and mode.
  void expectFileDialog(FileKind kind, FileMode mode) {
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].kind, kind);
    EXPECT_EQ(ui.fileRequests[0].mode, mode);
  }
  size_t filesWritten() {
    // Counts the entries in the template's output folder.
    const fs::directory_iterator out(make("Ravlo/out"));
    return static_cast<size_t>(std::distance(begin(out), end(out)));
  }
  size_t walkLength() { return state().walk.activeCount(); }

  // Written by arrange and read by check on the same fixture instance, since both run in one test.
  size_t walkBefore = 0;
};

// A walk file read by the LoadWalk case, which expects two active entries from it.
const char* const kSquareWalk = "-2 -1 0 0 -1 0 0\n0 0 0 0 0 \n0 0 1 0 0 \n-1 -1 0 0 0 \n-1 -1 0 0 \n";

const CommandCase kCommandCases[] = {
    {"Swap turns rows into columns", cmd::Swap,
     [](CommandTable& t) { ASSERT_TRUE(t.application.openModelFile(t.file("Ravlo/square.ktd"))); },
     [](CommandTable& t) {
       // Read as column then row from 1; before the swap these two squares held A and O.
       EXPECT_EQ(t.application.model().grid.square(2, 1)->letterOf(), 'O');  // C O W across now
       EXPECT_EQ(t.application.model().grid.square(1, 2)->letterOf(), 'A');
       EXPECT_TRUE(t.application.model().modified);
       EXPECT_GT(t.window.repaints, 0);
     }},
    {"SaveAsModel writes the grid file and takes its name", cmd::SaveAsModel,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openModelFile(t.file("Ravlo/square.ktd")));
       t.ui.files.push_back(t.file("Ravlo/copy.ktd"));
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Model, FileMode::Save);
       // The save dialog proposes the model's current file name.
       EXPECT_EQ(t.ui.fileRequests[0].proposedName, t.file("Ravlo/square.ktd"));
       EXPECT_EQ(readFile(t.file("Ravlo/copy.ktd")).substr(0, 4), "3\t3\n");
       EXPECT_EQ(t.application.modelFileName(), t.file("Ravlo/copy.ktd"));
       EXPECT_EQ(t.window.titles.back(), t.file("Ravlo/copy.ktd"));
     }},
    {"NewWalk makes a walk and opens the editor on it", cmd::NewWalk,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openModelFile(t.file("Ravlo/square.ktd")));
       t.clearPort();
     },
     [](CommandTable& t) {
       EXPECT_GT(t.walkLength(), 0u);
       ASSERT_FALSE(t.ui.statuses.empty());
       // The editor's help text is shown first and cleared to an empty status when the editor
       // ends.
       EXPECT_EQ(t.ui.statuses.front(), kWalkEditorHelp);
       EXPECT_EQ(t.ui.statuses.back(), "");
     }},
    {"LookAndChange edits the walk in place", cmd::LookAndChange,
     [](CommandTable& t) {
       t.openWithWalk();
       t.walkBefore = t.walkLength();
       // One Delete key, then the empty script closes the editor.
       t.window.walkView.events = {EditorEvent{EditorEvent::Kind::Key, keys::Delete, true}};
     },
     [](CommandTable& t) {
       // The Delete removed exactly one active entry of the walk.
       EXPECT_EQ(t.walkLength(), t.walkBefore - 1);
       ASSERT_FALSE(t.ui.statuses.empty());
       EXPECT_EQ(t.ui.statuses.front(), kWalkEditorHelp);
     }},
    {"LookAndChange without a walk says so", cmd::LookAndChange,
     [](CommandTable& t) { ASSERT_TRUE(t.application.openModelFile(t.file("Ravlo/square.ktd"))); },
     [](CommandTable& t) { t.expectMessage("No walk no crossword", "Nothing to se"); }},
    {"OptimizeControl checks the walk", cmd::OptimizeControl, [](CommandTable& t) { t.openWithWalk(); },
     [](CommandTable& t) {
       t.expectMessage("The program have checked that you do not visit the same place twice and that "
                       "you are vissiting all the places",
                       "The walk has been checked");
     }},
    {"OptimizeControl without a walk", cmd::OptimizeControl, [](CommandTable&) {},
     [](CommandTable& t) { t.expectMessage("No walk no optimizing", "Vejstop optimizing"); }},
    {"LoadWalk reads the chosen walk", cmd::LoadWalk,
     [](CommandTable& t) { t.ui.files.push_back(t.put("Ravlo/given.vej", kSquareWalk)); },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Walk, FileMode::Open);
       EXPECT_EQ(t.walkLength(), 2u);
       EXPECT_EQ(t.state().walkDialog.fileName, t.file("Ravlo/given.vej"));
       EXPECT_TRUE(t.ui.messages.empty());
     }},
    {"LoadWalk of a file that is not there names it", cmd::LoadWalk,
     [](CommandTable& t) { t.ui.files.push_back(t.scratch.path().string() + "/Ravlo/none.vej"); },
     [](CommandTable& t) {
       // The error message is the path that could not be read.
       t.expectMessage(t.scratch.path().string() + "/Ravlo/none.vej", "Error");
       // A failed load leaves the walk dialog's remembered name empty.
       EXPECT_EQ(t.state().walkDialog.fileName, "");
     }},
    {"SaveWalk writes the walk", cmd::SaveWalk,
     [](CommandTable& t) {
       t.openWithWalk();
       t.ui.files.push_back(t.scratch.path().string() + "/Ravlo/saved.vej");
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Walk, FileMode::Save);
       // Reading the written file back must give the same number of active entries as the walk in
       // memory.
       Walk again;
       ASSERT_TRUE(readWalk(t.file("Ravlo/saved.vej"), again));
       EXPECT_EQ(again.activeCount(), t.walkLength());
       EXPECT_EQ(t.state().walkDialog.fileName, t.file("Ravlo/saved.vej"));
     }},
    {"SaveWalkToo writes the walk as SaveWalk does", cmd::SaveWalkToo,
     [](CommandTable& t) {
       t.openWithWalk();
       t.ui.files.push_back(t.scratch.path().string() + "/Ravlo/saved.vej");
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Walk, FileMode::Save);
       EXPECT_TRUE(fs::exists(t.file("Ravlo/saved.vej")));
     }},
    {"ChangeParameters takes what was typed", cmd::ChangeParameters,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       // 70 lies within 10 to 1000, so it is accepted as keepLimit.
       t.window.parameterAnswers = {"70"};
     },
     [](CommandTable& t) {
       EXPECT_EQ(t.state().parameters.keepLimit, 70);
       EXPECT_EQ(t.state().parameters.acceptPercent, 60);  // the rest as the file had them
     }},
    {"ChangeParameters refuses a value out of range and Cancel keeps the old ones", cmd::ChangeParameters,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.clearPort();
       // 5 is below 10, so it is refused, the dialog is shown again, and the empty script cancels
       // it.
       t.window.parameterAnswers = {"5"};
     },
     [](CommandTable& t) {
       t.expectMessage("The value for Number to be saved has to be between 10 and 1000", "Wrong input");
       EXPECT_EQ(t.window.parameterShows, 2);
       // Cancel leaves keepLimit at 80, the value from Default.par.
       EXPECT_EQ(t.state().parameters.keepLimit, 80);
     }},
    {"Check without a walk", cmd::Check,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.clearPort();
     },
     [](CommandTable& t) { t.expectMessage("Missing a walk-list related to the model", "Cannot build"); }},
    {"Check with both says nothing", cmd::Check, [](CommandTable& t) { t.openWithWalk(); },
     [](CommandTable& t) { EXPECT_TRUE(t.ui.messages.empty()); }},
    {"GenerateGivenWords shows the forced words and Cancel builds nothing", cmd::GenerateGivenWords,
     [](CommandTable& t) {
       t.openWithWalk();
       // The forced-word text shown must contain CAB, the one word put in this file.
       t.put("Ravlo/tvang.txt", "CAB\n");
     },
     [](CommandTable& t) {
       ASSERT_EQ(t.window.forcedDialogs.size(), 1u);
       EXPECT_NE(t.window.forcedDialogs[0].words.find("CAB"), std::string::npos);
       EXPECT_EQ(t.filesWritten(), 0u);
     }},
    {"OpenTemplate asks for the template and loads it under its titles", cmd::OpenTemplate,
     [](CommandTable& t) { t.ui.files.push_back(std::string("square.skb")); },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Template, FileMode::Open);
       EXPECT_EQ(t.window.titles,
                 (std::vector<std::string>{"The Ravlo - Opening square.skb", "The Ravlo - square.skb"}));
       EXPECT_EQ(t.application.model().width(), 3);
       EXPECT_TRUE(t.words().count("COW"));
     }},
    {"OpenTemplate when the grid window keeps its model asks nothing", cmd::OpenTemplate,
     [](CommandTable& t) {
       // A remembered name that the command must clear even though it stops at the close query.
       t.state().templateDialog.fileName = "old.skb";
       t.window.mayClose = false;
     },
     [](CommandTable& t) {
       EXPECT_EQ(t.state().templateDialog.fileName, "");  // cleared before the close query
       EXPECT_TRUE(t.ui.fileRequests.empty());
       EXPECT_TRUE(t.window.titles.empty());
     }},
    {"OpenTemplate Cancel loads nothing", cmd::OpenTemplate, [](CommandTable&) {},
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Template, FileMode::Open);
       EXPECT_TRUE(t.window.titles.empty());
       // The cancelled open left no words loaded, as SetUp opens no template.
       EXPECT_EQ(t.state().currentVocabulary->totalCount(), 0);
     }},
    {"SaveTemplate writes the files in use into the open template", cmd::SaveTemplate,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       // The saved template carries the language now in use: it read Sprog=10 before and must read
       // Sprog=0 after.
       t.application.setLanguage(lang::Danish);
     },
     [](CommandTable& t) {
       // The template is titled, so it is written without a dialog.
       EXPECT_TRUE(t.ui.fileRequests.empty());
       const std::string text = readFile(t.file("Ravlo/square.skb"));
       EXPECT_NE(text.find("Sprog=0"), std::string::npos) << text;
       EXPECT_NE(text.find("Trie=square.txt"), std::string::npos) << text;
     }},
    {"SaveTemplate of an untitled template asks for a name", cmd::SaveTemplate,
     [](CommandTable& t) { t.ui.files.push_back(t.scratch.path().string() + "/Ravlo/new.skb"); },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Template, FileMode::Save);
       EXPECT_NE(readFile(t.file("Ravlo/new.skb")).find("[Skabelon]"), std::string::npos);
     }},
    {"SaveTemplateAs writes under the chosen name", cmd::SaveTemplateAs,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.ui.files.push_back(t.scratch.path().string() + "/Ravlo/copy.skb");
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Template, FileMode::Save);
       // The proposed name is the template name as it was opened, without a folder.
       EXPECT_EQ(t.ui.fileRequests[0].proposedName, "square.skb");
       EXPECT_NE(readFile(t.file("Ravlo/copy.skb")).find("Trie=square.txt"), std::string::npos);
       EXPECT_EQ(t.state().templateDialog.fileName, t.file("Ravlo/copy.skb"));
     }},
    {"UnionDictionary adds the file's words", cmd::UnionDictionary,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.ui.files.push_back(t.file("Ravlo/other.txt"));
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Vocabulary, FileMode::Open);
       // The six square words plus ZZ and QQ from the other file, eight in all.
       EXPECT_EQ(t.words(), (std::set<std::string>{"CAB", "ODE", "WET", "COW", "ADE", "BET", "ZZ", "QQ"}));
       // Changing the store by a set operation clears the loaded flag; saving it sets the flag
       // again.
       EXPECT_FALSE(t.state().dictionaryLoaded);
     }},
    {"SubDictionary announces itself and takes the file's words out", cmd::SubDictionary,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.ui.files.push_back(t.put("Ravlo/sub.txt", "CAB\nODE\n"));
     },
     [](CommandTable& t) {
       t.expectMessage("Ordbog Sutraher", "Hej");
       t.expectFileDialog(FileKind::Vocabulary, FileMode::Open);
       // The six words minus CAB and ODE leave four.
       EXPECT_EQ(t.words(), (std::set<std::string>{"WET", "COW", "ADE", "BET"}));
       EXPECT_FALSE(t.state().dictionaryLoaded);
     }},
    {"JoinDictionary keeps the words both hold", cmd::JoinDictionary,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.ui.files.push_back(t.put("Ravlo/join.txt", "CAB\nZZ\nCOW\n"));
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Vocabulary, FileMode::Open);
       // Only CAB and COW are in both; ZZ is dropped.
       EXPECT_EQ(t.words(), (std::set<std::string>{"CAB", "COW"}));
       EXPECT_FALSE(t.state().dictionaryLoaded);
     }},
    {"SaveDictionary writes the store and names it as loaded", cmd::SaveDictionary,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.ui.files.push_back(t.scratch.path().string() + "/Ravlo/saved.dic");
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Vocabulary, FileMode::Save);
       EXPECT_TRUE(fs::exists(t.file("Ravlo/saved.dic")));
       EXPECT_EQ(t.state().vocabularyDialog.fileName, t.file("Ravlo/saved.dic"));
       EXPECT_TRUE(t.state().dictionaryLoaded);
     }},
    {"Indicate shows the counts by length", cmd::Indicate,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.clearPort();
     },
     [](CommandTable& t) {
       ASSERT_EQ(t.ui.messages.size(), 1u);
       EXPECT_EQ(t.ui.messages[0].caption, "Words i vocabolary split to word len.");
       EXPECT_EQ(t.ui.messages[0].text.substr(0, 19), "02: 00000 (00400/00");
       // All six dictionary words have three letters, so length 3 shows 00006 and length 2 shows
       // 00000.
       EXPECT_NE(t.ui.messages[0].text.find("  |  03: 00006 ("), std::string::npos) << t.ui.messages[0].text;
       EXPECT_NE(t.ui.messages[0].text.find("In all:  Words : 6 "), std::string::npos);
     }},
    {"ChangeLanguage applies the language chosen", cmd::ChangeLanguage,
     [](CommandTable& t) { t.window.languageAnswer = lang::Danish; },
     [](CommandTable& t) { EXPECT_EQ(t.application.language().id(), lang::Danish); }},
    {"ChangeLanguage Cancel keeps the language", cmd::ChangeLanguage, [](CommandTable&) {},
     [](CommandTable& t) { EXPECT_EQ(t.application.language().id(), lang::English); }},
    {"MakeAnagrams opens the anagram dialog", cmd::MakeAnagrams, [](CommandTable&) {},
     [](CommandTable& t) { EXPECT_EQ(t.window.anagramOpens, 1); }},
    {"LoadParameters reads the chosen file", cmd::LoadParameters,
     [](CommandTable& t) { t.ui.files.push_back(t.put("Ravlo/p.par", "4\n7\n80\n1500\n0\n0\n0\n0\n")); },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Parameters, FileMode::Open);
       EXPECT_EQ(t.state().parameters.keepLimit, 80);
       EXPECT_EQ(t.state().parameters.replaceBudget, 1500);
       EXPECT_EQ(t.state().parameterDialog.fileName, t.file("Ravlo/p.par"));
     }},
    {"SaveParameters writes the values in force", cmd::SaveParameters,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.ui.files.push_back(t.scratch.path().string() + "/Ravlo/kept.par");
     },
     [](CommandTable& t) {
       t.expectFileDialog(FileKind::Parameters, FileMode::Save);
       FuzzyParameters again;
       // Reading the saved file back must give parameters equal to those in force.
       ASSERT_TRUE(readParameterFile(t.file("Ravlo/kept.par"), again, t.ui));
       EXPECT_EQ(again, t.state().parameters);
       EXPECT_EQ(t.state().parameterDialog.fileName, t.file("Ravlo/kept.par"));
     }},
    {"AutomatedWalk makes a walk under the wait cursor", cmd::AutomatedWalk,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openModelFile(t.file("Ravlo/square.ktd")));
       t.clearPort();
     },
     [](CommandTable& t) {
       EXPECT_GT(t.walkLength(), 0u);
       // The wait cursor is turned on once and off once around making the walk.
       EXPECT_EQ(t.ui.waitCursors, (std::vector<bool>{true, false}));
     }},
    {"MakeFive builds five and hands each over, the last with activation", cmd::MakeFive,
     [](CommandTable& t) {
       ASSERT_TRUE(t.application.openTemplate(std::string("square.skb")));
       t.clearPort();
     },
     [](CommandTable& t) {
       // Five files and five hand-overs, one per crossword.
       EXPECT_EQ(t.filesWritten(), 5u);
       ASSERT_EQ(t.window.handOvers.size(), 5u);
       // Only the fifth hand-over activates; the fourth does not.
       EXPECT_FALSE(t.window.handOvers[3].second);
       EXPECT_TRUE(t.window.handOvers[4].second);
       ASSERT_FALSE(t.ui.statuses.empty());
       EXPECT_EQ(t.ui.statuses.front(), kBuildingStatus);
     }},
    {"Save500 stopped on the way says where the crosswords are", cmd::Save500,
     [](CommandTable& t) {
       t.openWithWalk();
       // Esc after some tries (the search polls the keys in bursts), whether the search or the
       // loop around it sees it; "Making more?" No.
       t.ui.keys.assign(1000, keys::None);
       t.ui.keys.push_back(keys::Escape);
       // No answers the Making more? question, ending the run.
       t.ui.answers = {Answer::No};
     },
     [](CommandTable& t) {
       EXPECT_EQ(t.application.build().buildLimit.load(), 500);
       const size_t written = t.filesWritten();
       EXPECT_GE(written, 1u);
       // The stop came before the 500 limit was reached, and the written count matches the files
       // on disk.
       EXPECT_LT(written, 500u);
       EXPECT_EQ(static_cast<size_t>(t.application.build().writtenCount.load()), written);
       ASSERT_EQ(t.ui.messages.size(), 2u);
       EXPECT_EQ(t.ui.messages[0].caption, "Making more?");
       // The final message names the output folder where the crosswords were written.
       EXPECT_EQ(t.ui.messages[1].text, "The basic crossword ready in\n" + t.make("Ravlo/out"));
       EXPECT_EQ(t.ui.messages[1].caption, "Done!");
     }},
    {"CallInPenlow hands over nothing, activating the drawing program", cmd::CallInPenlow,
     [](CommandTable&) {},
     [](CommandTable& t) {
       // One hand-over with an empty path and activation.
       EXPECT_EQ(t.window.handOvers, (std::vector<std::pair<std::string, bool>>{{"", true}}));
     }},
};

// googletest prints a failing parameter through this function, so the case's name is shown instead
// of raw bytes.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

TEST_P(CommandTable, RunsItsOperationWithItsTexts) {
  const CommandCase& c = GetParam();
  // Stops the test if arrange hit a fatal assertion, before the command runs on an incomplete
  // setup.
  ASSERT_NO_FATAL_FAILURE(c.arrange(*this));
  ASSERT_TRUE(application.runCommand(c.id));
  c.check(*this);
}

// caseName derives each test's name from the case description.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTable, testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return caseName(info.param.name); });

// The desktop program seeds the search from the clock, so two starts at different moments draw
// different numbers; a seed of its own (the command line's --seed) repeats them.
TEST(ApplicationSeed, TheClockMakesStartsDifferAndAFixedSeedRepeats) {
  // Each call builds its own scratch folder, registry, UI and application without a window, so no
  // state carries over between draws.
  auto draws = [](auto seed) {
    ScratchDir scratch;
    platform::Registry registry(scratch.file("registry.ini"));
    FakeUi ui;
    Application application(ui, registry);
    seed(application);
    std::vector<int> numbers;
    // Eight numbers from the search's random source after seeding.
    for (int i = 0; i < 8; ++i) numbers.push_back(application.search().random().next());
    return numbers;
  };
  using Clock = std::chrono::system_clock;
  // A fixed time point instead of the real clock, so the comparisons below repeat on every run.
  const Clock::time_point start{std::chrono::seconds(1'800'000'000)};
  // Builds a seeder that seeds from the given time point.
  auto at = [](Clock::time_point now) { return [now](Application& a) { a.seedRandomFromClock(now); }; };
  // Starts one millisecond apart must already draw different numbers.
  EXPECT_NE(draws(at(start)), draws(at(start + std::chrono::milliseconds(1))));
  EXPECT_EQ(draws(at(start)), draws(at(start)));
  auto fixed = [](Application& a) { a.seedRandom(4); };
  // The same fixed seed draws the same eight numbers.
  EXPECT_EQ(draws(fixed), draws(fixed));
}

}  // namespace
}  // namespace ravlo::test
