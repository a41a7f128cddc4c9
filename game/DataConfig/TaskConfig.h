// One task of the task table.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "DataConfig/WarType.h"

class TaskConfig {
  public:
    // Kinds of taskType.
    static constexpr int32_t bringOutItemTask = 1;
    static constexpr int32_t defeatEnemyTypeTask = 2;
    static constexpr int32_t defeatPlayerTask = 3;
    static constexpr int32_t defeatWithWeaponTask = 4;
    static constexpr int32_t defeatWearingArmorTask = 5;
    static constexpr int32_t defeatWithPropTask = 6;
    static constexpr int32_t upgradeFacilityTask = 7;
    static constexpr int32_t searchContainerTask = 8;

    std::string taskName;
    int32_t taskId = 0;
    int32_t taskType = 0;
    WarType warType = WarType::none;
    int32_t mapId = 0;
    int32_t needCount = 0;   // for facility tasks the level to reach
    int32_t targetType = 0;  // item, enemy kind, weapon, armour, prop, facility or container, by taskType
    bool isSingleGame = false;
    int32_t experience = 0;
    int32_t silverCoin = 0;
    std::optional<int32_t> predecessorTaskId;  // absent or null: no predecessor
    std::string imgSrc;
};

// Made for nlohmann::json and engine::JsonOrderedObject rows.
template <typename Row>
void ReadConfigRow(const Row& row, TaskConfig& config);
void from_json(const nlohmann::json& j, TaskConfig& config);
void to_json(nlohmann::json& j, const TaskConfig& config);
