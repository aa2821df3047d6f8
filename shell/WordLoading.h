// What the command-line operations share in loading words: the language of a checked id, the
// size of a store for a file, and a load that sums up what it skipped.
#pragma once

#include <string>

#include "shell/WordTools.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace ravlo {

// The language of an id already checked, set without messages.
Language quietLanguage(int id);

// The capacity hint for a store that will hold the words of `path` (as the menu's replace
// sizes it: the file size divided by 5, at least 20000).
int capacityHintFor(const std::string& path);

// Loads a word file into `store`; entries foreign to the language become one remark unless
// `verbose` shows each. False when the file cannot be read.
bool loadWordsInto(BogPoint& store, const std::string& path, const Language& language,
                   bool verbose, UiPort& ui, const Remark& remark);

}  // namespace ravlo
