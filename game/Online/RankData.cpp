/*
 * Answers questions about one kind of rank by scanning the mixed list from front to back, so
 * neither query relies on the rows being sorted. FromJson builds that list through RankItem,
 * keeping the order of the reply.
 */
#include "Online/RankData.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"

bool RankData::IsRankMemberFull(RankType rankType) const {
    int count = 0;
    for (const RankItem& item : rankItemList)
        if (item.rankType == rankType) ++count;
    // At or above the limit counts as full: 119 rows are not, 120 and 121 are.
    return count >= kRankMemberLimit;
}

int64_t RankData::GetMinRankValue(RankType rankType) const {
    // Kept apart from `lowest` because its starting value is also a legal rank value; a lone row
    // holding it must not look like an empty list.
    bool isFound = false;
    int64_t lowest = std::numeric_limits<int64_t>::max();
    for (const RankItem& item : rankItemList)
        if (item.rankType == rankType) {
            isFound = true;
            if (item.rankValue < lowest) lowest = item.rankValue;
        }
    if (!isFound) {
        engine::Log::Error("[RankData] GetMinRankValue: no row of " + EnumExtensions::GetName(rankType));
        return 0;
    }
    return lowest;
}

RankData RankData::FromJson(const nlohmann::json& data) {
    if (!data.is_object()) throw std::invalid_argument("the rank list is not an object");
    RankData rankData;
    auto it = data.find("rankItemList");
    if (it == data.end() || it->is_null()) return rankData;
    if (!it->is_array()) throw std::invalid_argument("rankItemList is not an array");
    rankData.rankItemList.reserve(it->size());
    // A row that throws abandons the whole list, since rankData is local and never returned.
    for (const auto& row : *it) rankData.rankItemList.push_back(RankItem::FromJson(row));
    return rankData;
}
