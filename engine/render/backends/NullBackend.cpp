// Null backend: everything is inline in the header.
#include "engine/render/backends/NullBackend.h"
