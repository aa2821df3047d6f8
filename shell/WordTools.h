// The word work of the command line: word files loaded with one line for what they skipped,
// membership, additions and removals, the set operations, grep and the anagram search of a file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ground/UiPort.h"
// The anagram search's request and outcome (AnagramRequest, AnagramStatus), which a face fills
// and reads.
#include "vocab/Anagram.h"

namespace ravlo {

// A line for the person at the console beside the UI port's messages: what a load skipped, why a
// file cannot be used. The face puts its own name in front.
using Remark = std::function<void(const std::string&)>;

// The language every command starts with.
int defaultLanguageId();
// A language named on the command line (0..10 or da, de, sv, no, is, es, en) for word work:
// its id, or nullopt with `error` for an unknown name or a language without an alphabet.
std::optional<int> wordLanguageId(std::string_view name, std::string& error);
// The same for reading grid files, where every language is accepted; -1 for an unknown name.
int gridLanguageId(std::string_view name);

// Why a file cannot be opened for reading (the system's text), or "" when it can.
std::string unreadableFile(const std::string& path);

enum class WordEdit { Done, Foreign, BadLength, AlreadyStored, NotStored };

// A dictionary or word list in a store of its own, under one language.
class WordFile {
public:
  explicit WordFile(int languageId);
  ~WordFile();
  WordFile(const WordFile&) = delete;
  WordFile& operator=(const WordFile&) = delete;

  // Adds the words of a dictionary (.dic) or word list. Entries foreign to the language are
  // counted and told in one remark afterwards, or shown one by one when `verbose`. False when
  // the file cannot be read (a remark, or the loader's message, says why).
  bool load(const std::string& path, bool verbose, UiPort& ui, const Remark& remark);
  // Removes every word of a second file (sub), or keeps only the words it holds (join).
  bool subtract(const std::string& path, bool verbose, UiPort& ui, const Remark& remark);
  bool intersect(const std::string& path, bool verbose, UiPort& ui, const Remark& remark);

  // The text arguments are Windows-1252. A character foreign to the language is reported
  // through `ui`.
  bool isMember(const std::string& text, UiPort& ui) const;
  WordEdit add(const std::string& text, UiPort& ui);
  WordEdit remove(const std::string& text, UiPort& ui);

  // Words, capacity and growth step for each length.
  std::string statistics() const;
  int wordCount() const;
  // Saves as a dictionary file, replaced only when complete; false with the reason.
  bool save(const std::string& path, UiPort& ui, std::string& error);

private:
  struct Data;
  std::unique_ptr<Data> m_data;
};

// grep: the pattern (Windows-1252) checked before any file is read; "" when it is usable.
std::string patternLengthProblem(std::string_view pattern);
std::string patternLetterProblem(std::string_view pattern, int languageId);

// The words of the word file that fit the pattern, handed to `line` (Windows-1252) one by one,
// at most `limit` of them (-1: all). The count handed out, or -1 when the file cannot be read.
long grepWordFile(const std::string& path, std::string_view pattern, int languageId, long limit,
                  bool verbose, UiPort& ui, const Remark& remark,
                  const std::function<void(const std::string&)>& line);

// Where the answers of an anagram search go: a file (written through the file writer, put in
// place only when the search ends well), or the face's lines when there is no path.
struct AnagramSink {
  std::string path;
  std::function<bool(std::string_view utf8Line)> line;
  std::function<bool()> flush;
};

// The anagram search of a text over the words of a file: list and dictionary checked, only the
// words the text can spell stored, Ctrl-C as the cancel. `noAnswer` gets the search's sentence
// when nothing is found. Nullopt when a file cannot be used (a remark has said so).
struct AnagramOutcome {
  AnagramResult result;
  std::string noAnswer;
  bool committed = true;  // false: the answer file could not be put in its place
  // Why the answer file could not be made, written or put in place, in the system's words
  // ("cannot write PATH: REASON"); empty when it could, or when the search wrote no file.
  std::string outputError;
};
std::optional<AnagramOutcome> findAnagramsInFile(const AnagramRequest& request,
                                                 const std::string& dictionary, int languageId,
                                                 const AnagramSink& sink, UiPort& ui,
                                                 const Remark& remark);

// The longest text and given words the anagram search takes, with the closing zero.
int anagramTextCapacity();
int anagramGivenCapacity();

}  // namespace ravlo
