// Only the main player's role opens and closes the hub's panels.
#include "Map/InteractionArea.h"

#include "Map/MapRaidContext.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace {

bool IsMainPlayer(const engine::Collider2D& other) {
    MapRaidContext* raid = MapRaidContext::Find();
    engine::GameObject* player = raid ? raid->MainPlayerRole() : nullptr;
    if (!player) return false;
    for (const engine::Transform* t = other.gameObject()->transform(); t; t = t->parent())
        if (t->gameObject() == player) return true;
    return false;
}

void RunAll(const std::vector<std::function<void()>>& actions) {
    // A handler may register another; the walk keeps to the list as it stood.
    std::vector<std::function<void()>> snapshot = actions;
    for (auto& action : snapshot)
        if (action) action();
}

}  // namespace

void InteractionArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsMainPlayer(other)) RunAll(enterAction);
}

void InteractionArea::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsMainPlayer(other)) RunAll(exitAction);
}
