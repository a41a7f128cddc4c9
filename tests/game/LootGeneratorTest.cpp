// Container and loot-box contents with a scripted random source: level weights, the bonus step, the
// key rule, an exhausted item pool, enemy gear, and the teammate's take and swap rule.
#include <gtest/gtest.h>

#include "Battle/LootGenerator.h"
#include "Battle/TeammateLoot.h"
#include "Grid/ItemGridEntity.h"
#include "GridTestFixture.h"
#include "Save/FacilityData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

enum : int {
    tool2 = 201,     // 材料工具 level 2
    tool6 = 602,     // 材料工具 level 6
    key6 = 601,      // 钥匙 level 6
    special = 1400,  // 特殊物品
    mixedBox = 1,    // 材料工具 1 : 钥匙 1
    keyBox = 2,      // 钥匙 only
};

class LootGeneratorTest : public GridTestFixture {
  protected:
    void SetUp() override {
        GridTestFixture::SetUp();
        AddItem(tool2, 1, 1, ItemType::材料工具, 10, 0, 2);
        AddItem(tool6, 1, 1, ItemType::材料工具, 10, 0, 6);
        AddItem(key6, 1, 1, ItemType::钥匙, 10, 0, 6);
        AddItem(special, 1, 1, ItemType::特殊物品, 10, 0, 6);
        AddBox(mixedBox, {{ItemType::材料工具, 1.0f}, {ItemType::钥匙, 1.0f}});
        AddBox(keyBox, {{ItemType::钥匙, 1.0f}, {ItemType::食物, 0.0f}});
    }

    void AddBox(int id, std::vector<std::pair<ItemType, float>> types) {
        ContainerConfig box;
        box.containerId = id;
        for (auto& [type, weight] : types) box.outputItemTypeDict.Set(type, weight);
        config->containerConfigs.push_back(box);
    }

    // Draws of one item: level (unit of the weight total), bonus unit (levels 2 to 5), type, item.
    static void PushItem(engine::ScriptedRandom& random, float levelUnit, std::optional<float> bonusUnit,
                         float typeUnit, float itemUnit = 0.0f) {
        random.PushUnit(levelUnit);
        if (bonusUnit) random.PushUnit(*bonusUnit);
        random.PushUnit(typeUnit);
        random.PushUnit(itemUnit);
    }
};

TEST_F(LootGeneratorTest, LevelWeightsPerQuality) {
    struct Case {
        int level;
        float influence;
        std::array<float, 5> weights;  // levels 6, 5, 4, 3, 2
    };
    const Case cases[] = {
        {1, 0.0f, {0.25f, 1, 3, 10, 85.75f}},
        {2, 0.0f, {0.5f, 2, 6, 20, 71.5f}},
        {3, 0.0f, {1, 4, 12, 40, 43}},
        {4, 0.0f, {2, 8, 24, 66, 0}},
        {5, 0.0f, {4, 16, 48, 32, 0}},
        {6, 0.0f, {8, 32, 60, 0, 0}},
        {7, 0.0f, {16, 64, 20, 0, 0}},
        {10, 0.0f, {128, 0, 0, 0, 0}},
        {1, 0.06f, {0.265f, 1.1236f, 3.3708f, 11.236f, 84.0046f}},
        {4, 0.06f, {2.12f, 8.9888f, 26.9664f, 61.9248f, 0}},
    };
    for (const auto& c : cases) {
        auto weights = LootGenerator::GetLevelWeights(c.level, c.influence);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(weights[i], c.weights[i], 1e-3f) << "quality " << c.level << " entry " << i;
    }
}

TEST_F(LootGeneratorTest, ExhibitionBonus) {
    FacilityData facilities;  // every facility starts at level 1
    EXPECT_FLOAT_EQ(LootGenerator::RefreshDropRateInfluence(facilities), 0.06f);
    facilities.oceanHeartExhibitionLevel = 0;
    EXPECT_FLOAT_EQ(LootGenerator::RefreshDropRateInfluence(facilities), 0.03f);
    facilities.secretHardDiskExhibitionLevel = 0;
    EXPECT_FLOAT_EQ(LootGenerator::RefreshDropRateInfluence(facilities), 0.0f);
}

TEST_F(LootGeneratorTest, BonusStepAndKeysOnlyAtTheTopLevel) {
    engine::ScopedRandom random;
    random->PushInt(4);
    // Level 2, no bonus, keys drawn and drawn again into tools.
    random->PushUnit(0.999f);
    random->PushUnit(0.5f);
    random->PushUnit(0.9f);
    random->PushUnit(0.0f);
    random->PushUnit(0.0f);
    // Level 5 raised to 6 by the bonus step: keys stay.
    PushItem(*random, 0.01f, 0.1f, 0.9f);
    // Level 6 drawn directly: no bonus draw is made.
    PushItem(*random, 0.0f, std::nullopt, 0.9f);
    // Level 2 raised to 3, where the table has no tools: the generation ends.
    PushItem(*random, 0.999f, 0.14f, 0.0f);

    engine::LogCapture log;
    auto grid = LootGenerator::GenerateContainerItemGridEntity(mixedBox, 1, 0.0f);
    ASSERT_EQ(grid->widthCellCount, 4);
    ASSERT_EQ(grid->heightCellCount, 8);
    ASSERT_EQ(grid->itemStoreDatas.size(), 3u);
    EXPECT_EQ(grid->itemStoreDatas[0]->itemId, tool2);
    EXPECT_FALSE(grid->itemStoreDatas[0]->isAdvancedrop);
    EXPECT_EQ(grid->itemStoreDatas[1]->itemId, key6);
    EXPECT_TRUE(grid->itemStoreDatas[1]->isAdvancedrop);
    EXPECT_EQ(grid->itemStoreDatas[1]->itemEntityData->durability, 20);
    EXPECT_EQ(grid->itemStoreDatas[2]->itemId, key6);
    EXPECT_FALSE(grid->itemStoreDatas[2]->isAdvancedrop);
    for (auto& entry : grid->itemStoreDatas) EXPECT_FALSE(entry->isSearched);
    EXPECT_TRUE(log.Contains("3品质材料工具没有物品可生成"));
}

TEST_F(LootGeneratorTest, SpecialItemsJoinOnlyAtTheTopLevel) {
    engine::ScopedRandom random;
    random->PushInt(4);
    PushItem(*random, 0.0f, std::nullopt, 0.0f, 0.99f);  // level 6 tools: tool6 1, special 0.05
    random->PushUnit(0.999f);                            // then level 2 tools, nothing special
    random->PushUnit(0.5f);
    random->PushUnit(0.0f);
    random->PushUnit(0.99f);
    auto grid = LootGenerator::GenerateContainerItemGridEntity(mixedBox, 1, 0.0f);
    ASSERT_GE(grid->itemStoreDatas.size(), 2u);
    EXPECT_EQ(grid->itemStoreDatas[0]->itemId, special);
    EXPECT_EQ(grid->itemStoreDatas[1]->itemId, tool2);
}

// A container whose only positive type is keys used to redraw its type for ever below level 6; the
// redraw is bounded and then counts as an empty item pool.
TEST_F(LootGeneratorTest, KeyOnlyContainerEndsBelowTheTopLevel) {
    engine::ScopedRandom random;
    random->PushInt(5);
    PushItem(*random, 0.0f, std::nullopt, 0.0f);  // level 6: a key
    random->PushUnit(0.999f);                     // level 2, no bonus, then keys for ever
    random->PushUnit(0.5f);
    engine::LogCapture log;
    auto grid = LootGenerator::GenerateContainerItemGridEntity(keyBox, 1, 0.0f);
    ASSERT_EQ(grid->itemStoreDatas.size(), 1u);
    EXPECT_EQ(grid->itemStoreDatas[0]->itemId, key6);
    EXPECT_TRUE(log.Contains("2品质钥匙没有物品可生成"));
}

TEST_F(LootGeneratorTest, UnknownKindGivesAnEmptyGrid) {
    engine::ScopedRandom random;
    auto grid = LootGenerator::GenerateContainerItemGridEntity(404, 3, 0.0f);
    EXPECT_TRUE(grid->itemStoreDatas.empty());
}

TEST_F(LootGeneratorTest, EnemyBackpackHoldsLootAndGear) {
    AddItem(801, 2, 1, ItemType::武器, 500, 11);
    AddItem(1301, 2, 2, ItemType::背包, 50, 21);
    AddArmor(31, ArmorType::防弹衣, 80);
    AddArmor(32, ArmorType::头盔, 40);
    AddItem(1001, 2, 2, ItemType::护甲, 100, 31);
    AddItem(1002, 2, 2, ItemType::护甲, 100, 32);
    AddItem(901, 1, 1, ItemType::配件, 30, 41);
    AddItem(902, 1, 1, ItemType::配件, 30, 42);
    AddProp(51, PropType::治疗, 100);
    AddItem(1201, 1, 1, ItemType::道具, 20, 51);
    EnemyConfig enemy;
    enemy.weaponId = 11;
    enemy.backpackId = 21;
    enemy.armorId = 31;
    enemy.helmetId = 32;
    enemy.cuishId = 99;  // no record: left out
    enemy.accessoryIdList = {41, 42};
    enemy.propIdList = {51};

    auto run = [&](bool isMachineGunner) {
        engine::ScopedRandom random;
        random->PushInt(4);
        for (int i = 0; i < 4; ++i) PushItem(*random, 0.0f, std::nullopt, 0.0f);  // four level-6 tools
        if (!isMachineGunner) {
            random->PushUnit(0.5f);   // first accessory: kept
            random->PushUnit(0.51f);  // second: not
        }
        random->PushUnit(0.3f);  // the prop: kept
        random->PushUnit(0.5f);  // at 0.3 + 0.4 * 0.5 of its amount
        return LootGenerator::GenerateEnemyBackpackItemGridEntity(enemy, mixedBox, 2, 35, isMachineGunner,
                                                                  isMachineGunner, 0.0f);
    };

    auto grid = run(false);
    ASSERT_EQ(grid->widthCellCount, 4);
    ASSERT_EQ(grid->heightCellCount, 12);
    std::vector<int> ids;
    for (auto& entry : grid->itemStoreDatas) ids.push_back(entry->itemId);
    EXPECT_EQ(ids, (std::vector<int>{tool6, tool6, tool6, tool6, 801, 1301, 1001, 1002, 901, 1201}));
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(grid->itemStoreDatas[i]->isSearched, i >= 4) << i;
    EXPECT_EQ(grid->itemStoreDatas[6]->itemEntityData->durability, 35);
    EXPECT_EQ(grid->itemStoreDatas[6]->itemEntityData->maxDurability, 80);
    EXPECT_EQ(grid->itemStoreDatas[7]->itemEntityData->durability, 40);
    EXPECT_EQ(grid->itemStoreDatas[9]->itemEntityData->durability, 50);

    grid = run(true);
    ids.clear();
    for (auto& entry : grid->itemStoreDatas) ids.push_back(entry->itemId);
    EXPECT_EQ(ids, (std::vector<int>{tool6, tool6, tool6, tool6, 1301, 1001, 1002, 1201}));
}

class TeammateLootTest : public GridTestFixture {
  protected:
    ItemGridEntity container{4, 8};
    ItemGridEntity backpack{4, 7};

    void SetUp() override {
        GridTestFixture::SetUp();
        AddItem(1, 1, 1, ItemType::材料工具, 5);    // cheap
        AddItem(2, 4, 1, ItemType::材料工具, 50);   // a full row
        AddItem(3, 1, 1, ItemType::贵重物品, 100);  // dear, small
        AddItem(4, 2, 2, ItemType::贵重物品, 100);  // dear, large
        AddItem(5, 1, 1, ItemType::材料工具, 5);    // as cheap as the cheapest
    }

    void Loot(int itemId) {
        ASSERT_TRUE(container.TryAddItem(itemId, ItemEntityData::GetItemOriginalEntityData(itemId)));
        container.itemStoreDatas.back()->isSearched = false;
    }
    // Ten items: four cheap ones on row 0, six full rows below: no free cell.
    void FillBackpack() {
        for (int i = 0; i < 4; ++i) backpack.TryAddItem(1, ItemEntityData::GetItemOriginalEntityData(1));
        for (int i = 0; i < 6; ++i) backpack.TryAddItem(2, ItemEntityData::GetItemOriginalEntityData(2));
        ASSERT_EQ(backpack.itemStoreDatas.size(), 10u);
        ASSERT_EQ(backpack.GetEmptyCellCount(), 0);
    }
};

TEST_F(TeammateLootTest, BelowTenItemsTakesWhatFits) {
    Loot(3);
    Loot(1);
    EXPECT_TRUE(TeammateLoot::TeammateTakeItem(container, backpack));
    EXPECT_EQ(backpack.GetItemCount(3), 1);
    ASSERT_EQ(container.itemStoreDatas.size(), 1u);
    EXPECT_TRUE(TeammateLoot::TeammateTakeItem(container, backpack));
    EXPECT_TRUE(container.itemStoreDatas.empty());
    EXPECT_FALSE(TeammateLoot::TeammateTakeItem(container, backpack));  // nothing left: the search ends
}

TEST_F(TeammateLootTest, AtTenItemsSwapsOnlyForDearerItems) {
    FillBackpack();
    backpack.RemoveItem(2, Vector2Int(0, 6));  // room for a small item
    backpack.TryAddItem(5, ItemEntityData::GetItemOriginalEntityData(5));
    ASSERT_EQ(backpack.itemStoreDatas.size(), 10u);
    Loot(5);  // as cheap as the cheapest: stays in the container, revealed
    Loot(3);
    EXPECT_TRUE(TeammateLoot::TeammateTakeItem(container, backpack));
    EXPECT_EQ(container.GetItemCount(5), 1);
    EXPECT_TRUE(container.itemStoreDatas[0]->isSearched);
    EXPECT_TRUE(TeammateLoot::TeammateTakeItem(container, backpack));
    EXPECT_EQ(container.GetItemCount(3), 0);
    EXPECT_EQ(backpack.GetItemCount(3), 1);
    EXPECT_EQ(backpack.GetItemCount(1), 3);  // the first cheapest was given up for it
    EXPECT_EQ(container.GetUnSearchedItemCount(), 0);
}

// The swap used to drop the cheapest item before knowing the new one fits; now the cheapest goes
// back to its own place and the new item stays in the container.
TEST_F(TeammateLootTest, SwapWithoutRoomKeepsTheCheapestItem) {
    FillBackpack();
    auto cheapest = backpack.itemStoreDatas[0];
    Loot(4);  // 2 x 2: no room even after one cheap cell is freed
    EXPECT_TRUE(TeammateLoot::TeammateTakeItem(container, backpack));
    EXPECT_EQ(backpack.itemStoreDatas.size(), 10u);
    EXPECT_EQ(backpack.GetItemCount(1), 4);
    auto restored = backpack.GetItemStoreData(1, Vector2Int(cheapest->indexX, cheapest->indexY));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->itemEntityData, cheapest->itemEntityData);
    EXPECT_EQ(backpack.GetEmptyCellCount(), 0);
    EXPECT_EQ(container.GetItemCount(4), 1);
    EXPECT_EQ(container.GetUnSearchedItemCount(), 0);
}

}  // namespace
