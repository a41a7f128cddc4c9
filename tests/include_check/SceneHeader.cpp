// Must not compile with the engine's or the game's include root: only app/ includes the scene.
#include "scene/SceneCatalog.h"
