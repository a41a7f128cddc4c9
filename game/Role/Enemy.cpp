/*
 * Sets an enemy up from its config record and turns its fall into loot. Enemies are pooled, so
 * Init resets the controller, AI, buffs and loot flag before the new weapon, armour and stats go
 * in. An ordinary enemy leaves its box when the fall completes, or on final death if that comes
 * first, and then goes back to the pool; a boss is handled wholly from OnDead. isLootDropped is
 * the state these paths share, and it holds an ordinary enemy to one box per life.
 */
#include "Role/Enemy.h"

#include <memory>

#include "DataConfig/ContainerConfig.h"
#include "Grid/ArmorPropertyData.h"
#include "Grid/ItemGridEntity.h"
#include "Grid/WeaponPropertyData.h"
#include "Inventory/ItemEntityManager.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/Control/AIControl.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleWorld.h"
#include "Services/DataConfigManager.h"
#include "Services/GameEventBus.h"
#include "Services/ObjectPoolManager.h"
#include "Services/PlayerPrompt.h"
#include "Skeleton/SkeletonController.h"
#include "Tools/Frame/ScenePort.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"

namespace {

// Kind and level of the loot: those of the map's first container, kind 1 at level 2 without one.
void LootKindAndLevel(const engine::Component& from, int& kind, int& level) {
    kind = 1;
    level = 2;
    if (RoleWorld* map = FindPort<RoleWorld>(from))
        if (const ContainerData* first = map->FirstContainerData()) {
            kind = first->containerConfigId;
            level = first->quality;
        }
}

// The box's own id and quality come from the caller and the enemy's record, while its contents are
// generated with the kind and level of the map's first container. One flag withholds both gun and
// accessories. The result is never null, but without a RoleWorld no contents are generated for it.
std::shared_ptr<ContainerData> MakeLoot(const engine::Component& from, const EnemyConfig& config,
                                        int containerConfigId, int armorLeft,
                                        bool isWithoutGunAndAccessories) {
    int kind = 0;
    int level = 0;
    LootKindAndLevel(from, kind, level);
    auto data = std::make_shared<ContainerData>();
    data->containerConfigId = containerConfigId;
    data->quality = config.level;
    if (RoleWorld* game = FindPort<RoleWorld>(from))
        data->outputItemGridEntity = game->GenerateEnemyBackpackItemGridEntity(
            config, kind, level, armorLeft, isWithoutGunAndAccessories, isWithoutGunAndAccessories);
    return data;
}

}  // namespace

void Enemy::Init(const EnemyConfig* config) {
    if (!roleProperty) return;
    RoleProperty& p = *roleProperty;
    p.TestOriginalRoleConfig();
    // A null record still gets the property call above, but everything below is skipped and the
    // previous record stays in place.
    if (!config) return;
    // The record is copied because IsBoss and the loot code read it long after this call.
    enemyConfig = *config;
    isLootDropped = false;
    if (roleController) roleController->ResetStatus();
    auto* ai = GetComponent<AIControl>();
    if (ai) ai->ResetStatus();
    if (auto* buffs = GetComponent<BuffMoudle>()) buffs->RemoveAllBuff();
    UseWeapon(WeaponPropertyData(config->weaponId, config->accessoryIdList));
    SetBulletLevel(config->bulletLevel);
    UseArmor(ArmorPropertyData(config->helmetId, config->armorId, config->cuishId));
    // Cleared first, so a reused enemy whose new record has no throwable does not keep the old
    // one.
    ammunitionType = AmmunitionType::none;
    if (auto* tables = DataConfigManager::Instance())
        for (int32_t propId : config->propIdList)
            if (const PropConfig* prop = tables->GetPropConfig(propId);
                prop && prop->propType == PropType::投掷物) {
                ammunitionType = prop->ammunitionType;
                break;
            }
    if (ai) ai->ammunitionType = ammunitionType;
    if (skeletonController) {
        skeletonController->HideProp();
        skeletonController->SetEnemyAppearance();
    }
    if (roleController) roleController->locomotion.basicSpeed = config->basicMoveSpeed;
    RoleWorld* game = FindPort<RoleWorld>(*this);
    RoleWorld* map = FindPort<RoleWorld>(*this);
    float growth = DataConfigManager::GetEnemyHpAddtionPerLevel(game ? game->GetWarType() : WarType::none);
    int levelIndex = map ? map->LevelIndex() : 0;
    // HP grows linearly with the level index and the fraction is cut off: growth 0.5 at index 3
    // with 101 HP gives 2.5 * 101 = 252.5, stored as 252. Index 0, also used when there is no map,
    // gives the plain HP.
    p.maxHp = p.currentHp = static_cast<int32_t>((growth * levelIndex + 1.0f) * config->hp);
    p.maxArmor = p.currentArmor = config->armor;
    p.headShotHurtDiscount = config->headShotHurtDiscount;
    p.limbsHitHurtDiscount = config->limbsHitHurtDiscount;
    p.residueLoadBulletTime = p.maxWaitingTime = p.residueWaitingTime = 0.0f;
    p.armorLevel = config->level;
    // Set after UseWeapon, so this clip replaces whatever the weapon brought.
    if (config->enemyType == EnemyType::机枪兵) p.clipCapacity = p.bulletCount = 100000;
}

void Enemy::OnDead() {
    // A boss never reaches the controller's Dead call; its defeat is settled in this one call.
    if (IsBoss()) {
        OnBossDefeated();
        return;
    }
    if (roleController) roleController->Dead();
}

void Enemy::OnDeadEntirely() {
    RoleBase::OnDeadEntirely();
    // Finished off during its fall, the fall's end never comes: the box is left now.
    if (!IsBoss() && !isLootDropped) DropLootBoxAndLeave();
}

void Enemy::CompleteDieAnimation() {
    // The flag is already set when OnDeadEntirely left the box during the fall, so a late end of
    // the animation adds no second one.
    if (IsBoss() || isLootDropped) return;
    DropLootBoxAndLeave();
}

// Position and remaining armour are read while the enemy still stands for this life, then it is
// returned to the pool, and the check for a finished fight comes last. A missing box costs only
// the loot: the return and the check still run.
void Enemy::DropLootBoxAndLeave() {
    isLootDropped = true;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* box = pools ? pools->GetContainer("死亡箱子") : nullptr;
    if (box) {
        box->transform()->SetPosition(transform()->position());
        bool isMachineGunner = enemyConfig.enemyType == EnemyType::机枪兵;
        auto data =
            MakeLoot(*this, enemyConfig, 18, roleProperty ? roleProperty->currentArmor : 0, isMachineGunner);
        if (RoleWorld* map = FindPort<RoleWorld>(*this)) map->AddLootBox(box, data);
    } else {
        engine::Log::Error("[Enemy] 没有死亡箱子，跳过掉落：" + gameObject()->name);
    }
    if (pools) pools->ReturnEnemy(gameObject());
    if (RoleWorld* battle = FindPort<RoleWorld>(*this)) battle->CheckOnKillAllEnemy();
}

// Unlike an ordinary enemy, the boss is neither returned to the pool nor followed by a kill check
// here. It stays in place with its controller and AI reset, its collider off and its buffs
// removed.
void Enemy::OnBossDefeated() {
    isLootDropped = true;
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* box = pools ? pools->GetContainer("死亡箱子") : nullptr;
    if (box) {
        box->transform()->SetPosition(transform()->position());
        auto data = MakeLoot(*this, enemyConfig, 19, roleProperty ? roleProperty->currentArmor : 0, false);
        if (data->outputItemGridEntity) {
            data->outputItemGridEntity->SortItemStoreData();
            int itemId = 0;
            float chance = 0.0f;
            if (enemyConfig.enemyId == 50) {
                itemId = 362;
                chance = 0.3f;
            } else if (enemyConfig.enemyId == 49) {
                itemId = 361;
                chance = 0.5f;
            }
            // With id 50, a roll of 0.25 is below 0.3 and adds item 362, while 0.3 or more adds
            // nothing. For other ids itemId stays 0 and no random number is drawn.
            if (itemId != 0 && engine::Random::Range(0.0f, 1.0f) < chance)
                data->outputItemGridEntity->TryAddItem(itemId,
                                                       ItemEntityManager::GetItemOriginalEntityData(itemId));
        }
        if (RoleWorld* map = FindPort<RoleWorld>(*this)) map->AddLootBox(box, data);
    } else {
        engine::Log::Error("[Enemy] 没有死亡箱子，跳过掉落：" + gameObject()->name);
    }
    if (roleController) roleController->ResetStatus();
    // The AI starts afresh and, seeing the role downed, takes it off the map.
    if (auto* ai = GetComponent<AIControl>()) ai->ResetStatus();
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (auto* buffs = GetComponent<BuffMoudle>()) buffs->RemoveAllBuff();
    if (PlayerPrompt* ui = FindPort<PlayerPrompt>(*this)) ui->ShowUpTip("Boss已被击败", 1.5f);
    GameEventBus::TriggerHideHPBar(gameObject());
}
