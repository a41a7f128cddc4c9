// The ranked standing: tier, division inside the tier and points inside the division,
// with the tier table and the promotion and demotion rules.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "Tools/Schema/RecordCodec.h"

class RankedTierData {
  public:
    int tier = 0;
    int level = 0;  // division inside the tier, 0 = the lowest
    int score = 0;

    RankedTierData() = default;
    RankedTierData(int tier, int level, int score) : tier(tier), level(level), score(score) {}

    // Adds a positive or negative amount, promoting and demoting across divisions and tiers.
    void AddScore(int addScore);

    static std::string GetTierName(int tier, int level);
    static int GetTierLevelLimit(int tier);  // divisions of the tier; -1 when open
    static int GetTierLevelUpNeedScore(int tier, int level);
    static int GetTierConsumeScore(int tier, int level);  // entry cost of a ranked raid
    static int GetTierTotalScore(int tier, int level, int score);
    static int GetTierByTotalScore(int totalscore, int& level, int& score);
};

template <>
struct RecordSchema<RankedTierData> {
    static constexpr auto fields = std::tuple{
        RecordField("tier", &RankedTierData::tier),
        RecordField("level", &RankedTierData::level),
        RecordField("score", &RankedTierData::score),
    };
};

RAID_RECORD_JSON(RankedTierData)
