// The on-screen stick as the player's control reads it: two axes from -1 to 1 (x right, y up).
// The HUD's virtual joystick answers through VirtualJoystickInput; tests use TestJoystick.
#pragma once

class MoveJoystick {
  public:
    virtual ~MoveJoystick() = default;
    virtual float Horizontal() const = 0;
    virtual float Vertical() const = 0;
};
