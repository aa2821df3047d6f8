// The desktop program's start: when it keeps a registry store of its own beside the bundled data
// and what that store names.
#include "shell/Desktop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/InstallContract.h"
#include "platform/Paths.h"
#include "support/ScratchDir.h"

namespace ravlo {
namespace {

// Sets an environment variable (nullopt unsets it) and puts the old value back afterwards.
class EnvVar {
public:
  // Records the current value first: when getenv returns null, m_old stays empty and the
  // destructor unsets the variable again.
  EnvVar(const char* name, const std::optional<std::string>& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~EnvVar() {
    if (m_old)
      ::setenv(m_name, m_old->c_str(), 1);
    else
      ::unsetenv(m_name);
  }
  // Copies are deleted so only one object puts the old value back.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

private:
  // Only the pointer is kept, so the name must outlive the object; every caller here passes a
  // string literal.
  const char* m_name;
  std::optional<std::string> m_old;
};

// Members are built in declaration order: scratch before make() uses it, the folders before the
// EnvVars name them, and keeper before SetUp leaves the original directory.
class DesktopStartTest : public ::testing::Test {
protected:
  test::ScratchDir scratch;
  std::string data = make("data");
  std::string start = make("start");
  std::string config = make("config");
  platform::CurrentDirectoryKeeper keeper;
  EnvVar dataVar{"RAVLO_DATA_DIR", data};
  // Unset, so Startup must choose a store itself; the last test sets it explicitly.
  EnvVar registryVar{"RAVLO_REGISTRY", std::nullopt};
  // Points the user store into scratch, at config + "/tavrik/registry.ini".
  EnvVar configVar{"XDG_CONFIG_HOME", config};

  void SetUp() override { ASSERT_TRUE(platform::changeDirectory(start)); }

  std::string make(const std::string& relative) {
    std::filesystem::create_directories(scratch.path() / relative);
    // Canonical paths let comparisons with currentDirectory() match even when scratch lies behind
    // a symlink.
    return std::filesystem::canonical(scratch.path() / relative).string();
  }
  static std::string value(platform::Registry& registry, const char* key) {
    platform::RegValue v;
    // A missing key reads as "(none)", so tests can check that a key is absent.
    if (registry.getValue(platform::RegRoot::ClassesRoot, key, "", v) != platform::winerr::Success) return "(none)";
    return v.text;
  }
};

TEST_F(DesktopStartTest, WithoutAnInstallationRunsOffTheBundledData) {
  desktop::Startup startup;
  EXPECT_TRUE(startup.bundled());
  EXPECT_EQ(startup.registry().storePath(), data + "/registry.ini");
  EXPECT_EQ(value(startup.registry(), contract::regkey::Gemmested), data + "/crosswords");
  EXPECT_EQ(value(startup.registry(), contract::regkey::Dictionary), data + "/dict");
  EXPECT_EQ(value(startup.registry(), contract::regkey::ModelOgVej), data);
  EXPECT_EQ(value(startup.registry(), contract::regkey::Skabelon), data);
  EXPECT_EQ(platform::currentDirectory(), data);
  EXPECT_TRUE(std::filesystem::is_directory(data + "/crosswords"));
}

TEST_F(DesktopStartTest, TheBundledStoreKeepsWhatTheUserChangedInIt) {
  {
    // The inner scope ends this Registry's lifetime before Startup opens the same store file.
    platform::Registry own(data + "/registry.ini");
    own.setString(platform::RegRoot::ClassesRoot, contract::regkey::Gemmested, "", "/elsewhere");
  }
  desktop::Startup startup;
  EXPECT_TRUE(startup.bundled());
  EXPECT_EQ(value(startup.registry(), contract::regkey::Gemmested), "/elsewhere");
  // An existing bundled store is not refilled: Dictionary stays absent.
  EXPECT_EQ(value(startup.registry(), contract::regkey::Dictionary), "(none)");
}

TEST_F(DesktopStartTest, AnInstallationIsUsedAsItIs) {
  {
    platform::Registry user(config + "/tavrik/registry.ini");
    user.setString(platform::RegRoot::ClassesRoot, contract::regkey::Gemmested, "", "/saved");
  }
  desktop::Startup startup;
  EXPECT_FALSE(startup.bundled());
  EXPECT_EQ(startup.registry().storePath(), config + "/tavrik/registry.ini");
  // Outside bundled mode, Startup leaves the current directory at start.
  EXPECT_EQ(platform::currentDirectory(), start);
  EXPECT_FALSE(std::filesystem::exists(data + "/registry.ini"));
}

TEST_F(DesktopStartTest, ASettingsFileOrAnExplicitStoreKeepsTheBundledDataOut) {
  {
    // A q5us.ini in the current directory is enough to leave bundled mode.
    std::ofstream(start + "/q5us.ini") << "[Opsat]\n";
    desktop::Startup startup;
    EXPECT_FALSE(startup.bundled());
    EXPECT_EQ(platform::currentDirectory(), start);
  }
  // Removed so the second half depends only on RAVLO_REGISTRY.
  std::filesystem::remove(start + "/q5us.ini");
  // Declared before startup, so the variable stays set for its whole lifetime.
  EnvVar explicitStore("RAVLO_REGISTRY", scratch.path().string() + "/mine.ini");
  desktop::Startup startup;
  EXPECT_FALSE(startup.bundled());
  EXPECT_EQ(startup.registry().storePath(), scratch.path().string() + "/mine.ini");
  EXPECT_FALSE(std::filesystem::exists(data + "/registry.ini"));
}

}  // namespace
}  // namespace ravlo
