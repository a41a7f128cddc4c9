/*
 * Turns the running fight into JSON in two passes: first over the battle manager's live enemies,
 * then over the projectile components found in the scene. The passes don't depend on each other,
 * so without a manager or a scene the matching entries stay empty or zero while the other pass
 * still reports. Each projectile ends in one group at most: fires, the bullet count, or the named
 * projectiles.
 */
#include "Battle/BattleStateProvider.h"

#include <cmath>

#include "Battle/BattleManager.h"
#include "Projectile/MolotovCocktailFire.h"
#include "Projectile/ProjectileBase.h"
#include "Role/Enemy.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Services/ObjectPoolManager.h"
#include "Weapon/Bullet/BulletBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// Widened to double before scaling, so the JSON shows 0.1 and not the float's 0.10000000149.
double Round3(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

nlohmann::json Position(const engine::GameObject& object) {
    engine::Vector3 p = object.transform()->position();
    return {Round3(p.x), Round3(p.y)};
}

}  // namespace

nlohmann::json BattleStateProvider::Battle() const {
    nlohmann::json enemies = nlohmann::json::array();
    if (BattleManager* battle = BattleManager::Instance())
        for (engine::GameObject* object : battle->Enemies()) {
            // Any of the three components may be missing; the entry then keeps its full set of
            // keys with zeros, an empty kind or "idle".
            auto* enemy = object->GetComponent<Enemy>();
            auto* p = object->GetComponent<RoleProperty>();
            auto* c = object->GetComponent<RoleController>();
            std::string state = c ? c->CurrentActionName() : "idle";
            // Overrides the controller's action, since a role that is down but not yet entirely
            // dead would otherwise show whatever action it was in.
            if (p && p->IsDead() && !p->IsDeadEntirely()) state = "downed";
            enemies.push_back({{"name", ObjectPoolManager::PoolNameOf(*object)},
                               {"kind", enemy ? EnumExtensions::GetName(enemy->enemyConfig.enemyType) : ""},
                               {"level", enemy ? enemy->enemyConfig.level : 0},
                               {"hp", p ? p->currentHp : 0},
                               {"maxHp", p ? p->maxHp : 0},
                               {"position", Position(*object)},
                               {"state", state}});
        }
    int bullets = 0;
    nlohmann::json projectiles = nlohmann::json::array();
    nlohmann::json fires = nlohmann::json::array();
    engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (scene)
        for (ProjectileBase* projectile : scene->FindObjectsOfType<ProjectileBase>()) {
            engine::GameObject* object = projectile->gameObject();
            // Tested before the flying checks, so a fire is listed even when it does not fly and
            // never appears among the projectiles as well.
            if (auto* fire = dynamic_cast<MolotovCocktailFire*>(projectile)) {
                static const char* const phases[] = {"burst", "burning", "fading"};
                int phase = fire->Phase();
                fires.push_back({{"position", Position(*object)},
                                 {"phase", phase >= 0 && phase <= 2 ? phases[phase] : "idle"},
                                 {"rolesInside", fire->impactingRoleObjs.size()}});
            } else if (object->GetComponent<BulletBase>()) {
                if (projectile->IsFlying()) ++bullets;
            } else if (projectile->IsFlying()) {
                projectiles.push_back(
                    {{"name", ObjectPoolManager::PoolNameOf(*object)}, {"position", Position(*object)}});
            }
        }
    return {{"enemies", enemies}, {"bullets", bullets}, {"projectiles", projectiles}, {"fires", fires}};
}
