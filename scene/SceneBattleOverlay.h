// What the fight shows over the world in the game scene: the pooled floating numbers and the overhead
// bars of the enemies the battle spawns.
#pragma once

#include "Role/IBattleOverlay.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class SceneBattleOverlay : public engine::ComponentOf<SceneBattleOverlay>, public IBattleOverlay {
  public:
    void Awake() override { gameObject()->scene()->GameServices().Put<IBattleOverlay>(this, this); }
    void OnDestroy() override { gameObject()->scene()->GameServices().Remove<IBattleOverlay>(this); }

    void ShowJumpText(std::string text, uint32_t rgba, engine::Vector3 position) override;
    void BindEnemyHPBar(engine::GameObject* target, bool isBoss) override;
};
