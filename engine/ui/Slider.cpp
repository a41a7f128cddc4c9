// The pointer's place along the slider's own rectangle gives the value.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

// Turns a pointer position or a number from code into the slider's value and shows it through
// anchors. A press or drag becomes a fraction of the slider's width, then a value between the
// limits, and ends like the other setters in Set, which stores it, moves the fill and handle, and
// last tells the listeners.
void Slider::RemapReferences(const CloneMap& map) {
    fillRect = map.Map(fillRect);
    handleRect = map.Map(handleRect);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. Reversed limits still work: from 10 to 0, value 2
    // gives -8 / -10 = 0.8.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((currentValue - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}
void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

void Slider::Set(float newValue, bool isNotifying) {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and then differ from itself, counting as a change on each
    // call.
    if (std::isnan(newValue)) newValue = lo;
    newValue = std::clamp(newValue, lo, hi);
    if (wholeNumbers) newValue = std::round(newValue);
    bool isChanged = newValue != currentValue;
    currentValue = newValue;
    UpdateVisuals();
    if (isChanged && isNotifying) onValueChanged.Invoke(currentValue);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::FromPointer(const PointerEventData& data) {
    if (!IsInteractable() || data.button != 0 || !rectTransform()) return;
    Rect r = rectTransform()->LocalRect();
    if (r.width <= 0.0f) return;
    Vector2 p = rectTransform()->ScreenToLocalPoint(data.position);
    SetNormalizedValue(std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& data) {
    FromPointer(data);
}
void Slider::OnDrag(PointerEventData& data) {
    FromPointer(data);
}

}  // namespace engine
