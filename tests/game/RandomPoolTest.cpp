// Weighted pools: draw rule with a scripted random source, slot order, empty pools.
#include <gtest/gtest.h>

#include <map>

#include "Tools/Structure/GenericityRandomPool.h"
#include "Tools/Structure/WeightedIntegerRandomPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
enum class PoolKind { first = 0, second = 1, third = 2 };
}
// The names given here are what the typed pool prints for its values, as in "third 0" further
// down.
RAID_ENUM_TABLE(PoolKind, {PoolKind::first, "first", nullptr}, {PoolKind::second, "second", nullptr},
                {PoolKind::third, "third", nullptr});

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Returns the printed entries in slot order, which is how the tests below see which slot a new
// value took.
std::vector<std::string> Printed(const WeightedIntegerRandomPool& pool) {
    LogCapture log;
    pool.PrintIntegerWeights();
    std::vector<std::string> lines;
    for (auto& line : log.Lines()) lines.push_back(line.text);
    return lines;
}

struct DrawCase {
    std::vector<float> weights;  // for values 4, 5, 6, ...
    float unit;                  // r = unit * total
    int expected;
};

// The walk takes the first entry whose weight covers what is left of r, bound included. With
// weights 3, 2, 1 a unit of 0.5 gives r = 3 and still draws 4, while 0.51 gives 3.06 and moves on
// to 5. At r = 0 a leading zero weight is drawn, but a negative one is passed over. A rest after
// the last weight goes to the last entry with a positive weight, hence 6 and not 7 in the final
// case.
TEST(RandomPool, DrawWalkCases) {
    const DrawCase cases[] = {
        {{3, 2, 1}, 0.0f, 4},
        {{3, 2, 1}, 0.5f, 4},
        {{3, 2, 1}, 0.51f, 5},
        {{3, 2, 1}, 0.84f, 6},
        {{3, 2, 1}, 1.0f, 6},
        {{0, 0, 5}, 0.0f, 4},
        {{0, 0, 5}, 0.01f, 6},
        {{0, 0, 0}, 0.7f, 4},
        {{-1, 2, 2}, 0.0f, 5},
        {{-1, 2, 2}, 0.1f, 5},
        {{2, -1, 2}, 0.9f, 6},
        // r drawn at the total: float rounding leaves a tiny rest after the last weight.
        {{0.7f, 1.1f, 0.1f}, 1.0f, 6},
        {{0.7f, 1.1f, 0.1f, 0.0f}, 1.0f, 6},
    };
    for (auto& c : cases) {
        WeightedIntegerRandomPool pool;
        for (size_t i = 0; i < c.weights.size(); ++i)
            pool.SetIntegerWeight(4 + static_cast<int>(i), c.weights[i]);
        engine::ScopedRandom random;
        random->PushUnit(c.unit);
        // Passing true leaves the drawn entry in the pool, so the count stays the same.
        EXPECT_EQ(pool.GetRandomInteger(true), c.expected)
            << "unit " << c.unit << " first weight " << c.weights[0];
        EXPECT_EQ(pool.Count(), static_cast<int>(c.weights.size()));
    }
}

TEST(RandomPool, SeededDrawsFollowWeights) {
    engine::Random::Seed(1234);
    WeightedIntegerRandomPool pool;
    pool.SetIntegerWeight(4, 3.0f);
    pool.SetIntegerWeight(5, 2.0f);
    pool.SetIntegerWeight(6, 1.0f);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) ++counts[pool.GetRandomInteger(true)];
    // The weights add up to 6, so 6000 draws give about 1000 for each unit of weight. The fixed
    // seed makes the counts repeatable, and the margins are about five standard deviations wide.
    EXPECT_NEAR(counts[4], 3000, 200);
    EXPECT_NEAR(counts[5], 2000, 200);
    EXPECT_NEAR(counts[6], 1000, 150);
    EXPECT_EQ(pool.Count(), 3);
}

TEST(RandomPool, DrawWithoutReturnEmptiesThePool) {
    engine::Random::Seed(7);
    WeightedIntegerRandomPool pool;
    for (int v : {1, 2, 3}) pool.SetIntegerWeight(v, 1.0f);
    std::vector<int> drawn;
    // Passing false removes the drawn value, so three draws give each value once. Their order
    // depends on the seed, hence the sort.
    for (int i = 0; i < 3; ++i) drawn.push_back(pool.GetRandomInteger(false));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    LogCapture log;
    // An empty pool answers 0, which could also be a real value; the logged error is what tells
    // the two apart.
    EXPECT_EQ(pool.GetRandomInteger(false), 0);
    EXPECT_TRUE(log.Contains("整数权重池为空，无法获取随机整数", LogLevel::Error));
}

TEST(RandomPool, SlotOrderReusesTheLastFreedSlot) {
    WeightedIntegerRandomPool pool;
    for (int v : {1, 2, 3}) pool.SetIntegerWeight(v, 1.0f);
    {
        engine::ScopedRandom random;
        random->PushUnit(0.5f);  // r = 1.5: the second entry
        EXPECT_EQ(pool.GetRandomInteger(false), 2);
    }
    // The 7 goes into the slot that 2 left and not to the end.
    pool.SetIntegerWeight(7, 1.0f);
    EXPECT_EQ(Printed(pool), (std::vector<std::string>{"1 : 1", "7 : 1", "3 : 1"}));

    // Setting a value that is already present replaces its weight in place, without a second entry
    // or a change of slot.
    pool.SetIntegerWeight(1, 0.5f);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(Printed(pool), (std::vector<std::string>{"1 : 0.5", "7 : 1", "3 : 1"}));

    // Freed slots are reused last in, first out, so the order of these two removals decides where
    // 8 and 9 go.
    pool.RemoveValue(1);
    pool.RemoveValue(3);
    pool.SetIntegerWeight(8, 2.0f);  // takes 3's slot, freed last
    pool.SetIntegerWeight(9, 4.0f);  // then 1's
    EXPECT_EQ(Printed(pool), (std::vector<std::string>{"9 : 4", "7 : 1", "8 : 2"}));

    // After Clear, filling starts again from the first slot in the order of insertion.
    pool.Clear();
    pool.SetIntegerWeight(5, 1.0f);
    pool.SetIntegerWeight(6, 1.0f);
    EXPECT_EQ(Printed(pool), (std::vector<std::string>{"5 : 1", "6 : 1"}));
}

TEST(RandomPool, TypedPoolOfEnumsAndPositions) {
    GenericityRandomPool<PoolKind> kinds;
    {
        LogCapture log;
        // With nothing to draw, the typed pool returns the enum's zero value and logs an error.
        EXPECT_EQ(kinds.GetRandomGenericity(true), PoolKind::first);
        EXPECT_TRUE(log.Contains("目标类型权重池为空，无法获取随机值", LogLevel::Error));
    }
    kinds.SetGenericityWeight(PoolKind::third, 0.0f);
    // r = 1.0 * 2 passes over the zero weight and reaches second.
    kinds.SetGenericityWeight(PoolKind::second, 2.0f);
    {
        engine::ScopedRandom random;
        random->PushUnit(1.0f);
        EXPECT_EQ(kinds.GetRandomGenericity(true), PoolKind::second);
    }
    LogCapture log;
    kinds.PrintGenericityWeights();
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "third 0");

    GenericityRandomPool<engine::Vector3> positions;
    positions.SetGenericityWeight({1.0f, -2.5f, 0.0f}, 1.5f);
    // Equal positions are one entry and the later weight replaces the earlier, giving 3 and not
    // 4.5.
    positions.SetGenericityWeight({1.0f, -2.5f, 0.0f}, 3.0f);
    EXPECT_EQ(positions.Count(), 1);
    // The capture still holds the enum lines, which would otherwise be found at index 0.
    log.Clear();
    positions.PrintGenericityWeights();
    EXPECT_EQ(log.Lines().at(0).text, "(1.00, -2.50, 0.00) 3");
}

}  // namespace
