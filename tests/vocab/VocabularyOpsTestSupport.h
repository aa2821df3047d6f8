// Small helpers for the dictionary-command tests: a store's words as a sorted set of display
// texts and a limit on the size of the files the process writes.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>

#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"
#include "ground/Random.h"
#include "support/ScratchDir.h"

namespace ravlo::test {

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

}  // namespace ravlo::test
