// Exact overlap tests between placed shapes; touching counts as overlapping.
#pragma once

#include "engine/physics/WorldShape.h"

namespace engine {

class Overlap {
  public:
    static bool Test(const WorldShape& a, const WorldShape& b);

    // Distance helpers shared by the tests (and by path-graph scans).
    static float PointSegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b);
    static float SegmentSegmentDistanceSq(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1);
};

}  // namespace engine
