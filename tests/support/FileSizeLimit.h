// Stands in for a full disk: while one lives, writes past `bytes` in any file fail with EFBIG
// (the signal that would end the process is ignored meanwhile).
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace ravlo::test {

class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &m_signal);
    ::getrlimit(RLIMIT_FSIZE, &m_limit);
    struct rlimit small = m_limit;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_limit);
    ::sigaction(SIGXFSZ, &m_signal, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  struct sigaction m_signal {};
  struct rlimit m_limit {};
};

}  // namespace ravlo::test
