// Basic-crossword files: naming, atomic writing, counting, and the delete wizard's model masks.
//
// A basic crossword is the picture form of a grid file:
//
// | line      | contents                                   |
// |-----------|--------------------------------------------|
// | 1         | width, TAB, height, "\n" (decimal)         |
// | 2..h+1    | one grid row: letters and '#', then "\n"   |
//
// Its name is "x%d_%3.3d.%3.3d" (width, output counter, height), e.g. x10_007.010.
#include "construct/BuildOutput.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ground/FileWriter.h"

namespace ravlo {
namespace fs = std::filesystem;

namespace {

// An empty directory gives the bare name, so the file lands in the current directory. A directory
// ending in '/' gets no second slash: "out/" and "x10_007.010" give "out/x10_007.010".
std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Only A-Z is folded, so wildcard matching ignores ASCII letter case and compares every other byte
// as it is.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// %3.3d pads to at least three digits but never cuts a longer number: width 10, counter 7, height
// 10 give x10_007.010, while counter 1234 gives x10_1234.010.
std::string formatOutputName(int width, int counter, int height) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "x%d_%3.3d.%3.3d", width, counter, height);
  return buf;
}

std::string writeNextBasicCrossword(const std::vector<std::string>& rows, int width, int height,
                                    const std::string& dir, const std::function<int()>& nextNumber,
                                    UiPort& ui) {
  // The whole file is built in memory before any name is tried. Missing rows are written as empty
  // lines, so the file always has height + 1 lines.
  std::string bytes = std::to_string(width) + "\t" + std::to_string(height) + "\n";
  for (int r = 0; r < height; ++r) {
    if (r < static_cast<int>(rows.size())) bytes += rows[static_cast<size_t>(r)];
    bytes += '\n';
  }
  std::string name;
  // Each turn takes a fresh number from nextNumber. A negative number ends the search without a
  // write.
  for (;;) {
    const int number = nextNumber();
    if (number < 0) break;
    name = formatOutputName(width, number, height);
    const WriteResult written = writeNewFile(joinPath(dir, name), bytes);
    if (written) return name;
    // Only a name taken moves on to the next number; anything else (no such directory, no
    // permission, a full disk) would fail for every number.
    if (written.errorNumber != EEXIST) break;
  }
  // This is reached after a negative number or a failure other than a taken name. `name` is the
  // last name tried, or empty if the first number was already negative. The empty return tells the
  // caller that nothing was written.
  ui.message(name, "Unlegal filename");
  return {};
}

// The count starts at 1, so the result is the number of regular files plus one. An unreadable
// directory gives 1, and the scan stops quietly at the first iteration error.
int countFilesHere(const std::string& dir) {
  int n = 1;
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeEc;
    if (it->is_regular_file(typeEc)) ++n;
  }
  return n;
}

// '?' matches any one character and '*' matches any run. On a mismatch the last '*' swallows one
// more character and matching resumes after it. For "a*c" against "abc": 'a' matches, '*' records
// the positions, 'c' fails against 'b', the star takes 'b', then 'c' matches and the result is
// true.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string ModelMask::mask() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "x%d_???.%3.3d", width, height);
  return buf;
}

// The prefix is compared without letter case, the suffix exactly, and the middle must be all
// digits of any length. For {10, 13}, "x10_007.013" gives prefix "x10_", digits "007" and suffix
// ".013", so it is true.
bool ModelMask::matches(std::string_view name) const {
  char prefix[32];
  char suffix[32];
  std::snprintf(prefix, sizeof prefix, "x%d_", width);
  std::snprintf(suffix, sizeof suffix, ".%3.3d", height);
  const std::string_view pre(prefix), suf(suffix);
  // This makes the shortest accepted name one with three characters between the prefix and the
  // suffix.
  if (name.size() < pre.size() + 3 + suf.size()) return false;
  if (!wildcardMatch(pre, name.substr(0, pre.size()))) return false;
  if (name.substr(name.size() - suf.size()) != suf) return false;
  return allDigits(name.substr(pre.size(), name.size() - pre.size() - suf.size()));
}

// The table is built once, on the first call. Entry i is shown as "Model i+1" in captions.
const std::array<ModelMask, kModelCount>& modelMasks() {
  // Model 3 is the 15 x 15 grid its wizard caption promises; the others are as captioned.
  static const std::array<ModelMask, kModelCount> masks{{
      {10, 10}, {10, 13}, {15, 15}, {18, 15}, {13, 10}, {10, 24}}};
  return masks;
}

namespace {

// Only regular files are kept. The names are sorted, so the order never depends on the directory's
// own listing order.
template <typename Pred>
std::vector<std::string> plainFiles(const std::string& dir, Pred keep) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    std::string name = it->path().filename().string();
    if (keep(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> filesMatching(const std::string& dir, std::string_view pattern) {
  return plainFiles(dir, [&](const std::string& n) { return wildcardMatch(pattern, n); });
}

std::vector<std::string> modelFiles(const std::string& dir, int index) {
  // An index out of range gives an empty list, so its count is 0 and a delete removes nothing.
  if (index < 0 || index >= kModelCount) return {};
  const ModelMask& m = modelMasks()[static_cast<size_t>(index)];
  return plainFiles(dir, [&](const std::string& n) { return m.matches(n); });
}

// The total uses kBasicCrosswordMask, while each model uses its stricter ModelMask. This makes one
// directory scan per model plus one.
DeleteWizardCounts countForDeleteWizard(const std::string& dir) {
  DeleteWizardCounts c;
  c.total = static_cast<int>(filesMatching(dir, kBasicCrosswordMask).size());
  for (int i = 0; i < kModelCount; ++i)
    c.perModel[static_cast<size_t>(i)] = static_cast<int>(modelFiles(dir, i).size());
  return c;
}

std::string totalCaption(int total) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Total %d crosswords", total);
  return buf;
}

std::string modelButtonCaption(int index, int count) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Delete\n%d\nModel %d", count, index + 1);
  return buf;
}

// The files are listed before asking, so the count shown is exactly the set removed. Any answer
// but Yes deletes nothing and returns 0. A file that fails to remove is skipped and not counted.
int deleteModelFiles(const std::string& dir, int index, UiPort& ui) {
  const std::vector<std::string> files = modelFiles(dir, index);
  std::string text = "You are deleting " + std::to_string(files.size()) + " files\nfrom " + dir;
  if (ui.message(text, "Confirm delete of basic crosswords", Buttons::YesNo) != Answer::Yes)
    return 0;
  int deleted = 0;
  for (const std::string& name : files) {
    std::error_code ec;
    if (fs::remove(joinPath(dir, name), ec)) ++deleted;
  }
  return deleted;
}

}  // namespace ravlo
