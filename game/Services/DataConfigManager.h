// Owner of the configuration tables: loads the fourteen JSON tables once at start-up and
// serves their records read-only (first-match lookups and a few derived questions).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/AccessoryConfig.h"
#include "DataConfig/ArmorConfig.h"
#include "DataConfig/BackpackConfig.h"
#include "DataConfig/BuffConfig.h"
#include "DataConfig/ConfigIndex.h"
#include "DataConfig/ContainerConfig.h"
#include "DataConfig/EnemyConfig.h"
#include "DataConfig/FacilityConfig.h"
#include "DataConfig/ItemConfig.h"
#include "DataConfig/LevelConfig.h"
#include "DataConfig/MapConfig.h"
#include "DataConfig/PropConfig.h"
#include "DataConfig/TaskConfig.h"
#include "DataConfig/WarType.h"
#include "DataConfig/WeaponConfig.h"
#include "Tools/Frame/SceneSingleton.h"
#include "Tools/Structure/FakeDict.h"

class DataConfigManager : public engine::ComponentOf<DataConfigManager, SceneSingleton<DataConfigManager>> {
  public:
    static constexpr float cameraViewWidth = 1440.0f;
    static constexpr float fullCameraAttackViewWidth = 100.0f;

    // Set by the buff definition loader; empty until then.
    std::vector<BuffConfig> buffConfigs;

    std::vector<WeaponConfig> weaponConfigs;
    std::vector<MapConfig> mapConfigs;
    std::vector<ItemConfig> itemConfigs;
    std::vector<ContainerConfig> containerConfigs;
    std::vector<AccessoryConfig> accessoryConfigs;
    std::vector<ArmorConfig> armorConfigs;
    std::vector<PropConfig> propConfigs;
    std::vector<BackpackConfig> backpackConfigs;
    std::vector<LevelConfig> normalLevelConfigs;
    std::vector<LevelConfig> secretLevelConfigs;
    std::vector<LevelConfig> topSecretLevelConfigs;
    std::vector<EnemyConfig> enemyConfigs;
    std::vector<FacilityConfig> facilityConfigs;
    std::vector<TaskConfig> taskConfigs;

    // A manager of one's own reads and answers the tables without a scene (tools, tests); game code
    // finds the scene's through Instance(), which the builder puts into the scene's table.
    DataConfigManager() = default;
    DataConfigManager(const DataConfigManager&) = default;

    // Reads the tables in their fixed order. A missing resource, bad JSON, a bad level list or a
    // bad pair list stops at that table: the earlier tables stay loaded, that one and the later
    // ones keep their old lists, the error (table, row, cell, reason) is logged and false returned.
    bool LoadAllDataConfig();
    // The reason the last load stopped; empty after a full load.
    const std::string& GetLoadError() const { return loadError; }

    // First row in table order with the key, or nullptr.
    const WeaponConfig* GetWeaponConfig(int32_t id) const;
    const MapConfig* GetMapConfig(int32_t id) const;
    const ItemConfig* GetItemConfig(int32_t id) const;
    const ContainerConfig* GetContainerConfig(int32_t id) const;
    const ArmorConfig* GetArmorConfig(int32_t id) const;
    const AccessoryConfig* GetAccessoryConfig(int32_t id) const;
    const BackpackConfig* GetBackpackConfig(int32_t id) const;
    const PropConfig* GetPropConfig(int32_t id) const;
    const EnemyConfig* GetEnemyConfig(int32_t id) const;
    const BuffConfig* GetBuffConfig(int32_t id) const;
    const TaskConfig* GetTaskConfig(int32_t id) const;
    const LevelConfig* GetNormalLevelConfig(int32_t levelIndex) const;
    const LevelConfig* GetSecretLevelConfig(int32_t levelIndex) const;
    // Above 16: level 16's row, evacuating on every multiple of 8 (the raid has no last level).
    const LevelConfig* GetTopSecretLevelConfig(int32_t levelIndex) const;
    const FacilityConfig* GetFacilityConfig(FacilityType facilityType, int32_t targetLevel) const;

    // Range in world units of a range in table units (0.288 units each).
    static float GetViewRange(float attackRange);
    // Player level from which bullets of a level may be chosen; 0 for no requirement.
    static int32_t GetBulletUnlockPlayerLevel(int32_t bulletLevel);
    // Share by which enemy hit points grow per level index of the raid.
    static float GetEnemyHpAddtionPerLevel(WarType warType);
    // Title and text of the notice shown when a special enemy is first met; none for others.
    std::optional<KeyAndValue<std::string, std::string>> GetEnemyInfo(const EnemyConfig* enemyConfig) const;
    // The items of the collection cabinet: level 6 and an ordinary kind, in table order.
    std::vector<const ItemConfig*> GetNormalCollectionItemConfigs() const;

  private:
    std::string loadError;
    ConfigIndex<WeaponConfig> weaponIndex{&WeaponConfig::weaponId};
    ConfigIndex<MapConfig> mapIndex{&MapConfig::mapId};
    ConfigIndex<ItemConfig> itemIndex{&ItemConfig::itemId};
    ConfigIndex<ContainerConfig> containerIndex{&ContainerConfig::containerId};
    ConfigIndex<ArmorConfig> armorIndex{&ArmorConfig::armorId};
    ConfigIndex<AccessoryConfig> accessoryIndex{&AccessoryConfig::accessoryId};
    ConfigIndex<BackpackConfig> backpackIndex{&BackpackConfig::backpackId};
    ConfigIndex<PropConfig> propIndex{&PropConfig::propId};
    ConfigIndex<EnemyConfig> enemyIndex{&EnemyConfig::enemyId};
    ConfigIndex<BuffConfig> buffIndex{&BuffConfig::buffId};
    ConfigIndex<TaskConfig> taskIndex{&TaskConfig::taskId};
    ConfigIndex<LevelConfig> normalLevelIndex{&LevelConfig::levelIndex};
    ConfigIndex<LevelConfig> secretLevelIndex{&LevelConfig::levelIndex};
    ConfigIndex<LevelConfig> topSecretLevelIndex{&LevelConfig::levelIndex};
    // The answers above level 16 of the top-secret table, made from its row 16.
    mutable LevelConfig topSecretBeyondLevel;
    mutable LevelConfig topSecretBeyondEvacuationLevel;
};
