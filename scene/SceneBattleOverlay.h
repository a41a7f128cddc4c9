// What the fight shows over the world in the game scene: the pooled floating numbers and the overhead
// bars of the enemies the battle spawns.
#pragma once

#include "Role/IBattleOverlay.h"
#include "engine/core/Component.h"

class SceneBattleOverlay : public engine::ComponentOf<SceneBattleOverlay>, public IBattleOverlay {
  public:
    void Awake() override { IBattleOverlay::Install(this); }
    void OnDestroy() override { IBattleOverlay::Uninstall(this); }

    void ShowJumpText(std::string text, uint32_t rgba, engine::Vector3 position) override;
    void BindEnemyHPBar(engine::GameObject* target, bool isBoss) override;
};
