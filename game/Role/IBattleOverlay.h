// What the fight shows over the world: the pooled floating numbers and the overhead bars of the
// enemies it spawns. The interface service installs the real one.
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

    static IBattleOverlay* Get() { return installed; }
    static void Install(IBattleOverlay* overlay) { installed = overlay; }
    static void Uninstall(IBattleOverlay* overlay) {
        if (installed == overlay) installed = nullptr;
    }

    // ObjectPoolManager.GetJumpText, then JumpText.SetText; colour as 0xRRGGBBAA.
    virtual void ShowJumpText(std::string text, uint32_t rgba, engine::Vector3 position) = 0;
    // ObjectPoolManager.GetHPBar, then HPBar.BindTargetObject as an enemy or a boss bar.
    virtual void BindEnemyHPBar(engine::GameObject* target, bool isBoss) = 0;

  private:
    static inline IBattleOverlay* installed = nullptr;
};
