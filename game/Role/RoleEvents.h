// What the fight's roles, bullets and throws tell whoever shows the world: a number or word that
// floats up over a hit. One set lives in the scene's service table; the overlay listens.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Scene;
}

class RoleEvents {
  public:
    // The text, its colour as 0xRRGGBBAA and where it starts.
    engine::Event<const std::string&, uint32_t, engine::Vector3> jumpTextShown;

    // The scene's set, made on first use; nullptr without a scene.
    static RoleEvents* Of(engine::Scene* scene);
    // The scene's set when someone shows jump texts, else nullptr: a hit with no one to show it to
    // spends no random jitter on the numbers.
    static RoleEvents* JumpTextListeners(engine::Scene* scene);
};
