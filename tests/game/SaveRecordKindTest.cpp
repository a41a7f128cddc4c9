// The value rules of a record kind are its own: a member of the same name in another record follows
// that record's rules. And the live inventory's records are written only from the inventory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/Encryption/AesEncryption.h"
#include "game/SaveFixture.h"

using namespace saveTest;

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class SaveRecordKindTest : public SaveFixture {};

// A snapshot of a loadout with nothing counted worn has the average level 0; the pool holding it is
// read back as saved, not moved aside as damaged.
TEST_F(SaveRecordKindTest, ASnapshotOfAnEmptyLoadoutSurvivesTheNextStart) {
    local->LoadAllDataThenDoInit();
    auto snapshot = std::make_shared<PlayerData>(storage->GetCurrentPlayerData(WarType::none, 0));
    ASSERT_EQ(snapshot->playerLevel, 0);
    storage->playerDataPool = std::make_shared<PlayerDataPool>();
    storage->playerDataPool->AddPlayerDataList({snapshot});
    ASSERT_TRUE(local->SavePlayerDataPool());

    Restart();
    ASSERT_TRUE(storage->playerDataPool);
    ASSERT_EQ(storage->playerDataPool->playerDatas.size(), 1u);
    EXPECT_EQ(storage->playerDataPool->playerDatas[0]->playerLevel, 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(local->TakeDamagedSaveNotice().empty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("/playerDataPool.json.bad-1")));
}

struct KindCase {
    const char* name;
    const char* fileName;
    const char* plainText;
    bool isKept;
};

class SaveRecordKindRuleTest : public SaveFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SaveRecordKindRuleTest, EachFileIsHeldToTheRulesOfItsOwnRecord) {
    const KindCase& kind = GetParam();
    {
        std::ofstream out(PathOf(kind.fileName), std::ios::binary);
        out << AesEncryption::Encrypt(kind.plainText);
    }
    local->LoadAllDataThenDoInit();
    // The notice goes to the screen that is there (the test's recorder).
    EXPECT_EQ(notices.empty() && local->TakeDamagedSaveNotice().empty(), kind.isKept) << kind.plainText;
    EXPECT_EQ(std::filesystem::exists(PathOf(std::string(kind.fileName) + ".bad-1")), !kind.isKept);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SaveRecordKindRuleTest,
    ::testing::Values(
        KindCase{"PoolLevelZero", "/playerDataPool.json", "{\"playerDatas\":[{\"playerLevel\":0}]}", true},
        KindCase{"PoolLevelBelowZero", "/playerDataPool.json", "{\"playerDatas\":[{\"playerLevel\":-1}]}",
                 false},
        KindCase{"PlayerLevelZero", "/basicInformation.json", "{\"playerLevel\":0}", false},
        KindCase{"PlayerLevelOne", "/basicInformation.json", "{\"playerLevel\":1}", true},
        KindCase{"GridIndexOutside", "/safeBoxItemGridEntity.json",
                 "{\"widthCellCount\":3,\"itemStoreDatas\":[{\"itemId\":1503,\"indexX\":32}]}", false},
        KindCase{"CellOutOfRange", "/safeBoxItemGridEntity.json", "{\"cellMap\":[[0,4]]}", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the live inventory (a scene that has none) a full save leaves the inventory's files as they
// are instead of writing empty grids over the player's items.
TEST_F(SaveRecordKindTest, WithoutTheLiveInventoryAFullSaveLeavesItsFilesAlone) {
    NewProfile();
    ASSERT_TRUE(Put(storage->warehouseItemGridEntity, rifle, 0, 0));
    ASSERT_TRUE(local->SaveAllData());
    ASSERT_TRUE(local->SavePlayerDataPool());
    const char* held[] = {"/warehouseItemGridEntity.json", "/backpackItemGridEntity.json",
                          "/mainPlayerEquipomentData.json", "/playerDataPool.json"};
    std::vector<std::string> before;
    for (const char* name : held) before.push_back(ReadWhole(PathOf(name)));

    items.reset();
    storage.reset();
    local->basicInformation.silverCoin += 1;
    EXPECT_TRUE(local->SaveAllData());
    EXPECT_FALSE(local->SaveWarehouseItemGridEntity());
    EXPECT_TRUE(local->SavePlayerDataPool());
    for (size_t i = 0; i < std::size(held); ++i) EXPECT_EQ(ReadWhole(PathOf(held[i])), before[i]) << held[i];

    Restart();
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(rifle), 1);
}
