// The pattern searches of a bucket, their entry points on the store, the grep word list and
// the chain export.
#include "PatternSearch.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "ground/FileWriter.h"
#include "OrdstribePlan.h"

namespace ravlo {
namespace {

constexpr std::uint32_t kCodeBits = 0xFF000000u;
constexpr std::uint32_t kAllLetters = 0xFFFFFFFFu;

inline int letterOf(std::uint32_t cell) { return static_cast<int>((cell >> 24) & 0x1F); }

}  // namespace

void Ordstribe::forEachMatch(const unsigned char* pattern, WordVisitor visit,
                             SearchRotor& rotor) const {
  if (m_length == 0) return;
  Plan plan;
  if (!makePlan(pattern, plan)) return;
  const int length = m_length;
  unsigned char word[kMaxWordLength + 1];
  const auto emit = [&](const std::uint32_t* row) {
    for (int i = 0; i < length; ++i) word[i] = codeOf(row[i]);
    return visit(word, length);
  };

  if (plan.known == 0) {
    const int position = static_cast<int>(rotor.value % static_cast<std::uint32_t>(length));
    rotor.value += 1;
    rotor.value = (rotor.value + 1) % kLetters;
    const int start = static_cast<int>(rotor.value);
    // A refusal ends only the chain being walked; the other letters still get their turn.
    for (int k = 0; k < kLetters; ++k) walkChain(position, (start + k) % kLetters, emit);
    return;
  }
  if (plan.known == 1) {
    walkChain(plan.anchorPos, plan.anchorLetter(pattern), emit);
    return;
  }
  if (!pairsAllow(pattern, plan)) return;
  const int checkPos = plan.checkPos;
  const std::uint32_t check = static_cast<std::uint32_t>(pattern[checkPos]) << 24;
  const int known = plan.known;
  walkChain(plan.anchorPos, plan.anchorLetter(pattern), [&](const std::uint32_t* row) {
    if ((row[checkPos] & kCodeBits) != check) return true;
    for (int k = 0; k < known; ++k)
      if ((row[plan.knownPos[k]] & kCodeBits) != plan.knownCode[k]) return true;
    return emit(row);
  });
}

void Ordstribe::collectCandidates(const unsigned char* pattern, const std::uint32_t* masks,
                                  CandidateSink& sink, SearchRotor& rotor) const {
  if (m_length == 0) return;
  Plan plan;
  if (!makePlan(pattern, plan)) return;
  const int length = m_length;

  // Only open squares whose mask rules something out need a test.
  int openPos[kMaxWordLength + 1];
  std::uint32_t openMask[kMaxWordLength + 1];
  int open = 0;
  bool nothingAllowed = false;
  for (int i = 0; i < length; ++i) {
    if (pattern[i] != 0x20 || masks[i] == kAllLetters) continue;
    nothingAllowed = nothingAllowed || masks[i] == 0;
    openPos[open] = i;
    openMask[open] = masks[i];
    ++open;
  }

  unsigned char word[kMaxWordLength + 1];
  const auto offerIfAllowed = [&](const std::uint32_t* row) {
    for (int j = 0; j < open; ++j)
      if (((openMask[j] >> letterOf(row[openPos[j]])) & 1u) == 0) return true;
    for (int i = 0; i < length; ++i) word[i] = codeOf(row[i]);
    return sink.offer(word, length);
  };

  if (plan.known == 0) {
    rotor.value += 1;
    const int position = static_cast<int>(rotor.value % static_cast<std::uint32_t>(length));
    rotor.value = (rotor.value + 1) % kLetters;
    const int start = static_cast<int>(rotor.value);
    if (nothingAllowed) return;
    const std::uint32_t startMask = masks[position];
    for (int k = 0; k < kLetters; ++k) {
      const int letter = (start + k) % kLetters;
      // A chain whose letter the mask rules out cannot offer anything: skip it unwalked.
      if (((startMask >> letter) & 1u) == 0) continue;
      walkChain(position, letter, offerIfAllowed);
    }
    return;
  }
  if (nothingAllowed || !pairsAllow(pattern, plan)) return;
  // A square where no letter is both allowed and possible beside the known letters: no word.
  for (int i = 0; i < length; ++i)
    if (pattern[i] == 0x20 && (masks[i] & pairBound(pattern, plan, i)) == 0) return;
  if (plan.known == 1) {
    walkChain(plan.anchorPos, plan.anchorLetter(pattern), offerIfAllowed);
    return;
  }
  const int checkPos = plan.checkPos;
  const std::uint32_t check = static_cast<std::uint32_t>(pattern[checkPos]) << 24;
  const int known = plan.known;
  walkChain(plan.anchorPos, plan.anchorLetter(pattern), [&](const std::uint32_t* row) {
    if ((row[checkPos] & kCodeBits) != check) return true;
    for (int k = 0; k < known; ++k)
      if ((row[plan.knownPos[k]] & kCodeBits) != plan.knownCode[k]) return true;
    return offerIfAllowed(row);
  });
}

bool Ordstribe::lettersAt(CrossingQuery& query) const {
  if (m_length == 0 || query.length != m_length || !query.pattern || query.sharedIndex < 0 ||
      query.sharedIndex >= m_length)
    return false;
  if (query.sharedLetter != 0x20) {
    query.mask |= 1u << (query.sharedLetter & 0x1F);
    return matches(query.pattern);
  }
  Plan plan;
  if (!makePlan(query.pattern, plan)) return false;
  const int shared = query.sharedIndex;
  // The letters that stand at the shared square in any word: once all of them are found,
  // walking on cannot add a bit.
  std::uint32_t present = 0;
  for (int letter = 0; letter < kLetters; ++letter)
    if (chain(shared, letter).count > 0) present |= 1u << letter;
  if (plan.known == 0) {
    query.mask |= present;
    return present != 0;
  }

  // Every letter found beside the known letters lies within this bound; the walk stops once
  // it has them all. With one known letter and no removal since the masks were made, the bound
  // is the answer itself.
  if (plan.known > 1 && !pairsAllow(query.pattern, plan)) return false;
  const std::uint32_t bound = present & pairBound(query.pattern, plan, shared);
  if (bound == 0) return false;
  if (plan.known == 1 && m_pairsExact) {
    query.mask |= bound;
    return true;
  }
  std::uint32_t found = 0;
  if (plan.known == 1) {
    walkChain(plan.anchorPos, plan.anchorLetter(query.pattern), [&](const std::uint32_t* row) {
      found |= 1u << letterOf(row[shared]);
      return found != bound;
    });
  } else {
    const int checkPos = plan.checkPos;
    const std::uint32_t check = static_cast<std::uint32_t>(query.pattern[checkPos]) << 24;
    const int known = plan.known;
    walkChain(plan.anchorPos, plan.anchorLetter(query.pattern), [&](const std::uint32_t* row) {
      if ((row[checkPos] & kCodeBits) != check) return true;
      for (int k = 0; k < known; ++k)
        if ((row[plan.knownPos[k]] & kCodeBits) != plan.knownCode[k]) return true;
      found |= 1u << letterOf(row[shared]);
      return found != bound;
    });
  }
  query.mask |= found;
  return found != 0;
}

namespace {

// A typed pattern as letter codes: blank, '.' and '?' are open; missing characters count as open.
// False when a character is no letter of the language: such a pattern matches no word. (Its
// code 0 would otherwise pick the chain of letter index 0, which under Icelandic holds every
// word with an Á there.)
bool typedToCodes(std::string_view typed, int length, const Language& language,
                  unsigned char* out) {
  for (int i = 0; i < length; ++i) {
    const auto ch = static_cast<size_t>(i) < typed.size() ? static_cast<unsigned char>(typed[static_cast<size_t>(i)])
                                                        : kBlank;
    if (ch == kBlank || ch == '.' || ch == '?') {
      out[i] = kBlank;
      continue;
    }
    const unsigned char entry = language.tableEntry(ch);
    if (entry == 0) return false;
    out[i] = static_cast<unsigned char>(entry & 0xDF);
  }
  return true;
}

}  // namespace

void BogPoint::forEachMatch(int length, std::string_view pattern, const Language& language,
                            WordVisitor visit, SearchRotor& rotor) const {
  if (!hasBucket(length)) return;
  unsigned char codes[kMaxWordLength + 1];
  if (!typedToCodes(pattern, length, language, codes)) return;
  bucket(length).forEachMatch(codes, visit, rotor);
}

void BogPoint::collectCandidates(int length, std::string_view pattern, const std::uint32_t* masks,
                                 const Language& language, CandidateSink& sink,
                                 SearchRotor& rotor) const {
  if (!hasBucket(length)) return;
  unsigned char codes[kMaxWordLength + 1];
  if (!typedToCodes(pattern, length, language, codes)) return;
  bucket(length).collectCandidates(codes, masks, sink, rotor);
}

void BogPoint::collectCandidatesCodes(int length, const unsigned char* pattern,
                                      const std::uint32_t* masks, CandidateSink& sink,
                                      SearchRotor& rotor) const {
  if (!hasBucket(length)) return;
  bucket(length).collectCandidates(pattern, masks, sink, rotor);
}

bool BogPoint::lettersAt(CrossingQuery& query) const {
  return hasBucket(query.length) && bucket(query.length).lettersAt(query);
}

namespace {

// The words matching a typed pattern, in search order, as long as they fit the word-list limit
// (each word and a blank; once one does not fit, no later word is taken).
void collectWordList(const BogPoint& store, std::string_view pattern, const Language& language,
                     SearchRotor& rotor, std::vector<std::string>& words) {
  size_t used = 0;
  bool full = false;
  store.forEachMatch(static_cast<int>(pattern.size()), pattern, language,
                     [&](const unsigned char* codes, int length) {
                       if (full || used + static_cast<size_t>(length) + 1 > kGrepTextLimit) {
                         full = true;
                         return false;
                       }
                       used += static_cast<size_t>(length) + 1;
                       words.push_back(language.toDisplay(
                           std::string_view(reinterpret_cast<const char*>(codes), static_cast<size_t>(length))));
                       return true;
                     },
                     rotor);
}

bool extendChain(const BogPoint& store, const Language& language, SearchRotor& rotor,
                 const std::string& word, std::FILE* file) {
  const std::string pattern = " " + word;
  if (pattern.size() > 6) return std::fwrite(pattern.data(), 1, pattern.size(), file) == pattern.size();
  std::vector<std::string> longer;
  if (pattern.size() <= static_cast<size_t>(kMaxWordLength))
    collectWordList(store, pattern, language, rotor, longer);
  for (const std::string& w : longer)
    if (!extendChain(store, language, rotor, w, file)) return false;
  return true;
}

}  // namespace

bool grepText(const BogPoint& store, std::string_view pattern, const Language& language,
              SearchRotor& rotor, std::string& text) {
  text.clear();
  if (pattern.size() < static_cast<size_t>(kMinWordLength) ||
      pattern.size() > static_cast<size_t>(kMaxWordLength))
    return false;
  std::vector<std::string> words;
  collectWordList(store, pattern, language, rotor, words);
  for (const std::string& w : words) {
    text += w;
    text += ' ';
  }
  return true;
}

bool exportChains(const BogPoint& store, const Language& language, SearchRotor& rotor,
                  const std::string& path) {
  std::vector<std::string> twoLetterWords;
  collectWordList(store, "  ", language, rotor, twoLetterWords);
  return static_cast<bool>(writeFileAtomically(path, [&](std::FILE* file) {
    for (const std::string& w : twoLetterWords)
      if (!extendChain(store, language, rotor, w, file)) return false;
    return true;
  }));
}

}  // namespace ravlo
