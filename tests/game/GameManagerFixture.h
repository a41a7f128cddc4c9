// The game scene's services and the game controller in a running headless application, with the
// real battle, level builder and tutorial over levels without enemies, a hub with one building button,
// the interface and the player's role replaced by recorders, and a few table rows of known numbers (a
// priced weapon, healing, surgery and repair props, a body armour). The player is a returning one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Battle/BattleManager.h"
#include "Grid/WeaponPropertyData.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/InteractBtnShower.h"
#include "Map/SecretServiceMap.h"
#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "Raid/GameStateDump.h"
#include "Raid/MapManager.h"
#include "Raid/SaveStateDump.h"
#include "Raid/StartupLoader.h"
#include "Raid/TaskManager.h"
#include "Raid/TutorialManager.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "Services/AssetManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "game/PlayerRoleStandIn.h"
#include "support/GameHarness.h"
#include "support/MapFlowViewRecorder.h"
#include "support/RaidFlowViewRecorder.h"

namespace gameTest {

// An unscoped enum over int, so the names can be passed directly wherever an item, weapon, prop or
// armour id is expected.
enum TestId : int {
    pricedWeapon = 9001,  // lv2 price 10, lv3 price 20, lv4 price 40
    healProp = 9401,      // 治疗
    surgeryProp = 9402,   // 手术包
    repairProp = 9403,    // 护甲维修
    armorItem = 9203,     // 防弹衣: repair 2 per point, loss 3
    valuable = 9501,      // price 1000, 1 x 1
};

// Start builds and runs the whole application, AddTestRows then extends the loaded tables, and the
// helpers below put the player into a known state. A derived fixture changes the start by setting
// the flags before Start runs.
class GameManagerFixture : public ::testing::Test {
  protected:
    GameHarness harness;
    // Borrowed pointers: app and driver come from the harness, and the objects and components
    // below belong to the scene. None may be used after TearDown closes the harness.
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    // Shared with the harness, so a test can read here what the game reported to its views.
    std::shared_ptr<RaidFlowViewRecorder> view = std::make_shared<RaidFlowViewRecorder>();
    std::shared_ptr<MapFlowViewRecorder> mapView = std::make_shared<MapFlowViewRecorder>();
    std::shared_ptr<PlayerRoleStandIn> role;
    GameManager* game = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* teammate = nullptr;
    // The recruitment office's button in the hub.
    InteractBtnShower* hubButton = nullptr;
    // Services left out of the scene, to see the start-up wait for them.
    bool isWithoutItemEntityManager = false;
    bool isWithoutBattleManager = false;

    // Does nothing but call Start, so an override can leave a service out first; Build reads those
    // flags while the scene is being made.
    void SetUp() override { Start(); }

    // The data folder, the returning player and the recorders have to be in place before
    // harness.Start, because that call builds the scene and runs the first frames.
    void Start() {
        harness.OpenDataFolder("game");
        GameHarness::MarkReturningPlayer();
        harness.services.raidView = view;
        harness.services.mapView = mapView;
        // One recorder serves as both raid view and prompt, so the calls of both kinds end up in
        // the same object.
        harness.services.prompt = view;
        GameHarnessOptions options;
        // Only stored here; the harness calls it with the scene during Start, and that is where
        // game gets its value.
        options.build = [this](engine::Scene& scene) { Build(scene); };
        options.startFrames = 2;
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        // With a service left out, start-up does not finish and the rows are not added, so such a
        // test has to add them itself once the game is ready.
        if (game->IsStartupFinished()) AddTestRows();
    }

    void TearDown() override { harness.Close(); }

    void Build(engine::Scene& scene) {
        engine::GameObject* services = scene.CreateObject("GameManager");
        AddService<AssetManager>(*services);
        AddService<AudioManager>(*services);
        AddService<DataConfigManager>(*services);
        AddService<GameDataStorage, SavedInventory>(*services);
        AddService<LocalStorage>(*services);
        AddService<ObjectPoolManager>(*services);
        // Skipping the call leaves the service out of the scene's table, which is what the
        // start-up then waits for.
        if (!isWithoutItemEntityManager) AddService<ItemEntityManager>(*services);
        AddService<TaskManager>(*services);
        AddService<AdManager>(*services);
        if (!isWithoutBattleManager) AddService<BattleManager>(*services);
        AddService<MapManager>(*scene.CreateObject("MapManager"));
        AddService<TutorialManager>(*services);
        // Added after the services it works with; the pointer is kept because the rest of Build
        // and the tests act through it.
        game = AddService<GameManager>(*services);
        services->AddComponent<GameStateDump>();
        services->AddComponent<SaveStateDump>();
        player = scene.CreateObject("MainPlayer");
        player->AddComponent<RoleProperty>();
        player->AddComponent<BuffMoudle>();
        teammate = scene.CreateObject("Teammate");
        teammate->AddComponent<RoleProperty>();
        teammate->AddComponent<BuffMoudle>();
        // Both roles already carry their property and buff components when the game receives them.
        game->SetRoles(player, teammate);
        engine::GameObject* hub = scene.CreateObject("SecretService");
        game->SetSecretServiceMap(hub->AddComponent<SecretServiceMap>());
        engine::GameObject* office = scene.CreateObject("RecruitmentOffice");
        office->transform()->SetParent(hub->transform());
        hubButton = office->AddComponent<InteractBtnShower>();
        // Reached through the game's own getter, so SetSecretServiceMap must have been called
        // before.
        game->secretServiceMap()->recruitmentOfficeInteractBtnShower = hubButton;
        role = std::make_shared<PlayerRoleStandIn>(player);
        harness.services.playerRole = role;
    }

    // These accessors dereference the current instance on each call and keep no pointer, so they
    // are valid only while the scene with that service is running.
    DataConfigManager& Config() { return *DataConfigManager::Instance(); }
    GameDataStorage& Storage() { return *GameDataStorage::Instance(); }
    LocalStorage& Local() { return *LocalStorage::Instance(); }
    RoleProperty& Property() { return *player->GetComponent<RoleProperty>(); }
    BuffMoudle& Buffs() { return *player->GetComponent<BuffMoudle>(); }

    // Appends to the tables that were loaded, so the shipped rows stay usable beside the test
    // ones. Call it once per start, or the ids appear twice.
    void AddTestRows() {
        DataConfigManager& config = Config();
        // The list holds pointers to the three level tables, so the enemies are cleared in the
        // tables themselves and not in copies.
        for (auto* levels :
             {&config.normalLevelConfigs, &config.secretLevelConfigs, &config.topSecretLevelConfigs})
            for (LevelConfig& level : *levels) level.enemyLevelList.clear();
        WeaponConfig weapon;
        weapon.weaponId = pricedWeapon;
        weapon.weaponName = "测试枪";
        weapon.weaponType = WeaponType::步枪;
        // Three different prices, so the cost of one bullet tells which level was charged.
        weapon.lv2BulletPrice = 10;
        weapon.lv3BulletPrice = 20;
        weapon.lv4BulletPrice = 40;
        config.weaponConfigs.push_back(weapon);
        // The last argument ties an item to its row in the prop or armour table. The test items
        // use their own id for it, and the valuable passes 0 because it has no such row.
        auto item = [](int id, ItemType type, int price, int correlationId) {
            ItemConfig row;
            row.itemId = id;
            row.itemName = "item" + std::to_string(id);
            row.itemType = type;
            row.price = price;
            row.width = 1;
            row.height = 1;
            row.level = 1;
            row.correlationId = correlationId;
            return row;
        };
        config.itemConfigs.push_back(item(healProp, ItemType::道具, 100, healProp));
        config.itemConfigs.push_back(item(surgeryProp, ItemType::道具, 100, surgeryProp));
        config.itemConfigs.push_back(item(repairProp, ItemType::道具, 100, repairProp));
        config.itemConfigs.push_back(item(armorItem, ItemType::护甲, 5000, armorItem));
        config.itemConfigs.push_back(item(valuable, ItemType::贵重物品, 1000, 0));
        auto prop = [](int id, PropType type, float value) {
            PropConfig row;
            row.propId = id;
            row.level = 1;
            row.propType = type;
            row.value = value;
            return row;
        };
        config.propConfigs.push_back(prop(healProp, PropType::治疗, 100.0f));
        config.propConfigs.push_back(prop(surgeryProp, PropType::手术包, 10.0f));
        config.propConfigs.push_back(prop(repairProp, PropType::护甲维修, 100.0f));
        ArmorConfig armor;
        // The same id as the item's correlationId above, which links the two rows.
        armor.armorId = armorItem;
        armor.armorType = ArmorType::防弹衣;
        armor.armorValue = 100.0f;
        armor.armorRepairConsume = 2;
        armor.armorRepairLoss = 3;
        config.armorConfigs.push_back(armor);
    }

    // A prop in the bullet carrier with this much left.
    void CarryProp(int itemId, int amount) {
        // A failed ASSERT leaves only this helper and the calling test runs on, so a later error
        // in the test may really begin here.
        auto data = ItemEntityData::GetItemOriginalEntityData(itemId);
        ASSERT_TRUE(data);
        data->durability = amount;
        // The maximum is raised when the amount exceeds it, so what is left never tops the
        // maximum: with a maximum of 100, an amount of 150 raises it to 150 and 40 leaves it
        // alone.
        data->maxDurability = std::max(data->maxDurability, amount);
        ASSERT_TRUE(Storage().bulletCarrierItemGridEntity->TryAddItem(itemId, data));
    }

    // Writes the weapon straight into the player's property and bypasses the equipment slots in
    // storage. The type is set in both places so that the role and its weapon data agree.
    void HoldPricedWeapon() {
        auto weapon = std::make_shared<WeaponPropertyData>();
        weapon->weaponId = pricedWeapon;
        weapon->weaponType = WeaponType::步枪;
        Property().weaponPropertyData = weapon;
        Property().weaponType = WeaponType::步枪;
    }

    void Login() { game->OnSuccessLogin(); }

    // A raid from the main menu with an open 5 x 5 backpack grid (the profile wears no backpack), the
    // painkiller question answered for many levels.
    void StartRaid() {
        game->PutInState(GameState::mainMenu);
        game->StartGame();
        game->GainRelievePain(50);
        // Done last, so that nothing in the start above can replace the grid again.
        Storage().backpackItemGridEntity = std::make_shared<ItemGridEntity>(5, 5);
    }

    // Puts a fresh valuable into the grid and reports failure as false, so a test can also use it
    // to see that a grid is full; at 1 x 1, one free cell is enough.
    bool Find(const std::shared_ptr<ItemGridEntity>& grid) {
        return grid->TryAddItem(valuable, ItemEntityData::GetItemOriginalEntityData(valuable));
    }
};

}  // namespace gameTest
