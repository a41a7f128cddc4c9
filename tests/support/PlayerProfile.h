// A player's records as the save folder holds them before a test's run: what play tests prepare
// (coins, level, items, worn gear, facility and cabinet levels, tasks), written by the game itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "DataConfig/FacilityType.h"
#include "DataConfig/TaskData.h"
#include "Grid/EquipmentSlot.h"

class GameDataStorage;
class LocalStorage;

struct PlayerProfile {
    // The tutorial done, as a returning player's prefs hold it.
    bool isReturningPlayer = true;
    // Unset ones keep the new player's values.
    std::optional<int> playerLevel;
    std::optional<int> playerExp;
    std::optional<int64_t> silverCoin;
    // Levelled up one step at a time, as the base does, until each stands at its level.
    std::vector<std::pair<FacilityType, int>> facilityLevels;
    // Item id and count, added to the warehouse grid in this order as fresh items.
    std::vector<std::pair<int, int>> warehouseItems;
    // A fresh item of that id worn in the slot.
    std::vector<std::pair<EquipmentType, int>> equipment;
    // Item id and count added to the collection cabinet.
    std::vector<std::pair<int, int>> collections;
    // The task records in place of the new player's.
    std::optional<std::vector<TaskData>> tasks;
    // Anything else, after the above.
    std::function<void(LocalStorage&, GameDataStorage&)> more;

    // Puts it into the running game's records (not yet saved); false when an item does not fit.
    bool ApplyTo(LocalStorage& local, GameDataStorage& storage) const;
};
