// The battle, map, tutorial and hub share of the neighbours, reached directly on the scene's services.
#include "Raid/SceneRaidNeighbours.h"

#include "Battle/BattleManager.h"
#include "Map/SecretServiceMap.h"
#include "Map/TrainingRoomMap.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TutorialManager.h"

namespace {

// Answers the raid flow's questions and passes on its orders by fetching the matching scene
// singleton anew on each call. Hub and training-room calls take one more step, through the map
// references that GameManager holds. When a service or map is missing, orders are dropped silently
// and queries give false or 0, so the flow can call in before the scene is complete.
SecretServiceMap* Hub() {
    auto* game = GameManager::Instance();
    return game ? game->secretServiceMap.Get() : nullptr;
}

}  // namespace

// Existence is not enough here: the battle manager must also report itself ready.
bool SceneRaidNeighbours::IsBattleManagerReady() const {
    auto* battle = BattleManager::Instance();
    return battle && battle->IsBattleManagerReady();
}

void SceneRaidNeighbours::SetAppearBossLevelIndex(int levelIndex) {
    if (auto* battle = BattleManager::Instance()) battle->SetAppearBossLevelIndex(levelIndex);
}

void SceneRaidNeighbours::ResetLastAppearBoss() {
    if (auto* battle = BattleManager::Instance()) battle->ResetLastAppearBoss();
}

void SceneRaidNeighbours::CancelBattle() {
    if (auto* battle = BattleManager::Instance()) battle->CancelBattle();
}

void SceneRaidNeighbours::GenerateEnemy() {
    if (auto* battle = BattleManager::Instance()) battle->GenerateEnemy();
}

void SceneRaidNeighbours::GenerateEncounterEnemy() {
    if (auto* battle = BattleManager::Instance()) battle->GenerateEncounterEnemy();
}

// Unlike the battle check, the map manager counts as ready as soon as its instance exists.
bool SceneRaidNeighbours::IsMapManagerReady() const {
    return MapManager::Instance() != nullptr;
}

// A result of 0 alone does not tell a missing map manager from a stored 0; IsMapManagerReady does.
int SceneRaidNeighbours::GetLevelIndex() const {
    auto* map = MapManager::Instance();
    return map ? map->levelIndex : 0;
}

// Writes the field and nothing more. With no map manager the index is lost, and GetLevelIndex goes
// on giving 0.
void SceneRaidNeighbours::SetLevelIndex(int index) {
    if (auto* map = MapManager::Instance()) map->levelIndex = index;
}

int SceneRaidNeighbours::GetMapId() const {
    auto* map = MapManager::Instance();
    return map ? map->currentMapId : 0;
}

void SceneRaidNeighbours::SetMap(int id) {
    if (auto* map = MapManager::Instance()) map->SetMap(id);
}

// With no map manager the raid counts as not being in an encounter.
bool SceneRaidNeighbours::IsInEncounter() const {
    auto* map = MapManager::Instance();
    return map && map->IsInEncounter();
}

void SceneRaidNeighbours::StartWarFog(engine::GameObject* target, float duration, engine::Vector3 offset,
                                      float radius) {
    if (auto* map = MapManager::Instance()) map->StartWarFog(target, duration, offset, radius);
}

// A scene without a tutorial manager answers false, so the player is then treated as not new.
bool SceneRaidNeighbours::CheckIsNewHand() {
    auto* tutorial = TutorialManager::Instance();
    return tutorial && tutorial->CheckIsNewHand();
}

void SceneRaidNeighbours::StartTutorial() {
    if (auto* tutorial = TutorialManager::Instance()) tutorial->StartTutorial();
}

void SceneRaidNeighbours::RefreshTraningRoom() {
    auto* game = GameManager::Instance();
    // A missing GameManager and an empty map reference both end as a null room, so one test covers
    // the two cases.
    if (TrainingRoomMap* room = game ? game->trainingRoomMap.Get() : nullptr) room->RefreshTraningRoom();
}

void SceneRaidNeighbours::ShowAllInteractBtn() {
    if (SecretServiceMap* hub = Hub()) hub->ShowAllInteractBtn();
}

void SceneRaidNeighbours::RenderFacility() {
    if (SecretServiceMap* hub = Hub()) hub->RenderFacility();
}

void SceneRaidNeighbours::RenderCollectionCabinet() {
    if (SecretServiceMap* hub = Hub()) hub->RenderCollectionCabinet();
}

void SceneRaidNeighbours::HideAllInteractBtn() {
    if (SecretServiceMap* hub = Hub()) hub->HideAllInteractBtn();
}
