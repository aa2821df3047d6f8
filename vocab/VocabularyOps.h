// The dictionary commands on the application's vocabulary: replace, union, sub, join, save,
// indicate, the buttons of the change-contents dialog and a new empty vocabulary.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Alphabet.h"
#include "BogPoint.h"
#include "ground/Random.h"
#include "ground/UiPort.h"

namespace ravlo {

// The kind of word file a chosen path names: the text from the path's last '.' compared, case
// and all, with ".dic", ".DIC", ".txt" and ".TXT". Any other path is not read by the commands.
enum class WordFileExtension { Dictionary, WordList, Other };
WordFileExtension wordFileExtension(std::string_view path);

// Capacity hints of the stores the commands create.
inline constexpr int kJoinCapacityHint = 110000;
inline constexpr int kMinReplaceHint = 20000;
inline constexpr int kMinNewVocabulary = 1000;
inline constexpr int kMaxNewVocabulary = 2000000;
// The change-contents dialog's word field holds 39 characters.
inline constexpr size_t kWordFieldChars = 39;

// The hint for a store that is to hold a file of `fileSize` bytes: a fifth of it, at least 20000.
int replaceCapacityHint(unsigned long long fileSize);

// The words of a word file (either kind) that `store` holds, written as a dictionary file to
// `workingFile`. The file appears complete or not at all: it is saved through the file writer
// (ground/FileWriter.h), which also follows a link to its target and keeps its permissions. False, with "Error in opening a file to load the dictionary" under the
// caption `path`, when the word file cannot be opened or the working file cannot be written;
// a working file from before is then left as it was.
bool writeCommonWords(const BogPoint& store, const std::string& path,
                      const std::string& workingFile, const Language& language, UiPort& ui,
                      RandomSource& random);

// Removes from `store` every entry of a word file (either kind) that it holds; each entry with a
// foreign character is reported once. False only when the file cannot be opened.
bool subtractWordFile(BogPoint& store, const std::string& path, const Language& language,
                      UiPort& ui);

// The answer of the Test button and of every other "is this a word?" asked by a person: true
// when the text converts to 2 to 25 letters of the language and the store holds that word.
// contains() says yes to any other text, since the fill search lets one-letter runs pass with
// it; a one-letter text, one of 26 letters or more, or one with a foreign character (reported
// by the conversion) is no member.
bool isStoredWord(const BogPoint& store, std::string_view text, const Language& language,
                  UiPort& ui);

// What an input dialog shows; the GUI draws it, tests and the command line answer it.
struct InputRequest {
  std::string title;
  std::string prompt;
  std::string initial;
  size_t maxChars;  // characters the field takes
};
// Plays the dialog: the text entered, or nothing for Cancel.
using AskText = std::function<std::optional<std::string>(const InputRequest&)>;

// The "&Dictionary" menu's commands. The vocabulary is the application's `currentVocabulary`;
// the commands that replace it put the new store in that same pointer. The file and input
// dialogs belong to the GUI: the commands take the path or text the user chose.
class VocabularyOps {
public:
  VocabularyOps(std::unique_ptr<BogPoint>& vocabulary, const Language& language, UiPort& ui,
                RandomSource& random);

  // "&Load new dictionary (replace)". False when the file is missing or cannot be read.
  bool replace(const std::string& path);
  // "&Add words from another dictionary (union)".
  bool unite(const std::string& path);
  // What "&Delete from the dictionary (sub)" shows before its file dialog.
  void announceSubtract();
  // "&Delete from the dictionary (sub)", once the file is chosen.
  bool subtract(const std::string& path);
  // "&Join with another dictionary (join)": the vocabulary becomes the words it has in common
  // with the file, passed through `workingFile` ("bygtmp.dic" in the current directory). On a
  // failure the vocabulary stays as it was. The old store is let go before the new one is
  // filled, so the two are never held at once. `reload` is how the working file is loaded.
  bool join(const std::string& path, const std::string& workingFile = "bygtmp.dic",
            const LoadOptions& reload = {});
  // The join with a word file of either kind whatever its name (the command line names files
  // freely).
  bool joinWordFile(const std::string& path, const std::string& workingFile,
                    const LoadOptions& reload = {});
  // "&Save vocabolary": only to a ".dic" or ".DIC" path; an existing file survives a failed save.
  bool save(const std::string& path);
  // "&Indicate": the per-length statistics in a message box.
  void indicate();

  // The buttons of "Change the contents of the dictionary"; `field` is the word field's text.
  void addWord(std::string_view field);
  void deleteWord(std::string_view field);
  void testWord(std::string_view field);
  // "Clear all" and the new-vocabulary command: asks for the size until it is in range or the
  // user cancels. True when a new empty vocabulary was made.
  bool newVocabulary(const AskText& ask);

private:
  // The vocabulary, made empty (as at start) if there is none.
  BogPoint& store();
  // The field's text as the dialog hands it over: at most 39 characters.
  static std::string_view fieldText(std::string_view field);
  // The number of letters the text converts to, without a message; 0 for a foreign character.
  int letterCount(std::string_view text) const;

  std::unique_ptr<BogPoint>& m_vocabulary;
  const Language& m_language;
  UiPort& m_ui;
  RandomSource& m_random;
};

}  // namespace ravlo
