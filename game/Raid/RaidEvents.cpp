/*
 * Looks in the scene's service table before creating a set, so listeners and raisers share one
 * instance.
 */
#include "Raid/RaidEvents.h"

#include <memory>

#include "engine/core/Scene.h"

RaidEvents* RaidEvents::Of(engine::Scene* scene) {
    if (!scene) return nullptr;
    engine::ServiceTable& table = scene->GameServices();
    if (RaidEvents* events = table.Find<RaidEvents>()) return events;
    return table.Own(std::make_unique<RaidEvents>());
}
