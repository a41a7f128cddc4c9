// The collection cabinet: levels reached by the counts put in and the daily coins they pay.
#include "Save/CollectionDataList.h"

#include <algorithm>
#include <climits>

#include "Services/DataConfigManager.h"

// Entry 0 is the cost of going from level 1 to 2. The last entry also prices every later level.
const std::vector<int> CollectionDataList::levelUpNeedCounts = {1, 1, 2, 2, 3, 4};

namespace {
constexpr int kTopSpecialLevel = 6;
}

// Returns a copy, so changing it does not alter the cabinet. An unrecorded item reads as count 0
// without being added.
CollectionData CollectionDataList::GetCollectionData(int itemId) const {
    for (auto& data : collectionDataList)
        if (data.itemId == itemId) return data;
    return CollectionData(itemId, 0);
}

void CollectionDataList::AddCollectionCount(int itemId, int count) {
    for (auto& data : collectionDataList)
        if (data.itemId == itemId) {
            data.count += count;
            return;
        }
    collectionDataList.emplace_back(itemId, count);
}

int CollectionDataList::GetTotalCollectionLevel() const {
    long long total = 0;
    for (auto& data : collectionDataList) total += GetCollectionLevel(data.count, false);
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

// Walks the configured items rather than the recorded ones, so recorded ids outside that
// configuration pay nothing. An item never put in is level 1 and adds 0.
int CollectionDataList::GetTotalDailySilverCoinCount() const {
    auto* manager = DataConfigManager::Instance();
    if (!manager) return 0;
    long long total = 0;
    for (const ItemConfig* item : manager->GetNormalCollectionItemConfigs())
        if (item)
            total +=
                GetDailySilverCoinCount(GetCollectionLevel(GetCollectionData(item->itemId).count, false));
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}

int CollectionDataList::GetCollectionLevel(int collectedCount, bool isSpecial) {
    // Special items gain one level per piece: 3 pieces give level 4, and 5 or more give level 6.
    if (isSpecial) return std::min(collectedCount + 1, kTopSpecialLevel);
    // Above level 6 every level costs the same, so the long tail is a division, not a walk.
    int level = 1;
    int remaining = collectedCount;
    while (level <= static_cast<int>(levelUpNeedCounts.size()) && remaining >= GetLevelUpNeedCount(level)) {
        remaining -= GetLevelUpNeedCount(level);
        ++level;
    }
    // The six listed costs sum to 13, which reaches level 7. With 21 collected, 8 remain, and 8 /
    // 4 adds two levels for level 9.
    if (level > static_cast<int>(levelUpNeedCounts.size())) level += remaining / levelUpNeedCounts.back();
    return level;
}

int CollectionDataList::GetLevelUpNeedCount(int level) {
    if (level <= 0) return 0;
    // Levels past the table use its last entry.
    size_t index = static_cast<size_t>(std::min(level, static_cast<int>(levelUpNeedCounts.size()))) - 1;
    return levelUpNeedCounts[index];
}

int CollectionDataList::GetDailySilverCoinCount(int level) {
    // Level 1 pays nothing and level 4 pays 30000. The long long product cannot overflow before
    // the clamp.
    long long coins = 10000LL * (static_cast<long long>(level) - 1);
    return static_cast<int>(std::clamp<long long>(coins, 0, INT_MAX));
}
