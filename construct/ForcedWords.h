// Forced words: the list a forced-words build places before it searches, its two sources
// ("tvang.txt" and a word file to draw from), the settings of its dialog, and the placing itself.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vocab/Alphabet.h"
#include "ground/Random.h"
#include "ground/UiPort.h"

namespace ravlo {

class CellGrid;
class Simpelarr;

struct ForcedWord {
  std::string word;  // upper case, display characters
  int length = 0;
  bool used = false;
};

// `tvang`: at most 100 words, placed in list order.
class ForcedWordList {
public:
  static constexpr int kMaxWords = 100;

  void clear() { m_words.clear(); }
  // Appends a word; false (and nothing added) once the list holds kMaxWords.
  bool add(std::string word);
  int count() const { return static_cast<int>(m_words.size()); }
  bool empty() const { return m_words.empty(); }
  const ForcedWord& operator[](int i) const { return m_words[static_cast<size_t>(i)]; }
  ForcedWord& operator[](int i) { return m_words[static_cast<size_t>(i)]; }
  const std::vector<ForcedWord>& words() const { return m_words; }

private:
  std::vector<ForcedWord> m_words;
};

// The forced-word settings of the dialog, kept for the whole run of the program.
struct ForcedWordSettings {
  bool useFile = true;    // check box "Use at least"
  int drawCount = 0;      // the number of words to draw from the file
  std::string wordFile;   // at most 511 characters
};

inline constexpr std::string_view kTvangFileName = "tvang.txt";
inline constexpr int kPlaceAttempts = 100;
inline constexpr int kMaxCandidateSlots = 40;

// One line of a forced-word source as a word: characters below code 33 at its end cut off, the
// rest upper-cased with the language's table. An empty result means the line holds no word.
// A line in UTF-8 is read as its Windows-1252 text; a character that Windows-1252 cannot hold
// becomes '?', which no language takes for a letter (see checkForcedWords).
std::string forcedWordFromLine(std::string_view line, const Language& language);

// Whether every character of a forced word is a letter of the language. A word with any other
// character (a blank, a digit, a '?') could never stand in a crossword: in the grid a blank is
// an unknown square and '?' a wildcard of the slot query.
bool isForcedWordOfLanguage(std::string_view word, const Language& language);

// Reads tvang.txt: one word a line, empty lines skipped, the first 100 words kept. When the file
// cannot be opened: "Kunne ikke finde/åbne filen" titled with the path, the list stays empty and
// false comes back. With quiet set the missing file is not reported (the dialog's first look).
bool readTvangFile(const std::string& path, const Language& language, ForcedWordList& out,
                   UiPort& ui, bool quiet = false);

// Draws a new list from the word file of `settings`: the words whose length matches one of
// `slotLengths` (each word once, however often the file repeats it), then min(drawCount, 100)
// of them at random without repetition. When fewer words remain than drawCount, drawCount itself
// is lowered to that number. False (with a message) when the file cannot be opened or no word
// fits the model; the list is then empty.
bool drawFromWordFile(ForcedWordSettings& settings, const std::vector<int>& slotLengths,
                      const Language& language, RandomSource& random, ForcedWordList& out,
                      UiPort& ui);

// The dialog "Make (basic) crossword with defined words", without its window.
struct ForcedWordDialogData {
  std::string words;       // edit 101: the words, joined by "\r\n"
  bool useFile = true;     // check box 109
  std::string drawCount;   // edit 105
  std::string wordFile;    // edit 107
};

inline constexpr int kDialogWordsLimit = 3999;
inline constexpr int kDialogFileNameLimit = 512;

// What the dialog shows on opening: the words of tvang.txt and the settings.
ForcedWordDialogData openForcedWordDialog(const std::string& tvangPath,
                                          const ForcedWordSettings& settings,
                                          const Language& language, UiPort& ui);

// OK of the dialog: the words text (up to 3999 characters) and "\n" become tvang.txt, then the
// check box, the leading integer of the number and the file name become the settings. When
// tvang.txt cannot be written: "Kunne ikke finde/åbne filen Tvang.txt\nDin opsætning er IKKE
// ændret" titled "FEJL", the settings stay, and false comes back. The old tvang.txt survives a
// failed write whole.
bool acceptForcedWordDialog(const ForcedWordDialogData& data, const std::string& tvangPath,
                            ForcedWordSettings& settings, UiPort& ui);

// Help of the dialog (button 9): "Denne hjælpefunktion er endnu ikke implementeret" titled
// "Endnu ikke implementeret".
void showForcedWordDialogHelp(UiPort& ui);

// What keeps a list of forced words out of every crossword of a model, whose letters the
// forced-words build leaves out.
struct ForcedWordCheck {
  std::vector<std::string> foreign;     // hold a character that is no letter of the language
  std::vector<std::string> fitNowhere;  // no word slot of the model has their length
  std::vector<std::string> twice;       // stand in the list more than once (no word stands twice)
  // Lengths for which the list holds more words than the model has slots: (length, slots).
  std::vector<std::pair<int, int>> tooMany;

  bool ok() const { return foreign.empty() && fitNowhere.empty() && twice.empty() && tooMany.empty(); }
};

ForcedWordCheck checkForcedWords(const ForcedWordList& list, const CellGrid& model,
                                 const Language& language);

// The check before a forced-words run: when the words cannot all stand in the model, one
// message titled "Cannot build" names them ("These words fit no word slot of the model: ...",
// "These words hold characters that are no letters of LANGUAGE: ...", "These words stand twice
// in the list: ...", "More L-letter words than the M word slots of that length"),
// and false. An empty list passes.
bool forcedWordsFitModel(const ForcedWordList& list, const CellGrid& model,
                         const Language& language, UiPort& ui);

// Places the words from `depth` on into the grid, one slot each, without going back: for each
// word the slots (in slot-list order, at most 40) of its length whose every square is blank or
// already holds the word's letter; the only one, or one drawn at random. False when some word
// finds no slot (the grid may then hold the words placed before it).
bool placeForcedWords(Simpelarr& grid, const ForcedWordList& list, int depth, RandomSource& random);

}  // namespace ravlo
