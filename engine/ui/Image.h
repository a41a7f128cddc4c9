// A picture or a plain colour on a object, optionally filled horizontally, vertically or radially
// (360 degrees from an origin, clockwise or not) by a fill amount.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Image : public ComponentOf<Image, UiBehaviour> {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    Image() = default;
    explicit Image(std::string spritePath, Color tint = Color::White())
        : sprite(std::move(spritePath)), color(tint) {}

    // Empty: a plain colour rectangle.
    std::string sprite;
    Color color = Color::White();
    bool raycastTarget = true;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;

    void SetFillAmount(float value);

    bool IsRaycastTarget() const override { return raycastTarget; }
    void Populate(UiDrawList& list, const UiMatrix& toScreen) override;
    // The filled part of a radial fill as triangles in local units (for tests and drawing).
    std::vector<Vector2> RadialFillPolygon() const;
};

}  // namespace engine
