// A button with separate press and release events (the fire buttons), tinting its pictures while held.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

class DownAndUpButton : public engine::ComponentOf<DownAndUpButton, engine::UiBehaviour> {
  public:
    engine::UiEvent<> onDown;
    engine::UiEvent<> onUp;
    // Pictures tinted together on press and release; empty references are skipped, and an empty
    // list leaves just the events.
    std::vector<engine::Ref<engine::Image>> imagesToChange;
    // Replaces the picture's colour instead of multiplying it: 200 / 255 is about 0.78 per
    // channel, fully opaque.
    engine::Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};

    int HandledEvents() const override { return engine::kPointerDown | engine::kPointerUp; }
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void ChangeImagesToPressed();
    void ChangeImagesToDefault();
};
