// Totals of carried props: throwables per kind and the healing and repair points.
#include "Grid/PropPropertyData.h"

#include "Grid/ItemGridEntity.h"
#include "Services/DataConfigManager.h"

// Sums what a set of props is worth in use. Both constructors, one from a grid and one from a list
// of prop ids, pass each prop to AddPropProperty, which looks up its table row and raises one
// total chosen by the prop's kind. Without a grid or the config manager the totals stay at zero.
PropPropertyData::PropPropertyData(const ItemGridEntity* itemGridEntity) {
    if (!itemGridEntity) return;
    auto* manager = DataConfigManager::Instance();
    if (!manager) return;
    for (auto& entry : itemGridEntity->itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* item = manager->GetItemConfig(entry->itemId);
        // The entry holds an item id while AddPropProperty wants a prop id; correlationId is one
        // only for items of this type.
        if (item && item->itemType == ItemType::道具) AddPropProperty(item->correlationId);
    }
}

PropPropertyData::PropPropertyData(const std::vector<int>& propIds) {
    for (int propId : propIds) AddPropProperty(propId);
}

void PropPropertyData::AddPropProperty(int propId) {
    auto* manager = DataConfigManager::Instance();
    const PropConfig* prop = manager ? manager->GetPropConfig(propId) : nullptr;
    // An id without a table row changes no total.
    if (!prop) return;
    switch (prop->propType) {
        case PropType::投掷物:
            // Throwables count pieces, so two grenades and a flash bomb give grenadeCount 2 and
            // flashBombCount 1; the healing and repair cases below sum points instead.
            switch (prop->ammunitionType) {
                case AmmunitionType::molotovCocktail:
                    ++molotovCocktailCount;
                    break;
                case AmmunitionType::flashBomb:
                    ++flashBombCount;
                    break;
                case AmmunitionType::grenade:
                    ++grenadeCount;
                    break;
                case AmmunitionType::bangSnap:
                    ++bangSnapCount;
                    break;
                case AmmunitionType::highExplosiveShell:
                    ++highExplosiveShellCount;
                    break;
                case AmmunitionType::none:
                    break;
            }
            break;
        case PropType::治疗:
            hpRecoverValue += prop->value;
            break;
        case PropType::护甲维修:
            armorRecoverValue += prop->value;
            break;
        default:
            break;
    }
}

int PropPropertyData::GetAmmunitionCount(AmmunitionType ammunitionType) const {
    switch (ammunitionType) {
        case AmmunitionType::molotovCocktail:
            return molotovCocktailCount;
        case AmmunitionType::flashBomb:
            return flashBombCount;
        case AmmunitionType::grenade:
            return grenadeCount;
        case AmmunitionType::bangSnap:
            return bangSnapCount;
        case AmmunitionType::highExplosiveShell:
            return highExplosiveShellCount;
        // The kind none has no counter, so asking for it gives 0.
        default:
            return 0;
    }
}
