// Sections: hits and booking | cleared map, cancel, teardown | queries and rescue | throw aiming and
// warnings | enemy generation | first-sighting notices.
#include "Battle/BattleManager.h"

#include <cmath>
#include <memory>
#include <utility>

#include "Battle/BattleEvents.h"
#include "Battle/BattleWorld.h"
#include "DataConfig/ContainerConfig.h"
#include "DataConfig/LevelConfig.h"
#include "Inventory/GameDataStorage.h"
#include "Online/AdManager.h"
#include "Role/Enemy.h"
#include "Role/IAIControl.h"
#include "Role/IBarrier.h"
#include "Role/RoleBase.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/Teammate.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Services/PlayerPrompt.h"
#include "Tools/Frame/ScenePort.h"
#include "Tools/Structure/GenericityRandomPool.h"
#include "View/EllipseMesh.h"
#include "View/ParabolaMesh.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Runs the fights of a map: it brings enemies in from the pools, passes hits to their targets,
// books kills and reacts when the last enemy falls. enemyList_ ties the parts together: spawning
// adds to it, a kill in TakeDamage moves the enemy to fallenEnemies, and ReturnEnemiesOfMap
// empties both lists before the next wave. The same class answers who stands on which side,
// handles rescues and the teammate's revival, and runs throw aiming. Results go out as
// BattleEvents or as calls on BattleWorld and PlayerPrompt, which are looked up at each use and
// may be absent.
bool IsActive(const GameObject* object) {
    return object && object->activeInHierarchy();
}

bool Contains(const std::vector<engine::Ref<GameObject>>& list, const GameObject* object) {
    for (const auto& ref : list)
        if (ref.Get() == object) return true;
    return false;
}

void PlayEffect(const char* path) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayEffect(engine::AudioClip::Load(path), 1.0f, 5);
}

// Looked up anew on each call instead of being stored, so no caller holds on to an old role.
// Returns null when no BattleWorld is found.
GameObject* MainPlayer(const GameObject* from) {
    BattleWorld* game = FindPort<BattleWorld>(from);
    return game ? game->MainPlayerRole() : nullptr;
}

GameObject* TeammateRole(const GameObject* from) {
    BattleWorld* game = FindPort<BattleWorld>(from);
    return game ? game->TeammateRole() : nullptr;
}

}  // namespace

// Builds a fresh list and skips references whose object is gone. Callers can therefore loop over
// it while enemyList_ changes.
std::vector<GameObject*> BattleManager::Enemies() const {
    std::vector<GameObject*> enemies;
    for (const auto& ref : enemyList_)
        if (ref) enemies.push_back(ref.Get());
    return enemies;
}

// ---- hits and booking ----

DamageResult BattleManager::TakeDamage(const AttackInfo& attackInfo) {
    // This default result is what a caller gets when the target is gone or is neither a role nor a
    // barrier.
    DamageResult result;
    GameObject* target = attackInfo.target.Get();
    if (!target) return result;
    // A role is tried first, so an object that is both a role and a barrier takes the hit as a
    // role.
    if (auto* role = target->GetComponent<RoleBase>()) {
        result = role->TakeDamage(attackInfo);
        // Grenades and other explosives make no hit sound here; just bullets and sabres do.
        if (attackInfo.attackEntityType == AttackEntityType::bullet ||
            attackInfo.attackEntityType == AttackEntityType::sabre)
            PlayHitSounds(result);
    } else if (IBarrier* barrier = IBarrier::Of(target)) {
        result = barrier->TakeDamage(attackInfo);
    }
    if (!result.isKill) return result;
    engine::Log::Info("击杀敌人" + target->name);
    // Must come before the erase below, because BookKill credits the player only while the target
    // is still in enemyList_.
    BookKill(attackInfo, target);
    for (auto it = enemyList_.begin(); it != enemyList_.end(); ++it)
        if (it->Get() == target) {
            enemyList_.erase(it);
            // The generation is stored with the reference so that ReturnEnemiesOfMap can tell this
            // fallen enemy from a later use of the same pooled object.
            fallenEnemies.push_back({engine::Ref<GameObject>(target), target->generation()});
            break;
        }
    // Runs after the erase, so the kill that removes the last enemy ends the encounter within the
    // same call.
    CheckOnKillAllEnemy();
    return result;
}

// Losses are negative deltas, and the four checks are independent. A hit with hpDelta -10 and
// armorDelta -5 plays both the flesh and the vest sound.
void BattleManager::PlayHitSounds(const DamageResult& result) {
    if (result.hpDelta < 0) PlayEffect("Audios/其他/zhongdan");
    if (result.armorDelta < 0) PlayEffect("Audios/其他/fangdanyi");
    if (result.isArmorBreak) PlayEffect("Audios/其他/suijia_kuokuosha");
    if (result.isInValidByFrontalImmortant) PlayEffect("Audios/其他/jizhonggangban");
}

// A kill by the main player raises OnKillBooked if the target is a listed enemy; a kill by the
// teammate raises OnAssistBooked instead. Kills by others, or with the attacker already gone, book
// nothing.
void BattleManager::BookKill(const AttackInfo& attackInfo, GameObject* target) {
    BattleWorld* game = FindPort<BattleWorld>(*this);
    GameObject* attacker = attackInfo.attacker.Get();
    if (!game || !attacker) return;
    auto* enemy = target->GetComponent<Enemy>();
    if (attacker == game->MainPlayerRole() && Contains(enemyList_, target) && enemy) {
        // Stays none unless the hit came from one of the three throwables below, which tells
        // listeners that a gun or a sabre did it.
        AmmunitionType throwable = AmmunitionType::none;
        switch (attackInfo.attackEntityType) {
            case AttackEntityType::grenade:
                throwable = AmmunitionType::grenade;
                break;
            case AttackEntityType::bangSnap:
                throwable = AmmunitionType::bangSnap;
                break;
            case AttackEntityType::highExplosiveShell:
                throwable = AmmunitionType::highExplosiveShell;
                break;
            default:
                break;
        }
        const EnemyConfig& config = enemy->enemyConfig;
        engine::Log::Info("击杀敌人，敌人等级：" + std::to_string(config.level) + "，敌人类型：" +
                          EnumExtensions::GetName(config.enemyType) + "，使用投掷物：" +
                          EnumExtensions::GetName(throwable));
        BattleEvents::Of(*gameObject()->scene())
            .OnKillBooked.Raise(config.level, config.enemyType, throwable);
    } else if (attacker == game->TeammateRole() && enemy) {
        BattleEvents::Of(*gameObject()->scene())
            .OnAssistBooked.Raise(enemy->enemyConfig.level, enemy->enemyConfig.enemyType);
    }
}

// ---- cleared map, cancel, teardown ----

void BattleManager::CheckOnKillAllEnemy() {
    if (enemyList_.empty()) OnKillAllEnemy();
}

// Opens up the map first: containers become searchable, their wall goes and the encounter flag
// drops. Then, if a teammate came into this map and is dead for good, it pauses the game and asks
// the player whether to revive them.
void BattleManager::OnKillAllEnemy() {
    BattleWorld* map = FindPort<BattleWorld>(*this);
    if (!map) return;
    map->ShowAllContainerSearchObj();
    map->HideContainerWall();
    map->SetIsInEncounter(false);
    GameObject* teammate = TeammateRole(gameObject());
    auto* property = teammate ? teammate->GetComponent<RoleProperty>() : nullptr;
    // IsDeadEntirely is the final state. A teammate who is merely down can still be rescued, so no
    // dialog appears for them.
    if (!map->IsExistTeammateWhileEnterMap() || !property || !property->IsDeadEntirely()) return;
    BattleWorld* game = FindPort<BattleWorld>(*this);
    PlayerPrompt* ui = FindPort<PlayerPrompt>(*this);
    // Both are needed before pausing: with no dialog to answer, nothing here would resume the
    // game.
    if (!game || !ui) return;
    game->PauseGame();
    PlayerPrompt::ConfirmRequest request;
    request.title = "复活队友";
    request.content =
        "队友已被击杀。复活队友，队友会重新加入战斗。放弃复活，队友会变为死亡盒子，但其内只有队友本局搜到的物"
        "品，"
        "不包含其装备，是否复活队友？";
    request.confirmText = "复活队友";
    request.isConfirmShowWatchAdIcon = true;
    request.cancelText = "放弃复活";
    // The dialog holds its callbacks until the player answers, and by then this manager may be
    // gone. The weak-style reference is tested before use.
    engine::Ref<BattleManager> self(this);
    request.onConfirm = [self] {
        if (self) self->AnswerTeammateRevive(true);
    };
    request.onCancel = [self] {
        if (self) self->AnswerTeammateRevive(false);
    };
    ui->ShowConfirmDialog(std::move(request));
}

// Ends the pause begun in OnKillAllEnemy. A yes resumes inside the revive callback, while a no
// swaps the teammate for a loot box and resumes at the end of this method.
void BattleManager::AnswerTeammateRevive(bool isRevive) {
    BattleWorld* game = FindPort<BattleWorld>(*this);
    BattleWorld* map = FindPort<BattleWorld>(*this);
    GameObject* teammate = TeammateRole(gameObject());
    if (isRevive) {
        engine::Ref<BattleManager> self(this);
        // May run long after this method has returned, once the ad is done, so it captures just
        // the reference and looks up the teammate, dialog and game again.
        auto revive = [self] {
            if (!self) return;
            GameObject* mate = TeammateRole(self->gameObject());
            if (auto* controller = mate ? mate->GetComponent<RoleController>() : nullptr)
                controller->Relife();
            if (IAIControl* ai = IAIControl::Of(mate)) ai->ResetStatus();
            if (PlayerPrompt* ui = FindPort<PlayerPrompt>(*self)) ui->HideConfirmDialog();
            if (BattleWorld* g = FindPort<BattleWorld>(*self)) g->ResumeGame();
        };
        // Without an ad service the revival is granted at once, so the player is not left in a
        // paused game.
        if (AdManager* ads = AdManager::Instance())
            ads->ShowRewardAd(revive);
        else
            revive();
        return;
    }
    // Clears the flag that OnKillAllEnemy tests, so the same dead teammate does not bring the
    // question up again.
    if (map) map->SetIsExistTeammateWhileEnterMap(false);
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    GameObject* box = pools ? pools->GetContainer("死亡箱子") : nullptr;
    if (box && teammate && map) {
        box->transform()->SetPosition(teammate->transform()->position());
        auto data = std::make_shared<ContainerData>();
        data->containerConfigId = 18;
        // The box takes its quality from the teammate's level, and its contents are the teammate's
        // backpack grid held in storage.
        if (auto* mate = teammate->GetComponent<Teammate>()) data->quality = mate->enemyConfig.level;
        if (GameDataStorage* storage = GameDataStorage::Instance())
            data->outputItemGridEntity = storage->teammateBackpackItemGridEntity;
        map->AddLootBox(box, data);
        map->ShowContainerSearchObj(box);
    }
    // Done after the box has taken over the position, and also when no box could be made.
    if (teammate) teammate->SetActive(false);
    if (game) game->ResumeGame();
}

// Clears the map of the living and the fallen. Both lists are emptied even when there is no pool
// manager to take the objects.
void BattleManager::ReturnEnemiesOfMap() {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // The lists are moved to locals first, so code reached through ReturnEnemy finds them already
    // empty. The clear that follows is needed because a moved-from vector has no guaranteed
    // content.
    std::vector<engine::Ref<GameObject>> live = std::move(enemyList_);
    enemyList_.clear();
    std::vector<Fallen> fallen = std::move(fallenEnemies);
    fallenEnemies.clear();
    if (!pools) return;
    for (const auto& ref : live)
        if (ref) pools->ReturnEnemy(ref.Get());
    // A fallen enemy still lying here would drop its box on the next map; a boss that walked off
    // already went back to its pool and is not returned twice.
    for (const Fallen& f : fallen)
        if (f.role && f.role->activeSelf() && f.role->generation() == f.generation) {
            // Marked before the return, so the flag is already up when the pool takes the object
            // back.
            if (auto* enemy = f.role->GetComponent<Enemy>()) enemy->isLootDropped = true;
            pools->ReturnEnemy(f.role.Get());
        }
}

// Bypasses CheckOnKillAllEnemy, so an abandoned battle does not unlock containers or offer a
// revival.
void BattleManager::CancelBattle() {
    ReturnEnemiesOfMap();
    if (GameObject* teammate = TeammateRole(gameObject())) teammate->SetActive(false);
}

// ---- queries and rescue ----

std::vector<GameObject*> BattleManager::FindObjectInRange(Vector3 center, float radius,
                                                          std::string_view tag) {
    std::vector<GameObject*> found;
    engine::Physics2D* physics = &gameObject()->scene()->Service<engine::Physics2D>();
    if (!physics) return found;
    // The search is a circle in the x and y plane; the z of the centre plays no part.
    for (engine::Collider2D* collider : physics->OverlapCircleAll({center.x, center.y}, radius)) {
        GameObject* object = collider->gameObject();
        auto* property = object->GetComponent<RoleProperty>();
        // The tag and the RoleProperty must sit on the collider's own object, and roles that are
        // down or dead are left out.
        if (object->CompareTag(tag) && property && !property->IsDead()) found.push_back(object);
    }
    return found;
}

std::vector<GameObject*> BattleManager::GetAllTeammate(GameObject* role) const {
    std::vector<GameObject*> roles;
    if (!role) return roles;
    if (role->CompareTag("Player")) {
        if (GameObject* player = MainPlayer(gameObject())) roles.push_back(player);
    } else if (role->CompareTag("Enemy")) {
        for (GameObject* enemy : Enemies())
            if (enemy != role) roles.push_back(enemy);
    }
    return roles;
}

// Gives the targets for a role by its tag; a role tagged neither Player nor Enemy gets an empty
// list.
std::vector<GameObject*> BattleManager::GetAllOpposingCampsRoles(GameObject* role) {
    std::vector<GameObject*> roles;
    if (!role) return roles;
    BattleWorld* game = FindPort<BattleWorld>(*this);
    if (role->CompareTag("Player")) {
        // Training dummies are kept by BattleWorld and not in enemyList_, so they replace the
        // normal list here.
        if (game && game->IsInTrainingRoom()) return game->TrainingRoomDummies();
        return Enemies();
    }
    if (role->CompareTag("Enemy")) {
        if (GameObject* player = MainPlayer(gameObject())) roles.push_back(player);
        // The teammate object is switched off after a declined revival or a cancelled battle, and
        // must then not be offered as a target.
        if (GameObject* teammate = TeammateRole(gameObject()); IsActive(teammate)) roles.push_back(teammate);
    }
    return roles;
}

bool BattleManager::IsRoleBehindAnyBarrier(GameObject* role) const {
    BattleWorld* map = FindPort<BattleWorld>(*this);
    if (!role || !map) return false;
    Vector3 at = role->transform()->position();
    for (GameObject* barrier : map->BarrierList()) {
        Vector3 d = barrier->transform()->position() - at;
        // Near means under 1 unit in the x and z plane and under 0.5 in height. A barrier offset
        // by 0.8 in x and 0.3 in y counts; one offset by 0.8 and 0.6 does not. The side it stands
        // on makes no difference.
        if (std::sqrt(d.x * d.x + d.z * d.z) < 1.0f && std::fabs(d.y) < 0.5f) return true;
    }
    return false;
}

// The rescuer must be up, and the target must be down but not finally dead. A distance of exactly
// kRescueDistance still counts.
bool BattleManager::IsCanRescue(GameObject* rescuer, GameObject* target) {
    if (!IsActive(rescuer) || !IsActive(target)) return false;
    auto* a = rescuer->GetComponent<RoleProperty>();
    auto* b = target->GetComponent<RoleProperty>();
    if (!a || !b || a->IsDead() || !b->IsDead() || b->IsDeadEntirely()) return false;
    return (rescuer->transform()->position() - target->transform()->position()).Magnitude() <=
           kRescueDistance;
}

// Starts the rescue without testing IsCanRescue, so the caller has to ask that first. PauseResuce
// interrupts it and CompleteResuce finishes it.
void BattleManager::TryToRescue(GameObject* target) {
    if (auto* controller = target ? target->GetComponent<RoleController>() : nullptr)
        controller->AccecptingRescue();
}

void BattleManager::PauseResuce(GameObject* target) {
    if (auto* controller = target ? target->GetComponent<RoleController>() : nullptr)
        controller->PauseRescue();
}

void BattleManager::CompleteResuce(GameObject* rescuer, GameObject* target) {
    auto* controller = target ? target->GetComponent<RoleController>() : nullptr;
    if (!controller) return;
    // Comes before the event, so listeners are told after the target has been brought through its
    // rescue. A rescue done by someone other than the main player raises no event.
    controller->CompleteAcceptingRescue();
    BattleWorld* game = FindPort<BattleWorld>(*this);
    if (game && rescuer && rescuer == game->MainPlayerRole())
        BattleEvents::Of(*gameObject()->scene()).OnRescueBooked.Raise();
}

// ---- throw aiming and warnings ----

void BattleManager::ThrowIndicator(int pointerId, std::function<void(Vector3)> callback) {
    if (parabolaMesh) parabolaMesh->gameObject()->SetActive(true);
    if (ellipseMesh) ellipseMesh->gameObject()->SetActive(true);
    // The routine takes over the callback and hides both indicators itself when the aiming ends.
    StartRoutine(AimingRoutine(pointerId, std::move(callback)));
}

void BattleManager::StartThrowAmmunition(GameObject* role, Vector3 targetPos, AmmunitionType ammunitionType) {
    if (auto* controller = role ? role->GetComponent<RoleController>() : nullptr)
        controller->StartThrowAmmunition(targetPos, ammunitionType);
}

void BattleManager::HideThrowIndicator() {
    if (parabolaMesh) parabolaMesh->gameObject()->SetActive(false);
    if (ellipseMesh) ellipseMesh->gameObject()->SetActive(false);
}

// Follows one pointer frame by frame until it is released, then calls back with the last landing
// point. The callback is taken by value because the coroutine outlives the call that started it.
engine::Routine BattleManager::AimingRoutine(int pointerId, std::function<void(Vector3)> callback) {
    Vector3 landing;
    bool isAimed = false;
    // Capturing these locals by reference works across frames because they live in the coroutine's
    // own frame, which lasts until the routine ends.
    auto follow = [this, &landing, &isAimed](engine::Vector2 screen) {
        engine::Camera* camera = engine::Camera::Main(gameObject()->scene());
        if (!camera) return;
        Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        landing = {world.x, world.y, 0.0f};
        // Set once a camera has turned a screen position into a point, so without a camera the
        // throw counts as not aimed.
        isAimed = true;
        if (GameObject* player = MainPlayer(gameObject()); player && parabolaMesh) {
            Vector3 from = player->transform()->position();
            from.y += kThrowStartHeight;
            parabolaMesh->UpdateParabola(from, landing, parabolaMesh->height);
        }
        if (ellipseMesh) ellipseMesh->transform()->SetPosition(landing);
    };
    // A pointer id of -1 means the mouse; other ids are matched against the finger ids of the
    // current touches.
    if (pointerId != -1) {
        while (true) {
            // Searched again each frame, since the touch list belongs to the input system and a
            // pointer from the last frame may be stale.
            const engine::Touch* touch = nullptr;
            for (const engine::Touch& t : engine::Input::touches())
                if (t.fingerId == pointerId) touch = &t;
            if (!touch) break;
            // The position of the release itself is not followed, so the landing stays where the
            // finger was last seen held. The routine waits one more frame before it throws.
            if (touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled) {
                co_await engine::NextFrame();
                break;
            }
            follow(touch->position);
            co_await engine::NextFrame();
        }
    } else {
        while (engine::Input::GetMouseButton(0)) {
            follow(engine::Input::mousePosition());
            co_await engine::NextFrame();
        }
    }
    // A tap that aimed nowhere would throw at the world's origin: it cancels instead.
    if (isAimed && callback) callback(landing);
    // Reached on a throw and on a cancel alike, after the callback has run.
    HideThrowIndicator();
}

// Warns the AI of a throwable that is about to land, so it can react. Throws by others than the
// main player give no warning, and a teammate is warned just while active.
void BattleManager::OnAmmunitionThrow(GameObject* thrower, GameObject* thrownObject, Vector3 landingPoint) {
    if (!thrower || thrower != MainPlayer(gameObject())) return;
    for (GameObject* enemy : Enemies())
        if (IAIControl* ai = IAIControl::Of(enemy)) ai->OnAmmunitionWillDrop(thrownObject, landingPoint);
    if (GameObject* teammate = TeammateRole(gameObject()); IsActive(teammate))
        if (IAIControl* ai = IAIControl::Of(teammate)) ai->OnAmmunitionWillDrop(thrownObject, landingPoint);
}

// ---- enemy generation ----

float BattleManager::GetBecomeSpecialEnemyPossibility(int level) {
    // A level 5 enemy turns special in 3 of 10 rolls. Levels outside 4 to 6 get zero, which no
    // roll from 0 upwards can be below.
    switch (level) {
        case 4:
            return 0.2f;
        case 5:
            return 0.3f;
        case 6:
            return 0.5f;
        default:
            return 0.0f;
    }
}

std::string BattleManager::LevelTip(int levelIndex, WarType warType) {
    float factor = DataConfigManager::GetEnemyHpAddtionPerLevel(warType) * levelIndex + 1.0f;
    // With an addition of 0.05 per level, level 3 gives a factor of 1.15 and shows 115%. Rounding
    // matters because the float product can land just under 115, which a plain cast would cut to
    // 114.
    int percent = static_cast<int>(std::lround(factor * 100.0f));
    return "第" + std::to_string(levelIndex) + "关," + "敌人血量为" + std::to_string(percent) + "%";
}

// Spreads enemies over x from -4 to 4 and y from -4 to 2. Encounter enemies do not use it; they
// start at a fixed point.
Vector3 BattleManager::RandomSpawnPoint() {
    float x = engine::Random::Range(-4.0f, 4.0f);
    float y = engine::Random::Range(-4.0f, 2.0f);
    return {x, y, 0.0f};
}

namespace {

// Both level bounds are inclusive, so passing 4 and 4 selects level 4 alone. The pointers lead
// into the config table itself and hold as long as that table is not changed.
std::vector<const EnemyConfig*> Candidates(EnemyType enemyType, int minLevel, int maxLevel) {
    std::vector<const EnemyConfig*> found;
    if (DataConfigManager* tables = DataConfigManager::Instance())
        for (const EnemyConfig& config : tables->enemyConfigs)
            if (config.enemyType == enemyType && config.level >= minLevel && config.level <= maxLevel)
                found.push_back(&config);
    return found;
}

const EnemyConfig* PickOne(const std::vector<const EnemyConfig*>& candidates) {
    // An empty list has no index to draw, so callers get null and must check for it or rule it out
    // beforehand.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// The enemy learns of the player and of an active teammate, and the teammate's AI learns of the
// enemy in turn. An enemy that skips this step starts with no targets from here.
void WireTargets(GameObject* enemy) {
    IAIControl* ai = IAIControl::Of(enemy);
    if (ai)
        if (GameObject* player = MainPlayer(enemy)) ai->AddTarget(player);
    if (GameObject* teammate = TeammateRole(enemy); IsActive(teammate)) {
        if (ai) ai->AddTarget(teammate);
        if (IAIControl* mateAi = IAIControl::Of(teammate)) mateAi->AddTarget(enemy);
    }
}

}  // namespace

// The order matters: listeners hear of the enemy before it is placed, then it gets its position,
// config and targets. It enters enemyList_ last, so a listener that asks for the enemies does not
// find it yet. Returns null when the pool gives no object.
GameObject* BattleManager::TakeEnemyObject(std::string_view poolName, bool isBoss, const EnemyConfig& config,
                                           Vector3 position) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    if (!pools) return nullptr;
    GameObject* object = pools->GetEnemy(poolName);
    if (!object) return nullptr;
    BattleEvents::Of(*gameObject()->scene()).OnEnemyJoining.Raise(object, isBoss);
    object->transform()->SetPosition(position);
    if (auto* enemy = object->GetComponent<Enemy>()) enemy->Init(&config);
    WireTargets(object);
    enemyList_.emplace_back(object);
    return object;
}

void BattleManager::GenerateEnemyEntity(const EnemyConfig* enemyConfig, Vector3 position) {
    if (!enemyConfig) return;
    // Two special kinds have pools of their own and the rest share the basic one. Bosses do not
    // come this way: GenerateBoss uses the enemy's name as the pool name.
    const char* pool = enemyConfig->enemyType == EnemyType::机枪兵 ? "机枪兵"
                       : enemyConfig->enemyType == EnemyType::盾兵 ? "盾兵"
                                                                   : "基敌人";
    TakeEnemyObject(pool, false, *enemyConfig, position);
}

void BattleManager::GenerateEnemy() {
    BattleWorld* map = FindPort<BattleWorld>(*this);
    BattleWorld* game = FindPort<BattleWorld>(*this);
    int levelIndex = map ? map->LevelIndex() : 0;
    WarType warType = game ? game->GetWarType() : WarType::none;
    if (PlayerPrompt* ui = FindPort<PlayerPrompt>(*this)) ui->ShowUpTip(LevelTip(levelIndex, warType), 1.5f);
    // Has to run before the spawning below, or the new wave would be handed back along with the
    // old one.
    ReturnEnemiesOfMap();
    const LevelConfig* level = map ? map->GetCurrentLevelConfig() : nullptr;
    if (!level) return;
    // Equal weights make the two special kinds equally likely.
    GenericityRandomPool<EnemyType> specialKinds;
    specialKinds.SetGenericityWeight(EnemyType::机枪兵, 1.0f);
    specialKinds.SetGenericityWeight(EnemyType::盾兵, 1.0f);
    int specialCount = 0;
    int n = static_cast<int>(level->enemyLevelList.size());
    for (int l : level->enemyLevelList) {
        EnemyType kind = EnemyType::普通;
        // Caps the specials by wave size: a wave of four or more can have two, a wave of two or
        // three can have one, and a lone enemy stays normal. Levels below 4 do not roll.
        if (l >= 4 && ((specialCount <= 1 && n >= 4) || (specialCount == 0 && n >= 2))) {
            float r = engine::Random::Range(0.0f, 1.0f);
            if (r < GetBecomeSpecialEnemyPossibility(l)) {
                kind = specialKinds.GetRandomGenericity(true);
                ++specialCount;
            }
        }
        const EnemyConfig* config = PickOne(Candidates(kind, l, l));
        // A level with no matching config adds no enemy, so a wave can be smaller than its level
        // list.
        if (!config) continue;
        GenerateEnemyEntity(config, RandomSpawnPoint());
    }
    // Comes before the notices, so a boss added here is introduced together with the rest of the
    // wave.
    GenerateExtraEnemy();
    ShowEnemyInfoDialog();
}

// Adds at most one enemy on top of the wave, by a different rule for each war type.
void BattleManager::GenerateExtraEnemy() {
    BattleWorld* map = FindPort<BattleWorld>(*this);
    BattleWorld* game = FindPort<BattleWorld>(*this);
    if (!map || !game) return;
    int i = map->LevelIndex();
    switch (game->GetWarType()) {
        case WarType::topSecret: {
            // The first boss can come at level 6, and after one at level 6 the next can come at
            // level 9 at the earliest.
            if (i < 6 || i - lastAppearBossLevelIndex < 3) return;
            float r = engine::Random::Range(0.0f, 1.0f);
            // The chance grows with the level: 26% at level 6 and 30% at level 10.
            if (r >= (i + 20) / 100.0f) return;
            std::vector<const EnemyConfig*> bosses;
            // The bounds take in all levels. The last boss is left out so that it does not come
            // twice in a row; if it is the sole candidate, PickOne returns null and no boss comes.
            for (const EnemyConfig* config : Candidates(EnemyType::boss, INT32_MIN, INT32_MAX))
                if (config->enemyId != lastAppearBossEnemyId) bosses.push_back(config);
            if (const EnemyConfig* boss = PickOne(bosses)) GenerateBoss(boss->enemyId);
            break;
        }
        case WarType::secret:
            if (i == appearBossLevelIndex) GenerateBoss(49);
            break;
        case WarType::normal:
            // Level 11 of a normal war adds one level 4 special, with an even chance for either
            // kind.
            if (i == 11) {
                EnemyType kind =
                    engine::Random::Range(0.0f, 1.0f) < 0.5f ? EnemyType::机枪兵 : EnemyType::盾兵;
                if (const EnemyConfig* config = PickOne(Candidates(kind, 4, 4)))
                    GenerateEnemyEntity(config, RandomSpawnPoint());
            }
            break;
        default:
            break;
    }
}

void BattleManager::GenerateBoss(int enemyId) {
    DataConfigManager* tables = DataConfigManager::Instance();
    const EnemyConfig* config = tables ? tables->GetEnemyConfig(enemyId) : nullptr;
    if (!config) return;
    TakeEnemyObject(config->enemyName, true, *config, RandomSpawnPoint());
    // These two fields feed the no-repeat and spacing tests in GenerateExtraEnemy.
    lastAppearBossEnemyId = enemyId;
    BattleWorld* map = FindPort<BattleWorld>(*this);
    lastAppearBossLevelIndex = map ? map->LevelIndex() : 0;
}

// Brings in two enemies from the other-players pool, with levels set by the war type. It adds to
// the current fight: enemies already there stay, and no first-sighting notices are shown.
void BattleManager::GenerateEncounterEnemy() {
    BattleWorld* game = FindPort<BattleWorld>(*this);
    int minLevel = 1;
    int maxLevel = 3;
    switch (game ? game->GetWarType() : WarType::none) {
        case WarType::secret:
            minLevel = 3;
            maxLevel = 5;
            break;
        case WarType::topSecret:
            minLevel = 4;
            maxLevel = 6;
            break;
        default:
            break;
    }
    // Each pass draws its own config, so the two can differ in level or turn out the same.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<const EnemyConfig*> candidates = Candidates(EnemyType::普通, minLevel, maxLevel);
        if (candidates.empty()) continue;
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        GameObject* object = pools ? pools->GetEnemy("其他玩家") : nullptr;
        if (!object) continue;
        BattleEvents::Of(*gameObject()->scene()).OnEnemyJoining.Raise(object, false);
        // Both start at the same point, far to the left of the area RandomSpawnPoint covers.
        object->transform()->SetPosition({-16.0f, -2.2f, 0.0f});
        // PickOne cannot return null here because an empty candidate list has already skipped the
        // pass.
        if (auto* enemy = object->GetComponent<Enemy>()) enemy->Init(PickOne(candidates));
        WireTargets(object);
        enemyList_.emplace_back(object);
    }
}

// ---- first-sighting notices ----

const char* BattleManager::EnemyInfoKey(const EnemyConfig& config) {
    // The returned text is also the Prefs key that remembers the notice was seen, so changing one
    // would show that notice again. Null means the enemy has no notice.
    switch (config.enemyType) {
        case EnemyType::盾兵:
            return "盾兵信息";
        case EnemyType::机枪兵:
            return "机枪兵信息";
        case EnemyType::boss:
            return config.enemyId == 50 ? "岩叔信息" : config.enemyId == 49 ? "风叔信息" : nullptr;
        default:
            return nullptr;
    }
}

// Collects a notice for each kind of enemy on the map that this player has not met before, then
// shows them one at a time.
void BattleManager::ShowEnemyInfoDialog() {
    std::deque<Notice> queue;
    DataConfigManager* tables = DataConfigManager::Instance();
    for (GameObject* object : Enemies()) {
        auto* enemy = object->GetComponent<Enemy>();
        const char* key = enemy ? EnemyInfoKey(enemy->enemyConfig) : nullptr;
        if (!key || engine::Prefs::GetInt(key, 0) != 0) continue;
        // Written while still collecting, so two enemies of the same kind in one wave queue a
        // single notice.
        engine::Prefs::SetInt(key, 1);
        if (!tables) continue;
        if (auto info = tables->GetEnemyInfo(&enemy->enemyConfig)) queue.emplace_back(info->key, info->value);
    }
    CheckShowEnemyInfoDialog(std::move(queue));
}

// Shows the front notice and hands the rest to its close callback, which calls this method again
// until the queue is empty. Two notices run as pause, first, resume, pause, second, resume.
void BattleManager::CheckShowEnemyInfoDialog(std::deque<Notice> queue) {
    if (queue.empty()) return;
    PlayerPrompt* ui = FindPort<PlayerPrompt>(*this);
    BattleWorld* game = FindPort<BattleWorld>(*this);
    // Checked before the pause, so without a prompt the game keeps running and the queue is
    // dropped.
    if (!ui) return;
    Notice notice = std::move(queue.front());
    queue.pop_front();
    if (game) game->PauseGame();
    engine::Ref<BattleManager> self(this);
    // The lambda owns a copy of the remaining queue, because the parameter is gone once this call
    // returns. It is mutable so that the copy can be moved into the next call.
    ui->ShowNoticeDialog(notice.first, notice.second, "继续游戏", 918.0f, [self, queue]() mutable {
        if (!self) return;
        if (BattleWorld* g = FindPort<BattleWorld>(*self)) g->ResumeGame();
        self->CheckShowEnemyInfoDialog(std::move(queue));
    });
}
