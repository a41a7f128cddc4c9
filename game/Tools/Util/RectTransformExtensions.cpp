// Places an interface object at one of nine anchor points of its parent.
#include "Tools/Util/RectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

// Maps each preset to a fraction of the parent's rectangle, x growing to the right and y upward,
// and SetAnchorPreset writes that one point into the element's layout fields. The default branch
// serves both MiddleCenter and values outside the enum.
engine::Vector2 RectTransformExtensions::AnchorPoint(AnchorPresets anchor) {
    switch (anchor) {
        case AnchorPresets::UpperLeft:
            return {0.0f, 1.0f};
        case AnchorPresets::UpperCenter:
            return {0.5f, 1.0f};
        case AnchorPresets::UpperRight:
            return {1.0f, 1.0f};
        case AnchorPresets::MiddleLeft:
            return {0.0f, 0.5f};
        case AnchorPresets::MiddleRight:
            return {1.0f, 0.5f};
        case AnchorPresets::LowerLeft:
            return {0.0f, 0.0f};
        case AnchorPresets::LowerCenter:
            return {0.5f, 0.0f};
        case AnchorPresets::LowerRight:
            return {1.0f, 0.0f};
        default:
            return {0.5f, 0.5f};
    }
}

// The element's previous anchors, pivot and offset are all overwritten, so an offset the caller
// wants must be set after this call. With UpperLeft, both anchors and the pivot become (0, 1).
void RectTransformExtensions::SetAnchorPreset(engine::RectTransform& element, AnchorPresets anchor) {
    engine::Vector2 point = AnchorPoint(anchor);
    element.anchorMin = point;
    element.anchorMax = point;
    element.pivot = point;
    element.anchoredPosition = {0.0f, 0.0f};
}
