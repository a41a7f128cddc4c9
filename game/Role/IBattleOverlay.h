// What the fight shows over the world: the pooled floating numbers and the overhead bars of the
// enemies it spawns. The scene's overlay puts itself into the scene's game services.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

class IBattleOverlay {
  public:
    virtual ~IBattleOverlay() = default;

    // ObjectPoolManager.GetJumpText, then JumpText.SetText; colour as 0xRRGGBBAA.
    virtual void ShowJumpText(std::string text, uint32_t rgba, engine::Vector3 position) = 0;
    // ObjectPoolManager.GetHPBar, then HPBar.BindTargetObject as an enemy or a boss bar.
    virtual void BindEnemyHPBar(engine::GameObject* target, bool isBoss) = 0;
};
