// Leaving the training room once the stay is done.
#include "Map/TrainingRoomExit.h"

#include "Map/MapRaidContext.h"
#include "engine/core/Log.h"

void TrainingRoomExit::OnCompleteStay() {
    engine::Log::Info("[MapStayInteractor] OnCompleteStay");
    MapRaidContext* raid = MapRaidContext::Find();
    // The stay is already counted as done, so without a raid context nothing more happens until
    // the player walks out and in again.
    if (!raid) return;
    if (raid->IsInTutorial())
        raid->CompleteTrainingRoomTutorial();
    else
        raid->EnterNextGameState(GameState::mainMenu);
}

std::string TrainingRoomExit::StayText() const {
    return TargetSecondsText() + "s后离开训练场";
}
