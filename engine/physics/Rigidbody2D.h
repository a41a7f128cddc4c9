// Velocity of an object, integrated into its position in every physics step (no gravity, no response).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/OrderedSlots.h"

namespace engine {

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
  public:
    Vector2 velocity;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Physics2D;
    SlotIndex bodySlot;
};

}  // namespace engine
