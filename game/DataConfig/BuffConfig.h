// One buff definition; not a table row but a data asset given with the scene (see the buff loader).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DataConfig/BuffPropertyKey.h"
#include "DataConfig/ConfigReadReport.h"
#include "Tools/Util/EnumExtensions.h"

class BuffBase;

// The duration when the buff is given again: add, reset or keep it.
enum class BuffUpdateAddType { Add = 0, Reflash = 1, keep = 2 };

RAID_ENUM_TABLE(BuffUpdateAddType, {BuffUpdateAddType::Add, "Add", nullptr},
                {BuffUpdateAddType::Reflash, "Reflash", nullptr}, {BuffUpdateAddType::keep, "keep", nullptr});
RAID_CONFIG_ENUM_JSON(BuffUpdateAddType)

// What one removal takes: the whole buff or one stack.
enum class BuffUpdateRemoveType { Remove = 0, subStack = 1 };

RAID_ENUM_TABLE(BuffUpdateRemoveType, {BuffUpdateRemoveType::Remove, "Remove", nullptr},
                {BuffUpdateRemoveType::subStack, "subStack", nullptr});
RAID_CONFIG_ENUM_JSON(BuffUpdateRemoveType)

class BuffConfig {
  public:
    // basic information
    int32_t buffId = 0;
    std::string buffName;
    std::string buffDescription;
    std::string buffIcon;  // sprite resource path
    int32_t priority = 0;
    int32_t maxStack = 0;

    // properties: one element per buff level, parameters separated by commas, tuples in parentheses
    std::string buffParamsDescription;
    std::vector<std::string> buffParams;
    // One (key, value) pair of a property effect's parameters.
    struct PropertyPair {
        BuffPropertyKey key;
        float value = 0.0f;
    };
    // buffParams read once at load for the property effects, level by level; empty otherwise.
    std::vector<std::vector<PropertyPair>> buffProperties;

    // duration and refresh
    bool isForever = false;
    float duration = 0.0f;  // seconds
    float tickTime = 0.0f;  // seconds

    // update rules
    BuffUpdateAddType buffUpdateAddType = BuffUpdateAddType::Add;
    BuffUpdateRemoveType buffUpdateRemoveType = BuffUpdateRemoveType::Remove;
    bool isReduceStackOnCreate = false;
    bool isReduceStackOnHit = false;
    bool isReduceStackOnBehurt = false;
    bool isReduceStackOnHarmed = false;
    bool isReduceStackOnRecover = false;
    bool isReduceStackOnKill = false;
    bool isReduceStackOnKillEliteOrBoss = false;
    bool isReduceStackOnBekill = false;
    bool isReduceStackOnRelife = false;

    // basic hooks
    std::shared_ptr<BuffBase> OnCreate;
    std::shared_ptr<BuffBase> OnRemove;
    std::shared_ptr<BuffBase> OnTick;

    // damage hooks
    std::shared_ptr<BuffBase> OnHit;
    std::shared_ptr<BuffBase> OnBehurt;
    std::shared_ptr<BuffBase> OnHarmed;
    std::shared_ptr<BuffBase> OnRecover;
    std::shared_ptr<BuffBase> OnKill;
    std::shared_ptr<BuffBase> OnKillEliteOrBoss;
    std::shared_ptr<BuffBase> OnBekill;
    std::shared_ptr<BuffBase> OnRelife;
};
