// The saved pool of loadout snapshots, kept to the newest 30 per raid level and difficulty.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "Save/PlayerData.h"
#include "Tools/Schema/RecordCodec.h"

class PlayerDataPool {
  public:
    std::vector<std::shared_ptr<PlayerData>> playerDatas;

    static constexpr int maxSnapshotsPerLevel = 30;

    // A new list of the snapshots of that level index and difficulty, in pool order.
    std::vector<std::shared_ptr<PlayerData>> GetPlayerDataList(int tileMapIndex, WarType warType) const;
    // Appends, then trims every (level, difficulty) pair of the given snapshots to its newest 30.
    void AddPlayerDataList(const std::vector<std::shared_ptr<PlayerData>>& newPlayerDataList);
    void ClearSameTileMapIndexAndWarTypePlayerData(int tileMapIndex, WarType warType);
    void ClearPlayerDataPool() {}
};

template <>
struct RecordSchema<PlayerDataPool> {
    static constexpr auto fields = std::tuple{
        RecordField("playerDatas", &PlayerDataPool::playerDatas),
    };
};

RAID_RECORD_JSON(PlayerDataPool)
