#include "support/ControlWorldStandIn.h"

#include <cmath>

#include "Role/IGameManager.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

void ControlWorldStandIn::Awake() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    services.Put<IMapObjectLists>(this, this);
    services.Put<IBattleRoster>(this, this);
    services.Put<IGameManagerForControl>(this, this);
    services.Put<IAmmunitionThrower>(this, this);
}

void ControlWorldStandIn::OnDestroy() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    services.Remove<IMapObjectLists>(this);
    services.Remove<IBattleRoster>(this);
    services.Remove<IGameManagerForControl>(this);
    services.Remove<IAmmunitionThrower>(this);
}

std::vector<engine::GameObject*> ControlWorldStandIn::BarrierList() const {
    std::vector<engine::GameObject*> list;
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

std::vector<engine::GameObject*> ControlWorldStandIn::GetAllTeammate(engine::GameObject* role) const {
    std::vector<engine::GameObject*> list;
    if (!role) return list;
    if (role->tag == "Player") {
        if (IGameManager* game = FindPort<IGameManager>(*this))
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
        if (engine::Vector2::Distance(p.XY(), at.XY()) < 1.0f && std::fabs(p.y - at.y) < 0.5f) return true;
    }
    return false;
}

void ControlWorldStandIn::StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                                               AmmunitionType ammunitionType) {
    throws.push_back({engine::Ref<engine::GameObject>(role), targetPos, ammunitionType});
}
