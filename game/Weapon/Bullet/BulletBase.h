// A pellet of a gun shot: flies straight (its ProjectileBase) with a pooled BulletCollider trailing
// below it, and decides for each contact of that collider whether it counts (shooter, barriers passed,
// own side, cover), then sends the hit, shows numbers and the spark, and ends.
#pragma once

#include <vector>

#include "Weapon/Bullet/IBulletBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ProjectileBase;

class BulletBase : public engine::ComponentOf<BulletBase>, public IBulletBase {
  public:
    static constexpr float kSpeed = 25.0f;
    static constexpr float kLifeTime = 2.0f;

    BulletBase() = default;
    BulletBase(const BulletBase& other) : ComponentOf<BulletBase>(other) {}

    ProjectileBase* projectileBase = nullptr;
    std::vector<engine::Ref<engine::GameObject>> acrossBarriers;

    void Awake() override;
    // Places the bullet at the muzzle, then flies it.
    void Shoot(const BulletShot& shot) override;
    // The hit rules, in order, for one contact of the collider.
    void HitAction(const BulletShot& shot, engine::GameObject* hit);
};
