// The desktop program's main window on a scratch installation, with a UI port and dialogs that
// answer from a script and record what the program showed, for the QTest suites.
#pragma once

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/MainWindow.h"
#include "gui/Modals.h"
#include "gui/QtUi.h"
#include "gui/TSizeDialog.h"
#include "gui/ZoomDialog.h"
#include "platform/Paths.h"
#include "support/FakePenlowRun.h"
#include "support/Files.h"
#include "platform/Registry.h"
#include "shell/Commands.h"

namespace ravlo::test {

struct ShownMessage {
  std::string text;
  std::string caption;
  Buttons buttons;
  Icon icon;
};

// The Qt port with the modal parts answered from a script; the status bar, the key queue and the
// progress drawing stay the real ones. `log` lists what the user was shown, one line each.
class ScriptedUi : public QtUi {
public:
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> files;
  std::deque<std::optional<std::string>> texts;
  std::vector<ShownMessage> messages;
  std::vector<FileRequest> fileRequests;
  std::vector<TextRequest> textRequests;
  std::vector<std::string> statuses;
  std::vector<std::string> log;
  std::vector<std::string> editedFiles;
  int beeps = 0;
  int polls = 0;
  // Every poll hands out Esc (a build ends at its first poll).
  bool escapeAlways = false;
  // File requests open the program's own file dialog (still recorded) instead of taking `files`.
  bool realFileDialogs = false;

  Answer message(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) override {
    messages.push_back({std::string(text), std::string(caption), buttons, icon});
    log.push_back("message:" + std::string(caption));
    if (!answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) return escapeAlways ? Answer::No : Answer::Yes;
    return buttons == Buttons::OkCancel || buttons == Buttons::RetryCancel ? Answer::Cancel : Answer::Ok;
  }
  void status(std::string_view text) override {
    statuses.emplace_back(text);
    if (!text.empty()) log.push_back("status:" + std::string(text));
    QtUi::status(text);
  }
  void beep() override { ++beeps; }
  int pollKey() override {
    ++polls;
    if (escapeAlways) {
      QtUi::pollKey();
      return keys::Escape;
    }
    return QtUi::pollKey();
  }
  void waitCursor(bool on) override {
    if (on) log.push_back("wait");
    QtUi::waitCursor(on);
  }
  std::optional<std::string> chooseFile(const FileRequest& request) override {
    fileRequests.push_back(request);
    log.push_back(std::string("file:") + kindName(request.kind) + (request.mode == FileMode::Open ? ":open" : ":save"));
    if (realFileDialogs) return QtUi::chooseFile(request);
    return next(files);
  }
  std::optional<std::string> inputText(const TextRequest& request) override {
    textRequests.push_back(request);
    log.push_back("input:" + request.title);
    std::optional<std::string> t = next(texts);
    if (t && t->size() > request.maxLength) t->resize(request.maxLength);
    return t;
  }
  bool openTextEditor(const std::string& path) override {
    editedFiles.push_back(path);
    log.push_back("editor");
    return true;
  }

  bool logged(const std::string& prefix) const {
    for (const std::string& line : log)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
  int messageCount(const std::string& caption) const {
    int n = 0;
    for (const ShownMessage& m : messages) n += m.caption == caption;
    return n;
  }
  static const char* kindName(FileKind kind) {
    switch (kind) {
      case FileKind::Template: return "template";
      case FileKind::Parameters: return "parameters";
      case FileKind::Walk: return "walk";
      case FileKind::Vocabulary: return "vocabulary";
      case FileKind::Model: return "model";
      case FileKind::ForcedWords: return "forced";
      case FileKind::Directory: return "directory";
      case FileKind::Any: return "any";
    }
    return "?";
  }

private:
  static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
    if (q.empty()) return std::nullopt;
    std::optional<std::string> v = q.front();
    q.pop_front();
    return v;
  }
};

// The two fields of the size dialog as typed.
struct SizeTexts {
  std::string height;
  std::string width;
};

// The dialogs answered from a script; each use is logged in the port's log as "modal:<name>".
class ScriptedModals : public Modals {
public:
  explicit ScriptedModals(ScriptedUi& ui) : m_ui(ui) {}
  std::deque<std::optional<WizardChoice>> wizardChoices;
  std::deque<std::optional<SizeTexts>> sizeAnswers;
  std::vector<SizeTexts> sizeStarts;
  std::optional<int> languageAnswer;
  bool parameterAnswer = false;
  bool forcedAnswer = false;

  std::optional<WizardChoice> firstCrosswordWizard() override {
    m_ui.log.push_back("modal:wizard");
    if (wizardChoices.empty()) return std::nullopt;
    auto c = wizardChoices.front();
    wizardChoices.pop_front();
    return c;
  }
  void aboutBox() override { m_ui.log.push_back("modal:about"); }
  // The size dialog's texts as typed, checked by the dialog's own check; a refused pair opens
  // the dialog again with those texts.
  std::optional<GridSize> sizeDialog(GridSize start) override {
    SizeTexts shown{std::to_string(start.height), std::to_string(start.width)};
    for (;;) {
      m_ui.log.push_back("modal:size");
      sizeStarts.push_back(shown);
      if (sizeAnswers.empty()) return std::nullopt;
      const std::optional<SizeTexts> typed = sizeAnswers.front();
      sizeAnswers.pop_front();
      if (!typed) return std::nullopt;
      if (const auto size = gui::TSizeDialog::checkSize(typed->width, typed->height, m_ui))
        return GridSize{size->first, size->second};
      shown = *typed;
    }
  }
  // The zoom dialog's request and check over the port's input dialog.
  std::optional<double> zoomDialog(double zoom) override {
    TextRequest request = gui::ZoomDialog::request(zoom);
    for (;;) {
      const std::optional<std::string> typed = m_ui.inputText(request);
      if (!typed) return std::nullopt;
      if (const std::optional<double> value = gui::ZoomDialog::zoomFromText(*typed, m_ui)) return value;
      request.initial = *typed;
    }
  }
  void deleteWizard(Application&) override { m_ui.log.push_back("modal:delete"); }
  void contentsDialog(Application&) override { m_ui.log.push_back("modal:contents"); }
  bool parameterDialog(Application&, OpTransport&) override {
    m_ui.log.push_back("modal:parameters");
    return parameterAnswer;
  }
  bool forcedWordDialog(ForcedWordDialogData&) override {
    m_ui.log.push_back("modal:forced");
    return forcedAnswer;
  }
  std::optional<int> languageDialog(int) override {
    m_ui.log.push_back("modal:language");
    return languageAnswer;
  }
  AnagramDialogHost* anagramDialogs(Application&) override {
    m_ui.log.push_back("modal:anagrams");
    return nullptr;
  }
  void anagramSearch(Application&) override { m_ui.log.push_back("modal:anagramsearch"); }
  WalkEditorView* walkEditorView() override {
    m_ui.log.push_back("modal:walkeditor");
    return nullptr;
  }

private:
  ScriptedUi& m_ui;
};

struct HandOverCall {
  std::string path;
  bool activate;
};

// A main window over a scratch installation: the registry store names the bundled data for
// models, walks and dictionaries and a scratch folder as the saving place; the current directory
// is the bundled data (the templates name their files relative to it).
class GuiFixture {
public:
  // programDialogs: the program's own dialogs and drawing-program link instead of the scripted
  // dialogs and the recorded hand-over.
  explicit GuiFixture(bool programDialogs = false)
      : m_dataDir(dataDirectory()),
        m_registry((QDir(m_scratch.path()).filePath(QStringLiteral("registry.ini"))).toStdString()) {
    outDir = QDir(m_scratch.path()).filePath(QStringLiteral("out")).toStdString();
    std::filesystem::create_directories(outDir);
    namespace rk = contract::regkey;
    using platform::RegRoot;
    m_registry.setString(RegRoot::ClassesRoot, rk::Gemmested, "", outDir);
    m_registry.setString(RegRoot::ClassesRoot, rk::Dictionary, "", m_dataDir + "/dict");
    m_registry.setString(RegRoot::ClassesRoot, rk::ModelOgVej, "", m_dataDir);
    m_registry.setString(RegRoot::ClassesRoot, rk::Skabelon, "", m_dataDir);
    platform::changeDirectory(m_dataDir);
    GridView::setPaintedBefore(true);
    std::unique_ptr<ScriptedModals> modals;
    if (!programDialogs) {
      modals = std::make_unique<ScriptedModals>(ui);
      dialogs = modals.get();
    }
    window = std::make_unique<MainWindow>(ui, m_registry, std::move(modals), linkOptions());
    window->setHelpOpener([this](const QUrl& url) {
      helpOpened.push_back(url);
      ui.log.push_back("help:" + url.fileName().toStdString());
    });
    if (!programDialogs) {
      window->setHandOver([this](const std::string& path, bool activate) {
        handOvers.push_back({path, activate});
        ui.log.push_back(std::string("handover:") + (activate ? "activate" : "quiet"));
      });
    }
    window->app().start(m_scratch.path().toStdString());
    platform::changeDirectory(m_dataDir);
  }
  ~GuiFixture() {
    window.reset();
    GridView::setPaintedBefore(true);
  }

  static std::string dataDirectory() {
    const char* env = std::getenv("RAVLO_DATA_DIR");
    return env ? env : RAVLO_BUILD_DATA;
  }
  const std::string& dataDir() const { return m_dataDir; }
  std::string scratchRoot() const { return m_scratch.path().toStdString(); }
  const std::string& blockName() const { return m_block.str(); }
  std::string scratch(const std::string& name) const {
    return QDir(m_scratch.path()).filePath(QString::fromStdString(name)).toStdString();
  }
  Application& app() { return window->app(); }

  // The drawing-program link of this test alone: its own socket folder and shared block, so
  // that tests side by side (and a desktop session's own programs) never meet.
  DrawingLinkOptions linkOptions() {
    DrawingLinkOptions o;
    o.socketDirectory = scratch("run");
    std::filesystem::create_directories(o.socketDirectory);
    std::filesystem::permissions(o.socketDirectory, std::filesystem::perms::owner_all);
    o.blockName = m_block.str();
    // The drawing program is looked for as ../DRAW/Penlow beside a program folder of the scratch
    // installation (the process's own directory is the bundled data).
    o.currentDirectory = scratch("Ravlo");
    std::filesystem::create_directories(o.currentDirectory);
    return o;
  }

  bool openTemplate(const std::string& name) {
    platform::changeDirectory(m_dataDir);
    return app().openTemplate(m_dataDir + "/" + name);
  }
  void show() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  // The basic crosswords written into the saving place, sorted.
  std::vector<std::string> crosswords() const {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(outDir)) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && name.size() > 1 && name[0] == 'x') found.push_back(e.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // Chooses a menu item with the mouse: a click on its pop-up in the menu bar, then on the item.
  void chooseWithMouse(int id) {
    QAction* action = window->commandAction(id);
    QVERIFY2(action, qPrintable(QStringLiteral("no item %1 in the menu shown").arg(id)));
    QMenu* popup = nullptr;
    for (QAction* top : window->menuBar()->actions()) {
      if (top->menu() && top->menu()->actions().contains(action)) popup = top->menu();
    }
    QVERIFY(popup);
    QMenuBar* bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
    QTRY_VERIFY(popup->isVisible());
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
  }

  ScriptedUi ui;
  ScriptedModals* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  std::vector<HandOverCall> handOvers;
  std::vector<QUrl> helpOpened;
  std::string outDir;

private:
  QTemporaryDir m_scratch;
  TestBlockName m_block;
  std::string m_dataDir;
  platform::Registry m_registry;
};

}  // namespace ravlo::test
