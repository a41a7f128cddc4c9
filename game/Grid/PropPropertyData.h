// Totals of carried props: throwables per kind and the healing and repair points.
#pragma once

#include <vector>

#include "DataConfig/PropConfig.h"

class ItemGridEntity;

class PropPropertyData {
  public:
    float hpRecoverValue = 0.0f;
    float armorRecoverValue = 0.0f;
    int molotovCocktailCount = 0;
    int flashBombCount = 0;
    int grenadeCount = 0;
    int bangSnapCount = 0;
    int highExplosiveShellCount = 0;

    PropPropertyData() = default;
    explicit PropPropertyData(const ItemGridEntity* itemGridEntity);
    explicit PropPropertyData(const std::vector<int>& propIds);

    // Counts the table value of the prop, not what is left of it.
    void AddPropProperty(int propId);
    int GetAmmunitionCount(AmmunitionType ammunitionType) const;
};
