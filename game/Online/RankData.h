// The rank lists as the server last sent them: the rows of all three kinds in one list.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "Online/RankItem.h"

class RankData {
  public:
    static constexpr int kRankMemberLimit = 120;

    std::vector<RankItem> rankItemList;

    // 120 or more rows of that kind.
    bool IsRankMemberFull(RankType rankType) const;
    // The smallest value among rows of that kind; with none, an error log and 0.
    int64_t GetMinRankValue(RankType rankType) const;

    // {"rankItemList": [...]}; a missing or null list reads as empty. A row of the wrong kind throws.
    static RankData FromJson(const nlohmann::json& data);
};
