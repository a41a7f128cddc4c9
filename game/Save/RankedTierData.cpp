// The ranked standing: tier, division inside the tier and points inside the division.
#include "Save/RankedTierData.h"

#include <algorithm>
#include <climits>

#include "Tools/Util/NumberFormat.h"

namespace {

// Tiers 0 to 5 have a fixed number of divisions; this last one is open. Tables that hold only the
// closed tiers are therefore guarded with < kTopTier, the full ones with <=.
constexpr int kTopTier = 6;

// Saturates instead of wrapping, so a sum beyond the int range stays at the nearest limit and
// keeps its sign.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

const char* TierWord(int tier) {
    static const char* const words[] = {"青铜", "白银", "黄金", "铂金", "钻石", "大师", "传说"};
    return tier >= 0 && tier <= kTopTier ? words[tier] : nullptr;
}

}  // namespace

int RankedTierData::GetTierLevelLimit(int tier) {
    static const int limits[] = {3, 3, 5, 5, 5, 5};
    return tier >= 0 && tier < kTopTier ? limits[tier] : -1;
}

int RankedTierData::GetTierLevelUpNeedScore(int tier, int /*level*/) {
    static const int steps[] = {150, 200, 250, 300, 350, 400, 500};
    return tier >= 0 && tier <= kTopTier ? steps[tier] : 99999999;
}

int RankedTierData::GetTierConsumeScore(int tier, int level) {
    static const int costs[] = {5, 10, 20, 40, 60, 80};
    if (tier >= 0 && tier < kTopTier) return costs[tier];
    // The open tier's cost grows with its division: level 0 costs 100, level 3 costs 160. The
    // product is taken in 64 bits because level has no upper bound.
    if (tier == kTopTier) return ClampToInt(100LL + 20LL * level);
    return 0;
}

std::string RankedTierData::GetTierName(int tier, int level) {
    const char* word = TierWord(tier);
    if (!word) return "未定义";
    std::string name = word;
    if (tier == kTopTier) {
        // The top tier counts upward from 1: level 0 shows the numeral for 1, and from level 10 on
        // plain digits are used, starting with 11. Widening first keeps the + 1 from overflowing.
        long long number = static_cast<long long>(level) + 1;
        if (number < 1) return name + "0";
        if (number <= 10) return name + NumberFormat::GetNumberLomanString(static_cast<int>(number));
        return name + std::to_string(number);
    }
    // Closed tiers count down to 1 as the player rises: in tier 2, level 0 shows 5 and level 4
    // shows 1. The 3 and 5 must agree with GetTierLevelLimit.
    long long count = (tier <= 1 ? 3LL : 5LL) - level;
    if (count < 1) return name + "0";
    return name + NumberFormat::GetNumberLomanString(ClampToInt(count));
}

int RankedTierData::GetTierTotalScore(int tier, int level, int score) {
    long long total = 0;
    // Adds the full span of each closed tier below. For tier 2, level 1, score 30 that is 3 * 150
    // + 3 * 200 = 1050, then 250 + 30 gives 1330. The top tier must stay out of the loop, as its
    // limit of -1 would subtract a step.
    for (int below = 0; below < tier && below < kTopTier; ++below)
        total += static_cast<long long>(GetTierLevelLimit(below)) * GetTierLevelUpNeedScore(below, 0);
    total += static_cast<long long>(level) * GetTierLevelUpNeedScore(tier, level);
    total += score;
    return ClampToInt(total);
}

int RankedTierData::GetTierByTotalScore(int totalscore, int& level, int& score) {
    // Whole tiers are taken at once and the top tier's divisions by one division: the same standing
    // as adding the score to a fresh record, in a few steps for any value.
    long long points = totalscore;
    level = 0;
    score = 0;
    if (points <= 0) return 0;
    int tier = 0;
    while (tier < kTopTier) {
        long long step = GetTierLevelUpNeedScore(tier, 0);
        long long span = step * GetTierLevelLimit(tier);
        // A total equal to the span belongs to the next tier: 450 gives tier 1, level 0, score 0,
        // just as AddScore promotes on reaching the step.
        if (points < span) {
            level = static_cast<int>(points / step);
            score = static_cast<int>(points % step);
            return tier;
        }
        points -= span;
        ++tier;
    }
    long long step = GetTierLevelUpNeedScore(kTopTier, 0);
    level = ClampToInt(points / step);
    score = static_cast<int>(points % step);
    return kTopTier;
}

void RankedTierData::AddScore(int addScore) {
    // Worked in 64 bits so that a large gain or loss cannot overflow mid-way.
    long long points = static_cast<long long>(score) + addScore;

    while (points >= GetTierLevelUpNeedScore(tier, level)) {
        // Read before the promotion, because the price is that of the division being left. From
        // tier 0, level 2, score 140, a gain of 20 makes 160, pays 150 and lands in tier 1, level
        // 0 with 10.
        int stepScore = GetTierLevelUpNeedScore(tier, level);
        ++level;
        if (tier >= 0 && tier < kTopTier && level >= GetTierLevelLimit(tier)) {
            ++tier;
            level = 0;
        }
        points -= stepScore;
    }

    // A demotion adds the step of the division entered, so the loss counts down from its top. Tier
    // 1, level 0, score 10 minus 30 leaves -20, which becomes tier 0, level 2 with 130.
    while (points < 0) {
        if (level > 0) {
            --level;
            points += GetTierLevelUpNeedScore(tier, level);
        } else if (tier == 0) {
            // Nothing lies below the lowest division, so the rest of the loss is dropped.
            tier = 0;
            level = 0;
            points = 0;
            break;
        } else {
            --tier;
            level = GetTierLevelLimit(tier) - 1;
            points += GetTierLevelUpNeedScore(tier, level);
        }
    }
    score = ClampToInt(points);
}
