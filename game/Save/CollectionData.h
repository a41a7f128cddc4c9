// How many items of one kind were put into the collection cabinet.
#pragma once

#include <nlohmann/json.hpp>

class CollectionData {
  public:
    int itemId = 0;
    int count = 0;

    CollectionData() = default;
    CollectionData(int itemId, int count) : itemId(itemId), count(count) {}
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CollectionData, itemId, count)
