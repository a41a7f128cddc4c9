// The entrance counts its own 2 s, apart from the raid exits' 3 s and 15 s.
#include "Map/TrainingRoomEnterance.h"

#include <cstdio>

#include "Manager/GameManager.h"
#include "Manager/MapFlowView.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void TrainingRoomEnterance::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    engine::Log::Info("[MapStayInteractor] OnTriggerEnter2D");
    stayTime = 0.0f;
    isStaying = true;
    if (MapFlowView* view = View()) view->ShowProgressBar(0.0f, targetStayTime, StayText());
}

void TrainingRoomEnterance::StayUpdate() {
    // Once per stay: the count rests at its target until the player walks out and in again.
    if (!isStaying || stayTime >= targetStayTime) return;
    stayTime += engine::Time::deltaTime();
    MapFlowView* view = View();
    if (view) view->ShowProgressBar(stayTime, targetStayTime, StayText());
    if (stayTime >= targetStayTime) {
        // The player is taken away by the door, not by walking out: the bar goes with the stay.
        if (view) view->HideProgressBar();
        OnCompleteStay();
    }
}

void TrainingRoomEnterance::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    engine::Log::Info("[MapStayInteractor] OnTriggerExit2D");
    stayTime = 0.0f;
    isStaying = false;
    if (MapFlowView* view = View()) view->HideProgressBar();
}

void TrainingRoomEnterance::OnCompleteStay() {
    engine::Log::Info("[MapStayInteractor] OnCompleteStay");
    if (MapFlowView* view = View()) view->PlayCutToAnimation(cutToDuration);
    StartRoutine(PlayEnterSecretServiceAnimation());
}

std::string TrainingRoomEnterance::StayText() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(targetStayTime));
    return std::string(seconds) + "s后进入训练场";
}

engine::Routine TrainingRoomEnterance::PlayEnterSecretServiceAnimation() {
    co_await engine::WaitSeconds(enterWait);
    if (auto* game = GameManager::Instance()) game->EnterTrainingRoom();
}
