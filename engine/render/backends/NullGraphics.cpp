// Null drawing: only image lookups answer, so callers see the same placeholder decisions.
#include "engine/render/backends/NullGraphics.h"

#include "engine/io/Resources.h"

namespace engine {

bool NullGraphics::HasImage(std::string_view spritePath) {
    return !Resources::Find(spritePath, {".png", "", ".jpg"}).empty();
}

}  // namespace engine
