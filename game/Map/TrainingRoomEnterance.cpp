// Entering the training room once the stay is done.
#include "Map/TrainingRoomEnterance.h"

#include "Map/MapFlowView.h"
#include "Map/MapRaidContext.h"
#include "engine/core/Log.h"

void TrainingRoomEnterance::OnCompleteStay() {
    engine::Log::Info("[MapStayInteractor] OnCompleteStay");
    if (MapFlowView* view = View()) view->PlayCutToAnimation(cutToDuration);
    // The routine waits 1.5 s, less than the 2 s handed to the wipe, so the room is entered before
    // that time is up.
    StartRoutine(PlayEnterSecretServiceAnimation());
}

std::string TrainingRoomEnterance::StayText() const {
    return TargetSecondsText() + "s后进入训练场";
}

engine::Routine TrainingRoomEnterance::PlayEnterSecretServiceAnimation() {
    co_await engine::WaitSeconds(enterWait);
    // Looked up after the wait, so a context that went away meanwhile is not used.
    if (MapRaidContext* raid = MapRaidContext::Find()) raid->EnterTrainingRoom();
}
