// Pattern search over the word store: the word list of the grep command and the export of
// words that grow one letter at a time in front ("2til6.txt").
//
// The bucket searches themselves are members of Ordstribe (forEachMatch, collectCandidates,
// lettersAt) and BogPoint. All of them walk one chain, picked by the same rule: among the
// pattern's known letters the one whose chain is shortest (the anchor); the second shortest
// (the check) is tested before the whole row is compared. A pattern without a known letter
// walks all chains of one position, chosen by the caller's SearchRotor.
#pragma once

#include <string>
#include <string_view>

#include "Alphabet.h"
#include "BogPoint.h"
#include "SearchTypes.h"

namespace ravlo {

// The word lists shown to the user stop short of this many characters.
inline constexpr size_t kGrepTextLimit = 2500;

// The grep command: for a pattern of 2..25 characters, every matching word in display form
// followed by a blank, as long as the text stays within 2500 characters. False, with nothing
// done, for a pattern of any other length.
bool grepText(const BogPoint& store, std::string_view pattern, const Language& language,
              SearchRotor& rotor, std::string& text);

// Writes to `path`, each preceded by a blank and with no line breaks, every word of 6 or more
// letters that grows from a two-letter word by one letter in front at a time, each step being
// a stored word. False when the file cannot be written.
bool exportChains(const BogPoint& store, const Language& language, SearchRotor& rotor,
                  const std::string& path);

}  // namespace ravlo
