// What a role's buff list tells whoever listens: the list changed (the overhead bars show it).
#pragma once

#include <list>

#include "Role/Buff/BuffInfo.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

class BuffEvents {
  public:
    // Handlers are keyed by (receiver, operation); a raise walks a snapshot, so a bar may remove
    // itself while it handles the event.
    static engine::Event<engine::GameObject*, const std::list<BuffInfo>&> OnBuffListChanged;

    static void TriggerBuffListChanged(engine::GameObject* owner, const std::list<BuffInfo>& newBuffs) {
        OnBuffListChanged.Raise(owner, newBuffs);
    }
};
