// A 2D affine transform for UI objects: x' = a x + c y + tx, y' = b x + d y + ty.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/MathTypes.h"

namespace engine {

struct UiMatrix {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rect ApplyBounds(const Rect& r) const {
        Vector2 p[4] = {Apply({r.x, r.y}), Apply({r.XMax(), r.y}), Apply({r.XMax(), r.YMax()}),
                        Apply({r.x, r.YMax()})};
        return BoundsOf(p);
    }
    // Axis-aligned bounds of four corners.
    static Rect BoundsOf(const Vector2 (&p)[4]) {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    float Determinant() const { return a * d - b * c; }
    // A collapsed transform (scale 0) has no inverse; it maps everything to its origin.
    UiMatrix Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        float inv = 1.0f / det;
        UiMatrix m{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // Translation, then rotation (degrees counter-clockwise), then scale.
    static UiMatrix TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r);
        float sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace engine
