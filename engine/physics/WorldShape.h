// A collider's shape placed in the world: circle, oriented box or vertical capsule, with its bounds.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {

enum class ShapeKind { Circle = 0, Box = 1, Capsule = 2 };

struct Bounds2D {
    Vector2 min;
    Vector2 max;
    bool Overlaps(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

struct WorldShape {
    ShapeKind kind = ShapeKind::Circle;
    Vector2 center;
    // Circle and capsule radius.
    float radius = 0.5f;
    // Box half extents along its own axes.
    Vector2 halfSize{0.5f, 0.5f};
    // Box rotation as a unit axis (cos, sin); capsules stay vertical.
    Vector2 axis{1.0f, 0.0f};
    // Capsule: half length of the inner segment (0 makes it a circle).
    float halfSegment = 0.0f;

    static WorldShape Circle(Vector2 c, float r);
    static WorldShape Box(Vector2 c, Vector2 size, float angleDegrees = 0.0f);
    // Vertical capsule of the given width and height; a height below the width gives a circle.
    static WorldShape Capsule(Vector2 c, float width, float height);

    Bounds2D GetBounds() const;
    bool ContainsPoint(Vector2 p) const;
};

}  // namespace engine
