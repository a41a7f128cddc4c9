// Hold to repeat.
#include "UI/Widget/LongPressButton.h"

void LongPressButton::OnPointerDown(engine::PointerEventData& data) {
    (void)data;
    // The flag alone drives the repeat: Update fires from it until the release clears it.
    isPressed = true;
    ChangeImagesToPressed();
}

void LongPressButton::OnPointerUp(engine::PointerEventData& data) {
    (void)data;
    isPressed = false;
    ChangeImagesToDefault();
}

void LongPressButton::Update() {
    // The rate follows the frame rate, and a press released before the next Update fires nothing.
    if (isPressed) onPressed.Invoke();
}

void LongPressButton::ChangeImagesToPressed() {
    // References that resolve to no image are skipped.
    for (auto& i : imagesToChange)
        if (engine::Image* image = i.Get()) image->color = pressedColor;
}

void LongPressButton::ChangeImagesToDefault() {
    for (auto& i : imagesToChange)
        if (engine::Image* image = i.Get()) image->color = defaultColor;
}
