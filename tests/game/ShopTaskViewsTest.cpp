// The shop's and the task list's rules on the game's own screens: filter lists, icon sizes, refusals
// that change nothing, rows reused for another item or task, the stale reward press, the facility task
// brought up to date when the list renders, and an empty list once every task is done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DataConfig/TaskData.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/ShopPart/ShopPart.h"
#include "UI/TaskPart/TaskPart.h"
#include "engine/app/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// SetUp starts the game, logs in and looks up the live screens. The tests then set the saved data
// directly, open a tab, press buttons and compare coins, items, tasks or files.
class ShopTaskViewsTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("shop-task-views");
        GameHarness::MarkReturningPlayer();
        harness.Start();
        harness.LogIn();
        // The screens are looked up only after login and a few frames have run.
        harness.App().RunFrames(3);
        local = LocalStorage::Instance();
        storage = GameDataStorage::Instance();
        menu = InventoryScreens::Instance()->mainMenuPanel.Get();
        // A fatal failure here leaves SetUp before the menu is dereferenced below. TearDown still
        // runs and closes the harness.
        ASSERT_TRUE(local && storage && menu);
        shop = menu->shopPart.Get();
        tasks = menu->taskPart.Get();
        ASSERT_TRUE(shop && tasks);
    }
    void TearDown() override { harness.Close(); }

    // The tests use index 1 for the shop and 3 for the tasks. Two frames run before the caller
    // looks at the screen.
    void OpenTab(int index) {
        menu->OnClickLeftPartTypeBtn(index);
        harness.App().RunFrames(2);
    }
    std::vector<engine::GameObject*> ShownRows(const std::vector<engine::Ref<engine::GameObject>>& pool) {
        std::vector<engine::GameObject*> rows;
        engine::RectTransform* content = shop->goodsItemContent.Get();
        // Walks the children of the shop's content in their order and keeps the active ones, so
        // the hidden template and pooled rows out of use do not count.
        for (int i = 0; i < content->childCount(); ++i)
            if (engine::GameObject* o = content->GetChild(i)->gameObject(); o->activeSelf())
                rows.push_back(o);
        (void)pool;
        return rows;
    }
    // Like ShownRows, but for the task list; children without a TaskUI are skipped. The result is
    // in child order, so front() is the first row listed.
    std::vector<TaskUI*> ShownTasks() {
        std::vector<TaskUI*> rows;
        engine::RectTransform* content = tasks->taskUIContent.Get();
        for (int i = 0; i < content->childCount(); ++i)
            if (auto* row = content->GetChild(i)->GetComponent<TaskUI>();
                row && row->gameObject()->activeSelf())
                rows.push_back(row);
        return rows;
    }
    // Refuses to press a button the player could not see. The assertion only leaves this helper,
    // so the calling test continues, with the failure recorded. The button must sit on the named
    // child itself.
    static void Press(engine::GameObject* row, const char* child) {
        engine::RectTransform* n = engine::RectTransform::Of(row)->Find(child);
        ASSERT_TRUE(n && n->gameObject()->activeInHierarchy()) << child;
        n->gameObject()->GetComponent<engine::Button>()->Press();
    }
    // Maps each file name to its bytes, so comparing two results also notices a file that was
    // added or removed. Logs and prefs.json are left out, and subfolders are not entered.
    std::map<std::string, std::string> SaveFiles() {
        std::map<std::string, std::string> files;
        for (auto& e : fs::directory_iterator(harness.Folder()))
            if (e.is_regular_file() && e.path().extension() != ".log" &&
                e.path().filename() != "prefs.json") {
                std::ifstream in(e.path(), std::ios::binary);
                std::stringstream s;
                s << in.rdbuf();
                files[e.path().filename().string()] = s.str();
            }
        return files;
    }
    // Asks the driver for the state of the interface and wants the exact text, not a part of it.
    bool HasTip(const std::string& text) {
        nlohmann::json state = harness.Drive().State();
        for (auto& t : state["ui"]["tips"])
            if (t["text"] == text) return true;
        return false;
    }
    // Finds the item whose name a label shows, either plain or between markup tags. The brackets
    // demand the whole name: for ">AB<" an item called "A" does not match. Returns 0 when nothing
    // fits.
    int ItemIdOfName(const std::string& shown) {
        for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
            if (shown.find(">" + item.itemName + "<") != std::string::npos || shown == item.itemName)
                return item.itemId;
        return 0;
    }

    GameHarness harness;
    // These pointers are borrowed from the running game and are set anew by SetUp for each test.
    LocalStorage* local = nullptr;
    GameDataStorage* storage = nullptr;
    MainMenuPanel* menu = nullptr;
    ShopPart* shop = nullptr;
    TaskPart* tasks = nullptr;
};

TEST_F(ShopTaskViewsTest, FiltersListQualitiesAndKindsInSelectionOrder) {
    using Q = GoodsQualityFilterType;
    using T = GoodsTypeFilterType;
    // With nothing selected the filters do not narrow anything: all six qualities and all five
    // kinds are listed.
    EXPECT_EQ(shop->GetCurrentFilterQualityList(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shop->GetCurrentFilterItemTypeList(),
              (std::vector<ItemType>{ItemType::武器, ItemType::配件, ItemType::护甲, ItemType::道具,
                                     ItemType::背包}));
    // Two entries are not one to one: all gives an empty list, and armor covers backpacks as well.
    const std::pair<T, std::vector<ItemType>> kinds[] = {
        {T::all, {}},
        {T::weapon, {ItemType::武器}},
        {T::accessory, {ItemType::配件}},
        {T::armor, {ItemType::护甲, ItemType::背包}},
        {T::prop, {ItemType::道具}},
    };
    for (const auto& [type, list] : kinds)
        EXPECT_EQ(ShopPart::GetItemTypeListFilterByGoodsTypeFilterType(type), list);

    OpenTab(1);
    // The first opening hid the row template: only made rows are listed.
    EXPECT_FALSE(shop->goodsItemTemplate.Get()->activeSelf());
    // The pool is filled by opening the tab, so this shows that rows were really made.
    EXPECT_FALSE(shop->goodsItemPool.empty());
    shop->OnClickQualityFilterBtn(Q::quality5);
    shop->OnClickQualityFilterBtn(Q::quality2);
    shop->OnClickTypeFilterBtn(T::prop);
    shop->OnClickTypeFilterBtn(T::armor);
    // Quality 5 was pressed before 2, so the list is 5, 2 and not sorted. In the same way prop
    // comes before the two kinds that armor stands for.
    EXPECT_EQ(shop->GetCurrentFilterQualityList(), (std::vector<int>{5, 2}));
    EXPECT_EQ(shop->GetCurrentFilterItemTypeList(),
              (std::vector<ItemType>{ItemType::道具, ItemType::护甲, ItemType::背包}));
    // all is never held: it empties the selection.
    shop->OnClickTypeFilterBtn(T::all);
    // Pressing all clears the set and is not stored in it, so the state is the same as before the
    // first press.
    EXPECT_TRUE(shop->selectedTypeFilterTypes.empty());
}

TEST_F(ShopTaskViewsTest, IconsAreSizedByTheItemsCells) {
    struct Case {
        int w, h;
        float iconW, iconH;
    };
    // An item wider than high gets width 256 and a height in proportion: 5x2 gives 256 * 2 / 5 =
    // 102.4. Any other gets height 170 and a width in proportion: 1x3 gives 170 / 3, and a square
    // stays 170 by 170.
    const Case cases[] = {{1, 3, 170.0f / 3.0f, 170.0f}, {4, 2, 256.0f, 128.0f},
                          {1, 1, 170.0f, 170.0f},        {2, 2, 170.0f, 170.0f},
                          {5, 2, 256.0f, 102.4f},        {2, 3, 170.0f * 2 / 3, 170.0f}};
    for (const Case& c : cases) {
        engine::Vector2 size = ShopPart::GetItemIconSize(c.w, c.h);
        EXPECT_NEAR(size.x, c.iconW, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(size.y, c.iconH, 0.01f) << c.w << "x" << c.h;
    }
    // The rows of the shop show them so, with the size text.
    OpenTab(1);
    // A row is tied to its item only by the name it shows, so the name is turned back into an id
    // and the id into the config.
    for (engine::GameObject* row : ShownRows(shop->goodsItemPool)) {
        const ItemConfig* item =
            DataConfigManager::Instance()->GetItemConfig(ItemIdOfName(engine::RectTransform::Of(row)
                                                                          ->Find("ItemName")
                                                                          ->gameObject()
                                                                          ->GetComponent<engine::Text>()
                                                                          ->text));
        // Stops the test if the shown name led to no item, before the config is used.
        ASSERT_NE(item, nullptr);
        engine::Vector2 want = ShopPart::GetItemIconSize(item->width, item->height);
        // Measures the icon on the row itself, so a correct formula that the row did not apply
        // would still fail.
        engine::Vector2 got = engine::RectTransform::Of(row)->Find("ItemIcon")->Size();
        EXPECT_NEAR(got.x, want.x, 0.01f) << item->itemName;
        EXPECT_NEAR(got.y, want.y, 0.01f) << item->itemName;
        EXPECT_EQ(engine::RectTransform::Of(row)
                      ->Find("ItemSize")
                      ->gameObject()
                      ->GetComponent<engine::Text>()
                      ->text,
                  std::to_string(item->width) + "x" + std::to_string(item->height));
    }
}

TEST_F(ShopTaskViewsTest, ARowReusedForAnotherItemBuysThatItem) {
    // Plenty of coins and a high level, so that neither can be the reason for a refused purchase.
    local->basicInformation.silverCoin = 10000000;
    local->basicInformation.playerLevel = 60;
    OpenTab(1);
    shop->OnClickTypeFilterBtn(GoodsTypeFilterType::weapon);
    engine::GameObject* first = ShownRows(shop->goodsItemPool).front();
    // A second press on the same filter takes it out of the selection. Without it weapons would
    // stay listed beside the accessories.
    shop->OnClickTypeFilterBtn(GoodsTypeFilterType::weapon);
    shop->OnClickTypeFilterBtn(GoodsTypeFilterType::accessory);
    engine::GameObject* reused = ShownRows(shop->goodsItemPool).front();
    // The same object must come back, or the test would say nothing about reuse.
    ASSERT_EQ(first, reused);
    int propId = ItemIdOfName(engine::RectTransform::Of(reused)
                                  ->Find("ItemName")
                                  ->gameObject()
                                  ->GetComponent<engine::Text>()
                                  ->text);
    // Makes sure the reused row now shows an accessory before its button is pressed.
    ASSERT_EQ(DataConfigManager::Instance()->GetItemConfig(propId)->itemType, ItemType::配件);
    Press(reused, "BuyBtn");
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(propId), 1);
    // If the button still acted for the row's first item, a weapon would turn up in the warehouse.
    // All weapons are counted, so it does not matter which one that row showed.
    int weapons = 0;
    for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
        if (item.itemType == ItemType::武器)
            weapons += storage->warehouseItemGridEntity->GetItemCount(item.itemId);
    EXPECT_EQ(weapons, 0);
}

TEST_F(ShopTaskViewsTest, EveryRefusedPurchaseChangesNothing) {
    OpenTab(1);
    ASSERT_TRUE(local->SaveAllData());
    // Each case pairs the expected tip with a step that brings about the refusal. The step runs
    // inside the loop, not when the table is built, so the cases build on one another in their
    // order.
    struct Case {
        const char* tip;
        std::function<int()> prepare;  // the item to buy
    };
    // The first accessory open at level 1 or below, so the player's level does not get in the way
    // of the refusal meant. It is 0 if there is none.
    const int cheapId = [&] {
        for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
            if (item.itemType == ItemType::配件 && item.unlockPlayerLevel <= 1) return item.itemId;
        return 0;
    }();
    const Case cases[] = {
        {"物品不存在", [] { return 99999; }},
        {"银币不足",
         [&] {
             // No coins at all, while the item itself exists and is unlocked.
             local->basicInformation.silverCoin = 0;
             return cheapId;
         }},
        {"仓库容量不足",
         [&] {
             // The case before left the coins at 0. They are raised again so that the missing
             // space is the reason, not the money.
             local->basicInformation.silverCoin = 10000000;
             // The warehouse filled to its last cell.
             while (storage->warehouseItemGridEntity->TryAddItem(
                 cheapId, ItemEntityData::GetItemOriginalEntityData(cheapId), false)) {
             }
             return cheapId;
         }},
    };
    for (const Case& c : cases) {
        int itemId = c.prepare();
        // Saves what the preparation changed before the files are read. Otherwise a later save
        // could write those changes and they would look like an effect of the purchase.
        local->SaveAllData();
        // Tips from the case before must be gone, or HasTip could find an old one.
        harness.App().RunFrames(200);  // earlier tips gone
        auto before = SaveFiles();
        int64_t coins = local->basicInformation.silverCoin;
        int count = storage->warehouseItemGridEntity->GetItemCount(itemId);
        // Calls the handler directly, since an id without an item has no row to press.
        shop->OnClickBuyGoodsItemBtn(itemId);
        harness.App().RunFrames(2);
        EXPECT_TRUE(HasTip(c.tip)) << c.tip;
        EXPECT_FALSE(HasTip("购买成功")) << c.tip;
        EXPECT_EQ(local->basicInformation.silverCoin, coins) << c.tip;
        EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(itemId), count) << c.tip;
        // Compares names and bytes of the save files, so even a write with the right coins and
        // count in memory would show.
        EXPECT_EQ(SaveFiles(), before) << c.tip;
    }
}

TEST_F(ShopTaskViewsTest, AStaleRewardPressPaysNothingAndRefreshesTheList) {
    // One task, id 1, ready to be rewarded, so the first row is known to have a reward button.
    local->taskDataList.taskDataList = {{1, TaskStatuType::rewardable, 5}};
    OpenTab(3);
    TaskUI* row = ShownTasks().front();
    ASSERT_EQ(row->taskConfig.taskId, 1);
    // Paid elsewhere after the list was drawn.
    local->taskDataList.CompleteTask(1);
    // Read after the task was completed, so the comparison below covers the press alone.
    int64_t coins = local->basicInformation.silverCoin;
    int exp = local->basicInformation.playerExp;
    // The row was not redrawn and still offers the reward. The press has to check the stored state
    // and not trust what the row shows.
    Press(row->gameObject(), "GetRewardBtn");
    harness.App().RunFrames(2);
    EXPECT_TRUE(HasTip("任务信息出错，将为你刷新任务列表"));
    EXPECT_EQ(local->basicInformation.silverCoin, coins);
    EXPECT_EQ(local->basicInformation.playerExp, exp);
    // The list was drawn again, and the completed task is no longer in it.
    for (TaskUI* shown : ShownTasks()) EXPECT_NE(shown->taskConfig.taskId, 1);
}

TEST_F(ShopTaskViewsTest, ARowReusedForAnotherTaskActsForThatTask) {
    local->taskDataList.taskDataList = {{1, TaskStatuType::rewardable, 5}};
    OpenTab(3);
    TaskUI* row = ShownTasks().front();
    // This press is valid: it pays the reward and the list is rendered again.
    Press(row->gameObject(), "GetRewardBtn");
    // The same row now shows the first acceptable task; its accept button accepts that one.
    TaskUI* again = ShownTasks().front();
    // Same object, different task: the row was reused and not replaced.
    ASSERT_EQ(again, row);
    int shown = again->taskConfig.taskId;
    ASSERT_NE(shown, 1);
    // Taken after the reward was paid. A reward action still tied to this button would move the
    // coins again when the task is accepted.
    int64_t coins = local->basicInformation.silverCoin;
    Press(again->gameObject(), "AcceptTaskBtn");
    EXPECT_EQ(local->taskDataList.GetTaskStatuType(shown), TaskStatuType::inProgress);
    // The first task stays completed, so the press touched only the task now shown.
    EXPECT_EQ(local->taskDataList.GetTaskStatuType(1), TaskStatuType::completed);
    EXPECT_EQ(local->basicInformation.silverCoin, coins);
}

TEST_F(ShopTaskViewsTest, AFacilityTaskAtItsLevelTopsTheListAndAllDoneListsNothing) {
    const DataConfigManager* config = DataConfigManager::Instance();
    const TaskConfig* facilityTask = nullptr;
    // No break, so the last upgrade task in the table is the one used.
    for (const TaskConfig& t : config->taskConfigs)
        if (t.taskType == TaskConfig::upgradeFacilityTask) facilityTask = &t;
    ASSERT_NE(facilityTask, nullptr);
    // Stored as in progress with count 0, although the facility is about to reach the level the
    // task asks for.
    local->taskDataList.taskDataList = {{facilityTask->taskId, TaskStatuType::inProgress, 0}};
    auto type = static_cast<FacilityType>(facilityTask->targetType);
    while (local->facilityData.GetFacilityLevel(type) < facilityTask->needCount) local->LevelUpFacility(type);
    OpenTab(3);
    EXPECT_EQ(ShownTasks().front()->taskConfig.taskId, facilityTask->taskId);
    // The stored status must have changed too, not only the place in the list.
    EXPECT_EQ(local->taskDataList.GetTaskStatuType(facilityTask->taskId), TaskStatuType::rewardable);

    // Every configured task is entered as completed, so none is left to reward, continue or
    // accept.
    local->taskDataList.taskDataList.clear();
    for (const TaskConfig& t : config->taskConfigs)
        local->taskDataList.taskDataList.push_back({t.taskId, TaskStatuType::completed, 0});
    // The tab is already open, so the list is rendered directly instead of through another tab
    // press.
    tasks->RenderTaskPart();
    EXPECT_TRUE(ShownTasks().empty());
}

}  // namespace
