/*
 * Each fixed step hands the held keys, the stick and the HUD's fire flags to the RoleController
 * that Awake looked up. The step does nothing while isOpening is false, its initial value, or
 * while there is no controller. Movement goes out first, then fire, then reload, roll, repair and
 * heal; the last two also ask the scene's RoleWorld for permission. TryRescue is not part of the
 * step and needs its own call.
 */
#include "Role/Control/PlayerControl.h"

#include <algorithm>
#include <optional>

#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Services/PlayerPrompt.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace {

// The keys this control reads, resolved once.
struct ControlKeys {
    engine::KeyCode w, a, s, d, j, k, r, space, l, one, two;
};

const ControlKeys& Keys() {
    static const ControlKeys keys = [] {
        auto code = [](const char* name) { return engine::Input::FindKey(name).value_or(engine::KeyCode{}); };
        // The values fill ControlKeys by position, so this list must keep the order of its fields.
        // A name that FindKey does not know becomes a default KeyCode.
        return ControlKeys{code("W"), code("A"),     code("S"), code("D"), code("J"), code("K"),
                           code("R"), code("Space"), code("L"), code("1"), code("2")};
    }();
    return keys;
}

bool Held(engine::KeyCode key) {
    return engine::Input::GetKey(key);
}

}  // namespace

void PlayerControl::Awake() {
    roleController = GetComponent<RoleController>();
}

void PlayerControl::FixedUpdate() {
    PhysicsStep();
}

engine::Vector2 PlayerControl::MovingDirection(bool isUp, bool isDown, bool isRight, bool isLeft,
                                               engine::Vector2 stick) {
    // Right wins over left and up over down when both are held. Up and right with a centred stick
    // sum to (1, 1), which normalises to about (0.71, 0.71); a half-tilted stick alone still gives
    // length 1.
    engine::Vector2 dir{isRight ? 1.0f : (isLeft ? -1.0f : 0.0f), isUp ? 1.0f : (isDown ? -1.0f : 0.0f)};
    dir += stick;
    float length = dir.Magnitude();
    return length > 0.00001f ? dir / length : engine::Vector2{};
}

void PlayerControl::PhysicsStep() {
    if (!isOpening || !roleController) return;
    const ControlKeys& k = Keys();
    engine::Vector2 stick;
    if (joystick) stick = {joystick->Horizontal(), joystick->Vertical()};
    roleController->SetMovingDir(MovingDirection(Held(k.w), Held(k.s), Held(k.d), Held(k.a), stick));
    CheckAttackInput();
    // These are held states, not presses, so each call repeats on every step while its key is
    // down.
    if (Held(k.r)) roleController->StartLoadBullet();
    if (Held(k.space) || Held(k.l)) roleController->Roll();
    if (Held(k.one)) TryRepairArmor();
    if (Held(k.two)) TryRecover();
}

void PlayerControl::CheckAttackInput() {
    if (!roleController) return;
    const ControlKeys& k = Keys();
    bool isLeft = Held(k.j) || isPressAttackLeft;
    bool isRight = Held(k.k) || isPressAttackRight;
    if (attackControlType == AttackControlType::twoBtn) {
        roleController->SetInputAttack(isLeft, isRight);
        return;
    }
    if (attackControlType != AttackControlType::oneBtn) return;
    if (!isLeft && !isRight) {
        roleController->StopInputAttack();
        return;
    }
    std::vector<engine::GameObject*> enemies;
    if (RoleWorld* roster = FindPort<RoleWorld>(*this)) enemies = roster->EnemyList();
    // The distance lambda below dereferences each entry, so nulls must go first.
    std::erase(enemies, nullptr);
    engine::Vector3 self = transform()->position();
    if (enemies.empty()) {
        // Without enemies the shot follows the horizontal movement, x = -0.7 firing left; at x = 0
        // it follows the current facing.
        float x = roleController->locomotion.movingDir.x;
        bool left = x != 0.0f ? x < 0.0f : roleController->locomotion.currentForwardLeft;
        roleController->SetInputAttack(left, !left);
        return;
    }
    auto distance = [&](engine::GameObject* e) {
        return engine::Vector3::Distance(e->transform()->position(), self);
    };
    engine::GameObject* nearest = *std::min_element(
        enemies.begin(), enemies.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
    // Distance picks the enemy, but only x picks the side; an enemy at the same x counts as right.
    bool left = nearest->transform()->position().x < self.x;
    roleController->SetInputAttack(left, !left);
}

void PlayerControl::TryRepairArmor() {
    RoleWorld* game = FindPort<RoleWorld>(*this);
    engine::GameObject* player = game ? game->MainPlayerRole() : nullptr;
    auto* property = player ? player->GetComponent<RoleProperty>() : nullptr;
    // Full armour returns here silently, so the tip below appears only when there is something to
    // repair.
    if (!property || property->maxArmor - property->currentArmor <= 0) return;
    RoleWorld* checks = FindPort<RoleWorld>(*this);
    if (checks && checks->IsCanRepair()) {
        if (roleController) roleController->StartRepair();
    } else if (PlayerPrompt* ui = FindPort<PlayerPrompt>(*this)) {
        ui->ShowUpTip("护甲维修量不足", 1.5f);
    }
}

void PlayerControl::TryRecover() {
    RoleWorld* checks = FindPort<RoleWorld>(*this);
    if (checks && checks->IsCanRecover() && roleController) roleController->StartRecover();
}

void PlayerControl::TryRescue() {
    RoleWorld* game = FindPort<RoleWorld>(*this);
    if (roleController) roleController->StartRescue(game ? game->TeammateRole() : nullptr);
}

// PhysicsStep returns early once isOpening is false, so the last direction and fire input must be
// cleared here or they would stay in the controller.
void PlayerControl::StopPlayerRoleControl() {
    isOpening = false;
    if (!roleController) return;
    roleController->SetMovingDir({});
    roleController->StopInputAttack();
}

void PlayerControl::StartPlayerRoleControl() {
    isOpening = true;
}
