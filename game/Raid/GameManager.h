// The game controller: the start-up order, the seven game states, the login hand-over, the hub and
// training room entries, and the raid from start to settlement with its revive, statistics, bullet
// bill, healing and repair. It calls the map, the battle, the tutorial and the hub directly; the
// interface is reached through its ports (RaidFlowView, PlayerPrompt) and told through RaidEvents, the
// roles through the PlayerRoleLink it is given.
//
// Its sections with a job of their own are its members: settlement (RaidSettlement), revive
// (RaidRevive), heal and repair (RaidRecovery), container searches (RaidContainerSearch), the
// loadout (RaidLoadout).
//
// Index: start-up and states | raid start and end | revive | kills | bullets | loadout | heal and
// repair | search | teammate matching.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Camera/FollowingCamera.h"
#include "DataConfig/EnemyConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/WarType.h"
#include "Raid/GameManagerInventoryContext.h"
#include "Raid/RaidContainerSearch.h"
#include "Raid/RaidEvents.h"
#include "Raid/RaidLoadout.h"
#include "Raid/RaidRecovery.h"
#include "Raid/RaidRevive.h"
#include "Raid/RaidSettlement.h"
#include "Save/UsedBulletRecordDict.h"
#include "Save/WarInfo.h"
#include "Services/GameState.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class RaidFlowView;
class HeroSkeletonUIController;
class WeaponPropertyData;
class ArmorPropertyData;
class BackpackPropertyData;
class PlayerRoleLink;
class ContainerData;
class ItemGridEntity;
class RoleProperty;
class BuffMoudle;
class SecretServiceMap;
class TrainingRoomMap;

// The roles and the battle reach it through the raid's answer to their ports (RaidWorld); it books the
// kills, assists and rescues the battle tells of and the shots, falls and flashes the roles tell of.
class GameManager : public engine::ComponentOf<GameManager, SceneSingleton<GameManager>> {
  public:
    static constexpr int firstMapId = 5;
    static constexpr int lowCoinLimit = 10000;
    static constexpr int relifeCountdownSeconds = 3;

    // What the scene hands over before Start: the two roles, the raid's camera, the hub and the
    // training room.
    const engine::Ref<engine::GameObject>& mainPlayerRole() const { return mainPlayerRole_; }
    const engine::Ref<engine::GameObject>& teammateRole() const { return teammateRole_; }
    const engine::Ref<FollowingCamera>& followingCamera() const { return followingCamera_; }
    const engine::Ref<SecretServiceMap>& secretServiceMap() const { return secretServiceMap_; }
    const engine::Ref<TrainingRoomMap>& trainingRoomMap() const { return trainingRoomMap_; }
    void SetRoles(engine::GameObject* mainPlayer, engine::GameObject* teammate) {
        mainPlayerRole_ = engine::Ref<engine::GameObject>(mainPlayer);
        teammateRole_ = engine::Ref<engine::GameObject>(teammate);
    }
    void SetFollowingCamera(FollowingCamera* camera) { followingCamera_ = camera; }
    void SetSecretServiceMap(SecretServiceMap* hub);
    void SetTrainingRoomMap(TrainingRoomMap* room);

    // The raid's record, its pain relief left (in levels), how it ended, and the teammate offered.
    const std::optional<WarInfo>& warInfo() const { return warInfo_; }
    int relievePainCount() const { return relievePainCount_; }
    bool isSucceedEvacuate() const { return isSucceedEvacuate_; }
    const std::optional<EnemyConfig>& matchTeammateConfig() const { return matchTeammateConfig_; }
    // The painkiller question's answer: levels of relief gained.
    void GainRelievePain(int levels) { relievePainCount_ += levels; }
    void OfferTeammate(const EnemyConfig& teammate) { matchTeammateConfig_ = teammate; }

    // Its sections with a job of their own.
    RaidSettlement settlement{*this};
    RaidRevive revive{*this};
    RaidRecovery recovery{*this};
    RaidContainerSearch search{*this};
    RaidLoadout loadout{*this};

    // The raid the player picks: difficulty, alone or with a teammate, ranked, quick search. The raid
    // choice and the tutorial's last lesson choose; the raid start keeps the choice for the next visit.
    WarType warType() const { return warType_; }
    bool isSolo() const { return isSolo_; }
    bool isRanked() const { return isRanked_; }
    bool isQuickSearch() const { return isQuickSearch_; }
    void ChooseWarType(WarType chosen) { warType_ = chosen; }
    void ChooseSolo(bool chosen) { isSolo_ = chosen; }
    void ChooseRanked(bool chosen) { isRanked_ = chosen; }
    void ChooseQuickSearch(bool chosen) { isQuickSearch_ = chosen; }

    // The interfaces this controller works through; set by the scene before Start (or by tests).
    void SetPlayerRoleLink(std::shared_ptr<PlayerRoleLink> newRole) { role = std::move(newRole); }
    // The interface's answer in the scene's service table, or nullptr (nothing is shown).
    RaidFlowView* View() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Start-up and states.
    engine::Routine WaitAllManagerSuccessLoad();
    void Test();
    void EnterNextGameState(GameState nextGameState);
    void EnterState(GameState state);
    void ExitState(GameState state);
    void OnSuccessLogin();
    void EnterTrainingRoom();
    void EnterSecretService();
    void PauseGame();
    void ResumeGame();
    bool IsStartupFinished() const { return isStartupFinished; }
    GameState gameState() const { return gameState_; }
    // A screen laid out without playing up to it (the samples, tests): the state without its entry
    // and exit work, the bullet level without its checks, a bill so far, a raid's end and record.
    void PutInState(GameState state) { gameState_ = state; }
    void PutBulletLevel(int level) { bulletLevel_ = level; }
    void PutBulletCost(int cost) { bulletCost_ = cost; }
    void PutSettlement(bool isEvacuated, const WarInfo& war) {
        isSucceedEvacuate_ = isEvacuated;
        warInfo_ = war;
    }

    // What the roles and their controls read.
    bool IsInBattle() const { return gameState_ == GameState::battle; }
    bool IsRelifing() const { return revive.isRelifing; }
    engine::GameObject* MainPlayerRole() const { return mainPlayerRole_.Get(); }
    engine::GameObject* TeammateRole() const { return teammateRole_.Get(); }
    bool IsTeammateSearchingContainer() const { return search.teammateSearchingContainerData != nullptr; }
    bool IsTeammateSearchedContainer() const { return search.isTeammateSearchedContainer; }
    bool IsTeammateSearchedBattleReward() const { return search.isTeammateSearchedBattleReward; }

    // Raid start and end.
    void StartGame();
    void ConsumeRelievePainCount();
    void Fail();
    void Evacuate();
    void GameSettlement();
    void OnBringOutItem(int bringOutItemPrice);
    void Relife();

    // Kills, assists, rescues, the flash bomb.
    void OnKillEnemy(int enemyLevel, EnemyType enemyType, AmmunitionType ammunitionType);
    void OnAssistKillEnemy(int enemyLevel, EnemyType enemyType);
    void OnRescue();
    void FlashBomb();
    bool IsInTrainingRoom() const { return gameState_ == GameState::trainingRoom; }
    std::vector<engine::GameObject*> TrainingRoomDummies() const;
    void ThrowAmmunition(engine::GameObject* userObj, AmmunitionType ammunitionType);

    // Control and bullets: the level in use, its price a shot, the raid's bill and its list, the
    // throwable kind the interface holds for throwing.
    int bulletLevel() const { return bulletLevel_; }
    int bulletPrice() const { return bulletPrice_; }
    int bulletCost() const { return bulletCost_; }
    const UsedBulletRecordDict& usedBulletRecordDict() const { return usedBulletRecordDict_; }
    AmmunitionType currentAmmunitionType() const { return currentAmmunitionType_; }
    void SelectAmmunition(AmmunitionType ammunitionType) { currentAmmunitionType_ = ammunitionType; }
    // Auto-aim bought for this raid (switched on with it), and the player's switch; a revive switches it
    // back on when both hold.
    bool isWatchedAutoAimAd() const { return isWatchedAutoAimAd_; }
    bool isUsingAutoAim() const { return isUsingAutoAim_; }
    void GrantAutoAim() { isWatchedAutoAimAd_ = isUsingAutoAim_ = true; }
    void NoteAutoAimSwitched(bool isOn) { isUsingAutoAim_ = isOn; }
    void StartPlayerRoleControl();
    void StopPlayerRoleControl();
    void OnPlayerShotBullet(engine::GameObject* shooter, int weaponId);
    void SetBulletLevel(int newBulletLevel);
    void CheckBulletLevel();
    void SettlementBulletCost();
    // Pays the raid's bullet bill with `coins` (nothing is taken when short); the bill and its records
    // are cleared either way.
    void PayBulletCost(int64_t coins);

    // Loadout.
    void SwitchWeapon();
    void SynArmor();
    void RefreshMainPlayerRoleAppearanceAndProperty();
    // A menu hero figure in the live gear and the player's body; the raid choice's teammate figure
    // takes SetRoleUIAppearance alone.
    static void RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure);
    static void SetRoleUIAppearance(HeroSkeletonUIController* figure, const WeaponPropertyData& weapon,
                                    const ArmorPropertyData& armor, const BackpackPropertyData& backpack);
    void RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence();
    void RefreshDropRateInfluence();

    // Heal, surgery and repair.
    bool IsCanRecover();
    int GetCurrentNeedOperationCount();
    void DoRecover(engine::GameObject* targetObj);
    void DoOperation(engine::GameObject* targetObj, int operationCount);
    bool IsCanRepair();
    void DoRepair(engine::GameObject* targetObj);

    // Loot, search and encounters.
    std::shared_ptr<ItemGridEntity> GenerateContainerItemGridEntity(int containerId, int level);
    std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(const EnemyConfig& enemyConfig,
                                                                        int containerId, int containerLevel,
                                                                        int residueArmor, bool isWithoutGun,
                                                                        bool isWithoutAccessories);
    void StartSearchContainer(engine::GameObject* searcher, ContainerData& containerData);
    void Searching(float deltaTime);
    void EncounterEnemy();
    void StartTeammateSearchingContainer(ContainerData& containerData);
    engine::Routine TeammateSearchingContainer(std::shared_ptr<ItemGridEntity> containerGrid);
    void TeammateTakeItem(ItemGridEntity& itemGridEntity);
    void StopTeammateSearchContainer();

    // Teammate matching.
    void MatchTeammate();
    void MatchTeammate(int targetLevel);
    void RefreshMatchTeammate();

  private:
    GameState gameState_ = GameState::none;
    engine::Ref<engine::GameObject> mainPlayerRole_;
    engine::Ref<engine::GameObject> teammateRole_;
    std::optional<EnemyConfig> matchTeammateConfig_;
    engine::Ref<FollowingCamera> followingCamera_;
    engine::Ref<SecretServiceMap> secretServiceMap_;
    engine::Ref<TrainingRoomMap> trainingRoomMap_;
    int relievePainCount_ = 0;
    bool isSucceedEvacuate_ = false;
    std::optional<WarInfo> warInfo_;
    WarType warType_ = WarType::normal;
    bool isSolo_ = false;
    bool isRanked_ = false;
    bool isQuickSearch_ = false;
    AmmunitionType currentAmmunitionType_ = AmmunitionType::none;
    int bulletLevel_ = 1;
    int bulletPrice_ = 0;
    int bulletCost_ = 0;
    UsedBulletRecordDict usedBulletRecordDict_;
    bool isWatchedAutoAimAd_ = false;
    bool isUsingAutoAim_ = false;
    // Tells the raid's listeners in this scene; nothing without a scene.
    template <class... Args>
    void Raise(engine::Event<Args...> RaidEvents::*event, std::type_identity_t<Args>... args) {
        if (RaidEvents* events = Events()) (events->*event).Raise(args...);
    }
    RaidEvents* Events() const;
    std::shared_ptr<PlayerRoleLink> role;
    bool isStartupFinished = false;
    // Set while a raid's end books it: a report of the same fall arriving meanwhile books nothing.
    bool isEndingRaid = false;

    RoleProperty* MainPlayerProperty() const;
    BuffMoudle* MainPlayerBuffs() const;
    bool IsMainPlayer(const engine::GameObject* object) const;
    void ResetMainPlayer(bool isInvincible);
    void ShowUpTip(const std::string& text);
    bool BeginRaidEnd();
    void FinishRaidEnd() { isEndingRaid = false; }
    friend class GameManagerInventoryContext;
    friend class RaidContainerSearch;
    friend class RaidLoadout;
    friend class RaidRecovery;
    friend class RaidRevive;
    friend class RaidSettlement;
    std::shared_ptr<GameManagerInventoryContext> inventoryContext;
};
