// Test fixture that installs a small configuration table set for grid, equipment and record tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Services/DataConfigManager.h"
#include "support/ServiceFixture.h"

// Gives each test a DataConfigManager of its own and registers it in a service table, so code that
// asks DataConfigManager::Instance() reads the rows the test added. The constructor registers the
// manager, SetUp checks that the lookup finds it, and the test body then calls the Add helpers,
// which append straight to its tables. GoogleTest builds a new fixture object for each test, so
// rows added in one don't reach the next.
class GridTestFixture : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so config, declared first, outlives the service
    // table it is registered in.
    std::unique_ptr<DataConfigManager> config = std::make_unique<DataConfigManager>();
    // The grids find the tables through the table of a scene of the fixture's own.
    ServiceFixture services;

    GridTestFixture() { services.Put(config); }
    // A fatal failure in SetUp keeps the test body from running, so no test goes on against the
    // wrong tables.
    void SetUp() override { ASSERT_EQ(DataConfigManager::Instance(), config.get()); }

    // Appends without looking for an existing itemId, so adding an id twice leaves two rows.
    // correlationId is stored unchecked.
    void AddItem(int itemId, int width, int height, ItemType itemType = ItemType::材料工具, int price = 0,
                 int correlationId = 0, int level = 1, float weight = 0.0f) {
        ItemConfig item;
        item.itemName = "物品" + std::to_string(itemId);
        item.itemId = itemId;
        item.width = width;
        item.height = height;
        item.itemType = itemType;
        item.price = price;
        item.correlationId = correlationId;
        item.level = level;
        item.weight = weight;
        config->itemConfigs.push_back(item);
    }

    void AddProp(int propId, PropType propType, float value,
                 AmmunitionType ammunitionType = AmmunitionType::none) {
        PropConfig prop;
        prop.propId = propId;
        prop.propType = propType;
        prop.value = value;
        prop.ammunitionType = ammunitionType;
        config->propConfigs.push_back(prop);
    }

    void AddArmor(int armorId, ArmorType armorType, float armorValue, int level = 1) {
        ArmorConfig armor;
        armor.armorId = armorId;
        armor.armorType = armorType;
        armor.armorValue = armorValue;
        armor.level = level;
        // Both names derive from the id: armor 7 gets "armor/7" and "abdomen/7".
        armor.skeletonAssetName = "armor/" + std::to_string(armorId);
        armor.skeletonAssetName2 = "abdomen/" + std::to_string(armorId);
        config->armorConfigs.push_back(armor);
    }

    void AddAccessory(int accessoryId, AccessoryType accessoryType, float attackRate = 0.0f,
                      float clipCapacityInfluence = 0.0f) {
        AccessoryConfig accessory;
        accessory.accessoryId = accessoryId;
        accessory.accessoryType = accessoryType;
        accessory.attackRate = attackRate;
        accessory.clipCapacityInfluence = clipCapacityInfluence;
        accessory.bodyAttack = 1;
        config->accessoryConfigs.push_back(accessory);
    }

    // Weapons added here differ only in id, the three numbers and the asset name, "gun/3" for id
    // 3.
    void AddWeapon(int weaponId, float attackRate, int clipCapacity, int bodyAttack = 10) {
        WeaponConfig weapon;
        weapon.weaponId = weaponId;
        weapon.weaponType = WeaponType::步枪;
        weapon.attackType = AttackType::自动;
        weapon.attackRate = attackRate;
        weapon.clipCapacity = clipCapacity;
        weapon.bodyAttack = bodyAttack;
        weapon.skeletonAssetName = "gun/" + std::to_string(weaponId);
        weapon.attackAnimationName = "attack_1";
        weapon.walkArmAnimationName = "walk_arm1";
        config->weaponConfigs.push_back(weapon);
    }
};
