// Leaving the training room once the stay is done.
#include "Map/TrainingRoomExit.h"

#include "Raid/GameManager.h"
#include "Raid/TutorialManager.h"
#include "engine/core/Log.h"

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
    return TargetSecondsText() + "s后离开训练场";
}
