// A fresh temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/Files.h"

namespace ravlo::test {

// The folder's name carries the test's name (to find what a failed test left while it runs),
// the process id and a part mkdtemp makes unique, so tests run in parallel by ctest, or by two
// builds at once, never share a folder.
class ScratchDir {
public:
  ScratchDir() : ScratchDir(std::filesystem::temp_directory_path(), testStem()) {}
  // A folder in `parent` whose name starts with `stem`, for paths that must stay short (the
  // address of a local socket holds 107 bytes).
  ScratchDir(const std::filesystem::path& parent, std::string_view stem) {
    std::string pattern = (parent / (std::string(stem) + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (const char* made = ::mkdtemp(pattern.data()))
      m_path = made;
    else
      ADD_FAILURE() << "cannot make a scratch folder like " << pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::string str() const { return m_path.string(); }
  // The full path of a name inside the folder; the file need not exist.
  std::string file(const std::string& name) const { return (m_path / name).string(); }

  // Writes a file in the folder and returns its full path.
  std::string write(const std::string& name, std::string_view bytes) const {
    const std::string path = file(name);
    writeFile(path, bytes);
    return path;
  }
  std::string read(const std::string& name) const { return readFile(file(name)); }

  // The names of the entries in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(m_path))
      n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }

private:
  static std::string testStem() {
    std::string name = "ravlo-";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      name += (std::string(info->test_suite_name()) + "-" + info->name()).substr(0, 100);
    else
      name += "test";
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return name;
  }

  std::filesystem::path m_path;
};

}  // namespace ravlo::test
