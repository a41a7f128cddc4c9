// A barrier's sprite as the AI places its cover standing point: its height in world units and its
// pivot as a share of the height from the bottom.
#pragma once

struct BarrierSprite {
    float height = 0.0f;
    float pivotY = 0.5f;
};
