// The shop and the task list played through the interface: taps on what the screen shows, the state
// read back from dump-state and the screen. From a prepared data folder (a first process writes the
// records, a new one reads them), fixed seed, headless. The screens are photographed and their layout
// checked at 2:1, 16:9 and 20:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DataConfig/TaskData.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/NumberFormat.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/TaskPart/TaskUI.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "support/PlainText.h"
#include "support/ScreenCheck.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLeft = "MainCanvas/MainMenuPanel/LeftPart";
constexpr const char* kShop = "MainCanvas/MainMenuPanel/LeftPart/ShopPart";
constexpr const char* kGoods = "MainCanvas/MainMenuPanel/LeftPart/ShopPart/ScrollView/Content";
constexpr const char* kTasks = "MainCanvas/MainMenuPanel/LeftPart/TaskPart";
constexpr const char* kTaskRows = "MainCanvas/MainMenuPanel/LeftPart/TaskPart/ScrollView/Content";
constexpr const char* kRaidTasks = "MainCanvas/TaskPanel";
constexpr const char* kRaidTaskRows = "MainCanvas/TaskPanel/ScrollView/Content";
constexpr const char* kCoinUi = "MainCanvas/MainMenuPanel/TopBar/Right/SilverCoinUI";

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ShopTaskPlayTest : public testing::Test {
  protected:
    void TearDown() override { harness.Close(); }

    // A returning player's folder: written by one process, read by the next, which logs in.
    void Prepare(const PlayerProfile& profile, engine::BackendKind backend = engine::BackendKind::Null,
                 int width = 1280, int height = 640) {
        harness.OpenDataFolder("shop-task");
        harness.StartFrom(profile, Options(backend, width, height));
        LogIn();
    }
    void Launch() {
        harness.Start(Options(engine::BackendKind::Null, 1280, 640));
        LogIn();
    }
    static GameHarnessOptions Options(engine::BackendKind backend, int width, int height) {
        GameHarnessOptions options = GameHarnessOptions::Offscreen(width, height);
        options.backend = backend;
        return options;
    }
    void LogIn() {
        driver = &harness.Drive();
        Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver->Seconds(1.0);
    }

    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    bool IsShown(const std::string& path) {
        engine::RectTransform* n = Node(path);
        return n && n->gameObject()->activeInHierarchy();
    }
    static std::string TextOf(engine::RectTransform* row, const char* child) {
        engine::RectTransform* n = row ? row->Find(child) : nullptr;
        auto* t = n ? n->gameObject()->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static bool ChildShown(engine::RectTransform* row, const char* child) {
        engine::RectTransform* n = row ? row->Find(child) : nullptr;
        return n && n->gameObject()->activeInHierarchy();
    }
    std::vector<engine::RectTransform*> Rows(const std::string& content) {
        std::vector<engine::RectTransform*> rows;
        engine::RectTransform* c = Node(content);
        for (int i = 0; c && i < c->childCount(); ++i)
            if (c->GetChild(i)->gameObject()->activeInHierarchy()) rows.push_back(c->GetChild(i));
        return rows;
    }
    // Scrolls the row into sight as a finger would, then taps the child's centre.
    void TapIn(engine::RectTransform* row, const char* child) {
        ASSERT_NE(row, nullptr);
        engine::RectTransform* view = row->parent()->parent();
        engine::Vector2 from = view->ScreenRect().Center();
        float offset = row->ScreenRect().Center().y - from.y;
        if (std::abs(offset) > 1.0f) {
            std::ostringstream drag;
            drag << "drag " << from.x << "," << from.y << " " << from.x << "," << (from.y - offset) << " 0.5";
            Run(drag.str());
            driver->Frames(2);
        }
        engine::Vector2 at = row->Find(child)->ScreenRect().Center();
        std::ostringstream tap;
        tap << "tap " << at.x << " " << at.y;
        Run(tap.str());
        // The tap lands in the next frame; a tip shows one step later.
        driver->Frames(3);
    }
    const ItemConfig* ItemOfRow(engine::RectTransform* row) {
        std::string name = PlainText(TextOf(row, "ItemName"));
        for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
            if (item.itemName == name) return &item;
        return nullptr;
    }
    // The player records as dump-state writes them.
    nlohmann::json Records() { return driver->State(); }
    int64_t Coins() { return Records()["BasicInformation"]["silverCoin"].get<int64_t>(); }
    int WarehouseCount(int itemId) {
        return GameDataStorage::Instance()->warehouseItemGridEntity->GetItemCount(itemId);
    }
    std::vector<std::string> Tips() {
        std::vector<std::string> tips;
        nlohmann::json state = driver->State();
        for (auto& t : state["ui"]["tips"]) tips.push_back(t["text"].get<std::string>());
        return tips;
    }
    bool HasTip(const std::string& text) {
        auto tips = Tips();
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    }
    std::map<std::string, std::string> SaveFiles() {
        std::map<std::string, std::string> files;
        for (auto& e : fs::directory_iterator(harness.Folder()))
            if (e.is_regular_file() && e.path().extension() != ".log" && e.path().filename() != "prefs.json")
                files[e.path().filename().string()] = FileBytes(e.path());
        return files;
    }
    std::vector<std::string> Changed(const std::map<std::string, std::string>& before) {
        std::vector<std::string> changed;
        for (auto& [name, bytes] : SaveFiles()) {
            auto it = before.find(name);
            if (it == before.end() || it->second != bytes) changed.push_back(name);
        }
        return changed;
    }
    // The items a filter should list, in table order.
    static std::vector<std::string> Expected(const std::vector<int>& qualities,
                                             const std::vector<ItemType>& types) {
        std::vector<std::string> names;
        for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
            if (std::count(qualities.begin(), qualities.end(), item.level) &&
                std::count(types.begin(), types.end(), item.itemType))
                names.push_back(item.itemName);
        return names;
    }
    // One drag of the list by dy pixels (up is negative), from the middle of its view.
    void DragList(const std::string& content, float dy) {
        engine::Vector2 from = Node(content)->parent()->ScreenRect().Center();
        std::ostringstream drag;
        drag << "drag " << from.x << "," << from.y << " " << from.x << "," << (from.y + dy) << " 0.05";
        Run(drag.str());
    }
    // Calls each for every row of the list once, top to bottom, as the player reads it: from the top,
    // a drag of most of a view at a time to the end, the rows seen inside the view each time. Stops
    // early when each returns true.
    void ReadList(const std::string& content, const std::function<bool(engine::RectTransform*)>& each) {
        engine::RectTransform* c = Node(content);
        engine::RectTransform* view = c->parent();
        float h = view->ScreenRect().height;
        for (int i = 0; i < 400 && c->ScreenRect().y < view->ScreenRect().y - 0.5f; ++i) DragList(content, h);
        ASSERT_NEAR(c->ScreenRect().y, view->ScreenRect().y, 0.5f) << "the list does not reach its top";
        // A row is known by how far down the content it lies.
        std::map<int, engine::RectTransform*> seen;
        for (int i = 0; i < 400; ++i) {
            engine::Rect v = view->ScreenRect();
            std::map<int, engine::RectTransform*> shown;
            for (auto* row : Rows(content)) {
                engine::Rect r = row->ScreenRect();
                if (r.YMax() > v.y && r.y < v.YMax())
                    shown[static_cast<int>(std::lround(r.y - c->ScreenRect().y))] = row;
            }
            for (auto& [at, row] : shown)
                if (seen.emplace(at, row).second && each(row)) return;
            if (c->ScreenRect().YMax() <= v.YMax() + 0.5f) return;
            DragList(content, -0.8f * h);
        }
        ADD_FAILURE() << "the list does not reach its end";
    }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        ReadList(kGoods, [&](engine::RectTransform* row) {
            names.push_back(PlainText(TextOf(row, "ItemName")));
            return false;
        });
        return names;
    }
    // The row that shows the item, found by reading the list.
    engine::RectTransform* RowShowing(const std::string& itemName) {
        engine::RectTransform* found = nullptr;
        ReadList(kGoods, [&](engine::RectTransform* row) {
            if (PlainText(TextOf(row, "ItemName")) == itemName) found = row;
            return found != nullptr;
        });
        return found;
    }
    std::string Filter(const char* row, int value) {
        return std::string(kShop) + "/FilterPart/" + row + "/FilterBtn" + std::to_string(value);
    }
    bool Marked(const char* row, int value) { return IsShown(Filter(row, value) + "/Selected"); }

    // Into a solo raid with a pistol, through the raid choice, the painkiller offer declined.
    void StartRaid() {
        GameDataStorage* storage = GameDataStorage::Instance();
        ASSERT_TRUE(storage->weaponItemGridEntity->TryAddItem(
            245, ItemEntityManager::GetItemOriginalEntityData(245)));
        GameManager::Instance()->ChooseSolo(true);
        Run("click MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn");
        Run("click MainCanvas/ChooseWarPanel/WarSetting/StartGameBtn");
        driver->Frames(90);
        if (UIManager* ui = UIManager::Instance();
            ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
            Run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
        driver->Frames(2);
        ASSERT_EQ(driver->State()["game"]["state"].get<std::string>(), "battle");
    }

    GameHarness harness;
    engine::Driver* driver = nullptr;
};

const std::vector<ItemType> kShopTypes = {ItemType::武器, ItemType::配件, ItemType::护甲, ItemType::道具,
                                          ItemType::背包};

TEST_F(ShopTaskPlayTest, TheShopFiltersListsLockedRowsAndBuysIntoTheWarehouse) {
    PlayerProfile profile;
    profile.playerLevel = 5;
    profile.silverCoin = 60000;
    Prepare(profile);
    Run("click " + std::string(kLeft) + "/LeftPartTypeBtnParent/TabBtn1");
    Run("expect " + std::string(kLeft) + "/LeftPartTitleText text 商店");
    EXPECT_TRUE(IsShown(kShop));
    EXPECT_TRUE(IsShown(kCoinUi));
    // Prices are in silver coins: each row's mark is the top bar's silver mark, not the gold one.
    auto markColour = [&](engine::RectTransform* mark) {
        auto* image = mark ? mark->gameObject()->GetComponent<engine::Image>() : nullptr;
        return image ? image->color : engine::Color{};
    };
    ASSERT_FALSE(Rows(kGoods).empty());
    EXPECT_EQ(markColour(Rows(kGoods).front()->Find("SilverCoin/Icon")),
              markColour(Node(std::string(kCoinUi) + "/Icon")));
    EXPECT_NE(markColour(Rows(kGoods).front()->Find("SilverCoin/Icon")),
              markColour(Node("MainCanvas/MainMenuPanel/TopBar/Right/GoldenCoinUI/Icon")));
    // Empty selections: every quality of the five shop kinds, the other kinds never.
    EXPECT_EQ(Listed(), Expected({1, 2, 3, 4, 5, 6}, kShopTypes));
    EXPECT_TRUE(Marked("QualityFilter", 0));
    EXPECT_TRUE(Marked("TypeFilter", 0));

    // Union within a filter, a second press takes one out again, all clears the selection. Pressed
    // with the whole list read to its end, the shorter list shows its rows at once.
    Run("click " + Filter("QualityFilter", 3));
    int inSight = 0;
    for (auto* row : Rows(kGoods))
        inSight += row->ScreenRect().YMax() > Node(kGoods)->parent()->ScreenRect().y &&
                   row->ScreenRect().y < Node(kGoods)->parent()->ScreenRect().YMax();
    EXPECT_GE(inSight, 2);
    Run("click " + Filter("QualityFilter", 5));
    EXPECT_EQ(Listed(), Expected({3, 5}, kShopTypes));
    EXPECT_FALSE(Marked("QualityFilter", 0));
    EXPECT_TRUE(Marked("QualityFilter", 3) && Marked("QualityFilter", 5));
    Run("click " + Filter("QualityFilter", 3));
    EXPECT_EQ(Listed(), Expected({5}, kShopTypes));
    Run("click " + Filter("TypeFilter", 3));
    EXPECT_EQ(Listed(), Expected({5}, {ItemType::护甲, ItemType::背包}));
    Run("click " + Filter("QualityFilter", 0));
    EXPECT_EQ(Listed(), Expected({1, 2, 3, 4, 5, 6}, {ItemType::护甲, ItemType::背包}));
    EXPECT_TRUE(Marked("QualityFilter", 0));
    for (int q = 1; q <= 6; ++q) EXPECT_FALSE(Marked("QualityFilter", q));
    Run("click " + Filter("TypeFilter", 3));
    Run("click " + Filter("TypeFilter", 1));
    EXPECT_EQ(Listed(), Expected({1, 2, 3, 4, 5, 6}, {ItemType::武器}));

    // Rows above the player's level show their unlock level and no buy button.
    std::vector<ItemConfig> listed;
    ReadList(kGoods, [&](engine::RectTransform* row) {
        const ItemConfig* item = ItemOfRow(row);
        EXPECT_NE(item, nullptr);
        if (!item) return true;
        bool isLocked = item->unlockPlayerLevel > 5;
        EXPECT_EQ(ChildShown(row, "BuyBtn"), !isLocked) << item->itemName;
        EXPECT_EQ(ChildShown(row, "TipText"), isLocked) << item->itemName;
        if (isLocked) {
            EXPECT_EQ(TextOf(row, "TipText"), "Lv." + std::to_string(item->unlockPlayerLevel) + "解锁");
        }
        listed.push_back(*item);
        return false;
    });
    const ItemConfig* lockedItem = nullptr;
    const ItemConfig* cheapItem = nullptr;
    const ItemConfig* dearItem = nullptr;
    for (const ItemConfig& item : listed)
        if (item.unlockPlayerLevel > 5) {
            if (!lockedItem) lockedItem = &item;
        } else if (item.price <= 60000 && (!cheapItem || item.price > cheapItem->price)) {
            cheapItem = &item;
        }
    ASSERT_NE(lockedItem, nullptr);
    ASSERT_NE(cheapItem, nullptr);
    for (const ItemConfig& item : listed)
        if (item.unlockPlayerLevel <= 5 && item.price > 60000 - cheapItem->price) dearItem = &item;
    ASSERT_NE(dearItem, nullptr);
    engine::RectTransform* locked = RowShowing(lockedItem->itemName);

    // The icon tells what the item is.
    TapIn(locked, "ItemIcon");
    nlohmann::json dialogs = driver->State()["ui"]["dialogs"];
    EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), "ItemInfoDialog"), dialogs.end());
    Run("tap 5 5");
    driver->Frames(2);
    // A purchase: coins paid, the item in the warehouse, the coin display following, all saved.
    const ItemConfig bought = *cheapItem;
    const ItemConfig refused = *dearItem;
    TapIn(RowShowing(bought.itemName), "BuyBtn");
    EXPECT_TRUE(HasTip("购买成功"));
    EXPECT_EQ(Coins(), 60000 - bought.price);
    EXPECT_EQ(WarehouseCount(bought.itemId), 1);
    driver->Seconds(1.0);
    Run("expect " + std::string(kCoinUi) + "/Value text " +
        NumberFormat::NumberToDigitBit(static_cast<float>(60000 - bought.price), 1));

    // Too few coins: the reason shown, nothing paid, placed or written.
    driver->Seconds(2.0);
    auto before = SaveFiles();
    TapIn(RowShowing(refused.itemName), "BuyBtn");
    EXPECT_TRUE(HasTip("银币不足"));
    EXPECT_EQ(Coins(), 60000 - bought.price);
    EXPECT_EQ(WarehouseCount(refused.itemId), bought.itemId == refused.itemId ? 1 : 0);
    EXPECT_TRUE(Changed(before).empty());

    // A new process reads the purchase back.
    harness.Stop();
    Launch();
    EXPECT_EQ(Coins(), 60000 - bought.price);
    EXPECT_EQ(WarehouseCount(bought.itemId), 1);
}

// Rows by the task name they show.
engine::RectTransform* RowOf(const std::vector<engine::RectTransform*>& rows, const std::string& taskName) {
    for (auto* row : rows)
        if (row->Find("TaskName")->gameObject()->GetComponent<engine::Text>()->text == taskName) return row;
    return nullptr;
}

// A mouse click in a window brings its press and release in one frame; the information it opens
// must stay until a later press beside it.
TEST_F(ShopTaskPlayTest, AQuickClickOpensItemInformationThatStays) {
    PlayerProfile profile;
    profile.playerLevel = 5;
    profile.warehouseItems = {{245, 1}};
    Prepare(profile);
    auto quickClick = [&](engine::Vector2 at) {
        std::ostringstream line;
        line << at.x << " " << at.y;
        Run("pointer down " + line.str());
        Run("pointer up " + line.str());
        driver->Frames(3);
    };
    auto isInfoOpen = [&] {
        nlohmann::json dialogs = driver->State()["ui"]["dialogs"];
        return std::find(dialogs.begin(), dialogs.end(), "ItemInfoDialog") != dialogs.end();
    };
    auto firstTile = [&]() -> engine::RectTransform* {
        engine::RectTransform* found = nullptr;
        std::function<void(engine::RectTransform&)> find = [&](engine::RectTransform& r) {
            if (found || !r.gameObject()->activeInHierarchy()) return;
            if (r.gameObject()->name == "ItemEntityUI(Clone)") found = &r;
            for (int i = 0; i < r.childCount(); ++i) find(*r.GetChild(i));
        };
        if (engine::RectTransform* part = Node(std::string(kLeft) + "/WarehousePart")) find(*part);
        return found;
    };

    Run("click " + std::string(kLeft) + "/LeftPartTypeBtnParent/TabBtn1");
    std::vector<engine::RectTransform*> rows = Rows(kGoods);
    ASSERT_FALSE(rows.empty());
    quickClick(rows.front()->Find("ItemIcon")->ScreenRect().Center());
    ASSERT_TRUE(isInfoOpen()) << "the shop icon's click closed what it opened";
    // A quick tap on the information itself keeps it; one beside it closes it.
    engine::RectTransform* body = Node("MainCanvas/ItemInfoDialog(Clone)/Dialog");
    ASSERT_NE(body, nullptr);
    quickClick(body->ScreenRect().Center());
    EXPECT_TRUE(isInfoOpen());
    quickClick({5.0f, 5.0f});
    EXPECT_FALSE(isInfoOpen());

    Run("click " + std::string(kLeft) + "/LeftPartTypeBtnParent/TabBtn0");
    engine::RectTransform* tile = firstTile();
    ASSERT_NE(tile, nullptr);
    quickClick(tile->ScreenRect().Center());
    EXPECT_TRUE(isInfoOpen()) << "the warehouse tile's click closed what it opened";
    driver->Seconds(1.0);
    quickClick({5.0f, 5.0f});
    EXPECT_FALSE(isInfoOpen());
}

TEST_F(ShopTaskPlayTest, TheTaskTabPaysARewardAcceptsATaskAndSlidesToAPredecessor) {
    PlayerProfile profile;
    profile.playerLevel = 1;
    profile.playerExp = 500;
    profile.silverCoin = 1000;
    profile.tasks = {{{1, TaskStatuType::rewardable, 5}}};
    Prepare(profile);
    Run("click " + std::string(kLeft) + "/LeftPartTypeBtnParent/TabBtn3");
    Run("expect " + std::string(kLeft) + "/LeftPartTitleText text 任务");
    Run("expect " + std::string(kLeft) + "/TaskProgressText text 总进度:4%");
    Run("expect MainCanvas/MainMenuPanel/TopBar/LevelText text Lv1");
    // Rewardable first, then the two tasks its reward opens (already acceptable), locked last.
    auto rows = Rows(kTaskRows);
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(TextOf(rows[0], "TaskName"), "初次撤离");
    EXPECT_TRUE(ChildShown(rows[0], "GetRewardBtn"));
    EXPECT_EQ(TextOf(rows[1], "TaskName"), "清理守卫");
    EXPECT_EQ(TextOf(rows[2], "TaskName"), "物资搜刮");
    EXPECT_TRUE(ChildShown(rows[1], "AcceptTaskBtn") && ChildShown(rows[2], "AcceptTaskBtn"));
    EXPECT_EQ(TextOf(rows[0], "ContentText"), "在任意难度带出5个任意物品");
    EXPECT_EQ(TextOf(rows[0], "ExperienceValueText"), NumberFormat::NumberToDigitBit(800.0f, 1));
    EXPECT_EQ(TextOf(rows[0], "SilverCoinValueText"), NumberFormat::NumberToDigitBit(30000.0f, 1));

    // The reward: experience with a level-up, coins, the task gone from the list, everything saved.
    auto before = SaveFiles();
    TapIn(rows[0], "GetRewardBtn");
    EXPECT_EQ(Coins(), 31000);
    EXPECT_EQ(Records()["BasicInformation"]["playerLevel"].get<int>(), 2);
    Run("expect MainCanvas/MainMenuPanel/TopBar/LevelText text Lv2");
    rows = Rows(kTaskRows);
    EXPECT_EQ(rows.size(), 25u);
    EXPECT_EQ(RowOf(rows, "初次撤离"), nullptr);
    auto changed = Changed(before);
    EXPECT_TRUE(std::count(changed.begin(), changed.end(), "basicInformation.json") &&
                std::count(changed.begin(), changed.end(), "taskDataList.json"));

    // Accepting writes the task list alone and shows the progress.
    before = SaveFiles();
    TapIn(RowOf(rows, "清理守卫"), "AcceptTaskBtn");
    for (const std::string& name : Changed(before)) EXPECT_EQ(name.rfind("taskDataList.json", 0), 0u) << name;
    EXPECT_FALSE(Changed(before).empty());
    rows = Rows(kTaskRows);
    engine::RectTransform* accepted = RowOf(rows, "清理守卫");
    EXPECT_TRUE(ChildShown(accepted, "TipText"));
    EXPECT_EQ(TextOf(accepted, "TipText"), "0/10");
    EXPECT_FALSE(ChildShown(accepted, "AcceptTaskBtn"));

    // A locked task names its predecessor; its button brings that row to the top of the list.
    engine::RectTransform* locked = RowOf(rows, "全副武装");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(TextOf(locked, "PredecessorTaskText"), "需完成清理守卫");
    EXPECT_FALSE(ChildShown(locked, "AcceptTaskBtn") || ChildShown(locked, "GetRewardBtn"));
    TapIn(locked, "PredecessorTaskBtn");
    driver->Frames(2);
    engine::RectTransform* view = Node(std::string(kTasks) + "/ScrollView");
    EXPECT_NEAR(accepted->ScreenRect().y, view->ScreenRect().y, 2.0f);

    // A new process reads the level, the coins and the task states back.
    harness.Stop();
    Launch();
    EXPECT_EQ(Records()["BasicInformation"]["playerLevel"].get<int>(), 2);
    EXPECT_EQ(LocalStorage::Instance()->taskDataList.GetTaskStatuType(1), TaskStatuType::completed);
    EXPECT_EQ(LocalStorage::Instance()->taskDataList.GetTaskStatuType(2), TaskStatuType::inProgress);
}

// The in-raid view from the HUD's task button: paused, read-only, closed back into the running raid.
TEST_F(ShopTaskPlayTest, TheInRaidTaskViewIsReadOnlyAndPausesTheRaid) {
    PlayerProfile profile;
    profile.tasks = {{{1, TaskStatuType::rewardable, 5}, {2, TaskStatuType::inProgress, 3}}};
    Prepare(profile);
    StartRaid();
    Run("click MainCanvas/BattleUI/MapBtn");
    ASSERT_TRUE(IsShown(kRaidTasks));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Run("expect MainCanvas/TaskPanel/TotalProgressText text 总进度:4%");
    auto rows = Rows(kRaidTaskRows);
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(TextOf(rows[0], "TipText"), "已完成");
    EXPECT_EQ(TextOf(RowOf(rows, "清理守卫"), "TipText"), "3/10");
    EXPECT_EQ(TextOf(RowOf(rows, "物资搜刮"), "TipText"), "待接取");
    for (auto* row : rows) {
        EXPECT_FALSE(ChildShown(row, "AcceptTaskBtn")) << TextOf(row, "TaskName");
        EXPECT_FALSE(ChildShown(row, "GetRewardBtn")) << TextOf(row, "TaskName");
    }
    Run("click MainCanvas/TaskPanel/CloseBtn");
    EXPECT_FALSE(IsShown(kRaidTasks));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(LocalStorage::Instance()->taskDataList.GetTaskStatuType(1), TaskStatuType::rewardable);
}

// The screens at the three shapes: photographed into the build folder, their layout checked.
class ShopTaskScreensPlayTest : public ShopTaskPlayTest,
                                public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ShopTaskScreensPlayTest, TheShopTheTaskTabAndTheInRaidViewFitTheScreen) {
    auto [width, height] = GetParam();
    PlayerProfile profile;
    profile.playerLevel = 5;
    profile.tasks = {{{1, TaskStatuType::rewardable, 5}, {2, TaskStatuType::inProgress, 3}}};
    Prepare(profile, engine::BackendKind::Offscreen, width, height);
    fs::path shots = fs::path(RAID_BINARY_DIR) / "screenshots" / "shop-task";
    fs::create_directories(shots);
    auto shot = [&](const std::string& name) {
        std::string error;
        std::string file =
            (shots / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string();
        EXPECT_TRUE(driver->Screenshot(file, error)) << error;
        ScreenCheck::Expect(harness.App(), name);
    };
    Run("click " + std::string(kLeft) + "/LeftPartTypeBtnParent/TabBtn1");
    Run("click " + Filter("QualityFilter", 4));
    Run("click " + Filter("TypeFilter", 3));
    shot("shop-filtered");
    ScreenCheck::ExpectLayout(harness.App(), kShop);
    Run("click " + Filter("TypeFilter", 0));
    Run("click " + Filter("QualityFilter", 0));
    ScreenCheck::ExpectLayout(harness.App(), kShop);
    Run("click " + std::string(kLeft) + "/LeftPartTypeBtnParent/TabBtn3");
    shot("tasks");
    ScreenCheck::ExpectLayout(harness.App(), "MainCanvas/MainMenuPanel");
    StartRaid();
    Run("click MainCanvas/BattleUI/MapBtn");
    shot("raid-tasks");
    ScreenCheck::ExpectLayout(harness.App(), kRaidTasks);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopTaskScreensPlayTest,
                         testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
