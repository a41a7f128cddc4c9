/*
 * Keeps three rank numbers in 32-bit fields. Numbers arriving through SetRecord or FromJson pass
 * through ServerNumbers first, so one out of range stops at the limit instead of wrapping.
 * SetRecord and GetRecord switch over the same three kinds, so a new kind needs a case in both and
 * a key in FromJson.
 */
#include "Online/CloudRecordData.h"

#include <stdexcept>

#include "Online/ServerNumbers.h"

void CloudRecordData::SetRecord(RankType rankType, int64_t value) {
    // Narrowed before the switch so each case stores the same clamped number: 3000000000 is kept
    // as 2147483647.
    int narrowed = ServerNumbers::ClampToInt32(value);
    switch (rankType) {
        case RankType::level:
            levelValue = narrowed;
            break;
        case RankType::tier:
            tierValue = narrowed;
            break;
        case RankType::collection:
            collectionValue = narrowed;
            break;
        default:
            break;
    }
}

int CloudRecordData::GetRecord(RankType rankType) const {
    switch (rankType) {
        case RankType::level:
            return levelValue;
        case RankType::tier:
            return tierValue;
        case RankType::collection:
            return collectionValue;
        default:
            return 0;
    }
}

CloudRecordData CloudRecordData::FromJson(const nlohmann::json& data) {
    if (!data.is_object()) throw std::invalid_argument("the record is not an object");
    CloudRecordData record;
    if (auto it = data.find("uuId"); it != data.end() && !it->is_null()) record.uuId = it->get<std::string>();
    auto number = [&data](const char* key, int& field) {
        // A missing or null key leaves the field at its initial 0; a present value that is not a
        // number makes ReadInt32 throw, and no record is returned.
        if (auto it = data.find(key); it != data.end() && !it->is_null())
            field = ServerNumbers::ReadInt32(*it);
    };
    number("levelValue", record.levelValue);
    number("tierValue", record.tierValue);
    number("collectionValue", record.collectionValue);
    return record;
}
