// The exit counts its own 2 s, apart from the raid exits' 3 s and 15 s.
#include "Map/TrainingRoomExit.h"

#include <cstdio>

#include "Manager/GameManager.h"
#include "Manager/MapFlowView.h"
#include "Manager/TutorialManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void TrainingRoomExit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    engine::Log::Info("[MapStayInteractor] OnTriggerEnter2D");
    stayTime = 0.0f;
    isStaying = true;
    if (MapFlowView* view = View()) view->ShowProgressBar(0.0f, targetStayTime, StayText());
}

void TrainingRoomExit::StayUpdate() {
    // Once per stay: the count rests at its target until the player walks out and in again.
    if (!isStaying || stayTime >= targetStayTime) return;
    stayTime += engine::Time::deltaTime();
    MapFlowView* view = View();
    if (view) view->ShowProgressBar(stayTime, targetStayTime, StayText());
    if (stayTime >= targetStayTime) {
        // The menu or the notice comes over a player still standing here: the bar goes with the stay.
        if (view) view->HideProgressBar();
        OnCompleteStay();
    }
}

void TrainingRoomExit::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsMainPlayer(other)) return;
    engine::Log::Info("[MapStayInteractor] OnTriggerExit2D");
    stayTime = 0.0f;
    isStaying = false;
    if (MapFlowView* view = View()) view->HideProgressBar();
}

void TrainingRoomExit::OnCompleteStay() {
    engine::Log::Info("[MapStayInteractor] OnCompleteStay");
    auto* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->isInTutorial) {
        tutorial->CompleteTrainingRoomTutorial();
    } else if (auto* game = GameManager::Instance()) {
        game->EnterNextGameState(GameState::mainMenu);
    }
}

std::string TrainingRoomExit::StayText() const {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(targetStayTime));
    return std::string(seconds) + "s后离开训练场";
}
