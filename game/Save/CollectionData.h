// How many items of one kind were put into the collection cabinet.
#pragma once

#include <nlohmann/json.hpp>

#include "Tools/Schema/RecordCodec.h"

class CollectionData {
  public:
    int itemId = 0;
    int count = 0;

    CollectionData() = default;
    CollectionData(int itemId, int count) : itemId(itemId), count(count) {}
};

template <>
struct RecordSchema<CollectionData> {
    static constexpr auto fields = std::tuple{
        RecordField("itemId", &CollectionData::itemId),
        RecordField("count", &CollectionData::count, ValueRule::AtLeast(0)),
    };
};

RAID_RECORD_JSON(CollectionData)
