// A snapshot of one player's raid loadout: standing, weapon, worn pieces and carried item ids.
#include "Save/PlayerData.h"

#include "Services/DataConfigManager.h"

void to_json(nlohmann::json& j, const std::shared_ptr<PlayerData>& p) {
    if (p)
        j = *p;
    else
        j = nullptr;
}

void from_json(const nlohmann::json& j, std::shared_ptr<PlayerData>& p) {
    if (j.is_null()) {
        p = nullptr;
        return;
    }
    auto value = std::make_shared<PlayerData>();
    j.get_to(*value);
    p = std::move(value);
}

namespace {

// The first item of the table with that kind and correlation id.
const ItemConfig* FindItemOfKind(const DataConfigManager& manager, ItemType itemType, int correlationId) {
    for (const ItemConfig& item : manager.itemConfigs)
        if (item.itemType == itemType && item.correlationId == correlationId) return &item;
    return nullptr;
}

}  // namespace

float PlayerData::GetEquipmentAverageLevel() const {
    auto* manager = DataConfigManager::Instance();
    int count = 0;
    int sum = 0;
    auto addItem = [&](const ItemConfig* item) {
        if (!item) return;
        ++count;
        sum += item->level;
    };
    if (manager) {
        if (manager->GetWeaponConfig(weaponId)) addItem(FindItemOfKind(*manager, ItemType::武器, weaponId));
        for (int accessoryId : accessoryIds)
            if (manager->GetAccessoryConfig(accessoryId))
                addItem(FindItemOfKind(*manager, ItemType::配件, accessoryId));
        addItem(FindItemOfKind(*manager, ItemType::护甲, armorId));
        addItem(FindItemOfKind(*manager, ItemType::护甲, helmetId));
        addItem(FindItemOfKind(*manager, ItemType::护甲, cuishId));
        addItem(FindItemOfKind(*manager, ItemType::背包, backpackId));
    }
    // NaN when nothing is known; whoever rounds it must check first.
    return static_cast<float>(sum) / static_cast<float>(count);
}
