// Drawing images. Linear fills of a picture cut it with a clip so the picture is not squeezed; a
// radial fill is a fan of triangles in the image colour.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

bool IsAxisAligned(const UiMatrix& m) {
    return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
}

}  // namespace

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

std::vector<Vector2> Image::RadialFillPolygon() const {
    std::vector<Vector2> triangles;
    if (!rectTransform()) return triangles;
    Rect r = rectTransform()->LocalRect();
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return triangles;
    Vector2 c = r.Center();
    // Start angle of each origin, counter-clockwise from +x (local y is up).
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 6.0f)));
    float half = std::max(r.width, r.height);  // a ray long enough to leave the rectangle
    auto edge = [&](float degrees) {
        float a = degrees * 3.14159265358979f / 180.0f;
        Vector2 dir{std::cos(a), std::sin(a)};
        // Where the ray from the centre leaves the rectangle.
        float tx = std::fabs(dir.x) > 1e-6f ? (r.width * 0.5f) / std::fabs(dir.x) : half * 4.0f;
        float ty = std::fabs(dir.y) > 1e-6f ? (r.height * 0.5f) / std::fabs(dir.y) : half * 4.0f;
        return c + dir * std::min(tx, ty);
    };
    for (int i = 0; i < steps; ++i) {
        float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        triangles.push_back(c);
        triangles.push_back(edge(a0));
        triangles.push_back(edge(a1));
    }
    return triangles;
}

void Image::Populate(UiDrawList& list, const UiMatrix& m) {
    RectTransform* n = rectTransform();
    if (!n || color.a <= 0.0f) return;
    Rect r = n->LocalRect();
    float amount = type == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f) return;

    if (type == Type::Filled && fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        std::vector<Vector2> poly = RadialFillPolygon();
        std::vector<Vertex> v;
        v.reserve(poly.size());
        for (Vector2 p : poly) v.push_back({m.Apply(p), color});
        list.FillTriangles(v);
        return;
    }

    Rect part = r;
    if (type == Type::Filled && amount < 1.0f) {
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            if (fillOrigin == 1) part.x = r.XMax() - part.width;
        } else if (fillMethod == FillMethod::Vertical) {
            part.height = r.height * amount;
            if (fillOrigin == 1) part.y = r.YMax() - part.height;
        }
    }
    Vector2 full[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.XMax(), r.YMax()}),
                       m.Apply({r.x, r.YMax()})};
    Vector2 cut[4] = {m.Apply({part.x, part.y}), m.Apply({part.XMax(), part.y}),
                      m.Apply({part.XMax(), part.YMax()}), m.Apply({part.x, part.YMax()})};
    if (sprite.empty()) {
        if (IsAxisAligned(m))
            list.FillRect(UiMatrix::BoundsOf(cut), color);
        else
            list.FillQuad(cut, color);
        return;
    }
    // Screen rectangle of the unturned picture around its pivot, then turned by the object's rotation.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    // Screen y points down, so an unflipped object has a negative determinant.
    bool isFlipX = m.a < 0.0f && IsAxisAligned(m);
    bool isFlipY = m.d > 0.0f && IsAxisAligned(m);
    if (!IsAxisAligned(m) && m.Determinant() > 0.0f) isFlipX = true;
    float degrees = std::atan2(-m.b, m.a) * 180.0f / 3.14159265358979f;
    if (isFlipX && IsAxisAligned(m)) degrees = 0.0f;
    Vector2 pivotScreen = m.Apply({0.0f, 0.0f});
    Rect dest{pivotScreen.x + r.x * sx, pivotScreen.y - (r.y + r.height) * sy, r.width * sx, r.height * sy};
    if (IsAxisAligned(m)) dest = UiMatrix::BoundsOf(full);
    Vector2 pivotInDest{dest.width > 0.0f ? (pivotScreen.x - dest.x) / dest.width : 0.5f,
                        dest.height > 0.0f ? (pivotScreen.y - dest.y) / dest.height : 0.5f};
    bool isCut = type == Type::Filled && amount < 1.0f;
    if (isCut) list.PushClip(UiMatrix::BoundsOf(cut));
    list.DrawImage(sprite, dest, color, isFlipX, isFlipY, IsAxisAligned(m) ? 0.0f : degrees, pivotInDest);
    if (isCut) list.PopClip();
}

}  // namespace engine
