// Stands in for what the role controls read from the battle, the map and the game controller until
// those land: plain lists of enemies, barriers and containers, the supply answers and the teammate's
// search flags as set values, and a record of the throws asked for.
#pragma once

#include <vector>

#include "Role/Control/IAmmunitionThrower.h"
#include "Role/Control/IBattleRoster.h"
#include "Role/Control/IGameManagerForControl.h"
#include "Role/Control/IMapObjectLists.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ControlWorldStandIn : public engine::ComponentOf<ControlWorldStandIn>,
                            public IMapObjectLists,
                            public IBattleRoster,
                            public IGameManagerForControl,
                            public IAmmunitionThrower {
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
};
