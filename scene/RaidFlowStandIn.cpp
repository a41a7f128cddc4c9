/*
 * Puts one component into the scene's service table as RoleWorld, BattleWorld and, if the slot is
 * free, PlayerPrompt, so roles and battle code reach it by interface. Event handlers added in
 * Awake turn battle and role news into counters and lists, and OnDestroy takes them off again.
 * Battle calls keep no state here: most go to BattleManager::Instance() first, then to a
 * BattleManagerStandIn on the same game object, and end in an empty result or no action if neither
 * exists. Calls about pausing, levels, loot and dialogs are answered from the component's own
 * fields.
 */
#include "scene/RaidFlowStandIn.h"

#include "Battle/BattleEvents.h"
#include "Battle/BattleManager.h"
#include "Grid/ItemGridEntity.h"
#include "Role/RoleEvents.h"
#include "Role/RoleProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/BattleManagerStandIn.h"

// Registers the services first, then subscribes. Each handler captures this and is added under
// this as its owner, which is what lets OnDestroy remove it by owner alone. A handler added here
// needs a matching RemoveAll there.
void RaidFlowStandIn::Awake() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    services.Put<RoleWorld>(this, this);
    services.Put<BattleWorld>(this, this);
    // A prompt put before it (a test's recorder) keeps the tips.
    if (!services.Find<PlayerPrompt>()) services.Put<PlayerPrompt>(this, this);
    BattleEvents& battle = BattleEvents::Of(*gameObject()->scene());
    battle.OnKillBooked.Add(this, "OnKillEnemy", [this](int level, EnemyType type, AmmunitionType throwable) {
        kills.push_back({level, type, throwable});
    });
    battle.OnAssistBooked.Add(this, "OnAssistKillEnemy",
                              [this](int level, EnemyType type) { assists.emplace_back(level, type); });
    battle.OnRescueBooked.Add(this, "OnRescue", [this] { ++rescueCount; });
    battle.OnEnemyJoining.Add(this, "BindEnemyHPBar", [this](engine::GameObject* target, bool isBoss) {
        hpBars.emplace_back(target, isBoss);
    });
    RoleEvents* roles = RoleEvents::Of(gameObject()->scene());
    roles->jumpTextShown.Add(this, "ShowJumpText",
                             [this](const std::string& text, uint32_t rgba, engine::Vector3 at) {
                                 jumpTexts.push_back({text, rgba, at});
                             });
    // The null test comes first because an unset mainPlayerRole also yields null: without it, a
    // shot reported with no role would equal the missing player and be counted. Shots by teammates
    // and enemies are ignored.
    roles->bulletShot.Add(this, "OnPlayerShotBullet", [this](engine::GameObject* role, int) {
        if (role && role == mainPlayerRole.Get()) ++shotCount;
    });
    roles->playerSideFell.Add(this, "Fail", [this] { ++failCount; });
    roles->playerFlashed.Add(this, "FlashBomb", [this] { ++flashBombCount; });
}

// Undoes Awake. The handlers hold a raw this, so leaving one subscribed would let a later event
// write into a destroyed component. The event services are looked up with Find and tested, so one
// that is already gone is skipped.
void RaidFlowStandIn::OnDestroy() {
    engine::ServiceTable& services = gameObject()->scene()->GameServices();
    services.Remove<RoleWorld>(this);
    services.Remove<BattleWorld>(this);
    services.Remove<PlayerPrompt>(this);
    if (auto* battle = services.Find<BattleEvents>()) {
        battle->OnKillBooked.RemoveAll(this);
        battle->OnAssistBooked.RemoveAll(this);
        battle->OnRescueBooked.RemoveAll(this);
        battle->OnEnemyJoining.RemoveAll(this);
    }
    if (auto* roles = services.Find<RoleEvents>()) {
        roles->jumpTextShown.RemoveAll(this);
        roles->bulletShot.RemoveAll(this);
        roles->playerSideFell.RemoveAll(this);
        roles->playerFlashed.RemoveAll(this);
    }
}

// The count rises before the role is looked at, so a call with a null role or one without
// RoleProperty still counts but heals nobody. Health goes straight to the maximum, for example
// from 30 of 100 to 100.
void RaidFlowStandIn::DoRecover(engine::GameObject* role) {
    ++recoverCount;
    if (auto* p = role ? role->GetComponent<RoleProperty>() : nullptr) p->currentHp = p->maxHp;
}

void RaidFlowStandIn::DoRepair(engine::GameObject* role) {
    ++repairCount;
    auto* p = role ? role->GetComponent<RoleProperty>() : nullptr;
    // A role with no armor capacity must leave here, since the floor of 1 on the next step would
    // otherwise give it armor it never had.
    if (!p || p->maxArmor <= 0) return;
    // Each repair costs one point of capacity, but never the last: 50 becomes 49, while 1 stays 1
    // because 1 - 1 falls below the floor.
    p->maxArmor = p->maxArmor - 1 < 1 ? 1 : p->maxArmor - 1;
    // Filled after the capacity has dropped, so current armor never ends above the new maximum.
    p->currentArmor = p->maxArmor;
}

// Ignores the enemy's config, container and armor, and returns a newly made grid on each call, so
// two enemies never share one. Only the two flags are remembered, and the next call overwrites
// them.
std::shared_ptr<ItemGridEntity> RaidFlowStandIn::GenerateEnemyBackpackItemGridEntity(
    const EnemyConfig& enemyConfig, int containerKind, int containerLevel, int armorLeft, bool isWithoutGun,
    bool isWithoutAccessories) {
    (void)enemyConfig;
    (void)containerKind;
    (void)containerLevel;
    (void)armorLeft;
    lastIsWithoutGun = isWithoutGun;
    lastIsWithoutAccessories = isWithoutAccessories;
    return std::make_shared<ItemGridEntity>(4, 12);
}

// Gives the data of the oldest entry, or null for an empty list. The pointer doesn't own anything:
// it stays good only while some shared_ptr, such as the one in containerList, holds the data.
const ContainerData* RaidFlowStandIn::FirstContainerData() const {
    return containerList.empty() ? nullptr : containerList.front().second.get();
}

void RaidFlowStandIn::AddLootBox(engine::GameObject* box, std::shared_ptr<ContainerData> containerData) {
    containerList.emplace_back(box, std::move(containerData));
}

// The duration is dropped, so a tip never expires: it stays in tips in the order shown, repeats
// included.
void RaidFlowStandIn::ShowUpTip(const std::string& text, float duration) {
    (void)duration;
    tips.push_back(text);
    engine::Log::Info("tip: " + text);
}

// Goes to the log only. Unlike tips and notice dialogs, nothing is stored that could be read back
// afterwards.
void RaidFlowStandIn::ShowNotice(const std::string& title, const std::string& text) {
    engine::Log::Warning(title + "：" + text);
}

namespace {

// Copies out the objects whose reference still holds, in list order. The source list isn't pruned,
// so its size can exceed the result's. The raw pointers are for use at once, not for keeping.
std::vector<engine::GameObject*> Live(const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<engine::GameObject*> objects;
    for (const auto& ref : list)
        if (ref) objects.push_back(ref.Get());
    return objects;
}

}  // namespace

std::vector<engine::GameObject*> RaidFlowStandIn::TrainingRoomDummies() const {
    return Live(trainingRoomDummies);
}

std::vector<engine::GameObject*> RaidFlowStandIn::BarrierList() const {
    return Live(barrierList);
}

const LevelConfig* RaidFlowStandIn::GetCurrentLevelConfig() const {
    // Levels count from 1 and the vector from 0: with three configs, level 3 reads index 2, while
    // levels 0 and 4 give null. The returned pointer goes stale if levelConfigs is later resized.
    if (levelIndex < 1 || levelIndex > static_cast<int>(levelConfigs.size())) return nullptr;
    return &levelConfigs[static_cast<size_t>(levelIndex - 1)];
}

// Pauses don't nest: after two calls, a single ResumeGame sets the time scale back to 1. The scale
// in force before the pause isn't remembered.
void RaidFlowStandIn::PauseGame() {
    ++pauseCount;
    engine::Time::SetTimeScale(0.0f);
}

void RaidFlowStandIn::ResumeGame() {
    ++resumeCount;
    engine::Time::SetTimeScale(1.0f);
}

void RaidFlowStandIn::ShowNoticeDialog(const std::string& title, const std::string& content,
                                       const std::string& buttonText, float contentWidth,
                                       std::function<void()> onButton) {
    // The title is added to a history that outlives the dialog, while the dialog itself has one
    // slot: a second notice replaces the first, and the first one's callback is dropped without
    // being run.
    noticeTitles.push_back(title);
    noticeDialog = Notice{title, content, buttonText, contentWidth, std::move(onButton)};
}

// ---- the battle ----

BattleManagerStandIn* RaidFlowStandIn::BattleStandIn() const {
    return gameObject()->GetComponent<BattleManagerStandIn>();
}

// The real manager wins when both exist, so a hit is never applied twice. With neither, the caller
// gets a default DamageResult.
DamageResult RaidFlowStandIn::TakeDamage(const AttackInfo& attackInfo) {
    if (BattleManager* battle = BattleManager::Instance()) return battle->TakeDamage(attackInfo);
    if (BattleManagerStandIn* battle = BattleStandIn()) return battle->TakeDamage(attackInfo);
    return {};
}

std::vector<engine::GameObject*> RaidFlowStandIn::GetAllOpposingCampsRoles(engine::GameObject* role) {
    if (BattleManager* battle = BattleManager::Instance()) return battle->GetAllOpposingCampsRoles(role);
    if (BattleManagerStandIn* battle = BattleStandIn()) return battle->GetAllOpposingCampsRoles(role);
    return {};
}

std::vector<engine::GameObject*> RaidFlowStandIn::FindObjectInRange(engine::Vector3 center, float radius,
                                                                    std::string_view tag) {
    if (BattleManager* battle = BattleManager::Instance())
        return battle->FindObjectInRange(center, radius, tag);
    if (BattleManagerStandIn* battle = BattleStandIn()) return battle->FindObjectInRange(center, radius, tag);
    return {};
}

std::vector<engine::GameObject*> RaidFlowStandIn::EnemyList() const {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->Enemies() : std::vector<engine::GameObject*>{};
}

std::vector<engine::GameObject*> RaidFlowStandIn::GetAllTeammate(engine::GameObject* role) const {
    BattleManager* battle = BattleManager::Instance();
    return battle ? battle->GetAllTeammate(role) : std::vector<engine::GameObject*>{};
}

bool RaidFlowStandIn::IsRoleBehindAnyBarrier(engine::GameObject* role) const {
    BattleManager* battle = BattleManager::Instance();
    return battle && battle->IsRoleBehindAnyBarrier(role);
}

void RaidFlowStandIn::TryToRescue(engine::GameObject* target) {
    if (BattleManager* battle = BattleManager::Instance())
        battle->TryToRescue(target);
    else if (BattleManagerStandIn* standIn = BattleStandIn())
        standIn->TryToRescue(target);
}

void RaidFlowStandIn::PauseResuce(engine::GameObject* target) {
    if (BattleManager* battle = BattleManager::Instance())
        battle->PauseResuce(target);
    else if (BattleManagerStandIn* standIn = BattleStandIn())
        standIn->PauseResuce(target);
}

void RaidFlowStandIn::CompleteResuce(engine::GameObject* rescuer, engine::GameObject* target) {
    if (BattleManager* battle = BattleManager::Instance())
        battle->CompleteResuce(rescuer, target);
    else if (BattleManagerStandIn* standIn = BattleStandIn())
        standIn->CompleteResuce(rescuer, target);
}

void RaidFlowStandIn::CheckOnKillAllEnemy() {
    if (BattleManager* battle = BattleManager::Instance())
        battle->CheckOnKillAllEnemy();
    else if (BattleManagerStandIn* standIn = BattleStandIn())
        standIn->CheckOnKillAllEnemy();
}

void RaidFlowStandIn::StartThrowAmmunition(engine::GameObject* role, engine::Vector3 targetPos,
                                           AmmunitionType ammunitionType) {
    if (BattleManager* battle = BattleManager::Instance())
        battle->StartThrowAmmunition(role, targetPos, ammunitionType);
}

void RaidFlowStandIn::OnAmmunitionThrow(engine::GameObject* thrower, engine::GameObject* thrownObject,
                                        engine::Vector3 landingPoint) {
    if (BattleManager* battle = BattleManager::Instance())
        battle->OnAmmunitionThrow(thrower, thrownObject, landingPoint);
    else if (BattleManagerStandIn* standIn = BattleStandIn())
        standIn->OnAmmunitionThrow(thrower, thrownObject, landingPoint);
}

BarrierSprite RaidFlowStandIn::GetBarrierSprite(engine::GameObject* barrier) const {
    return BarrierSprite::Of(barrier);
}
