// The rectangle of an interface object: anchors, pivot, anchored position, size delta, scale and z
// rotation, laid out in its parent object's rectangle. The tree is the objects' Transform hierarchy
// (parent, children in order); the Transform's own position is not used by the interface.
// Local units are canvas units with y up (anchors and pivot 0 is bottom/left); screen positions are
// pixels from the top left with y down, like the input and drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiLookupCache.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

class Canvas;
class GameObject;
class UiBehaviour;

class RectTransform final : public ComponentOf<RectTransform> {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    // Size beyond the anchors' span; with both anchors at one point it is the size.
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 localScale{1.0f, 1.0f};
    // Degrees, counter-clockwise as seen on screen.
    float rotation = 0.0f;

    // The rectangle of an object, or nullptr.
    static RectTransform* Of(const GameObject* object);
    // A new object with a rectangle under parent (nullptr: a root); under a template it joins it.
    static RectTransform* Create(std::string name, RectTransform* parent);
    RectTransform* CreateChild(std::string name) { return Create(std::move(name), this); }

    // The parent object's rectangle; nullptr at the top of an interface tree.
    RectTransform* parent() const;
    int childCount() const;
    // The index-th child object's rectangle (nullptr when out of range or it has none).
    RectTransform* GetChild(int index) const;
    // Child rectangle by path of object names, "A/B/C".
    RectTransform* Find(std::string_view path) const;
    // Path from the top of the interface tree (the canvas object), its name included.
    std::string Path() const;
    // The top rectangle of this tree, and the canvas on it (nullptr when the tree has none).
    const RectTransform* Root() const;
    Canvas* GetCanvas() const;
    bool IsChildOf(const RectTransform& ancestor) const;
    // Moves the object under newParent; isKeepingScreenPosition keeps where it shows on screen,
    // otherwise its local layout values stay.
    void SetParent(RectTransform* newParent, bool isKeepingScreenPosition = false);

    // Geometry. Size: the span of the anchors in the parent's rectangle plus sizeDelta.
    Vector2 Size() const;
    Vector2 SizeIn(Vector2 parentSize) const;
    // Keeps the anchors and sets sizeDelta so the size becomes this.
    void SetSize(Vector2 size);
    void SetSizeWithCurrentAnchors(bool isHorizontal, float size);
    // Rectangle in local units around the pivot (x, y is the bottom-left corner).
    Rect LocalRect() const;
    Rect LocalRectIn(Vector2 parentSize) const;
    // Local to parent (given the parent's local rectangle), and local to canvas units.
    UiMatrix LocalMatrix() const;
    UiMatrix LocalMatrixIn(const Rect& parentRect) const;
    UiMatrix CanvasMatrix() const;
    // Local to screen pixels.
    UiMatrix ScreenMatrix() const;
    // The pivot on screen; setting it moves anchoredPosition.
    Vector2 Position() const;
    void SetPosition(Vector2 screenPoint);
    // Bounding box on screen.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;
    // Product of the scales up the tree (the canvas scale included).
    Vector2 LossyScale() const;
    float WorldRotation() const;

    // The object's interface components in order, kept between frames: the walks over the tree ask
    // for them on every object, many times a frame.
    const std::vector<UiBehaviour*>& UiComponents() const;

    // A hidden or destroyed object ends the presses and drags held on it.
    void OnDisable() override;

  private:
    // A copy (a template clone) starts empty: the list belongs to the original object.
    struct UiCache {
        UiCache() = default;
        UiCache(const UiCache&) {}
        UiCache& operator=(const UiCache&) { return *this; }
        std::vector<UiBehaviour*> components;
        uint64_t componentsVersion = 0;  // no object's list has version 0
    };
    mutable UiCache uiCache;
    mutable UiLookupCache<RectTransform> parentCache;
};

}  // namespace engine
