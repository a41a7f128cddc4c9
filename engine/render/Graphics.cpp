// Drawing interface: only the vtable anchor lives here; backends are in backends/.
#include "engine/render/Graphics.h"
