// Implemented by pooled components that hand themselves back when their object is deactivated
// (projectiles, effects, bullet colliders): the pool manager sets the action on every take.
#pragma once

#include <functional>

class PoolReturnHook {
  public:
    virtual ~PoolReturnHook() = default;

    // Called by the implementing component from its OnDisable.
    std::function<void()> onDisableAction;

  protected:
    void RunDisableAction() {
        if (onDisableAction) onDisableAction();
    }
};
