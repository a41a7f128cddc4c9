// A plain list of item grids, kept for records that hold several grids at once.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "Grid/ItemGridEntity.h"

class ItemGridEntityList {
  public:
    std::vector<ItemGridEntity> itemGridEntityList;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemGridEntityList, itemGridEntityList)
