// The menu operations of the construction program over its program-wide state.
#include "shell/Application.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>

#include "construct/OpenCrossword.h"
#include "ground/HeldMessages.h"
#include "platform/Paths.h"
#include "shell/InputFiles.h"
#include "vocab/BogPoint.h"

namespace ravlo {
namespace {

// The grid-file dialog: grid files and basic crosswords ("*.0??", split so that no trigraph
// stands in the source).
inline constexpr const char* kModelFilter =
    "CrossWords (*.ktd)|*.ktd|Pussles (*.0.?" "?)|*.0?" "?|Alle Filer (*.*)|*.*|";
inline constexpr const char* kModelExtension = "KTD";
inline constexpr const char* kNotRelatedText =
    "You want to open a croosword-model without a template and make the walk yourself ?";
inline constexpr const char* kNotRelatedCaption = "Model and walk are not related";
inline constexpr const char* kGrepTitle = "Words from grep";
inline constexpr const char* kGrepPrompt =
    "Write the letters you know, and write ? or . for unknown letters";
inline constexpr std::size_t kGrepFieldLength = 29;
inline constexpr const char* kChainFile = "2til6.txt";

// Last path component, used in the window title after a wizard choice.
std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// The builds of the desktop program talk to the window through this host.
class WindowBuildHost : public BuildHost {
public:
  // `savingPlace`: where the run writes, from which the drawing program is looked for.
  WindowBuildHost(AppWindow& window, std::string savingPlace)
      : m_window(window), m_savingPlace(std::move(savingPlace)) {}
  // Lowered when the process priority could be set to idle, and Failed otherwise.
  Priority lowerPriority() override {
    return platform::setIdlePriority() ? Priority::Lowered : Priority::Failed;
  }
  bool showForcedWordDialog(ForcedWordDialogData& data) override {
    return m_window.forcedWordDialog(data);
  }
  // The window needs no notice per written crossword, so this does nothing.
  void crosswordWritten(const std::string&) override {}
  // The saving place is passed along so that the drawing program is looked for from there.
  void handOver(const std::string& path, bool activate) override {
    m_window.handOver(path, activate, m_savingPlace);
  }
  void repaint() override { m_window.repaintGrid(); }

private:
  AppWindow& m_window;
  std::string m_savingPlace;
};

// The parameter dialog of the window, with its Save and Load buttons' file dialogs through the
// UI port.
class ParameterHost : public ParameterDialogHost {
public:
  // The save and open requests are built when the host is made. The dialog's Save and Load buttons
  // therefore use the directories and file names current at that moment.
  ParameterHost(AppWindow& window, UiPort& ui, FileRequest save, FileRequest open)
      : m_window(window), m_ui(ui), m_save(std::move(save)), m_open(std::move(open)) {}
  bool showParameterDialog(OpTransport& buffer) override { return m_window.parameterDialog(buffer); }
  std::optional<std::string> chooseParameterFileToSave() override { return m_ui.chooseFile(m_save); }
  std::optional<std::string> chooseParameterFileToOpen() override { return m_ui.chooseFile(m_open); }

private:
  AppWindow& m_window;
  UiPort& m_ui;
  FileRequest m_save;
  FileRequest m_open;
};

class EditorThroughPort : public TextEditorLauncher {
public:
  explicit EditorThroughPort(UiPort& ui) : m_ui(ui) {}
  bool openTextFile(const std::string& path) override { return m_ui.openTextEditor(path); }

private:
  UiPort& m_ui;
};

}  // namespace

// With a null window, every window call goes to the member m_noWindow. The saving place and start
// directory both begin as the current directory until start() runs.
Application::Application(UiPort& ui, platform::Registry& registry, AppWindow* window)
    : m_ui(ui), m_registry(registry), m_window(window ? window : &m_noWindow) {
  m_app.savingPlace = platform::currentDirectory();
  m_app.startDirectory = m_app.savingPlace;
}

Application::~Application() = default;

// Recreates an empty store when none is held (for example after a reset), so callers always get a
// store.
BogPoint& Application::vocabulary() {
  if (!m_app.currentVocabulary) m_app.currentVocabulary = std::make_unique<BogPoint>(kStartVocabularyCapacity);
  return *m_app.currentVocabulary;
}

std::string Application::bundledDataDirectory() { return platform::bundledDataDirectory(); }
std::string Application::programDataFile(const std::string& name) {
  return platform::programDataPath(name);
}

// Dropping the search context makes the next search() build a new one seeded from the reseeded
// generator.
void Application::seedRandom(std::uint64_t seed) {
  m_random.seed(seed);
  m_search.reset();
}

// The clock's tick count since its epoch becomes the seed.
void Application::seedRandomFromClock(std::chrono::system_clock::time_point now) {
  seedRandom(static_cast<std::uint64_t>(now.time_since_epoch().count()));
}

// The context is kept while the same store object and the same language id are in use. Otherwise a
// new one is built. Its seed combines two draws: the first shifted left by 15, XORed with the
// second. For example, draws 3 and 5 give 98304 ^ 5 = 98309.
void Application::rebindSearch() {
  const BogPoint* store = &vocabulary();
  if (m_search && store == m_searchVocabulary && m_app.language.id() == m_searchLanguage) return;
  // A new context: nothing it cached about the old vocabulary or language survives, while the
  // random numbers go on from where they were and the grep rotor stays the program's.
  if (m_search) m_rotor = m_search->rotor();
  const std::uint64_t seed = (static_cast<std::uint64_t>(m_random.next()) << 15) ^
                             static_cast<std::uint64_t>(m_random.next());
  m_search = std::make_unique<SearchContext>(*store, m_app.language, m_ui, seed);
  m_search->setParameters(m_app.parameters);
  m_search->rotor() = m_rotor;
  m_searchVocabulary = store;
  m_searchLanguage = m_app.language.id();
}

// Parameters and simple mode can change between builds, so they are applied again on every call.
SearchContext& Application::search() {
  rebindSearch();
  m_search->setParameters(m_app.parameters);
  m_search->simpleMode = m_build.simpleMode.load();
  return *m_search;
}

void Application::start(const std::string& startDirectory) {
  startApplication(m_app, startDirectory, m_registry, m_ui);
}

// Open requests get fileMustExist and Save requests get overwritePrompt, each only when the dialog
// record asks for it. The model kind uses a fixed filter and extension, the model-and-walk
// directory and no proposed name. Any other kind keeps the request's defaults.
FileRequest Application::fileRequest(FileKind kind, FileMode mode) const {
  FileRequest r;
  r.kind = kind;
  r.mode = mode;
  const FileDialogSpec* dialog = nullptr;
  switch (kind) {
    case FileKind::Template: dialog = &m_app.templateDialog; break;
    case FileKind::Parameters: dialog = &m_app.parameterDialog; break;
    case FileKind::Walk: dialog = &m_app.walkDialog; break;
    case FileKind::Vocabulary: dialog = &m_app.vocabularyDialog; break;
    default: break;
  }
  if (dialog) {
    r.filter = dialog->filter;
    r.defaultExtension = dialog->defaultExtension;
    r.initialDirectory = dialog->initialDirectory;
    r.proposedName = dialog->fileName;
    r.fileMustExist = mode == FileMode::Open && dialog->fileMustExist;
    r.overwritePrompt = mode == FileMode::Save && dialog->overwritePrompt;
  } else if (kind == FileKind::Model) {
    r.filter = kModelFilter;
    r.defaultExtension = kModelExtension;
    r.initialDirectory = m_app.modelAndWalkDirectory;
    r.fileMustExist = mode == FileMode::Open;
    r.overwritePrompt = mode == FileMode::Save;
  }
  // These overrides mean the record's own initialDirectory is used only for templates.
  if (kind == FileKind::Vocabulary && dialog) r.initialDirectory = m_app.dictionaryDirectory;
  if (kind == FileKind::Parameters && dialog) r.initialDirectory = m_app.parameterDirectory;
  if (kind == FileKind::Walk && dialog) r.initialDirectory = m_app.modelAndWalkDirectory;
  return r;
}

void Application::setModelTitle(const std::string& path) {
  m_app.modelFileName = path;
  m_window->setTitle(path);
}

// ---- Template menu

void Application::loadModel(const std::string& path) {
  // The model file name is recorded only on success, and the title is left unchanged.
  if (loadGridFile(m_model, path, m_app.language, m_ui)) m_app.modelFileName = path;
}

// The search context goes first because it refers to the old store. The new store is installed
// whether or not the load succeeded, and dictionaryLoaded is not changed here.
bool Application::loadDictionary(const std::string& path) {
  // The old store goes first: two large vocabularies need not fit in memory at once.
  m_search.reset();
  m_app.currentVocabulary.reset();
  auto store = std::make_unique<BogPoint>(kLoadVocabularyCapacity);
  m_ui.waitCursor(true);
  const bool loaded = store->load(path, m_app.language, m_ui);
  m_ui.waitCursor(false);
  m_app.currentVocabulary = std::move(store);
  return loaded;
}

void Application::loadWalk(const std::string& path) { readWalk(path, m_app.walk); }

// When a given path cannot be opened, even ignoring case, and it is not a full path, the program's
// data copy of that name is tried. In every other case the path goes through unchanged for
// ravlo::openTemplate to report. The search context is dropped afterwards, and the grid is
// repainted even when opening failed.
bool Application::openTemplate(const std::optional<std::string>& path) {
  std::optional<std::string> found = path;
  if (found && !platform::canOpenForReading(platform::findPathIgnoringCase(*found))) {
    // A bundled template asked for by its name (the wizard) comes with the program.
    if (!platform::isFullPath(*found)) {
      const std::string there = platform::programDataPath(*found);
      if (!there.empty() && platform::canOpenForReading(there)) found = there;
    }
  }
  const bool opened = ravlo::openTemplate(m_app, found, *this, m_registry, m_ui);
  m_search.reset();
  m_window->repaintGrid();
  return opened;
}

// The template name is cleared before the checks, so the dialog proposes no name even when the
// user then cancels. The title shows "Opening" during the load and the chosen file afterwards,
// whatever the result.
bool Application::openTemplateCommand() {
  m_app.templateDialog.fileName.clear();
  if (!m_window->gridMayClose()) return false;
  const std::optional<std::string> chosen = m_ui.chooseFile(fileRequest(FileKind::Template, FileMode::Open));
  if (!chosen) return false;
  m_window->setTitle("The Ravlo - Opening " + *chosen);
  const bool opened = openTemplate(chosen);
  m_window->setTitle("The Ravlo - " + *chosen);
  return opened;
}

// A template that has no file name yet falls through to Save As.
TemplateSave Application::saveTemplate() {
  const TemplateSave saved = ravlo::saveTemplate(m_app, m_ui);
  return saved == TemplateSave::NeedsName ? saveTemplateAs() : saved;
}

TemplateSave Application::saveTemplateAs() {
  return ravlo::saveTemplateAs(m_app, m_ui.chooseFile(fileRequest(FileKind::Template, FileMode::Save)), m_ui);
}

bool Application::whereToPut() {
  TextRequest r;
  r.title = kWhereToPutTitle;
  r.prompt = kWhereToPutPrompt;
  r.initial = m_app.savingPlace;
  r.maxLength = kWhereToPutMaxLength;
  return ravlo::whereToPut(m_app, m_ui.inputText(r), m_ui);
}

// ---- model

bool Application::openModelFile(const std::string& path) {
  if (!loadGridFile(m_model, path, m_app.language, m_ui)) return false;
  setModelTitle(path);
  m_window->repaintGrid();
  return true;
}

// The user must answer Yes before the file dialog appears.
bool Application::loadAsModel() {
  if (m_ui.message(kNotRelatedText, kNotRelatedCaption, Buttons::YesNo, Icon::Stop) != Answer::Yes)
    return false;
  const std::optional<std::string> path = m_ui.chooseFile(fileRequest(FileKind::Model, FileMode::Open));
  return path && openModelFile(*path);
}

// An untitled model proposes no name. The export filter is appended to the model filter. When the
// chosen path's extension names an export format, the grid is exported and the model keeps its own
// name. Otherwise it is saved natively and retitled.
bool Application::saveAsModel() {
  FileRequest r = fileRequest(FileKind::Model, FileMode::Save);
  r.proposedName = m_model.untitled ? "" : m_app.modelFileName;
  r.filter += kExportFilter;
  const std::optional<std::string> path = m_ui.chooseFile(r);
  if (!path) return false;
  if (const std::optional<OpenFormat> format = openFormatFromPath(*path)) {
    // An export is a copy for other tools: the model keeps its own file name and title.
    const std::string& shown = m_model.untitled || m_app.modelFileName.empty() ? *path : m_app.modelFileName;
    return exportGridFile(m_model.grid, m_app.language, *format, titleFromPath(shown), *path, m_ui);
  }
  if (!saveGridFile(m_model, *path, m_ui)) return false;
  setModelTitle(*path);
  return true;
}

bool Application::saveModel() {
  // Untitled models, and names shorter than 2 characters (empty or a single character), go to Save
  // As.
  if (m_model.untitled || m_app.modelFileName.size() < 2) return saveAsModel();
  return saveGridFile(m_model, m_app.modelFileName, m_ui);
}

// ---- Walk menu

bool Application::automatedWalk() {
  m_ui.waitCursor(true);
  const bool made = automaticWalkCommand(m_app.walk, m_model.grid, m_ui);
  m_ui.waitCursor(false);
  return made;
}

// The walk editor opens only when a walk was made.
bool Application::newWalk() {
  if (!automaticWalkCommand(m_app.walk, m_model.grid, m_ui)) return false;
  lookAndChangeWalk();
  return true;
}

void Application::lookAndChangeWalk() {
  // Nothing happens when the window offers no walk editor view. The help text stays in the status
  // line while the editor runs.
  if (WalkEditorView* view = m_window->walkEditorView()) {
    m_ui.status(kWalkEditorHelp);
    walkEditor(m_app.walk, m_model.grid, *view, m_ui);
    m_ui.status("");
    m_window->repaintGrid();
  }
}

bool Application::optimizeWalk() { return optimizeWalkCommand(m_app.walk, m_model.grid, m_ui); }

// The walk's file name is recorded only after a successful read, and the error box shows the path
// that failed.
bool Application::loadWalk() {
  const std::optional<std::string> path = m_ui.chooseFile(fileRequest(FileKind::Walk, FileMode::Open));
  if (!path) return false;
  if (!readWalk(*path, m_app.walk)) {
    m_ui.message(*path, "Error", Buttons::Ok, Icon::Stop);
    return false;
  }
  m_app.walkDialog.fileName = *path;
  return true;
}

bool Application::saveWalk() {
  const std::optional<std::string> path = m_ui.chooseFile(fileRequest(FileKind::Walk, FileMode::Save));
  if (!path) return false;
  if (!writeWalk(*path, m_app.walk)) {
    m_ui.message("Cannot open " + *path, "Error", Buttons::Ok, Icon::Stop);
    return false;
  }
  m_app.walkDialog.fileName = *path;
  return true;
}

bool Application::checkReady() {
  // The store pointer is passed as it is, and may be null.
  return checkCommand(m_app.currentVocabulary.get(), m_app.walk, m_ui);
}

// ---- Fuzzy menu

bool Application::changeParameters() {
  ParameterHost host(*m_window, m_ui, fileRequest(FileKind::Parameters, FileMode::Save),
                     fileRequest(FileKind::Parameters, FileMode::Open));
  return ravlo::changeParameters(m_app.parameters, host, m_ui);
}

bool Application::loadParameters() {
  ParameterHost host(*m_window, m_ui, fileRequest(FileKind::Parameters, FileMode::Save),
                     fileRequest(FileKind::Parameters, FileMode::Open));
  // The parameter file's name is recorded only when the command returns a path.
  const auto path = loadParametersCommand(m_app.parameters, host, m_ui);
  if (path) m_app.parameterDialog.fileName = *path;
  return path.has_value();
}

bool Application::saveParameters() {
  ParameterHost host(*m_window, m_ui, fileRequest(FileKind::Parameters, FileMode::Save),
                     fileRequest(FileKind::Parameters, FileMode::Open));
  const auto path = saveParametersCommand(m_app.parameters, host, m_ui);
  if (path) m_app.parameterDialog.fileName = *path;
  return path.has_value();
}

std::optional<std::string> Application::saveParametersFromDialog(const OpTransport& buffer) {
  ParameterHost host(*m_window, m_ui, fileRequest(FileKind::Parameters, FileMode::Save),
                     fileRequest(FileKind::Parameters, FileMode::Open));
  return ravlo::saveParametersFromDialog(buffer, m_app.parameters, host, m_ui);
}

std::optional<std::string> Application::loadParametersIntoDialog(OpTransport& buffer) {
  ParameterHost host(*m_window, m_ui, fileRequest(FileKind::Parameters, FileMode::Save),
                     fileRequest(FileKind::Parameters, FileMode::Open));
  return ravlo::loadParametersIntoDialog(buffer, m_app.parameters, host, m_ui);
}

// ---- builds

namespace {

// The first word slot (in reading order) that no word of the store fits, its letters kept in a
// given-letters build, described for a message; "" when every slot has one.
std::string slotWithoutWord(const GridDocument& model, bool given, const BogPoint& store,
                            const Language& language, UiPort& ui) {
  // Scans every slot of 2 or more squares and keeps the earliest unmatched one in (row, column,
  // direction) order. Slots that are not earlier than the current pick are skipped before any
  // lookup. A fresh rotor keeps this check from disturbing the program's own rotor. The text is
  // 1-based: a 5-square across slot at row 0, column 4 reads "column 5, row 1".
  Simpelarr grid(ui);
  // Gives "" for a model that cannot be made into a grid. checkBeforeRun has already refused such
  // a model before calling.
  if (!grid.fromModel(model.grid, given)) return "";
  grid.scanSlots();
  SearchRotor rotor;
  const EtOrd* first = nullptr;
  for (const EtOrd& slot : grid.slots()) {
    if (slot.length < 2) continue;
    if (first && std::tie(first->row, first->column, first->direction) <=
                     std::tie(slot.row, slot.column, slot.direction))
      continue;
    bool found = false;
    store.forEachMatch(slot.length, std::string_view(slot.letters, static_cast<size_t>(slot.length)),
                       language,
                       [&](const unsigned char*, int) {
                         found = true;
                         return false;
                       },
                       rotor);
    if (!found) first = &slot;
  }
  if (!first) return "";
  // snprintf cuts the description to 159 characters.
  char text[160];
  std::snprintf(text, sizeof text, "the slot of %d squares %s from column %d, row %d",
                first->length, first->direction == kVertical ? "down" : "across",
                first->column + 1, first->row + 1);
  return text;
}

}  // namespace

BuildCheck Application::checkBeforeRun(BuildKind kind, bool quiet) {
  return checkBeforeRun(kind, m_app.engine, quiet);
}

// Checks in order: a walk exists, the grid can be made and its slots fit the search, the walk
// fills the model (walk engine only), and every slot has a dictionary word (except for forced
// words). The first failure returns. The no-walk case uses no icon; the others use the stop icon.
BuildCheck Application::checkBeforeRun(BuildKind kind, SearchEngine engine, bool quiet) {
  BuildCheck check;
  auto refuse = [&](std::string text, const char* caption) {
    check.ok = false;
    check.problem = text;
    if (!quiet) {
      // A box starts its sentence with a capital; the command line's line does not.
      if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
      m_ui.message(text, caption, Buttons::Ok, Icon::Stop);
    }
    return check;
  };
  if (!m_app.walk.exists()) {
    check.ok = false;
    check.problem = std::string(kNoWalkText);
    if (!quiet) m_ui.message(kNoWalkText, kNoWalkCaption, Buttons::Ok, Icon::None);
    return check;
  }
  const bool given = kind == BuildKind::GivenLetters;
  {
    // Messages from these steps are held rather than shown, and the first reason becomes the
    // refusal text. The capture ends with the block.
    HeldMessages capture(m_ui);
    Simpelarr grid(capture);
    if (!grid.fromModel(m_model.grid, given) || !slotsFitSearch(grid, capture))
      return refuse(capture.reason().empty() ? "The model cannot be used" : capture.reason(),
                    "Cannot build");
  }
  if (engine == SearchEngine::Walk) {
    // The forced-words build leaves the model's letters out, as the all-letters build does.
    HeldMessages capture(m_ui);
    if (!walkFillsModel(m_app.walk, m_model.grid, given, capture))
      return refuse(capture.reason(), "Cannot build");
  }
  if (kind != BuildKind::ForcedWords) {
    const std::string slot = slotWithoutWord(m_model, given, vocabulary(), m_app.language, m_ui);
    if (!slot.empty())
      return refuse("no word of the dictionary fits " + slot + ", so the model cannot be built",
                    "Cannot build");
  }
  return check;
}

// Calling search() here binds the search context to the current store and language before the job
// takes it.
BuildJob Application::makeJob(BuildHost& host) {
  return BuildJob{m_model, m_app.language, m_app.walk, search(), m_build, host, m_app.savingPlace,
                  {}, false, nullptr};
}

RunEnd Application::generate(BuildKind kind) {
  const BuildCheck check = checkBeforeRun(kind);
  // A refused check reports NoWalk when there is no walk, and Refused otherwise.
  if (!check.ok) return m_app.walk.exists() ? RunEnd::Refused : RunEnd::NoWalk;
  WindowBuildHost host(*m_window, m_app.savingPlace);
  BuildJob job = makeJob(host);
  BuildRunOptions options;
  // The forced-words file is looked for in the current directory, not in the saving place.
  options.tvangPath = platform::joinPath(platform::currentDirectory(), std::string(kTvangFileName));
  options.engine = m_app.engine;
  const RunEnd end = runBuild(kind, job, options);
  m_window->repaintGrid();
  return end;
}

RunEnd Application::countedBuild(int count) {
  // A count of zero or less builds nothing and resets the written count.
  if (count <= 0) {
    m_build.writtenCount = 0;
    return RunEnd::LimitReached;
  }
  const BuildKind kind = m_build.respectGivenLetters ? BuildKind::GivenLetters : BuildKind::AllLetters;
  // A missing walk is caught here, with its own message, before checkBeforeRun.
  if (!m_app.walk.exists()) {
    m_build.writtenCount = 0;
    m_ui.message(kNoWalkText, kNoWalkCaption, Buttons::Ok, Icon::None);
    return RunEnd::NoWalk;
  }
  if (!checkBeforeRun(kind).ok) return RunEnd::Refused;
  WindowBuildHost host(*m_window, m_app.savingPlace);
  BuildJob job = makeJob(host);
  BuildRunOptions options;
  options.engine = m_app.engine;
  return runCountedBuild(count, job, options);
}

RunEnd Application::simpleBuildWithHandOver(int count) {
  // The result of the automatic walk is not checked. countedBuild reports NoWalk when there is
  // still no walk.
  automatedWalk();
  m_ui.status(kBuildingStatus);
  const RunEnd end = countedBuild(count);
  m_ui.status("");
  m_window->repaintGrid();
  return end;
}

RunEnd Application::save500() {
  m_build.writtenCount = 0;
  m_build.buildLimit = m_save500Limit;
  const RunEnd end =
      generate(m_build.respectGivenLetters ? BuildKind::GivenLetters : BuildKind::AllLetters);
  // The Done message appears only when at least one crossword was written.
  if (m_build.writtenCount.load() >= 1) {
    char text[600];
    std::snprintf(text, sizeof text, "The basic crossword ready in\n%s", m_app.savingPlace.c_str());
    m_ui.message(text, "Done!", Buttons::Ok, Icon::None);
  }
  return end;
}

RunEnd Application::makeBasicCrossword() {
  // The last written name is cleared first, so a name left from an earlier run is not handed over
  // if this run writes nothing.
  m_build.setLastWritten("");
  automatedWalk();
  m_build.writtenCount = 0;
  m_build.buildLimit = 1;
  const RunEnd end =
      generate(m_build.respectGivenLetters ? BuildKind::GivenLetters : BuildKind::AllLetters);
  // The run is over: the drawing program is looked for from the current directory again.
  if (const std::string last = m_build.lastWritten(); !last.empty()) m_window->handOver(last, true, "");
  m_window->repaintGrid();
  return end;
}

void Application::toggleWriteAndCorrect() { m_build.respectGivenLetters = !m_build.respectGivenLetters; }

// The current respect flag is saved and then forced on. goToSimple restores it. Calling
// goToAdvanced twice in a row saves the forced value instead.
void Application::goToAdvanced() {
  m_build.simpleMode = false;
  m_savedRespect = m_build.respectGivenLetters;
  m_build.respectGivenLetters = true;
}

void Application::goToSimple() {
  m_build.simpleMode = true;
  m_build.respectGivenLetters = m_savedRespect;
}

// Maps a picture id to a bundled template, and unknown ids do nothing. The title uses the template
// name that openTemplate recorded. Picture 105 opens the anagram search instead of building. A
// count of zero or less builds one crossword.
void Application::wizardChoice(int pictureId, int count) {
  static constexpr struct {
    int id;
    const char* file;
  } kPictures[] = {{102, "model1.skb"}, {103, "model2.skb"}, {104, "model3.skb"},
                   {105, "model5.skb"}, {106, "model6.skb"}, {107, "model4.skb"}};
  const char* file = nullptr;
  for (const auto& p : kPictures)
    if (p.id == pictureId) file = p.file;
  if (!file) return;
  openTemplate(std::string(file));
  m_window->setTitle(std::string("Ravlo - ") + fileName(m_app.templateDialog.fileName));
  if (pictureId == 105) {
    m_window->openAnagramSearch();
    return;
  }
  simpleBuildWithHandOver(count <= 0 ? 1 : count);
}

// ---- command line builds

bool Application::loadBuildInputs(const BuildInputs& inputs, std::string& error) {
  // Inputs are loaded in order: language, grid, optional parameters, walk (read from a file or
  // made automatically), then the dictionary. The first failure stops with a message in error.
  auto unreadable = [&](const char* kind, const std::string& path, const std::string& reason) {
    error = std::string("cannot read the ") + kind + " " + path + ": " + reason;
    return false;
  };
  if (inputs.language) m_app.language.applyLanguage(*inputs.language, m_ui);
  m_search.reset();

  if (!readGridInput(inputs.model, m_app.language, m_ui, m_model, error)) return false;
  m_app.modelFileName = inputs.model;
  if (!inputs.parameters.empty()) {
    if (!readParameterInput(inputs.parameters, m_ui, m_app.parameters, error)) return false;
    m_app.parameterDialog.fileName = inputs.parameters;
  }
  if (!inputs.walk.empty()) {
    if (!readWalkInput(inputs.walk, m_app.walk, error)) return false;
    m_app.walkDialog.fileName = inputs.walk;
  } else {
    HeldMessages capture(m_ui);
    if (!automaticWalkCommand(m_app.walk, m_model.grid, capture)) {
      error = "cannot make a walk for the grid file " + inputs.model + ": " + capture.reason();
      return false;
    }
  }

  if (std::string why = platform::unreadableReason(inputs.dictionary); !why.empty())
    return unreadable("dictionary", inputs.dictionary, why);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(inputs.dictionary, ec);
  // The capacity hint is size/5, kept between 20000 and 2000000000, and is 20000 when the size
  // cannot be read. For example, 1,000,000 bytes give 200000, while 50,000 bytes give 10000,
  // raised to 20000.
  const int hint = ec || size / 5 < 20000 ? 20000 : size / 5 > 2000000000u ? 2000000000 : static_cast<int>(size / 5);
  m_app.currentVocabulary.reset();
  auto store = std::make_unique<BogPoint>(hint);
  LoadReport report;
  LoadOptions options;
  options.report = &report;
  // When not verbose, foreign entries are skipped silently and only their count is reported
  // afterwards.
  if (!inputs.verbose) options.onForeign = [](std::string_view) {};
  HeldMessages capture(m_ui);
  const bool loaded = store->load(inputs.dictionary, m_app.language, capture, options);
  // The store and its file name are kept even after a failed load, and dictionaryLoaded records
  // whether the load succeeded.
  m_app.currentVocabulary = std::move(store);
  m_app.vocabularyDialog.fileName = inputs.dictionary;
  m_app.dictionaryLoaded = loaded;
  if (!loaded) return unreadable("dictionary", inputs.dictionary, capture.reason());
  if (!inputs.verbose && report.foreign > 0)
    m_ui.status(std::to_string(report.foreign) + (report.foreign == 1 ? " entry" : " entries") +
                " of " + inputs.dictionary + " skipped: characters foreign to " +
                Language::name(m_app.language.id()));
  // A dictionary that loads but holds no usable word also counts as a failure.
  if (vocabulary().totalCount() == 0) {
    error = "the dictionary " + inputs.dictionary + " holds no word of 2 to 25 letters";
    return false;
  }
  return true;
}

BuildJobsResult Application::runJobs(BuildJobsSetup setup, BuildHost& host, std::string& error) {
  const BuildCheck check = checkBeforeRun(setup.kind, setup.options.engine, true);
  if (!check.ok) {
    error = check.problem;
    BuildJobsResult refused;
    refused.end = m_app.walk.exists() ? RunEnd::Refused : RunEnd::NoWalk;
    return refused;
  }
  // Value-initialised parameters mean none were given, so the program's own parameters are used.
  if (setup.parameters == FuzzyParameters{}) setup.parameters = m_app.parameters;
  return runBuildJobs(setup, m_model, m_app.walk, vocabulary(), m_app.language, m_build, host, m_ui);
}

// ---- Dictionary menu

VocabularyOps Application::vocabularyOps() {
  // Every dictionary operation may change the store, so the search context that refers to it is
  // dropped first, and an empty store is made when none is held.
  m_search.reset();
  vocabulary();
  return VocabularyOps(m_app.currentVocabulary, m_app.language, m_ui, m_random);
}

bool Application::replaceDictionary(const std::string& path) {
  m_ui.waitCursor(true);
  const bool replaced = vocabularyOps().replace(path);
  m_ui.waitCursor(false);
  if (replaced) {
    m_app.vocabularyDialog.fileName = path;
    // After a replace, the store holds exactly that file again.
    m_app.dictionaryLoaded = true;
  }
  return replaced;
}

bool Application::replaceDictionary() {
  const auto path = m_ui.chooseFile(fileRequest(FileKind::Vocabulary, FileMode::Open));
  return path && replaceDictionary(*path);
}

bool Application::unionDictionary() {
  const auto path = m_ui.chooseFile(fileRequest(FileKind::Vocabulary, FileMode::Open));
  if (!path) return false;
  m_ui.waitCursor(true);
  const bool done = vocabularyOps().unite(*path);
  m_ui.waitCursor(false);
  // The store now holds more than the file it was loaded from: reopening a template that names
  // that file must load it again.
  if (done) m_app.dictionaryLoaded = false;
  return done;
}

bool Application::subDictionary() {
  VocabularyOps ops = vocabularyOps();
  // The announcement comes before the file dialog, so it shows even when the user then cancels.
  ops.announceSubtract();
  const auto path = m_ui.chooseFile(fileRequest(FileKind::Vocabulary, FileMode::Open));
  if (!path) return false;
  m_ui.waitCursor(true);
  const bool done = ops.subtract(*path);
  m_ui.waitCursor(false);
  if (done) m_app.dictionaryLoaded = false;
  return done;
}

bool Application::joinDictionary() {
  const auto path = m_ui.chooseFile(fileRequest(FileKind::Vocabulary, FileMode::Open));
  if (!path) return false;
  m_ui.waitCursor(true);
  const bool done = vocabularyOps().join(*path);
  m_ui.waitCursor(false);
  if (done) m_app.dictionaryLoaded = false;
  return done;
}

bool Application::saveDictionary() {
  const auto path = m_ui.chooseFile(fileRequest(FileKind::Vocabulary, FileMode::Save));
  if (!path) return false;
  m_ui.waitCursor(true);
  const bool saved = vocabularyOps().save(*path);
  m_ui.waitCursor(false);
  // What is loaded is now that file.
  if (saved) {
    m_app.vocabularyDialog.fileName = *path;
    m_app.dictionaryLoaded = true;
  }
  return saved;
}

void Application::indicate() { vocabularyOps().indicate(); }

// Any edit makes the store differ from its file, so it is marked as not loaded whatever the edit's
// outcome.
void Application::contentsAdd(const std::string& field) {
  vocabularyOps().addWord(field);
  m_app.dictionaryLoaded = false;
}

void Application::contentsDelete(const std::string& field) {
  vocabularyOps().deleteWord(field);
  m_app.dictionaryLoaded = false;
}

void Application::contentsTest(const std::string& field) { vocabularyOps().testWord(field); }

bool Application::contentsClearAll() {
  // The operation's input request is turned into a text dialog, with maxChars becoming maxLength.
  const bool made = vocabularyOps().newVocabulary([this](const InputRequest& request) {
    TextRequest r;
    r.title = request.title;
    r.prompt = request.prompt;
    r.initial = request.initial;
    r.maxLength = request.maxChars;
    return m_ui.inputText(r);
  });
  if (made) m_app.dictionaryLoaded = false;
  return made;
}

bool Application::grep(const std::string& pattern, std::string& text) {
  rebindSearch();
  // The pattern is remembered even when grep fails, and searchWord offers it next time.
  m_previousPattern = pattern;
  return grepText(vocabulary(), pattern, m_app.language, m_search->rotor(), text);
}

bool Application::searchWord() {
  TextRequest r;
  r.title = kGrepTitle;
  r.prompt = kGrepPrompt;
  r.initial = m_previousPattern;
  r.maxLength = kGrepFieldLength;
  const std::optional<std::string> pattern = m_ui.inputText(r);
  if (!pattern) return false;
  std::string text;
  if (!grep(*pattern, text)) return false;
  m_ui.message(text, kGrepTitle, Buttons::Ok, Icon::None);
  return true;
}

bool Application::exportChains() {
  rebindSearch();
  // The chain file is written to the current directory, not to the saving place.
  return ravlo::exportChains(vocabulary(), m_app.language, m_search->rotor(),
                             platform::joinPath(platform::currentDirectory(), kChainFile));
}

// Returns true only when the language id actually changed. The search context is dropped in every
// case.
bool Application::setLanguage(int id) {
  const int before = m_app.language.id();
  m_app.language.applyLanguage(id, m_ui);
  m_search.reset();
  return m_app.language.id() != before;
}

bool Application::changeLanguage() {
  const std::optional<int> id = m_window->languageDialog(m_app.language.id());
  return id && setLanguage(*id);
}

// ---- Anagrams

AnagramButtonOutcome Application::pressAnagramButton(int controlId) {
  AnagramDialogHost* dialogs = m_window->anagramDialogs();
  // Without anagram dialogs, the default outcome is returned.
  if (!dialogs) return {};
  VocabularyWords words(vocabulary());
  EditorThroughPort editor(m_ui);
  return ravlo::pressAnagramButton(controlId, *dialogs, m_anagrams, words, m_app.language, m_ui,
                                   editor);
}

// ---- Delete wizard

DeleteWizardCounts Application::deleteWizardCounts() const {
  return countForDeleteWizard(m_app.savingPlace);
}

int Application::deleteModelCrosswords(int index) {
  return deleteModelFiles(m_app.savingPlace, index, m_ui);
}

// ---- dispatch

bool Application::runCommand(int id) {
  // Returns true for every known command whatever that command's own result, and false only for
  // unknown ids. Swap marks the model modified and repaints the grid.
  switch (id) {
    case cmd::Swap: m_model.grid.swapRowsAndColumns(); m_model.modified = true; m_window->repaintGrid(); return true;
    case cmd::LoadAsModel: loadAsModel(); return true;
    case cmd::SaveAsModel: saveAsModel(); return true;
    case cmd::NewWalk: newWalk(); return true;
    case cmd::LookAndChange: lookAndChangeWalk(); return true;
    case cmd::OptimizeControl: optimizeWalk(); return true;
    case cmd::LoadWalk: loadWalk(); return true;
    case cmd::SaveWalk:
    case cmd::SaveWalkToo: saveWalk(); return true;
    case cmd::ChangeParameters: changeParameters(); return true;
    case cmd::Check: checkReady(); return true;
    case cmd::GenerateAllLetters: generate(BuildKind::AllLetters); return true;
    case cmd::GenerateGivenLetters: generate(BuildKind::GivenLetters); return true;
    case cmd::GenerateGivenWords: generate(BuildKind::ForcedWords); return true;
    case cmd::OpenTemplate: openTemplateCommand(); return true;
    case cmd::SaveTemplate: saveTemplate(); return true;
    case cmd::SaveTemplateAs: saveTemplateAs(); return true;
    case cmd::SavingPlace: whereToPut(); return true;
    case cmd::LoadDictionary: replaceDictionary(); return true;
    case cmd::UnionDictionary: unionDictionary(); return true;
    case cmd::SubDictionary: subDictionary(); return true;
    case cmd::JoinDictionary: joinDictionary(); return true;
    case cmd::SaveDictionary: saveDictionary(); return true;
    case cmd::Indicate: indicate(); return true;
    case cmd::SearchWord: searchWord(); return true;
    case cmd::ChangeLanguage: changeLanguage(); return true;
    case cmd::ExportChains:
    case cmd::ExportChainsToo: exportChains(); return true;
    case cmd::MakeAnagrams: m_window->openAnagramSearch(); return true;
    case cmd::LoadParameters: loadParameters(); return true;
    case cmd::SaveParameters: saveParameters(); return true;
    case cmd::AutomatedWalk: automatedWalk(); return true;
    case cmd::MakeFive: simpleBuildWithHandOver(5); return true;
    case cmd::Save500: save500(); return true;
    case cmd::MakeBasicCrossword: makeBasicCrossword(); return true;
    case cmd::CallInPenlow: m_window->handOver("", true, ""); return true;
    case cmd::WriteAndCorrect: toggleWriteAndCorrect(); return true;
    case cmd::GoToAdvanced: goToAdvanced(); return true;
    case cmd::GoToSimple: goToSimple(); return true;
    default: return false;
  }
}

}  // namespace ravlo
