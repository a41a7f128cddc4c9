// What the raid flow tells whoever shows the raid: the armour, the player's recovery, the bullet in use,
// the auto-aim offer and the carried throwables changed. One set lives in the scene's service table;
// the HUD listens, the raid flow only raises.
#pragma once

#include "engine/core/Event.h"

namespace engine {
class Scene;
}

class RaidEvents {
  public:
    engine::Event<> armorChanged;
    // Healing or a revive: what the recover button offers.
    engine::Event<> recoverChanged;
    engine::Event<> usingBulletChanged;
    engine::Event<> autoAimChanged;
    // The carried throwables; `isCountChanged` when one was used up or dropped, so the throw button
    // and the selection list follow too.
    engine::Event<bool> throwablesChanged;

    // The scene's set, made on first use; nullptr without a scene.
    static RaidEvents* Of(engine::Scene* scene);
};
