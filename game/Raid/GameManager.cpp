// The game controller. Index: start-up and states | raid start and end | revive | kills | bullets |
// loadout | heal and repair | search | teammate matching.
#include "Raid/GameManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Battle/BattleEvents.h"
#include "Battle/BattleManager.h"
#include "Battle/LootGenerator.h"
#include "Grid/ArmorPropertyData.h"
#include "Grid/BackpackPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/InventoryEvents.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/SecretServiceMap.h"
#include "Map/TrainingRoomMap.h"
#include "Raid/GameStateDump.h"
#include "Raid/MapManager.h"
#include "Raid/RaidEvents.h"
#include "Raid/RaidFlowView.h"
#include "Raid/RaidMapContext.h"
#include "Raid/RaidWorld.h"
#include "Raid/ScenePlayerRoleLink.h"
#include "Raid/StartupLoader.h"
#include "Raid/TaskManager.h"
#include "Raid/TeammateMatching.h"
#include "Raid/TutorialManager.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleEvents.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "Services/AssetManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Services/PlayerPrompt.h"
#include "Skeleton/HeroSkeletonUIController.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

// Both places lie far below the origin of the same scene, 50 units apart, so entering one is a
// move of the player and a camera change, not a scene load.
const engine::Vector3 trainingRoomPosition{0.0f, -102.2f, 0.0f};
const engine::Vector3 secretServicePosition{0.0f, -52.2f, 0.0f};

void RecycleAllHPBar() {
    if (auto* pools = ObjectPoolManager::Instance()) pools->RecycleAllHPBar();
}

}  // namespace

// ---- start-up and states ----

void GameManager::Awake() {
    // The five parts get their manager before the handlers below are added, because those handlers
    // reach them: a playerSideFell event, for example, leads through Fail to settlement and
    // revive.
    settlement.Bind(*this);
    revive.Bind(*this);
    recovery.Bind(*this);
    search.Bind(*this);
    loadout.Bind(*this);
    RaidWorld::PutInto(gameObject()->scene()->GameServices());
    BattleEvents& battle = BattleEvents::Of(*gameObject()->scene());
    // The handlers capture a bare this. Each is added with this object as its owner, which is the
    // key OnDestroy uses to remove them.
    battle.OnKillBooked.Add(this, "OnKillEnemy", [this](int level, EnemyType type, AmmunitionType throwable) {
        OnKillEnemy(level, type, throwable);
    });
    battle.OnAssistBooked.Add(this, "OnAssistKillEnemy",
                              [this](int level, EnemyType type) { OnAssistKillEnemy(level, type); });
    battle.OnRescueBooked.Add(this, "OnRescue", [this] { OnRescue(); });
    RoleEvents* roles = RoleEvents::Of(gameObject()->scene());
    roles->bulletShot.Add(this, "OnPlayerShotBullet", [this](engine::GameObject* shooter, int weaponId) {
        OnPlayerShotBullet(shooter, weaponId);
    });
    roles->playerSideFell.Add(this, "Fail", [this] { Fail(); });
    roles->playerFlashed.Add(this, "FlashBomb", [this] { FlashBomb(); });
    // The service table gets a raw pointer, so this member has to keep the context alive until
    // OnDestroy takes it out of the table.
    inventoryContext = std::make_shared<GameManagerInventoryContext>(*this);
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    table.Put<InventoryGameContext>(inventoryContext.get(), this);
    inventoryContext->Listen(*gameObject()->scene());
    RaidMapContext::PutInto(table);
}

void GameManager::Start() {
    // A scene that gives no interface shows nothing; the role link defaults to the scene's own roles.
    if (!role) role = std::make_shared<ScenePlayerRoleLink>(mainPlayerRole_.Get(), teammateRole_.Get());
    StartRoutine(WaitAllManagerSuccessLoad());
}

// Undoes the registrations of Awake, so that no event calls into a destroyed manager and the table
// keeps no pointer to its inventory context. The event objects are looked up again here, and one
// that is already gone from the table is skipped.
void GameManager::OnDestroy() {
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    if (auto* battle = table.Find<BattleEvents>()) {
        battle->OnKillBooked.RemoveAll(this);
        battle->OnAssistBooked.RemoveAll(this);
        battle->OnRescueBooked.RemoveAll(this);
    }
    if (auto* roles = table.Find<RoleEvents>()) {
        roles->bulletShot.RemoveAll(this);
        roles->playerSideFell.RemoveAll(this);
        roles->playerFlashed.RemoveAll(this);
    }
    table.Remove<InventoryGameContext>(inventoryContext.get());
    inventoryContext->StopListening(*gameObject()->scene());
}

// Looks the view up on each call and may return null, so callers test the result. That lets the
// state and raid logic run in a scene without an interface.
RaidFlowView* GameManager::View() const {
    return FindPort<RaidFlowView>(*this);
}

RaidEvents* GameManager::Events() const {
    engine::GameObject* object = gameObject();
    return RaidEvents::Of(object ? object->scene() : nullptr);
}

// Brings the game up in a fixed order: assets and config tables, then the saves, then the pools
// and the battle, map and item managers, waiting frame by frame for each. A failed table or save
// step ends the routine, so isStartupFinished is not set here and the login state is not entered.
engine::Routine GameManager::WaitAllManagerSuccessLoad() {
    while (!AssetManager::Instance()) co_await engine::NextFrame();
    while (!DataConfigManager::Instance()) co_await engine::NextFrame();
    if (!LoadConfigTablesStep()) {
        // Without the tables nothing could be shown right; the login stays away and the log says why.
        engine::Log::Error("配置表加载失败，启动停止");
        co_return;
    }
    while (!GameDataStorage::Instance()) co_await engine::NextFrame();
    while (!LocalStorage::Instance()) co_await engine::NextFrame();
    if (!LoadSavesStep()) {
        // The player's files were left untouched; main reports why and exits.
        engine::Log::Error("存档无法读取，启动停止");
        co_return;
    }
    RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence();
    while (!ObjectPoolManager::Instance()) co_await engine::NextFrame();
    while (!BattleManager::Instance() || !BattleManager::Instance()->IsBattleManagerReady())
        co_await engine::NextFrame();
    while (!MapManager::Instance()) co_await engine::NextFrame();
    while (!ItemEntityManager::Instance()) co_await engine::NextFrame();
    isStartupFinished = true;
    Test();
}

// The last step of start-up: leaves whatever state gameState_ holds and enters login.
void GameManager::Test() {
    ExitState(gameState_);
    EnterState(GameState::login);
}

// The old state is left first because EnterState overwrites gameState_ at once, after which the
// state to clean up would no longer be known.
void GameManager::EnterNextGameState(GameState nextGameState) {
    ExitState(gameState_);
    EnterState(nextGameState);
}

void GameManager::EnterState(GameState state) {
    // Set before the switch, so the views and managers called below already read the new state.
    gameState_ = state;
    switch (state) {
        case GameState::login:
            if (RaidFlowView* view = View()) view->ShowLoginPanel();
            // Start-up timing reads this line.
            engine::Log::Info("登录界面已显示");
            break;
        case GameState::mainMenu:
            if (RaidFlowView* view = View()) view->ShowMainMenuPanel();
            // Music starts with the menu and stops on entering battle. The hub and the training
            // room leave it as it is.
            if (auto* audio = AudioManager::Instance()) audio->OnBGM();
            break;
        case GameState::secretService:
            if (SecretServiceMap* hub = secretServiceMap_.Get()) {
                // The hub's buttons, facilities and cabinet are refreshed on each entry, so
                // changes made since the last visit show up.
                hub->ShowAllInteractBtn();
                hub->RenderFacility();
                hub->RenderCollectionCabinet();
            }
            if (RaidFlowView* view = View()) view->ShowAllSecretSecurityUI();
            break;
        case GameState::trainingRoom:
            if (RaidFlowView* view = View()) view->HideMainMenuPanel();
            // Clears panels left from a battle. EnterTrainingRoom brings the battle UI up again
            // afterwards, once the player is set up.
            if (RaidFlowView* view = View()) view->HideAllBattlePanel();
            break;
        case GameState::battle:
            if (auto* audio = AudioManager::Instance()) audio->OffBGM();
            break;
        case GameState::settlement:
            if (RaidFlowView* view = View()) view->HideAllBattlePanel();
            // The next teammate offer is drawn before the settlement panel opens, so code that
            // reads the offer from then on gets the new one.
            MatchTeammate();
            if (RaidFlowView* view = View()) view->ShowSettlementPanel();
            break;
        default:
            break;
    }
}

void GameManager::ExitState(GameState state) {
    switch (state) {
        case GameState::secretService:
            if (SecretServiceMap* hub = secretServiceMap_.Get()) hub->HideAllInteractBtn();
            if (RaidFlowView* view = View()) view->HideAllSecretSecurityUI();
            if (RaidFlowView* view = View()) view->HideAllSecretSecurityPanel();
            break;
        case GameState::settlement:
            // Fail stops the clock once settlement is entered. Without this line the state that
            // follows would stand frozen.
            engine::Time::SetTimeScale(1.0f);
            break;
        default:
            break;
    }
}

void GameManager::OnSuccessLogin() {
    // A login result only counts on the login screen: a late second result must not pull a running raid
    // back to the menu or give the daily reward twice.
    if (gameState_ != GameState::login) {
        engine::Log::Warning("登录结果不在登录界面，已忽略");
        return;
    }
    if (RaidFlowView* view = View()) view->HideLoginPanel();
    TutorialManager* tutorial = TutorialManager::Instance();
    if (tutorial && tutorial->CheckIsNewHand()) {
        // A new player skips the main menu. The room is entered first, so the tutorial starts with
        // the player already placed and the battle UI up.
        EnterTrainingRoom();
        tutorial->StartTutorial();
    } else {
        ExitState(gameState_);
        EnterState(GameState::mainMenu);
    }
    if (auto* local = LocalStorage::Instance()) local->CheckDailyReward();
    MatchTeammate();
}

// Gives the player a fresh start for a raid, the training room or the hub. It needs role, which
// Start makes sure is set, while the buff and property components may be missing. The clip is
// filled after the appearance and property refresh, so it takes the capacity that refresh leaves
// behind.
void GameManager::ResetMainPlayer(bool isInvincible) {
    role->ResetStatus();
    if (BuffMoudle* buffs = MainPlayerBuffs()) buffs->RemoveAllBuff();
    role->SetBulletLevel(bulletLevel_);
    RefreshMainPlayerRoleAppearanceAndProperty();
    RoleProperty* property = MainPlayerProperty();
    if (property) property->bulletCount = property->clipCapacity;
    StartPlayerRoleControl();
    if (property) {
        property->TestOriginalRoleConfig();
        // Written after the other property calls, so none of them can override it. The training
        // room and the hub pass true, a raid passes false.
        property->isInvincible = isInvincible;
    }
    role->TurnLeftOrRight(false);
}

void GameManager::SetSecretServiceMap(SecretServiceMap* hub) {
    secretServiceMap_ = hub;
}

void GameManager::SetTrainingRoomMap(TrainingRoomMap* room) {
    trainingRoomMap_ = room;
}

// The state changes before the player is reset, so code reached from the reset that asks for the
// state sees the training room. In that state CheckBulletLevel skips the player level test and
// shots are not billed.
void GameManager::EnterTrainingRoom() {
    RecycleAllHPBar();
    if (auto* tasks = TaskManager::Instance()) tasks->RemoveAllExecutablingTask();
    ExitState(gameState_);
    EnterState(GameState::trainingRoom);
    ResetMainPlayer(true);
    if (auto* player = mainPlayerRole_.Get()) player->transform()->SetPosition(trainingRoomPosition);
    // All health bars were recycled at the top, so the player needs a new one. StartGame makes the
    // same call with true when a teammate joins.
    role->BindHPBar(false);
    Raise(&RaidEvents::throwablesChanged, false);
    if (auto* teammate = teammateRole_.Get()) teammate->SetActive(false);
    Raise(&RaidEvents::armorChanged);
    Raise(&RaidEvents::recoverChanged);
    if (RaidFlowView* view = View()) view->ShowAllBattleUI();
    if (RaidFlowView* view = View()) view->HideBackpackAndMapBtn();
    Raise(&RaidEvents::autoAimChanged);
    if (auto* camera = followingCamera_.Get()) {
        // The player has just been moved a long way. After the type is chosen, the camera is put
        // on its target at once.
        camera->SetFollowingType(CameraFollowingType::trainingRoom);
        camera->SetToCurrentTargetPos();
    }
    if (TrainingRoomMap* room = trainingRoomMap_.Get()) room->RefreshTraningRoom();
}

// Follows the same path as EnterTrainingRoom, but the hub has no fighting: after the recycling no
// health bar is bound again, and the battle UI is hidden instead of shown.
void GameManager::EnterSecretService() {
    RecycleAllHPBar();
    ExitState(gameState_);
    EnterState(GameState::secretService);
    ResetMainPlayer(true);
    if (auto* player = mainPlayerRole_.Get()) player->transform()->SetPosition(secretServicePosition);
    if (RaidFlowView* view = View()) view->HideAllBattleUI();
    if (auto* camera = followingCamera_.Get()) {
        camera->SetFollowingType(CameraFollowingType::secretService);
        camera->SetToCurrentTargetPos();
    }
}

void GameManager::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
}

// Sets the scale to 1, not to an earlier value. Pauses are not counted, so one resume ends several
// of them.
void GameManager::ResumeGame() {
    engine::Time::SetTimeScale(1.0f);
}

// ---- raid start and end ----

void GameManager::StartGame() {
    // The order in this method matters. Options and counters are set first, then the state becomes
    // battle, then the player, the teammate and the map are prepared. The armor, recovery and
    // backpack events come after that, so their listeners read finished data.
    auto* local = LocalStorage::Instance();
    auto* storage = GameDataStorage::Instance();
    // Auto aim and the ad watched for it do not carry over from one raid to the next.
    isWatchedAutoAimAd_ = false;
    isUsingAutoAim_ = false;
    if (RaidFlowView* view = View()) view->PlayFirstHalfCutToAnimation(0.5f);
    if (local) {
        local->settingData.warType = warType_;
        local->settingData.isSolo = isSolo_;
        local->settingData.isRanked = isRanked_;
        local->settingData.isQuickSearch = isQuickSearch_;
        local->SaveSettingData();
    }
    int appearBossLevelIndex = -1;
    // One draw decides for a secret raid: below 0.2 gives index 9 (20 %), from 0.2 to below 0.6
    // gives 19 (40 %), and the remaining 40 % keep -1. A draw of 0.35, for example, gives 19.
    // Other war types keep -1 without a draw.
    if (warType_ == WarType::secret) {
        float r = engine::Random::Value();
        if (r < 0.2f)
            appearBossLevelIndex = 9;
        else if (r < 0.6f)
            appearBossLevelIndex = 19;
    }
    if (auto* battle = BattleManager::Instance()) {
        // Passed on even when it is -1, so that an index chosen for the previous raid does not
        // stay in force.
        battle->SetAppearBossLevelIndex(appearBossLevelIndex);
        battle->ResetLastAppearBoss();
    }
    RecycleAllHPBar();
    if (auto* tasks = TaskManager::Instance()) tasks->OrganizeExecutableTasks(true, true, warType_);
    // Drops the last raid's counts. The kill, assist and rescue handlers and BeginRaidEnd do
    // nothing while warInfo_ is empty.
    warInfo_ = WarInfo();
    relievePainCount_ = 0;
    bulletCost_ = 0;
    revive.residueRelifeCount = warType_ == WarType::secret ? 6 : warType_ == WarType::topSecret ? 3 : 0;
    settlement.StartRaid();
    if (storage) storage->SetAllItemBringOut();
    // Saved after the call above, so that its changes to the stored items are part of the save
    // made before the battle begins.
    if (local) local->SaveAllData();
    ExitState(gameState_);
    EnterState(GameState::battle);
    ResetMainPlayer(false);
    role->BindHPBar(false);
    Raise(&RaidEvents::throwablesChanged, false);
    if (auto* teammate = teammateRole_.Get()) {
        if (isSolo_) {
            teammate->SetActive(false);
        } else {
            teammate->SetActive(true);
            // Null tells the role link that no offer has been matched. Otherwise it gets the
            // address of the manager's own copy, not of a table entry.
            role->InitTeammate(matchTeammateConfig_ ? &*matchTeammateConfig_ : nullptr);
            // A new 4 by 7 grid for each raid with a teammate, so nothing carried in an earlier
            // raid is left in it.
            if (storage) storage->teammateBackpackItemGridEntity = std::make_shared<ItemGridEntity>(4, 7);
            role->BindHPBar(true);
        }
    }
    if (auto* map = MapManager::Instance()) {
        // Reset before SetMap, so the first map is set up with index 0 and not with the index
        // where the last raid ended.
        map->levelIndex = 0;
        map->SetMap(firstMapId);
    }
    Raise(&RaidEvents::armorChanged);
    Raise(&RaidEvents::recoverChanged);
    if (RaidFlowView* view = View()) view->ShowAllBattleUI();
    Raise(&RaidEvents::autoAimChanged);
    InventoryEvents::Raise(&InventoryEvents::backpackCountChanged);
    if (auto* camera = followingCamera_.Get()) {
        camera->SetFollowingType(CameraFollowingType::battle);
        camera->SetToCurrentTargetPos();
    }
    if (RaidFlowView* view = View()) view->PlaySecondHalfCutToAnimation(0.5f);
}

void GameManager::ConsumeRelievePainCount() {
    // Stops at 0: a count of 2 becomes 1, and a count of 0 stays 0.
    relievePainCount_ = std::max(relievePainCount_ - 1, 0);
}

bool GameManager::BeginRaidEnd() {
    // A raid ends once: the first end leaves battle, so a second report of the same fall (or an
    // evacuation racing a death) books nothing and keeps the revive copy intact.
    if (gameState_ != GameState::battle || !warInfo_ || isEndingRaid) return false;
    // gameState_ stays battle until Fail or Evacuate enters settlement. This flag turns away a
    // second end reported during the bookings in between, and both methods close with
    // FinishRaidEnd.
    isEndingRaid = true;
    return true;
}

void GameManager::Fail() {
    if (!BeginRaidEnd()) return;
    // Runs before the snapshot, the valuation and the settlement, so that all three work with the
    // synced armor.
    SynArmor();
    isSucceedEvacuate_ = false;
    // Taken before the valuation and the settlement, so nothing they change gets into the revive
    // copy.
    revive.TakeLoadoutSnapshot();
    settlement.ValueBringOutItems();
    GameSettlement();
    ExitState(gameState_);
    EnterState(GameState::settlement);
    if (auto* local = LocalStorage::Instance()) local->SaveAllData();
    // Time stands still while the settlement panel is up after a defeat. ExitState sets the scale
    // back to 1 when the settlement is left.
    engine::Time::SetTimeScale(0.0f);
    FinishRaidEnd();
}

// Takes the same path as Fail, with some differences: the evacuation is booked in warInfo_ before
// the settlement, the running battle is cancelled, no revive copy is taken and the clock keeps
// going.
void GameManager::Evacuate() {
    if (!BeginRaidEnd()) return;
    SynArmor();
    isSucceedEvacuate_ = true;
    warInfo_->OnEvacuate(warType_);
    if (auto* battle = BattleManager::Instance()) battle->CancelBattle();
    settlement.ValueBringOutItems();
    GameSettlement();
    ExitState(gameState_);
    EnterState(GameState::settlement);
    if (auto* local = LocalStorage::Instance()) local->SaveAllData();
    // Opens the bullet bill after the settlement panel. No coins are taken at this point; that
    // happens in PayBulletCost.
    SettlementBulletCost();
    FinishRaidEnd();
}

void GameManager::GameSettlement() {
    settlement.GameSettlement();
}

void GameManager::OnBringOutItem(int bringOutItemPrice) {
    if (warInfo_) warInfo_->AddBringOutItemExperience(bringOutItemPrice);
}

// ---- revive ----

void GameManager::Relife() {
    revive.Relife();
}

// ---- kills, assists, rescues ----

void GameManager::OnKillEnemy(int enemyLevel, EnemyType enemyType, AmmunitionType ammunitionType) {
    if (!warInfo_) return;
    warInfo_->AddKillEnemy(enemyType, enemyLevel);
    // Holds between zero and three ids, in the order armor, cuish, helmet. An empty or invalid
    // slot adds nothing.
    std::vector<int> armorIds;
    if (auto* storage = GameDataStorage::Instance())
        for (const auto& slot : {storage->armorSlot, storage->cuishSlot, storage->helmetSlot})
            if (slot && slot->IsValidData()) armorIds.push_back(slot->equipmentId);
    RoleProperty* property = MainPlayerProperty();
    // The weapon in hand when the kill is booked is the one the tasks are told about. Without a
    // weapon the id is 0.
    int weaponId = property && property->weaponPropertyData ? property->weaponPropertyData->weaponId : 0;
    auto* map = MapManager::Instance();
    bool isInEncounter = map && map->IsInEncounter();
    if (auto* tasks = TaskManager::Instance())
        tasks->OnKillEnemy(weaponId, armorIds, enemyType, isInEncounter, ammunitionType);
}

void GameManager::OnAssistKillEnemy(int enemyLevel, EnemyType enemyType) {
    if (warInfo_) warInfo_->AddAssistKillEnemy(enemyType, enemyLevel);
}

void GameManager::OnRescue() {
    if (warInfo_) warInfo_->AddResuceCount();
}

void GameManager::FlashBomb() {
    if (auto* map = MapManager::Instance())
        map->StartWarFog(mainPlayerRole_.Get(), 3.0f, engine::Vector3{0.0f, 1.0f, 0.0f}, 5.0f);
}

// ---- control and bullets ----

void GameManager::StartPlayerRoleControl() {
    role->StartPlayerRoleControl();
}

void GameManager::StopPlayerRoleControl() {
    role->StopPlayerRoleControl();
}

void GameManager::OnPlayerShotBullet(engine::GameObject* shooter, int weaponId) {
    // Shots that cost nothing end here: those in the training room, those by anyone but the main
    // player, and those at levels 1 and 7, for which CheckBulletLevel sets the price to 0.
    if (gameState_ == GameState::trainingRoom || !IsMainPlayer(shooter) || bulletLevel_ == 1 ||
        bulletLevel_ == 7)
        return;
    // The cost is added up during the raid and the stored silver coins stay untouched until
    // PayBulletCost.
    bulletCost_ += bulletPrice_;
    usedBulletRecordDict_.AddUsedBullet(weaponId, bulletLevel_);
    auto* local = LocalStorage::Instance();
    // Compares what would be left after paying the open bill. With the limit at the 10K the tip
    // names, 10500 coins and a bill of 600 leave 9900, so the level drops to 1. Later shots at
    // level 1 end at the first test, which keeps the tip from coming back with each shot.
    if (local && local->basicInformation.silverCoin - bulletCost_ < lowCoinLimit) {
        ShowUpTip("剩余砂币数量小于10K，切换为1级弹");
        SetBulletLevel(1);
    }
}

// The requested level is not final: CheckBulletLevel may replace it with 7, and then gives the
// role that level too. The event is raised after the check, so listeners read the level and price
// really in use.
void GameManager::SetBulletLevel(int newBulletLevel) {
    bulletLevel_ = newBulletLevel;
    role->SetBulletLevel(newBulletLevel);
    CheckBulletLevel();
    Raise(&RaidEvents::usingBulletChanged);
    // An empty clip keeps bullets loaded at the old level from being fired as the new one. In
    // battle the reload starts at once; in other states this method leaves the clip at 0.
    if (RoleProperty* property = MainPlayerProperty()) property->bulletCount = 0;
    if (gameState_ == GameState::battle) role->StartLoadBullet();
}

// Works out the price of the chosen level for the weapon in hand and falls back to level 7 at no
// cost when that level cannot be used. If the property, the tables or the weapon's config are
// missing, or the weapon type is 军刀, it returns early and leaves level and price as they were.
void GameManager::CheckBulletLevel() {
    RoleProperty* property = MainPlayerProperty();
    auto* config = DataConfigManager::Instance();
    if (!property || !config || property->weaponType == WeaponType::军刀) return;
    const WeaponConfig* weapon = property->weaponPropertyData
                                     ? config->GetWeaponConfig(property->weaponPropertyData->weaponId)
                                     : nullptr;
    if (!weapon) return;
    if (bulletLevel_ == 1) {
        bulletPrice_ = 0;
    } else {
        bulletPrice_ = weapon->GetBulletPrice(bulletLevel_);
        auto* local = LocalStorage::Instance();
        // Without saves the player counts as level 1, so levels that unlock later are refused
        // outside the training room.
        int playerLevel = local ? local->basicInformation.playerLevel : 1;
        bool isUnlocked = gameState_ == GameState::trainingRoom ||
                          playerLevel >= DataConfigManager::GetBulletUnlockPlayerLevel(bulletLevel_);
        // Level 4 below its unlock level becomes 7 at price 0. In the training room it stays 4,
        // provided the weapon has a price for it. Level 7 itself fails the upper bound and so
        // comes out as 7 at price 0 again.
        if (bulletLevel_ < 2 || bulletLevel_ > 6 || bulletPrice_ <= 0 || !isUnlocked) {
            bulletLevel_ = 7;
            bulletPrice_ = 0;
        }
    }
    role->SetBulletLevel(bulletLevel_);
}

void GameManager::SettlementBulletCost() {
    // A raid without billed shots opens no dialog.
    if (bulletCost_ <= 0) return;
    if (RaidFlowView* view = View())
        view->ShowUsedBulletDialog(usedBulletRecordDict_.GetSettlementText(), bulletCost_);
}

void GameManager::PayBulletCost(int64_t coins) {
    // The sum is 64 bits wide but is handed on as an int. The range test keeps the cast from
    // turning a large sum into a different one.
    if (auto* local = LocalStorage::Instance())
        if (coins >= 0 && coins <= std::numeric_limits<int>::max())
            local->basicInformation.ConsumeSilverCoin(static_cast<int>(coins));
    // The bill and its record are cleared together, so the text and the sum of a later dialog
    // start from the same point.
    bulletCost_ = 0;
    usedBulletRecordDict_ = UsedBulletRecordDict();
}

// ---- loadout ----

void GameManager::SwitchWeapon() {
    loadout.SwitchWeapon();
}

void GameManager::SynArmor() {
    loadout.SynArmor();
}

void GameManager::RefreshMainPlayerRoleAppearanceAndProperty() {
    loadout.RefreshMainPlayerRoleAppearanceAndProperty();
}

void GameManager::RefreshMainPlayerRoleUIAppearance(HeroSkeletonUIController* figure) {
    RaidLoadout::RefreshMainPlayerRoleUIAppearance(figure);
}

void GameManager::SetRoleUIAppearance(HeroSkeletonUIController* figure, const WeaponPropertyData& weapon,
                                      const ArmorPropertyData& armor, const BackpackPropertyData& backpack) {
    RaidLoadout::SetRoleUIAppearance(figure, weapon, armor, backpack);
}

void GameManager::RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence() {
    loadout.RefreshMainPlayerFitnessAreaBasicMoveSpeedInfluence();
}

void GameManager::RefreshDropRateInfluence() {
    loadout.RefreshDropRateInfluence();
}

// ---- heal, surgery and repair ----

bool GameManager::IsCanRecover() {
    return recovery.IsCanRecover();
}

int GameManager::GetCurrentNeedOperationCount() {
    return recovery.GetCurrentNeedOperationCount();
}

void GameManager::DoRecover(engine::GameObject* targetObj) {
    recovery.DoRecover(targetObj);
}

void GameManager::DoOperation(engine::GameObject* targetObj, int operationCount) {
    // Called on the class and not on the bound recovery object, so the count has to come from the
    // caller. GetCurrentNeedOperationCount is the method to ask for it.
    RaidRecovery::DoOperation(targetObj, operationCount);
}

bool GameManager::IsCanRepair() {
    return recovery.IsCanRepair();
}

void GameManager::DoRepair(engine::GameObject* targetObj) {
    recovery.DoRepair(targetObj);
}

// ---- loot, search and encounters ----

std::shared_ptr<ItemGridEntity> GameManager::GenerateContainerItemGridEntity(int containerId, int level) {
    // Uses the influence as it is stored in loadout and does not work it out again. After a change
    // that affects it, RefreshDropRateInfluence has to run first, or loot is drawn with the old
    // value. The enemy backpacks below depend on it in the same way.
    return LootGenerator::GenerateContainerItemGridEntity(containerId, level, loadout.dropRateInfluence);
}

std::shared_ptr<ItemGridEntity> GameManager::GenerateEnemyBackpackItemGridEntity(
    const EnemyConfig& enemyConfig, int containerId, int containerLevel, int residueArmor, bool isWithoutGun,
    bool isWithoutAccessories) {
    return LootGenerator::GenerateEnemyBackpackItemGridEntity(
        enemyConfig, containerId, containerLevel, residueArmor, isWithoutGun, isWithoutAccessories,
        loadout.dropRateInfluence);
}

void GameManager::StartSearchContainer(engine::GameObject* searcher, ContainerData& containerData) {
    search.StartSearchContainer(searcher, containerData);
}

void GameManager::Searching(float deltaTime) {
    search.Searching(deltaTime);
}

void GameManager::EncounterEnemy() {
    search.EncounterEnemy();
}

void GameManager::StartTeammateSearchingContainer(ContainerData& containerData) {
    search.StartTeammateSearchingContainer(containerData);
}

engine::Routine GameManager::TeammateSearchingContainer(std::shared_ptr<ItemGridEntity> containerGrid) {
    // The shared pointer is moved along, so the routine can keep the grid alive across its waits
    // even if the container lets go of it.
    return search.TeammateSearchingContainer(std::move(containerGrid));
}

void GameManager::TeammateTakeItem(ItemGridEntity& itemGridEntity) {
    RaidContainerSearch::TeammateTakeItem(itemGridEntity);
}

void GameManager::StopTeammateSearchContainer() {
    search.StopTeammateSearchContainer();
}

// ---- teammate matching ----

void GameManager::MatchTeammate() {
    auto* local = LocalStorage::Instance();
    // Without saves the office counts as level 1. A config that is found gets copied into the
    // offer, so the offer does not depend on the returned pointer later.
    int officeLevel = local ? local->facilityData.recruitmentOfficeLevel : 1;
    // With no teammate kind of the drawn level the offer stays as it was.
    if (const EnemyConfig* config = TeammateMatching::MatchTeammate(officeLevel))
        matchTeammateConfig_ = *config;
}

void GameManager::MatchTeammate(int targetLevel) {
    if (const EnemyConfig* config = TeammateMatching::MatchTeammateOfLevel(targetLevel))
        matchTeammateConfig_ = *config;
}

void GameManager::RefreshMatchTeammate() {
    // Level 0 stands for no offer yet. If the redraw finds nothing, the current offer stays.
    int currentLevel = matchTeammateConfig_ ? matchTeammateConfig_->level : 0;
    if (const EnemyConfig* config = TeammateMatching::RefreshMatchTeammate(currentLevel))
        matchTeammateConfig_ = *config;
}

// ---- helpers ----

RoleProperty* GameManager::MainPlayerProperty() const {
    // Looked up on each call, so a replaced player is picked up. The result is null when the
    // player is gone or has no such component, and callers have to test for that.
    engine::GameObject* player = mainPlayerRole_.Get();
    return player ? player->GetComponent<RoleProperty>() : nullptr;
}

BuffMoudle* GameManager::MainPlayerBuffs() const {
    engine::GameObject* player = mainPlayerRole_.Get();
    return player ? player->GetComponent<BuffMoudle>() : nullptr;
}

bool GameManager::IsMainPlayer(const engine::GameObject* object) const {
    // The first test matters when mainPlayerRole_ is empty: both sides would then be null, and a
    // missing object would pass as the main player.
    return object && object == mainPlayerRole_.Get();
}

void GameManager::ShowUpTip(const std::string& text) {
    PlayerPrompt::Tip(text);
}

// With no training room set the list is empty, so callers can loop over it without a test of their
// own.
std::vector<engine::GameObject*> GameManager::TrainingRoomDummies() const {
    // The training room's map holds its six dummies.
    const TrainingRoomMap* room = trainingRoomMap_.Get();
    return room ? room->Dummies() : std::vector<engine::GameObject*>{};
}

// Books the use of a throwable; the flight itself is not started here. The log line is written for
// any user, even a null one, but stock is used up only when the main player throws during a
// battle. Throws in the training room are therefore free.
void GameManager::ThrowAmmunition(engine::GameObject* userObj, AmmunitionType ammunitionType) {
    engine::Log::Info((userObj ? userObj->name : std::string("?")) + "投掷投掷物" +
                      PropConfig::GetAmmunitionTypeDescription(ammunitionType));
    if (gameState_ != GameState::battle || !IsMainPlayer(userObj)) return;
    auto* storage = GameDataStorage::Instance();
    auto* config = DataConfigManager::Instance();
    if (!storage || !config) return;
    // One throwable of this kind leaves the bullet carrier, else the safe box.
    for (const auto& grid : {storage->bulletCarrierItemGridEntity, storage->safeBoxItemGridEntity}) {
        if (!grid) continue;
        for (const auto& stored : grid->itemStoreDatas) {
            // An item matches in two steps: the item table must list it as 道具, and its
            // correlationId must lead to a 投掷物 prop of the wanted kind. An id missing from either
            // table is passed over.
            const ItemConfig* item = config->GetItemConfig(stored->itemId);
            if (!item || item->itemType != ItemType::道具) continue;
            const PropConfig* prop = config->GetPropConfig(item->correlationId);
            if (!prop || prop->propType != PropType::投掷物 || prop->ammunitionType != ammunitionType)
                continue;
            // Removes from the grid whose list the loop is walking, so the method has to return
            // afterwards instead of going on with the loop. This also keeps it to one item per
            // throw.
            grid->RemoveItem(stored->itemId, {stored->indexX, stored->indexY});
            Raise(&RaidEvents::throwablesChanged, true);
            if (RaidFlowView* view = View()) view->RenderBackpackPanel();
            return;
        }
    }
    // Reached when neither grid holds a match. The display is refreshed all the same, so it shows
    // the stock as it stands.
    Raise(&RaidEvents::throwablesChanged, true);
    if (RaidFlowView* view = View()) view->RenderBackpackPanel();
}
