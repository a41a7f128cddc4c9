// Stands in for the game controller, the map manager and the UI service until the raid flow lands:
// keeps the few values roles read, heals and repairs any role by the rule for AI roles, and counts
// what roles report (shots, rescues, a lost raid, tips, loot boxes).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataConfig/ContainerConfig.h"
#include "Manager/IGameManager.h"
#include "Manager/IMapManager.h"
#include "Manager/IUIManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaidFlowStandIn : public engine::ComponentOf<RaidFlowStandIn>,
                        public IGameManager,
                        public IMapManager,
                        public IUIManager {
  public:
    bool isInBattle = true;
    bool isRelifing = false;
    WarType warType = WarType::normal;
    int levelIndex = 1;
    bool isIndoor = false;
    engine::Ref<engine::GameObject> mainPlayerRole;
    engine::Ref<engine::GameObject> teammateRole;
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::shared_ptr<ContainerData>>> containerList;
    // What roles reported.
    int failCount = 0;
    int recoverCount = 0;
    int repairCount = 0;
    int shotCount = 0;
    int rescueCount = 0;
    std::vector<std::string> tips;
    bool lastIsWithoutGun = false;
    bool lastIsWithoutAccessories = false;

    void Awake() override;
    void OnDestroy() override;

    bool IsInBattle() const override { return isInBattle; }
    bool IsRelifing() const override { return isRelifing; }
    WarType GetWarType() const override { return warType; }
    engine::GameObject* MainPlayerRole() const override { return mainPlayerRole.Get(); }
    engine::GameObject* TeammateRole() const override { return teammateRole.Get(); }
    void DoRecover(engine::GameObject* role) override;
    void DoRepair(engine::GameObject* role) override;
    void Fail() override { ++failCount; }
    void OnPlayerShotBullet(engine::GameObject* role, int weaponId) override;
    void OnRescue() override { ++rescueCount; }
    std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(const EnemyConfig& enemyConfig,
                                                                        int containerKind, int containerLevel,
                                                                        int armorLeft, bool isWithoutGun,
                                                                        bool isWithoutAccessories) override;

    int LevelIndex() const override { return levelIndex; }
    bool IsIndoor() const override { return isIndoor; }
    const ContainerData* FirstContainerData() const override;
    void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) override;

    void ShowUpTip(std::string_view text, float duration) override;
};
