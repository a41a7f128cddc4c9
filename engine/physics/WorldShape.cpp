// Construction and bounds of placed collider shapes.
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Overlap.h"

namespace engine {

// Builds placed shapes with dimensions that are never negative, and derives the upright bounds the
// broad phase works with. Fields that a kind does not use keep their defaults. Point queries go
// through the same overlap test as shape pairs, with a circle of radius zero as the point.
WorldShape WorldShape::Circle(Vector2 c, float r) {
    WorldShape s;
    s.kind = ShapeKind::Circle;
    s.center = c;
    s.radius = std::max(0.0f, r);
    return s;
}

WorldShape WorldShape::Box(Vector2 c, Vector2 size, float angleDegrees) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.halfSize = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    float a = angleDegrees * 3.14159265358979f / 180.0f;
    s.axis = {std::cos(a), std::sin(a)};
    return s;
}

WorldShape WorldShape::Capsule(Vector2 c, float width, float height) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = c;
    s.radius = std::abs(width) * 0.5f;
    // Width 2 and height 6 give radius 1 and half segment 2; height 1 would give -0.5 and is held
    // at 0.
    s.halfSegment = std::max(0.0f, std::abs(height) * 0.5f - s.radius);
    return s;
}

Bounds2D WorldShape::GetBounds() const {
    switch (kind) {
        case ShapeKind::Circle:
            return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
        case ShapeKind::Capsule:
            return {{center.x - radius, center.y - radius - halfSegment},
                    {center.x + radius, center.y + radius + halfSegment}};
        case ShapeKind::Box: {
            // Projects both half extents onto the world axes. Half extents 2 by 1 turned by 90
            // degrees give ex 1 and ey 2.
            float ex = std::abs(axis.x) * halfSize.x + std::abs(axis.y) * halfSize.y;
            float ey = std::abs(axis.y) * halfSize.x + std::abs(axis.x) * halfSize.y;
            return {{center.x - ex, center.y - ey}, {center.x + ex, center.y + ey}};
        }
    }
    return {center, center};
}

bool WorldShape::ContainsPoint(Vector2 p) const {
    return Overlap::Test(*this, Circle(p, 0.0f));
}

}  // namespace engine
