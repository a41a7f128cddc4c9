// The saved pool of loadout snapshots, kept to the newest 30 per raid level and difficulty.
#include "Save/PlayerDataPool.h"

#include <algorithm>
#include <utility>

std::vector<std::shared_ptr<PlayerData>> PlayerDataPool::GetPlayerDataList(int tileMapIndex,
                                                                           WarType warType) const {
    std::vector<std::shared_ptr<PlayerData>> matching;
    for (auto& data : playerDatas)
        if (data && data->levelIndex == tileMapIndex && data->warType == warType) matching.push_back(data);
    return matching;
}

void PlayerDataPool::AddPlayerDataList(const std::vector<std::shared_ptr<PlayerData>>& newPlayerDataList) {
    if (newPlayerDataList.empty()) return;
    playerDatas.insert(playerDatas.end(), newPlayerDataList.begin(), newPlayerDataList.end());
    // Every pair the list brought is trimmed, so no reply can grow the pool without bound.
    std::vector<std::pair<int, WarType>> pairs;
    for (const auto& data : newPlayerDataList) {
        if (!data) continue;
        std::pair<int, WarType> key{data->levelIndex, data->warType};
        if (std::find(pairs.begin(), pairs.end(), key) == pairs.end()) pairs.push_back(key);
    }
    for (const auto& [levelIndex, warType] : pairs)
        ClearSameTileMapIndexAndWarTypePlayerData(levelIndex, warType);
}

void PlayerDataPool::ClearSameTileMapIndexAndWarTypePlayerData(int tileMapIndex, WarType warType) {
    int count = 0;
    for (auto& data : playerDatas)
        if (data && data->levelIndex == tileMapIndex && data->warType == warType) ++count;
    int toRemove = count - maxSnapshotsPerLevel;
    if (toRemove <= 0) return;
    // The oldest of the pair go first; every other snapshot keeps its place.
    std::vector<std::shared_ptr<PlayerData>> kept;
    kept.reserve(playerDatas.size());
    for (auto& data : playerDatas) {
        if (toRemove > 0 && data && data->levelIndex == tileMapIndex && data->warType == warType) {
            --toRemove;
            continue;
        }
        kept.push_back(data);
    }
    playerDatas = std::move(kept);
}
