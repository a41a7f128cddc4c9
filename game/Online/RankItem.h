// One row of a rank list: whose it is, the ranked value, the name shown and when it was recorded.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Save/RankType.h"

class RankItem {
  public:
    RankType rankType = RankType::none;
    std::string uuId;
    int64_t rankValue = 0;
    std::string nickName;
    int64_t recordTime = 0;  // server time stamp; smaller is earlier

    RankItem() = default;
    // From the type's member name ("level", "tier", "collection", matched exactly); any other text
    // gives none and an error log.
    explicit RankItem(std::string_view rankTypeText);
    RankItem(RankType type, std::string name, int64_t value, std::string owner);

    // A row of the server's list: made from its "rankType" first, then filled from the other keys;
    // keys it lacks keep their initial values. A key of the wrong kind throws.
    static RankItem FromJson(const nlohmann::json& row);
};
