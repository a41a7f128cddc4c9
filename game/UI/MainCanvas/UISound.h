// Plays its interface sound when its object is tapped (put on buttons).
#pragma once

#include "UI/MainCanvas/UISoundType.h"
#include "engine/ui/UiBehaviour.h"

class UISound : public engine::ComponentOf<UISound, engine::UiBehaviour> {
  public:
    UISound() = default;
    explicit UISound(UISoundType type) : uISoundType(type) {}

    UISoundType uISoundType = UISoundType::Click;

    void PlayUISound() const;
    // Every click handler of the object runs, so a button beside it still gets the click.
    int HandledEvents() const override { return engine::kPointerClick; }
    void OnPointerClick(engine::PointerEventData& data) override {
        (void)data;
        PlayUISound();
    }
};
