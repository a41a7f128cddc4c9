// The hit area of a bullet: follows it 1.3 lower each physics step and hands every contact that
// begins to the bullet's hit action; hides itself once its bullet is gone.
#pragma once

#include <functional>

#include "Tools/Obj/PoolReturnHook.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener2D.h"

class BulletCollider : public engine::ComponentOf<BulletCollider>,
                       public engine::TriggerListener2D,
                       public PoolReturnHook {
  public:
    static constexpr float kDrop = 1.3f;

    BulletCollider() = default;
    BulletCollider(const BulletCollider& other)
        : ComponentOf<BulletCollider>(other), TriggerListener2D(other) {}

    engine::Ref<engine::GameObject> bindBullet;
    std::function<void(engine::GameObject*)> hitAction;

    void BindBullet(engine::GameObject* bullet, std::function<void(engine::GameObject*)> newHitAction);
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;

  private:
    void Follow(const engine::GameObject& bullet);
};
