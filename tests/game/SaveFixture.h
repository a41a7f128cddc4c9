// Shared set-up of the save, inventory and transfer tests: a fresh data folder, a small item table of
// known shapes and prices, the three services, and a recorder of the tips shown.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"
#include "support/RecordingInventory.h"
#include "support/ServiceFixture.h"

namespace saveTest {

// Item ids of the table below.
enum ItemId : int {
    // These are item ids. The rows of the accessory, armor, backpack and prop tables have their
    // own ids, reached through correlationId.
    rifle = 1001,       // 武器 4 x 2
    pistol = 1002,      // 武器 2 x 1
    scope = 1101,       // 配件 瞄准镜
    scope2 = 1102,      // 配件 瞄准镜
    grip = 1103,        // 配件 前握把
    helmet3 = 1201,     // 头盔 level 3, 2 x 2
    helmet4 = 1202,     // 头盔 level 4, 2 x 2
    bodyArmor = 1203,   // 防弹衣 level 3, 2 x 3, 100 points
    legArmor = 1204,    // 腿甲 2 x 2
    smallBag = 1301,    // 背包 2 x 2 giving 3 x 3
    bigBag = 1302,      // 背包 3 x 3 giving 5 x 5
    heal1 = 1401,       // 治疗 level 1, 50 points
    heal2 = 1402,       // 治疗 level 2, 50 points
    painkiller = 1403,  // 止痛药 3 uses
    grenade = 1404,     // 投掷物
    repairKit = 1405,   // 护甲维修 100 points
    // Level and price disagree in these three: by level goldBar and watch come before cup, while
    // by price the order is cup (100), goldBar (50), watch (10).
    goldBar = 1501,     // level 5, price 50
    watch = 1502,       // level 5, price 10
    cup = 1503,         // level 3, price 100
    crate = 1504,       // level 1, 2 x 2
    relic = 1601,       // level 6: a collection cabinet kind
};

// A correlationId of 0 marks an item without a row in another table, as the valuables and the
// crate have.
inline ItemConfig Item(int id, int level, ItemType type, int price, int width, int height,
                       int correlationId = 0) {
    ItemConfig item;
    item.itemId = id;
    item.itemName = "item" + std::to_string(id);
    item.level = level;
    item.itemType = type;
    item.price = price;
    item.width = width;
    item.height = height;
    item.correlationId = correlationId;
    // Each item weighs 1, so a total weight equals the number of items.
    item.weight = 1.0f;
    return item;
}

// Assigns whole tables, so whatever they held before is replaced. The last number of an item row
// must equal the id of its detail row: helmet3 carries 21, which is the 头盔 row with a value of 30.
// The weapon items carry 1 and 2, but no weapon rows are filled in here.
inline void FillTables(DataConfigManager& config) {
    config.itemConfigs = {
        Item(rifle, 3, ItemType::武器, 5000, 4, 2, 1),     Item(pistol, 2, ItemType::武器, 2000, 2, 1, 2),
        Item(scope, 2, ItemType::配件, 800, 1, 1, 11),     Item(scope2, 3, ItemType::配件, 900, 1, 1, 12),
        Item(grip, 2, ItemType::配件, 700, 1, 1, 13),      Item(helmet3, 3, ItemType::护甲, 3000, 2, 2, 21),
        Item(helmet4, 4, ItemType::护甲, 4000, 2, 2, 22),  Item(bodyArmor, 3, ItemType::护甲, 6000, 2, 3, 23),
        Item(legArmor, 3, ItemType::护甲, 2500, 2, 2, 24), Item(smallBag, 2, ItemType::背包, 1000, 2, 2, 31),
        Item(bigBag, 3, ItemType::背包, 3000, 3, 3, 32),   Item(heal1, 1, ItemType::道具, 300, 1, 1, 41),
        Item(heal2, 2, ItemType::道具, 600, 1, 1, 42),     Item(painkiller, 1, ItemType::道具, 200, 1, 1, 43),
        Item(grenade, 2, ItemType::道具, 400, 1, 1, 44),   Item(repairKit, 2, ItemType::道具, 500, 1, 1, 45),
        Item(goldBar, 5, ItemType::贵重物品, 50, 1, 1),    Item(watch, 5, ItemType::贵重物品, 10, 1, 1),
        Item(cup, 3, ItemType::家用物品, 100, 1, 1),       Item(crate, 1, ItemType::材料工具, 10, 2, 2),
        Item(relic, 6, ItemType::贵重物品, 90000, 1, 1),
    };
    auto accessory = [](int id, AccessoryType type) {
        AccessoryConfig a;
        a.accessoryId = id;
        a.accessoryType = type;
        return a;
    };
    config.accessoryConfigs = {accessory(11, AccessoryType::瞄准镜), accessory(12, AccessoryType::瞄准镜),
                               accessory(13, AccessoryType::前握把)};
    auto armor = [](int id, ArmorType type, float value) {
        ArmorConfig a;
        a.armorId = id;
        a.armorType = type;
        a.armorValue = value;
        return a;
    };
    config.armorConfigs = {armor(21, ArmorType::头盔, 30.0f), armor(22, ArmorType::头盔, 40.0f),
                           armor(23, ArmorType::防弹衣, 100.0f), armor(24, ArmorType::腿甲, 20.0f)};
    // The size here is the room inside the bag, while the item row holds the cells the bag itself
    // takes up: smallBag covers 2 x 2 and gives 3 x 3.
    auto backpack = [](int id, int width, int height) {
        BackpackConfig b;
        b.backpackId = id;
        b.itemCapacityWidth = width;
        b.itemCapacityHeight = height;
        return b;
    };
    config.backpackConfigs = {backpack(31, 3, 3), backpack(32, 5, 5)};
    // What value means depends on the type: points for 治疗 and 护甲维修, uses for 止痛药. The grenade has
    // 0 and names its ammunition type instead. The level repeats the one in the item row, so the
    // two must be changed together.
    auto prop = [](int id, int level, PropType type, float value,
                   AmmunitionType ammunition = AmmunitionType::none) {
        PropConfig p;
        p.propId = id;
        p.level = level;
        p.propType = type;
        p.value = value;
        p.ammunitionType = ammunition;
        return p;
    };
    config.propConfigs = {prop(41, 1, PropType::治疗, 50.0f), prop(42, 2, PropType::治疗, 50.0f),
                          prop(43, 1, PropType::止痛药, 3.0f),
                          prop(44, 2, PropType::投掷物, 0.0f, AmmunitionType::grenade),
                          prop(45, 2, PropType::护甲维修, 100.0f)};
}

class SaveFixture : public ::testing::Test {
  protected:
    std::string folder;
    std::unique_ptr<DataConfigManager> config;
    std::unique_ptr<LocalStorage> local;
    std::unique_ptr<GameDataStorage> storage;
    std::unique_ptr<ItemEntityManager> items;
    std::vector<std::string> tips;
    std::vector<std::string> notices;
    // Members are initialised in the order of their declaration, and inventory is built from
    // gameState, tips and notices, so these must stay above it.
    InventoryGameState gameState = InventoryGameState::mainMenu;
    RecordingInventory inventory{gameState, tips, notices};
    // The services above are found through the table of the recorder's scene.
    ServiceFixture services;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "raid-save-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards. A failure ends SetUp here and the test body does not run.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The root has to point at the new folder before any service touches a file. Prefs are
        // static and outlive a single test, so they are reloaded and emptied here.
        engine::DataFolder::SetRoot(folder);
        engine::Prefs::Reload();
        engine::Prefs::DeleteAll();
        config = std::make_unique<DataConfigManager>();
        // The fixture keeps ownership: config is still used on the next line and is released in
        // TearDown.
        services.Put(config);
        FillTables(*config);
        NewServices();
    }

    void TearDown() override {
        // The services go in the reverse order of their creation, and before the folder, so none
        // is left alive over deleted files. The error code overload keeps a failed removal from
        // throwing.
        items.reset();
        storage.reset();
        local.reset();
        config.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // A restart: new services that know nothing but the files.
    void NewServices() {
        // The old services are gone before the new ones are built, so the two sets never exist
        // side by side. The config object is kept, which means the item tables survive a restart.
        items.reset();
        storage.reset();
        local.reset();
        local = std::make_unique<LocalStorage>();
        storage = std::make_unique<GameDataStorage>();
        items = std::make_unique<ItemEntityManager>();
        services.Put(local);
        // Registered under the SavedInventory type rather than as GameDataStorage, so a lookup has
        // to ask for that type.
        services.PutAs<SavedInventory>(storage.get());
        services.Put(items);
    }

    void Restart() {
        // Changes that were not written to a file are lost here, which is how a test proves that
        // something was saved. The recorded tips and notices stay.
        NewServices();
        local->LoadAllDataThenDoInit();
    }

    // A new profile as the start-up gives it, with the small backpack worn.
    void NewProfile() {
        // Loading comes first, so that the backpack is put on the loaded profile and not replaced
        // by it.
        local->LoadAllDataThenDoInit();
        storage->SetEquipment(EquipmentType::backpack, ItemEntityData::GetItemOriginalEntityData(smallBag));
    }

    std::shared_ptr<ItemEntityData> NewItem(int itemId) {
        return ItemEntityData::GetItemOriginalEntityData(itemId);
    }

    bool Put(const std::shared_ptr<ItemGridEntity>& grid, int itemId, int x, int y, bool isRotate = false) {
        // Each call makes its own entity, so two placed items never share their state. The result
        // of AddItem is passed on, and a test that needs the item in place should check it.
        return grid->AddItem(itemId, isRotate, Vector2Int(x, y), NewItem(itemId), false);
    }

    bool HasTip(const std::string& text) const {
        // The whole text must match. The fixture never clears tips, so HasTip and CountTip cover
        // everything since the start of the test, restarts included.
        for (const auto& tip : tips)
            if (tip == text) return true;
        return false;
    }

    int CountTip(const std::string& text) const {
        int count = 0;
        for (const auto& tip : tips)
            if (tip == text) ++count;
        return count;
    }

    std::string PathOf(const std::string& name) const { return engine::DataFolder::PathOf(name); }
};

}  // namespace saveTest
