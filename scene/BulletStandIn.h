// A bullet that only flies: straight along its direction until its range is spent, then hides
// (and so goes back to its pool). Hits come with the real bullets.
#pragma once

#include "Tools/Obj/PoolReturnHook.h"
#include "Weapon/Bullet/IBulletBase.h"
#include "engine/core/Component.h"

class BulletStandIn : public engine::ComponentOf<BulletStandIn>, public IBulletBase, public PoolReturnHook {
  public:
    float speed = 30.0f;  // units per second
    BulletShot lastShot;
    float flown = 0.0f;

    void Shoot(const BulletShot& shot) override;
    void FixedUpdate() override;
    void OnDisable() override { RunDisableAction(); }
};
