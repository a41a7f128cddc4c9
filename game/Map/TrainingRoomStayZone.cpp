// The doors count their own 2 s, apart from the raid exits' 3 s and 15 s.
#include "Map/TrainingRoomStayZone.h"

#include <cstdio>

#include "Map/MapFlowView.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void TrainingRoomStayZone::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    engine::Log::Info("[MapStayInteractor] OnTriggerEnter2D");
    stayTime = 0.0f;
    isStaying = true;
    if (MapFlowView* view = View()) view->ShowProgressBar(0.0f, targetStayTime, StayText());
}

void TrainingRoomStayZone::StayUpdate() {
    // Once per stay: the count rests at its target until the player walks out and in again.
    if (!isStaying || stayTime >= targetStayTime) return;
    stayTime += engine::Time::deltaTime();
    MapFlowView* view = View();
    if (view) view->ShowProgressBar(stayTime, targetStayTime, StayText());
    if (stayTime >= targetStayTime) {
        // What the door does next (the wipe, the menu, the notice) comes over a player who may still
        // stand here: the bar goes with the stay.
        if (view) view->HideProgressBar();
        OnCompleteStay();
    }
}

void TrainingRoomStayZone::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    engine::Log::Info("[MapStayInteractor] OnTriggerExit2D");
    stayTime = 0.0f;
    isStaying = false;
    if (MapFlowView* view = View()) view->HideProgressBar();
}

std::string TrainingRoomStayZone::TargetSecondsText() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(targetStayTime));
    return seconds;
}
