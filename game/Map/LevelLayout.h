// The draws that build a raid level: which containers stand where with what loot, which barriers,
// which exit evacuates, and the map behind each exit. MapManager places the objects they describe.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataConfig/ContainerConfig.h"
#include "DataConfig/LevelConfig.h"
#include "DataConfig/MapConfig.h"
#include "DataConfig/WarType.h"
#include "Map/ExitType.h"
#include "engine/core/MathTypes.h"

class LevelLayout {
  public:
    static constexpr int layoutCount = 15;
    static constexpr int maxContainerCount = 3;
    static constexpr int forcedEvacuationLevelNormal = 12;
    static constexpr int forcedEvacuationLevelSecret = 20;

    struct ContainerPlacement {
        ContainerData containerData;
        engine::Vector2 position;
    };

    struct BarrierPlacement {
        std::string barrierName;  // template "Prefabs/Obj/Barrier/" + name
        engine::Vector2 position;
    };

    struct ExitLayout {
        std::vector<ExitType> exitTypeList;
        // Per exit object: the evacuation icon and the skull (next level) icon.
        std::vector<bool> isShowEvacuationIcon;
        std::vector<bool> isShowSkullIcon;
    };

    static const std::array<std::array<engine::Vector2, 3>, layoutCount>& ContainerLayouts();
    static const std::vector<std::vector<engine::Vector2>>& BarrierLayouts();
    static const std::vector<std::string>& IndoorBarrierNames();
    static const std::vector<std::string>& OutdoorBarrierNames();
    static const std::vector<std::string>& AllBarrierNames();

    // The level record of the raid's table: top secret, secret, or normal for any other type.
    static const LevelConfig* GetCurrentLevelConfig(WarType warType, int levelIndex);
    // 12 in normal, 20 in secret; 0 (none) otherwise.
    static int GetForcedEvacuationLevel(WarType warType);

    // Up to three containers with their loot; none without a map record, a level record, container
    // weights or container levels.
    static std::vector<ContainerPlacement> GenerateContainer(const MapConfig* mapConfig,
                                                             const LevelConfig* levelConfig,
                                                             float dropRateInfluence);
    // The same draws, each container's loot made by `loot` (kind, quality) in its turn.
    using LootSource = std::function<std::shared_ptr<ItemGridEntity>(int containerId, int quality)>;
    static std::vector<ContainerPlacement> GenerateContainer(const MapConfig* mapConfig,
                                                             const LevelConfig* levelConfig,
                                                             const LootSource& loot);
    static std::vector<BarrierPlacement> GenerateBarrier(const MapConfig* mapConfig);
    // exitTypeCount entries of exitTypeList; icons for the first exitObjectCount of them.
    static ExitLayout GenerateExit(const LevelConfig* levelConfig, WarType warType, int levelIndex,
                                   int exitTypeCount, int exitObjectCount);
    // The map behind an exit: a map whose entrance matches the exit, else map 1.
    static int GetNextMapId(const MapConfig* currentMapConfig, int exitIndex);
};
