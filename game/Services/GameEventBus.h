// Static events through which the flash fog and a downed boss reach the overhead bars (a buff list's
// change is the buffs' own event).
#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

class GameEventBus {
  public:
    // Handlers are keyed by (receiver, operation); a raise walks a snapshot, so a bar may remove
    // itself while it handles the event.
    static engine::Event<engine::GameObject*, float, engine::Vector3, float> OnWarFoging;
    static engine::Event<engine::GameObject*> OnHideHPBar;

    static void TriggerWarFoging(engine::GameObject* targetObj, float duration, engine::Vector3 offset,
                                 float radius) {
        OnWarFoging.Raise(targetObj, duration, offset, radius);
    }
    static void TriggerHideHPBar(engine::GameObject* targetObj) { OnHideHPBar.Raise(targetObj); }
};
