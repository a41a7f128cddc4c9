// Worn slots and the stat bundles built from weapon grids, slots and configuration ids.
#include <gtest/gtest.h>

#include "Grid/ArmorPropertyData.h"
#include "Grid/BackpackPropertyData.h"
#include "Grid/EquipmentSlot.h"
#include "Grid/ItemGridEntity.h"
#include "Grid/PropPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "GridTestFixture.h"

namespace {

// Checks how worn items and weapon grids turn into the numbers and asset names used for a
// character. SetUp fills the configuration tables; a test then wraps an item in an EquipmentSlot
// or adds it to an ItemGridEntity and hands that to a bundle such as WeaponPropertyData or
// ArmorPropertyData. Two kinds of id are in play: item ids, as in these constants, and the
// configuration ids that item rows point to. Some bundles can also be built straight from
// configuration ids, and then read different sources for some values.
constexpr int kRifleItem = 10, kPistolItem = 11, kScopeItem = 12, kMagazineItem = 13;
constexpr int kBodyItem = 20, kHelmetItem = 21, kLegItem = 22, kBackpackItem = 23;

class EquipmentBundleTest : public GridTestFixture {
  protected:
    void SetUp() override {
        GridTestFixture::SetUp();
        // The sixth argument links the item to its configuration row: rifle item 10 leads to
        // weapon 1, and body item 20 further down to armour 30.
        AddItem(kRifleItem, 3, 1, ItemType::武器, 0, 1, 3);
        AddItem(kPistolItem, 2, 1, ItemType::武器, 0, 2, 1);
        AddItem(kScopeItem, 1, 1, ItemType::配件, 0, 5, 2);
        AddItem(kMagazineItem, 1, 1, ItemType::配件, 0, 6, 4);
        AddItem(kBodyItem, 2, 2, ItemType::护甲, 0, 30, 5);
        AddItem(kHelmetItem, 2, 2, ItemType::护甲, 0, 31, 2);
        AddItem(kLegItem, 2, 2, ItemType::护甲, 0, 32, 1);
        AddItem(kBackpackItem, 2, 2, ItemType::背包, 0, 40, 3);
        AddWeapon(1, 600.0f, 25);
        AddWeapon(2, 300.0f, 12);
        AddAccessory(5, AccessoryType::瞄准镜, 30.0f, 0.2f);
        AddAccessory(6, AccessoryType::弹夹, 0.0f, 0.1f);
        AddArmor(30, ArmorType::防弹衣, 80.0f, 4);
        AddArmor(31, ArmorType::头盔, 0.3f);
        AddArmor(32, ArmorType::腿甲, 0.2f);
        // Rows are addressed by position here, so the order of the AddArmor calls matters.
        config->armorConfigs[0].dizziedPossibilityInfluence = -0.1f;
        config->armorConfigs[1].bleedPossibilityInfluence = -0.05f;
        BackpackConfig backpack;
        backpack.backpackId = 40;
        backpack.itemCapacityWidth = 5;
        backpack.itemCapacityHeight = 6;
        backpack.skeletonAssetName = "bag/40";
        config->backpackConfigs.push_back(backpack);
    }

    // Makes a slot from fresh item data, so the durability pair can differ from the armour table's
    // own value.
    EquipmentSlot Wear(int itemId, int durability, int maxDurability) {
        auto data = std::make_shared<ItemEntityData>(itemId);
        data->durability = durability;
        data->maxDurability = maxDurability;
        data->isBringOut = true;
        return EquipmentSlot(data);
    }
};

TEST_F(EquipmentBundleTest, SlotFromItemAndBack) {
    EquipmentSlot slot = Wear(kBodyItem, 60, 80);
    EXPECT_EQ(slot.equipmentType, EquipmentType::armor);
    EXPECT_EQ(slot.equipmentId, 30);
    EXPECT_EQ(slot.equipmentValue, 60);
    EXPECT_EQ(slot.maxEquipmentValue, 80);
    EXPECT_TRUE(slot.isBringOut);
    auto first = slot.GetItemEntityData();
    // A second call must build another object. Callers get a temporary copy, and writing to it, as
    // with the durability below, leaves the slot at 60.
    auto second = slot.GetItemEntityData();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->itemId, kBodyItem);
    EXPECT_EQ(first->durability, 60);
    EXPECT_TRUE(first->isTemp);
    first->durability = 0;
    EXPECT_EQ(slot.equipmentValue, 60);

    EquipmentSlot empty(nullptr);
    EXPECT_EQ(empty.equipmentType, EquipmentType::none);
    EXPECT_EQ(empty.equipmentId, -1);
    EXPECT_FALSE(empty.IsValidData());
    EXPECT_FALSE(EquipmentSlot().IsValidData());

    // Only the item kind and the id are checked, not the armour's own kind.
    EquipmentSlot helmetOfBodyArmour;
    // Id 30 is the body armour, yet the helmet slot counts as valid.
    helmetOfBodyArmour.equipmentType = EquipmentType::helmet;
    helmetOfBodyArmour.equipmentId = 30;
    EXPECT_TRUE(helmetOfBodyArmour.IsValidData());
}

TEST_F(EquipmentBundleTest, EquipmentTypeOfItems) {
    EXPECT_EQ(EquipmentSlot::GetEquipmentType(kRifleItem), EquipmentType::weapon);
    EXPECT_EQ(EquipmentSlot::GetEquipmentType(kScopeItem), EquipmentType::accessory);
    // The three armour items share one item type, so the result for them comes from the kind in
    // their armour row.
    EXPECT_EQ(EquipmentSlot::GetEquipmentType(kBodyItem), EquipmentType::armor);
    EXPECT_EQ(EquipmentSlot::GetEquipmentType(kHelmetItem), EquipmentType::helmet);
    EXPECT_EQ(EquipmentSlot::GetEquipmentType(kLegItem), EquipmentType::cuish);
    EXPECT_EQ(EquipmentSlot::GetEquipmentType(kBackpackItem), EquipmentType::backpack);
    // No item has id 777, and the answer is none rather than a failure.
    EXPECT_EQ(EquipmentSlot::GetEquipmentType(777), EquipmentType::none);
}

TEST_F(EquipmentBundleTest, WeaponGridSumsFirstWeaponAndAccessories) {
    ItemGridEntity empty(5, 4);
    // Without a weapon the bundle falls back to the knife, with zero attack and the animations
    // numbered 0. A null grid gives the same kind of default.
    WeaponPropertyData bare(&empty);
    EXPECT_EQ(bare.weaponType, WeaponType::军刀);
    EXPECT_EQ(bare.bodyAttack, 0);
    EXPECT_EQ(bare.RealClipCapacity(), 0);
    EXPECT_EQ(bare.attackAnimationName, "attack_0");
    EXPECT_EQ(WeaponPropertyData(nullptr).walkArmAnimationName, "walk_arm0");

    ItemGridEntity grid(5, 4);
    ASSERT_TRUE(grid.TryAddItem(kScopeItem, nullptr));  // before the weapon: counts the same
    ASSERT_TRUE(grid.TryAddItem(kRifleItem, nullptr));
    // A second weapon in the grid is ignored: the attack, rate and clip below come from the rifle.
    ASSERT_TRUE(grid.TryAddItem(kPistolItem, nullptr));
    ASSERT_TRUE(grid.TryAddItem(kMagazineItem, nullptr));
    WeaponPropertyData bundle(&grid);
    EXPECT_EQ(bundle.weaponId, 1);
    EXPECT_EQ(bundle.weaponType, WeaponType::步枪);
    // 10 from the rifle and 2 from the scope and magazine together.
    EXPECT_EQ(bundle.bodyAttack, 10 + 2);
    // 600 + 2 * 30 = 660, with the 30 coming from the scope; the magazine adds 0.
    EXPECT_FLOAT_EQ(bundle.attackRate, 660.0f);  // each accessory's rate counts twice
    EXPECT_EQ(bundle.clipCapacity, 25);
    EXPECT_EQ(bundle.RealClipCapacity(), 25 + 32);  // 25 + trunc(1.3 x 25)
    EXPECT_EQ(bundle.weaponSkeletonAssetName, "gun/1");
    EXPECT_EQ(bundle.attackAnimationName, "attack_1");

    // These are configuration ids, not item ids. The unknown accessory 999 is skipped, and
    // accessory 6 adds 0.1 to the clip factor.
    WeaponPropertyData byIds(2, {6, 999});
    EXPECT_EQ(byIds.weaponId, 2);
    EXPECT_EQ(byIds.RealClipCapacity(), 12 + 13);  // trunc(1.1 x 12)
    WeaponPropertyData plain(1, {});
    EXPECT_EQ(plain.RealClipCapacity(), 50);
}

TEST_F(EquipmentBundleTest, ClipCapacityTable) {
    struct Case {
        int clip;
        float influence;
        int expected;
    };
    // The rule is clip + trunc(clip * (1 + influence)). With 30 and 0.5 that is 30 + 45 = 75; with
    // -1 the second part is 0 and 30 remains; with 25 and 0.3 it is 25 + trunc(32.5) = 57.
    const Case cases[] = {{30, 0.0f, 60}, {30, 0.5f, 75}, {30, -1.0f, 30}, {25, 0.3f, 57}};
    for (const Case& c : cases) {
        WeaponPropertyData bundle;
        bundle.clipCapacity = c.clip;
        bundle.clipCapacityInfluence = c.influence;
        EXPECT_EQ(bundle.RealClipCapacity(), c.expected) << c.clip << " " << c.influence;
    }
}

TEST_F(EquipmentBundleTest, ArmourFromWornSlots) {
    // With nothing worn there is still a clothing picture for the body, while helmet and abdomen
    // stay empty.
    ArmorPropertyData bare(nullptr, nullptr, nullptr);
    EXPECT_EQ(bare.bodyarmorAssetName, "role/clothing_0");
    EXPECT_EQ(bare.helmetAssetName, "");
    EXPECT_EQ(bare.abdomenAssetName, "");
    EXPECT_EQ(bare.armorLevel, 0);
    EXPECT_FLOAT_EQ(bare.maxArmorValue, 0.0f);

    // Zero durability does not cancel the piece: the 0.3 head shot discount below still applies.
    EquipmentSlot helmet = Wear(kHelmetItem, 0, 0);
    EquipmentSlot body = Wear(kBodyItem, 55, 70);
    EquipmentSlot legs = Wear(kLegItem, 0, 0);
    ArmorPropertyData worn(&helmet, &body, &legs);
    EXPECT_EQ(worn.armorId, 30);
    EXPECT_EQ(worn.armorLevel, 4);
    // Both armour values come from the slot, 55 of 70, and not from the 80 in the armour row.
    EXPECT_FLOAT_EQ(worn.maxArmorValue, 70.0f);
    EXPECT_FLOAT_EQ(worn.currentArmorValue, 55.0f);
    EXPECT_FLOAT_EQ(worn.headShotHurtDiscount, 0.3f);
    EXPECT_FLOAT_EQ(worn.limbsHitHurtDiscount, 0.2f);
    EXPECT_EQ(worn.bodyarmorAssetName, "armor/30");
    // The abdomen picture belongs to body armour 30, not to the leg armour 32.
    EXPECT_EQ(worn.abdomenAssetName, "abdomen/30");
    EXPECT_EQ(worn.helmetAssetName, "armor/31");
    // Armour row 30 holds -0.1, but a bundle built from slots leaves this influence at 0.
    EXPECT_FLOAT_EQ(worn.dizziedPossibilityInfluence, 0.0f);

    // A slot of the wrong class counts as empty.
    ArmorPropertyData swapped(&body, &helmet, nullptr);
    EXPECT_EQ(swapped.bodyarmorAssetName, "role/clothing_0");
    EXPECT_EQ(swapped.helmetAssetName, "");
}

TEST_F(EquipmentBundleTest, ArmourFromConfigurationIds) {
    // The arguments are configuration ids in the order helmet, body, legs. Nothing has id 555, so
    // the limb discount stays 0.
    ArmorPropertyData enemy(31, 30, 555);
    EXPECT_EQ(enemy.armorId, 30);
    // Built from ids, the current value takes the row's 80 while the maximum stays 0.
    EXPECT_FLOAT_EQ(enemy.maxArmorValue, 0.0f);
    EXPECT_FLOAT_EQ(enemy.currentArmorValue, 80.0f);
    EXPECT_FLOAT_EQ(enemy.headShotHurtDiscount, 0.3f);
    EXPECT_FLOAT_EQ(enemy.limbsHitHurtDiscount, 0.0f);
    EXPECT_FLOAT_EQ(enemy.dizziedPossibilityInfluence, -0.1f);
    EXPECT_FLOAT_EQ(enemy.bleedPossibilityInfluence, -0.05f);
}

TEST_F(EquipmentBundleTest, BackpackAndProps) {
    EquipmentSlot bag = Wear(kBackpackItem, 0, 0);
    BackpackPropertyData backpack(&bag);
    EXPECT_EQ(backpack.backpackWidth, 5);
    EXPECT_EQ(backpack.backpackHeight, 6);
    EXPECT_EQ(backpack.backpackAssetName, "bag/40");
    BackpackPropertyData none(nullptr);
    EXPECT_EQ(none.backpackWidth, 0);
    // Body armour is no backpack, so the size stays 0 as it does for a null slot.
    EquipmentSlot notABag = Wear(kBodyItem, 1, 1);
    EXPECT_EQ(BackpackPropertyData(&notABag).backpackHeight, 0);

    AddProp(70, PropType::投掷物, 0.0f, AmmunitionType::grenade);
    AddProp(71, PropType::治疗, 150.0f);
    AddProp(72, PropType::护甲维修, 40.0f);
    AddItem(50, 1, 1, ItemType::道具, 0, 70);
    AddItem(51, 1, 1, ItemType::道具, 0, 71);
    // Repeated ids add up, so 70 twice makes two grenades; the unknown 404 is skipped.
    PropPropertyData props({70, 70, 71, 72, 404});
    EXPECT_EQ(props.GetAmmunitionCount(AmmunitionType::grenade), 2);
    EXPECT_EQ(props.GetAmmunitionCount(AmmunitionType::none), 0);
    EXPECT_FLOAT_EQ(props.hpRecoverValue, 150.0f);
    EXPECT_FLOAT_EQ(props.armorRecoverValue, 40.0f);

    ItemGridEntity carrier(3, 1);
    // A prop without item data still counts, here as one grenade.
    ASSERT_TRUE(carrier.TryAddItem(50, nullptr));
    ASSERT_TRUE(
        carrier.TryAddItem(51, std::make_shared<ItemEntityData>(51)));  // used up: the table value counts
    PropPropertyData fromGrid(&carrier);
    EXPECT_EQ(fromGrid.grenadeCount, 1);
    EXPECT_FLOAT_EQ(fromGrid.hpRecoverValue, 150.0f);
}

}  // namespace
