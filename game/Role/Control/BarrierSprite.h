// A barrier's sprite as the AI places its cover standing point: its height in world units and its
// pivot as a share of the height from the bottom.
#pragma once

namespace engine {
class GameObject;
}

struct BarrierSprite {
    float height = 0.0f;
    float pivotY = 0.5f;

    // Read from the barrier's sprite renderer; a barrier without one counts as one unit high.
    static BarrierSprite Of(engine::GameObject* barrier);
};
