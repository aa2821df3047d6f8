// Must not compile: the vocabulary does not know the grid.
#include "construct/CellGrid.h"
