#include "Raid/RaidWorld.h"

#include <memory>

#include "Battle/BattleManager.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "engine/core/ServiceTable.h"

void RaidWorld::PutInto(engine::ServiceTable& table) {
    if (table.Find<RoleWorld>()) return;
    RaidWorld* world = table.Own(std::make_unique<RaidWorld>());
    table.Put<RoleWorld>(world);
    table.Put<BattleWorld>(world);
}

// ---- the game controller ----

bool RaidWorld::IsInBattle() const {
    GameManager* game = GameManager::Instance();
    return game && game->IsInBattle();
}

bool RaidWorld::IsRelifing() const {
    GameManager* game = GameManager::Instance();
    return game && game->IsRelifing();
}

WarType RaidWorld::GetWarType() const {
    GameManager* game = GameManager::Instance();
    return game ? game->GetWarType() : WarType::none;
}

engine::GameObject* RaidWorld::MainPlayerRole() const {
    GameManager* game = GameManager::Instance();
    return game ? game->MainPlayerRole() : nullptr;
}

engine::GameObject* RaidWorld::TeammateRole() const {
    GameManager* game = GameManager::Instance();
    return game ? game->TeammateRole() : nullptr;
}

bool RaidWorld::IsCanRecover() {
    GameManager* game = GameManager::Instance();
    return game && game->IsCanRecover();
}

bool RaidWorld::IsCanRepair() {
    GameManager* game = GameManager::Instance();
    return game && game->IsCanRepair();
}

void RaidWorld::DoRecover(engine::GameObject* role) {
    if (GameManager* game = GameManager::Instance()) game->DoRecover(role);
}

void RaidWorld::DoRepair(engine::GameObject* role) {
    if (GameManager* game = GameManager::Instance()) game->DoRepair(role);
}

void RaidWorld::ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) {
    if (GameManager* game = GameManager::Instance()) game->ThrowAmmunition(role, ammunitionType);
}

std::shared_ptr<ItemGridEntity> RaidWorld::GenerateEnemyBackpackItemGridEntity(
    const EnemyConfig& enemyConfig, int containerKind, int containerLevel, int armorLeft, bool isWithoutGun,
    bool isWithoutAccessories) {
    GameManager* game = GameManager::Instance();
    if (!game) return nullptr;
    return game->GenerateEnemyBackpackItemGridEntity(enemyConfig, containerKind, containerLevel, armorLeft,
                                                     isWithoutGun, isWithoutAccessories);
}

// Without a game controller the teammate counts as searching and done: it goes for no container.
bool RaidWorld::IsTeammateSearchingContainer() const {
    GameManager* game = GameManager::Instance();
    return !game || game->IsTeammateSearchingContainer();
}

bool RaidWorld::IsTeammateSearchedContainer() const {
    GameManager* game = GameManager::Instance();
    return !game || game->IsTeammateSearchedContainer();
}

bool RaidWorld::IsTeammateSearchedBattleReward() const {
    GameManager* game = GameManager::Instance();
    return !game || game->IsTeammateSearchedBattleReward();
}

bool RaidWorld::IsInTrainingRoom() const {
    GameManager* game = GameManager::Instance();
    return game && game->IsInTrainingRoom();
}

std::vector<engine::GameObject*> RaidWorld::TrainingRoomDummies() const {
    GameManager* game = GameManager::Instance();
    return game ? game->TrainingRoomDummies() : std::vector<engine::GameObject*>{};
}

void RaidWorld::PauseGame() {
    if (GameManager* game = GameManager::Instance()) game->PauseGame();
}

void RaidWorld::ResumeGame() {
    if (GameManager* game = GameManager::Instance()) game->ResumeGame();
}

// ---- the battle ----

DamageResult RaidWorld::TakeDamage(const AttackInfo& attackInfo) {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->TakeDamage(attackInfo) : DamageResult{};
}

std::vector<engine::GameObject*> RaidWorld::GetAllOpposingCampsRoles(engine::GameObject* role) {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->GetAllOpposingCampsRoles(role) : std::vector<engine::GameObject*>{};
}

std::vector<engine::GameObject*> RaidWorld::FindObjectInRange(engine::Vector3 center, float radius,
                                                              std::string_view tag) {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->FindObjectInRange(center, radius, tag) : std::vector<engine::GameObject*>{};
}

std::vector<engine::GameObject*> RaidWorld::EnemyList() const {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->Enemies() : std::vector<engine::GameObject*>{};
}

std::vector<engine::GameObject*> RaidWorld::GetAllTeammate(engine::GameObject* role) const {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->GetAllTeammate(role) : std::vector<engine::GameObject*>{};
}

bool RaidWorld::IsRoleBehindAnyBarrier(engine::GameObject* role) const {
    BattleManager* battle = BattleManager::Instance();
    return battle && battle->IsRoleBehindAnyBarrier(role);
}

void RaidWorld::TryToRescue(engine::GameObject* target) {
    if (BattleManager* battle = BattleManager::Instance()) battle->TryToRescue(target);
}

void RaidWorld::PauseResuce(engine::GameObject* target) {
    if (BattleManager* battle = BattleManager::Instance()) battle->PauseResuce(target);
}

void RaidWorld::CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) {
    if (BattleManager* battle = BattleManager::Instance()) battle->CompleteResuce(rescuer, target);
}

void RaidWorld::CheckOnKillAllEnemy() {
    if (BattleManager* battle = BattleManager::Instance()) battle->CheckOnKillAllEnemy();
}

void RaidWorld::StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                                     AmmunitionType ammunitionType) {
    if (BattleManager* battle = BattleManager::Instance())
        battle->StartThrowAmmunition(role, targetPos, ammunitionType);
}

void RaidWorld::OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                                  engine::Vector3 landingPoint) {
    if (BattleManager* battle = BattleManager::Instance())
        battle->OnAmmunitionThrow(thrower, thrownObject, landingPoint);
}

// ---- the map ----

int RaidWorld::LevelIndex() const {
    MapManager* map = MapManager::Instance();
    return map ? map->LevelIndex() : 0;
}

bool RaidWorld::IsIndoor() const {
    MapManager* map = MapManager::Instance();
    return map && map->IsIndoor();
}

const ContainerData* RaidWorld::FirstContainerData() const {
    MapManager* map = MapManager::Instance();
    return map ? map->FirstContainerData() : nullptr;
}

void RaidWorld::AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) {
    if (MapManager* map = MapManager::Instance()) map->AddLootBox(box, std::move(containerData));
}

std::vector<engine::GameObject*> RaidWorld::BarrierList() const {
    MapManager* map = MapManager::Instance();
    return map ? map->BarrierList() : std::vector<engine::GameObject*>{};
}

BarrierSprite RaidWorld::GetBarrierSprite(engine::GameObject* barrier) const {
    MapManager* map = MapManager::Instance();
    return map ? map->GetBarrierSprite(barrier) : BarrierSprite{};
}

std::vector<MapContainer> RaidWorld::ContainerList() const {
    MapManager* map = MapManager::Instance();
    return map ? map->ContainerList() : std::vector<MapContainer>{};
}

const LevelConfig* RaidWorld::GetCurrentLevelConfig() const {
    MapManager* map = MapManager::Instance();
    return map ? map->GetCurrentLevelConfig() : nullptr;
}

void RaidWorld::ShowAllContainerSearchObj() {
    if (MapManager* map = MapManager::Instance()) map->ShowAllContainerSearchObj();
}

void RaidWorld::ShowContainerSearchObj(engine::GameObject* box) {
    if (MapManager* map = MapManager::Instance()) map->ShowContainerSearchObj(box);
}

void RaidWorld::HideContainerWall() {
    if (MapManager* map = MapManager::Instance()) map->HideContainerWall();
}

void RaidWorld::SetIsInEncounter(bool isInEncounter) {
    if (MapManager* map = MapManager::Instance()) map->SetIsInEncounter(isInEncounter);
}

bool RaidWorld::IsExistTeammateWhileEnterMap() const {
    MapManager* map = MapManager::Instance();
    return map && map->IsExistTeammateWhileEnterMap();
}

void RaidWorld::SetIsExistTeammateWhileEnterMap(bool isExist) {
    if (MapManager* map = MapManager::Instance()) map->SetIsExistTeammateWhileEnterMap(isExist);
}
