// The application layer: the program-wide state and every menu operation of the construction
// program, called the same way by the desktop program and by ravlo-cli.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "construct/Build.h"
#include "construct/BuildJobs.h"
#include "construct/BuildOutput.h"
#include "construct/ForcedWords.h"
#include "construct/FuzzyParameters.h"
#include "construct/GridFile.h"
#include "construct/Search.h"
#include "construct/Walk.h"
#include "construct/WalkEditor.h"
#include "ground/Random.h"
#include "ground/UiPort.h"
#include "platform/Registry.h"
#include "shell/AppState.h"
#include "shell/Commands.h"
#include "shell/Settings.h"
#include "shell/Template.h"
#include "vocab/AnagramDialog.h"
#include "vocab/PatternSearch.h"
#include "vocab/VocabularyOps.h"

namespace ravlo {

// What the application needs from its window beyond the UI port: the grid view, the title, the
// drawing-program link and the dialogs that are more than a file or a line of text. The command
// line has no window; every call then has the answer of a window that is not there.
class AppWindow {
public:
  virtual ~AppWindow() = default;
  virtual void repaintGrid() {}
  virtual void setTitle(const std::string& /*title*/) {}
  // The grid window's close query (a modified model may be saved first).
  virtual bool gridMayClose() { return true; }
  // Hands a basic crossword (or, with an empty path, nothing) to the drawing program; one that
  // must be started is looked for from `from` (the saving place during a counted build run),
  // or from the current directory when that is empty.
  virtual void handOver(const std::string& /*path*/, bool /*activate*/, const std::string& /*from*/) {}
  // Change Parameters on buffer; its Save and Load buttons call the application's
  // saveParametersFromDialog / loadParametersIntoDialog. True for OK.
  virtual bool parameterDialog(OpTransport& /*buffer*/) { return false; }
  // "Make (basic) crossword with defined words"; true for OK.
  virtual bool forcedWordDialog(ForcedWordDialogData& /*data*/) { return true; }
  // The language dialog: the id chosen, or nullopt for Cancel.
  virtual std::optional<int> languageDialog(int /*current*/) { return std::nullopt; }
  // The anagram dialogs; nullptr when there are none.
  virtual AnagramDialogHost* anagramDialogs() { return nullptr; }
  // Opens the anagram dialog (Make Anagrams, and the wizard's anagram picture).
  virtual void openAnagramSearch() {}
  // The grid view as the walk editor draws on it; nullptr when there is none.
  virtual WalkEditorView* walkEditorView() { return nullptr; }
};

// The files of a build from the command line: a template's, replaced one by one by options.
struct BuildInputs {
  std::string model;
  std::string dictionary;
  std::string walk;        // "" = an automatic walk
  std::string parameters;  // "" = the start values
  std::optional<int> language;
  bool verbose = false;    // list each word the language cannot hold
};

// The checks made before a run; the text names what stops it ("" when nothing does).
struct BuildCheck {
  bool ok = true;
  std::string problem;
};

class Application : private TemplateLoader {
public:
  Application(UiPort& ui, platform::Registry& registry, AppWindow* window = nullptr);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // ---- program-wide state
  AppState& state() { return m_app; }
  GridDocument& model() { return m_model; }
  const GridDocument& model() const { return m_model; }
  BuildState& build() { return m_build; }
  // The one search context, over the current vocabulary and language.
  SearchContext& search();
  const Language& language() const { return m_app.language; }
  BogPoint& vocabulary();
  UiPort& ui() { return m_ui; }
  platform::Registry& registry() { return m_registry; }
  AnagramSession& anagramSession() { return m_anagrams; }
  // The model file name shown in the title ("" while untitled).
  const std::string& modelFileName() const { return m_app.modelFileName; }
  // The previous pattern of Search word (the input dialog starts with it).
  const std::string& previousGrepPattern() const { return m_previousPattern; }
  // The respect-given-letters flag and the menu mode.
  bool respectGivenLetters() const { return m_build.respectGivenLetters; }
  bool simpleMode() const { return m_build.simpleMode.load(); }
  void setWindow(AppWindow* window) { m_window = window ? window : &m_noWindow; }

  // The folder of the data that comes with the program (models, templates, help, dictionaries
  // in dict/); "" when it cannot be found.
  static std::string bundledDataDirectory();
  // The path of a file that comes with the program (a bundled model or template, the help
  // pages), in the build tree's data folder or beside the installed program; "" when neither
  // holds it.
  static std::string programDataFile(const std::string& name);

  // Seeds the search's random numbers (the command line from --seed, so its runs repeat).
  void seedRandom(std::uint64_t seed);
  // Seeds them from the clock reading `now`: the desktop program does so when its window is made,
  // so two runs do not repeat their crosswords.
  void seedRandomFromClock(std::chrono::system_clock::time_point now);

  // ---- start-up
  // Reads the settings and registry (startApplication) in startDirectory.
  void start(const std::string& startDirectory);

  // ---- Template menu
  // Open template with a path (or the current template file name).
  bool openTemplate(const std::optional<std::string>& path);
  // Template, Open: asks for the file (the title follows the Part's "The Ravlo - %s").
  bool openTemplateCommand();
  TemplateSave saveTemplate();
  TemplateSave saveTemplateAs();
  // Where to put (the input dialog of 127 characters).
  bool whereToPut();

  // ---- model (Crossword menu)
  // Load as model: the question "Model and walk are not related", then the file dialog.
  bool loadAsModel();
  // Loads a grid file into the model without asking (dropped files, the command line).
  bool openModelFile(const std::string& path);
  // Save as model: the file dialog (no proposed name while untitled), then the save; the model
  // file name becomes the path.
  bool saveAsModel();
  // The plain save: asks for a name while untitled or nameless, else saves under the name.
  bool saveModel();

  // ---- Walk menu
  // New walk: an automatic walk to start from, then the walk editor.
  bool newWalk();
  // Look and change: the walk editor on the grid view.
  void lookAndChangeWalk();
  bool optimizeWalk();
  bool loadWalk();
  bool saveWalk();
  // Automated walk (wait cursor).
  bool automatedWalk();
  // Check: vocabulary and walk present.
  bool checkReady();

  // ---- Fuzzy menu
  bool changeParameters();
  bool loadParameters();
  bool saveParameters();
  // The Save and Load buttons inside the parameter dialog.
  std::optional<std::string> saveParametersFromDialog(const OpTransport& buffer);
  std::optional<std::string> loadParametersIntoDialog(OpTransport& buffer);

  // ---- builds
  // What stops a run of this kind before it starts: no walk, a walk that misses a slot, a slot
  // too long for the search, a slot no word fits (all-letters and given-letters runs), forced
  // words that fit no slot. Reports the first problem through the UI port unless quiet.
  // The walk counts only for the walk-ordered search.
  BuildCheck checkBeforeRun(BuildKind kind, bool quiet = false);
  BuildCheck checkBeforeRun(BuildKind kind, SearchEngine engine, bool quiet);
  // Generate all letters / with respect for given letters / with given words in a file.
  RunEnd generate(BuildKind kind);
  // The counted build loop of the simple menu (N, the respect flag).
  RunEnd countedBuild(int count);
  // Make 5 and call in The Penlow, and the wizard's build: automatic walk, status text, counted
  // build, repaint.
  RunEnd simpleBuildWithHandOver(int count);
  // Save 500 in ...: stops when the limit is written (500; a test may ask for fewer).
  RunEnd save500();
  void setSave500Limit(int limit) { m_save500Limit = limit; }
  // Make a basic crossword.
  RunEnd makeBasicCrossword();
  // Write and correct, Go to Advanced menu, Go to simple.
  void toggleWriteAndCorrect();
  void goToAdvanced();
  void goToSimple();
  // The wizard's choice: opens the picture's template; 105 opens the anagram search, the others
  // build `count` crosswords and hand them over.
  void wizardChoice(int pictureId, int count);

  // ---- command line builds
  // Loads the files of a build (grid file, dictionary, walk or an automatic one, parameters)
  // into the program-wide state. False with `error` naming the file and the reason.
  bool loadBuildInputs(const BuildInputs& inputs, std::string& error);
  // Several jobs over the loaded vocabulary; the checks of checkBeforeRun come first (quiet,
  // their text in `error`).
  BuildJobsResult runJobs(BuildJobsSetup setup, BuildHost& host, std::string& error);

  // ---- Dictionary menu
  bool replaceDictionary();
  bool replaceDictionary(const std::string& path);
  bool unionDictionary();
  bool subDictionary();
  bool joinDictionary();
  bool saveDictionary();
  void indicate();
  // Change contens: the buttons of the contents dialog act at once.
  void contentsAdd(const std::string& field);
  void contentsDelete(const std::string& field);
  void contentsTest(const std::string& field);
  bool contentsClearAll();
  // Search word: the "Words from grep" input dialog, then the result box.
  bool searchWord();
  // The words of one pattern as the result box shows them (the grep rotor is the program's).
  bool grep(const std::string& pattern, std::string& text);
  // The chain export: every word of 6 or more letters that grows from a two-letter word by one
  // letter in front at a time, written to "2til6.txt" in the current directory. False, without
  // a message, when the file cannot be written.
  bool exportChains();
  // Change language (the language dialog).
  bool changeLanguage();
  bool setLanguage(int id);

  // ---- Anagrams
  // Make Anagrams: a button of the anagram dialog, pressed.
  AnagramButtonOutcome pressAnagramButton(int controlId);

  // ---- Delete wizard
  DeleteWizardCounts deleteWizardCounts() const;
  int deleteModelCrosswords(int index);

  // ---- dispatch
  // Runs the operation of a menu command id. False when the id is not the application's (window
  // work such as Zoom or the About box belongs to the face).
  bool runCommand(int id);

private:
  // TemplateLoader: the loads of Open template.
  void loadModel(const std::string& path) override;
  bool loadDictionary(const std::string& path) override;
  void loadWalk(const std::string& path) override;

  // The search context over the current vocabulary and language (made again when either
  // changes, keeping its random numbers running).
  void rebindSearch();
  BuildJob makeJob(BuildHost& host);
  FileRequest fileRequest(FileKind kind, FileMode mode) const;
  VocabularyOps vocabularyOps();
  void setModelTitle(const std::string& path);

  UiPort& m_ui;
  platform::Registry& m_registry;
  AppWindow m_noWindow;
  AppWindow* m_window;
  AppState m_app;
  GridDocument m_model;
  BuildState m_build;
  bool m_savedRespect = false;
  int m_save500Limit = 500;
  RandomSource m_random;
  std::unique_ptr<SearchContext> m_search;
  const BogPoint* m_searchVocabulary = nullptr;
  int m_searchLanguage = -1;
  SearchRotor m_rotor;
  std::string m_previousPattern;
  AnagramSession m_anagrams;
};

}  // namespace ravlo
