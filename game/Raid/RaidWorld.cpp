/*
 * Registers one shared RaidWorld object under both ports, unless a RoleWorld is already there.
 */
#include "Raid/RaidWorld.h"

#include <memory>

#include "engine/core/ServiceTable.h"

void RaidWorld::PutInto(engine::ServiceTable& table) {
    if (table.Find<RoleWorld>()) return;
    RaidWorld* world = table.Own(std::make_unique<RaidWorld>());
    table.Put<RoleWorld>(world);
    table.Put<BattleWorld>(world);
}
