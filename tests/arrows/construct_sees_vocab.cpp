// Compiles: the grid library may use the vocabulary and the ground library.
#include "ground/UiPort.h"
#include "vocab/Alphabet.h"
