// The collection cabinet: how many of each kind were put in, the cabinet levels they reach
// and the daily coin reward those levels pay.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "Save/CollectionData.h"
#include "Tools/Schema/RecordCodec.h"

class CollectionDataList {
  public:
    std::vector<CollectionData> collectionDataList;

    // Items needed to leave levels 1 to 6; every higher level needs as many as level 6.
    static const std::vector<int> levelUpNeedCounts;

    // A copy of the record of that item; count 0, and nothing added, when there is none.
    CollectionData GetCollectionData(int itemId) const;
    void AddCollectionCount(int itemId, int count);
    int GetTotalCollectionLevel() const;
    int GetTotalDailySilverCoinCount() const;

    static int GetCollectionLevel(int collectedCount, bool isSpecial);
    static int GetLevelUpNeedCount(int level);
    static int GetDailySilverCoinCount(int level);
};

template <>
struct RecordSchema<CollectionDataList> {
    static constexpr auto fields = std::tuple{
        RecordField("collectionDataList", &CollectionDataList::collectionDataList),
    };
};

RAID_RECORD_JSON(CollectionDataList)
