// A circular dial: a radial fill and a handle on the ring; pointing at the ring sets the value.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

class CircularProgressBar : public engine::ComponentOf<CircularProgressBar, engine::UiBehaviour> {
  public:
    engine::Ref<engine::Image> backgroundRing;
    engine::Ref<engine::Image> foregroundSector;
    engine::Ref<engine::Image> handle;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool clockwise = true;
    float startAngle = 0.0f;
    bool fullCircle = true;
    engine::Ref<engine::RectTransform> rect;
    engine::Vector2 center;
    float radius = 0.0f;
    engine::UiEvent<float> onValueChanged;

    void Awake() override;
    int HandledEvents() const override { return engine::kPointerDown | engine::kDrag | engine::kBeginDrag; }
    void OnPointerDown(engine::PointerEventData& data) override { UpdateValueFromPosition(data.position); }
    void OnDrag(engine::PointerEventData& data) override { UpdateValueFromPosition(data.position); }

    void SetValue(float newValue);
    float GetValue() const { return value; }
    void UpdateVisuals();
    void UpdateSector();
    void UpdateHandle();
    // A screen point.
    void UpdateValueFromPosition(engine::Vector2 position);
    void CalculateDimensions();
    // Share of the range the value covers; an empty range gives 0, never NaN.
    float Fraction() const;
};
