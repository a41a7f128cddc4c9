// The raid's answer to what the roles and the battle ask above them: the game controller, the battle
// and the map manager, each found at the time it is asked (nothing answered without it). The first of
// the game controller and the map manager to wake puts one into the scene's table; it hears the
// roles' and the battle's news for the game controller.
#pragma once

#include "Battle/BattleWorld.h"
#include "Role/RoleWorld.h"

namespace engine {
class ServiceTable;
}

class RaidWorld : public RoleWorld, public BattleWorld {
  public:
    bool IsInBattle() const override;
    bool IsRelifing() const override;
    WarType GetWarType() const override;
    engine::GameObject* MainPlayerRole() const override;
    engine::GameObject* TeammateRole() const override;
    bool IsCanRecover() override;
    bool IsCanRepair() override;
    void DoRecover(engine::GameObject* role) override;
    void DoRepair(engine::GameObject* role) override;
    void ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) override;
    std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(const EnemyConfig& enemyConfig,
                                                                        int containerKind, int containerLevel,
                                                                        int armorLeft, bool isWithoutGun,
                                                                        bool isWithoutAccessories) override;
    bool IsTeammateSearchingContainer() const override;
    bool IsTeammateSearchedContainer() const override;
    bool IsTeammateSearchedBattleReward() const override;
    bool IsInTrainingRoom() const override;
    std::vector<engine::GameObject*> TrainingRoomDummies() const override;
    void PauseGame() override;
    void ResumeGame() override;

    DamageResult TakeDamage(const AttackInfo& attackInfo) override;
    std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* role) override;
    std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                       std::string_view tag) override;
    std::vector<engine::GameObject*> EnemyList() const override;
    std::vector<engine::GameObject*> GetAllTeammate(engine::GameObject* role) const override;
    bool IsRoleBehindAnyBarrier(engine::GameObject* role) const override;
    void TryToRescue(engine::GameObject* target) override;
    void PauseResuce(engine::GameObject* target) override;
    void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) override;
    void CheckOnKillAllEnemy() override;
    void StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                              AmmunitionType ammunitionType) override;
    void OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                           engine::Vector3 landingPoint) override;

    int LevelIndex() const override;
    bool IsIndoor() const override;
    const ContainerData* FirstContainerData() const override;
    void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) override;
    std::vector<engine::GameObject*> BarrierList() const override;
    BarrierSprite GetBarrierSprite(engine::GameObject* barrier) const override;
    std::vector<MapContainer> ContainerList() const override;
    const LevelConfig* GetCurrentLevelConfig() const override;
    void ShowAllContainerSearchObj() override;
    void ShowContainerSearchObj(engine::GameObject* box) override;
    void HideContainerWall() override;
    void SetIsInEncounter(bool isInEncounter) override;
    bool IsExistTeammateWhileEnterMap() const override;
    void SetIsExistTeammateWhileEnterMap(bool isExist) override;

    // Puts one into the table under both ports unless one is there; the table keeps it.
    static void PutInto(engine::ServiceTable& table);
};
