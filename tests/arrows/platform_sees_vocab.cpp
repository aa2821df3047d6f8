// Must not compile: the platform stand-ins do not know the engine.
#include "vocab/Alphabet.h"
