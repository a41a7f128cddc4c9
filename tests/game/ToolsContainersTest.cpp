// Small containers and list helpers: FakeDict, EntityRandomPool, ListTool, PitSite, Sort.
#include <gtest/gtest.h>

#include <set>

#include "Tools/Sort/Sort.h"
#include "Tools/Structure/EntityRandomPool.h"
#include "Tools/Structure/FakeDict.h"
#include "Tools/Structure/ListTool.h"
#include "Tools/Structure/PitSite.h"
#include "engine/core/Random.h"

namespace {

TEST(ToolsFakeDict, AddSetRemove) {
    FakeDict<int, std::string> dict;
    dict.Add(1, "a");
    try {
        dict.Add(1, "b");
        FAIL() << "duplicate key accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Key 1 already exists in FakeDict.");
    }
    EXPECT_EQ(dict.GetValue(1), "a");
    dict.Set(2, "x");
    // Setting a present key replaces its value in place: the count stays 2 and entry 0 is still
    // key 1.
    dict.Set(1, "b");
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(dict.GetAllKeyAndValue()[0].value, "b");
    EXPECT_FALSE(dict.Remove(3));
    // The preset text shows that a failed lookup overwrites the output with a default value
    // instead of leaving it alone.
    std::string value = "stale";
    EXPECT_FALSE(dict.TryGetValue(3, value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(dict.GetValue(3), "");
    // The returned list is the dictionary's own storage, so an entry pushed straight into it is
    // found as a key.
    dict.GetAllKeyAndValue().push_back({5, "e"});
    EXPECT_TRUE(dict.ContainsKey(5));
}

TEST(ToolsEntityRandomPool, PullRemovesOneEqualValue) {
    EntityRandomPool<int> pool;
    EXPECT_EQ(pool.RandomPull(), 0);
    pool.Put(5);
    pool.Put(5);
    EXPECT_EQ(pool.RandomPull(), 5);
    EXPECT_EQ(pool.Count(), 1);
    pool.Put(9);
    engine::ScopedRandom random;
    // The pool now holds 5 and 9, so the scripted index 1 selects the 9.
    random->PushInt(1);
    EXPECT_EQ(pool.RandomPull(), 9);
    EXPECT_EQ(pool.entitys, std::vector<int>{5});
}

TEST(ToolsListTool, PercentageSizesInSinglePrecision) {
    std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    engine::Random::Seed(3);
    // A quarter of ten is 2.5 and gives 3. The float 0.2f lies slightly above 0.2, so rounding up
    // a double product would give 3; the single-precision product is exactly 2.
    const std::pair<float, size_t> sizes[] = {{0.25f, 3}, {0.2f, 2}, {0.0f, 0}, {1.0f, 10}, {0.7f, 7}};
    for (auto [percentage, size] : sizes) {
        auto picked = ListTool::GetRandomPercentageList(ten, percentage);
        EXPECT_EQ(picked.size(), size) << percentage;
        // The ten inputs are distinct, so a set as large as the result proves that no position was
        // picked twice.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), size) << "positions repeat";
    }
    EXPECT_TRUE(ListTool::GetRandomPercentageList(std::vector<int>{}, 0.5f).empty());
    EXPECT_THROW(ListTool::GetRandomPercentageList(ten, 1.5f), std::out_of_range);
    EXPECT_THROW(ListTool::GetRandomPercentageList(ten, -0.5f), std::out_of_range);
    EXPECT_EQ(ten, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ToolsListTool, ShuffleSwapsFrontToBack) {
    engine::ScopedRandom random;
    // Traced: a b c becomes c b a, then c a b, and the last swap changes nothing.
    for (int j : {2, 2, 2}) random->PushInt(j);  // i=0 swaps with 2, i=1 with 2, i=2 stays
    auto picked = ListTool::GetRandomPercentageList(std::vector<char>{'a', 'b', 'c'}, 1.0f);
    EXPECT_EQ(picked, (std::vector<char>{'c', 'a', 'b'}));
}

TEST(ToolsPitSite, LowestFreePitFirst) {
    PitSite site(3);
    EXPECT_EQ(site.OccupyAvailablePit(), 0);
    EXPECT_EQ(site.OccupyAvailablePit(), 1);
    EXPECT_EQ(site.OccupyAvailablePit(), 2);
    EXPECT_EQ(site.OccupyAvailablePit(), -1);
    site.ReleasePit(1);
    // Numbers outside the three pits are ignored. Only pit 1 is free afterwards, so the next
    // request gets 1 and the one after it gets -1.
    site.ReleasePit(7);
    site.ReleasePit(-1);
    EXPECT_EQ(site.OccupyAvailablePit(), 1);
    EXPECT_EQ(site.OccupyAvailablePit(), -1);
}

TEST(ToolsSort, BinarySearch) {
    const std::vector<float> list{1.0f, 2.0f, 3.0f};
    // A missing value yields its insertion index, which can equal the list size, as 9.0 shows with
    // 3. Check the bound before indexing with the result.
    EXPECT_EQ(Sort::BinarySearch(list, 2.5f), 2);
    EXPECT_EQ(Sort::BinarySearch(list, 2.0f), 1);
    EXPECT_EQ(Sort::BinarySearch(list, 0.0f), 0);
    EXPECT_EQ(Sort::BinarySearch(list, 9.0f), 3);
    EXPECT_EQ(Sort::BinarySearch({}, 1.0f), 0);
}

}  // namespace
