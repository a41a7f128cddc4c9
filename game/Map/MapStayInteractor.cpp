// Counting a stay in game time, with the shared progress bar.
#include "Map/MapStayInteractor.h"

#include <cstdio>

#include "Map/MapFlowView.h"
#include "Map/MapRaidContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace {

// The shortest decimal form of a number of seconds: 3, 15, 2.5.
std::string SecondsText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

}  // namespace

float MapStayInteractor::TargetStayTime() const {
    MapRaidContext* raid = MapRaidContext::Find();
    return raid && raid->IsInEncounter() ? encounterStayTime : normalStayTime;
}

std::string MapStayInteractor::StayText() const {
    return SecondsText(TargetStayTime()) + "s后撤离";
}

bool MapStayInteractor::IsMainPlayer(const engine::Collider2D& other) {
    MapRaidContext* raid = MapRaidContext::Find();
    engine::GameObject* player = raid ? raid->MainPlayerRole() : nullptr;
    if (!player) return false;
    // The role's colliders may sit on its child objects.
    for (engine::Transform* t = other.gameObject()->transform(); t; t = t->parent())
        if (t->gameObject() == player) return true;
    return false;
}

MapFlowView* MapStayInteractor::View() {
    return MapFlowView::Find();
}

void MapStayInteractor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    stayTime = 0.0f;
    isStaying = true;
    isCompleteStay = false;
    if (MapFlowView* view = View()) view->ShowProgressBar(0.0f, TargetStayTime(), StayText());
}

void MapStayInteractor::StayUpdate() {
    if (!isStaying || isCompleteStay) return;
    float target = TargetStayTime();
    if (stayTime < target) {
        stayTime += engine::Time::deltaTime();
        if (MapFlowView* view = View()) view->ShowProgressBar(stayTime, target, StayText());
    }
    // Checked apart from the count: an encounter that ends mid-stay lowers the target below the time
    // already stood, and the stay must still complete.
    if (stayTime >= target) {
        isCompleteStay = true;
        if (MapFlowView* view = View()) view->HideProgressBar();
        OnCompleteStay();
    }
}

void MapStayInteractor::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    stayTime = 0.0f;
    isStaying = false;
    isCompleteStay = false;
    if (MapFlowView* view = View()) view->HideProgressBar();
}

void MapStayInteractor::OnCompleteStay() {
    if (MapRaidContext* raid = MapRaidContext::Find()) raid->TransferToNextMap(1);
}
