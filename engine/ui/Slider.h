// A horizontal slider: value in [minValue, maxValue], set by pressing or dragging along the object or by
// code; the fill object's right anchor and the handle's anchors follow the value.
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public ComponentOf<Slider, Selectable> {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    float value() const { return currentValue; }
    // Clamped (and rounded with wholeNumbers); listeners run when the value changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    int HandledEvents() const override { return kPointerDown | kBeginDrag | kDrag | kEndDrag; }
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void RemapReferences(const CloneMap& map) override;

  private:
    void Set(float newValue, bool isNotifying);
    void FromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float currentValue = 0.0f;
};

}  // namespace engine
