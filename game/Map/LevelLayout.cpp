// Container, barrier and exit draws of a raid level, and the next map behind an exit.
#include "Map/LevelLayout.h"

#include "Battle/LootGenerator.h"
#include "Services/DataConfigManager.h"
#include "Tools/Structure/WeightedIntegerRandomPool.h"
#include "engine/core/Random.h"

using engine::Vector2;

// Each row gives the places of containers 0, 1 and 2 in that order. The first three rows stack
// them in one column (x 9, 11 or 13); the other twelve put one container in each column at varying
// heights. Index 2 is also the place a safe box takes in GenerateContainer.
const std::array<std::array<Vector2, 3>, LevelLayout::layoutCount>& LevelLayout::ContainerLayouts() {
    static const std::array<std::array<Vector2, 3>, layoutCount> layouts{{
        {{{9, -4}, {9, -1.5f}, {9, 1}}},
        {{{11, -4}, {11, -1.5f}, {11, 1}}},
        {{{13, -4}, {13, -1.5f}, {13, 1}}},
        {{{9, -4}, {11, -1.5f}, {13, 1}}},
        {{{9, -4}, {11, -1.5f}, {13, -4}}},
        {{{9, -4}, {11, 1}, {13, -4}}},
        {{{9, -4}, {11, 1}, {13, -1.5f}}},
        {{{9, -1.5f}, {11, 1}, {13, -4}}},
        {{{9, -1.5f}, {11, 1}, {13, -1.5f}}},
        {{{9, -1.5f}, {11, -4}, {13, -1.5f}}},
        {{{9, -1.5f}, {11, -4}, {13, 1}}},
        {{{9, 1}, {11, -4}, {13, -1.5f}}},
        {{{9, 1}, {11, -4}, {13, 1}}},
        {{{9, 1}, {11, -1.5f}, {13, -4}}},
        {{{9, 1}, {11, -1.5f}, {13, 1}}},
    }};
    return layouts;
}

// One barrier stands on each point of the drawn row: three points in the first five rows, four in
// the next five, five in the last five. GenerateBarrier draws the row by layoutCount and not by
// the size of this vector, so the two must be changed together.
const std::vector<std::vector<Vector2>>& LevelLayout::BarrierLayouts() {
    static const std::vector<std::vector<Vector2>> layouts{
        {{-10.59f, 2.66f}, {0.56f, 2.47f}, {-2.7f, -4.01f}},
        {{-10.59f, 2.66f}, {0.56f, 2.47f}, {-9.99f, -3.96f}},
        {{-10.59f, 3.05f}, {-5.51f, -2.4f}, {-9.99f, -3.96f}},
        {{-0.15f, 2.63f}, {-10.17f, -1.79f}, {-5.95f, -3.96f}},
        {{-3.79f, 2.87f}, {-0.15f, 2.63f}, {-9.86f, -2.65f}},
        {{-10.77f, 2.9f}, {-0.15f, 2.63f}, {-11.76f, -3.67f}, {-0.9f, -3.79f}},
        {{-10.77f, 2.9f}, {-0.15f, 2.63f}, {-5.9f, 0.85f}, {-6.89f, -3.98f}},
        {{-4.83f, 2.78f}, {-5.2f, -2.29f}, {-11.77f, -4}, {-0.23f, -4.01f}},
        {{-8.94f, 2.73f}, {-4.21f, 2.86f}, {-0.56f, -2.13f}, {-5, -4.13f}},
        {{-4.97f, 2.99f}, {0.1f, 2.89f}, {-10.15f, -1.27f}, {-11.12f, -4.13f}},
        {{-4.97f, 2.99f}, {0.1f, 2.89f}, {-10.15f, -1.27f}, {-11.12f, -4.13f}, {-2.62f, -2.32f}},
        {{-10.44f, 3.04f}, {-7.42f, 1.02f}, {-4.21f, 0.08f}, {0.1f, 2.89f}, {-8.69f, -4.08f}},
        {{-10.44f, 3.04f}, {0.1f, 2.89f}, {-5.72f, 0.16f}, {-11.2f, -4.06f}, {-0.7f, -4.11f}},
        {{-3.86f, 2.88f}, {-0.08f, 1.48f}, {-11.2f, -4.06f}, {-6.4f, -2.7f}, {-3.2f, -4.11f}},
        {{-8.91f, 2.85f}, {-9.73f, 0.56f}, {-1.33f, -3.94f}, {-0.6f, 1.28f}, {-11.2f, -4.06f}},
    };
    return layouts;
}

const std::vector<std::string>& LevelLayout::IndoorBarrierNames() {
    static const std::vector<std::string> names{"金属矮柜子", "木制矮柜子", "小冰箱", "桌子"};
    return names;
}

const std::vector<std::string>& LevelLayout::OutdoorBarrierNames() {
    static const std::vector<std::string> names{"金属垃圾桶", "轮胎", "木箱子", "沙袋堆"};
    return names;
}

// The indoor and outdoor names together, for a raid without a map record. A name added to one of
// those lists has to be added here by hand.
const std::vector<std::string>& LevelLayout::AllBarrierNames() {
    static const std::vector<std::string> names{"金属矮柜子", "金属垃圾桶", "轮胎",   "木箱子",
                                                "木制矮柜子", "沙袋堆",     "小冰箱", "桌子"};
    return names;
}

// The result may be nullptr; GenerateContainer and GenerateExit both accept that.
const LevelConfig* LevelLayout::GetCurrentLevelConfig(WarType warType, int levelIndex) {
    auto* config = DataConfigManager::Instance();
    if (!config) return nullptr;
    switch (warType) {
        case WarType::topSecret:
            return config->GetTopSecretLevelConfig(levelIndex);
        case WarType::secret:
            return config->GetSecretLevelConfig(levelIndex);
        default:
            return config->GetNormalLevelConfig(levelIndex);
    }
}

// The 0 for other types means that no level is forced, and GenerateExit tests for it before
// comparing levels.
int LevelLayout::GetForcedEvacuationLevel(WarType warType) {
    switch (warType) {
        case WarType::normal:
            return forcedEvacuationLevelNormal;
        case WarType::secret:
            return forcedEvacuationLevelSecret;
        default:
            return 0;
    }
}

std::vector<LevelLayout::ContainerPlacement> LevelLayout::GenerateContainer(const MapConfig* mapConfig,
                                                                            const LevelConfig* levelConfig,
                                                                            float dropRateInfluence) {
    // The rate is captured by value and handed to the loot generator for each container, after
    // that container's kind and quality are settled.
    return GenerateContainer(mapConfig, levelConfig, [dropRateInfluence](int containerId, int quality) {
        return LootGenerator::GenerateContainerItemGridEntity(containerId, quality, dropRateInfluence);
    });
}

std::vector<LevelLayout::ContainerPlacement> LevelLayout::GenerateContainer(const MapConfig* mapConfig,
                                                                            const LevelConfig* levelConfig,
                                                                            const LootSource& loot) {
    std::vector<ContainerPlacement> placements;
    if (!mapConfig) return placements;
    WeightedIntegerRandomPool kindPool;
    // Kinds with a zero or negative weight stay out of the pool, so a map with only such weights
    // reaches the count check below with an empty pool and gets no containers.
    for (const auto& [kind, weight] : mapConfig->containerAppearWeightDict)
        if (weight > 0.0f) kindPool.SetIntegerWeight(kind, weight);
    // Leaving here comes before the first random draw, so a level without containers uses up no
    // random numbers in this function.
    if (!levelConfig || kindPool.Count() == 0 || levelConfig->containerLevelList.empty()) return placements;

    // One row is drawn for the whole level. The index relies on Range leaving out its upper bound:
    // 0 to 14 for 15 layouts.
    const auto& layout = ContainerLayouts()[static_cast<size_t>(engine::Random::Range(0, layoutCount))];
    // The shorter of the two limits counts, which also keeps i inside the three points of a row. A
    // level list with two entries fills the first two points and leaves the third empty.
    for (int i = 0; i < maxContainerCount && i < static_cast<int>(levelConfig->containerLevelList.size());
         ++i) {
        ContainerPlacement placement;
        ContainerData& data = placement.containerData;
        // The kind is drawn for the third container too, even when the safe box replaces it below,
        // so the number of calls to the pool does not depend on the safe box.
        data.containerConfigId = kindPool.GetRandomInteger(true);
        data.quality = levelConfig->containerLevelList[static_cast<size_t>(i)];
        // A safe box replaces the third container, kind and quality both. With container levels 1,
        // 2, 3 and safeBoxLevel 4 the qualities become 1, 2, 4. A level list with fewer than three
        // entries does not reach this index and gets no safe box.
        if (i == 2 && levelConfig->safeBoxLevel > 0) {
            data.containerConfigId = ContainerConfig::safeBoxContainerId;
            data.quality = levelConfig->safeBoxLevel;
        }
        // The loot is made after the safe box override, so it matches the final kind and quality.
        data.outputItemGridEntity = loot(data.containerConfigId, data.quality);
        placement.position = layout[static_cast<size_t>(i)];
        placements.push_back(std::move(placement));
    }
    return placements;
}

// The layout row is drawn first, then one name for each of its points. A missing map record does
// not stop the draw; it only widens the choice to all names.
std::vector<LevelLayout::BarrierPlacement> LevelLayout::GenerateBarrier(const MapConfig* mapConfig) {
    std::vector<BarrierPlacement> placements;
    const auto& layout = BarrierLayouts()[static_cast<size_t>(engine::Random::Range(0, layoutCount))];
    const auto& names = !mapConfig            ? AllBarrierNames()
                        : mapConfig->isIndoor ? IndoorBarrierNames()
                                              : OutdoorBarrierNames();
    for (const auto& point : layout) {
        // Each point draws on its own, so the same barrier can stand in a level several times.
        int at = engine::Random::Range(0, static_cast<int>(names.size()));
        placements.push_back({names[static_cast<size_t>(at)], point});
    }
    return placements;
}

LevelLayout::ExitLayout LevelLayout::GenerateExit(const LevelConfig* levelConfig, WarType warType,
                                                  int levelIndex, int exitTypeCount, int exitObjectCount) {
    ExitLayout exits;
    // -1 equals no exit index, so without an evacuation point each entry of the list below becomes
    // nextLevel.
    int evacuationExit = -1;
    if (levelConfig && levelConfig->isEvacuationPoint)
        evacuationExit = engine::Random::Range(0, exitTypeCount);
    for (int i = 0; i < exitTypeCount; ++i)
        exits.exitTypeList.push_back(i == evacuationExit ? ExitType::evacuationPoint : ExitType::nextLevel);

    // The forced level is applied after the normal draw and overrides it.
    int forcedLevel = GetForcedEvacuationLevel(warType);
    // The test for a positive level keeps a levelIndex of 0 from matching the 0 that stands for no
    // forced level.
    bool isForced = forcedLevel > 0 && levelIndex == forcedLevel;
    // Bounded by both counts, because exitTypeList holds exitTypeCount entries and the loop
    // indexes into it.
    for (int i = 0; i < exitObjectCount && i < exitTypeCount; ++i) {
        // Only exits that have an object are forced. In a normal raid at level 12 with three types
        // and two objects, entries 0 and 1 become evacuation points and entry 2 keeps its drawn
        // type.
        if (isForced) exits.exitTypeList[static_cast<size_t>(i)] = ExitType::evacuationPoint;
        bool isEvacuation = exits.exitTypeList[static_cast<size_t>(i)] == ExitType::evacuationPoint;
        // Both icon lists grow in step, so entry i of each belongs to exit object i and exactly
        // one of the two icons is on.
        exits.isShowEvacuationIcon.push_back(isEvacuation);
        exits.isShowSkullIcon.push_back(!isEvacuation);
    }
    return exits;
}

// Picks evenly among the maps whose entrance type equals that of the chosen exit. The current map
// is not left out, so it can follow itself when its own entrance matches.
int LevelLayout::GetNextMapId(const MapConfig* currentMapConfig, int exitIndex) {
    auto* config = DataConfigManager::Instance();
    if (!currentMapConfig || !config) return 1;
    EntranceType entrance = currentMapConfig->GetExitEntranceType(exitIndex);
    std::vector<int> candidates;
    for (const auto& map : config->mapConfigs)
        if (map.entranceType == entrance) candidates.push_back(map.mapId);
    // An empty list has no index to draw, so this fallback must come before the random pick.
    if (candidates.empty()) return 1;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}
