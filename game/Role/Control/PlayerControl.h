// Turns the keyboard, the on-screen stick and the HUD's fire buttons into the player role's moving
// direction and fire inputs each physics step, and forwards reload, roll, repair and heal.
#pragma once

#include <memory>

#include "Role/Control/AttackControlType.h"
#include "Role/Control/MoveJoystick.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

class RoleController;

class PlayerControl : public engine::ComponentOf<PlayerControl> {
  public:
    // Found when the component wakes.
    RoleController* roleController = nullptr;
    bool isOpening = false;
    // Written by the HUD's fire buttons.
    bool isPressAttackLeft = false;
    bool isPressAttackRight = false;
    // The on-screen stick; none reads as centred.
    std::shared_ptr<MoveJoystick> joystick;
    AttackControlType attackControlType = AttackControlType::twoBtn;

    void Awake() override;
    void FixedUpdate() override;

    // One physics step of input.
    void PhysicsStep();
    void CheckAttackInput();
    void TryRepairArmor();
    void TryRecover();
    void TryRescue();
    void StopPlayerRoleControl();
    void StartPlayerRoleControl();

    // The keyboard's and the stick's sum, normalised; (0, 0) when they cancel out.
    static engine::Vector2 MovingDirection(bool isUp, bool isDown, bool isRight, bool isLeft,
                                           engine::Vector2 stick);
};
