// Circle, oriented box and vertical capsule overlap tests: circles and capsules reduce to
// point or segment distances, boxes are tested in their own frame or by separating axes.
#include "engine/physics/Overlap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Projects the offset from the centre onto the box's axis and its perpendicular. The axis must
// have unit length, or the result could not be compared with halfSize. With axis (0, 1), a point 2
// above the centre becomes (2, 0).
Vector2 ToBoxLocal(const WorldShape& box, Vector2 p) {
    Vector2 d = p - box.center;
    return {d.x * box.axis.x + d.y * box.axis.y, -d.x * box.axis.y + d.y * box.axis.x};
}

float PointBoxDistanceSq(const WorldShape& box, Vector2 p) {
    Vector2 l = ToBoxLocal(box, p);
    // Zero while the point is within the box's extent on this axis. For half size (1, 1), local
    // point (4, 5) gives 3 and 4, so 25 squared; a point inside gives 0.
    float dx = std::max(0.0f, std::abs(l.x) - box.halfSize.x);
    float dy = std::max(0.0f, std::abs(l.y) - box.halfSize.y);
    return dx * dx + dy * dy;
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// True only for a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other. Touching or collinear segments give false; the end-point distances in
// SegmentSegmentDistanceSq find those.
bool SegmentsIntersect(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    Vector2 r = a1 - a0;
    Vector2 s = b1 - b0;
    float d1 = Cross(r, b0 - a0);
    float d2 = Cross(r, b1 - a0);
    float d3 = Cross(s, a0 - b0);
    float d4 = Cross(s, a1 - b0);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f && d2 != 0.0f &&
           d3 != 0.0f && d4 != 0.0f;
}

// Distance from a segment to a box: zero when an end lies inside, else the closest box edge.
float SegmentBoxDistanceSq(const WorldShape& box, Vector2 a, Vector2 b) {
    Vector2 la = ToBoxLocal(box, a);
    Vector2 lb = ToBoxLocal(box, b);
    float hx = box.halfSize.x;
    float hy = box.halfSize.y;
    auto inside = [&](Vector2 p) { return std::abs(p.x) <= hx && std::abs(p.y) <= hy; };
    if (inside(la) || inside(lb)) return 0.0f;
    Vector2 c[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    float best = 3.4e38f;
    // The modulo closes the outline, as the last edge runs from corner 3 back to corner 0. A
    // segment that passes right through with both ends outside meets an edge and gives 0.
    for (int i = 0; i < 4; ++i) {
        best = std::min(best, Overlap::SegmentSegmentDistanceSq(la, lb, c[i], c[(i + 1) % 4]));
    }
    return best;
}

// Separating axis test: two rectangles are apart exactly when their projections are apart along
// one of their four edge directions.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    Vector2 axes[4] = {a.axis, {-a.axis.y, a.axis.x}, b.axis, {-b.axis.y, b.axis.x}};
    Vector2 d = b.center - a.center;
    for (Vector2 n : axes) {
        // Half the length of a box's projection on n. At half size (1, 1) it is 1 along the box's
        // own axis and about 1.41 at 45 degrees.
        float ra = a.halfSize.x * std::abs(Vector2::Dot(n, a.axis)) +
                   a.halfSize.y * std::abs(Vector2::Dot(n, Vector2{-a.axis.y, a.axis.x}));
        float rb = b.halfSize.x * std::abs(Vector2::Dot(n, b.axis)) +
                   b.halfSize.y * std::abs(Vector2::Dot(n, Vector2{-b.axis.y, b.axis.x}));
        // Strictly greater, so touching counts: two such aligned boxes reach 1 + 1 = 2 and overlap
        // at distance 2, but not at 3.
        if (std::abs(Vector2::Dot(n, d)) > ra + rb) return false;
    }
    return true;
}

// Circles are capsules with a zero segment, so two cases cover all round shapes.
void Segment(const WorldShape& s, Vector2& p0, Vector2& p1) {
    float h = s.kind == ShapeKind::Capsule ? s.halfSegment : 0.0f;
    p0 = {s.center.x, s.center.y - h};
    p1 = {s.center.x, s.center.y + h};
}

}  // namespace

float Overlap::PointSegmentDistanceSq(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len = ab.SqrMagnitude();
    // Clamping keeps the nearest point on the segment, and a zero-length segment uses a, which
    // avoids dividing by zero. For p (3, 4) and a segment from (0, 0) to (2, 0), t is 1.5 and
    // becomes 1, giving 1 + 16 = 17.
    float t = len > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return (a + ab * t - p).SqrMagnitude();
}

float Overlap::SegmentSegmentDistanceSq(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    if (SegmentsIntersect(a0, a1, b0, b1)) return 0.0f;
    // When segments do not cross, the shortest gap always involves an end of one of them, so four
    // point tests are enough.
    return std::min(std::min(PointSegmentDistanceSq(a0, b0, b1), PointSegmentDistanceSq(a1, b0, b1)),
                    std::min(PointSegmentDistanceSq(b0, a0, a1), PointSegmentDistanceSq(b1, a0, a1)));
}

bool Overlap::Test(const WorldShape& a, const WorldShape& b) {
    bool aRound = a.kind != ShapeKind::Box;
    bool bRound = b.kind != ShapeKind::Box;
    if (aRound && bRound) {
        // Round shapes overlap when their centre lines are no further apart than both radii
        // together. Squares are compared to avoid a root: radii 1 and 0.5 allow a squared distance
        // of up to 2.25.
        float r = a.radius + b.radius;
        bool aPoint = a.kind == ShapeKind::Circle || a.halfSegment == 0.0f;
        bool bPoint = b.kind == ShapeKind::Circle || b.halfSegment == 0.0f;
        if (aPoint && bPoint) return (a.center - b.center).SqrMagnitude() <= r * r;
        Vector2 a0, a1, b0, b1;
        Segment(a, a0, a1);
        Segment(b, b0, b1);
        if (aPoint) return PointSegmentDistanceSq(a.center, b0, b1) <= r * r;
        if (bPoint) return PointSegmentDistanceSq(b.center, a0, a1) <= r * r;
        return SegmentSegmentDistanceSq(a0, a1, b0, b1) <= r * r;
    }
    if (!aRound && !bRound) return BoxBox(a, b);
    // One shape is a box and the other round by now; sorting them makes the result independent of
    // argument order.
    const WorldShape& box = aRound ? b : a;
    const WorldShape& round = aRound ? a : b;
    Vector2 p0, p1;
    Segment(round, p0, p1);
    // A circle's two segment ends coincide, so the cheaper point test is enough for it.
    float d = (p0 == p1) ? PointBoxDistanceSq(box, p0) : SegmentBoxDistanceSq(box, p0, p1);
    return d <= round.radius * round.radius;
}

}  // namespace engine
