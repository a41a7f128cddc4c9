// A plain list of item grids, kept for records that hold several grids at once.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "Grid/ItemGridEntity.h"
#include "Tools/Schema/RecordCodec.h"

class ItemGridEntityList {
  public:
    std::vector<ItemGridEntity> itemGridEntityList;
};

template <>
struct RecordSchema<ItemGridEntityList> {
    static constexpr auto fields = std::tuple{
        RecordField("itemGridEntityList", &ItemGridEntityList::itemGridEntityList),
    };
};

RAID_RECORD_JSON(ItemGridEntityList)
