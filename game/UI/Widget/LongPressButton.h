// A button that fires its event once every frame while it is held.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

// The pointer events only set the flag and recolour the images; the firing itself happens in
// Update, so listeners must cope with one call per frame.
class LongPressButton : public engine::ComponentOf<LongPressButton, engine::UiBehaviour> {
  public:
    engine::UiEvent<> onPressed;
    std::vector<engine::Ref<engine::Image>> imagesToChange;
    engine::Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    // The release writes this colour and not the one an image had before the press, so images with
    // another tint need it set here.
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool isPressed = false;

    int HandledEvents() const override { return engine::kPointerDown | engine::kPointerUp; }
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void Update() override;
    void ChangeImagesToPressed();
    void ChangeImagesToDefault();
};
