// Tolerant reading of an enemy row's accessory and prop lists.
#include "DataConfig/EnemyConfig.h"

#include "DataConfig/ListCell.h"
#include "engine/core/Log.h"

void EnemyConfig::Init() {
    accessoryIdList = ParseTolerantList("accessoryEquipmentString", accessoryEquipmentString);
    propIdList = ParseTolerantList("propString", propString);
}

std::vector<int32_t> EnemyConfig::ParseTolerantList(std::string_view cellName, std::string_view text) {
    std::vector<int32_t> list;
    if (text.empty()) return list;
    for (auto piece : ListCell::Split(text)) {
        auto value = ListCell::ParseInt32(piece);
        if (!value) {
            engine::Log::Error("[EnemyConfig] " + std::string(cellName) + " 列的 \"" + std::string(text) +
                               "\" 中 \"" + std::string(piece) + "\" 不是整数，列表在此截止");
            break;
        }
        list.push_back(*value);
    }
    return list;
}
