// Press and release events.
#include "UI/Widget/DownAndUpButton.h"

void DownAndUpButton::OnPointerDown(engine::PointerEventData& data) {
    (void)data;
    // Listeners run before the tint, so a colour they set on a listed picture is overwritten.
    onDown.Invoke();
    ChangeImagesToPressed();
}

void DownAndUpButton::OnPointerUp(engine::PointerEventData& data) {
    (void)data;
    onUp.Invoke();
    ChangeImagesToDefault();
}

void DownAndUpButton::ChangeImagesToPressed() {
    for (auto& i : imagesToChange)
        if (engine::Image* image = i.Get()) image->color = pressedColor;
}

// Writes defaultColor outright and does not bring back the colour a picture had before the press.
void DownAndUpButton::ChangeImagesToDefault() {
    for (auto& i : imagesToChange)
        if (engine::Image* image = i.Get()) image->color = defaultColor;
}
