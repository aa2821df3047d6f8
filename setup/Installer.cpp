// The installation: its plan from the installation state, the questions, the logged copies and
// the registrations, and the undoing of a run that a copy failure stopped.
#include "setup/Installer.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "ground/Win1252.h"
#include "platform/FileCopy.h"
#include "platform/InstallContract.h"
#include "platform/IniFile.h"
#include "setup/Language.h"
#include "setup/Texts.h"
#include "setup/UninstallLog.h"

namespace ravlo::setup {

using platform::RegRoot;

int FileOps::copyFile(const std::string& source, const std::string& destination,
                      bool failIfExists) {
  return platform::copyFile(source, destination, failIfExists);
}
int FileOps::makeDirectory(const std::string& dir) { return platform::makeDirectories(dir); }
int FileOps::writeText(const std::string& path, const std::string& text) {
  return platform::writeTextFile(path, text);
}
int FileOps::appendText(const std::string& path, const std::string& text) {
  return platform::appendTextFile(path, text);
}

namespace {

// An empty string becomes "/", and "a" becomes "a/"; a path already ending in '/' is returned
// unchanged.
std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// Stops at one character, so "/" stays "/" while "a//" becomes "a".
std::string withoutSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Text for the UI port: Windows-1252, a character it cannot hold shown as '?'.
std::string portText(const std::string& utf8) {
  std::string out;
  std::string_view rest = utf8;
  // Each failed conversion adds the converted text before offset bad, then one '?', then resumes
  // after the bad sequence.
  while (!rest.empty()) {
    std::string part;
    size_t bad = 0;
    if (utf8ToWin1252(rest, part, &bad)) {
      out += part;
      break;
    }
    out += part;
    out += '?';
    size_t skip = 1;
    // Skips the lead byte plus its continuation bytes (10xxxxxx). For a 3-byte character at bad,
    // skip reaches 3 and rest advances by bad+3.
    while (bad + skip < rest.size() && (static_cast<unsigned char>(rest[bad + skip]) & 0xC0) == 0x80)
      ++skip;
    rest.remove_prefix(bad + skip);
  }
  return out;
}

// Used to bound the copy error message: each path is cut to 200 characters and the whole text to
// 400.
std::string cutTo(const std::string& text, size_t length) {
  return text.size() > length ? text.substr(0, length) : text;
}

// The construction directory's store, template and walk folders of a language.
struct ConstructionFolders {
  const char* templateSource;
  const char* templateFolder;
  const char* walkSource;
  const char* walkFolder;
  const char* storeSource;
  const char* storeFolder;
};

// Source paths end with '/', folder names do not. The store source lies below a language folder,
// for example "D/Lagern/" for German.
ConstructionFolders constructionFolders(int language) {
  switch (tableLanguage(language)) {
    case lang::Danish: return {"Model/", "Model", "Vej/", "Vej", "DK/Lager/", "Lager"};
    case lang::German: return {"Skabelon/", "Skabelon", "Walk/", "Walk", "D/Lagern/", "Lagern"};
    case lang::Spanish:
      return {"Skabelon/", "Skabelon", "Walk/", "Walk", "Es/Magasin/", "Magasin"};
    default: return {"Skabelon/", "Skabelon", "Walk/", "Walk", "Us/Store/", "Store"};
  }
}

// The seed of the settings file on the medium.
std::string settingsSeedOf(int language) {
  switch (tableLanguage(language)) {
    case lang::Danish: return "q5dk.in_";
    case lang::German: return "q5de.in_";
    case lang::Spanish: return "q5e.in_";
    default: return "q5us.in_";
  }
}

// The medium's folder of the six templates of a construction language: each names that
// language's dictionary and language, so that the templates of one language can be built with the
// dictionaries its installation copies. English ones lie at the medium's root.
std::string templateSetOf(int language) {
  switch (tableLanguage(language)) {
    case lang::Danish: return "DK/";
    case lang::German: return "D/";
    case lang::Spanish: return "Es/";
    default: return "";
  }
}

// Only .skb names come from the language's template set; every other construction file is taken
// from the medium's root.
bool isTemplate(std::string_view name) { return name.ends_with(".skb"); }

// Files of every construction language, from the medium's root (the templates from the
// language's set, see templateSetOf).
const char* const kConstructionFiles[] = {
    "ravlo-cli",  "verbs.txt",  "model1.skb", "model2.skb", "model3.skb", "model4.skb",
    "model5.skb", "model6.skb", "model1.ktd", "model2.ktd", "model3.ktd", "model4.ktd",
    "model5.ktd", "model6.ktd", "model1.vej", "model2.vej", "model3.vej", "model4.vej",
    "model5.vej", "model6.vej", "Default.par", "Wizard.par"};

const char* helpShortcutName(int constructionLanguage) {
  switch (tableLanguage(constructionLanguage)) {
    case lang::Danish: return "Hjælp til Ravlo";
    case lang::German: return "Hilfe für Ravlo";
    case lang::Spanish: return "Ayuda para El Ravlo";
    default: return "Help for the Ravlo";
  }
}

// Turns the state into an InstallPlan. Question entries hold indexes into plan.copies, so the
// order of copy() calls matters and copies are never reordered.
class Planner {
public:
  Planner(const InstallState& state, const InstallEnvironment& env)
      : m_state(state), m_env(env), m_cd(withSlash(env.mediumRoot)),
        m_target(state.targetDirectory()) {}

  InstallPlan make() {
    // programGroup is appended directly, so startMenuProgramsPath must already end with '/', as
    // InstallState documents.
    m_plan.groupDirectory = withSlash(m_state.startMenuProgramsPath + m_state.programGroup);
    addDirectory(m_target);
    // The uninstall program is the first copy and the target folder the first directory, ahead of
    // every component.
    copy(m_cd + kUninstallProgramName, m_target + kUninstallProgramName);
    m_plan.fonts = {{m_cd + "Fonts/techncln.ttf", withSlash(m_env.fontsDirectory) + "techncln.ttf"},
                    {m_cd + "Fonts/techncli.ttf", withSlash(m_env.fontsDirectory) + "techncli.ttf"}};
    vendorString("CDROM\\Install", "Path", m_cd);
    vendorString("CDROM\\Install", "VersionDate", installkey::VersionDate);
    if (m_state.selection.solver) planSolver();
    vendorString("Morvex\\UnInstallInfo", "InstalledTo", m_target);
    vendorString("Morvex\\UnInstallInfo", "FolderLocation", m_plan.groupDirectory);
    if (m_state.selection.construction) planConstruction();
    if (m_state.selection.drawing) planDrawing();
    fontEntry("Technical (TrueType)", "techncln.ttf");
    fontEntry("Technical Italic (TrueType)", "techncli.ttf");
    const char* displayName;
    // Unlike the component texts, the uninstall display name follows the installer's language
    // (m_language), not any of the state's languages.
    switch (tableLanguage(installerLanguageOfState())) {
      case lang::Danish: displayName = "Kryds og Tværs programmer"; break;
      case lang::German: displayName = "Kreuzworträtselprogrammen"; break;
      case lang::Spanish: displayName = "Programas de Crucigramas"; break;
      default: displayName = "Crossword programs";
    }
    value(RegRoot::LocalMachine, installkey::Uninstall, "DisplayName", displayName);
    value(RegRoot::LocalMachine, installkey::Uninstall, "UninstallString",
          m_target + kUninstallProgramName);
    // The plan is moved out, so a second make() would start from an emptied plan; planInstallation
    // calls it once.
    return std::move(m_plan);
  }

  void setInstallerLanguage(int language) { m_language = language; }

private:
  int installerLanguageOfState() const { return m_language; }

  // Paths are normalised with a trailing slash before the duplicate check, so "x" and "x/" count
  // as one directory.
  void addDirectory(const std::string& dir) {
    const std::string d = withSlash(dir);
    if (std::find(m_plan.directories.begin(), m_plan.directories.end(), d) ==
        m_plan.directories.end())
      m_plan.directories.push_back(d);
  }

  PlannedCopy& copy(const std::string& source, const std::string& destination,
                    bool optional = false) {
    // Each copy defaults to one progress step; callers adjust steps through the returned
    // reference.
    m_plan.copies.push_back({source, destination, optional, 1});
    return m_plan.copies.back();
  }

  // Every file of a medium folder (not its sub-folders); the folder counts as one step. A folder
  // missing from the medium stays in the plan as a copy of the folder itself, which the medium
  // check reports.
  void copyDirectory(const std::string& source, const std::string& destination,
                     bool optional = false) {
    const std::string src = withSlash(source), dst = withSlash(destination);
    // The destination directory is planned even when an optional source folder is missing, so an
    // empty folder is still created.
    addDirectory(dst);
    std::error_code ec;
    std::vector<std::string> names;
    if (std::filesystem::is_directory(src, ec)) {
      // Errors from the iterator are written to ec and end the loop, leaving only the names
      // gathered so far.
      for (const auto& entry : std::filesystem::directory_iterator(src, ec)) {
        std::error_code typeError;
        if (!entry.is_directory(typeError)) names.push_back(entry.path().filename().string());
      }
      // Sorting gives a fixed copy order, independent of the order the directory listing returns.
      std::sort(names.begin(), names.end());
    } else if (!optional) {
      copy(src, dst).steps = 1;
      return;
    } else {
      return;
    }
    // With three files the steps are 0, 0, 1, so the whole folder advances progress by one. An
    // existing but empty folder adds no step.
    for (const auto& name : names) copy(src + name, dst + name, optional).steps = 0;
    if (!names.empty()) m_plan.copies.back().steps = 1;
  }

  // onlyWhenAbsent is honoured by writeValues, which then skips a value that already holds
  // non-empty data.
  void value(RegRoot root, const std::string& key, const std::string& name,
             const std::string& text, bool onlyWhenAbsent = false) {
    PlannedValue v;
    v.root = root;
    v.key = key;
    v.name = name;
    v.text = text;
    v.onlyWhenAbsent = onlyWhenAbsent;
    m_plan.values.push_back(std::move(v));
  }
  void vendorString(const std::string& part, const std::string& name, const std::string& text) {
    value(RegRoot::LocalMachine, std::string(installkey::Vendor) + "\\" + part, name, text);
  }
  void vendorNumber(const std::string& part, const std::string& name, std::uint32_t number) {
    PlannedValue v;
    v.root = RegRoot::LocalMachine;
    v.key = std::string(installkey::Vendor) + "\\" + part;
    v.name = name;
    v.isNumber = true;
    v.number = number;
    m_plan.values.push_back(std::move(v));
  }
  void fontEntry(const std::string& name, const std::string& file) {
    value(RegRoot::LocalMachine, installkey::Fonts, name, file, true);
  }

  // The program name, the word files, the dictionary number and the shortcut texts are chosen by
  // the installer's language.
  void planSolver() {
    const std::string dir = m_target + "Morvex/";
    addDirectory(dir);
    const int language = tableLanguage(m_language);
    copy(m_cd + "morvex", dir + (language == lang::Spanish ? "Morvex" : "morvex"));
    copy(m_cd + "Morvex.chm", dir + "Morvex.chm");
    // In a compact solver installation the word files are not copied, so they stay on the medium.
    if (!m_state.selection.solverCompact) {
      std::vector<const char*> words;
      switch (language) {
        case lang::Danish: words = {"dk3.cff", "dks3a.ccf", "dks3b.ccf"}; break;
        case lang::German:
          words = {"d_nss.cff", "d_ns2.ccf", "d_ns1.ccf", "d_cs2.ccf", "d_kss.cff", "d_cs1.ccf"};
          break;
        case lang::Spanish: words = {"es3.cff", "ess3a.ccf", "ess3b.ccf"}; break;
        default: words = {"us3.cff", "uss3a.ccf", "uss3b.ccf"};
      }
      for (const char* w : words) copy(m_cd + w, dir + w);
    }
    const char* helpName = language == lang::Danish   ? "Hjælp til Morvex"
                           : language == lang::German ? "Hilfe für Morvex"
                           : language == lang::Spanish ? "Ayuda para El Morvex"
                                                       : "Help for the Morvex";
    m_plan.shortcuts.push_back({helpName, dir + "Morvex.chm", helpName, m_target, true});
    const char* description = language == lang::Danish   ? "Ord finder"
                              : language == lang::German ? "Wort finder"
                              : language == lang::Spanish ? "Buscar palabras"
                                                          : "Find words";
    m_plan.shortcuts.push_back({language == lang::Spanish ? "El Morvex" : "Morvex",
                                dir + (language == lang::Spanish ? "Morvex" : "morvex"),
                                description, dir, false});
    vendorString("Morvex\\InstallDir", "Path", m_cd);
    vendorNumber("Morvex\\Language", "MainLanguage",
                 static_cast<std::uint32_t>(m_state.solverMainLanguage));
    vendorNumber("Morvex\\Language", "HelpLanguage",
                 static_cast<std::uint32_t>(m_state.solverHelpLanguage));
    vendorNumber("Morvex\\Language", "DictionaryLanguage",
                 static_cast<std::uint32_t>(m_state.solverDictionaryLanguage));
    vendorString("Morvex\\Quickstart", "ShowQuickStart", "Yes");
    // The dictionary number follows the same language choice as the word files above: Danish 3,
    // German 1, Spanish 5, others 4.
    vendorNumber("Morvex\\Dictionary", "DictionaryNo",
                 language == lang::Danish   ? 3
                 : language == lang::German ? 1
                 : language == lang::Spanish ? 5
                                             : 4);
  }

  void planConstruction() {
    const int language = m_state.constructionLanguage;
    const std::string dir = m_target + "Ravlo/";
    addDirectory(dir);
    // Checked before planning because the copy is optional: a missing "ravlo" is skipped by
    // checkMedium, and then no program shortcut is planned.
    const bool ravloPresent = std::filesystem::exists(m_cd + "ravlo");
    copy(m_cd + "ravlo", dir + "ravlo", true);
    for (const char* name : kConstructionFiles)
      copy(m_cd + (isTemplate(name) ? templateSetOf(language) : "") + name, dir + name);
    // The seed file on the medium is installed under the settings file name that appendSettings
    // later extends.
    copy(m_cd + settingsSeedOf(language), dir + settingsFileOf(language));
    copyDirectory(m_cd + "help", dir + "help", true);

    const ConstructionFolders f = constructionFolders(language);
    copyDirectory(m_cd + f.templateSource, dir + f.templateFolder);
    copyDirectory(m_cd + f.walkSource, dir + f.walkFolder);
    // The store folder is placed directly under the target, beside the program folder rather than
    // inside it.
    copyDirectory(m_cd + f.storeSource, m_target + f.storeFolder);

    std::string dictionaryBase;
    // m_cd ends with '/', so in a compact installation dictionaryDir becomes the medium's "Dic"
    // folder. No dictionary copies or questions are planned then.
    if (m_state.selection.constructionCompact) {
      dictionaryBase = m_cd;
    } else {
      addDirectory(m_target + "Dic/");
      for (const std::string& name : dictionariesOf(language)) {
        copy(m_cd + "Dic/" + name, m_target + "Dic/" + name);
        // Each question points at the copy just added (index size()-1), so declining it skips only
        // that dictionary.
        m_plan.questions.push_back(
            {{m_plan.copies.size() - 1}, "'" + name + "'" + setupTexts(m_language).dictionarySuffix});
      }
      dictionaryBase = m_target;
    }

    const std::string dictionaryDir = dictionaryBase + "Dic";
    const std::string templateDir = dir + f.templateFolder;
    const std::string walkDir = dir + f.walkFolder;
    const std::string storeDir = m_target + f.storeFolder;
    // The medium is registered and written to the settings without its trailing slash.
    const std::string medium = withoutSlash(m_cd);
    namespace regkey = contract::regkey;
    value(RegRoot::ClassesRoot, regkey::Dictionary, "", dictionaryDir);
    value(RegRoot::ClassesRoot, regkey::Skabelon, "", templateDir);
    value(RegRoot::ClassesRoot, regkey::ModelOgVej, "", walkDir);
    value(RegRoot::ClassesRoot, regkey::Gemmested, "", storeDir);
    value(RegRoot::ClassesRoot, regkey::CDRom, "", medium);

    namespace key = contract::settingskey;
    // Only recorded here; appendSettings adds these lines after the copies and only if the copied
    // file exists.
    m_plan.settingsFile = dir + settingsFileOf(language);
    m_plan.settingsLines = {{key::Gemmested, storeDir},  {key::Skabelon, templateDir},
                            {key::CDRom, medium},        {key::Dictionary, dictionaryDir},
                            {key::ModelOgVej, walkDir},  {key::Parametre, walkDir}};

    const std::string help = dir + "help/index.html";
    // The help copy is optional, so the help shortcut is planned only when the medium actually
    // holds the index page.
    if (std::filesystem::exists(m_cd + "help/index.html"))
      m_plan.shortcuts.push_back(
          {helpShortcutName(language), help, helpShortcutName(language), m_target, true});
    if (ravloPresent)
      m_plan.shortcuts.push_back(
          {tableLanguage(m_language) == lang::Spanish ? "El Ravlo" : "Ravlo", dir + "ravlo",
           "Ravlo", dir, false});
  }

  void planDrawing() {
    const int language = tableLanguage(m_state.drawingLanguage);
    const bool lower = language == lang::Spanish;
    // Danish and Spanish use a "Penlow/" folder, other languages "Draw/". Only Spanish uses the
    // lower-case program and help names.
    const std::string dir =
        m_target + (language == lang::Danish || language == lang::Spanish ? "Penlow/" : "Draw/");
    addDirectory(dir);
    const std::string program = lower ? "penlow" : "Penlow";
    const std::string help = lower ? "penlow.chm" : "Penlow.chm";
    copy(m_cd + program, dir + program);
    copy(m_cd + help, dir + help);
    copy(m_cd + "kryds.class", dir + "kryds.class");
    for (const char* name : {"PnGetBmp.dll", "grammar.hac", "synkilde.hac", "ordkilde.hac",
                             "Ctree.dll"})
      copy(m_cd + name, dir + name);
    copy(m_cd + "penlow.in_", dir + "penlow.ini");
    copy(m_cd + "gempoint.cnf", dir + "gempoint.cnf");
    const std::string word = language == lang::Danish || language == lang::German ? "ordfil"
                             : language == lang::Spanish                         ? "palabras"
                                                                                 : "xwords";
    // The word data and index weigh 5 and 10 progress steps instead of 1.
    copy(m_cd + word + ".dat", dir + word + ".dat").steps = 5;
    copy(m_cd + word + ".idx", dir + word + ".idx").steps = 10;
    // One question covers both word-file copies, the last two added. askQuestions compares only
    // the first of them, and a No skips both.
    m_plan.questions.push_back({{m_plan.copies.size() - 2, m_plan.copies.size() - 1},
                                setupTexts(m_language).drawingWordFileName});
    for (const char* name : {"primero.ktd", "prueba.ktd"}) copy(m_cd + name, dir + name);

    std::string pictureBase, pictureDir;
    if (m_state.selection.drawingCompact) {
      pictureBase = m_cd;
      pictureDir = m_cd + "bmps";
    } else {
      // Danish reads from "BMPS/" and installs to "Billeder/"; other languages use "Bmps/" for
      // both.
      const std::string source = language == lang::Danish ? "BMPS/" : "Bmps/";
      const std::string folder = language == lang::Danish ? "Billeder/" : "Bmps/";
      for (const char* part : {"A", "B", "C"})
        copyDirectory(m_cd + source + part, m_target + folder + part);
      copy(m_cd + source + "bmps.ext", m_target + folder + "bmps.ext");
      pictureBase = m_target;
      // Cutting the trailing '/' of the folder turns "Bmps/" into target + "Bmps" for the Pix
      // line.
      pictureDir = m_target + folder.substr(0, folder.size() - 1);
    }
    const char* helpName = language == lang::Danish   ? "Hjælp til Penlow"
                           : language == lang::German ? "Hilfe für Penlow"
                           : language == lang::Spanish ? "Ayuda para El Penlow"
                                                       : "Help for the Penlow";
    m_plan.shortcuts.push_back({helpName, dir + help,
                                language == lang::Danish ? "Hjælp til Penlow-programmet" : helpName,
                                m_target, true});
    m_plan.shortcuts.push_back({tableLanguage(m_language) == lang::Spanish ? "El Penlow" : "Penlow",
                                dir + program, "Penlow", dir, false});
    value(RegRoot::ClassesRoot, installkey::DrawingPictures, "", pictureBase + "Bmps");
    m_plan.drawingSettingsFile = dir + "penlow.ini";
    // appendSettings appends this line to the installed penlow.ini after a line break.
    m_plan.drawingPictureLine = "Pix=" + pictureDir;
  }

  const InstallState& m_state;
  const InstallEnvironment& m_env;
  std::string m_cd;
  std::string m_target;
  int m_language = lang::English;
  InstallPlan m_plan;
};

}  // namespace

std::vector<std::string> dictionariesOf(int constructionLanguage) {
  switch (tableLanguage(constructionLanguage)) {
    case lang::Danish: return {"danish.dic"};
    case lang::German: return {"german.dic"};
    case lang::Spanish: return {"spanish.dic"};
    // Only the default language has two dictionaries, and therefore two overwrite questions.
    default: return {"english.dic", "english-large.dic"};
  }
}

std::string settingsFileOf(int constructionLanguage) {
  switch (tableLanguage(constructionLanguage)) {
    case lang::Danish: return "q5dk.ini";
    case lang::German: return "q5de.ini";
    case lang::Spanish: return "q5e.ini";
    default: return contract::kSettingsFileNameWritten;
  }
}

// The installer's language is set before make(), because the questions and the shortcut names read
// it during planning.
InstallPlan planInstallation(const InstallState& state, const InstallEnvironment& env,
                             int installerLanguageId) {
  Planner planner(state, env);
  planner.setInstallerLanguage(installerLanguageId);
  return planner.make();
}

// Compares sizes in 128-byte blocks: 300 and 380 bytes both give block 2 and count as the same. A
// negative (unreadable) size also counts as the same, so no question is asked.
bool sameSizeInBlocks(const std::string& a, const std::string& b) {
  const long long sa = platform::fileSize(a), sb = platform::fileSize(b);
  if (sa < 0 || sb < 0) return true;
  return sa / 128 == sb / 128;
}

std::string copyErrorText(int language, const std::string& source,
                          const std::string& destination) {
  const SetupTexts& t = setupTexts(language);
  if (!t.copyErrorNamesPaths) return t.copyErrorStart;
  return cutTo(t.copyErrorStart + cutTo(source, 200) + t.copyErrorMiddle +
                   cutTo(destination, 200) + t.copyErrorEnd,
               400);
}

std::string overwriteQuestion(int language, const std::string& name) {
  const SetupTexts& t = setupTexts(language);
  return t.overwriteStart + name + t.overwriteEnd;
}

Installer::Installer(const InstallState& state, InstallEnvironment env, UiPort& ui,
                     platform::Registry& registry, FileOps& files, int language)
    : m_state(state), m_env(std::move(env)), m_ui(ui), m_registry(registry), m_files(files),
      m_language(language) {
  // Planning happens once, in the constructor. m_skip runs parallel to m_plan.copies and marks
  // copies to leave out.
  m_plan = planInstallation(m_state, m_env, m_language);
  m_skip.assign(m_plan.copies.size(), false);
}

void Installer::advance(int steps) {
  // Progress is clamped at 100 however many steps the plan holds.
  m_position = std::min(100, m_position + steps);
  if (m_progress) m_progress(m_position);
}

// Only the medium check and the copies can stop a run. Fonts, shortcuts, settings and values run
// afterwards without rollback, each skipping its own failures.
InstallResult Installer::run() {
  advance(1);
  if (!checkMedium()) return InstallResult::Stopped;
  if (!askQuestions()) return InstallResult::Stopped;
  if (!copyFiles()) return InstallResult::Stopped;
  copyFonts();
  writeShortcuts();
  appendSettings();
  writeValues();
  m_position = 100;
  if (m_progress) m_progress(m_position);
  return InstallResult::Done;
}

bool Installer::checkMedium() {
  for (size_t i = 0; i < m_plan.copies.size(); ++i) {
    const PlannedCopy& c = m_plan.copies[i];
    // A non-negative size means the source exists. A missing optional source is marked skipped,
    // and a missing required one stops the run before anything is written.
    if (platform::fileSize(c.source) >= 0) continue;
    if (c.optional) {
      m_skip[i] = true;
      continue;
    }
    stop(c.source, c.destination);
    return false;
  }
  return true;
}

bool Installer::askQuestions() {
  for (const auto& q : m_plan.questions) {
    const PlannedCopy& c = m_plan.copies[q.copies.front()];
    // The first copy of a question decides. A question whose copy is already skipped, or whose
    // destination seems unchanged, is not asked.
    if (m_skip[q.copies.front()] || sameSizeInBlocks(c.source, c.destination)) continue;
    const Answer a = m_ui.message(portText(overwriteQuestion(m_language, q.name)),
                                  portText(setupTexts(m_language).titleShort), Buttons::YesNo,
                                  Icon::Question);
    // Any answer other than Yes skips every copy the question covers, so the existing files stay
    // in place.
    if (a != Answer::Yes)
      for (size_t i : q.copies) m_skip[i] = true;
  }
  return true;
}

void Installer::logLine(const std::string& line) {
  // A line holding a newline is dropped, which keeps one entry per line. After the first failed
  // append the path is cleared, so logging stops for the rest of the run.
  if (m_logPath.empty() || line.find('\n') != std::string::npos) return;
  if (m_files.appendText(m_logPath, line + "\n") != 0) m_logPath.clear();
}

bool Installer::copyFiles() {
  const std::string target = m_state.targetDirectory();
  // Every folder of the plan with the folders above it that do not exist yet, outermost first.
  std::vector<std::string> toCreate;
  // Walks up from each planned folder until it finds an existing one, then adds the missing
  // folders outermost first, without duplicates.
  auto collect = [&](const std::string& dir) {
    std::vector<std::string> missing;
    std::filesystem::path p = withoutSlash(dir);
    while (!p.empty() && !platform::pathExists(p.string())) {
      missing.push_back(p.string());
      // A path equal to its own parent is the root, so the walk ends there even if the root seems
      // missing.
      if (p == p.parent_path()) break;
      p = p.parent_path();
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
      if (std::find(toCreate.begin(), toCreate.end(), *it) == toCreate.end())
        toCreate.push_back(*it);
  };
  for (const auto& dir : m_plan.directories) collect(dir);

  auto makeDirectory = [&](const std::string& dir) {
    // A folder counts as made only if it then exists as a directory. It is recorded with a
    // trailing '/' so rollBack removes it as a folder.
    if (m_files.makeDirectory(dir) != 0 || !platform::isDirectory(dir)) return false;
    m_created.push_back(dir + "/");
    return true;
  };
  // The target folder first, so that the log can be opened in it.
  const std::string targetDir = withoutSlash(target);
  for (const auto& dir : toCreate) {
    // Creates only the target and the folders above it. With target "/opt/a", "/op" is skipped
    // because the next target character is 't', not '/', and "/opt/ab" is skipped for being
    // longer.
    if (dir.size() > targetDir.size() ||
        targetDir.compare(0, dir.size(), dir) != 0 ||
        (dir.size() < targetDir.size() && targetDir[dir.size()] != '/'))
      continue;
    if (!makeDirectory(dir)) {
      stop(m_env.mediumRoot, dir + "/");
      return false;
    }
  }
  // The log can only be opened once the target folder exists.
  m_logPath = target + kUninstallLogName;
  m_logOpened = m_logPath;
  // Whether the log existed and its size decide what rollBack does: remove it, or cut it back to
  // that size.
  m_logExisted = platform::pathExists(m_logPath);
  m_logSizeBefore = m_logExisted ? platform::fileSize(m_logPath) : 0;
  // Folders made before the log existed are logged now, in creation order.
  for (const auto& created : m_created) logLine(directoryLogLine(created));
  for (const auto& dir : toCreate) {
    // Folders made in the first pass already exist and are not created or logged twice.
    if (platform::pathExists(dir)) continue;
    if (!makeDirectory(dir)) {
      stop(m_env.mediumRoot, dir + "/");
      return false;
    }
    logLine(directoryLogLine(dir));
  }

  for (size_t i = 0; i < m_plan.copies.size(); ++i) {
    const PlannedCopy& c = m_plan.copies[i];
    if (m_skip[i]) {
      advance(c.steps);
      continue;
    }
    // Only files this run created are recorded for rollback. An overwritten file is still logged
    // but is left in place on rollback.
    const bool existed = platform::pathExists(c.destination);
    if (m_files.copyFile(c.source, c.destination, false) != 0) {
      stop(c.source, c.destination);
      return false;
    }
    if (!existed) m_created.push_back(c.destination);
    logLine(fileLogLine(c.destination));
    advance(c.steps);
  }
  return true;
}

// Rolls back before showing the message, so the user sees the error after the partial installation
// has been undone.
void Installer::stop(const std::string& source, const std::string& destination) {
  rollBack();
  const SetupTexts& t = setupTexts(m_language);
  m_ui.message(portText(copyErrorText(m_language, source, destination)),
               portText(t.titleCopyError), Buttons::Ok, Icon::Warning);
}

void Installer::rollBack() {
  if (!m_logOpened.empty()) {
    const std::string& log = m_logOpened;
    // A log this run started is deleted. An earlier log is cut back to its previous size; a
    // negative recorded size leaves it as it is.
    if (!m_logExisted) {
      platform::removeFile(log);
    } else if (m_logSizeBefore >= 0) {
      std::error_code ec;
      std::filesystem::resize_file(log, static_cast<std::uintmax_t>(m_logSizeBefore), ec);
    }
  }
  m_logPath.clear();
  m_logOpened.clear();
  // Undoes in reverse order, so files go before the folders holding them. A folder is removed only
  // if it is empty.
  for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
    if (!it->empty() && it->back() == '/')
      platform::removeEmptyDirectory(withoutSlash(*it));
    else
      platform::removeFile(*it);
  }
  m_created.clear();
}

// A font that fails to copy is skipped without stopping anything. failIfExists keeps an existing
// font untouched.
void Installer::copyFonts() {
  bool added = false;
  for (const auto& [source, destination] : m_plan.fonts) {
    const std::string dir = std::filesystem::path(destination).parent_path().string();
    if (!platform::pathExists(dir)) {
      std::vector<std::string> missing;
      std::filesystem::path p = dir;
      // Missing parent folders are gathered before the directory is made, so they can be logged
      // outermost first afterwards.
      while (!p.empty() && !platform::pathExists(p.string()) && p != p.parent_path()) {
        missing.push_back(p.string());
        p = p.parent_path();
      }
      if (m_files.makeDirectory(dir) != 0) continue;
      for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        logLine(directoryLogLine(*it));
    }
    // An existing font is never replaced, and only a font this installation added is logged.
    if (m_files.copyFile(source, destination, true) != 0) continue;
    logLine(fileLogLine(destination));
    added = true;
  }
  // Fonts are refreshed only when at least one font was actually added.
  if (added && m_env.refreshFonts) m_env.refreshFonts();
}

namespace {

// A value of a desktop entry: backslash and line breaks escaped.
std::string desktopValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

// An argument of an Exec line: quoted, with the characters the quoting reserves escaped.
std::string execArgument(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    // The quotes reserve ", `, $ and \, so these are escaped, and % is doubled. desktopValue then
    // doubles the backslashes: a$b becomes "a\\$b" in the file.
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return desktopValue(out + "\"");
}

std::string desktopEntry(const PlannedShortcut& s) {
  std::string text = "[Desktop Entry]\n";
  // A document shortcut becomes a Link to a file URL; a program becomes an Application started in
  // its working directory.
  if (s.document) {
    text += "Type=Link\n";
    text += "URL=file://" + desktopValue(s.target) + "\n";
  } else {
    text += "Type=Application\n";
    text += "Exec=" + execArgument(s.target) + "\n";
    text += "Path=" + desktopValue(withoutSlash(s.workingDirectory)) + "\n";
    text += "Terminal=false\n";
  }
  text += "Name=" + desktopValue(s.displayName) + "\n";
  text += "Comment=" + desktopValue(s.description) + "\n";
  return text;
}

// True when the last section header of an INI text names section (any letter case).
bool lastSectionIs(const std::string& text, const std::string& section) {
  std::string last;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] != '[') continue;
    const size_t close = line.find(']', first);
    if (close != std::string::npos) last = line.substr(first + 1, close - first - 1);
  }
  if (last.size() != section.size()) return false;
  for (size_t i = 0; i < last.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(last[i])) !=
        std::tolower(static_cast<unsigned char>(section[i])))
      return false;
  return true;
}

}  // namespace

void Installer::writeShortcuts() {
  if (m_plan.shortcuts.empty()) return;
  // If the group folder cannot be made, no shortcut is written. Each shortcut file is named after
  // its display name plus ".desktop".
  const std::string group = withoutSlash(m_plan.groupDirectory);
  std::vector<std::string> missing;
  for (std::filesystem::path p = group; !p.empty() && !platform::pathExists(p.string()) &&
                                        p != p.parent_path();
       p = p.parent_path())
    missing.push_back(p.string());
  if (m_files.makeDirectory(group) != 0) return;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) logLine(directoryLogLine(*it));
  for (const PlannedShortcut& s : m_plan.shortcuts) {
    const std::string file = m_plan.groupDirectory + s.displayName + ".desktop";
    if (m_files.writeText(file, desktopEntry(s)) == 0) logLine(fileLogLine(file));
  }
}

void Installer::appendSettings() {
  // The picture line is appended whether or not penlow.ini was copied, and its result is not
  // checked.
  if (!m_plan.drawingSettingsFile.empty())
    m_files.appendText(m_plan.drawingSettingsFile, "\n" + m_plan.drawingPictureLine + "\n");
  if (m_plan.settingsFile.empty() || !platform::pathExists(m_plan.settingsFile)) return;
  // The leading line break keeps the new lines apart from a last line that lacks one.
  std::string text = "\n";
  // The lines count only in [Opsat]; a shipped file that ends in another section gets the
  // header first.
  const std::optional<platform::IniDocument> doc = platform::IniFile(m_plan.settingsFile).load();
  // If the file cannot be loaded, a section header is added too.
  const bool endsInOpsat = doc && lastSectionIs(doc->text(), contract::kSettingsSection);
  if (!endsInOpsat) text += std::string("[") + contract::kSettingsSection + "]\n";
  for (const auto& [key, value] : m_plan.settingsLines) text += key + "=" + value + "\n";
  m_files.appendText(m_plan.settingsFile, text);
}

void Installer::writeValues() {
  for (const PlannedValue& v : m_plan.values) {
    if (v.onlyWhenAbsent) {
      platform::RegValue existing;
      // Such a value is written only when its key already opens and the value is missing or an
      // empty string.
      if (m_registry.openKey(v.root, v.key) != platform::winerr::Success) continue;
      if (m_registry.getValue(v.root, v.key, v.name, existing) == platform::winerr::Success &&
          !(existing.type == platform::kRegSz && existing.text.empty()))
        continue;
    }
    // The keys this write creates, outermost first, so that UnInst can take away exactly those.
    std::vector<std::string> newKeys;
    std::string path;
    size_t start = 0;
    // Builds each prefix of the key: "A\B\C" opens "A", "A\B" and "A\B\C", and every prefix that
    // does not open is treated as new.
    while (start <= v.key.size()) {
      size_t end = v.key.find('\\', start);
      if (end == std::string::npos) end = v.key.size();
      path += (path.empty() ? "" : "\\") + v.key.substr(start, end - start);
      if (m_registry.openKey(v.root, path) != platform::winerr::Success) newKeys.push_back(path);
      start = end + 1;
    }
    const int rc = v.isNumber ? m_registry.setDword(v.root, v.key, v.name, v.number)
                              : m_registry.setString(v.root, v.key, v.name, v.text);
    // A failed write logs neither the value nor its keys.
    if (rc != platform::winerr::Success) continue;
    // The new keys are logged before the value, outermost first.
    for (const auto& k : newKeys) logLine(keyLogLine(v.root, k));
    platform::RegValue written;
    written.name = v.name;
    written.type = v.isNumber ? platform::kRegDword : platform::kRegSz;
    written.text = v.isNumber ? std::string() : v.text;
    written.number = v.isNumber ? v.number : 0;
    logLine(valueLogLine(v.root, v.key, written));
  }
}

}  // namespace ravlo::setup
