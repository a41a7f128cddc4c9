// What the fight shows over the world in the game scene: the pooled floating numbers of hits and the
// overhead bars of the enemies the battle spawns, as the roles and the battle tell of them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class SceneBattleOverlay : public engine::ComponentOf<SceneBattleOverlay> {
  public:
    void Awake() override;
    void OnDestroy() override;

    static void ShowJumpText(const std::string& text, uint32_t rgba, engine::Vector3 position);
    static void BindEnemyHPBar(engine::GameObject* target, bool isBoss);
};
