// Reads the buff definitions (assets "Buff/buffConfig_list") into BuffConfig records with their
// effects, and hands them to DataConfigManager.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/BuffConfig.h"

class BuffBase;
class DataConfigManager;

class BuffConfigLoader {
  public:
    static constexpr std::string_view resourcePath = "Buff/buffConfig_list";

    // The definitions of a JSON array; none, with the reason in error, when any entry is broken
    // (bad JSON, a cell its column cannot hold, a duplicate id, an unknown enum member, effect kind
    // or property key). Cells are read as the tables' are; the error names the row and the cell.
    static std::optional<std::vector<BuffConfig>> Parse(std::string_view jsonText, std::string& error);
    // Reads config.buffProperties from its buffParams when one of its effects reads property pairs;
    // false, with the buff and the level or unknown key in error, when a level does not read.
    static bool ReadProperties(BuffConfig& config, std::string& error);
    // Sets manager.buffConfigs from the shipped asset; on failure logs the reason and keeps the old list.
    static bool LoadInto(DataConfigManager& manager);
    // The shared effect asset of a kind ("AddPropertyValue", "SubPropertyValue", "GetDamageApply").
    static std::shared_ptr<BuffBase> GetEffect(std::string_view kind);
};
