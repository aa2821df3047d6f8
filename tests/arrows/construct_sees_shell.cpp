// Must not compile: the engine does not know the application.
#include "shell/AppState.h"
