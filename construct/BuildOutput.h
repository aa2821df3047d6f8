// The files a build run leaves behind: basic-crossword names and contents, the count of files in
// the saving place, and the delete wizard's counting and deleting by model.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/UiPort.h"

namespace ravlo {

// "x%d_%3.3d.%3.3d": width, counter (at least three digits), height.
std::string formatOutputName(int width, int counter, int height);

// Writes a basic crossword, "%d\t%d\n" (width, height) and then each row followed by "\n", under
// the first name from the numbers `nextNumber` hands out that no entry of `dir` has yet. An
// existing file is never touched, and two builds writing into one directory (several jobs, or two
// programs) never take the same name: the text is written and synced beside the target and then
// linked in under the name, which fails when the name is taken (the next number is tried), so a
// reader never sees half a crossword either. `nextNumber` returns -1 when it has no more. Returns
// the name written; on failure the message box names the file (caption "Unlegal filename"),
// nothing is left behind, and the result is empty.
std::string writeNextBasicCrossword(const std::vector<std::string>& rows, int width, int height,
                                    const std::string& dir, const std::function<int()>& nextNumber,
                                    UiPort& ui);

// 1 + the number of plain files in `dir`, as the 600-file warning counts them.
int countFilesHere(const std::string& dir);

// The warning shown after a write when countFilesHere() is above 600.
inline constexpr int kFileWarningLimit = 600;
inline constexpr std::string_view kTooManyFilesText =
    "You have put oer 600 basic crossword in your output-directory\ndelete som or change output-directory";
inline constexpr std::string_view kTooManyFilesCaption = "Warning";

// Windows-style wildcard match ('*' any run, '?' one character), without regard to case.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The delete wizard (Sletdia): one button per bundled model, each deleting that model's basic
// crosswords from the saving place.
struct ModelMask {
  int width;
  int height;
  // The mask as the wizard shows it, e.g. "x10_???.010".
  std::string mask() const;
  // True for the names outputName gives this model's crosswords. The counter part is three digits
  // or more: the output counter is never reset and passes 999 after long runs, and those
  // crosswords belong to the model as much as the first thousand.
  bool matches(std::string_view name) const;
};

inline constexpr int kModelCount = 6;
// The sizes of the six bundled models, in button order (Model 1 .. Model 6).
const std::array<ModelMask, kModelCount>& modelMasks();

// "*.0??": every basic crossword of a model up to 99 rows high.
inline constexpr std::string_view kBasicCrosswordMask = "*.0??";
inline constexpr std::string_view kBrowseFilter =
    "Basic crosswords (*.0?" "?)|*.0?" "?|All Files (*.*)|*.*|";

struct DeleteWizardCounts {
  int total = 0;                           // "Total %d crosswords"
  std::array<int, kModelCount> perModel{};  // one per button
};

// The plain files of `dir` whose names match `pattern`, sorted.
std::vector<std::string> filesMatching(const std::string& dir, std::string_view pattern);
// The plain files of `dir` that belong to model `index` (0-based), sorted.
std::vector<std::string> modelFiles(const std::string& dir, int index);

DeleteWizardCounts countForDeleteWizard(const std::string& dir);
// "Total %d crosswords".
std::string totalCaption(int total);
// "Delete\n%d\nModel %d".
std::string modelButtonCaption(int index, int count);

// A model button: lists the model's files, asks "You are deleting %d files\nfrom %s" titled
// "Confirm delete of basic crosswords" (Yes/No) and on Yes deletes them. Returns the number
// deleted (0 on No). A file that cannot be deleted is skipped and left for the next try.
int deleteModelFiles(const std::string& dir, int index, UiPort& ui);

}  // namespace ravlo
