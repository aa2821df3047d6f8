// The in-memory vocabulary: one bucket of words per length 2..25, loaded from and saved to
// dictionary files and plain word lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Alphabet.h"
#include "Ordstribe.h"
#include "ground/Random.h"
#include "SearchTypes.h"
#include "ground/UiPort.h"

namespace ravlo {

class WordFileReader;

// What a load met, for callers that summarise it (the command line does; the GUI does not).
struct LoadReport {
  long entries = 0;   // entries of more than one character read from the file
  long added = 0;     // of them, words newly stored
  long foreign = 0;   // entries skipped for a character foreign to the language
  long rejected = 0;  // dictionary entries over 99 characters, not valid input
  bool cutOff = false;  // the file ended inside an entry, which was dropped
};

struct LoadOptions {
  // When set, an entry with a foreign character is handed here (the rest of the entry from that
  // character on) instead of getting the message box "Language and characters do not fit".
  std::function<void(std::string_view rest)> onForeign;
  LoadReport* report = nullptr;
  // When set, only the words (letter codes) it accepts are stored; the rest are passed over as
  // if the file did not hold them. A caller that needs few of the words (the anagrams of one
  // text) spares the store every other one.
  std::function<bool(const unsigned char* codes, int length)> keep;
};

class BogPoint {
public:
  // Buckets 2..25 sized from the capacity hint by the sizing table.
  explicit BogPoint(int capacityHint);

  // The bucket of one length; only 2..25 exist.
  static bool hasBucket(int length) { return length >= kMinWordLength && length <= kMaxWordLength; }
  const Ordstribe& bucket(int length) const { return m_buckets[static_cast<size_t>(length - kMinWordLength)]; }
  Ordstribe& bucket(int length) { return m_buckets[static_cast<size_t>(length - kMinWordLength)]; }

  // Display text in, converted by the language; only words of 2..25 letters are stored.
  // A foreign character is reported by the conversion and nothing is stored. False when nothing
  // was stored (a duplicate, a length outside 2..25, a foreign character or no memory).
  bool add(std::string_view text, const Language& language, UiPort& ui);
  // Removes a stored word; the caller tests with contains first. False when nothing was removed.
  bool remove(std::string_view text, const Language& language, UiPort& ui);
  // True when the converted text has fewer than 2 or more than 25 letters (a text the
  // conversion rejects therefore counts as present), else whether a stored word matches it.
  bool contains(std::string_view text, const Language& language, UiPort& ui) const;
  // The same on letter codes, without conversion: the fill search's test for a completed word.
  bool containsCodes(const unsigned char* codes, int length) const;

  // Adds the words of a dictionary file or plain word list (the store is not emptied first).
  // False only when the file cannot be opened ("Error in opening a file to load the dictionary").
  bool load(const std::string& path, const Language& language, UiPort& ui,
            const LoadOptions& options = {});
  // The same from a reader already opened on the file's bytes.
  void load(WordFileReader& reader, const Language& language, UiPort& ui,
            const LoadOptions& options = {});
  // Writes the whole store as a dictionary file. The file is written beside the target and put
  // in its place only when complete, so a failed save leaves an existing file as it was.
  // False, with "Error in opening a file to save the dictionary", when that fails; `systemError`,
  // when given, then receives the errno of the step that failed (0 when none is known).
  bool save(const std::string& path, const Language& language, UiPort& ui, RandomSource& random,
            int* systemError = nullptr) const;

  // Makes the pair masks of buckets that had words removed exact again. Searches stay correct
  // without it but may walk further; load() does it at its end.
  void refreshPairMasks();

  // The per-length report of word counts, capacities and growth steps.
  std::string statistics() const;
  int totalCount() const;
  long totalCapacity() const;

  // Every word in the save order: lengths 2..25, for each length the chains of one position
  // drawn at random, letter indexes 0..31, newest word first. The visitor answers false to stop.
  void forEachWord(RandomSource& random, WordVisitor visit) const;

  // Pattern search (see PatternSearch.h). `pattern` is typed text: blank, '.' and '?' are open
  // squares; it is read for `length` characters (missing ones count as open). A pattern with a
  // character that is no letter of the language matches nothing.
  void forEachMatch(int length, std::string_view pattern, const Language& language,
                    WordVisitor visit, SearchRotor& rotor) const;
  void collectCandidates(int length, std::string_view pattern, const std::uint32_t* masks,
                         const Language& language, CandidateSink& sink, SearchRotor& rotor) const;
  // The same on a pattern already in letter codes (`length` of them).
  void collectCandidatesCodes(int length, const unsigned char* pattern, const std::uint32_t* masks,
                              CandidateSink& sink, SearchRotor& rotor) const;
  // Runs the bucket's lettersAt for the crossing word's length; false for lengths outside 2..25.
  bool lettersAt(CrossingQuery& query) const;

private:
  std::vector<Ordstribe> m_buckets;
};

// Converts display text to letter codes without a message: up to the first blank or NUL, at most
// `room` codes written to `out`. Returns the number of letters (it may exceed `room`), or 0 with
// *foreignAt set when a character is foreign to the language.
int toCodesQuiet(std::string_view text, const Language& language, unsigned char* out, int room,
                 size_t* foreignAt);

// The text the conversion shows for a foreign character: the rest of the input from it on.
std::string_view foreignRest(std::string_view text, size_t foreignAt);

}  // namespace ravlo
