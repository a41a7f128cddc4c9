// The raid's answer to what the roles and the battle ask above them: the game controller, the battle
// and the map manager, each found at the time it is asked (nothing answered without it). The first of
// the game controller and the map manager to wake puts one into the scene's table.
#pragma once

#include "Battle/BattleManager.h"
#include "Battle/BattleWorld.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Role/RoleWorld.h"

namespace engine {
class ServiceTable;
}

// One object serves both ports, so roles and the battle get their answers from the same place. It
// holds no state of its own: every override forwards to a singleton, and its fallback for an
// absent one is a neutral value or no action.
class RaidWorld : public RoleWorld, public BattleWorld {
    using Roles = std::vector<engine::GameObject*>;
    // These three may return null, and the result is not kept between calls. Each override
    // therefore has to test it before use.
    static GameManager* Game() { return GameManager::Instance(); }
    static BattleManager* Battle() { return BattleManager::Instance(); }
    static MapManager* Map() { return MapManager::Instance(); }

  public:
    // Puts one into the table under both ports unless one is there; the table keeps it.
    static void PutInto(engine::ServiceTable& table);

    // The game controller.
    bool IsInBattle() const override { return Game() && Game()->IsInBattle(); }
    bool IsRelifing() const override { return Game() && Game()->IsRelifing(); }
    // WarType::none means that no controller is there to ask, so callers should not treat it as a
    // playable kind of raid.
    WarType GetWarType() const override { return Game() ? Game()->warType() : WarType::none; }
    engine::GameObject* MainPlayerRole() const override {
        return Game() ? Game()->MainPlayerRole() : nullptr;
    }
    engine::GameObject* TeammateRole() const override { return Game() ? Game()->TeammateRole() : nullptr; }
    // Not const, unlike the plain queries: the recovery check can show the player a tip when
    // supplies are short, so it is not suited to silent polling.
    bool IsCanRecover() override { return Game() && Game()->IsCanRecover(); }
    bool IsCanRepair() override { return Game() && Game()->IsCanRepair(); }
    // Without a controller the request is dropped and the caller is not told; the same goes for
    // the other void requests in this class.
    void DoRecover(engine::GameObject* role) override {
        if (GameManager* game = Game()) game->DoRecover(role);
    }
    void DoRepair(engine::GameObject* role) override {
        if (GameManager* game = Game()) game->DoRepair(role);
    }
    void ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) override {
        if (GameManager* game = Game()) game->ThrowAmmunition(role, ammunitionType);
    }
    // The result may be a null pointer, not an empty grid, when there is no controller. Callers
    // have to test it before reading items.
    std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(const EnemyConfig& enemyConfig,
                                                                        int containerKind, int containerLevel,
                                                                        int armorLeft, bool isWithoutGun,
                                                                        bool isWithoutAccessories) override {
        if (!Game()) return nullptr;
        return Game()->GenerateEnemyBackpackItemGridEntity(enemyConfig, containerKind, containerLevel,
                                                           armorLeft, isWithoutGun, isWithoutAccessories);
    }
    // Without a game controller the teammate counts as searching and done: it goes for no container.
    bool IsTeammateSearchingContainer() const override {
        return !Game() || Game()->IsTeammateSearchingContainer();
    }
    // The fallback is true here, the reverse of most yes-or-no answers in this class. Changing it
    // to false would tell the teammate that there is still a container to search.
    bool IsTeammateSearchedContainer() const override {
        return !Game() || Game()->IsTeammateSearchedContainer();
    }
    // Also true without a controller, so the battle reward counts as dealt with and nothing waits
    // on it.
    bool IsTeammateSearchedBattleReward() const override {
        return !Game() || Game()->IsTeammateSearchedBattleReward();
    }
    bool IsInTrainingRoom() const override { return Game() && Game()->IsInTrainingRoom(); }
    // Returned by value, so the caller may sort or trim its list freely. The role pointers inside
    // are borrowed and can go stale once a role is destroyed.
    Roles TrainingRoomDummies() const override { return Game() ? Game()->TrainingRoomDummies() : Roles{}; }
    void PauseGame() override {
        if (GameManager* game = Game()) game->PauseGame();
    }
    void ResumeGame() override {
        if (GameManager* game = Game()) game->ResumeGame();
    }

    // The battle.
    DamageResult TakeDamage(const AttackInfo& attackInfo) override {
        BattleManager* battle = Battle();
        return battle ? battle->TakeDamage(attackInfo) : DamageResult{};
    }
    Roles GetAllOpposingCampsRoles(engine::GameObject* role) override {
        BattleManager* battle = Battle();
        return battle ? battle->GetAllOpposingCampsRoles(role) : Roles{};
    }
    // The tag is a view, so the text behind it must stay alive for the whole call. An empty list
    // can mean either that nothing was in range or that there is no battle.
    Roles FindObjectInRange(engine::Vector3 center, float radius, std::string_view tag) override {
        BattleManager* battle = Battle();
        return battle ? battle->FindObjectInRange(center, radius, tag) : Roles{};
    }
    Roles EnemyList() const override { return Battle() ? Battle()->Enemies() : Roles{}; }
    Roles GetAllTeammate(engine::GameObject* role) const override {
        return Battle() ? Battle()->GetAllTeammate(role) : Roles{};
    }
    // Without a battle a role counts as uncovered.
    bool IsRoleBehindAnyBarrier(engine::GameObject* role) const override {
        return Battle() && Battle()->IsRoleBehindAnyBarrier(role);
    }
    void TryToRescue(engine::GameObject* target) override {
        if (BattleManager* battle = Battle()) battle->TryToRescue(target);
    }
    void PauseResuce(engine::GameObject* target) override {
        if (BattleManager* battle = Battle()) battle->PauseResuce(target);
    }
    // Both parameters have the same type, so the compiler won't notice a swap: the rescuer comes
    // first, then the one being rescued.
    void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) override {
        if (BattleManager* battle = Battle()) battle->CompleteResuce(rescuer, target);
    }
    void CheckOnKillAllEnemy() override {
        if (BattleManager* battle = Battle()) battle->CheckOnKillAllEnemy();
    }
    void StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                              AmmunitionType ammunitionType) override {
        if (BattleManager* battle = Battle()) battle->StartThrowAmmunition(role, targetPos, ammunitionType);
    }
    // The thrower and the thrown object also share a type; keep them in this order.
    void OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                           engine::Vector3 landingPoint) override {
        if (BattleManager* battle = Battle()) battle->OnAmmunitionThrow(thrower, thrownObject, landingPoint);
    }

    // The map manager.
    int LevelIndex() const override { return Map() ? Map()->LevelIndex() : 0; }
    bool IsIndoor() const override { return Map() && Map()->IsIndoor(); }
    // Null without a map manager; the pointer is borrowed, so the caller must not delete it.
    const ContainerData* FirstContainerData() const override {
        return Map() ? Map()->FirstContainerData() : nullptr;
    }
    // The shared pointer is taken by value and moved on, which saves a reference count change.
    // Without a map manager the parameter is simply released, and the data die with it if nobody
    // else holds them.
    void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) override {
        if (MapManager* map = Map()) map->AddLootBox(box, std::move(containerData));
    }
    Roles BarrierList() const override { return Map() ? Map()->BarrierList() : Roles{}; }
    // Gives a default-constructed BarrierSprite without a map manager, so callers need no null
    // test.
    BarrierSprite GetBarrierSprite(engine::GameObject* barrier) const override {
        return Map() ? Map()->GetBarrierSprite(barrier) : BarrierSprite{};
    }
    std::vector<MapContainer> ContainerList() const override {
        return Map() ? Map()->ContainerList() : std::vector<MapContainer>{};
    }
    // Callers must test for null before reading the level's settings.
    const LevelConfig* GetCurrentLevelConfig() const override {
        return Map() ? Map()->GetCurrentLevelConfig() : nullptr;
    }
    void ShowAllContainerSearchObj() override {
        if (MapManager* map = Map()) map->ShowAllContainerSearchObj();
    }
    void ShowContainerSearchObj(engine::GameObject* box) override {
        if (MapManager* map = Map()) map->ShowContainerSearchObj(box);
    }
    void HideContainerWall() override {
        if (MapManager* map = Map()) map->HideContainerWall();
    }
    void SetIsInEncounter(bool isInEncounter) override {
        if (MapManager* map = Map()) map->SetIsInEncounter(isInEncounter);
    }
    bool IsExistTeammateWhileEnterMap() const override {
        return Map() && Map()->IsExistTeammateWhileEnterMap();
    }
    // Without a map manager the value is lost, and the getter above keeps answering false even
    // after true was set.
    void SetIsExistTeammateWhileEnterMap(bool isExist) override {
        if (MapManager* map = Map()) map->SetIsExistTeammateWhileEnterMap(isExist);
    }
};
