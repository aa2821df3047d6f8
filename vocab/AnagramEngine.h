// The core of the anagram search: the candidate words of one text and the word search that
// walks them level by level in chain order. Private to the anagram search.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Anagram.h"

namespace ravlo::detail {

enum class AnagramFlow { Go, Stop };

class AnagramEngine {
public:
  virtual ~AnagramEngine() = default;

  // Runs the word searches for first-word lengths from firstMaxLength down to the minimum word
  // length over `bag` (the text's bag or a part of it), every line starting with `prefix`
  // (which ends with a blank when not empty).
  virtual AnagramFlow searchFrom(const LetterBag& bag, int firstMaxLength,
                                 std::string_view prefix) = 0;
  virtual int answers() const = 0;
  virtual AnagramStatus stopReason() const = 0;

  // The candidates are the words of the allowed lengths that the letters of `textBag` can
  // spell; every bag later given to searchFrom must be a part of it. Returns nullptr when a
  // letter occurs more than 127 times (texts are cut to their field long before that).
  static std::unique_ptr<AnagramEngine> create(const AnagramWordSource& words,
                                               const Language& language, const LetterBag& textBag,
                                               const AnagramParams& params, AnagramOutput& out,
                                               const std::function<bool()>& cancel);
};

}  // namespace ravlo::detail
