// What the fight's roles, bullets and throws tell whoever listens: a number or word that floats up
// over a hit (the overlay shows it), a shot fired, the player's side fallen, a flash on the player (the
// game controller books them). One set lives in the scene's service table.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class RoleEvents {
  public:
    // The text, its colour as 0xRRGGBBAA and where it starts.
    engine::Event<const std::string&, uint32_t, engine::Vector3> jumpTextShown;
    // A role fired: the role and its weapon's id.
    engine::Event<engine::GameObject*, int> bulletShot;
    // The player is dead for good, or the teammate fell with the player down: the raid is lost.
    engine::Event<> playerSideFell;
    // A flash bomb went off on the player.
    engine::Event<> playerFlashed;

    // The scene's set, made on first use; nullptr without a scene.
    static RoleEvents* Of(engine::Scene* scene);
    // The scene's set when someone shows jump texts, else nullptr: a hit with no one to show it to
    // spends no random jitter on the numbers.
    static RoleEvents* JumpTextListeners(engine::Scene* scene);
};
