// Every saved record maps to JSON field by field under the names the save files use, and reads
// back unchanged; missing keys keep their defaults and unknown keys are ignored.
#include <gtest/gtest.h>

#include <set>

#include "Grid/ItemGridEntity.h"
#include "Save/BasicInformation.h"
#include "Save/CloudArchiveData.h"
#include "Save/CollectionDataList.h"
#include "Save/FacilityData.h"
#include "Save/MailDataList.h"
#include "Save/MainPlayerEquipmentData.h"
#include "Save/PlayerDataPool.h"
#include "Save/RankedTierData.h"
#include "Save/SettingData.h"
#include "Save/TaskDataList.h"

namespace {

using nlohmann::json;

// Checks the key set, that every field differs from a new record (so each one is really carried),
// and that reading the text back and writing it again gives the same JSON.
template <typename T>
void ExpectRoundTrip(const T& record, const std::set<std::string>& keys) {
    // The caller must give every field a value other than its default, or the comparison with the
    // new record fails even if the mapping is right. A field added to a record therefore needs
    // both its key and a changed value in the sample.
    json written = record;
    std::set<std::string> actual;
    for (auto& [key, value] : written.items()) actual.insert(key);
    EXPECT_EQ(actual, keys);
    json fresh = T();
    for (const std::string& key : keys) EXPECT_NE(written[key], fresh[key]) << "field not carried: " << key;
    // Going through text instead of the JSON object also covers what the written form could lose,
    // such as large integers or non-ASCII names.
    T read = json::parse(written.dump()).template get<T>();
    // The JSON forms are compared because nested records are held by shared pointers, and
    // comparing those would compare addresses and not contents.
    EXPECT_EQ(json(read), written);
}

std::shared_ptr<ItemEntityData> SampleState() {
    auto data = std::make_shared<ItemEntityData>(42);
    data->isBringOut = true;
    data->durability = 7;
    data->maxDurability = 9;
    data->isTemp = true;
    return data;
}

std::shared_ptr<ItemGridEntity> SampleGrid() {
    auto grid = std::make_shared<ItemGridEntity>(2, 3);
    // The first index is the column and the second the row, in a grid 2 wide and 3 high. The cells
    // are set by hand to three different states so that each number appears in the JSON.
    grid->cellMap[0][0] = CellOccupyType::occupied;
    grid->cellMap[1][2] = CellOccupyType::willUnAvailable;
    grid->cellMap[0][2] = CellOccupyType::unAvailable;
    auto item = std::make_shared<ItemStoreData>();
    item->itemId = 42;
    item->indexX = 1;
    item->indexY = 2;
    item->isRotate = true;
    // False here, since an item counts as searched by default and true would look like a field
    // that was not carried.
    item->isSearched = false;
    item->isAdvancedrop = true;
    item->itemEntityData = SampleState();
    // The item goes straight into the list, bypassing any placement, so the cell map does not
    // reflect its position; the JSON mapping does not need the two to agree.
    grid->itemStoreDatas.push_back(item);
    return grid;
}

// The id lets the four worn slots differ from one another. All of them keep the helmet type, which
// is enough for checking the mapping.
EquipmentSlot SampleSlot(int id) {
    EquipmentSlot slot;
    slot.equipmentType = EquipmentType::helmet;
    slot.equipmentId = id;
    slot.equipmentValue = 5;
    slot.maxEquipmentValue = 6;
    slot.isBringOut = true;
    return slot;
}

TEST(RecordJsonTest, GridRecords) {
    // The records are checked from the inside out: the item state, the stored item that holds it,
    // then the grid that holds the item. A broken inner mapping thus fails under its own key set
    // first.
    ExpectRoundTrip(*SampleState(), {"itemId", "isBringOut", "durability", "maxDurability", "isTemp"});
    ExpectRoundTrip(*SampleGrid()->itemStoreDatas[0], {"itemId", "indexX", "indexY", "isRotate", "isSearched",
                                                       "isAdvancedrop", "itemEntityData"});
    ExpectRoundTrip(*SampleGrid(), {"widthCellCount", "heightCellCount", "cellMap", "itemStoreDatas"});

    json grid = *SampleGrid();
    // Column-major cell map of numbers.
    EXPECT_EQ(grid["cellMap"], json::parse("[[1,0,2],[0,0,3]]"));
    // Reading rebuilds the nested records behind the shared pointers, down to the durability of 7
    // in the item's state.
    ItemGridEntity read = grid.get<ItemGridEntity>();
    EXPECT_EQ(read.itemStoreDatas[0]->itemEntityData->durability, 7);
    EXPECT_EQ(read.cellMap[1][2], CellOccupyType::willUnAvailable);
}

TEST(RecordJsonTest, ProfileRecords) {
    BasicInformation basic;
    basic.nickName = "砂砂";
    // More than 32 bits can hold, so a coin count narrowed on the way to JSON would fail the
    // int64_t check below.
    basic.silverCoin = 5'000'000'000LL;
    basic.playerLevel = 12;
    basic.playerExp = 300;
    basic.realExtensionCount = 4;
    basic.residueUseExtendSafeBoxGameCount = 2;
    ExpectRoundTrip(basic, {"nickName", "silverCoin", "playerLevel", "playerExp", "realExtensionCount",
                            "residueUseExtendSafeBoxGameCount"});
    EXPECT_EQ(json(basic)["silverCoin"].get<int64_t>(), 5'000'000'000LL);

    ExpectRoundTrip(RankedTierData(3, 2, 120), {"tier", "level", "score"});

    FacilityData facility;
    // Levels start at 1, as the test of missing keys shows for the server, so the values here
    // begin at 2.
    facility.serverLevel = 2;
    facility.recruitmentOfficeLevel = 3;
    facility.securityLevel = 4;
    facility.bulletCarrierLevel = 5;
    facility.medicalLevel = 6;
    facility.fitnessAreaLevel = 17;
    facility.workbenchLevel = 2;
    facility.oceanHeartExhibitionLevel = 3;
    facility.secretHardDiskExhibitionLevel = 4;
    ExpectRoundTrip(facility, {"serverLevel", "recruitmentOfficeLevel", "securityLevel", "bulletCarrierLevel",
                               "medicalLevel", "fitnessAreaLevel", "workbenchLevel",
                               "oceanHeartExhibitionLevel", "secretHardDiskExhibitionLevel"});

    ExpectRoundTrip(SampleSlot(3),
                    {"equipmentType", "equipmentId", "equipmentValue", "maxEquipmentValue", "isBringOut"});
    // Each slot is compared as a whole object with that of a new record, so one changed slot per
    // key is enough.
    MainPlayerEquipmentData worn;
    worn.helmetSlot = SampleSlot(1);
    worn.armorSlot = SampleSlot(2);
    worn.cuishSlot = SampleSlot(3);
    worn.backpackSlot = SampleSlot(4);
    ExpectRoundTrip(worn, {"helmetSlot", "armorSlot", "cuishSlot", "backpackSlot"});
}

TEST(RecordJsonTest, ProgressRecords) {
    TaskDataList tasks;
    // The list records start out empty, so a single entry makes them differ from a new one.
    tasks.taskDataList.emplace_back(5, TaskStatuType::rewardable, 3);
    ExpectRoundTrip(tasks.taskDataList[0], {"taskId", "taskStatuType", "progress"});
    ExpectRoundTrip(tasks, {"taskDataList"});
    // Enums are saved as their numbers, so renumbering the enumerators would change the meaning of
    // existing saves.
    EXPECT_EQ(json(tasks)["taskDataList"][0]["taskStatuType"], 3);

    CollectionDataList cabinet;
    // Adding to an empty cabinet creates the entry, which then holds the id and the count of 2.
    cabinet.AddCollectionCount(300, 2);
    ExpectRoundTrip(cabinet.collectionDataList[0], {"itemId", "count"});
    ExpectRoundTrip(cabinet, {"collectionDataList"});

    auto mail = std::make_shared<MailData>();
    mail->mailType = MailType::item;
    mail->targetId = 42;
    mail->itemEntityData = SampleState();
    // Another value beyond 32 bits, which must survive the text form unchanged.
    mail->endTime = 1'700'000'000'123LL;
    ExpectRoundTrip(*mail, {"mailType", "targetId", "itemEntityData", "endTime"});
    MailDataList box;
    // The box holds the same mail object that was checked alone just before, so a failure here
    // points to the list and not to the mail.
    box.AddMailData(mail);
    ExpectRoundTrip(box, {"mailDataList"});

    SettingData setting;
    setting.warType = WarType::topSecret;
    setting.isSolo = true;
    setting.isRanked = true;
    setting.isQuickSearch = true;
    ExpectRoundTrip(setting, {"warType", "isSolo", "isRanked", "isQuickSearch"});
}

TEST(RecordJsonTest, SnapshotRecords) {
    auto snapshot = std::make_shared<PlayerData>();
    // Differs from the snapshot's default name, which would fail the check for carried fields.
    snapshot->nickName = "玩家";
    snapshot->levelIndex = 3;
    snapshot->warType = WarType::secret;
    snapshot->tier = 2;
    snapshot->tierLevel = 1;
    snapshot->tierScore = 40;
    snapshot->playerLevel = 4;
    snapshot->weaponId = 1;
    snapshot->accessoryIds = {5, 6};
    snapshot->propIds = {70};
    snapshot->armorId = 30;
    snapshot->helmetId = 31;
    snapshot->cuishId = 32;
    snapshot->backpackId = 40;
    snapshot->backpackItemIds = {1, 2};
    snapshot->safeBoxItemIds = {3};
    ExpectRoundTrip(*snapshot, {"nickName", "levelIndex", "warType", "tier", "tierLevel", "tierScore",
                                "playerLevel", "weaponId", "accessoryIds", "propIds", "armorId", "helmetId",
                                "cuishId", "backpackId", "backpackItemIds", "safeBoxItemIds"});
    PlayerDataPool pool;
    // Put in directly instead of through AddPlayerDataList, so the list's trimming plays no part
    // here.
    pool.playerDatas.push_back(snapshot);
    ExpectRoundTrip(pool, {"playerDatas"});
}

TEST(RecordJsonTest, CloudArchiveCarriesEveryRecordButNoCellMaps) {
    // The records are filled in by hand because the archive starts with null pointers. Some keep
    // their default contents, which is fine here: the keys are compared directly, without the
    // check against a new record.
    CloudArchiveData archive;
    archive.basicInformation = std::make_shared<BasicInformation>();
    archive.basicInformation->silverCoin = 77;
    archive.rankedTierData = std::make_shared<RankedTierData>(1, 1, 1);
    archive.facilityData = std::make_shared<FacilityData>();
    archive.collectionDataList = std::make_shared<CollectionDataList>();
    archive.mainPlayerEquipmentData = std::make_shared<MainPlayerEquipmentData>();
    archive.warehouseItemGridEntity = SampleGrid();
    archive.backpackItemGridEntity = SampleGrid();
    archive.safeBoxItemGridEntity = SampleGrid();
    archive.weaponItemGridEntity = SampleGrid();
    archive.bulletCarrierItemGridEntity = SampleGrid();
    archive.taskDataList = std::make_shared<TaskDataList>();
    archive.mailDataList = std::make_shared<MailDataList>();

    json written = archive;
    std::set<std::string> keys;
    for (auto& [key, value] : written.items()) keys.insert(key);
    EXPECT_EQ(keys, (std::set<std::string>{"basicInformation", "rankedTierData", "facilityData",
                                           "collectionDataList", "mainPlayerEquipmentData",
                                           "warehouseItemGridEntity", "backpackItemGridEntity",
                                           "safeBoxItemGridEntity", "weaponItemGridEntity",
                                           "bulletCarrierItemGridEntity", "taskDataList", "mailDataList"}));
    // Inside an archive a grid leaves out its cell map, although the same grid saved on its own
    // writes it.
    EXPECT_FALSE(written["warehouseItemGridEntity"].contains("cellMap"));

    // The indented form must read back just like the compact one.
    CloudArchiveData read = json::parse(written.dump(4)).get<CloudArchiveData>();
    ASSERT_NE(read.basicInformation, nullptr);
    EXPECT_EQ(read.basicInformation->silverCoin, 77);
    ASSERT_NE(read.weaponItemGridEntity, nullptr);
    // The stored items survive but the map is empty, so a grid from an archive needs
    // ReGenerateCellMap before its cells are used.
    EXPECT_TRUE(read.weaponItemGridEntity->cellMap.empty());
    EXPECT_EQ(read.weaponItemGridEntity->itemStoreDatas.size(), 1u);
    EXPECT_EQ(json(read), written);

    // A record absent from the archive stays null, which tells it apart from one present with
    // default values. A record that is present may itself be incomplete: here only the tier is
    // given.
    CloudArchiveData partial = json::parse(R"({"rankedTierData":{"tier":2}})").get<CloudArchiveData>();
    EXPECT_EQ(partial.basicInformation, nullptr);
    ASSERT_NE(partial.rankedTierData, nullptr);
    EXPECT_EQ(partial.rankedTierData->tier, 2);
}

TEST(RecordJsonTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    BasicInformation basic = json::parse(R"({"silverCoin": 9, "someday": true})").get<BasicInformation>();
    EXPECT_EQ(basic.nickName, "未来的枪神");
    EXPECT_EQ(basic.playerLevel, 1);
    EXPECT_EQ(basic.silverCoin, 9);
    FacilityData facility = json::parse(R"({"workbenchLevel": 3})").get<FacilityData>();
    EXPECT_EQ(facility.serverLevel, 1);
    EXPECT_EQ(facility.workbenchLevel, 3);
    EXPECT_EQ(json::parse("{}").get<SettingData>().warType, WarType::normal);
    // The default is true, so a save without this key shows its items as already searched.
    EXPECT_TRUE(json::parse(R"({"itemId": 3})").get<ItemStoreData>().isSearched);
    EXPECT_EQ(json::parse("{}").get<PlayerData>().nickName, "砂砂");
    ItemGridEntity grid = json::parse(R"({"widthCellCount": 2, "heightCellCount": 2})").get<ItemGridEntity>();
    EXPECT_TRUE(grid.cellMap.empty());
    // Validity follows the cell map and not the saved size: with the map empty, even the first
    // cell of a 2 by 2 grid is refused.
    EXPECT_FALSE(grid.IsIndexValid(0, 0));
    // Builds the map from the width and height, and with no items stored all 2 * 2 = 4 cells are
    // empty.
    grid.ReGenerateCellMap();
    EXPECT_EQ(grid.GetEmptyCellCount(), 4);
}

}  // namespace
