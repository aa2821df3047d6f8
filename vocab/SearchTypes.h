// The small types through which pattern searches hand out words: visitors, the candidate sink,
// the crossing query and the caller-owned search rotor.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace ravlo {

// Words are stored with 2 to 25 letters; a pattern of 26 squares never finds anything.
inline constexpr int kMinWordLength = 2;
inline constexpr int kMaxWordLength = 25;

// A non-owning reference to a callable `bool(const unsigned char* codes, int length)`: the word
// visitor of the searches. It is two pointers, so passing one costs nothing and allocates nothing;
// the callable must outlive the call it is passed to.
class WordVisitor {
public:
  template <class F,
            class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, WordVisitor>>>
  WordVisitor(F&& f)  // NOLINT: implicit on purpose, so lambdas pass straight in
      : m_object(const_cast<void*>(static_cast<const void*>(&f))),
        m_call([](void* o, const unsigned char* codes, int length) -> bool {
          return (*static_cast<std::remove_reference_t<F>*>(o))(codes, length);
        }) {}

  bool operator()(const unsigned char* codes, int length) const {
    return m_call(m_object, codes, length);
  }

private:
  void* m_object;
  bool (*m_call)(void*, const unsigned char*, int);
};

// Where collectCandidates puts the words it finds: the construction search's candidate pack.
// offer() answers false when the sink takes no more, which ends the walk of the current chain.
class CandidateSink {
public:
  virtual bool offer(const unsigned char* codes, int length) = 0;

protected:
  ~CandidateSink() = default;
};

// One crossing of a slot: which letters may stand in the square the slot shares with the
// crossing word. lettersAt ORs the letter index of every possible letter into `mask`.
struct CrossingQuery {
  const unsigned char* pattern = nullptr;  // `length` letter codes of the crossing word; kBlank = open
  int length = 0;
  int sharedIndex = 0;                     // the shared square's index within the crossing word
  unsigned char sharedLetter = 0x20;       // letter code already in the shared square, or the blank
  std::uint32_t mask = 0;                  // bit i set = letter index i possible
};

// Varies where a search without a known letter starts, so repeated searches deliver words in a
// different order. Each search context owns one; the vocabulary itself stays read-only.
struct SearchRotor {
  std::uint32_t value = 0;
};

}  // namespace ravlo
