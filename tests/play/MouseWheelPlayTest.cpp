// The mouse wheel over the main menu's lists: the warehouse and the shop's goods move a third of a
// view a notch under the pointer, stop at their edges, and what the player sees is read back from the
// screen. A returning player's folder, headless, fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Services/DataConfigManager.h"
#include "UI/Widget/ItemEntityUI.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "support/PlainText.h"

namespace {

constexpr const char* kLeft = "MainCanvas/MainMenuPanel/LeftPart";
constexpr const char* kWarehouseView = "MainCanvas/MainMenuPanel/LeftPart/WarehousePart/ScrollView";
constexpr const char* kGoodsView = "MainCanvas/MainMenuPanel/LeftPart/ShopPart/ScrollView";
constexpr const char* kBackpackView = "MainCanvas/MainMenuPanel/BackpackPart/ScrollView";

// One-cell items, one kind a warehouse row (five cells), sixteen rows: the usable warehouse, full.
const std::vector<int> kRowItems = {1, 2, 4, 5, 8, 12, 19, 23, 24, 25, 27, 28, 31, 35, 42, 46};

class MouseWheelPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        PlayerProfile profile;
        for (int id : kRowItems) profile.warehouseItems.emplace_back(id, 5);
        harness.OpenDataFolder("mouse-wheel");
        // Read from the interface's rectangles: nothing needs drawing.
        GameHarnessOptions options = GameHarnessOptions::Offscreen();
        options.backend = engine::BackendKind::Null;
        harness.StartFrom(profile, options);
        driver = &harness.Drive();
        Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver->Seconds(1.0);
    }
    void TearDown() override { harness.Close(); }

    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    // Notches of the wheel with the mouse over the middle of a view (down: negative), a frame to land.
    void Wheel(const std::string& view, int notches) {
        engine::Vector2 at = Node(view)->ScreenRect().Center();
        std::ostringstream line;
        line << "wheel " << (notches < 0 ? "down " : "up ") << at.x << " " << at.y << " "
             << std::abs(notches);
        Run(line.str());
        driver->Frames(2);
    }
    // How far the content's top stands above the view's top, in screen pixels.
    float Scrolled(const std::string& view) {
        engine::RectTransform* v = Node(view);
        return v->ScreenRect().y - v->Find("Content")->ScreenRect().y;
    }
    bool IsInSight(const std::string& view, const engine::Rect& r) {
        engine::Rect v = Node(view)->ScreenRect();
        return r.Center().y > v.y && r.Center().y < v.YMax();
    }
    // The warehouse rows in sight, top to bottom, by the kind of item their tiles show.
    std::vector<int> WarehouseRowsInSight() {
        std::vector<std::pair<float, int>> tiles;
        for (ItemEntityUI* tile : harness.App().GetScene().FindObjectsOfType<ItemEntityUI>()) {
            engine::RectTransform* r = tile->rectTransform();
            if (tile->itemStoreArea != ItemStoreArea::warehouseArea ||
                !tile->gameObject()->activeInHierarchy())
                continue;
            if (IsInSight(kWarehouseView, r->ScreenRect()))
                tiles.emplace_back(r->ScreenRect().y, tile->itemId);
        }
        std::sort(tiles.begin(), tiles.end());
        std::vector<int> rows;
        for (auto& [y, id] : tiles) {
            auto at = std::find(kRowItems.begin(), kRowItems.end(), id);
            int row = static_cast<int>(at - kRowItems.begin());
            if (rows.empty() || rows.back() != row) rows.push_back(row);
        }
        return rows;
    }
    // The goods' names in sight, top to bottom.
    std::vector<std::string> GoodsInSight() {
        std::vector<std::pair<float, std::string>> rows;
        engine::RectTransform* content = Node(std::string(kGoodsView) + "/Content");
        for (int i = 0; i < content->childCount(); ++i) {
            engine::RectTransform* row = content->GetChild(i);
            engine::RectTransform* name = row->Find("ItemName");
            if (!row->gameObject()->activeInHierarchy() || !name || !IsInSight(kGoodsView, row->ScreenRect()))
                continue;
            rows.emplace_back(row->ScreenRect().y, PlainText(name->GetComponent<engine::Text>()->text));
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> names;
        for (auto& [y, n] : rows) names.push_back(n);
        return names;
    }
    // The shop's whole list with no filter chosen, in table order.
    static std::vector<std::string> AllGoods() {
        std::vector<std::string> names;
        for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
            if (item.itemType == ItemType::武器 || item.itemType == ItemType::配件 ||
                item.itemType == ItemType::护甲 || item.itemType == ItemType::道具 ||
                item.itemType == ItemType::背包)
                names.push_back(item.itemName);
        return names;
    }
    static bool IsRunOf(const std::vector<int>& rows) {
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i] != rows[i - 1] + 1) return false;
        return !rows.empty();
    }

    GameHarness harness;
    engine::Driver* driver = nullptr;
};

}  // namespace

TEST_F(MouseWheelPlayTest, TheWheelScrollsTheWarehouseUnderThePointerToItsEdges) {
    Run("expect " + std::string(kLeft) + "/LeftPartTitleText text 仓库");
    std::vector<int> top = WarehouseRowsInSight();
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), 0);
    EXPECT_TRUE(IsRunOf(top));
    float third = Node(kWarehouseView)->ScreenRect().height / 3.0f;

    // Two notches down: two thirds of the view further, the first row gone, the rows below come in.
    Wheel(kWarehouseView, -2);
    EXPECT_NEAR(Scrolled(kWarehouseView), 2.0f * third, 0.5f);
    std::vector<int> lower = WarehouseRowsInSight();
    EXPECT_TRUE(IsRunOf(lower));
    EXPECT_GT(lower.front(), 0);
    EXPECT_GT(lower.back(), top.back());

    // Turning on over the backpack beside it leaves the warehouse where it is.
    float before = Scrolled(kWarehouseView);
    Wheel(kBackpackView, -3);
    EXPECT_NEAR(Scrolled(kWarehouseView), before, 0.01f);

    // Far down: the last row of items and the locked rows under it, the bottom edge on the view's.
    Wheel(kWarehouseView, -40);
    EXPECT_EQ(WarehouseRowsInSight().back(), static_cast<int>(kRowItems.size()) - 1);
    engine::RectTransform* content = Node(std::string(kWarehouseView) + "/Content");
    EXPECT_NEAR(content->ScreenRect().YMax(), Node(kWarehouseView)->ScreenRect().YMax(), 0.5f);
    // And back up to the top, which stops at the top edge.
    Wheel(kWarehouseView, 40);
    EXPECT_NEAR(Scrolled(kWarehouseView), 0.0f, 0.5f);
    EXPECT_EQ(WarehouseRowsInSight(), top);
}

TEST_F(MouseWheelPlayTest, TheWheelScrollsTheShopsGoodsThroughTheWholeList) {
    Run("click " + std::string(kLeft) + "/LeftPartTypeBtnParent/TabBtn1");
    Run("expect " + std::string(kLeft) + "/LeftPartTitleText text 商店");
    std::vector<std::string> all = AllGoods();
    std::vector<std::string> top = GoodsInSight();
    ASSERT_GE(top.size(), 2u);
    EXPECT_TRUE(std::equal(top.begin(), top.end(), all.begin()));
    float third = Node(kGoodsView)->ScreenRect().height / 3.0f;

    // Each notch a third of a view; what shows is always the next run of the list.
    for (int notch = 1; notch <= 6; ++notch) {
        Wheel(kGoodsView, -1);
        EXPECT_NEAR(Scrolled(kGoodsView), notch * third, 0.5f) << notch;
        std::vector<std::string> shown = GoodsInSight();
        ASSERT_FALSE(shown.empty()) << notch;
        auto at = std::find(all.begin(), all.end(), shown.front());
        ASSERT_NE(at, all.end()) << shown.front();
        EXPECT_TRUE(std::equal(shown.begin(), shown.end(), at)) << notch;
        if (notch == 6) {
            EXPECT_GT(at - all.begin(), 2) << "the rows first shown have left";
        }
    }
    // To the list's end (hundreds of rows): its last goods in sight, the bottom edge on the view's;
    // then back to the top.
    for (int i = 0; i < 10; ++i) Wheel(kGoodsView, -100);
    EXPECT_EQ(GoodsInSight().back(), all.back());
    EXPECT_NEAR(Node(std::string(kGoodsView) + "/Content")->ScreenRect().YMax(),
                Node(kGoodsView)->ScreenRect().YMax(), 0.5f);
    for (int i = 0; i < 10; ++i) Wheel(kGoodsView, 100);
    EXPECT_NEAR(Scrolled(kGoodsView), 0.0f, 0.5f);
    EXPECT_EQ(GoodsInSight(), top);
}
