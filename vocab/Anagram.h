// Anagrams of words and phrases over the vocabulary: the letter bag, the search parameters,
// the word list of the verb and list searches, and the four kinds of search that write
// "anagram.txt".
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Alphabet.h"
#include "ground/FileWriter.h"
#include "ground/UiPort.h"

namespace ravlo {

class BogPoint;

namespace anagram {
// Field sizes of the dialogs, each including the terminator.
inline constexpr int kTextCapacity = 100;
inline constexpr int kGivenCapacity = 80;
inline constexpr int kListPathCapacity = 256;

inline constexpr char kOutputFile[] = "anagram.txt";
inline constexpr char kVerbFile[] = "verbs.txt";

inline constexpr char kNoAnagrams[] = "Cannot find any anagrams to the word(s) you specify";
inline constexpr char kNoGivenAnagrams[] =
    "Cannot find any anagram under the given terms - Try another given word or change parameters";
inline constexpr char kGivenNotInText[] =
    "The word you specify cannot be made from the letters available from the word(s) you gave";
inline constexpr char kGivenNotInTextCaption[] = "Anagram Error";
inline constexpr char kListTooLong[] = "More word than there are memory to - max. 2000 words in a list";
inline constexpr char kListTooLongCaption[] = "Did not read all words";

// Letter indexes that may close a line as a word of their own (I, Ø and Å in the Danish alphabet).
inline constexpr int kOneLetterWords[] = {9, 28, 29};
}  // namespace anagram

// The letters still to be placed.
struct LetterBag {
  int total = 0;
  std::array<int, 32> counts{};
  // Bit set of the letter indexes that occur; filled only when a bag is built from text.
  std::uint32_t present = 0;
  // How many more words an answer may take.
  int wordsLeft = 0;
  // Characters the language does not know. They count in `total` but no word can take them,
  // so a bag holding any has no anagram. (Counting them under letter index 0 would let the
  // Icelandic Á stand in for a comma or a digit.)
  int foreign = 0;

  // Every character that is not a blank counts once under its letter index.
  static LetterBag fromText(std::string_view text, const Language& language, int maxWords);
  // The letters of a word given as letter codes (`present` stays empty).
  static LetterBag fromCodes(std::string_view codes);

  // this - other: counts and total subtracted, wordsLeft one less, present empty. False (and out
  // untouched) when a count would become negative.
  bool subtract(const LetterBag& other, LetterBag& out) const;
  bool has(int letterIndex) const { return counts[static_cast<size_t>(letterIndex & 31)] > 0; }
};

// The four combo boxes of the anagram dialog.
struct AnagramParams {
  int minLength = 3;
  int maxLength = 25;
  int maxAnswers = 2000;  // 0 = no limit (offered on the command line only)
  int maxWords = 3;
};

// The word list of the verb and list searches ("anacon"): entries in file order, each the
// letter codes of one line up to its first blank, with the set of its letter indexes.
class AnagramList {
public:
  static constexpr int kAreaChars = 20000;   // letters plus one terminator per entry
  static constexpr int kMaxEntries = 2000;
  static constexpr int kReadLimit = 1999;    // reading stops (with a message) at this many
  static constexpr int kLineChunk = 99;      // a line is read at most this many characters at a time

  struct Entry {
    std::string codes;
    std::uint32_t letters = 0;
  };

  bool loaded() const { return m_loaded; }
  const std::vector<Entry>& entries() const { return m_entries; }
  void clear();
  // Reads `path` unless a list is loaded. A missing file leaves the list empty (and not loaded,
  // so a later search looks again). Reading stops with kListTooLong when kReadLimit entries are
  // read or the next entry would overflow the area. A UTF-8 file is read as its Windows-1252
  // text; a line with a character foreign to the language gives no entry.
  void load(const std::string& path, const Language& language, UiPort& ui);

private:
  bool m_loaded = false;
  int m_areaUsed = 0;
  std::vector<Entry> m_entries;
};

// The position-0 chains of a vocabulary as the anagram search reads them.
class AnagramWordSource {
public:
  virtual ~AnagramWordSource() = default;
  // Words stored with this length (2..25).
  virtual int wordCount(int length) const = 0;
  // Calls visit with each word (letter codes) of `length` whose first letter index is `letter`,
  // in chain order (newest first), until visit returns false.
  virtual void walkFirstLetterChain(int length, int letter,
                                    const std::function<bool(std::string_view)>& visit) const = 0;
};

// The position-0 chains of the loaded vocabulary.
class VocabularyWords : public AnagramWordSource {
public:
  explicit VocabularyWords(const BogPoint& vocabulary) : m_vocabulary(vocabulary) {}
  int wordCount(int length) const override;
  void walkFirstLetterChain(int length, int letter,
                            const std::function<bool(std::string_view)>& visit) const override;

private:
  const BogPoint& m_vocabulary;
};

// Where the answers go: "anagram.txt" in the program, standard output on the command line.
class AnagramOutput {
public:
  virtual ~AnagramOutput() = default;
  // False: the search ends silently.
  virtual bool open() = 0;
  // One answer, without its line break. False: the write failed and the search stops.
  virtual bool writeLine(std::string_view line) = 0;
  // The search kind's sentence for "nothing was found".
  virtual void writeNoAnswer(std::string_view sentence) = 0;
  // False when something written was lost.
  virtual bool close() = 0;
};

// Writes the answers into a text file, one a line.
class AnagramFileOutput : public AnagramOutput {
public:
  explicit AnagramFileOutput(std::string path = anagram::kOutputFile) : m_path(std::move(path)) {}
  ~AnagramFileOutput() override;
  AnagramFileOutput(const AnagramFileOutput&) = delete;
  AnagramFileOutput& operator=(const AnagramFileOutput&) = delete;

  bool open() override;
  bool writeLine(std::string_view line) override;
  void writeNoAnswer(std::string_view sentence) override;
  bool close() override;
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
  AtomicFile m_file;
  bool m_failed = false;
};

enum class AnagramKind { Standard, GivenWord, Verb, List };

struct AnagramRequest {
  AnagramKind kind = AnagramKind::Standard;
  std::string text;      // the word(s) to change
  std::string given;     // GivenWord: the word(s) every answer holds
  std::string listPath;  // Verb: the verb list ("verbs.txt" when empty); List: the chosen file
  AnagramParams params;
};

enum class AnagramStatus {
  Done,           // every answer written (possibly none)
  LimitReached,   // stopped after the line that passed the answer limit
  Cancelled,      // the cancel check asked to stop
  GivenNotInText, // the given word(s) cannot be made from the text; nothing written
  NoOutput,       // the output could not be opened; nothing written
  WriteFailed,    // an answer could not be written; the output is incomplete
};

struct AnagramResult {
  AnagramStatus status = AnagramStatus::Done;
  int answers = 0;
};

// The sentence written when a search kind finds nothing.
const char* noAnswerSentence(AnagramKind kind);

// Runs one search of any kind: builds the bags, reads the list (verb and list searches),
// writes each answer to `out`, or the kind's no-answer sentence when there is none. Texts
// longer than their dialog field are cut to it. Every message goes through `ui`.
// `cancel`, when given, is asked now and then whether to stop.
AnagramResult findAnagrams(const AnagramRequest& request, const AnagramWordSource& words,
                           const Language& language, AnagramList& list, UiPort& ui,
                           AnagramOutput& out, const std::function<bool()>& cancel = {});

// The same over the loaded vocabulary's position-0 chains.
AnagramResult findAnagrams(const AnagramRequest& request, const BogPoint& vocabulary,
                           const Language& language, AnagramList& list, UiPort& ui,
                           AnagramOutput& out, const std::function<bool()>& cancel = {});

}  // namespace ravlo
