// Fixture values for the HUD; the roles are made when it wakes, the game's services get the raid's
// values when it starts.
#include "scene/FixtureRaid.h"

#include <memory>
#include <string>

#include "Battle/BattleManager.h"
#include "Grid/ItemEntityData.h"
#include "Grid/ItemGridEntity.h"
#include "Grid/WeaponPropertyData.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Raid/StartupLoader.h"
#include "Role/Control/PlayerControl.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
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
        // The type is checked first because only for these items is correlationId looked up as a
        // prop.
        if (item.itemType != ItemType::道具) continue;
        const PropConfig* prop = config->GetPropConfig(item.correlationId);
        if (prop && prop->propType == PropType::投掷物 && prop->ammunitionType == type) return item.itemId;
    }
    return 0;
}

}  // namespace

WeaponConfig& FixtureRaid::WeaponRow() {
    // Shared by all calls made while there are no tables, so a change made through the returned
    // reference is still there at the next call.
    static WeaponConfig fallback;
    DataConfigManager* config = DataConfigManager::Instance();
    if (!config) return fallback;
    auto& rows = config->weaponConfigs;
    // Tests the front row by id and name, so a repeated call finds its own rifle and adds no
    // second one. A row with the same id but another name does not count, and the rifle goes in
    // before it.
    if (rows.empty() || rows.front().weaponId != weaponId || rows.front().weaponName != "突击步枪") {
        WeaponConfig rifle;
        rifle.weaponId = weaponId;
        rifle.weaponName = "突击步枪";
        rifle.weaponType = WeaponType::步枪;
        rifle.lv2BulletPrice = 6;
        rifle.lv3BulletPrice = 12;
        rifle.lv4BulletPrice = 24;
        rifle.lv5BulletPrice = 48;
        rifle.lv6BulletPrice = 96;
        // Pointers to the seven separate fields let one loop fill them: i = 0 writes the path
        // ending in 子弹1, i = 6 the one ending in 子弹7.
        std::string* sources[7] = {&rifle.lv1BulletImageSrc, &rifle.lv2BulletImageSrc,
                                   &rifle.lv3BulletImageSrc, &rifle.lv4BulletImageSrc,
                                   &rifle.lv5BulletImageSrc, &rifle.lv6BulletImageSrc,
                                   &rifle.lv7BulletImageSrc};
        for (int i = 0; i < 7; ++i) *sources[i] = "Images/Bullet/子弹" + std::to_string(i + 1);
        // Inserting at the front moves the other rows, so pointers or references to rows taken
        // earlier are no longer valid.
        rows.insert(rows.begin(), rifle);
    }
    return rows.front();
}

void FixtureRaid::BuildRoles() {
    engine::Scene& scene = *gameObject()->scene();
    engine::GameObject* player = scene.CreateObject("MainPlayer");
    player->tag = "Player";
    player->transform()->SetPosition({-1.0f, -1.2f, 0.0f});
    auto* property = player->AddComponent<RoleProperty>();
    property->maxHp = property->currentHp = 100;
    property->weaponType = WeaponType::步枪;
    property->weaponPropertyData = std::make_shared<WeaponPropertyData>();
    // The same id as the row made by WeaponRow, which ties the role's weapon to those prices and
    // pictures.
    property->weaponPropertyData->weaponId = weaponId;
    property->weaponPropertyData->weaponType = WeaponType::步枪;
    property->clipCapacity = 30;
    property->bulletCount = 12;
    property->basicLoadBulletTime = 2.0f;
    property->loadBulletSpeed = 1.0f;
    auto* controller = player->AddComponent<RoleController>();
    controller->locomotion.rollCooldown = 3.0f;
    controller->locomotion.rollCooldownTimer = 1.2f;
    // Added to this role only; the teammate gets no PlayerControl.
    player->AddComponent<PlayerControl>();

    engine::GameObject* teammate = scene.CreateObject("Teammate");
    teammate->tag = "Player";
    teammate->transform()->SetPosition({0.0f, -1.6f, 0.0f});
    auto* downed = teammate->AddComponent<RoleProperty>();
    downed->maxHp = 100;
    // No health left but a full collapse pool of 100: these values are what make the teammate
    // downed.
    downed->currentHp = 0;
    downed->maxCollaspHp = downed->currentCollaspHp = 100;
    teammate->AddComponent<RoleController>();
    // Without a game manager the roles still stand in the scene, but nothing is told about them.
    if (GameManager* game = GameManager::Instance()) game->SetRoles(player, teammate);
}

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
    // Filled on the side and put in place at the end, so the old contents are dropped whole and
    // are never mixed with the new.
    auto carrier = std::make_shared<ItemGridEntity>(10, 10);
    // Pieces are added one at a time, so a count of 2 makes two entries. A kind with no item in
    // the tables gives id 0 and is passed over, and the result of TryAddItem is not checked, so a
    // piece that finds no room is simply not carried.
    for (const auto& [type, count] : counts)
        for (int i = 0; i < count; ++i)
            if (int itemId = ThrowableItemOf(type))
                carrier->TryAddItem(itemId, ItemEntityData::GetItemOriginalEntityData(itemId));
    storage->bulletCarrierItemGridEntity = carrier;
}

void FixtureRaid::Awake() {
    // The tables, for the throwables' items and the rifle's row; the saves stay unread.
    if (DataConfigManager* config = DataConfigManager::Instance(); config && config->itemConfigs.empty())
        LoadConfigTablesStep();
    // Called for its effect on the tables, and after the load so that the rifle goes in front of
    // the loaded rows.
    WeaponRow();
    BuildRoles();
}

// Sets the state first and refreshes the canvas last, because the HUD draws what it reads at that
// moment. Each service is checked on its own, so a missing one leaves out its values and the rest
// still run.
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
    // Needs the item and prop tables that Awake prepared, and must come before
    // RefreshDragAmmunition, which would otherwise show the earlier contents of the carrier.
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
