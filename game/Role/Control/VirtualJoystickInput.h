// The HUD's virtual joystick (moved by a finger or the mouse alike) as the player's stick; a stick
// that is gone or hidden reads as centred.
#pragma once

#include "Role/Control/MoveJoystick.h"
#include "engine/core/Ref.h"
#include "engine/ui/VirtualJoystick.h"

class VirtualJoystickInput : public MoveJoystick {
  public:
    explicit VirtualJoystickInput(engine::VirtualJoystick* stick) : joystick(stick) {}

    float Horizontal() const override { return IsLive() ? joystick->Horizontal() : 0.0f; }
    float Vertical() const override { return IsLive() ? joystick->Vertical() : 0.0f; }

  private:
    bool IsLive() const { return joystick.IsAlive() && joystick->gameObject()->activeInHierarchy(); }
    engine::Ref<engine::VirtualJoystick> joystick;
};
