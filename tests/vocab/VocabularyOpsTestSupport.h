// Small helpers for the dictionary-command tests: a private temporary directory, file bytes in
// and out, and a store's words as a sorted set of display texts.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"
#include "ground/Random.h"

namespace ravlo::test {

class TempDir {
public:
  TempDir() {
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() /
             ("ravlo-import-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string path(const std::string& name) const { return (m_path / name).string(); }
  const std::filesystem::path& root() const { return m_path; }

private:
  std::filesystem::path m_path;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The store's words as display text (Windows-1252), sorted.
inline std::set<std::string> wordsOf(const BogPoint& store, const Language& language) {
  std::set<std::string> words;
  RandomSource random(7);
  store.forEachWord(random, [&](const unsigned char* codes, int length) {
    words.insert(language.toDisplay(
        std::string_view(reinterpret_cast<const char*>(codes), static_cast<size_t>(length))));
    return true;
  });
  return words;
}

// While it lives, no file this process writes may grow past `bytes`: the way to make a write
// fail part way through, even for root. SIGXFSZ is ignored so the write fails instead of
// killing the test.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

// The names in a directory, for checking that nothing was left behind.
inline std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.insert(e.path().filename().string());
  return names;
}

}  // namespace ravlo::test
