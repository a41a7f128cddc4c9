// One item of the item table, with the item kinds.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "Tools/CellSystem/Vector2Int.h"
#include "Tools/Util/EnumExtensions.h"

// Holds one item row together with the item kinds, and reads it in two steps: the listed cells are
// copied into the record, then its width and height are checked. Table cells may give a kind by
// number or by name, and kinds are written as numbers, so changing a member's number changes the
// meaning of stored data. Member 0 is also what an unknown name is read as.
enum class ItemType {
    任意物品 = 0,
    材料工具 = 1,
    电子产品 = 2,
    贵重物品 = 3,
    家用物品 = 4,
    钥匙 = 5,
    医疗物品 = 6,
    食物 = 7,
    武器 = 8,
    配件 = 9,
    护甲 = 10,
    珍惜物品 = 11,
    道具 = 12,
    背包 = 13,
    特殊物品 = 14,
};

RAID_ENUM_TABLE(ItemType, {ItemType::任意物品, "任意物品", nullptr},
                {ItemType::材料工具, "材料工具", nullptr}, {ItemType::电子产品, "电子产品", nullptr},
                {ItemType::贵重物品, "贵重物品", nullptr}, {ItemType::家用物品, "家用物品", nullptr},
                {ItemType::钥匙, "钥匙", nullptr}, {ItemType::医疗物品, "医疗物品", nullptr},
                {ItemType::食物, "食物", nullptr}, {ItemType::武器, "武器", nullptr},
                {ItemType::配件, "配件", nullptr}, {ItemType::护甲, "护甲", nullptr},
                {ItemType::珍惜物品, "珍惜物品", nullptr}, {ItemType::道具, "道具", nullptr},
                {ItemType::背包, "背包", nullptr}, {ItemType::特殊物品, "特殊物品", nullptr});
// Both 8 and "武器" read as ItemType::武器, while 8.5 or true is reported and read as 任意物品.
RAID_CONFIG_ENUM_JSON(ItemType)

class ItemConfig {
  public:
    std::string itemName;
    int32_t itemId = 0;
    int32_t level = 0;
    ItemType itemType = ItemType::任意物品;
    int32_t price = 0;
    // The default 0 is no valid size, so width and height have to be given in the row.
    int32_t width = 0;
    int32_t height = 0;
    bool isFloating = false;
    std::string imgSrc;
    std::string showImgSrc;
    std::string searchedSoundSrc;
    int32_t correlationId = 0;  // row of the item's own table (weapon, accessory, armour, backpack, prop)
    std::string description;
    float weight = 0.0f;
    int32_t unlockPlayerLevel = 0;

    Vector2Int Size() const { return Vector2Int(width, height); }
};

// Only the cells are generated here, since this record brings its own ReadConfigRow with the size
// checks. A new column has to be added to this list to be read.
RAID_CONFIG_CELLS(ItemConfig, itemName, itemId, level, itemType, price, width, height, isFloating, imgSrc,
                  showImgSrc, searchedSoundSrc, correlationId, description, weight, unlockPlayerLevel)

template <typename Row>
inline void ReadConfigRow(const Row& row, ItemConfig& config) {
    // The cells come first because the checks look at the record, not at the row.
    ReadConfigCells(row, config);
    // Every item covers at least one cell of a grid each way.
    ConfigCellReader::RequirePositive("width", config.width);
    ConfigCellReader::RequirePositive("height", config.height);
}
RAID_CONFIG_FROM_JSON(ItemConfig)
