// A button: its click listeners run on a click (down and up on it without a drag) while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable> {
  public:
    UiEvent<> onClick;

    int HandledEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEventData& data) override;
    // What a click does, for code that presses the button itself.
    void Press();
};

}  // namespace engine
