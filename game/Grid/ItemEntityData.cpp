// The state that travels with one item from grid to grid, into a worn slot and into mail.
#include "Grid/ItemEntityData.h"

#include "Services/DataConfigManager.h"

// Reads and writes shared item states as JSON and builds the starting state of an item from the
// configuration tables. A null pointer is written as JSON null and read back as a null pointer, so
// a missing state stays missing.
void to_json(nlohmann::json& j, const std::shared_ptr<ItemEntityData>& p) {
    if (p)
        j = *p;
    else
        j = nullptr;
}

void from_json(const nlohmann::json& j, std::shared_ptr<ItemEntityData>& p) {
    if (j.is_null()) {
        p = nullptr;
        return;
    }
    // Filled before p is assigned, so a read that throws leaves p as it was, and other holders of
    // the old state see no change.
    auto value = std::make_shared<ItemEntityData>();
    j.get_to(*value);
    p = std::move(value);
}

std::shared_ptr<ItemEntityData> ItemEntityData::GetItemOriginalEntityData(int itemId) {
    auto* manager = DataConfigManager::Instance();
    const ItemConfig* item = manager ? manager->GetItemConfig(itemId) : nullptr;
    if (!item) return nullptr;
    int amount = 0;
    switch (item->itemType) {
        case ItemType::钥匙:
            amount = 20;
            break;
        case ItemType::道具: {
            // Throwables carry no amount; consumables start with their full value.
            const PropConfig* prop = manager->GetPropConfig(item->correlationId);
            if (prop && (prop->propType == PropType::治疗 || prop->propType == PropType::护甲维修 ||
                         prop->propType == PropType::止痛药 || prop->propType == PropType::手术包))
                amount = static_cast<int>(prop->value);
            break;
        }
        case ItemType::护甲: {
            const ArmorConfig* armor = manager->GetArmorConfig(item->correlationId);
            if (armor) amount = static_cast<int>(armor->armorValue);
            break;
        }
        default:
            break;
    }
    auto data = std::make_shared<ItemEntityData>(itemId);
    // Both fields start equal: a key gets 20 of 20, while a weapon falls to the default case and
    // gets 0 of 0.
    data->durability = amount;
    data->maxDurability = amount;
    return data;
}
