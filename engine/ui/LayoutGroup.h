// Base of the layout groups: padding, child alignment and the children they place (active ones only).
#pragma once

#include <vector>

#include "engine/render/Graphics.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class RectTransform;

class LayoutGroup : public UiBehaviour {
  public:
    RectOffset padding;
    TextAlign childAlignment = TextAlign::UpperLeft;

    bool IsLayoutGroup() const override { return true; }
    bool HasPreferredSize() const override { return true; }

  protected:
    std::vector<RectTransform*> ActiveChildren() const;
    // Puts a child's rectangle with its top-left corner at (x, y) from the group's top-left corner
    // (y grows downwards), anchored to the group's top left.
    static void PlaceTopLeft(RectTransform& child, float x, float y, Vector2 size);
};

}  // namespace engine
