// The hub's facility level-up panel and collection cabinet panel over the game scene and the shipped
// tables: what each shows at a level, the refusals and their order, what a level-up takes and from
// where, the free level-up, the hub redrawn and every record saved, and rows reused between renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/SecretServiceMap.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/EnumExtensions.h"
#include "UI/CollectionCabinetPanel/CollectionCabinetPanel.h"
#include "UI/LevelUpFacilityPanel/LevelUpFacilityPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/Widget/LimitSizeItemUI.h"
#include "engine/app/Driver.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/GameHarness.h"

namespace {

// Runs the real game through GameHarness and checks the facility level-up panel and the collection
// cabinet against the shipped tables. A test sets the player record and stocks the warehouse or
// safe box, shows a panel through MainCanvas, and presses buttons on it. It then reads back the
// panel's texts, the records and the hub's sprites. Several tests stop the game and Boot it again,
// so that the same values must come from the saved records. Boot has to run before local, storage
// or canvas is used, and again after each stop.
constexpr const char* kRed = "<color=#EA7777>";

class FacilityPanelsTest : public testing::Test {
  protected:
    // The data folder is opened and the player marked as returning before the game starts, because
    // Boot expects to arrive at the main menu.
    void SetUp() override {
        harness.OpenDataFolder("facility-panels");
        GameHarness::MarkReturningPlayer();
        Boot();
    }
    void TearDown() override { harness.Close(); }

    // Starts the game, logs in and fetches the singletons again, so it serves both the first start
    // and a restart. A failed ASSERT here leaves only this function; a test that calls Boot in its
    // middle would carry on.
    void Boot() {
        harness.Start();
        harness.LogIn();
        harness.Drive().Frames(2);
        ASSERT_EQ(harness.Game()->gameState(), GameState::mainMenu);
        local = LocalStorage::Instance();
        storage = GameDataStorage::Instance();
        canvas = MainCanvas::Instance();
        ASSERT_TRUE(local && storage && canvas);
    }

    LevelUpFacilityPanel& Facility() {
        return *canvas->levelUpFacilityPanel->GetComponent<LevelUpFacilityPanel>();
    }
    CollectionCabinetPanel& Cabinet() {
        return *canvas->collectionCabinetPanel->GetComponent<CollectionCabinetPanel>();
    }
    SecretServiceMap& Hub() { return *harness.Game()->secretServiceMap().Get(); }

    // Writes straight into the record, so no reward or cost of normal play is involved.
    void SetPlayer(int level, int64_t coins) {
        local->basicInformation.playerLevel = level;
        local->basicInformation.silverCoin = coins;
    }
    // Can only raise a level. A facility already above the wanted level stays as it is, so cases
    // sharing one facility must go upwards.
    void SetLevel(FacilityType type, int level) {
        while (local->facilityData.GetFacilityLevel(type) < level) local->LevelUpFacility(type);
    }
    // Adds the items one at a time, each with its own initial data. The grid must have room for
    // them: the first refusal fails the test and ends this helper, not the caller.
    void Put(ItemGridEntity& grid, int itemId, int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(grid.TryAddItem(itemId, ItemEntityManager::GetItemOriginalEntityData(itemId)))
                << itemId;
    }
    ItemGridEntity& Warehouse() { return *storage->warehouseItemGridEntity; }
    ItemGridEntity& SafeBox() { return *storage->safeBoxItemGridEntity; }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->text; }
    // A wrong path returns a marker text naming the path, so the comparison fails with a readable
    // message. The object found there must carry a Text component.
    static std::string TextAt(engine::GameObject* root, const char* path) {
        engine::RectTransform* r = engine::RectTransform::Of(root)->Find(path);
        return r ? r->GetComponent<engine::Text>()->text : "<missing " + std::string(path) + ">";
    }
    // Looks at the object's own flag, not at its parents', so a child of a hidden panel can still
    // count as shown.
    static bool IsShownAt(engine::GameObject* root, const char* path) {
        engine::RectTransform* r = engine::RectTransform::Of(root)->Find(path);
        return r && r->gameObject()->activeSelf();
    }
    // Returns the visible rows in display order. Pools keep hidden rows from earlier renders, and
    // pool order need not match the order on screen, so rows are filtered and then sorted by
    // sibling index. Tests rely on this when they match row i to material or item i.
    std::vector<engine::GameObject*> ShownRows(const std::vector<engine::Ref<engine::GameObject>>& pool) {
        std::vector<engine::GameObject*> rows;
        for (auto& ref : pool)
            if (engine::GameObject* row = ref.Get(); row && row->activeSelf()) rows.push_back(row);
        std::sort(rows.begin(), rows.end(), [](engine::GameObject* a, engine::GameObject* b) {
            return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
        });
        return rows;
    }
    std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        // Kept: the loop must not walk a part of a temporary.
        nlohmann::json state = harness.Drive().State();
        for (auto& tip : state["ui"]["tips"]) texts.push_back(tip["text"].get<std::string>());
        return texts;
    }
    // A tip appears a frame after it is asked for, or once one of the three slots is free (a tip holds
    // its slot for 200 frames).
    bool SaysTip(const std::string& text) {
        // 300 frames outlast the 200 that a tip can hold its slot, so a text that has to queue
        // behind others is still seen.
        for (int i = 0; i < 300; ++i) {
            harness.Drive().Frames(1);
            auto tips = Tips();
            if (std::find(tips.begin(), tips.end(), text) != tips.end()) return true;
        }
        return false;
    }
    std::string Picture(InteractBtnShower* shower) {
        return shower->GetComponent<engine::SpriteRenderer>()->spritePath;
    }

    GameHarness harness;
    // Borrowed from the running game. They go stale when the harness stops and are valid again
    // once Boot has returned.
    LocalStorage* local = nullptr;
    GameDataStorage* storage = nullptr;
    MainCanvas* canvas = nullptr;
};

TEST_F(FacilityPanelsTest, TheFacilityPanelShowsTheLevelTheNextStepAndItsCost) {
    struct Case {
        FacilityType type;
        int level;
        int playerLevel;
        int64_t coins;
        std::string title;
        std::string current;
        std::string next;
        std::string tip;  // on the level-up button; empty when it is open
        // The free button and the word beside it show at levels 1 and 2, even when the paid
        // level-up is locked, as in the first case.
        bool isFreeShown;
        // The text is the amount needed, not the amount held, and turns red when the warehouse has
        // too few.
        std::vector<std::pair<int, std::string>> materials;  // item id, count text
        // Red when the player has fewer coins than the step costs. At the limit there is no next
        // step and the text is 0.0.
        std::string cost;
    };
    // Each facility appears once, so SetLevel has only to raise it from its starting level.
    const Case cases[] = {
        // Below the step's unlock level, without the coins and the materials.
        {FacilityType::security,
         1,
         1,
         0,
         "<color=#D0CECE>安保</color>",
         "当前效果:<size=64>增加0%经验获取。</size>",
         "升级后效果：<size=64>增加10%经验获取。</size>",
         "Lv3解锁",
         true,
         {{3, std::string(kRed) + "4</color>"}, {27, std::string(kRed) + "3</color>"}},
         std::string(kRed) + "50.0K</color>"},
        // Level 2 of a player who has it all: open, still free once more.
        {FacilityType::workbench,
         2,
         10,
         1000000,
         "<color=#A9D18E>工作台</color>",
         "当前效果:<size=64>武器栏增加至12格。</size>",
         "升级后效果：<size=64>武器栏增加至14格。</size>",
         "",
         true,
         {{6, "3"}, {30, "3"}},
         "150.0K"},
        // Level 3: the free level-up is gone.
        {FacilityType::bulletCarrier,
         3,
         15,
         1000000,
         "<color=#9DC3E6>弹挂</color>",
         "当前效果:<size=64>道具栏位增加至9格。</size>",
         "升级后效果：<size=64>道具栏位增加至11格。</size>",
         "",
         false,
         {{12, std::string(kRed) + "3</color>"}, {78, std::string(kRed) + "2</color>"}},
         "400.0K"},
        // The most materials of any step.
        {FacilityType::oceanHeartExhibition,
         5,
         40,
         0,
         "<color=#F4B183>海洋之心展台</color>",
         "当前效果:<size=64>展台使物资掉落率增加3%。</size>",
         "升级后效果：<size=64>展台使物资掉落率增加3%。</size>",
         "",
         false,
         {{65, std::string(kRed) + "2</color>"},
          {361, std::string(kRed) + "2</color>"},
          {169, std::string(kRed) + "1</color>"}},
         std::string(kRed) + "2.5M</color>"},
        // At each limit.
        {FacilityType::medical,
         6,
         40,
         0,
         "<color=#EA7777>医疗</color>",
         "当前效果:<size=64>减少50%治疗值和护甲维修值消耗。</size>",
         "已满级",
         "",
         false,
         {},
         "0.0"},
        {FacilityType::fitnessArea,
         20,
         60,
         0,
         "<color=#EA7777>健身区</color>",
         "当前效果:<size=64>增加0.4基础移动速度。</size>",
         "已满级",
         "",
         false,
         {},
         "0.0"},
    };
    // Some of the needed items in the warehouse, enough of those the second case needs.
    Put(Warehouse(), 6, 3);
    // Exactly the three that the workbench step asks for, so an equal amount already counts as
    // enough.
    Put(Warehouse(), 30, 3);
    // One of the four needed for security: its count must still read 4 and be red.
    Put(Warehouse(), 3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumExtensions::GetName(c.type) + " at " + std::to_string(c.level));
        SetPlayer(c.playerLevel, c.coins);
        SetLevel(c.type, c.level);
        // Catches a facility that was already above the level of the case, which SetLevel cannot
        // lower.
        ASSERT_EQ(local->facilityData.GetFacilityLevel(c.type), c.level);
        canvas->ShowLevelUpFacilityPanel(static_cast<int>(c.type));
        LevelUpFacilityPanel& panel = Facility();
        EXPECT_EQ(panel.facilityType, c.type);
        EXPECT_EQ(TextOf(panel.titleText), c.title);
        EXPECT_EQ(TextOf(panel.levelText), "当前等级" + std::to_string(c.level));
        EXPECT_EQ(TextOf(panel.currentEffectText), c.current);
        EXPECT_EQ(TextOf(panel.nextLevelEffectText), c.next);
        engine::GameObject* button = panel.levelUpBtn->gameObject();
        EXPECT_EQ(TextAt(button, "TipText"), c.tip);
        // The lock follows the player's level, not the costs: the ocean heart case has 0 coins and
        // missing materials, yet its button is open.
        EXPECT_EQ(IsShownAt(button, "Lock"), !c.tip.empty());
        EXPECT_EQ(panel.watchAdLevelUpBtn->gameObject()->activeSelf(), c.isFreeShown);
        EXPECT_EQ(panel.orText->gameObject()->activeSelf(), c.isFreeShown);
        std::vector<engine::GameObject*> rows = ShownRows(panel.needItemUIPool);
        // Must stop here on a mismatch, because the loop below uses the row index on the material
        // list too.
        ASSERT_EQ(rows.size(), c.materials.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(TextAt(rows[i], "Count"), c.materials[i].second);
            auto* picture =
                engine::RectTransform::Of(rows[i])->Find("LimitSizeItemUI")->GetComponent<LimitSizeItemUI>();
            EXPECT_EQ(picture->itemId, c.materials[i].first);
            const ItemConfig* item = DataConfigManager::Instance()->GetItemConfig(c.materials[i].first);
            // The picture must be the one in the item's own table row, so a reused row cannot keep
            // an old icon.
            EXPECT_EQ(picture->itemIcon->sprite, item->imgSrc);
        }
        EXPECT_EQ(TextOf(panel.silverCoinText), c.cost);
    }
}

// Each case fails exactly one check, and every check after it would fail too, so the tip shows which
// came first. Nothing changes.
TEST_F(FacilityPanelsTest, ARefusedLevelUpSaysTheFirstFailingCheckAndChangesNothing) {
    // The order of the checks is limit, unlock level, coins, materials. The coin case is a single
    // coin short with 149999, and the material case has exactly the 50000 its step costs.
    struct Case {
        const char* what;
        FacilityType type;
        int level;
        int playerLevel;
        int64_t coins;
        std::string tip;
    };
    const Case cases[] = {
        {"at the limit", FacilityType::security, 6, 1, 0, "已满级"},
        {"below the unlock level", FacilityType::recruitmentOffice, 1, 2, 0, "Lv3解锁"},
        {"short of coins", FacilityType::medical, 2, 8, 149999, "砂砂币不足"},
        {"short of materials", FacilityType::workbench, 1, 3, 50000, "所需物品不足"},
    };
    // The workbench wants 4 of item 2 and 3 of item 26: one short in the warehouse, the rest elsewhere.
    Put(Warehouse(), 2, 4);
    // With the one in the safe box there would be three, enough for the step. The refusal shows
    // that only the warehouse is counted.
    Put(Warehouse(), 26, 2);
    Put(SafeBox(), 26, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPlayer(c.playerLevel, c.coins);
        SetLevel(c.type, c.level);
        canvas->ShowLevelUpFacilityPanel(static_cast<int>(c.type));
        // Taken before the press, so that a hub redrawn with another workbench picture would show
        // up below.
        std::string picture = Picture(Hub().workbenchInteractBtnShower.Get());
        Facility().levelUpBtn->Press();
        // Up to three earlier tips may still hold the slots, so the last case can wait many frames
        // for its text.
        EXPECT_TRUE(SaysTip(c.tip)) << c.tip;
        EXPECT_EQ(local->facilityData.GetFacilityLevel(c.type), c.level);
        EXPECT_EQ(local->basicInformation.silverCoin, c.coins);
        EXPECT_EQ(Warehouse().GetItemCount(2), 4);
        EXPECT_EQ(Warehouse().GetItemCount(26), 2);
        EXPECT_EQ(SafeBox().GetItemCount(26), 1);
        EXPECT_EQ(Picture(Hub().workbenchInteractBtnShower.Get()), picture);
    }
}

TEST_F(FacilityPanelsTest, ALevelUpTakesTheCoinsAndTheListedMaterialsFromTheWarehouseOnlyAndIsKept) {
    // Security 1 -> 2: 4 of item 3 and 3 of item 27 for 50000; one more of each stays behind.
    SetPlayer(3, 60000);
    Put(Warehouse(), 3, 5);
    Put(Warehouse(), 27, 4);
    // Item 1 is not on the list for this step and must stay at two.
    Put(Warehouse(), 1, 2);
    // The safe box also holds a needed item, which must not be touched while the warehouse has
    // enough.
    Put(SafeBox(), 27, 2);
    std::string before = Picture(Hub().securityInteractBtnShower.Get());
    // Ties the starting picture to level 1, so the later comparison with the level 2 sprite shows
    // a real change.
    EXPECT_EQ(before, Hub().GetSecuritySprite(1));
    canvas->ShowLevelUpFacilityPanel(static_cast<int>(FacilityType::security));
    Facility().levelUpBtn->Press();
    EXPECT_EQ(local->facilityData.GetFacilityLevel(FacilityType::security), 2);
    // 60000 - 50000 = 10000.
    EXPECT_EQ(local->basicInformation.silverCoin, 10000);
    // 5 - 4 = 1 of item 3 here, and 4 - 3 = 1 of item 27 on the next line.
    EXPECT_EQ(Warehouse().GetItemCount(3), 1);
    EXPECT_EQ(Warehouse().GetItemCount(27), 1);
    EXPECT_EQ(Warehouse().GetItemCount(1), 2);
    EXPECT_EQ(SafeBox().GetItemCount(27), 2);
    // The panel shows the new level and the hub its new picture.
    EXPECT_EQ(Facility().levelText->text, "当前等级2");
    EXPECT_EQ(Picture(Hub().securityInteractBtnShower.Get()), Hub().GetSecuritySprite(2));

    // Every record was saved: a new start reads them back.
    harness.Stop();
    // Replaces the pointers into the stopped game; without it the checks below would read objects
    // from the earlier run.
    Boot();
    EXPECT_EQ(local->facilityData.GetFacilityLevel(FacilityType::security), 2);
    EXPECT_EQ(local->basicInformation.silverCoin, 10000);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(3), 1);
    EXPECT_EQ(storage->safeBoxItemGridEntity->GetItemCount(27), 2);
}

TEST_F(FacilityPanelsTest, TheFreeLevelUpTakesNothingAndIsGoneFromLevelThree) {
    // Neither the player's level nor coins nor materials would allow the paid level-up.
    SetPlayer(1, 100);
    Put(Warehouse(), 117, 4);
    canvas->ShowLevelUpFacilityPanel(static_cast<int>(FacilityType::recruitmentOffice));
    // The free step works twice, 1 to 2 and 2 to 3. The panel stays open between the presses, so
    // its button must still be shown after the first.
    for (int level : {1, 2}) {
        ASSERT_TRUE(Facility().watchAdLevelUpBtn->gameObject()->activeSelf()) << level;
        Facility().watchAdLevelUpBtn->Press();
        EXPECT_EQ(local->facilityData.GetFacilityLevel(FacilityType::recruitmentOffice), level + 1);
        EXPECT_EQ(Picture(Hub().recruitmentOfficeInteractBtnShower.Get()),
                  Hub().GetRecruitmentOfficeSprite(level + 1));
    }
    // Coins and warehouse are as they were before both steps.
    EXPECT_EQ(local->basicInformation.silverCoin, 100);
    EXPECT_EQ(Warehouse().GetItemCount(117), 4);
    EXPECT_EQ(Facility().levelText->text, "当前等级3");
    EXPECT_FALSE(Facility().watchAdLevelUpBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Facility().orText->gameObject()->activeSelf());
    // Pressed at level 3 anyway, it does nothing.
    Facility().OnClickWatchAdLevelUpBtn();
    // The handler checks the level itself; hiding the button is not the only guard.
    EXPECT_EQ(local->facilityData.GetFacilityLevel(FacilityType::recruitmentOffice), 3);

    harness.Stop();
    // The free way must save the new level too, not just the paid one.
    Boot();
    EXPECT_EQ(local->facilityData.GetFacilityLevel(FacilityType::recruitmentOffice), 3);
}

TEST_F(FacilityPanelsTest, MaterialRowsReusedForAnotherFacilityShowOnlyItsMaterials) {
    SetPlayer(40, 0);
    // This step needs three materials, one more than the security step shown next, so one row is
    // left over.
    SetLevel(FacilityType::oceanHeartExhibition, 5);
    canvas->ShowLevelUpFacilityPanel(static_cast<int>(FacilityType::oceanHeartExhibition));
    ASSERT_EQ(ShownRows(Facility().needItemUIPool).size(), 3u);
    canvas->ShowLevelUpFacilityPanel(static_cast<int>(FacilityType::security));
    std::vector<engine::GameObject*> rows = ShownRows(Facility().needItemUIPool);
    ASSERT_EQ(rows.size(), 2u);
    // The third row is hidden but kept in the pool. Without hiding it, the ocean heart's last
    // material would still be listed under security.
    EXPECT_EQ(Facility().needItemUIPool.size(), 3u) << "rows are reused, not made again";
    std::vector<int> ids;
    for (engine::GameObject* row : rows)
        ids.push_back(
            engine::RectTransform::Of(row)->Find("LimitSizeItemUI")->GetComponent<LimitSizeItemUI>()->itemId);
    // Compared in display order, so both the contents and the order of the reused rows must be
    // right.
    EXPECT_EQ(ids, (std::vector<int>{3, 27}));
}

TEST_F(FacilityPanelsTest, TheCabinetListsEveryCollectionItemWithItsLevelAndLock) {
    // Item 23 (1 x 1) once in the warehouse; item 21 (2 x 2) never; item 169 is special, not listed.
    Put(Warehouse(), 23, 1);
    canvas->ShowCollectionCabinetPanel();
    CollectionCabinetPanel& panel = Cabinet();
    // The panel is expected to list items in the order of this call, which is why row i is
    // compared with item i below.
    std::vector<const ItemConfig*> items = DataConfigManager::Instance()->GetNormalCollectionItemConfigs();
    std::vector<engine::GameObject*> rows = ShownRows(panel.collectionItemUIPool);
    ASSERT_EQ(rows.size(), items.size());
    // A fixed count, tied to the shipped item table: adding a normal collection item there means
    // changing it here.
    ASSERT_EQ(rows.size(), 22u);
    EXPECT_EQ(panel.totalDailySilverCoinText->text, "+0.0每日登录奖励");
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(items[i]->itemName);
        EXPECT_EQ(TextAt(rows[i], "CollectionShowName"), items[i]->itemName + "展柜");
        EXPECT_NE(items[i]->itemId, 169);
        // Item 23 alone is in stock, so its row is the one with a plain count and an open button.
        // The others show a red count and a lock.
        bool isHeld = items[i]->itemId == 23;
        EXPECT_EQ(TextAt(rows[i], "ItemIcon/NeedCount"), isHeld ? "x1" : std::string(kRed) + "x1</color>");
        EXPECT_EQ(IsShownAt(rows[i], "LevelUpBtn/Lock"), !isHeld);
        EXPECT_EQ(TextAt(rows[i], "CurrentEffectText"), "每日登录奖励0K");
        // Nothing has been put in the cabinet yet, so every row starts at level 1 and offers level
        // 2.
        EXPECT_EQ(TextAt(rows[i], "LevelText"), "<color=#D0CECE>Lv1</color>→<color=#A9D18E>Lv2</color>");
        auto* icon = engine::RectTransform::Of(rows[i])->Find("ItemIcon")->GetComponent<engine::Image>();
        EXPECT_EQ(icon->sprite, items[i]->imgSrc);
    }
    // Pictures fit a 256 box by the item's cells.
    EXPECT_EQ(CollectionCabinetPanel::IconSize(2, 2), (engine::Vector2{256.0f, 256.0f}));
    // The longer side takes the full 256 and the other follows the cell ratio: 2 x 1 gives 256 by
    // 128, and 1 x 2 the reverse.
    EXPECT_EQ(CollectionCabinetPanel::IconSize(2, 1), (engine::Vector2{256.0f, 128.0f}));
    EXPECT_EQ(CollectionCabinetPanel::IconSize(1, 2), (engine::Vector2{128.0f, 256.0f}));
}

TEST_F(FacilityPanelsTest, ACabinetLevelUpMovesTheItemsRaisesTheDailyTotalAndIsKept) {
    Put(Warehouse(), 23, 1);
    // The needed item is present, but outside the warehouse, so its row must refuse.
    Put(SafeBox(), 46, 1);
    canvas->ShowCollectionCabinetPanel();
    // Finds the row through the item's place in the table list. It is looked up anew on each call
    // because a level-up renders the panel again.
    auto rowOf = [&](int itemId) {
        std::vector<const ItemConfig*> items =
            DataConfigManager::Instance()->GetNormalCollectionItemConfigs();
        std::vector<engine::GameObject*> rows = ShownRows(Cabinet().collectionItemUIPool);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->itemId == itemId) return rows[i];
        // The cast gives both returns the same type, which the lambda's deduced return type needs.
        return static_cast<engine::GameObject*>(nullptr);
    };
    // Uses the row without a null check, so the id must be one of the listed collection items.
    auto press = [&](int itemId) {
        engine::RectTransform::Of(rowOf(itemId))->Find("LevelUpBtn")->GetComponent<engine::Button>()->Press();
    };

    // Item 46 is only in the safe box: refused, nothing moves.
    press(46);
    EXPECT_TRUE(SaysTip("物品数量不足"));
    EXPECT_EQ(SafeBox().GetItemCount(46), 1);
    // Nothing was put in the cabinet, so the item stays at level 1.
    EXPECT_EQ(local->collectionDataList.GetCollectionData(46).count, 0);

    std::string wall = Hub().GetCollectionItemBackgroundSprite(2);
    press(23);
    EXPECT_EQ(Warehouse().GetItemCount(23), 0);
    // The item leaves the warehouse and is counted in the cabinet; one item takes it from level 1
    // to level 2.
    EXPECT_EQ(local->collectionDataList.GetCollectionData(23).count, 1);
    engine::GameObject* row = rowOf(23);
    EXPECT_EQ(TextAt(row, "LevelText"), "<color=#A9D18E>Lv2</color>→<color=#9DC3E6>Lv3</color>");
    EXPECT_EQ(TextAt(row, "CurrentEffectText"), "每日登录奖励10K");
    // The single item is used up, so the need for the next level is red again.
    EXPECT_EQ(TextAt(row, "ItemIcon/NeedCount"), std::string(kRed) + "x1</color>");
    // The total has one decimal, 10.0K, while the row above shows 10K for the same 10000.
    EXPECT_EQ(Cabinet().totalDailySilverCoinText->text, "+10.0K每日登录奖励");
    // The hub's wall shows the item's new background.
    int shownWithLevel2 = 0;
    // Hidden pool entries are skipped, since they may still carry a sprite. Exactly one visible
    // item may have the level 2 background.
    for (auto& item : Hub().collectionItemPool)
        if (item->activeSelf() && item->GetComponent<engine::SpriteRenderer>()->spritePath == wall)
            ++shownWithLevel2;
    EXPECT_EQ(shownWithLevel2, 1);

    harness.Stop();
    Boot();
    EXPECT_EQ(local->collectionDataList.GetCollectionData(23).count, 1);
    // The daily total after the restart must match the cabinet record that was read back.
    EXPECT_EQ(local->collectionDataList.GetTotalDailySilverCoinCount(), 10000);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(23), 0);
}

// A row shown again after another render answers for what it shows now, once.
TEST_F(FacilityPanelsTest, ACabinetRowRenderedAgainLevelsItsItemOnce) {
    // Three in stock, although one press needs one: a row answering more than once would have
    // further items to take.
    Put(Warehouse(), 23, 3);
    // With the showing after the loop, the panel is rendered four times. If each render added
    // another press handler to the reused row, one press would level the item up more than once.
    for (int i = 0; i < 3; ++i) {
        canvas->ShowCollectionCabinetPanel();
        canvas->HideCollectionCabinetPanel();
    }
    canvas->ShowCollectionCabinetPanel();
    std::vector<const ItemConfig*> items = DataConfigManager::Instance()->GetNormalCollectionItemConfigs();
    // Item 23 must be in the list; otherwise the index equals the list size and the row access
    // below runs past the end.
    size_t index =
        std::find_if(items.begin(), items.end(), [](const ItemConfig* c) { return c->itemId == 23; }) -
        items.begin();
    std::vector<engine::GameObject*> rows = ShownRows(Cabinet().collectionItemUIPool);
    EXPECT_EQ(Cabinet().collectionItemUIPool.size(), items.size()) << "rows are reused, not made again";
    engine::RectTransform::Of(rows[index])->Find("LevelUpBtn")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(local->collectionDataList.GetCollectionData(23).count, 1);
    // 3 - 1 = 2: the single press took a single item.
    EXPECT_EQ(Warehouse().GetItemCount(23), 2);
}

}  // namespace
