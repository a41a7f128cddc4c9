// One worn piece outside the grids, named by its configuration id and carrying its durability.
#include "Grid/EquipmentSlot.h"

#include "Services/DataConfigManager.h"

// Translates between an item's state and a worn slot. The constructor looks up the item's row and
// stores its correlationId with copies of the durability values; GetItemEntityData goes the other
// way, searching the item table for the row with that id. IsValidData relies on that search, and
// the JSON functions at the end let an empty slot pointer be saved as null.
EquipmentSlot::EquipmentSlot(const std::shared_ptr<ItemEntityData>& itemEntityData) : equipmentId(-1) {
    if (!itemEntityData) return;
    auto* manager = DataConfigManager::Instance();
    const ItemConfig* item = manager ? manager->GetItemConfig(itemEntityData->itemId) : nullptr;
    // An id the item table does not know leaves the slot empty rather than half-filled.
    if (!item) return;
    equipmentType = GetEquipmentType(itemEntityData->itemId);
    equipmentId = item->correlationId;
    equipmentValue = itemEntityData->durability;
    maxEquipmentValue = itemEntityData->maxDurability;
    isBringOut = itemEntityData->isBringOut;
}

// The three armour classes share one item type, so wanted is the same for them and correlationId
// picks the row. Weapon, accessory and none slots return null here, which makes IsValidData false
// for them.
std::shared_ptr<ItemEntityData> EquipmentSlot::GetItemEntityData() const {
    ItemType wanted;
    switch (equipmentType) {
        case EquipmentType::armor:
        case EquipmentType::helmet:
        case EquipmentType::cuish:
            wanted = ItemType::护甲;
            break;
        case EquipmentType::backpack:
            wanted = ItemType::背包;
            break;
        default:
            return nullptr;
    }
    auto* manager = DataConfigManager::Instance();
    if (!manager) return nullptr;
    for (const ItemConfig& item : manager->itemConfigs) {
        // Both tests are needed, since a backpack and an armour piece may carry the same
        // correlationId. The first matching row in table order wins.
        if (item.itemType != wanted || item.correlationId != equipmentId) continue;
        auto data = std::make_shared<ItemEntityData>(item.itemId);
        // Replaces whatever the new item started with by the slot's wear. The result is a separate
        // object, so changing it does not change the slot.
        data->durability = equipmentValue;
        data->maxDurability = maxEquipmentValue;
        data->isBringOut = isBringOut;
        data->isTemp = true;
        return data;
    }
    return nullptr;
}

// Builds and discards a whole item state after a table search, so keep the result rather than
// calling this repeatedly in a loop.
bool EquipmentSlot::IsValidData() const {
    return GetItemEntityData() != nullptr;
}

EquipmentType EquipmentSlot::GetEquipmentType(int itemId) {
    auto* manager = DataConfigManager::Instance();
    const ItemConfig* item = manager ? manager->GetItemConfig(itemId) : nullptr;
    if (!item) return EquipmentType::none;
    switch (item->itemType) {
        case ItemType::武器:
            return EquipmentType::weapon;
        case ItemType::配件:
            return EquipmentType::accessory;
        case ItemType::背包:
            return EquipmentType::backpack;
        case ItemType::护甲: {
            // manager cannot be null here, because item was found through it. Armour needs this
            // second lookup since the item row does not tell helmet, body and leg pieces apart.
            const ArmorConfig* armor = manager->GetArmorConfig(item->correlationId);
            if (!armor) return EquipmentType::none;
            switch (armor->armorType) {
                case ArmorType::防弹衣:
                    return EquipmentType::armor;
                case ArmorType::头盔:
                    return EquipmentType::helmet;
                case ArmorType::腿甲:
                    return EquipmentType::cuish;
            }
            // Reached when the armour row holds a kind outside the three cases.
            return EquipmentType::none;
        }
        default:
            return EquipmentType::none;
    }
}

// Found by argument-dependent lookup through the EquipmentSlot template argument, so it has to
// stay in the same namespace as that class.
void to_json(nlohmann::json& j, const std::shared_ptr<EquipmentSlot>& p) {
    if (p)
        j = *p;
    else
        j = nullptr;
}

void from_json(const nlohmann::json& j, std::shared_ptr<EquipmentSlot>& p) {
    if (j.is_null()) {
        p = nullptr;
        return;
    }
    // Filled completely before p is replaced, so if the conversion throws, p still points to its
    // former slot.
    auto value = std::make_shared<EquipmentSlot>();
    j.get_to(*value);
    p = std::move(value);
}
