/*
 * Makes a rank row from a type name, from ready parts, or from JSON. FromJson goes through the
 * type-name constructor and then sets the remaining fields on the result, so a row of unknown type
 * still carries its other data.
 */
#include "Online/RankItem.h"

#include <stdexcept>

#include "Online/ServerNumbers.h"
#include "engine/core/Log.h"

RankItem::RankItem(std::string_view rankTypeText) {
    if (auto type = EnumExtensions::TryParse<RankType>(rankTypeText, false)) {
        rankType = *type;
        return;
    }
    // rankType keeps its initial none. Logging instead of throwing lets the rest of the list load.
    engine::Log::Error("[RankItem] unknown rankType, the row belongs to no list");
}

// recordTime stays 0, so under RankDataComparer this row precedes equal values with a positive
// time.
RankItem::RankItem(RankType type, std::string name, int64_t value, std::string owner)
    : rankType(type), uuId(std::move(owner)), rankValue(value), nickName(std::move(name)) {}

RankItem RankItem::FromJson(const nlohmann::json& row) {
    if (!row.is_object()) throw std::invalid_argument("a rank row is not an object");
    RankItem item;
    // This assignment replaces the whole item, so it must come first; placed later it would wipe
    // the fields already read.
    if (auto it = row.find("rankType"); it != row.end() && !it->is_null())
        item = RankItem(it->get<std::string>());
    if (auto it = row.find("uuId"); it != row.end() && !it->is_null()) item.uuId = it->get<std::string>();
    if (auto it = row.find("rankValue"); it != row.end() && !it->is_null())
        item.rankValue = ServerNumbers::ReadInt64(*it);
    if (auto it = row.find("nickName"); it != row.end() && !it->is_null())
        item.nickName = it->get<std::string>();
    if (auto it = row.find("recordTime"); it != row.end() && !it->is_null())
        item.recordTime = ServerNumbers::ReadInt64(*it);
    return item;
}
