// The file writer: a save lands whole or not at all, through links, with the target's mode.
#include "ground/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "support/ScratchDir.h"

namespace ravlo {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

// Only the target: no temporary file may be left beside it.
std::vector<std::string> entries(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(FileWriter, ReplacesTheTargetWholeAndKeepsItsMode) {
  ScratchDir dir;
  const std::string target = dir.file("grid.ktd");
  writeFile(target, "old");
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(writeFileAtomically(target, "new contents"));
  EXPECT_EQ(readFile(target), "new contents");
  EXPECT_EQ(modeOf(target), 0640u);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"grid.ktd"});
}

TEST(FileWriter, ANewFileGetsTheModeTheUmaskAllows) {
  ScratchDir dir;
  const mode_t old = ::umask(022);
  const WriteResult r = writeFileAtomically(dir.file("new.txt"), "x");
  ::umask(old);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(modeOf(dir.file("new.txt")), 0644u);
}

TEST(FileWriter, FollowsASymbolicLinkAndKeepsTheLink) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "real");
  writeFile(dir.file("real/words.dic"), "old");
  fs::create_symlink("real/words.dic", dir.path() / "link.dic");
  ASSERT_TRUE(writeFileAtomically(dir.file("link.dic"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.dic"));
  EXPECT_EQ(readFile(dir.file("real/words.dic")), "new");
  EXPECT_EQ(saveTarget(dir.file("link.dic")), dir.file("real/words.dic"));
}

// The named way (for file systems without unnamed files) through AtomicFile::commitNew, and the
// unnamed way through writeNewFile: neither replaces an entry of the name.
TEST(FileWriter, ANewFileNeverReplacesAnEntryOfItsName) {
  const auto named = [](const std::string& path, std::string_view bytes) {
    AtomicFile file;
    if (WriteResult opened = file.open(path, false); !opened) return opened;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size())
      return WriteResult{"short write", EIO};
    return file.commitNew();
  };
  const std::function<WriteResult(const std::string&, std::string_view)> writers[] = {
      named, [](const std::string& path, std::string_view bytes) { return writeNewFile(path, bytes); }};
  for (const auto& write : writers) {
    ScratchDir dir;
    writeFile(dir.file("taken"), "old");
    fs::create_symlink("nowhere", dir.path() / "dangling");
    fs::create_directories(dir.path() / "folder");
    for (const char* name : {"taken", "dangling", "folder"}) {
      const WriteResult r = write(dir.file(name), "new");
      EXPECT_FALSE(r) << name;
      EXPECT_EQ(r.errorNumber, EEXIST) << name;
    }
    EXPECT_EQ(readFile(dir.file("taken")), "old");
    const mode_t old = ::umask(022);
    const WriteResult r = write(dir.file("fresh"), "new");
    ::umask(old);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(readFile(dir.file("fresh")), "new");
    EXPECT_EQ(modeOf(dir.file("fresh")), 0644u);
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"dangling", "folder", "fresh", "taken"}));
  }
}

TEST(FileWriter, AWriterThatGivesUpLeavesTheTargetAlone) {
  ScratchDir dir;
  const std::string target = dir.file("walk.vej");
  writeFile(target, "old");
  const WriteResult r = writeFileAtomically(target, [](std::FILE* f) {
    std::fputs("half", f);
    return false;
  });
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find(target), std::string::npos) << r.error;
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"walk.vej"});
}

TEST(FileWriter, AFolderThatCannotBeWrittenIsReportedWithItsReason) {
  // Root may write into a folder without write permission; /proc takes no new files from anyone.
  ScratchDir dir;
  std::string target = "/proc/ravlo-no-such-file.txt";
  if (::geteuid() != 0) {
    fs::create_directories(dir.path() / "ro");
    target = dir.file("ro/file.txt");
    ::chmod((dir.path() / "ro").c_str(), 0555);
  }
  const WriteResult r = writeFileAtomically(target, "x");
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("cannot write " + target + ": "), std::string::npos) << r.error;
  if (::geteuid() != 0) ::chmod((dir.path() / "ro").c_str(), 0755);
}

// Both writers on a full disk: the old file stays, the new one never appears, nothing is left.
TEST(FileWriter, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
  ScratchDir dir;
  const std::string target = dir.file("big.dic");
  writeFile(target, "old");
  // The file-size limit stands in for a full disk: writes past it fail with EFBIG.
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &before);
  struct rlimit saved {};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const WriteResult replaced = writeFileAtomically(target, std::string(100000, 'w'));
  const WriteResult added = writeNewFile(dir.file("new.dic"), std::string(100000, 'w'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &before, nullptr);
  for (const WriteResult& r : {replaced, added}) {
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("File too large"), std::string::npos) << r.error;
  }
  EXPECT_EQ(readFile(target), "old");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"big.dic"});
}

}  // namespace
}  // namespace ravlo
