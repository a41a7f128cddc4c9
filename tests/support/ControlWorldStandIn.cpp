/*
 * Takes over the scene's RoleWorld entry on waking and keeps the one it found there as the
 * fallback. Questions about enemies, barriers and containers are answered from the lists a test
 * fills, read afresh at each call, so changes to them show at once. Other calls are passed to the
 * fallback, and without one they do nothing or return an empty result. The two sources are not
 * merged: an object put in a list here is not thereby known to the fallback.
 */
#include "support/ControlWorldStandIn.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

void ControlWorldStandIn::Awake() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    // Must come before Put: looked up afterwards, the entry would be this object itself, and each
    // passed-on call would call itself without end.
    previous = services.Find<RoleWorld>();
    services.Put<RoleWorld>(this, this);
}

void ControlWorldStandIn::OnDestroy() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    // Names the same pointer that Awake put in the table.
    services.Remove<RoleWorld>(this);
}

// Entries whose reference gives null are left out, so callers can use each pointer unchecked; the
// order of the list is kept.
std::vector<engine::GameObject*> ControlWorldStandIn::BarrierList() const {
    std::vector<engine::GameObject*> list;
    for (const auto& b : barrierList)
        if (b.Get()) list.push_back(b.Get());
    return list;
}

BarrierSprite ControlWorldStandIn::GetBarrierSprite(engine::GameObject* barrier) const {
    return BarrierSprite::Of(barrier);
}

std::vector<MapContainer> ControlWorldStandIn::ContainerList() const {
    std::vector<MapContainer> list;
    for (const Container& c : containerList) {
        engine::GameObject* object = c.container.Get();
        if (!object) continue;
        // The entry is a copy made for this call: marking it searched does not change
        // containerList.
        MapContainer entry{object, c.containerConfigId, c.isSearched, object->transform()->position()};
        // A container without this child keeps the entry's default searchPoint.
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

// Goes by the tag of the role. A "Player" gets the main player, even when that is the one asking;
// an "Enemy" gets the listed enemies without itself; other tags and null get an empty list.
std::vector<engine::GameObject*> ControlWorldStandIn::GetAllTeammate(engine::GameObject* role) const {
    std::vector<engine::GameObject*> list;
    if (!role) return list;
    if (role->tag == "Player") {
        if (engine::GameObject* player = MainPlayerRole()) list.push_back(player);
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
        // Both limits must hold, and z does not count. With the barrier at (0, 0), a role at (0.8,
        // 0.4) is about 0.89 away and counts as behind it; one at (0.3, 0.6) is nearer, but its y
        // differs by more than 0.5.
        if (engine::Vector2::Distance(p.XY(), at.XY()) < 1.0f && std::fabs(p.y - at.y) < 0.5f) return true;
    }
    return false;
}

// Only records the request, in call order, for a test to read; nothing is thrown and the fallback
// is not told. ThrowAmmunition, in contrast, is passed on.
void ControlWorldStandIn::StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                                               AmmunitionType ammunitionType) {
    throws.push_back({engine::Ref<engine::GameObject>(role), targetPos, ammunitionType});
}

void ControlWorldStandIn::DoRecover(engine::GameObject* role) {
    if (previous) previous->DoRecover(role);
}

void ControlWorldStandIn::DoRepair(engine::GameObject* role) {
    if (previous) previous->DoRepair(role);
}

void ControlWorldStandIn::ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) {
    if (previous) previous->ThrowAmmunition(role, ammunitionType);
}

std::shared_ptr<ItemGridEntity> ControlWorldStandIn::GenerateEnemyBackpackItemGridEntity(
    const EnemyConfig& enemyConfig, int containerKind, int containerLevel, int armorLeft, bool isWithoutGun,
    bool isWithoutAccessories) {
    // Without a fallback there is no backpack to build, so callers must be ready for null.
    if (!previous) return nullptr;
    return previous->GenerateEnemyBackpackItemGridEntity(enemyConfig, containerKind, containerLevel,
                                                         armorLeft, isWithoutGun, isWithoutAccessories);
}

DamageResult ControlWorldStandIn::TakeDamage(const AttackInfo& attackInfo) {
    return previous ? previous->TakeDamage(attackInfo) : DamageResult{};
}

// Comes from the fallback alone, so enemyList has no say here, unlike in EnemyList and
// GetAllTeammate.
std::vector<engine::GameObject*> ControlWorldStandIn::GetAllOpposingCampsRoles(engine::GameObject* role) {
    return previous ? previous->GetAllOpposingCampsRoles(role) : std::vector<engine::GameObject*>{};
}

std::vector<engine::GameObject*> ControlWorldStandIn::FindObjectInRange(engine::Vector3 center, float radius,
                                                                        std::string_view tag) {
    return previous ? previous->FindObjectInRange(center, radius, tag) : std::vector<engine::GameObject*>{};
}

void ControlWorldStandIn::TryToRescue(engine::GameObject* target) {
    if (previous) previous->TryToRescue(target);
}

void ControlWorldStandIn::PauseResuce(engine::GameObject* target) {
    if (previous) previous->PauseResuce(target);
}

void ControlWorldStandIn::CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) {
    if (previous) previous->CompleteResuce(rescuer, target);
}

void ControlWorldStandIn::CheckOnKillAllEnemy() {
    if (previous) previous->CheckOnKillAllEnemy();
}

void ControlWorldStandIn::OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                                            engine::Vector3 landingPoint) {
    if (previous) previous->OnAmmunitionThrow(thrower, thrownObject, landingPoint);
}

// Not taken from containerList, whose entries hold a config id and no ContainerData.
const ContainerData* ControlWorldStandIn::FirstContainerData() const {
    return previous ? previous->FirstContainerData() : nullptr;
}

void ControlWorldStandIn::AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) {
    if (previous) previous->AddLootBox(box, std::move(containerData));
}
