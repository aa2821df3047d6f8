// Must not compile: the ground library knows nothing above it.
#include "vocab/Alphabet.h"
