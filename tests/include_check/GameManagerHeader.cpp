// Must not compile with the engine's include root: game headers are not on it in any spelling.
#include "Inventory/GameDataStorage.h"
