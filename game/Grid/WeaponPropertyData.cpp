// The summed weapon numbers of one role: a weapon plus its accessories.
#include "Grid/WeaponPropertyData.h"

#include "Grid/ItemGridEntity.h"
#include "Services/DataConfigManager.h"

// Adds up a weapon and its accessories into one set of numbers. Both constructors feed
// AddWeaponProperty and AddAccessoryProperty, which look up a table row and add its stats to the
// same fields; an id without a row adds nothing. RealClipCapacity reads those sums, so it is
// meaningful once all parts are in.
WeaponPropertyData::WeaponPropertyData(const ItemGridEntity* itemGridEntity) {
    if (!itemGridEntity) return;
    auto* manager = DataConfigManager::Instance();
    if (!manager) return;
    bool isWeaponAdded = false;
    for (auto& entry : itemGridEntity->itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* item = manager->GetItemConfig(entry->itemId);
        if (!item) continue;
        if (item->itemType == ItemType::配件) {
            AddAccessoryProperty(item->correlationId);
        } else if (item->itemType == ItemType::武器 && !isWeaponAdded) {
            AddWeaponProperty(item->correlationId);
            // A second weapon would add its stats onto the first and replace its id and names, so
            // later ones are passed over.
            isWeaponAdded = true;
        }
    }
}

WeaponPropertyData::WeaponPropertyData(int weaponId, const std::vector<int>& accessoryIds) {
    // The parameter hides the member of the same name; the member is set inside this call, and
    // only when the table knows the weapon.
    AddWeaponProperty(weaponId);
    for (int accessoryId : accessoryIds) AddAccessoryProperty(accessoryId);
}

void WeaponPropertyData::AddWeaponProperty(int id) {
    auto* manager = DataConfigManager::Instance();
    const WeaponConfig* weapon = manager ? manager->GetWeaponConfig(id) : nullptr;
    if (!weapon) return;
    weaponId = weapon->weaponId;
    weaponType = weapon->weaponType;
    attackType = weapon->attackType;
    AddWeaponStats(*weapon);
    bulletSize += weapon->bulletSize;
    clipCapacity += weapon->clipCapacity;
    weaponSkeletonAssetName = weapon->skeletonAssetName;
    attackAnimationName = weapon->attackAnimationName;
    walkArmAnimationName = weapon->walkArmAnimationName;
}

void WeaponPropertyData::AddAccessoryProperty(int accessoryId) {
    auto* manager = DataConfigManager::Instance();
    const AccessoryConfig* accessory = manager ? manager->GetAccessoryConfig(accessoryId) : nullptr;
    if (!accessory) return;
    AddWeaponStats(*accessory);
    // Accessories count twice toward the fire rate; the weapon table is balanced around it.
    attackRate += accessory->attackRate;
    clipCapacityInfluence += accessory->clipCapacityInfluence;
}

int WeaponPropertyData::RealClipCapacity() const {
    // With clipCapacity 30 and an influence of 0.5, enlarged is 45 and the result 75; the cast
    // drops any fraction.
    float enlarged = (1.0f + clipCapacityInfluence) * static_cast<float>(clipCapacity);
    return clipCapacity + static_cast<int>(enlarged);
}
