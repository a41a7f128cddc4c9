// Container and loot-box contents: level lottery with the bonus step, type lottery with the key rule,
// and the gear a fallen enemy leaves.
#include "Battle/LootGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Grid/ItemEntityData.h"
#include "Grid/ItemGridEntity.h"
#include "Save/FacilityData.h"
#include "Services/DataConfigManager.h"
#include "Tools/Structure/GenericityRandomPool.h"
#include "Tools/Structure/WeightedIntegerRandomPool.h"
#include "Tools/Util/EnumExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// Tries the item upright, then turned. GenerateContainerItemGridEntity relies on this to offer the
// lottery only items that can be placed.
bool HasRoom(const ItemGridEntity& grid, const ItemConfig& item) {
    Vector2Int size = item.Size();
    return grid.IsIndexValid(grid.GetEmptyPosition(size)) ||
           grid.IsIndexValid(grid.GetEmptyPosition(size.Turned()));
}

// Returns the first match in config order, as a pointer into itemConfigs, or nullptr. The type is
// part of the key because a correlation id alone may repeat between types.
const ItemConfig* FindItemByCorrelation(const DataConfigManager& config, ItemType itemType,
                                        int correlationId) {
    for (const auto& item : config.itemConfigs)
        if (item.itemType == itemType && item.correlationId == correlationId) return &item;
    return nullptr;
}

bool IsDurableProp(PropType propType) {
    return propType == PropType::治疗 || propType == PropType::护甲维修 || propType == PropType::止痛药 ||
           propType == PropType::手术包;
}

// Cut down to what is left of 100, and to 0 when nothing is left.
float CutToRest(float weight, float used) {
    float rest = 100.0f - used;
    if (rest < 0.0f) return 0.0f;
    return weight > rest ? rest : weight;
}

}  // namespace

// Only being above level 0 counts, so the result is 0, 0.03 or 0.06 however far the facilities are
// upgraded.
float LootGenerator::RefreshDropRateInfluence(const FacilityData& facilityData) {
    float influence = 0.0f;
    if (facilityData.GetFacilityLevel(FacilityType::oceanHeartExhibition) > 0) influence += 0.03f;
    if (facilityData.GetFacilityLevel(FacilityType::secretHardDiskExhibition) > 0) influence += 0.03f;
    return influence;
}

std::array<float, 5> LootGenerator::GetLevelWeights(int level, float dropRateInfluence) {
    float k = 1.0f + dropRateInfluence;
    // The level 6 weight doubles with each quality step and the others are multiples of it, cut in
    // order to what is left of 100. Without a bonus, quality 1 gives 0.25, 1, 3, 10 and 85.75;
    // quality 5 gives 4, 16, 48, 32 and 0, the 160 for level 3 being cut to 32. The bonus enters
    // the middle weights twice, through w6 and again through k.
    float w6 = std::pow(2.0f, static_cast<float>(level - 1)) * 0.25f * k;
    float w5 = CutToRest(k * (w6 * 0.8f / 0.2f), w6);
    float w4 = CutToRest(k * (w6 * 2.4f / 0.2f), w6 + w5);
    float w3 = CutToRest(k * (w6 * 8.0f / 0.2f), w6 + w5 + w4);
    float w2 = 100.0f - (w6 + w5 + w4 + w3);
    // w6 itself is never cut, so from quality 10 on (512 * 0.25 = 128) the sum passes 100 and the
    // remainder would be negative.
    if (w2 < 0.0f) w2 = 0.0f;
    return {w6, w5, w4, w3, w2};
}

std::shared_ptr<ItemGridEntity> LootGenerator::GenerateContainerItemGridEntity(int containerId, int level,
                                                                               float dropRateInfluence) {
    int count = engine::Random::Range(4, 7);
    auto grid = std::make_shared<ItemGridEntity>(containerColumnCount, containerRowCount);

    WeightedIntegerRandomPool levelPool;
    std::array<float, 5> weights = GetLevelWeights(level, dropRateInfluence);
    // Index 0 holds level 6 and index 4 holds level 2, matching the order GetLevelWeights returns.
    for (int i = 0; i < 5; ++i) levelPool.SetIntegerWeight(6 - i, weights[static_cast<size_t>(i)]);

    auto* config = DataConfigManager::Instance();
    const ContainerConfig* container = config ? config->GetContainerConfig(containerId) : nullptr;
    if (!container) return grid;

    GenericityRandomPool<ItemType> typePool;
    for (const auto& [itemType, weight] : container->outputItemTypeDict)
        typePool.SetGenericityWeight(itemType, weight);

    while (count > 0) {
        int itemLevel = levelPool.GetRandomInteger(true);
        bool isAdvancedDrop = false;
        // A drawn level of 2 to 5 may rise by one step, so a 5 can become a 6. Level 6 is left out
        // because it is the top of the lottery. The raised level then decides the key rule and the
        // item pool below.
        if (itemLevel <= 5 && engine::Random::Value() < advanceDropChance) {
            ++itemLevel;
            isAdvancedDrop = true;
        }

        ItemType itemType = typePool.GetRandomGenericity(true);
        // Keys come only at level 6. The redraw is bounded; a pool that keeps giving keys counts as
        // having nothing to give at this level.
        bool isOnlyKeys = false;
        if (itemLevel <= 5) {
            int redraws = 0;
            while (itemType == ItemType::钥匙 && redraws < maxKeyRedrawCount) {
                itemType = typePool.GetRandomGenericity(true);
                ++redraws;
            }
            // Still a key after the last redraw: the item pool stays empty and the filling ends
            // below.
            isOnlyKeys = itemType == ItemType::钥匙;
        }

        WeightedIntegerRandomPool itemPool;
        if (!isOnlyKeys) {
            for (const auto& item : config->itemConfigs)
                if (item.itemType == itemType && item.level == itemLevel && HasRoom(*grid, item))
                    itemPool.SetIntegerWeight(item.itemId, 1.0f);
            // Special items join only a level 6 pool that already has something to give, whatever
            // their own level. They stay rare: beside three ordinary items of weight 1, one
            // special item has 0.05 / 3.05, about 1.6 percent.
            if (itemLevel >= 6 && itemPool.Count() > 0)
                for (const auto& item : config->itemConfigs)
                    if (item.itemType == ItemType::特殊物品 && HasRoom(*grid, item))
                        itemPool.SetIntegerWeight(item.itemId, 0.05f);
        }
        // Ends the whole filling and not just this draw, so a container may hold fewer items than
        // the count drawn at the top. This also happens when the grid has no room left for the
        // drawn type and level.
        if (itemPool.Count() == 0) {
            engine::Log::Info(std::to_string(itemLevel) + "品质" + EnumExtensions::GetName(itemType) +
                              "没有物品可生成");
            break;
        }

        int itemId = itemPool.GetRandomInteger(true);
        const ItemConfig* item = config->GetItemConfig(itemId);
        Vector2Int size = item->Size();
        Vector2Int position = grid->GetEmptyPosition(size);
        bool isRotate = false;
        // The pool took only items with room and the grid has not changed since, so when the
        // upright place is missing the turned one exists.
        if (!grid->IsIndexValid(position)) {
            position = grid->GetEmptyPosition(size.Turned());
            isRotate = true;
        }
        if (grid->AddItem(itemId, isRotate, position, ItemEntityData::GetItemOriginalEntityData(itemId),
                          isAdvancedDrop))
            grid->itemStoreDatas.back()->isAdvancedrop = isAdvancedDrop;
        // Counted down even when AddItem fails, so the loop always comes to an end.
        --count;
    }

    for (auto& entry : grid->itemStoreDatas)
        if (entry) entry->isSearched = false;
    return grid;
}

std::shared_ptr<ItemGridEntity> LootGenerator::GenerateEnemyBackpackItemGridEntity(
    const EnemyConfig& enemyConfig, int containerId, int containerLevel, int residueArmor, bool isWithoutGun,
    bool isWithoutAccessories, float dropRateInfluence) {
    auto grid = std::make_shared<ItemGridEntity>(enemyBackpackColumnCount, enemyBackpackRowCount);
    // The random part is rolled in a container grid of its own and then moved over, before the
    // gear. Gear that finds no place afterwards is left out, as the result of TryAddItem is not
    // looked at.
    auto loot = GenerateContainerItemGridEntity(containerId, containerLevel, dropRateInfluence);
    for (auto& entry : loot->itemStoreDatas)
        if (entry) grid->TryAddItem(entry->itemId, entry->itemEntityData, entry->isAdvancedrop);
    // The random part is revealed by the search; the worn gear below is shown at once.
    for (auto& entry : grid->itemStoreDatas)
        if (entry) entry->isSearched = false;

    auto* config = DataConfigManager::Instance();
    if (!config) return grid;
    // A gear id without a matching item adds nothing, so an empty slot of the enemy needs no check
    // by the caller.
    auto addGear = [&](ItemType itemType, int correlationId) {
        const ItemConfig* item = FindItemByCorrelation(*config, itemType, correlationId);
        if (item) grid->TryAddItem(item->itemId, ItemEntityData::GetItemOriginalEntityData(item->itemId));
    };

    if (!isWithoutGun) addGear(ItemType::武器, enemyConfig.weaponId);
    addGear(ItemType::背包, enemyConfig.backpackId);
    // Handled apart from addGear because body armor carries the durability left after the fight.
    // Cuish and helmet are looked up under the same item type but keep their original data.
    if (const ItemConfig* armor = FindItemByCorrelation(*config, ItemType::护甲, enemyConfig.armorId)) {
        auto data = ItemEntityData::GetItemOriginalEntityData(armor->itemId);
        if (data) data->durability = residueArmor;
        grid->TryAddItem(armor->itemId, data);
    }
    addGear(ItemType::护甲, enemyConfig.cuishId);
    addGear(ItemType::护甲, enemyConfig.helmetId);
    // Each accessory is rolled separately at about one half, so the enemy may leave all of them or
    // none.
    if (!isWithoutAccessories)
        for (int accessoryId : enemyConfig.accessoryIdList)
            if (engine::Random::Value() <= 0.5f) addGear(ItemType::配件, accessoryId);
    for (int propId : enemyConfig.propIdList) {
        // Each prop is left with a chance of about 30 percent, independent of the others.
        if (engine::Random::Value() > 0.3f) continue;
        const ItemConfig* item = FindItemByCorrelation(*config, ItemType::道具, propId);
        const PropConfig* prop = item ? config->GetPropConfig(item->correlationId) : nullptr;
        if (!item || !prop) continue;
        auto data = ItemEntityData::GetItemOriginalEntityData(item->itemId);
        if (data && IsDurableProp(prop->propType)) {
            float share = engine::Random::Range(0.3f, 0.7f);
            // Durable props come partly used. The share is truncated, so 0.55 of 10 gives 5, and a
            // maximum of 1 would give 0 without the lower bound of 1.
            data->durability = std::max(1, static_cast<int>(share * static_cast<float>(data->maxDurability)));
        }
        grid->TryAddItem(item->itemId, data);
    }
    return grid;
}
