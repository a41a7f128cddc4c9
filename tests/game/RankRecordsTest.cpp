// The rank records' own rules: a row made from its type's name, the list's two queries, the order,
// the narrowing of accepted values, tier names of any score, and the trimming of loadout snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "Online/CloudRecordData.h"
#include "Online/RankData.h"
#include "Online/RankDataComparer.h"
#include "Save/PlayerDataPool.h"
#include "Save/RankedTierData.h"
#include "engine/core/Log.h"

namespace {

// Runs the work with a temporary log sink and returns the Error lines logged meanwhile; lower
// levels are dropped. The sink writes into the local list by reference, so it is removed before
// the list is returned.
std::vector<std::string> CaptureErrors(const std::function<void()>& work) {
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    work();
    engine::Log::RemoveSink(sink);
    return errors;
}

// Matching is exact and case sensitive. The text "none" is a valid name and stays silent, while an
// unknown or empty text gives the same type but logs one error.
TEST(RankRecordsTest, ARowTakesItsTypeFromTheExactMemberNameElseNoneWithAnError) {
    struct Case {
        const char* text;
        RankType type;
        bool isError;
    } cases[] = {{"level", RankType::level, false},
                 {"tier", RankType::tier, false},
                 {"collection", RankType::collection, false},
                 {"none", RankType::none, false},
                 {"Level", RankType::none, true},
                 {"LEVEL", RankType::none, true},
                 {"", RankType::none, true},
                 {"等级", RankType::none, true}};
    for (const Case& c : cases) {
        // Starts from a type that the failing cases must not produce, so a row that was never made
        // would show.
        RankType made = RankType::level;
        auto errors = CaptureErrors([&] { made = RankItem(c.text).rankType; });
        EXPECT_EQ(made, c.type) << c.text;
        EXPECT_EQ(errors.size(), c.isError ? 1u : 0u) << c.text;
    }
    // Made from the type first, then filled: keys it lacks keep their initial values.
    RankItem row = RankItem::FromJson({{"nickName", "砂"}, {"rankType", "tier"}, {"rankValue", 7}});
    EXPECT_EQ(row.rankType, RankType::tier);
    EXPECT_EQ(row.rankValue, 7);
    EXPECT_EQ(row.recordTime, 0);
    EXPECT_TRUE(row.uuId.empty());
    // A number stored as text is refused with an exception and is not converted.
    EXPECT_THROW(RankItem::FromJson({{"rankValue", "7"}}), std::exception);
}

TEST(RankRecordsTest, TheListCountsItsRowsPerTypeAndKnowsItsLowest) {
    RankData data;
    // Together with the tier row below this makes 120 rows, yet the level list is not full: the
    // limit of 120 counts rows of one type, and the next level row reaches it.
    for (int i = 0; i < 119; ++i) data.rankItemList.emplace_back(RankType::level, "n", 100 + i, "u");
    data.rankItemList.emplace_back(RankType::tier, "n", -4, "u");
    EXPECT_FALSE(data.IsRankMemberFull(RankType::level));
    data.rankItemList.emplace_back(RankType::level, "n", 100, "u");
    EXPECT_TRUE(data.IsRankMemberFull(RankType::level));
    EXPECT_FALSE(data.IsRankMemberFull(RankType::tier));
    EXPECT_EQ(data.GetMinRankValue(RankType::level), 100);
    // The lowest value may be negative, so 0 cannot serve as a starting minimum.
    EXPECT_EQ(data.GetMinRankValue(RankType::tier), -4);
    // Starts at -1 so that the 0 checked below must come from the call. A type without rows
    // answers 0 and logs one error.
    int64_t none = -1;
    EXPECT_EQ(CaptureErrors([&] { none = data.GetMinRankValue(RankType::collection); }).size(), 1u);
    EXPECT_EQ(none, 0);
    // A missing or null list reads as empty; a list that is not an array is unreadable.
    EXPECT_TRUE(RankData::FromJson(nlohmann::json::object()).rankItemList.empty());
    EXPECT_TRUE(RankData::FromJson({{"rankItemList", nullptr}}).rankItemList.empty());
    EXPECT_THROW(RankData::FromJson({{"rankItemList", "x"}}), std::exception);
    // An array is not enough: its elements must be readable as rows, and bare numbers are not.
    EXPECT_THROW(RankData::FromJson({{"rankItemList", {1, 2}}}), std::exception);
}

TEST(RankRecordsTest, HigherValuesFirstAndOnATieWhoeverReachedItEarlier) {
    // The id doubles as nickname and uuId, so the sorted order can be read back from the rows.
    auto row = [](const char* id, int64_t value, int64_t time) {
        RankItem r(RankType::level, id, value, id);
        r.recordTime = time;
        return r;
    };
    // Time counts only between equal values: "early" at 10 goes before "late" at 20, both worth 7,
    // while "a" leads with 9 although its time is the latest and "b" stays last despite time 0.
    std::vector<RankItem> rows = {row("c", 5, 30), row("a", 9, 50), row("late", 7, 20), row("early", 7, 10),
                                  row("b", -1, 0)};
    std::stable_sort(rows.begin(), rows.end(), RankDataComparer());
    std::vector<std::string> order;
    for (const auto& r : rows) order.push_back(r.uuId);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "early", "late", "c", "b"}));
}

TEST(RankRecordsTest, AcceptedValuesAreClampedTo32BitsAndOtherTypesIgnored) {
    CloudRecordData record;
    // Five billion does not fit in an int, so a plain narrowing would store an unrelated number;
    // it stops at INT_MAX, and the negative one at INT_MIN.
    record.SetRecord(RankType::level, 5'000'000'000LL);
    record.SetRecord(RankType::tier, -5'000'000'000LL);
    record.SetRecord(RankType::collection, 77);
    record.SetRecord(RankType::none, 9);
    EXPECT_EQ(record.GetRecord(RankType::level), INT_MAX);
    EXPECT_EQ(record.GetRecord(RankType::tier), INT_MIN);
    EXPECT_EQ(record.GetRecord(RankType::collection), 77);
    // The write of 9 under none leaves no trace, and reading that type gives 0.
    EXPECT_EQ(record.GetRecord(RankType::none), 0);
    // Reading from JSON clamps too, even when the number is written as a float such as 1e12.
    CloudRecordData read = CloudRecordData::FromJson({{"uuId", "u"}, {"levelValue", 1e12}, {"tierValue", 3}});
    EXPECT_EQ(read.levelValue, INT_MAX);
    EXPECT_EQ(read.tierValue, 3);
    EXPECT_EQ(read.collectionValue, 0);
}

TEST(RankRecordsTest, ATotalScoreGivesTheStandingAFreshRecordReachesByAddingIt) {
    // Neighbours such as 149 and 150 or 7549 and 7550 would expose a bound that is off by one, and
    // the int limits would expose overflow in either calculation.
    std::vector<int> scores = {INT_MIN, -1,   0,    1,    149,    150,         449,    450,
                               1049,    1050, 2299, 2300, 3799,   3800,        5549,   5550,
                               7549,    7550, 7551, 8049, 123456, INT_MAX / 3, INT_MAX};
    // Steps of 37 up to 11988 also cover the ranges between the chosen values.
    for (int s = 0; s < 12000; s += 37) scores.push_back(s);
    for (int score : scores) {
        RankedTierData standing;
        // The whole score is added at once to a new record, and the lookup by total must reach the
        // same tier, level and rest. A change to the steps in one of the two must be made in the
        // other.
        standing.AddScore(score);
        int level = -1;
        int points = -1;
        int tier = RankedTierData::GetTierByTotalScore(score, level, points);
        EXPECT_EQ(tier, standing.tier) << score;
        EXPECT_EQ(level, standing.level) << score;
        EXPECT_EQ(points, standing.score) << score;
    }
}

TEST(RankRecordsTest, ADownloadTrimsEveryLevelAndDifficultyItBrings) {
    auto snapshots = [](int level, WarType war, int count) {
        std::vector<std::shared_ptr<PlayerData>> list;
        for (int i = 0; i < count; ++i) {
            auto p = std::make_shared<PlayerData>();
            p->levelIndex = level;
            p->warType = war;
            // The weapon id serves as a sequence number, so it shows later which snapshots were
            // kept.
            p->weaponId = i;
            list.push_back(p);
        }
        return list;
    };
    PlayerDataPool pool;
    auto mixed = snapshots(1, WarType::normal, 35);
    auto second = snapshots(2, WarType::secret, 40);
    // Both groups arrive in one list of 75, so the limit of 30 has to be applied to each pair of
    // level and difficulty, not to the list as a whole or to the first pair alone.
    mixed.insert(mixed.end(), second.begin(), second.end());
    pool.AddPlayerDataList(mixed);
    EXPECT_EQ(pool.GetPlayerDataList(1, WarType::normal).size(), 30u);
    EXPECT_EQ(pool.GetPlayerDataList(2, WarType::secret).size(), 30u);
    // The newest stay.
    EXPECT_EQ(pool.GetPlayerDataList(2, WarType::secret).front()->weaponId, 10);
}

}  // namespace
