// The inventory screens driven as a player does: the driver's click and drag on real screen positions
// of the test screen's panels, over the game's own services and tables; the live grids are read back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "Raid/StartupLoader.h"
#include "Save/LocalStorage.h"
#include "Save/MailData.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/NumberFormat.h"
#include "Tools/Util/TimeHelper.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/LoginPanel/LoginPanel.h"
#include "UI/MailDialog/MailDialog.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/DragEquipmentSlotUI.h"
#include "UI/Widget/ItemDragService.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "UI/Widget/ItemEntityUI.h"
#include "UI/Widget/ItemEntityUIPool.h"
#include "UI/Widget/LimitSizeItemUI.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scene/InventoryPanels.h"
#include "scene/InventorySampleHost.h"
#include "scene/InventorySampleScene.h"
#include "scene/SampleUiHost.h"
#include "support/GameHarness.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

// Item ids of the shipped tables used here.
enum : int {
    // The sizes noted here are width x height in cells before any turn, and the placement tests
    // calculate with them. A change of these items in the tables shows up there. The enum is
    // unscoped so that the names pass directly as int item ids.
    smg = 248,     // 武器 3 x 2
    pistol = 245,  // 武器 2 x 1
    screw = 1,     // 1 x 1, price 600
    wire = 3,      // 1 x 2
    pliers = 6,    // 2 x 1
    vest = 221,    // 防弹衣 3 x 3
    tacticalBag = 355,
    grenade = 329,  // 投掷物
    bandage = 334,
    magazine = 266,  // 配件
};

// Each test gets its own application with the sample scene. Tests set up the stored grids
// directly, act through pointer events or driver commands, and then read the result from the same
// grids, not from the picture alone.
class InventoryScreensTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("inv");
        // Input state is static and outlives a harness, so a pointer left down by an earlier test
        // must not leak into this one.
        engine::Input::Reset();
        GameHarnessOptions options;
        options.width = 1440;
        options.height = 720;
        options.build = BuildInventorySampleScene;
        // No frame may run during Start: the host's demo gear has to be switched off first, and
        // the frames below then bring up the scene without it.
        options.startFrames = 0;
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        host = InventorySampleHost::Current();
        ASSERT_NE(host, nullptr);
        host->isDemoGear = false;
        app->RunFrames(3);
        storage = GameDataStorage::Instance();
        local = LocalStorage::Instance();
        ASSERT_NE(storage, nullptr);
        // The worn bag comes first and the grid is generated after it, so that the backpack grid
        // matches this bag.
        storage->SetEquipment(EquipmentType::backpack,
                              ItemEntityData::GetItemOriginalEntityData(tacticalBag));
        storage->ReGenerateBackpackItemGridEntity();
    }
    void TearDown() override { harness.Close(); }

    GameManager& Game() { return *GameManager::Instance(); }
    SampleUiHost& Host() { return *host->host; }
    MainMenuPanel& Menu() { return *host->mainMenuPanel.Get(); }
    BackpackPanel& Part() { return *Menu().backpackPart.Get(); }

    // An assertion in a helper ends the helper and not the calling test. A failed view is reported
    // here, but the test goes on.
    void Show(const std::string& view) {
        ASSERT_TRUE(host->ShowView(view));
        app->RunFrames(2);
    }
    // The error text is cleared first, so a message streamed by a failed check belongs to the
    // latest command.
    bool Run(const std::string& line) {
        error.clear();
        return driver->RunLine(line, error);
    }
    // Formats a point as "x,y", the form in which the driver's drag command takes a screen
    // position in place of an object path.
    static std::string At(Vector2 p) {
        std::ostringstream s;
        s << p.x << "," << p.y;
        return s.str();
    }

    // The backpack is the one area with two views: the menu draws it in its own part, other game
    // states in the separate backpack panel. Areas without a view here, such as the bullet
    // carrier, give nullptr.
    ItemEntityGridUI* ViewOf(ItemStoreArea area) {
        switch (area) {
            case ItemStoreArea::warehouseArea:
                return Menu().warehouseItemEntityGridUI.Get();
            case ItemStoreArea::backpackArea:
                return (Game().gameState() == GameState::mainMenu ? Part() : *host->backpackPanel.Get())
                    .backpackItemEntityGridUI.Get();
            case ItemStoreArea::weaponArea:
                return Part().weaponItemEntityGridUI.Get();
            case ItemStoreArea::safeBoxArea:
                return Part().safeBoxItemEntityGridUI.Get();
            case ItemStoreArea::searchArea:
                return host->searchPanel.Get()->searchItemEntityGridUI.Get();
            default:
                return nullptr;
        }
    }
    // Scrolls the view's scroll list so that a point of it shows in the middle.
    void Reveal(RectTransform& target) {
        // Walks up to the nearest scroll list and stops there. A target without one stays where it
        // is.
        for (RectTransform* r = target.parent(); r; r = r->parent())
            if (auto* scroll = r->GetComponent<engine::ScrollRect>()) {
                RectTransform* content = scroll->content.Get();
                float scale = r->GetCanvas()->scaleFactor();
                // Screen rectangles are in pixels while the content moves in canvas units, hence
                // the division by the scale. A difference of 120 pixels at a scale of 1.5 shifts
                // the content by 80 units.
                float delta = (target.ScreenRect().Center().y - r->ScreenRect().Center().y) / scale;
                scroll->SetContentAnchoredPosition(content->anchoredPosition + Vector2{0.0f, delta});
                return;
            }
    }
    // The first tile with this item id wins, so a test that holds several of one item cannot pick
    // a certain one this way. A missing view is treated like an empty one.
    ItemEntityUI* TileOf(ItemStoreArea area, int itemId) {
        ItemEntityGridUI* view = ViewOf(area);
        RectTransform* tiles = view ? view->itemEnityGridView.Get() : nullptr;
        for (int i = 0; tiles && i < tiles->childCount(); ++i)
            if (auto* t = tiles->GetChild(i)->GetComponent<ItemEntityUI>(); t && t->itemId == itemId)
                return t;
        return nullptr;
    }
    Vector2 TileCentre(ItemStoreArea area, int itemId) {
        ItemEntityUI* tile = TileOf(area, itemId);
        EXPECT_NE(tile, nullptr) << "no tile of " << itemId;
        // Scroll first, then measure: the position is taken after the tile has moved. For the same
        // reason a point read earlier goes stale once another tile or cell of the same list is
        // revealed.
        if (tile) Reveal(*tile->rectTransform());
        return tile ? tile->rectTransform()->ScreenRect().Center() : Vector2{};
    }
    Vector2 CellCentre(ItemStoreArea area, int x, int y) {
        ItemEntityGridUI* view = ViewOf(area);
        int width = view->itemGridEntity->widthCellCount;
        // Cells are numbered row by row. In the warehouse, which is five cells wide, (1, 1) is
        // cell 1 + 5 * 1 = 6.
        engine::GameObject* cell = view->GetActiveCellUI(x + width * y);
        EXPECT_NE(cell, nullptr);
        if (cell) Reveal(*RectTransform::Of(cell));
        return cell ? RectTransform::Of(cell)->ScreenRect().Center() : Vector2{};
    }
    // For fixed elements such as headers, plates and drop targets. It does not scroll, unlike the
    // tile and cell helpers above.
    Vector2 CentreOf(const std::string& path) {
        RectTransform* r = engine::UiSystem::Current()->FindRect(path);
        EXPECT_NE(r, nullptr) << path;
        return r ? r->ScreenRect().Center() : Vector2{};
    }
    // Writes to the stored grid directly, past the interface. Call it before Show, or follow it
    // with Redraw, so that a tile exists to point at. The result is false when the item cannot be
    // placed, so callers assert it.
    bool Put(ItemStoreArea area, int itemId, int x, int y, bool isRotate = false) {
        return storage->GetItemGridEntity(area)->AddItem(
            itemId, isRotate, Vector2Int(x, y), ItemEntityData::GetItemOriginalEntityData(itemId), false);
    }
    int Count(ItemStoreArea area, int itemId) {
        return storage->GetItemGridEntity(area)->GetItemCount(itemId);
    }
    // Returns the grid's own entry, or null when the item is not there. Changing its item state
    // changes the stored item, which tests use to set a durability.
    std::shared_ptr<ItemStoreData> Entry(ItemStoreArea area, int itemId) {
        return storage->GetItemGridEntity(area)->GetFirstFoundItemStoreData(itemId);
    }
    void Redraw() {
        // Needed after a test has changed a grid or a read-only flag by hand, so that the tiles
        // agree with the data before a pointer is aimed at them.
        InventoryScreens::Instance()->Flush();
        app->RunFrames(1);
    }
    // Drags with the pointer held over a point for a few frames on the way.
    void DragVia(Vector2 from, Vector2 via, Vector2 to) {
        // Press, moves and release each get frames of their own, as the drag has to be seen
        // starting, passing and ending.
        engine::Input::QueuePointer(-1, engine::PointerKind::Down, from);
        app->RunFrames(1);
        // The last step has a factor of 1, so the pointer stands exactly on the middle point
        // before it moves on. A preview shown there is what the later drop can fall back on.
        for (int i = 1; i <= 6; ++i) {
            engine::Input::QueuePointer(-1, engine::PointerKind::Move, Vector2::Lerp(from, via, i / 6.0f));
            app->RunFrames(1);
        }
        for (int i = 1; i <= 6; ++i) {
            engine::Input::QueuePointer(-1, engine::PointerKind::Move, Vector2::Lerp(via, to, i / 6.0f));
            app->RunFrames(1);
        }
        engine::Input::QueuePointer(-1, engine::PointerKind::Up, to);
        app->RunFrames(2);
    }
    void Tap(Vector2 p) {
        // Both events are queued before a frame runs, so a tap takes two frames in all. Two taps
        // in a row therefore fall close enough together to count as a double tap.
        engine::Input::QueuePointer(-1, engine::PointerKind::Down, p);
        engine::Input::QueuePointer(-1, engine::PointerKind::Up, p, 1);
        app->RunFrames(2);
    }

    GameHarness harness;
    // The pointers below are borrowed from the harness, the scene and the game's singletons. SetUp
    // fills them, and they are not to be used after TearDown has closed the harness.
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    InventorySampleHost* host = nullptr;
    GameDataStorage* storage = nullptr;
    LocalStorage* local = nullptr;
    std::string error;
};

}  // namespace

TEST_F(InventoryScreensTest, TilesArePlacedByTheirCentreWithTurnedSizesAndShowDurability) {
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, smg, 1, 0, true));  // 3 x 2 turned: 2 wide, 3 high
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, pliers, 0, 4));
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, vest, 2, 4));
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, grenade, 0, 5));
    // Set before the menu is shown, so the first drawing already has the worn value. The maximum
    // stays at its original 30.
    Entry(ItemStoreArea::warehouseArea, vest)->itemEntityData->durability = 12;
    Show("menu");
    struct Case {
        int itemId;
        Vector2 size;
        float rotation;
        Vector2 centre;
    };
    // A cell step is 162 and a tile is 8 larger than its cells: three cells give 3 * 162 + 8 =
    // 494, two 332, one 170. The turned weapon keeps its unturned size and is rotated instead, so
    // its centre uses the swapped halves: 166 across and 247 down from cell (1, 0). The vertical
    // axis points down with negative values.
    const Case cases[] = {
        {smg, {494.0f, 332.0f}, -90.0f, {162.0f + 166.0f, -247.0f}},
        {pliers, {332.0f, 170.0f}, 0.0f, {166.0f, -162.0f * 4 - 85.0f}},
        {vest, {494.0f, 494.0f}, 0.0f, {324.0f + 247.0f, -162.0f * 4 - 247.0f}},
    };
    for (const Case& c : cases) {
        ItemEntityUI* tile = TileOf(ItemStoreArea::warehouseArea, c.itemId);
        ASSERT_NE(tile, nullptr) << c.itemId;
        EXPECT_EQ(tile->rectTransform()->Size(), c.size) << c.itemId;
        EXPECT_EQ(tile->rectTransform()->rotation, c.rotation) << c.itemId;
        EXPECT_EQ(tile->rectTransform()->anchoredPosition, c.centre) << c.itemId;
        EXPECT_EQ(tile->gameObject()->tag, "ItemEntity");
    }
    // On screen the turned tile covers 2 x 3 cells from cell (1, 0).
    engine::Rect turned = TileOf(ItemStoreArea::warehouseArea, smg)->rectTransform()->ScreenRect();
    // The middle between the centres of two opposite corner cells is the middle of the block they
    // span, here two columns and three rows.
    Vector2 firstCell = CellCentre(ItemStoreArea::warehouseArea, 1, 0);
    Vector2 lastCell = CellCentre(ItemStoreArea::warehouseArea, 2, 2);
    EXPECT_NEAR(turned.Center().x, (firstCell.x + lastCell.x) / 2.0f, 0.5f);
    EXPECT_NEAR(turned.Center().y, (firstCell.y + lastCell.y) / 2.0f, 0.5f);
    EXPECT_EQ(TileOf(ItemStoreArea::warehouseArea, vest)->durabilityText.Get()->text, "12/30");
    // A grenade has no durability to print, so the text is empty, while the slider object itself
    // stays on.
    EXPECT_EQ(TileOf(ItemStoreArea::warehouseArea, grenade)->durabilityText.Get()->text, "");
    EXPECT_TRUE(
        TileOf(ItemStoreArea::warehouseArea, grenade)->durabilitySlider.Get()->gameObject()->activeSelf());
    // Shows that the lookup finds nothing for an item that was not put in, so the checks above
    // cannot pass on a stray tile.
    EXPECT_FALSE(TileOf(ItemStoreArea::warehouseArea, screw));
}

TEST_F(InventoryScreensTest, ATapOpensItemInformationWithRepairAndTheRepairCostsCoins) {
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, vest, 0, 0));
    // This is the state object of the stored item itself, not a copy, so the checks after the
    // click read what the repair did to it.
    auto state = Entry(ItemStoreArea::warehouseArea, vest)->itemEntityData;
    state->durability = 10;
    Show("menu");
    int64_t coins = local->basicInformation.silverCoin;
    const std::string dialog = "MainCanvas/ItemInfoDialog(Clone)";
    const std::string repair = dialog + "/Dialog/Layout/RepairSilverCoin/RepairBtn";
    Tap(TileCentre(ItemStoreArea::warehouseArea, vest));
    ASSERT_TRUE(Run("expect " + dialog + " active true")) << error;
    EXPECT_TRUE(Run("expect " + repair + " active true")) << error;
    // Asked for before the click, because the repair changes the state from which the price is
    // worked out.
    int price = storage->GetItemRepairPrice(state);
    EXPECT_TRUE(Run("expect " + dialog + "/Dialog/Layout/RepairSilverCoin/ValueText text " +
                    NumberFormat::NumberToDigitBit(static_cast<float>(price), 0)))
        << error;
    ASSERT_TRUE(Run("click " + repair)) << error;
    EXPECT_EQ(local->basicInformation.silverCoin, coins - price);
    // The maximum falls from 30 to 29 and the durability is filled up to the new maximum, not to
    // the old one.
    EXPECT_EQ(state->maxDurability, 29) << "a repair costs the armour its repair loss of maximum";
    EXPECT_EQ(state->durability, 29);
    EXPECT_TRUE(Run("expect " + dialog + " active false")) << error;
    // Without the coins nothing changes and the player is told.
    state->durability = 3;
    local->basicInformation.silverCoin = 0;
    // Half a second keeps the next tap from being joined with the earlier one, which would move
    // the vest instead of opening its information.
    app->RunFrames(30);
    Tap(TileCentre(ItemStoreArea::warehouseArea, vest));
    ASSERT_TRUE(Run("click " + repair)) << error;
    EXPECT_TRUE(Host().HasTip("砂砂币不足"));
    // The refusal must come before any change: the worn value stays at 3.
    EXPECT_EQ(state->durability, 3);
    // In a raid there is no repair button.
    Game().PutInState(GameState::battle);
    app->RunFrames(30);
    Tap(TileCentre(ItemStoreArea::warehouseArea, vest));
    ASSERT_TRUE(Run("expect " + dialog + " active true")) << error;
    EXPECT_TRUE(Run("expect " + repair + " active false")) << error;
}

TEST_F(InventoryScreensTest, DoubleTapsTransferByAreaAndStateTimedInRealTime) {
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, screw, 0, 0));
    Show("menu");
    // Warehouse to the player.
    Vector2 at = TileCentre(ItemStoreArea::warehouseArea, screw);
    // The second tap goes to the same point with no frames in between, so the pair counts as a
    // double tap.
    Tap(at);
    Tap(at);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, screw), 0);
    // The item may land in the safe box or in the backpack, so the two are added up here and the
    // next line finds out which one took it.
    EXPECT_EQ(Count(ItemStoreArea::safeBoxArea, screw) + Count(ItemStoreArea::backpackArea, screw), 1);
    ItemStoreArea carried =
        Count(ItemStoreArea::safeBoxArea, screw) ? ItemStoreArea::safeBoxArea : ItemStoreArea::backpackArea;
    // In a raid a carried item stays put on a double tap.
    Game().PutInState(GameState::battle);
    // Lets the double tap window pass, so that the taps of the raid part start afresh.
    app->RunFrames(30);
    Vector2 carriedAt = TileCentre(carried, screw);
    Tap(carriedAt);
    Tap(carriedAt);
    EXPECT_EQ(Count(carried, screw), 1);
    // Back in the menu it goes to the warehouse.
    Game().PutInState(GameState::mainMenu);
    app->RunFrames(30);
    // The earlier point can be used again because the refused transfer left the tile in place.
    Tap(carriedAt);
    Tap(carriedAt);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, screw), 1);
    // Paused, the game clock stands; two taps half a real second apart are still two taps.
    app->RunFrames(30);
    // With the scale at 0 the game time between the two taps is zero. A timer on that clock would
    // see a double tap and carry the screw away, so the gap has to be measured in real time.
    engine::Time::SetTimeScale(0.0f);
    Vector2 back = TileCentre(ItemStoreArea::warehouseArea, screw);
    Tap(back);
    app->RunFrames(30);
    Tap(back);
    // Restored before the check, since the scale is engine-wide and should not stay at 0 for what
    // runs afterwards.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, screw), 1) << "a pause must not join two taps";
}

TEST_F(InventoryScreensTest, DragsReachEveryTargetOfTheHitTable) {
    // The four items do not overlap: the wire reaches down to (1, 1), the pliers cover (2, 0) and
    // (3, 0), and the pistol lies in row 2.
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, screw, 0, 0));
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, wire, 1, 0));
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, pliers, 2, 0));
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, pistol, 0, 2));
    Show("menu");

    // Onto a backpack cell.
    ASSERT_TRUE(Run("drag " + At(TileCentre(ItemStoreArea::warehouseArea, screw)) + " " +
                    At(CellCentre(ItemStoreArea::backpackArea, 1, 1))))
        << error;
    auto placed = Entry(ItemStoreArea::backpackArea, screw);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->indexX, 1);
    EXPECT_EQ(placed->indexY, 1);

    // Over a cell, then off the cells onto the panel background: it lands where the grey was.
    Vector2 background = CentreOf("MainCanvas/MainMenuPanel/BackpackPart/Header");
    // The weapon grid accepts no material, so no valid preview is left behind there, and the
    // release over the header has nowhere to put the wire.
    DragVia(TileCentre(ItemStoreArea::warehouseArea, wire), CellCentre(ItemStoreArea::weaponArea, 1, 1),
            background);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, wire), 1) << "a material is refused by the weapon grid";
    // This time the pointer passes a cell that accepts the item, and the release 150 pixels to the
    // right has to use that last preview in column 4.
    Vector2 bagCell = CellCentre(ItemStoreArea::backpackArea, 4, 1);
    // Off the cells to the frame's free right side, crossing no other cell on the way.
    DragVia(TileCentre(ItemStoreArea::warehouseArea, wire), bagCell, bagCell + Vector2{150.0f, 0.0f});
    ASSERT_NE(Entry(ItemStoreArea::backpackArea, wire), nullptr);
    EXPECT_EQ(Entry(ItemStoreArea::backpackArea, wire)->indexX, 4);

    // The drop targets replace the tabs only during a drag; sell adds the price.
    int64_t coins = local->basicInformation.silverCoin;
    Vector2 from = TileCentre(ItemStoreArea::warehouseArea, pliers);
    engine::Input::QueuePointer(-1, engine::PointerKind::Down, from);
    app->RunFrames(1);
    // A short move turns the press into a drag. It needs a frame of its own, because the drop
    // targets appear with the drag and can be hit only from then on.
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, from + Vector2{40.0f, 0.0f});
    app->RunFrames(1);
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView active true")) << error;
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel/LeftPart/LeftPartTypeBtnParent active false")) << error;
    // Looked up after the drag has started, while the targets are in place of the tabs.
    Vector2 sell = CentreOf("MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView/SellTarget");
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, sell);
    app->RunFrames(1);
    engine::Input::QueuePointer(-1, engine::PointerKind::Up, sell);
    app->RunFrames(2);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, pliers), 0);
    // The sale pays the item's price from the tables, on top of the amount noted before the drag.
    EXPECT_EQ(local->basicInformation.silverCoin,
              coins + DataConfigManager::Instance()->GetItemConfig(pliers)->price);
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel/LeftPart/LeftPartTypeBtnParent active true")) << error;

    // Trash: gone, no coins.
    coins = local->basicInformation.silverCoin;
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, pliers, 2, 0));
    // The new pliers were written into the grid directly, so their tile has to be drawn before it
    // can be grabbed.
    Redraw();
    from = TileCentre(ItemStoreArea::warehouseArea, pliers);
    engine::Input::QueuePointer(-1, engine::PointerKind::Down, from);
    app->RunFrames(1);
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, from + Vector2{40.0f, 0.0f});
    app->RunFrames(1);
    Vector2 trash = CentreOf("MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView/TrashTarget");
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, trash);
    app->RunFrames(1);
    engine::Input::QueuePointer(-1, engine::PointerKind::Up, trash);
    app->RunFrames(2);
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, pliers), 0);
    // The count taken just before this drag has to stand: trash removes the item exactly as a sale
    // does, but pays nothing.
    EXPECT_EQ(local->basicInformation.silverCoin, coins);

    // Rotate, then a cell: the pistol lies turned.
    from = TileCentre(ItemStoreArea::warehouseArea, pistol);
    engine::Input::QueuePointer(-1, engine::PointerKind::Down, from);
    app->RunFrames(1);
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, from + Vector2{40.0f, 0.0f});
    app->RunFrames(1);
    Vector2 rotate = CentreOf("MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView/RotateTarget");
    // The pointer keeps moving one pixel at a time for five frames without leaving the target, so
    // the turn has to depend on entering it and not on each move.
    for (int i = 0; i < 5; ++i) {
        engine::Input::QueuePointer(-1, engine::PointerKind::Move,
                                    rotate + Vector2{static_cast<float>(i), 0.0f});
        app->RunFrames(1);
    }
    // Column 4 is the last of the warehouse's five. Turned, the pistol is one cell wide and two
    // high and fits there; unturned it would need a column 5.
    Vector2 cell = CellCentre(ItemStoreArea::warehouseArea, 4, 4);
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, cell);
    app->RunFrames(1);
    engine::Input::QueuePointer(-1, engine::PointerKind::Up, cell);
    app->RunFrames(2);
    auto turned = Entry(ItemStoreArea::warehouseArea, pistol);
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotate) << "staying over the rotate target turns the tile once";
    EXPECT_EQ(turned->indexX, 4);

    // A drop with no preview (straight onto the background) puts it back.
    ASSERT_TRUE(Run("drag " + At(TileCentre(ItemStoreArea::warehouseArea, pistol)) + " " + At(background)))
        << error;
    // Both the place and the turn are restored, so a failed drop must remember the item's rotation
    // as well as its cell.
    EXPECT_EQ(Entry(ItemStoreArea::warehouseArea, pistol)->indexX, 4);
    EXPECT_TRUE(Entry(ItemStoreArea::warehouseArea, pistol)->isRotate);
}

TEST_F(InventoryScreensTest, PlatesLiftWearAndRefuse) {
    int helmet = 0;
    // The helmet is looked up in the item tables instead of being named by id. The first one that
    // has the armour type and belongs to the helmet slot will do.
    for (const auto& item : DataConfigManager::Instance()->itemConfigs)
        if (item.itemType == ItemType::护甲 &&
            ItemEntityManager::GetEquipmentType(item.itemId) == EquipmentType::helmet) {
            helmet = item.itemId;
            break;
        }
    ASSERT_NE(helmet, 0);
    // Worn before the menu is shown, so the plate already has a piece to drag. The screw below
    // goes into the backpack for the last part of the test.
    storage->SetEquipment(EquipmentType::helmet, ItemEntityData::GetItemOriginalEntityData(helmet));
    ASSERT_TRUE(Put(ItemStoreArea::backpackArea, screw, 0, 0));
    Show("menu");
    const std::string plates = "MainCanvas/MainMenuPanel/BackpackPart/";

    // A helmet off its plate into the warehouse.
    ASSERT_TRUE(Run("drag " + plates + "HelmetPlate/DragEquipmentUI " +
                    At(CellCentre(ItemStoreArea::warehouseArea, 2, 2))))
        << error;
    // The slot must be empty and the warehouse must hold exactly one, so the piece has moved and
    // was not copied.
    EXPECT_FALSE(storage->helmetSlot->IsValidData());
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, helmet), 1);
    // The stored item must have lost its temporary mark once the drop has settled.
    EXPECT_FALSE(Entry(ItemStoreArea::warehouseArea, helmet)->itemEntityData->isTemp);
    // And back onto the plate.
    ASSERT_TRUE(
        Run("drag " + At(TileCentre(ItemStoreArea::warehouseArea, helmet)) + " " + plates + "HelmetPlate"))
        << error;
    EXPECT_TRUE(storage->helmetSlot->IsValidData());
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, helmet), 0);

    // A second helmet no better than the worn one goes back where it came from, even dropped on the plate.
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, helmet, 0, 0));
    Redraw();
    ASSERT_TRUE(
        Run("drag " + At(TileCentre(ItemStoreArea::warehouseArea, helmet)) + " " + plates + "HelmetPlate"))
        << error;
    // Both helmets have the same id, so the slot alone could not tell a swap from a refusal by its
    // item. The count shows that one of them is still in the warehouse.
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, helmet), 1);
    EXPECT_EQ(storage->helmetSlot->GetItemEntityData()->itemId, helmet);

    // The worn backpack dropped on the trash: its contents go to the warehouse first.
    Vector2 bag = CentreOf(plates + "BackpackPlate/DragEquipmentUI");
    Vector2 trash = CentreOf("MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView/TrashTarget");
    engine::Input::QueuePointer(-1, engine::PointerKind::Down, bag);
    app->RunFrames(1);
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, bag + Vector2{30.0f, 0.0f});
    // The drag has to be under way before the trash target can be measured, which is why its
    // centre is read again below.
    app->RunFrames(2);
    trash = CentreOf("MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView/TrashTarget");
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, trash);
    app->RunFrames(2);
    engine::Input::QueuePointer(-1, engine::PointerKind::Up, trash);
    app->RunFrames(3);
    EXPECT_FALSE(storage->backpackSlot->IsValidData());
    // The screw from the start of the test was in this bag. The warehouse must have it now,
    // although the bag itself is gone.
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, screw), 1) << "the trashed backpack's contents are kept";
}

TEST_F(InventoryScreensTest, InARaidTheBackpackPlateRefusesAndAClosingPanelEndsThePlateDrag) {
    int helmet = 0;
    for (const auto& item : DataConfigManager::Instance()->itemConfigs)
        if (ItemEntityManager::GetEquipmentType(item.itemId) == EquipmentType::helmet) {
            helmet = item.itemId;
            break;
        }
    storage->SetEquipment(EquipmentType::helmet, ItemEntityData::GetItemOriginalEntityData(helmet));
    // This view is a raid view with its own backpack panel, so the plates are found directly under
    // BackpackPanel and not inside the menu.
    Show("search");
    const std::string plates = "MainCanvas/BackpackPanel/";
    // The drop point is of no matter here: the worn bag may not leave its plate during a raid, and
    // the player is told why.
    ASSERT_TRUE(Run("drag " + plates + "BackpackPlate/DragEquipmentUI " + At(CentreOf(plates + "Header"))))
        << error;
    EXPECT_TRUE(Host().HasTip("对局过程中无法更改背包"));
    EXPECT_TRUE(storage->backpackSlot->IsValidData());

    // An encounter closes the panel while the helmet is in the air: it goes back on.
    Vector2 plate = CentreOf(plates + "HelmetPlate/DragEquipmentUI");
    engine::Input::QueuePointer(-1, engine::PointerKind::Down, plate);
    app->RunFrames(1);
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, plate + Vector2{60.0f, 0.0f});
    app->RunFrames(2);
    // Lifting empties the slot at once, so during the drag the piece exists in the drag alone.
    // That is what makes a closing panel dangerous for it.
    ASSERT_FALSE(storage->helmetSlot->IsValidData()) << "the piece has left its plate";
    InventoryScreens::Instance()->EncounterEnemy();
    // 45 frames give the panel three quarters of a second to close, with the pointer still held
    // down.
    app->RunFrames(45);
    EXPECT_FALSE(host->backpackPanel.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(storage->helmetSlot->IsValidData()) << "no piece is lost to a closing panel";
    // The closing must also end the drag in the service, or a later release could place the piece
    // a second time.
    EXPECT_EQ(ItemDragService::Instance()->ActiveDragCount(), 0);
    // The late release finds no drag to finish. The helmet has to stay on its plate.
    engine::Input::QueuePointer(-1, engine::PointerKind::Up, plate);
    app->RunFrames(2);
    EXPECT_TRUE(storage->helmetSlot->IsValidData());
    EXPECT_TRUE(Host().HasTip("遭遇战！"));
}

TEST_F(InventoryScreensTest, ReadOnlyPlatesAndViewsNeitherDragNorTransfer) {
    storage->SetEquipment(EquipmentType::armor, ItemEntityData::GetItemOriginalEntityData(vest));
    ASSERT_TRUE(Put(ItemStoreArea::warehouseArea, screw, 0, 0));
    Show("menu");
    DragEquipmentSlotUI* plate = Part().PlateOf(ItemStoreArea::armorSlotArea);
    // The two flags cover the two sources used below: the plate for the worn vest and the
    // warehouse view for the screw.
    plate->isReadOnly = true;
    Menu().warehouseItemEntityGridUI.Get()->isReadOnly = true;
    Redraw();
    ASSERT_TRUE(Run("drag MainCanvas/MainMenuPanel/BackpackPart/ArmorPlate/DragEquipmentUI " +
                    At(CellCentre(ItemStoreArea::warehouseArea, 3, 3))))
        << error;
    EXPECT_TRUE(storage->armorSlot->IsValidData());
    // The vest is still worn, so a tile of it in the warehouse would be a duplicate.
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, vest), 0) << "no free copy";
    Vector2 at = TileCentre(ItemStoreArea::warehouseArea, screw);
    Tap(at);
    Tap(at);
    // After the double tap a plain drag is tried as well, because the two take different ways to a
    // transfer and both have to respect the flag.
    ASSERT_TRUE(Run("drag " + At(at) + " " + At(CellCentre(ItemStoreArea::backpackArea, 0, 0)))) << error;
    EXPECT_EQ(Count(ItemStoreArea::warehouseArea, screw), 1);
}

TEST_F(InventoryScreensTest, TheTrainingRoomPanelTakesDragsAsInARaid) {
    Show("training");
    ASSERT_EQ(Game().gameState(), GameState::trainingRoom);
    // Quick search must be chosen before the container is opened, so that its items are uncovered
    // and can be dragged after the short wait.
    Game().ChooseQuickSearch(true);
    host->OpenDemoSearch();
    app->RunFrames(30);
    auto& search = storage->searchItemGridEntity->itemStoreDatas;
    // front() on an empty list is undefined, so the test has to stop here if the container came
    // out empty.
    ASSERT_FALSE(search.empty());
    // The id is copied out, because the drag removes the entry from this very list.
    int itemId = search.front()->itemId;
    ASSERT_TRUE(Run("drag " + At(TileCentre(ItemStoreArea::searchArea, itemId)) + " " +
                    At(CellCentre(ItemStoreArea::backpackArea, 0, 0))))
        << error;
    EXPECT_EQ(Count(ItemStoreArea::backpackArea, itemId), 1);
}

TEST_F(InventoryScreensTest, SafeBoxLabelsAndTrialTextFollowLevelAndTrials) {
    struct Case {
        int level;
        int trials;
        std::vector<std::string> labels;
        std::string text;
        bool isButton;
    };
    // The largest safe box has 12 cells. At level 20 seven labels are left, so 5 cells are open;
    // with trials 9 are open, which leaves the last three labels; level 61 opens the full 12. The
    // labels rise in steps of six levels, and the button is offered only without trials and below
    // the full size.
    const Case cases[] = {
        {20, 0, {"Lv25", "Lv31", "Lv37", "Lv43", "Lv49", "Lv55", "Lv61"}, "看广告获得3局9格保险试用权", true},
        {20, 2, {"Lv49", "Lv55", "Lv61"}, "当前剩余2局9格保险试用权", false},
        {61, 0, {}, "当前保险已是12格（最大容量）", false},
    };
    for (const Case& c : cases) {
        local->basicInformation.playerLevel = c.level;
        local->basicInformation.residueUseExtendSafeBoxGameCount = c.trials;
        // The grid takes its size from the level and the trials when it is generated, so it has to
        // be built again after they change and before the menu draws it.
        storage->ReGenerateSafeBoxItemGridEntity();
        Show("menu");
        std::vector<std::string> shown;
        RectTransform* labels = Part().safeBoxUnlockTextView.Get();
        for (int i = 0; i < labels->childCount(); ++i) {
            RectTransform* label = labels->GetChild(i);
            // Unused labels stay in the list but are switched off, so the shown ones alone are
            // compared, in their order.
            if (label->gameObject()->activeSelf()) shown.push_back(label->GetComponent<engine::Text>()->text);
        }
        EXPECT_EQ(shown, c.labels) << c.level << "/" << c.trials;
        EXPECT_EQ(Part().tryExtendSafeBoxText.Get()->text, c.text);
        EXPECT_EQ(Part().tryExtendSafeBoxBtn.Get()->gameObject()->activeSelf(), c.isButton);
    }
    // At level 20 without trials the first label stands on cell 5.
    local->basicInformation.playerLevel = 20;
    local->basicInformation.residueUseExtendSafeBoxGameCount = 0;
    storage->ReGenerateSafeBoxItemGridEntity();
    Show("menu");
    RectTransform* first = nullptr;
    RectTransform* labels = Part().safeBoxUnlockTextView.Get();
    for (int i = 0; i < labels->childCount() && !first; ++i)
        if (labels->GetChild(i)->gameObject()->activeSelf()) first = labels->GetChild(i);
    ASSERT_NE(first, nullptr);
    // Cell 5 is the first locked one after the open cells 0 to 4. In a box three cells wide it is
    // (2, 1), since 2 + 3 * 1 = 5.
    EXPECT_NEAR(first->ScreenRect().Center().x, CellCentre(ItemStoreArea::safeBoxArea, 2, 1).x, 0.5f);
    EXPECT_NEAR(first->ScreenRect().Center().y, CellCentre(ItemStoreArea::safeBoxArea, 2, 1).y, 0.5f);
    // The trial button opens nine cells for three raids.
    Part().tryExtendSafeBoxBtn.Get()->GetComponent<engine::Button>()->Press();
    // The press alone grants the three raids and resizes the grid: the test does not call the
    // regeneration itself here.
    EXPECT_EQ(local->basicInformation.residueUseExtendSafeBoxGameCount, 3);
    EXPECT_EQ(storage->safeBoxItemGridEntity->GetCellCount(), 9);
}

TEST_F(InventoryScreensTest, WarehouseCellsAndLabelFollowLevelAndExtensions) {
    local->basicInformation.playerLevel = 10;
    local->basicInformation.realExtensionCount = 0;
    // Run after the count has been reset and before the grid is generated, so that the size below
    // follows from a checked count.
    local->basicInformation.CheckRealExtensionCount();
    storage->ReGenerateWarehouseItemGridEntity();
    Show("menu");
    // 110 cells are 22 rows of five. The click below adds ten cells, which is two more rows, and
    // the level in the label moves on from 13 to 16.
    EXPECT_EQ(storage->warehouseItemGridEntity->GetCellCount(), 110);
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel/LeftPart/WarehousePart/UnLockCellText text Lv13解锁/"))
        << error;
    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/LeftPart/WarehousePart/UnlockWarehouseCellBtn")) << error;
    EXPECT_EQ(storage->warehouseItemGridEntity->GetCellCount(), 120);
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel/LeftPart/WarehousePart/UnLockCellText text Lv16解锁/"))
        << error;
    // Every grid cell has one shown cell object; locked rows look locked.
    ItemEntityGridUI* view = ViewOf(ItemStoreArea::warehouseArea);
    // Read after the click, because the extension changes the height of the grid.
    int w = storage->warehouseItemGridEntity->widthCellCount,
        h = storage->warehouseItemGridEntity->heightCellCount;
    // The last cell has an object and the index right after it has none, so the view neither lacks
    // a cell nor keeps one too many.
    EXPECT_NE(view->GetActiveCellUI(w * h - 1), nullptr);
    EXPECT_EQ(view->GetActiveCellUI(w * h), nullptr);
    // The view follows the same measure as the tiles: five columns of 162 plus 8 make 818, and the
    // height grows with the rows.
    EXPECT_EQ(view->rectTransform()->Size(), (Vector2{5 * 162.0f + 8.0f, h * 162.0f + 8.0f}));
    // Far beyond the limit of extensions, so the click has to be refused with a tip.
    local->basicInformation.realExtensionCount = 1000;
    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/LeftPart/WarehousePart/UnlockWarehouseCellBtn")) << error;
    EXPECT_TRUE(Host().HasTip("已达看广告扩容最大次数"));
}

TEST_F(InventoryScreensTest, AWarehouseBuiltAgainDrawsWithTheKeptTilesAndNoObjectPerCell) {
    // The extensions give the warehouse room for the ten items below.
    local->basicInformation.realExtensionCount = 40;
    storage->ReGenerateWarehouseItemGridEntity();
    int placed = 0;
    for (int id : {screw, wire, pliers, screw, wire, pliers, screw, wire, pistol, smg})
        if (storage->warehouseItemGridEntity->TryAddItem(id, ItemEntityData::GetItemOriginalEntityData(id),
                                                         false))
            ++placed;
    // The later comparisons count tiles against this number, so each of the ten has to have found
    // a place.
    ASSERT_EQ(placed, 10);
    Show("menu");
    auto* pool = ItemEntityUIPool::Instance();
    ASSERT_NE(pool, nullptr);
    RectTransform* root = Menu().rectTransform()->parent();
    // Counts the tiles that are really visible, including the state of their parents, so that
    // tiles resting in the pool or under a hidden panel do not count.
    auto shownTiles = [](WarehousePart* part) {
        int n = 0;
        for (ItemEntityUI* t : part->gameObject()->GetComponentsInChildren<ItemEntityUI>(false))
            n += t->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    };
    // A second warehouse panel beside the menu's own, built on the same parent and drawing the
    // same stored grid.
    WarehousePart* first = InventoryPanels::BuildWarehousePanel(*root);
    first->RenderWarehousePart();
    app->RunFrames(1);
    EXPECT_EQ(shownTiles(first), placed);
    // The number of tiles made so far is the mark against which the rebuilt panel is measured.
    int made = pool->CreatedCount();
    ItemEntityGridUI* view = first->warehouseItemEntityGridUI.Get();
    EXPECT_EQ(view->ShownCellCount(), storage->warehouseItemGridEntity->widthCellCount *
                                          storage->warehouseItemGridEntity->heightCellCount);
    EXPECT_EQ(view->cellGridView.Get()->childCount(), 1) << "the template only: the cells are one element";
    engine::GameObject::Destroy(first->gameObject());
    // The frame lets the destruction finish, so that the tiles of the first panel are free before
    // the next one asks for them.
    app->RunFrames(1);

    WarehousePart* again = InventoryPanels::BuildWarehousePanel(*root);
    again->RenderWarehousePart();
    app->RunFrames(1);
    EXPECT_EQ(shownTiles(again), placed);
    // An unchanged count means that the second panel was filled with kept tiles alone.
    EXPECT_EQ(pool->CreatedCount(), made) << "the tiles outlived the first panel in the pool";
    // The menu's own warehouse still draws all of its tiles from the same pool.
    Show("menu");
    int menuTiles = 0;
    for (ItemEntityUI* t :
         Menu().warehouseItemEntityGridUI->gameObject()->GetComponentsInChildren<ItemEntityUI>(false))
        menuTiles += t->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(menuTiles, placed);
}

TEST_F(InventoryScreensTest, SearchTimesAndAQuickSearchThatRevealsEverythingAtOnce) {
    struct Case {
        int level;
        int cells;
        float seconds;
    };
    // The time grows with both the level and the covered cells for most rows, but level 7 with two
    // cells takes 0.3 s, the same as level 1 with one.
    for (const Case& c : {Case{2, 1, 0.6f}, Case{6, 4, 3.8f}, Case{1, 1, 0.3f}, Case{7, 2, 0.3f},
                          Case{3, 2, 1.05f}, Case{4, 1, 1.4f}, Case{5, 3, 2.6f}})
        EXPECT_NEAR(SearchPanel::GetSearchTime(c.level, c.cells), c.seconds, 1e-5f) << c.level;

    // A normal search takes its time: a second in, part of the container is still covered.
    Show("search");
    SearchPanel* search = host->searchPanel.Get();
    EXPECT_TRUE(search->isSearching);
    // Sixty frames are one second, long enough for part of the container to be uncovered but not
    // for the whole.
    app->RunFrames(60);
    EXPECT_TRUE(search->isSearching);
    int unsearched = storage->searchItemGridEntity->GetUnSearchedItemCount();
    EXPECT_GT(unsearched, 0);
    // Together with the check above this pins the search between its two ends: something is found
    // and something is still covered.
    EXPECT_LT(unsearched, static_cast<int>(storage->searchItemGridEntity->itemStoreDatas.size()));
    int shownTiles = 0;
    RectTransform* tiles = search->searchItemEntityGridUI.Get()->itemEnityGridView.Get();
    for (int i = 0; i < tiles->childCount(); ++i)
        shownTiles += tiles->GetChild(i)->gameObject()->activeSelf();
    // A covered item must have no visible tile, so the shown tiles number exactly the items
    // already searched.
    EXPECT_EQ(shownTiles,
              static_cast<int>(storage->searchItemGridEntity->itemStoreDatas.size()) - unsearched);

    // Quick search: everything appears at once.
    Game().ChooseQuickSearch(true);
    // Opened once more after the choice, so that the new search runs under it. Twenty frames
    // suffice, where the normal search was still busy after sixty.
    Show("search");
    app->RunFrames(20);
    EXPECT_EQ(storage->searchItemGridEntity->GetUnSearchedItemCount(), 0);
    EXPECT_FALSE(search->isSearching);
}

TEST_F(InventoryScreensTest, RenameTakesUpToSixLettersDigitsOrHanzi) {
    Show("menu");
    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/RenameBtn")) << error;
    RenameDialog* dialog = UIManager::Instance()->renameDialog.Get();
    ASSERT_TRUE(dialog->gameObject()->activeInHierarchy());
    EXPECT_EQ(dialog->inputField.Get()->characterLimit, 6);
    EXPECT_EQ(dialog->tipText.Get()->text, "只能输入6个字内的汉字、字母、数字");
    struct Case {
        const char* name;
        bool isTaken;
    };
    // The second name is short enough and fails for its space. The third has five hanzi and one
    // letter, six characters in all, so the limit counts characters and not bytes.
    for (const Case& c :
         {Case{"", false}, Case{"枪神 1", false}, Case{"六个字名字a", true}, Case{"Ab12", true}}) {
        // Without this the tip of an earlier refused name would still be found for an accepted
        // one.
        Host().tips.clear();
        dialog->inputField.Get()->SetTextWithoutNotify(c.name);
        dialog->OcClickConfirm();
        // One comparison covers both outcomes: an accepted name has to be stored, and a refused
        // one must leave the old name.
        EXPECT_EQ(local->basicInformation.nickName == c.name, c.isTaken) << c.name;
        EXPECT_EQ(Host().HasTip("只能输入6个字内的汉字、字母、数字"), !c.isTaken) << c.name;
        if (c.isTaken) {
            EXPECT_FALSE(dialog->gameObject()->activeInHierarchy());
            EXPECT_TRUE(
                Run(std::string("expect MainCanvas/MainMenuPanel/TopBar/NickNameText text ") + c.name))
                << error;
            // The accepted name has closed the dialog, so it is opened again for the next case and
            // for the checks after the loop.
            ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/RenameBtn")) << error;
        } else {
            EXPECT_TRUE(dialog->gameObject()->activeInHierarchy()) << "a refused name leaves the dialog open";
        }
    }
    // The input takes six characters; a longer name from elsewhere is refused as well.
    dialog->inputField.Get()->SetTextWithoutNotify("七个字的名字啊");
    // The text has seven characters and the field cuts it to six. The call below goes past the
    // field and has to refuse the full seven by itself.
    EXPECT_EQ(dialog->inputField.Get()->text(), "七个字的名字");
    EXPECT_FALSE(Menu().ConfirmNickName("七个字的名字啊"));
}

TEST_F(InventoryScreensTest, MailShowsExpiryAndTakesItemsIntoTheWarehouse) {
    // An end time of 0 stands for mail that does not expire, whatever the current time is.
    EXPECT_EQ(MailDialog::EndTimeText(0, 1000), "有效期：永久");
    const int64_t hour = TimeHelper::HourMilliseconds, day = TimeHelper::DayMilliseconds;
    // The remaining time is rounded down to hours: the 20 extra minutes are dropped. Days are put
    // in front once there is at least one.
    EXPECT_EQ(MailDialog::EndTimeText(1000 + 5 * hour + 20 * 60000, 1000), "5小时后过期");
    EXPECT_EQ(MailDialog::EndTimeText(1000 + 29 * day + 5 * hour + 20 * 60000, 1000), "29天5小时后过期");
    // An item is scaled into a square of 170 by its longer side and keeps its shape: 1 x 3 gives
    // 170 / 3 by 170, and 2 x 1 gives 170 by 85.
    EXPECT_EQ(LimitSizeItemUI::FittedSize(1, 3), (Vector2{170.0f / 3.0f, 170.0f}));
    EXPECT_EQ(LimitSizeItemUI::FittedSize(2, 1), (Vector2{170.0f, 85.0f}));

    // Adds item mail straight to the player's list and returns it, so the test can still change
    // the state that the mail carries.
    auto mail = [&](int itemId, int64_t endTime) {
        auto m = std::make_shared<MailData>();
        m->mailType = MailType::item;
        m->targetId = itemId;
        m->itemEntityData = ItemEntityData::GetItemOriginalEntityData(itemId);
        m->endTime = endTime;
        local->mailDataList.AddMailData(m);
        return m;
    };
    auto kept = mail(vest, 0);
    // A value that no new vest has, to prove later that the mail hands over its own item state and
    // does not create a fresh one.
    kept->itemEntityData->durability = 7;
    mail(screw, TimeHelper::Get13bitTime() - 1000);  // expired
    Show("menu");
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel/TopBar/Right/MailBtn active true")) << error;
    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/Right/MailBtn")) << error;
    // Of the two mails only the vest without an end time is left. With a single row, the path
    // below is unambiguous.
    ASSERT_EQ(local->mailDataList.mailDataList.size(), 1u) << "expired mail is dropped";
    const std::string row = "MainCanvas/MailDialog/Box/ScrollView/Content/MailItemUI(Clone)";
    EXPECT_TRUE(Run("expect " + row + "/EndTimeText text 有效期：永久")) << error;
    EXPECT_TRUE(Run("expect " + row + "/ItemName text " +
                    DataConfigManager::Instance()->GetItemConfig(vest)->itemName))
        << error;

    // A full warehouse keeps the mail.
    auto warehouse = storage->warehouseItemGridEntity;
    // Screws take a single cell, so this loop ends when not one free cell remains.
    while (warehouse->TryAddItem(screw, ItemEntityData::GetItemOriginalEntityData(screw), false)) {
    }
    ASSERT_TRUE(Run("click " + row + "/GetBtn")) << error;
    EXPECT_TRUE(Host().HasTip("仓库剩余空间不足"));
    // A failed take must not use up the mail, since the player would lose the item.
    EXPECT_EQ(local->mailDataList.mailDataList.size(), 1u);
    // Emptying the grid makes room, so the same button now has to succeed.
    warehouse->RemoveAllItem();
    ASSERT_TRUE(Run("click " + row + "/GetBtn")) << error;
    EXPECT_TRUE(local->mailDataList.mailDataList.empty());
    ASSERT_EQ(warehouse->GetItemCount(vest), 1);
    EXPECT_EQ(warehouse->GetFirstFoundItemStoreData(vest)->itemEntityData->durability, 7)
        << "the mail's own state";
    ASSERT_TRUE(Run("click MainCanvas/MailDialog/Box/ExitBtn")) << error;
    // The list is empty after the take, and the mail button is shown only while there is mail.
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel/TopBar/Right/MailBtn active false")) << error;
}

TEST_F(InventoryScreensTest, RandomDragsTapsSalesAndClosesKeepEveryItemInOnePlace) {
    // Items get a unique durability as a name, so each can be found wherever it went.
    const int ids[] = {screw, wire, pliers, pistol, smg, grenade, bandage, magazine, vest};
    // The names start at 1000 and go up by one for each attempt, so the 27 attempts use 1000 to
    // 1026.
    int next = 1000;
    std::map<int, int> prices;  // durability -> price
    for (int round = 0; round < 3; ++round)
        for (int id : ids) {
            auto state = ItemEntityData::GetItemOriginalEntityData(id);
            state->durability = next;
            // The maximum is set to the same number, so that the name is a full durability.
            state->maxDurability = next;
            // Items that found no place get no entry, so the check after each step asks only for
            // those that really exist.
            if (storage->warehouseItemGridEntity->TryAddItem(id, state, false))
                prices[next] = DataConfigManager::Instance()->GetItemConfig(id)->price;
            ++next;
        }
    Show("menu");
    // A fixed seed makes each run take the same steps, so a failure at a given step can be
    // repeated.
    engine::Random::Seed(20);
    int64_t coins = local->basicInformation.silverCoin;
    // Counts how often each name turns up across the grids, the worn armour and the mail. One
    // means that the item is in a single place, two would be a copy, and a missing name is an item
    // lost or sold.
    auto everyPlace = [&] {
        std::map<int, int> seen;
        for (ItemStoreArea area :
             {ItemStoreArea::warehouseArea, ItemStoreArea::backpackArea, ItemStoreArea::safeBoxArea,
              ItemStoreArea::weaponArea, ItemStoreArea::bulletCarrierArea})
            for (auto& e : storage->GetItemGridEntity(area)->itemStoreDatas)
                ++seen[e->itemEntityData->durability];
        // A worn piece is a slot and not a grid entry, so its name is read from the slot's
        // equipment value.
        for (auto& slot : {storage->helmetSlot, storage->armorSlot, storage->cuishSlot})
            if (slot && slot->IsValidData()) ++seen[slot->equipmentValue];
        for (auto& m : local->mailDataList.mailDataList) ++seen[m->itemEntityData->durability];
        return seen;
    };
    std::vector<ItemStoreArea> areas = {ItemStoreArea::warehouseArea, ItemStoreArea::backpackArea,
                                        ItemStoreArea::safeBoxArea, ItemStoreArea::weaponArea};
    int64_t sold = 0;
    std::set<int> soldNames;
    for (int step = 0; step < 600; ++step) {
        // The upper bound of Range is not included, so the number of areas can be passed directly
        // without an index past the end.
        ItemStoreArea from = areas[engine::Random::Range(0, static_cast<int>(areas.size()))];
        auto& list = storage->GetItemGridEntity(from)->itemStoreDatas;
        // Of the ten values, 0 and 1 double tap, 2 sells, 3 to 8 drag to a random cell, and 9
        // closes the menu during a drag.
        int op = engine::Random::Range(0, 10);
        if (op == 9) {
            // Close and reopen the menu in the middle of a drag.
            if (list.empty()) continue;
            Vector2 at =
                TileCentre(from, list[engine::Random::Range(0, static_cast<int>(list.size()))]->itemId);
            engine::Input::QueuePointer(-1, engine::PointerKind::Down, at);
            app->RunFrames(1);
            engine::Input::QueuePointer(-1, engine::PointerKind::Move, at + Vector2{60.0f, 20.0f});
            app->RunFrames(2);
            // The menu goes away while the pointer is still down, and the release below arrives
            // with no panel to receive it. The item must be back in a grid by the time the menu is
            // shown again.
            Menu().gameObject()->SetActive(false);
            engine::Input::QueuePointer(-1, engine::PointerKind::Up, at);
            app->RunFrames(2);
            Show("menu");
            // Skips the checks below for this step. A loss caused here is caught by the next step
            // that reaches them.
            continue;
        }
        if (list.empty()) continue;
        // A shared pointer is held by value, as the action may remove the entry from the list. The
        // name is noted for the same reason.
        auto entry = list[engine::Random::Range(0, static_cast<int>(list.size()))];
        int tag = entry->itemEntityData->durability;
        ItemEntityUI* tile = nullptr;
        ItemEntityGridUI* view = ViewOf(from);
        RectTransform* tiles = view->itemEnityGridView.Get();
        // Matched by the state object and not by the item id, because up to three items share an
        // id. Inactive tiles are ignored.
        for (int i = 0; i < tiles->childCount(); ++i)
            if (auto* t = tiles->GetChild(i)->GetComponent<ItemEntityUI>();
                t && t->gameObject()->activeSelf() && t->itemEntityData == entry->itemEntityData)
                tile = t;
        ASSERT_NE(tile, nullptr) << "every item has its tile";
        Vector2 at = tile->rectTransform()->ScreenRect().Center();
        if (op <= 1) {
            Tap(at);
            Tap(at);
        } else if (op == 2) {
            Vector2 sell = CentreOf("MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView/SellTarget");
            engine::Input::QueuePointer(-1, engine::PointerKind::Down, at);
            app->RunFrames(1);
            engine::Input::QueuePointer(-1, engine::PointerKind::Move, at + Vector2{30.0f, 0.0f});
            app->RunFrames(1);
            engine::Input::QueuePointer(-1, engine::PointerKind::Move, sell);
            app->RunFrames(1);
            engine::Input::QueuePointer(-1, engine::PointerKind::Up, sell);
            app->RunFrames(2);
            // The pass may end without a sale, so the item counts as sold only if it is found
            // nowhere. Its price is then added to the sum that the purse must show.
            if (!everyPlace().count(tag)) {
                sold += prices[tag];
                soldNames.insert(tag);
            }
        } else {
            ItemStoreArea to = areas[engine::Random::Range(0, static_cast<int>(areas.size()))];
            auto grid = storage->GetItemGridEntity(to);
            // Only the first five rows are aimed at, since the upper bound is excluded: rows 0 to
            // 4 at most, fewer in a lower grid.
            Vector2 cell = CellCentre(to, engine::Random::Range(0, grid->widthCellCount),
                                      engine::Random::Range(0, std::min(grid->heightCellCount, 5)));
            ASSERT_TRUE(Run("drag " + At(at) + " " + At(cell) + " 0.1")) << error;
        }
        // Taken afresh after the action and checked for all tracked items, not just the one that
        // was moved, because a drag could also disturb a neighbour.
        auto seen = everyPlace();
        for (auto& [name, price] : prices) {
            (void)price;
            int n = seen.count(name) ? seen[name] : 0;
            ASSERT_EQ(n, soldNames.count(name) ? 0 : 1) << "item " << name << " at step " << step;
        }
        // The purse is compared in each of these steps, so coins paid twice or for an item that
        // was kept show up at the step that caused them.
        ASSERT_EQ(local->basicInformation.silverCoin, coins + sold) << "step " << step;
    }
    // Makes sure that the run included at least one sale, as the coin check would otherwise have
    // compared an unchanged purse.
    EXPECT_FALSE(soldNames.empty());
    EXPECT_EQ(ItemDragService::Instance()->ActiveDragCount(), 0);
}
