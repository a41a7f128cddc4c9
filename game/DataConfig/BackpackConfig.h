// One backpack of the backpack table: the size of the grid it gives and its look.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "Tools/CellSystem/Vector2Int.h"
#include "Tools/Util/EnumExtensions.h"

// Describes a backpack row and refuses one whose grids have no area. Reading runs in two steps:
// the cells are filled strictly, then the four grid dimensions are checked together. The JSON
// entry point goes through the same row function, so it cannot skip the checks.
enum class BackpackType { 背包 = 0, 副包 = 1, 弹挂 = 2, 子弹挂 = 3 };

RAID_ENUM_TABLE(BackpackType, {BackpackType::背包, "背包", nullptr}, {BackpackType::副包, "副包", nullptr},
                {BackpackType::弹挂, "弹挂", nullptr}, {BackpackType::子弹挂, "子弹挂", nullptr});
RAID_CONFIG_ENUM_JSON(BackpackType)

class BackpackConfig {
  public:
    std::string backpackName;
    int32_t backpackId = 0;
    BackpackType backpackType = BackpackType::背包;
    // The default 0 is no usable size: a missing column leaves it in place and the row is then
    // refused.
    int32_t itemCapacityWidth = 0;
    int32_t itemCapacityHeight = 0;
    int32_t equipmentCapacityWidth = 0;
    int32_t equipmentCapacityHeight = 0;
    int32_t extraClip = 0;
    float speedCut = 0.0f;
    std::string imgSrc;
    std::string skeletonAssetName;

    Vector2Int ItemCapacitySize() const { return Vector2Int(itemCapacityWidth, itemCapacityHeight); }
    Vector2Int EquipmentCapacitySize() const {
        return Vector2Int(equipmentCapacityWidth, equipmentCapacityHeight);
    }
};

// Only the cell reader and to_json are generated here; RAID_CONFIG_RECORD would also define a
// ReadConfigRow and clash with the one below.
RAID_CONFIG_CELLS(BackpackConfig, backpackName, backpackId, backpackType, itemCapacityWidth,
                  itemCapacityHeight, equipmentCapacityWidth, equipmentCapacityHeight, extraClip, speedCut,
                  imgSrc, skeletonAssetName)

template <typename Row>
inline void ReadConfigRow(const Row& row, BackpackConfig& config) {
    // Has to run before the checks, which look at the filled fields: a width of 5 with no height
    // column fails on itemCapacityHeight.
    ReadConfigCells(row, config);
    // Both grids of a backpack have at least one cell each way.
    ConfigCellReader::RequirePositive("itemCapacityWidth", config.itemCapacityWidth);
    ConfigCellReader::RequirePositive("itemCapacityHeight", config.itemCapacityHeight);
    ConfigCellReader::RequirePositive("equipmentCapacityWidth", config.equipmentCapacityWidth);
    ConfigCellReader::RequirePositive("equipmentCapacityHeight", config.equipmentCapacityHeight);
}
// Comes after ReadConfigRow because the from_json it defines calls that function.
RAID_CONFIG_FROM_JSON(BackpackConfig)
