// The player's rank values as the server last accepted them.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Save/RankType.h"

class CloudRecordData {
  public:
    std::string uuId;
    int levelValue = 0;
    int tierValue = 0;
    int collectionValue = 0;

    // The value, clamped to 32 bits, into the field of that kind; other kinds are ignored.
    void SetRecord(RankType rankType, int64_t value);
    // That kind's field; 0 for other kinds.
    int GetRecord(RankType rankType) const;

    // Keys the reply lacks keep 0; numbers are clamped; a key of the wrong kind throws.
    static CloudRecordData FromJson(const nlohmann::json& data);
};
