/*
 * Answers the map objects' questions and passes on their requests by forwarding to the game
 * controller, the map manager or the tutorial. Nothing is cached: each call looks up its singleton
 * again, so an answer follows whichever instance is current. When that instance is absent, queries
 * give null, false or GameState::none and requests are dropped.
 */
#include "Raid/RaidMapContext.h"

#include <memory>

#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TutorialManager.h"
#include "engine/core/ServiceTable.h"

// The lookup uses the interface type, so any MapRaidContext put in earlier stays, and repeated
// calls add nothing.
void RaidMapContext::PutInto(engine::ServiceTable& table) {
    if (!table.Find<MapRaidContext>()) table.Own<MapRaidContext>(std::make_unique<RaidMapContext>());
}

engine::GameObject* RaidMapContext::MainPlayerRole() const {
    GameManager* game = GameManager::Instance();
    return game ? game->mainPlayerRole().Get() : nullptr;
}

engine::GameObject* RaidMapContext::TeammateRole() const {
    GameManager* game = GameManager::Instance();
    return game ? game->teammateRole().Get() : nullptr;
}

// Callers must allow for GameState::none, which stands in when there is no controller.
GameState RaidMapContext::State() const {
    GameManager* game = GameManager::Instance();
    return game ? game->gameState() : GameState::none;
}

FollowingCamera* RaidMapContext::FollowCamera() const {
    GameManager* game = GameManager::Instance();
    return game ? game->followingCamera().Get() : nullptr;
}

void RaidMapContext::EnterNextGameState(GameState nextGameState) {
    if (GameManager* game = GameManager::Instance()) game->EnterNextGameState(nextGameState);
}

void RaidMapContext::EnterTrainingRoom() {
    if (GameManager* game = GameManager::Instance()) game->EnterTrainingRoom();
}

// The pointer is borrowed from the controller's search state and may be null even while a
// controller exists.
const ContainerData* RaidMapContext::TeammateSearchingContainer() const {
    GameManager* game = GameManager::Instance();
    return game ? game->search.teammateSearchingContainerData : nullptr;
}

// Gives false without a controller, whereas RaidWorld answers the same question with true.
bool RaidMapContext::IsTeammateSearchedContainer() const {
    GameManager* game = GameManager::Instance();
    return game && game->search.isTeammateSearchedContainer;
}

bool RaidMapContext::IsTeammateSearchedBattleReward() const {
    GameManager* game = GameManager::Instance();
    return game && game->search.isTeammateSearchedBattleReward;
}

void RaidMapContext::StartSearchContainer(engine::GameObject* role, ContainerData& containerData) {
    if (GameManager* game = GameManager::Instance()) game->StartSearchContainer(role, containerData);
}

bool RaidMapContext::IsInEncounter() const {
    MapManager* map = MapManager::Instance();
    return map && map->IsInEncounter();
}

void RaidMapContext::TransferToNextMap(int exitIndex) {
    if (MapManager* map = MapManager::Instance()) map->TransferToNextMap(exitIndex);
}

// The result tells whether a map manager took the request, not whether the barrier was really
// destroyed.
bool RaidMapContext::BarrierDestroy(engine::GameObject* barrier) {
    MapManager* map = MapManager::Instance();
    if (!map) return false;
    map->BarrierDestroy(barrier);
    return true;
}

bool RaidMapContext::IsInTutorial() const {
    TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->isInTutorial;
}

void RaidMapContext::CompleteTrainingRoomTutorial() {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->CompleteTrainingRoomTutorial();
}
