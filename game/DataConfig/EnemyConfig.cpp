// Tolerant reading of an enemy row's accessory and prop lists.
#include "DataConfig/EnemyConfig.h"

#include "DataConfig/ListCell.h"

// Turns the row's two list cells into id lists through ParseTolerantList, each on its own, so a
// bad entry in one leaves the other whole.
void EnemyConfig::Init() {
    accessoryIdList = ParseTolerantList("accessoryEquipmentString", accessoryEquipmentString);
    propIdList = ParseTolerantList("propString", propString);
}

std::vector<int32_t> EnemyConfig::ParseTolerantList(std::string_view cellName, std::string_view text) {
    std::vector<int32_t> list;
    // Split gives one empty entry for an empty text, which would be reported as a bad integer.
    if (text.empty()) return list;
    for (auto entry : ListCell::Split(text)) {
        auto value = ListCell::ParseInt32(entry);
        if (!value) {
            ConfigReadReport::Report(cellName, text,
                                     "[EnemyConfig] \"" + std::string(text) + "\" 中 \"" +
                                         std::string(entry) + "\" 不是整数，列表在此截止");
            // What was read so far is kept: "5|x|7" gives only 5.
            break;
        }
        list.push_back(*value);
    }
    return list;
}
