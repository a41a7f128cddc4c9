// One container kind of the container table, and ContainerData, one placed container or loot box.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "DataConfig/ConfigCellReader.h"
#include "DataConfig/ItemConfig.h"
#include "Tools/Structure/OrderedDictionary.h"

class ItemGridEntity;

class ContainerConfig {
  public:
    // Kinds with a fixed meaning; 1 to 16 are placed on the maps.
    static constexpr int32_t safeBoxContainerId = 17;
    static constexpr int32_t roleLootBoxContainerId = 18;
    static constexpr int32_t bossLootBoxContainerId = 19;

    std::string containerName;
    int32_t containerId = 0;
    std::string outputItemTypeString;                       // pair list: (item kind, weight)
    OrderedDictionary<ItemType, float> outputItemTypeDict;  // built by Init, in text order
    std::string templateName;                               // object template and sprite folder
    std::string imgSrc;
    std::string searchSoundSrc;

    // Throws ConfigCellError when the pair list cannot be read; the loader adds the table and row.
    void Init();
};

RAID_CONFIG_RECORD(ContainerConfig, containerName, containerId, outputItemTypeString, templateName, imgSrc,
                   searchSoundSrc)

class ContainerData {
  public:
    int32_t containerConfigId = 0;
    int32_t quality = 0;  // sprite colour and level of the loot
    std::shared_ptr<ItemGridEntity> outputItemGridEntity;
    bool isSearched = false;
    bool isSearchedByTeammate = false;
};
