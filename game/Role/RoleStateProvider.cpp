/*
 * Builds a JSON array with one object for each role found in the scene, reading its numbers,
 * controller and buff module without changing them. Roles finds the scene through its own game
 * object, and positions pass through a rounding helper. A role that lacks one of these parts still
 * gets an entry, with that part left out or given a default.
 */
#include "Role/RoleStateProvider.h"

#include <cmath>

#include "Grid/WeaponPropertyData.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleBase.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// Positions to the millimetre, so dumps compare as text.
double Round3(float v) {
    // Widened to double before scaling: 1.23456 becomes 1234.56, rounds to 1235 and comes back as
    // 1.235.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

}  // namespace

nlohmann::json RoleStateProvider::Roles() const {
    nlohmann::json roles = nlohmann::json::array();
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    // Without a scene the result is an empty array, not null.
    if (!scene) return roles;
    for (RoleBase* role : scene->FindObjectsOfType<RoleBase>()) {
        const RoleProperty* p = role->roleProperty;
        const RoleController* c = role->roleController;
        engine::Vector3 pos = role->transform()->position();
        nlohmann::json entry{{"kind", role->KindName()},
                             {"name", role->gameObject()->name},
                             {"position", {Round3(pos.x), Round3(pos.y)}},
                             {"facing", c && c->locomotion.currentForwardLeft ? "left" : "right"}};
        // Without a RoleProperty these keys are absent rather than zero.
        if (p) {
            entry["hp"] = p->currentHp;
            entry["maxHp"] = p->maxHp;
            entry["armor"] = p->currentArmor;
            entry["maxArmor"] = p->maxArmor;
            entry["collapseHp"] = p->currentCollaspHp;
            // A dead role is also reported as downed, because IsDeadEntirely includes IsDead.
            entry["downed"] = p->IsDead();
            entry["dead"] = p->IsDeadEntirely();
            entry["weapon"] = p->weaponPropertyData ? p->weaponPropertyData->weaponId : 0;
            entry["bullets"] = p->bulletCount;
            entry["clipCapacity"] = p->clipCapacity;
        }
        entry["action"] = c ? c->CurrentActionName() : "idle";
        // Created as an array up front so that a role without buffs shows an empty list, not null.
        nlohmann::json buffs = nlohmann::json::array();
        if (auto* module = role->GetComponent<BuffMoudle>())
            for (const BuffInfo& buff : module->buffList)
                buffs.push_back(
                    {{"id", buff.buffConfig ? buff.buffConfig->buffId : 0}, {"stack", buff.curStack}});
        entry["buffs"] = std::move(buffs);
        roles.push_back(std::move(entry));
    }
    return roles;
}
