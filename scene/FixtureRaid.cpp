// Fixture values for the HUD; the canvas is handed the stand-in role when it wakes, the game's
// services get the raid's values when it starts.
#include "scene/FixtureRaid.h"

#include <memory>
#include <string>

#include "Battle/BattleManager.h"
#include "Grid/ItemEntityData.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Raid/StartupLoader.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Frame/AddService.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "engine/core/GameObject.h"

namespace {

// The first item of the tables that is a throwable of that kind; 0 when there is none.
int ThrowableItemOf(AmmunitionType type) {
    auto* config = DataConfigManager::Instance();
    if (!config) return 0;
    for (const auto& item : config->itemConfigs) {
        if (item.itemType != ItemType::道具) continue;
        const PropConfig* prop = config->GetPropConfig(item.correlationId);
        if (prop && prop->propType == PropType::投掷物 && prop->ammunitionType == type) return item.itemId;
    }
    return 0;
}

}  // namespace

FixtureRaid::FixtureRaid() {
    player.bulletCount = 12;
    player.clipCapacity = 30;
    player.weaponType = 2;
    player.weapon.weaponId = 10;
    player.weapon.weaponName = "突击步枪";
    player.weapon.weaponType = WeaponType::步枪;
    player.weapon.lv2BulletPrice = 6;
    player.weapon.lv3BulletPrice = 12;
    player.weapon.lv4BulletPrice = 24;
    player.weapon.lv5BulletPrice = 48;
    player.weapon.lv6BulletPrice = 96;
    std::string* sources[7] = {&player.weapon.lv1BulletImageSrc, &player.weapon.lv2BulletImageSrc,
                               &player.weapon.lv3BulletImageSrc, &player.weapon.lv4BulletImageSrc,
                               &player.weapon.lv5BulletImageSrc, &player.weapon.lv6BulletImageSrc,
                               &player.weapon.lv7BulletImageSrc};
    for (int i = 0; i < 7; ++i) *sources[i] = "Images/Bullet/子弹" + std::to_string(i + 1);
    player.rollCooldown = 3.0f;
    player.rollCooldownTimer = 1.2f;
    player.hasShownTeammate = true;
    player.isCanRescue = true;
}

// A copy is a new raid with the same values, not sharing the original's.
FixtureRaid::FixtureRaid(const FixtureRaid& other) : ComponentOf(other), player(other.player) {}

void FixtureRaid::BuildServices(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("GameManager");
    AddService<DataConfigManager>(*services);
    AddService<GameDataStorage, SavedInventory>(*services);
    AddService<LocalStorage>(*services);
    // The throw button aims through the battle's indicator.
    AddService<BattleManager>(*services);
    AddService<GameManager>(*services);
}

void FixtureRaid::SetThrowables(const std::vector<std::pair<AmmunitionType, int>>& counts) {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    auto carrier = std::make_shared<ItemGridEntity>(10, 10);
    for (const auto& [type, count] : counts)
        for (int i = 0; i < count; ++i)
            if (int itemId = ThrowableItemOf(type))
                carrier->TryAddItem(itemId, ItemEntityData::GetItemOriginalEntityData(itemId));
    storage->bulletCarrierItemGridEntity = carrier;
}

void FixtureRaid::Awake() {
    if (MainCanvas* canvas = MainCanvas::Instance()) canvas->SetPlayerModel(&player);
    // The tables, for the throwables' items; the saves stay unread.
    if (DataConfigManager* config = DataConfigManager::Instance(); config && config->itemConfigs.empty())
        LoadConfigTablesStep();
}

void FixtureRaid::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->PutInState(GameState::battle);
        game->PutBulletLevel(3);
        game->PutBulletCost(25300);
        game->SelectAmmunition(AmmunitionType::grenade);
    }
    if (LocalStorage* local = LocalStorage::Instance()) {
        local->basicInformation.playerLevel = 20;
        local->basicInformation.silverCoin = 186000;
    }
    SetThrowables(
        {{AmmunitionType::grenade, 2}, {AmmunitionType::molotovCocktail, 1}, {AmmunitionType::flashBomb, 3}});
    MainCanvas* canvas = MainCanvas::Instance();
    if (!canvas) return;
    canvas->ShowAllBattleUI();
    canvas->RefreshDragAmmunition();
    canvas->RenderUsingBullet();
    canvas->RenderAutoAimBtn();
    canvas->RefreshBackpackBtn();
    canvas->RefreshRecoverBtn();
    canvas->RefreshArmorRepairBtn();
}
