// Stands in for what the role controls read from the battle, the map and the game controller until
// those land: plain lists of enemies, barriers and containers, the supply answers and the teammate's
// search flags as set values, and a record of the throws asked for. It takes the roles' port in the
// scene's table; what else the roles ask goes to the answer that was there when it woke (a
// RaidFlowStandIn on the same object), or gets the empty answer.
#pragma once

#include <vector>

#include "Role/RoleWorld.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ControlWorldStandIn : public engine::ComponentOf<ControlWorldStandIn>, public RoleWorld {
  public:
    struct Container {
        engine::Ref<engine::GameObject> container;
        int containerConfigId = 1;
        bool isSearched = false;
    };
    struct Throw {
        engine::Ref<engine::GameObject> role;
        engine::Vector3 targetPos;
        AmmunitionType ammunitionType = AmmunitionType::none;
    };

    std::vector<engine::Ref<engine::GameObject>> enemyList;
    std::vector<engine::Ref<engine::GameObject>> barrierList;
    std::vector<Container> containerList;
    bool isCanRecover = true;
    bool isCanRepair = true;
    bool isTeammateSearchingContainer = false;
    bool isTeammateSearchedContainer = true;
    bool isTeammateSearchedBattleReward = true;
    std::vector<Throw> throws;
    int recoverChecks = 0;
    int repairChecks = 0;

    void Awake() override;
    void OnDestroy() override;

    std::vector<engine::GameObject*> BarrierList() const override;
    BarrierSprite GetBarrierSprite(engine::GameObject* barrier) const override;
    std::vector<MapContainer> ContainerList() const override;

    std::vector<engine::GameObject*> EnemyList() const override;
    std::vector<engine::GameObject*> GetAllTeammate(engine::GameObject* role) const override;
    bool IsRoleBehindAnyBarrier(engine::GameObject* role) const override;

    bool IsCanRecover() override {
        ++recoverChecks;
        return isCanRecover;
    }
    bool IsCanRepair() override {
        ++repairChecks;
        return isCanRepair;
    }
    bool IsTeammateSearchingContainer() const override { return isTeammateSearchingContainer; }
    bool IsTeammateSearchedContainer() const override { return isTeammateSearchedContainer; }
    bool IsTeammateSearchedBattleReward() const override { return isTeammateSearchedBattleReward; }

    void StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                              AmmunitionType ammunitionType) override;

    // The rest, passed on.
    bool IsInBattle() const override { return previous && previous->IsInBattle(); }
    bool IsRelifing() const override { return previous && previous->IsRelifing(); }
    WarType GetWarType() const override { return previous ? previous->GetWarType() : WarType::none; }
    engine::GameObject* MainPlayerRole() const override {
        return previous ? previous->MainPlayerRole() : nullptr;
    }
    engine::GameObject* TeammateRole() const override {
        return previous ? previous->TeammateRole() : nullptr;
    }
    void DoRecover(engine::GameObject* role) override;
    void DoRepair(engine::GameObject* role) override;
    void ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) override;
    std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(const EnemyConfig& enemyConfig,
                                                                        int containerKind, int containerLevel,
                                                                        int armorLeft, bool isWithoutGun,
                                                                        bool isWithoutAccessories) override;
    DamageResult TakeDamage(const AttackInfo& attackInfo) override;
    std::vector<engine::GameObject*> GetAllOpposingCampsRoles(engine::GameObject* role) override;
    std::vector<engine::GameObject*> FindObjectInRange(engine::Vector3 center, float radius,
                                                       std::string_view tag) override;
    void TryToRescue(engine::GameObject* target) override;
    void PauseResuce(engine::GameObject* target) override;
    void CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) override;
    void CheckOnKillAllEnemy() override;
    void OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                           engine::Vector3 landingPoint) override;
    int LevelIndex() const override { return previous ? previous->LevelIndex() : 0; }
    bool IsIndoor() const override { return previous && previous->IsIndoor(); }
    const ContainerData* FirstContainerData() const override;
    void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) override;

  private:
    // Lives as long as this one in the fixtures that stack them.
    RoleWorld* previous = nullptr;
};
