// Compiles only when engine headers are found from the engine's include root.
#include "engine/core/MathTypes.h"
