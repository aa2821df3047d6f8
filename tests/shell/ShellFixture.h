// A machine for shell tests: a scratch directory with an installation laid out as the installer
// leaves it, a registry store of its own, and the program started in its own start directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shell/AppState.h"
#include "shell/Settings.h"
#include "shell/Template.h"
#include "support/FakeUi.h"
#include "support/ScratchDir.h"

namespace ravlo::test {

// Records the loads a template asks for.
class RecordingLoader : public TemplateLoader {
public:
  std::vector<std::string> models, dictionaries, walks;
  bool dictionaryLoads = true;

  void loadModel(const std::string& path) override { models.push_back(path); }
  bool loadDictionary(const std::string& path) override {
    dictionaries.push_back(path);
    return dictionaryLoads;
  }
  void loadWalk(const std::string& path) override { walks.push_back(path); }
};

class ShellTest : public ::testing::Test {
protected:
  ScratchDir scratch;
  // The current directory of the program at start.
  std::string start = make("Ravlo");
  platform::Registry registry{scratch.file("registry.ini")};
  FakeUi ui;
  AppState app;
  platform::CurrentDirectoryKeeper keeper;  // the test's own directory comes back afterwards

  void SetUp() override { ASSERT_TRUE(platform::changeDirectory(start)); }

  // Makes a directory below the scratch directory and returns its resolved path.
  std::string make(const std::string& relative) {
    std::filesystem::create_directories(scratch.path() / relative);
    return std::filesystem::canonical(scratch.path() / relative).string();
  }
  std::string put(const std::string& relative, const std::string& content = "x") {
    const auto path = scratch.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    writeFile(path.string(), content);
    return std::filesystem::canonical(path).string();
  }
  void setRegistry(const char* key, const std::string& value) {
    ASSERT_EQ(registry.setString(platform::RegRoot::ClassesRoot, key, "", value), 0);
  }
  // What the installer leaves: the four directories and their registry values.
  void install() {
    setRegistry(regkey::Gemmested, make("Tavrik/Store"));
    setRegistry(regkey::Dictionary, make("Tavrik/Dic"));
    setRegistry(regkey::ModelOgVej, make("Tavrik/Ravlo/Walk"));
    setRegistry(regkey::Skabelon, make("Tavrik/Ravlo/Skabelon"));
    setRegistry(regkey::CDRom, make("Medium"));
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& m : ui.messages) t.push_back(m.text);
    return t;
  }
};

}  // namespace ravlo::test
