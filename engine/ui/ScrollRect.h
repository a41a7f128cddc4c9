// A scroll view: content moves inside a viewport (which should carry a Mask) when dragged, kept
// within the viewport's edges. A drag that begins on a draggable child goes to that child instead. The
// mouse wheel over it moves the content too, within the same edges.
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public ComponentOf<ScrollRect, UiBehaviour> {
  public:
    Ref<RectTransform> content;
    // Empty: the scroll view's own object.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    // View units one wheel notch moves the content; 0: a third of the view's height (width when
    // only sideways), a few rows of a list.
    float scrollSensitivity = 0.0f;
    UiEvent<Vector2> onValueChanged;

    void SetContentAnchoredPosition(Vector2 position);
    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    bool IsDragging() const { return isDragging; }

    int HandledEvents() const override { return kBeginDrag | kDrag | kEndDrag | kScroll; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnDisable() override { isDragging = false; }
    void RemapReferences(const CloneMap& map) override;

  private:
    RectTransform* View() const;
    // Content and view rectangles in the view's local units.
    void Bounds(Rect& contentRect, Rect& viewRect) const;
    Vector2 Clamped(Vector2 anchored) const;
    // A vector in view units turned into the content's parent's units.
    Vector2 ViewToContentParent(Vector2 v) const;

    Vector2 startContent;
    Vector2 startPointer;
    bool isDragging = false;
};

}  // namespace engine
