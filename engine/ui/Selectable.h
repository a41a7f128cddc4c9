// Base of the controls a player presses: the interactable switch.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class Selectable : public UiBehaviour {
  public:
    Selectable() = default;
    Selectable(const Selectable& other) : UiBehaviour(other), interactable(other.interactable) {}

    // A control that is not interactable ignores the pointer.
    bool interactable = true;
    // Interactable on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
