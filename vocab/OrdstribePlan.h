// How a bucket search is steered: the anchor and check letters of a pattern (private to vocab/).
#pragma once

#include <cstdint>

#include "Ordstribe.h"

namespace ravlo {

// The known letters of a pattern, with the rarest (anchor) and second-rarest (check) of them.
// Counts are compared as they are, so chains of 65535 words or more rank like any other.
struct Ordstribe::Plan {
  int known = 0;
  int anchorPos = -1;
  int checkPos = -1;
  std::int32_t anchorCount = 0;
  std::int32_t checkCount = 0;
  int knownPos[kMaxWordLength + 1];
  std::uint32_t knownCode[kMaxWordLength + 1];  // the code in cell position (bits 24-31)

  int anchorLetter(const unsigned char* pattern) const { return pattern[anchorPos] & 0x1F; }
};

inline bool isLetterCode(unsigned char code) { return code >= 0x40 && code <= 0x5F; }

}  // namespace ravlo
