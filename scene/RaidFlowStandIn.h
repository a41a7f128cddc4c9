// Stands in for the game controller, the map manager and the UI service until the raid flow lands, and
// listens to the overlay's news: keeps the few values roles and the battle read, heals and repairs any role
// by the rule for AI roles, and counts what they report (shots, kills, rescues, a lost raid, tips, dialogs,
// floating numbers, loot boxes). Dialogs stay open until a test answers them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Battle/BattleWorld.h"
#include "DataConfig/ContainerConfig.h"
#include "DataConfig/LevelConfig.h"
#include "Role/RoleWorld.h"
#include "Services/PlayerPrompt.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

// A forward declaration is enough, as this header uses the class only through a pointer.
class BattleManagerStandIn;

// One object serves all three interfaces, so a value set here is seen alike by role and battle
// code. State is public on purpose of direct use: fields are set from outside, and the overrides
// read them at the moment of the call.
class RaidFlowStandIn : public engine::ComponentOf<RaidFlowStandIn>,
                        public RoleWorld,
                        public BattleWorld,
                        public PlayerPrompt {
  public:
    bool isInBattle = true;
    bool isRelifing = false;
    WarType warType = WarType::normal;
    // Counts from 1. With levelConfigs empty, as at the start, even the default 1 has no config
    // and GetCurrentLevelConfig returns null.
    int levelIndex = 1;
    bool isIndoor = false;
    // Null until assigned. It also decides which shots count: shotCount stays at 0 while no player
    // role is set.
    engine::Ref<engine::GameObject> mainPlayerRole;
    engine::Ref<engine::GameObject> teammateRole;
    // Order matters, because FirstContainerData reads the front entry, the first box added.
    // Sharing ownership keeps the data alive here even after the code that added it lets go.
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::shared_ptr<ContainerData>>> containerList;
    // What roles reported.
    int failCount = 0;
    // Counts requests, not successes; repairCount does the same.
    int recoverCount = 0;
    int repairCount = 0;
    int shotCount = 0;
    int rescueCount = 0;
    // Holds texts from both ShowUpTip and ShowPlainUpTip, as the second forwards to the first.
    std::vector<std::string> tips;
    // Like the flag below, describes just the latest backpack request, and reads false before
    // there has been one.
    bool lastIsWithoutGun = false;
    bool lastIsWithoutAccessories = false;
    // Battle-facing values and reports.
    bool isInTrainingRoom = false;
    // May hold references to destroyed dummies; TrainingRoomDummies leaves those out, and
    // BarrierList treats barrierList the same way.
    std::vector<engine::Ref<engine::GameObject>> trainingRoomDummies;
    std::vector<LevelConfig> levelConfigs;  // by level index from 1; none beyond
    std::vector<engine::Ref<engine::GameObject>> barrierList;
    bool isInEncounter = false;
    bool isExistTeammateWhileEnterMap = false;
    // Goes one way: HideContainerWall clears it and no method here sets it again, so a reused
    // component needs it reset by hand.
    bool isContainerWallShown = true;
    int showAllSearchObjCount = 0;
    // One entry per call, so asking twice for the same box gives two entries.
    std::vector<engine::Ref<engine::GameObject>> shownSearchObjBoxes;
    // One booked kill. The last member takes the throwable passed with the event, so it tells what
    // kind of ammunition the kill was booked under.
    struct Kill {
        int level;
        EnemyType enemyType;
        AmmunitionType ammunitionType;
    };
    std::vector<Kill> kills;
    std::vector<std::pair<int, EnemyType>> assists;
    int pauseCount = 0;
    int resumeCount = 0;
    int flashBombCount = 0;
    // Filled by ThrowAmmunition alone. StartThrowAmmunition goes to the battle manager and leaves
    // no entry.
    std::vector<std::pair<engine::Ref<engine::GameObject>, AmmunitionType>> throws;
    // Has a value from ShowConfirmDialog until HideConfirmDialog. A new request replaces one still
    // open.
    std::optional<ConfirmRequest> confirmDialog;
    // Keeps the button's callback with the texts, so whoever answers the dialog can run it; no
    // method here does.
    struct Notice {
        std::string title;
        std::string content;
        std::string buttonText;
        float contentWidth;
        std::function<void()> onButton;
    };
    // The methods here only assign it. After an answer it still holds the old notice until outside
    // code resets it or another notice arrives.
    std::optional<Notice> noticeDialog;
    // Every title shown, including those whose dialog has since been replaced, so a sequence of
    // notices can be checked.
    std::vector<std::string> noticeTitles;
    struct JumpTextShown {
        std::string text;
        uint32_t rgba;
        engine::Vector3 position;
    };
    std::vector<JumpTextShown> jumpTexts;
    // The enemy that joined, paired with whether it is a boss.
    std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> hpBars;

    void Awake() override;
    void OnDestroy() override;

    bool IsInBattle() const override { return isInBattle; }
    bool IsRelifing() const override { return isRelifing; }
    WarType GetWarType() const override { return warType; }
    engine::GameObject* MainPlayerRole() const override { return mainPlayerRole.Get(); }
    engine::GameObject* TeammateRole() const override { return teammateRole.Get(); }
    // Fixed at false, as is IsCanRepair, whatever the player's state. DoRecover and DoRepair don't
    // ask them, so a direct call still heals or repairs.
    bool IsCanRecover() override { return false; }
    bool IsCanRepair() override { return false; }
    void DoRecover(engine::GameObject* role) override;
    void DoRepair(engine::GameObject* role) override;
    // Records the request and stops there: no object is thrown and no ammunition is used up.
    void ThrowAmmunition(engine::GameObject* role, AmmunitionType ammunitionType) override {
        throws.emplace_back(role, ammunitionType);
    }
    std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(const EnemyConfig& enemyConfig,
                                                                        int containerKind, int containerLevel,
                                                                        int armorLeft, bool isWithoutGun,
                                                                        bool isWithoutAccessories) override;
    // This and the two below report the teammate's searching as under way and already done, so
    // code waiting for it goes on at once.
    bool IsTeammateSearchingContainer() const override { return true; }
    bool IsTeammateSearchedContainer() const override { return true; }
    bool IsTeammateSearchedBattleReward() const override { return true; }
    bool IsInTrainingRoom() const override { return isInTrainingRoom; }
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

    int LevelIndex() const override { return levelIndex; }
    bool IsIndoor() const override { return isIndoor; }
    const ContainerData* FirstContainerData() const override;
    void AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) override;
    std::vector<engine::GameObject*> BarrierList() const override;
    BarrierSprite GetBarrierSprite(engine::GameObject* barrier) const override;
    // Always empty, whatever the containerList field holds. Boxes added through AddLootBox are not
    // reported here.
    std::vector<MapContainer> ContainerList() const override { return {}; }
    const LevelConfig* GetCurrentLevelConfig() const override;
    void ShowAllContainerSearchObj() override { ++showAllSearchObjCount; }
    void ShowContainerSearchObj(engine::GameObject* box) override { shownSearchObjBoxes.emplace_back(box); }
    void HideContainerWall() override { isContainerWallShown = false; }
    void SetIsInEncounter(bool value) override { isInEncounter = value; }
    bool IsExistTeammateWhileEnterMap() const override { return isExistTeammateWhileEnterMap; }
    void SetIsExistTeammateWhileEnterMap(bool value) override { isExistTeammateWhileEnterMap = value; }

    void ShowUpTip(const std::string& text, float duration) override;
    void ShowPlainUpTip(const std::string& text, float duration) override { ShowUpTip(text, duration); }
    void ShowNotice(const std::string& title, const std::string& text) override;
    void ShowConfirmDialog(ConfirmRequest request) override { confirmDialog = std::move(request); }
    void HideConfirmDialog() override { confirmDialog.reset(); }
    void ShowNoticeDialog(const std::string& title, const std::string& content, const std::string& buttonText,
                          float contentWidth, std::function<void()> onButton) override;

  private:
    BattleManagerStandIn* BattleStandIn() const;
};
