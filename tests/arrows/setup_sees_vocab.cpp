// Must not compile: the installer never links the engine.
#include "vocab/Alphabet.h"
