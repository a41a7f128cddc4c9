// Random loot of the raid: the contents of a map container and of a fallen enemy's loot box, and the
// loot bonus of the two exhibition facilities. GameManager keeps the bonus and calls these.
#pragma once

#include <array>
#include <memory>

#include "DataConfig/EnemyConfig.h"

class FacilityData;
class ItemGridEntity;

class LootGenerator {
  public:
    static constexpr int containerColumnCount = 4;
    static constexpr int containerRowCount = 8;
    static constexpr int enemyBackpackColumnCount = 4;
    static constexpr int enemyBackpackRowCount = 12;
    static constexpr float advanceDropChance = 0.15f;
    // A container whose only positive item type is keys could redraw its type for ever below level 6.
    static constexpr int maxKeyRedrawCount = 100;

    // 0.03 for each exhibition above level 0.
    static float RefreshDropRateInfluence(const FacilityData& facilityData);

    // Weights of item levels 6, 5, 4, 3 and 2, in that order, for a container of the given quality.
    static std::array<float, 5> GetLevelWeights(int level, float dropRateInfluence);

    static std::shared_ptr<ItemGridEntity> GenerateContainerItemGridEntity(int containerId, int level,
                                                                           float dropRateInfluence);

    static std::shared_ptr<ItemGridEntity> GenerateEnemyBackpackItemGridEntity(
        const EnemyConfig& enemyConfig, int containerId, int containerLevel, int residueArmor,
        bool isWithoutGun, bool isWithoutAccessories, float dropRateInfluence);
};
