// Strict reading of a level row's list cells.
#include "DataConfig/LevelConfig.h"

#include <stdexcept>

#include "DataConfig/ListCell.h"

// Turns the two list cells of a level row into integer lists, throwing at the first bad entry.
void LevelConfig::Init() {
    containerLevelList = ParseStrictList("containerLevels", containerLevels);
    enemyLevelList = ParseStrictList("enemyLevels", enemyLevels);
}

std::vector<int32_t> LevelConfig::ParseStrictList(std::string_view cellName, std::string_view text) {
    std::vector<int32_t> list;
    for (auto entry : ListCell::Split(text)) {
        auto value = ListCell::ParseInt32(entry);
        // For exceptions other than ConfigCellError the loader adds only table and row, so the
        // message names the cell itself. "3||2" stops at its empty second entry.
        if (!value)
            throw std::invalid_argument(std::string(cellName) + " 列的 \"" + std::string(text) + "\" 中 \"" +
                                        std::string(entry) + "\" 不是整数");
        list.push_back(*value);
    }
    return list;
}
