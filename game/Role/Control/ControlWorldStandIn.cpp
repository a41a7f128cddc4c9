/*
 * Answers what the role controls ask about the map and the battle from lists held on this
 * component. It registers itself under four interfaces on waking and withdraws from them on
 * destruction. The object lists are rebuilt on each call without entries whose object is gone, and
 * the teammate and cover queries work on those filtered lists. Throws are only recorded.
 */
#include "Role/Control/ControlWorldStandIn.h"

#include <cmath>

#include "Role/IGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void ControlWorldStandIn::Awake() {
    IMapObjectLists::Install(this);
    IBattleRoster::Install(this);
    IGameManagerForControl::Install(this);
    IAmmunitionThrower::Install(this);
}

// Mirrors Awake: an interface installed there needs its Uninstall here, or its registration would
// outlive this component.
void ControlWorldStandIn::OnDestroy() {
    IMapObjectLists::Uninstall(this);
    IBattleRoster::Uninstall(this);
    IGameManagerForControl::Uninstall(this);
    IAmmunitionThrower::Uninstall(this);
}

std::vector<engine::GameObject*> ControlWorldStandIn::BarrierList() const {
    std::vector<engine::GameObject*> list;
    // Dropping empty references here lets IsRoleBehindAnyBarrier use each entry without a null
    // check.
    for (const auto& b : barrierList)
        if (b.Get()) list.push_back(b.Get());
    return list;
}

BarrierSprite ControlWorldStandIn::GetBarrierSprite(engine::GameObject* barrier) const {
    BarrierSprite sprite{1.0f, 0.5f};
    if (auto* renderer = barrier ? barrier->GetComponent<engine::SpriteRenderer>() : nullptr) {
        sprite.height = renderer->size.y;
        sprite.pivotY = renderer->pivot.y;
    }
    return sprite;
}

std::vector<MapContainer> ControlWorldStandIn::ContainerList() const {
    std::vector<MapContainer> list;
    for (const Container& c : containerList) {
        engine::GameObject* object = c.container.Get();
        if (!object) continue;
        // The search point starts as the container's own position, which stays in force when the
        // child looked up next does not exist.
        MapContainer entry{object, c.containerConfigId, c.isSearched, object->transform()->position()};
        if (engine::Transform* point = object->transform()->Find("可搜索"))
            entry.searchPoint = point->position();
        list.push_back(entry);
    }
    return list;
}

std::vector<engine::GameObject*> ControlWorldStandIn::EnemyList() const {
    std::vector<engine::GameObject*> list;
    for (const auto& e : enemyList)
        if (e.Get()) list.push_back(e.Get());
    return list;
}

// An enemy gets the other live entries of the enemy list, itself left out. A null role or one with
// any other tag than the two tested gets an empty list.
std::vector<engine::GameObject*> ControlWorldStandIn::GetAllTeammate(engine::GameObject* role) const {
    std::vector<engine::GameObject*> list;
    if (!role) return list;
    if (role->tag == "Player") {
        if (IGameManager* game = IGameManager::Get())
            if (engine::GameObject* player = game->MainPlayerRole()) list.push_back(player);
    } else if (role->tag == "Enemy") {
        for (engine::GameObject* e : EnemyList())
            if (e != role) list.push_back(e);
    }
    return list;
}

bool ControlWorldStandIn::IsRoleBehindAnyBarrier(engine::GameObject* role) const {
    if (!role) return false;
    engine::Vector3 at = role->transform()->position();
    for (engine::GameObject* b : BarrierList()) {
        engine::Vector3 p = b->transform()->position();
        // Both limits must hold, and z plays no part. An offset of (0.6, 0.4) is 0.72 away and
        // counts as behind; (0.3, 0.6) is nearer at 0.67 but fails the vertical limit.
        if (engine::Vector2::Distance(p.XY(), at.XY()) < 1.0f && std::fabs(p.y - at.y) < 0.5f) return true;
    }
    return false;
}

void ControlWorldStandIn::StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                                               AmmunitionType ammunitionType) {
    // Appends in call order and launches nothing.
    throws.push_back({engine::Ref<engine::GameObject>(role), targetPos, ammunitionType});
}
