// One map of the map table: its sprites, entrance and exit kinds and container weights.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ConfigReadReport.h"
#include "Tools/Util/EnumExtensions.h"

// Describes one map row: the enum gives the kinds shared by the entrance and both exits, MapConfig
// holds the columns, and the record macro at the end ties those columns to the config reader. The
// sixteen container weights are separate members so that the macro can list them by name.
// containerAppearWeightDict is derived from them and is not a column, so Init has to run after the
// row has been read.
enum class EntranceType { none = 0, buildingWall = 1, woodenWall = 2, driveway = 3 };

// Pairs each enumerator with its text name; the last entry is a description, which these kinds do
// not have. A new entrance kind needs an entry here as well as in the enum.
RAID_ENUM_TABLE(EntranceType, {EntranceType::none, "none", nullptr},
                {EntranceType::buildingWall, "buildingWall", nullptr},
                {EntranceType::woodenWall, "woodenWall", nullptr},
                {EntranceType::driveway, "driveway", nullptr});
RAID_CONFIG_ENUM_JSON(EntranceType)

class MapConfig {
  public:
    std::string mapName;
    int32_t mapId = 0;
    std::string mapAssetName;        // under "Map/"
    std::string outerWallAssetName;  // under "Map/"
    bool isIndoor = false;
    EntranceType entranceType = EntranceType::none;
    EntranceType exit1Type = EntranceType::none;
    EntranceType exit2Type = EntranceType::none;
    int32_t container1AppearWeight = 0;
    int32_t container2AppearWeight = 0;
    int32_t container3AppearWeight = 0;
    int32_t container4AppearWeight = 0;
    int32_t container5AppearWeight = 0;
    int32_t container6AppearWeight = 0;
    int32_t container7AppearWeight = 0;
    int32_t container8AppearWeight = 0;
    int32_t container9AppearWeight = 0;
    int32_t container10AppearWeight = 0;
    int32_t container11AppearWeight = 0;
    int32_t container12AppearWeight = 0;
    int32_t container13AppearWeight = 0;
    int32_t container14AppearWeight = 0;
    int32_t container15AppearWeight = 0;
    int32_t container16AppearWeight = 0;
    // Not in the record list below, so reading a row does not fill it; after a weight column
    // changes it is stale until Init runs again.
    std::map<int32_t, float> containerAppearWeightDict;  // built by Init: kind -> weight above 0

    void Init();
    // The weight column of container kind 1 to 16; 0 for any other kind.
    int32_t GetContainerAppearWeight(int32_t containerKind) const;
    EntranceType GetExitEntranceType(int32_t exitIndex) const;
};

// A member missing from this list is not handled by the record macro. A container kind 17 would
// need its own member, an entry here and support in GetContainerAppearWeight.
RAID_CONFIG_RECORD(MapConfig, mapName, mapId, mapAssetName, outerWallAssetName, isIndoor, entranceType,
                   exit1Type, exit2Type, container1AppearWeight, container2AppearWeight,
                   container3AppearWeight, container4AppearWeight, container5AppearWeight,
                   container6AppearWeight, container7AppearWeight, container8AppearWeight,
                   container9AppearWeight, container10AppearWeight, container11AppearWeight,
                   container12AppearWeight, container13AppearWeight, container14AppearWeight,
                   container15AppearWeight, container16AppearWeight)
