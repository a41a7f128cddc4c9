// The snapshot pool keeps the newest 30 per raid level and difficulty.
#include <gtest/gtest.h>

#include "Save/PlayerDataPool.h"

namespace {

// The tag is stored in weaponId, so a test can tell from an entry alone which snapshot survived.
std::shared_ptr<PlayerData> Snapshot(int levelIndex, WarType warType, int tag) {
    auto data = std::make_shared<PlayerData>();
    data->levelIndex = levelIndex;
    data->warType = warType;
    data->weaponId = tag;
    return data;
}

TEST(RecordPoolTest, PoolKeepsTheNewestThirtyOfAPair) {
    PlayerDataPool pool;
    pool.AddPlayerDataList({Snapshot(2, WarType::secret, 900)});
    std::vector<std::shared_ptr<PlayerData>> batch;
    // Tags 0 to 30 make 31 entries, one over the limit, so tag 0 has to go.
    for (int i = 0; i < 31; ++i) batch.push_back(Snapshot(1, WarType::normal, i));
    // Same level but another difficulty: 901 must not use up a place among the thirty.
    batch.insert(batch.begin() + 5, Snapshot(1, WarType::secret, 901));
    pool.AddPlayerDataList(batch);

    auto kept = pool.GetPlayerDataList(1, WarType::normal);
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(kept.front()->weaponId, 1);  // the oldest went
    EXPECT_EQ(kept.back()->weaponId, 30);
    EXPECT_EQ(pool.GetPlayerDataList(2, WarType::secret).size(), 1u);
    EXPECT_EQ(pool.GetPlayerDataList(1, WarType::secret).size(), 1u);
    // 30 kept, plus 900 and 901.
    EXPECT_EQ(pool.playerDatas.size(), 32u);
    EXPECT_EQ(pool.playerDatas[0]->weaponId, 900);

    pool.AddPlayerDataList({});
    EXPECT_EQ(pool.playerDatas.size(), 32u);
    // Called here, the clear leaves playerDatas as it was: still 32 entries.
    pool.ClearPlayerDataPool();
    EXPECT_EQ(pool.playerDatas.size(), 32u);
}

}  // namespace
