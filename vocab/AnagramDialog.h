// The logic of the anagram dialogs (AnaDialog, AnaGivOrd, Ana4): their texts and control ids,
// the search parameters with presets, ranges and fallbacks, and what each search button does.
// The widgets themselves live with the GUI, behind AnagramDialogHost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Anagram.h"

namespace ravlo {

namespace anadialog {
// AnaDialog, resource 12.
inline constexpr int kResource = 12;
inline constexpr char kCaption[] = "Find anagrams";
inline constexpr char kChooseLabel[] = "Choose which form of anagram-search you prefer";
inline constexpr int kStandardButton = 5;
inline constexpr int kGivenWordButton = 104;
inline constexpr int kVerbButton = 105;
inline constexpr int kListButton = 103;
inline constexpr int kCancelButton = 2;
inline constexpr char kStandardText[] =
    "Standard - find all possible word combinations \n(Can be rather comprehensive)";
inline constexpr char kGivenWordText[] = "Find anagrams containing a specific word\n(Fun, but takes time)";
inline constexpr char kVerbText[] =
    "Find anagrams containing at least one verb\n(A method to get more sentence that make sense)";
inline constexpr char kListText[] =
    "Find anagrams containing at least one word\nfrom a standard word list of your choice";
inline constexpr char kCancelText[] = "Cancel";

// The input dialogs of the standard and verb searches.
inline constexpr char kStandardInputTitle[] = "ANAGRAM";
inline constexpr char kVerbInputTitle[] = "ANAGRAM with a verb";
inline constexpr char kInputPrompt[] = "Write the word(s) you want to find anagrams for";

// AnaGivOrd, resource 13.
inline constexpr int kGivenWordResource = 13;
inline constexpr char kGivenWordCaption[] = "Anagram with a specific word";
inline constexpr int kTextEdit = 101;
inline constexpr char kTextLabel[] = "Write the word(s) you want to change";
inline constexpr int kGivenEdit = 103;
inline constexpr char kGivenLabel[] = "Write the word(s) you want to include in the anagram";

// Ana4, resource 14.
inline constexpr int kListResource = 14;
inline constexpr char kListCaption[] = "Find anagrams containing words from a list";
inline constexpr int kListPathEdit = 103;
inline constexpr char kListPathLabel[] = "The words that has to be included is in the text-file:";
inline constexpr int kBrowseButton = 104;
inline constexpr char kBrowseText[] = "Browse..";
inline constexpr char kBrowseFilter[] = "Lists of words (*.txt)|*.txt|Alle (*.*)|*.*|";
inline constexpr char kBrowseDefaultExtension[] = "txt";
}  // namespace anadialog

// The four combo boxes of AnaDialog.
enum class AnaParam { MinLength, MaxLength, MaxAnswers, MaxWords };

struct AnaParamSpec {
  int controlId;
  const char* label;      // "\n" is a line break inside the label
  std::vector<int> choices;  // offered in the drop-down list, in order
  int preset;
  int lo;                 // valid range, inclusive
  int hi;
  int fallback;           // what a value outside the range becomes
};

const AnaParamSpec& anaParamSpec(AnaParam which);
// The drop-down entries as text.
std::vector<std::string> anaParamChoices(AnaParam which);

// The combo boxes' texts as they stand when a search starts.
struct AnaParamTexts {
  std::string minLength;
  std::string maxLength;
  std::string maxAnswers;
  std::string maxWords;
};

// What the combo boxes show when AnaDialog opens.
AnaParamTexts anaParamPresets();
// A combo box read as a number (leading blanks, an optional sign and the digits it starts
// with; anything else reads as 0); a value outside the valid range becomes the fallback.
int anaParamValue(AnaParam which, std::string_view text);
AnagramParams anaParamsFromTexts(const AnaParamTexts& texts);
// Applies the ranges and fallbacks to numbers already read.
AnagramParams anaParamsWithFallbacks(const AnagramParams& params);

// AnaGivOrd's two edits; they keep their text from one use to the next.
struct GivenWordEntries {
  std::string text;   // edit 101, kTextCapacity
  std::string given;  // edit 103, kGivenCapacity
};

// Ana4's two edits; they start empty each time.
struct ListDialogEntries {
  std::string text;  // edit 101, kTextCapacity
  std::string path;  // edit 103, kListPathCapacity
};

// What Ana4's "Browse.." does with the path chosen in the file dialog.
void applyBrowsedPath(ListDialogEntries& entries, std::string_view chosenPath);

// The GUI side of the anagram dialogs.
class AnagramDialogHost {
public:
  virtual ~AnagramDialogHost() = default;
  // AnaGivOrd on `entries`. False on Cancel.
  virtual bool runGivenWordDialog(GivenWordEntries& entries) = 0;
  // Ana4 on `entries`. False on Cancel.
  virtual bool runListDialog(ListDialogEntries& entries) = 0;
  // AnaDialog's combo boxes as they stand.
  virtual AnaParamTexts parameterTexts() = 0;
  // Asked now and then while a search runs, with the number of answers written so far; false
  // stops the search, keeping those answers in the file. A long search shows its progress here.
  virtual bool searchGoesOn(int /*answersSoFar*/) { return true; }
  // The search has ended (its progress display may go).
  virtual void searchEnded() {}
};

// Opens a text file in the desktop's text editor, without waiting for it (the "Notepad" of the
// anagram search). platform/TextEditor.h has the Linux implementation.
class TextEditorLauncher {
public:
  virtual ~TextEditorLauncher() = default;
  // False when no editor could be started.
  virtual bool openTextFile(const std::string& path) = 0;
};

// What lasts from one use of the anagram dialog to the next: AnaGivOrd's entries and the word
// list (the verb list stays loaded until a list search empties it).
class AnagramSession {
public:
  explicit AnagramSession(std::string outputPath = anagram::kOutputFile,
                          std::string verbPath = anagram::kVerbFile)
      : m_outputPath(std::move(outputPath)), m_verbPath(std::move(verbPath)) {}

  const std::string& outputPath() const { return m_outputPath; }
  const std::string& verbPath() const { return m_verbPath; }
  GivenWordEntries& givenWordEntries() { return m_givenWord; }
  AnagramList& list() { return m_list; }

private:
  std::string m_outputPath;
  std::string m_verbPath;
  GivenWordEntries m_givenWord;
  AnagramList m_list;
};

struct AnagramButtonOutcome {
  bool searched = false;       // a search ran (or was refused with its message)
  AnagramResult result;
  bool editorStarted = false;  // the answer file was handed to the text editor
};

// What one button of AnaDialog does; AnaDialog closes afterwards whatever the outcome (Cancel
// and unknown ids do nothing else). The two plain search buttons ask their text through the UI
// port's input dialog (title kStandardInputTitle or kVerbInputTitle, kInputPrompt, at most
// kTextCapacity - 1 characters).
AnagramButtonOutcome pressAnagramButton(int controlId, AnagramDialogHost& host,
                                        AnagramSession& session, const AnagramWordSource& words,
                                        const Language& language, UiPort& ui,
                                        TextEditorLauncher& editor);

}  // namespace ravlo
