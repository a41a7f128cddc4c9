// A stick whose axes a test or a script sets directly.
#pragma once

#include "Role/Control/MoveJoystick.h"

class TestJoystick : public MoveJoystick {
  public:
    float horizontal = 0.0f;
    float vertical = 0.0f;

    float Horizontal() const override { return horizontal; }
    float Vertical() const override { return vertical; }
};
