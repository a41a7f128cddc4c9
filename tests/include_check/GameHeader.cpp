// Must not compile with the engine's include root: the engine never includes the game.
#include "game/Manager/GameDataStorage.h"
