// The physics layers of the fight and who meets whom, in one place: a bullet's hit area meets only
// the roles' hit colliders and the barriers, so a search area, an exit or a fire never ends a bullet.
#pragma once

#include "engine/core/Scene.h"

struct BattleLayers {
    static constexpr int kRoleHit = 8;
    static constexpr int kBarrier = 9;
    static constexpr int kBulletHit = 10;
};

// Names the layers and sets the matrix on the scene's physics.
void SetUpBattleLayers(engine::Scene& scene);
