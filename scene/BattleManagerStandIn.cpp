/*
 * Routes hits and rescues to components on the objects involved and finds targets by scene tag. It
 * keeps no list of fighters, so each answer reflects the scene at the moment of the call. A null
 * target or missing component gives an empty result or skips that step. The state it holds is
 * three public counters, which record calls and change no outcome here.
 */
#include "scene/BattleManagerStandIn.h"

#include "Battle/BattleEvents.h"
#include "Role/RoleBase.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

DamageResult BattleManagerStandIn::TakeDamage(const AttackInfo& attackInfo) {
    engine::GameObject* target = attackInfo.target.Get();
    RoleBase* role = target ? target->GetComponent<RoleBase>() : nullptr;
    return role ? role->TakeDamage(attackInfo) : DamageResult{};
}

std::vector<engine::GameObject*> BattleManagerStandIn::GetAllOpposingCampsRoles(engine::GameObject* target) {
    std::vector<engine::GameObject*> roles;
    if (!target || !target->scene()) return roles;
    // A target with any tag but "Enemy" counts as the player side, so it gets enemies back.
    const char* opposing = target->CompareTag("Enemy") ? "Player" : "Enemy";
    for (engine::GameObject* object : target->scene()->FindGameObjectsWithTag(opposing)) {
        auto* property = object->GetComponent<RoleProperty>();
        // The dead and objects lacking either component are left out, so the list may be empty.
        if (object->GetComponent<RoleBase>() && property && !property->IsDead()) roles.push_back(object);
    }
    return roles;
}

std::vector<engine::GameObject*> BattleManagerStandIn::FindObjectInRange(engine::Vector3 center, float radius,
                                                                         std::string_view tag) {
    std::vector<engine::GameObject*> found;
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene) return found;
    for (engine::GameObject* object : scene->FindGameObjectsWithTag(tag)) {
        engine::Vector3 d = object->transform()->position() - center;
        // Squares are compared to avoid a root, z is ignored and the edge counts: an offset of (3,
        // 4) gives 25, inside a radius of 5.
        if (d.x * d.x + d.y * d.y <= radius * radius) found.push_back(object);
    }
    return found;
}

void BattleManagerStandIn::TryToRescue(engine::GameObject* target) {
    if (auto* controller = target ? target->GetComponent<RoleController>() : nullptr)
        controller->AccecptingRescue();
}

void BattleManagerStandIn::PauseResuce(engine::GameObject* target) {
    if (auto* controller = target ? target->GetComponent<RoleController>() : nullptr)
        controller->PauseRescue();
}

void BattleManagerStandIn::CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) {
    // Counted before the target is checked, so a rescue with no target still adds one.
    ++completedRescues;
    if (auto* controller = target ? target->GetComponent<RoleController>() : nullptr)
        controller->CompleteAcceptingRescue();
    RoleWorld* game = FindPort<RoleWorld>(*this);
    // Other rescuers complete the rescue without this event. Testing rescuer first keeps a null
    // rescuer from matching a null main player.
    if (game && rescuer && rescuer == game->MainPlayerRole())
        BattleEvents::Of(*gameObject()->scene()).OnRescueBooked.Raise();
}
