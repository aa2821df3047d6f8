// A small installation medium, a target, a fonts folder and a registry store in a scratch folder,
// for the installer's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Registry.h"
#include "setup/Installer.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"

namespace ravlo::setup::test {

using ravlo::test::readFile;
using ravlo::test::writeFile;

// Makes a copy fail as a full file system does, from the nth copy on (0-based).
class FailingFileOps : public FileOps {
public:
  // Copy failures are off while this is negative; the failFrom >= 0 test short-circuits, so copies
  // is not counted then either.
  int failFrom = -1;
  int error = 28;  // ENOSPC
  // Counts only the calls made while failures are on, starting at 0, so failFrom 2 lets copies 0
  // and 1 through and fails the third and every later one.
  int copies = 0;
  int copyFile(const std::string& source, const std::string& destination,
               bool failIfExists) override {
    // The post-increment compares the count from before this call: with failFrom 2, calls seeing
    // copies 0 and 1 go to the base copy, and the call seeing 2 returns error without touching the
    // file system.
    if (failFrom >= 0 && copies++ >= failFrom) return error;
    return FileOps::copyFile(source, destination, failIfExists);
  }
};

// Every test gets a fresh scratch folder; members are set up in declaration order, so scratch
// exists before the paths, the registry store and the state that are built from it.
class MediumFixture : public ::testing::Test {
protected:
  ravlo::test::ScratchDir scratch;
  // Ends in a slash because put and environment append names straight to it.
  std::string medium = scratch.file("medium") + "/";
  std::string home = scratch.file("home");
  // Lies under home, so tree(home) also covers any fonts the installer copies.
  std::string fonts = home + "/fonts/";
  // The registry keeps its store in a file inside the scratch folder; storeText reads that file
  // back for before-and-after comparisons.
  platform::Registry registry{scratch.file("config/registry.ini")};
  ravlo::test::FakeUi ui;
  FailingFileOps files;
  InstallState state;
  // Raised by the refreshFonts callback that environment hands to each Installer.
  int fontRefreshes = 0;

  // Builds the medium: six models in three extensions each, parameter files, subfolders, two
  // dictionaries of 1000 and 3000 bytes and two fonts. It then points the state at home/share.
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(medium);
    put("UnInst", "uninstaller");
    put("ravlo-cli", "cli program");
    put("verbs.txt", "verbs\n");
    for (int i = 1; i <= 6; ++i)
      for (const char* ext : {".skb", ".ktd", ".vej"})
        put("model" + std::to_string(i) + ext, "model " + std::to_string(i) + ext);
    put("Default.par", "4\n");
    put("Wizard.par", "4\n");
    put("q5us.in_", "; settings\n[Opsat]\n");
    put("Skabelon/model1.ktd", "grid");
    put("Walk/model1.vej", "walk");
    put("Walk/Default.par", "4\n");
    // Made by hand because put always writes a file, so it cannot leave a folder empty.
    fs::create_directories(medium + "Us/Store");
    put("Dic/english.dic", std::string(1000, 'e'));
    put("Dic/english-large.dic", std::string(3000, 'l'));
    put("Fonts/techncln.ttf", "font regular");
    put("Fonts/techncli.ttf", "font italic");

    state.destinationRoot = home + "/share/";
    state.installationFolder = "Tavrik";
    state.programGroup = "Crossword";
    state.startMenuProgramsPath = home + "/share/applications/";
  }

  // Creates the parent folders first, so nested names such as "Dic/english.dic" can be written.
  void put(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(medium + name).parent_path());
    writeFile(medium + name, bytes);
  }

  std::string target() const { return state.targetDirectory(); }

  InstallEnvironment environment() {
    InstallEnvironment env;
    env.mediumRoot = medium;
    env.fontsDirectory = fonts;
    // Captures this, so the fixture must outlive any Installer that holds this environment.
    env.refreshFonts = [this] { ++fontRefreshes; };
    return env;
  }

  // Builds a new Installer on each call but hands it the fixture's own state, registry, ui and
  // files. A second install therefore sees what the first one left, and the FailingFileOps count
  // carries on between calls.
  InstallResult install(int language = lang::English) {
    Installer installer(state, environment(), ui, registry, files, language);
    return installer.run();
  }

  // Every file and folder below root, as paths relative to it.
  static std::set<std::string> tree(const std::string& root) {
    // A missing root gives an empty set instead of throwing. The error_code overloads end the walk
    // quietly on a read error, and the relative paths let snapshots taken at different times
    // compare as plain sets.
    std::set<std::string> out;
    std::error_code ec;
    if (!std::filesystem::exists(root, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
      out.insert(std::filesystem::relative(e.path(), root).string());
    return out;
  }

  std::string classDefault(const char* key) {
    platform::RegValue v;
    if (registry.getValue(platform::RegRoot::ClassesRoot, key, "", v) != 0) return "<none>";
    return v.text;
  }

  std::string storeText() { return readFile(registry.storePath()); }
};

}  // namespace ravlo::setup::test
