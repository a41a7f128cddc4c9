// Rules of the item grid: first-fit placement and turning, locked cells, removal, drop positions,
// sums, sorting, rebuilding and deep copies.
#include <gtest/gtest.h>

#include <climits>

#include "Grid/ItemGridEntity.h"
#include "GridTestFixture.h"
#include "Tools/CellSystem/CellSystem.h"
#include "engine/core/Random.h"

namespace {

// Checks the item grid against a small item table set up for the tests. A grid keeps two records
// that must agree: the list of stored entries and the map of what each cell holds. The tests
// place, drop, force and remove items, then compare both records, including cells that are locked
// while an item still covers them. Further tests cover sums, sorting, copies and a damaged map,
// and the last one replays random moves and recounts the whole grid after each step.
constexpr int kSmall = 1;       // 1 x 1
constexpr int kBar = 2;         // 2 x 1
constexpr int kSquare = 3;      // 2 x 2
constexpr int kLong = 4;        // 3 x 1
constexpr int kWide = 5;        // 4 x 5
constexpr int kPainkiller = 6;  // 1 x 1 prop
constexpr int kGrenade = 7;     // 1 x 1 throwable
constexpr int kFlash = 8;       // 1 x 1 throwable
constexpr int kUnknown = 999;   // no row in the item table

class GridEntityTest : public GridTestFixture {
  protected:
    // Fills the item table before each test. An item's price follows its type, and the last value,
    // where given, is its weight.
    void SetUp() override {
        GridTestFixture::SetUp();
        AddItem(kSmall, 1, 1, ItemType::材料工具, 100, 0, 1, 0.5f);
        AddItem(kBar, 2, 1, ItemType::电子产品, 300, 0, 2, 1.0f);
        AddItem(kSquare, 2, 2, ItemType::贵重物品, 50);
        AddItem(kLong, 3, 1);
        AddItem(kWide, 4, 5);
        AddItem(kPainkiller, 1, 1, ItemType::道具, 10, 60);
        AddItem(kGrenade, 1, 1, ItemType::道具, 10, 70);
        AddItem(kFlash, 1, 1, ItemType::道具, 10, 80);
        // The first number ties a prop to its item row: 60 is also the number given for the
        // painkiller. The 3.0 becomes the durability of a new one.
        AddProp(60, PropType::止痛药, 3.0f);
        AddProp(70, PropType::投掷物, 0.0f, AmmunitionType::grenade);
        AddProp(80, PropType::投掷物, 0.0f, AmmunitionType::flashBomb);
    }

    // Makes a state with a chosen durability. Tests that pass nullptr instead leave it to the grid
    // to supply one.
    static std::shared_ptr<ItemEntityData> State(int itemId, int durability = 0) {
        auto data = std::make_shared<ItemEntityData>(itemId);
        data->durability = durability;
        return data;
    }

    // Locks a free cell. A failed ASSERT in here ends only this helper, not the calling test,
    // though the failure is still recorded.
    static void Lock(ItemGridEntity& grid, Vector2Int cell) {
        ASSERT_TRUE(grid.SetCellOccupyType(cell, CellOccupyType::unAvailable));
    }
};

TEST_F(GridEntityTest, FirstFitWalksRowsBeforeColumns) {
    ItemGridEntity grid(5, 5);
    ASSERT_TRUE(grid.TryAddItem(kSmall, nullptr));
    ASSERT_TRUE(grid.TryAddItem(kSmall, nullptr));
    EXPECT_EQ(grid.itemStoreDatas[0]->indexX, 0);
    EXPECT_EQ(grid.itemStoreDatas[0]->indexY, 0);
    // The next free cell of row 0, not the cell below.
    EXPECT_EQ(grid.itemStoreDatas[1]->indexX, 1);
    EXPECT_EQ(grid.itemStoreDatas[1]->indexY, 0);
    // Row 0 has just three free cells left, so a piece five wide has to start in row 1.
    EXPECT_EQ(grid.GetEmptyPosition({5, 1}), Vector2Int(0, 1));
    // Six is wider than the grid, so no row can take it and the answer is None.
    EXPECT_EQ(grid.GetEmptyPosition({6, 1}), Vector2Int::None());
}

TEST_F(GridEntityTest, TryAddTurnsOnlyWhenUnturnedDoesNotFit) {
    // One cell wide and two high, so the 2 x 1 bar fits only when turned.
    ItemGridEntity column(1, 2);
    ASSERT_TRUE(column.TryAddItem(kBar, nullptr));
    EXPECT_TRUE(column.itemStoreDatas[0]->isRotate);
    EXPECT_EQ(column.GetOccupiedCellCount(), 2);

    ItemGridEntity row(2, 1);
    ASSERT_TRUE(row.TryAddItem(kBar, nullptr));
    // The bar fits as it is, so it must not be turned.
    EXPECT_FALSE(row.itemStoreDatas[0]->isRotate);

    // Full: refused and untouched.
    ItemGridEntity before = column;
    EXPECT_FALSE(column.TryAddItem(kSmall, nullptr));
    EXPECT_EQ(column.itemStoreDatas.size(), 1u);
    EXPECT_EQ(column.cellMap, before.cellMap);

    // Asks for a place without storing anything; the size comes back already turned, as 1 x 2.
    PlacableData turned = ItemGridEntity(1, 2).GetPlaceableData(kBar);
    EXPECT_TRUE(turned.isRotate);
    EXPECT_EQ(turned.size, Vector2Int(1, 2));
    EXPECT_EQ(turned.targetPos, Vector2Int(0, 0));
    // Without a table row the size is unknown, so it is reported as 0 x 0 with no position.
    PlacableData unknown = ItemGridEntity(3, 3).GetPlaceableData(kUnknown);
    EXPECT_FALSE(unknown.isRotate);
    EXPECT_EQ(unknown.size, Vector2Int(0, 0));
    EXPECT_EQ(unknown.targetPos, Vector2Int::None());
}

TEST_F(GridEntityTest, LockedCellsRefusePlacement) {
    ItemGridEntity grid(2, 1);
    Lock(grid, {1, 0});
    // The bar would start on the free cell but also cover the locked one; one bad cell is enough
    // to refuse it.
    EXPECT_FALSE(grid.AddItem(kBar, false, {0, 0}, nullptr));
    // The two questions differ on locked cells: "empty" says no to them, while "unoccupied" asks
    // only whether an item lies there.
    EXPECT_FALSE(grid.IsCellEmpty({0, 0}, {2, 1}));
    EXPECT_TRUE(grid.IsCellUnOccupied({0, 0}, {2, 1}));
    // This type means locked and still covered by an item, so now both questions say no.
    ASSERT_TRUE(grid.SetCellOccupyType({1, 0}, CellOccupyType::willUnAvailable));
    EXPECT_FALSE(grid.IsCellUnOccupied({0, 0}, {2, 1}));
    // The grid is two wide, so x = 2 lies outside and the change is refused; the negative position
    // below is refused as well.
    EXPECT_FALSE(grid.SetCellOccupyType({2, 0}, CellOccupyType::empty));
    EXPECT_FALSE(grid.AddItem(kSmall, false, {-1, 0}, nullptr));
    EXPECT_FALSE(grid.AddItem(kUnknown, false, {0, 0}, nullptr));
}

TEST_F(GridEntityTest, RemovingLeavesLockedCellsLocked) {
    ItemGridEntity grid(3, 1);
    ASSERT_TRUE(grid.AddItem(kBar, false, {1, 0}, nullptr));
    // The grid shrank under the item: its second cell is locked but still covered.
    ASSERT_TRUE(grid.SetCellOccupyType({2, 0}, CellOccupyType::willUnAvailable));
    EXPECT_TRUE(grid.IsExistWillUnAvailableCell());

    // Id and top-left cell must both match: here the id is right and the cell wrong, on the next
    // line the other way round.
    EXPECT_FALSE(grid.RemoveItem(kBar, {0, 0}));
    EXPECT_FALSE(grid.RemoveItem(kSmall, {1, 0}));
    EXPECT_EQ(grid.itemStoreDatas.size(), 1u);

    EXPECT_TRUE(grid.RemoveItem(kBar, {1, 0}));
    EXPECT_TRUE(grid.itemStoreDatas.empty());
    // Both cells were covered by the bar: the plain one becomes empty, the locked one stays locked
    // and only loses its cover.
    EXPECT_EQ(grid.GetCellOccupyType({1, 0}), CellOccupyType::empty);
    EXPECT_EQ(grid.GetCellOccupyType({2, 0}), CellOccupyType::unAvailable);
}

TEST_F(GridEntityTest, EntryWithoutConfigurationCanStillBeRemoved) {
    ItemGridEntity grid(3, 1);
    // A normal item beside the stale entry, to show that its cell is left alone.
    ASSERT_TRUE(grid.AddItem(kSmall, false, {2, 0}, nullptr));
    // As a save from an older table would hold it: an entry and its covered cells, but no row.
    auto stale = std::make_shared<ItemStoreData>();
    // With no row for this id the footprint cannot be looked up, so removal cannot simply clear
    // the cells of a known size.
    stale->itemId = kUnknown;
    stale->itemEntityData = State(kUnknown);
    grid.itemStoreDatas.push_back(stale);
    ASSERT_TRUE(grid.SetCellOccupyType({0, 0}, CellOccupyType::occupied));
    ASSERT_TRUE(grid.SetCellOccupyType({1, 0}, CellOccupyType::willUnAvailable));

    EXPECT_TRUE(grid.RemoveFirstFoundItem(kUnknown));
    ASSERT_EQ(grid.itemStoreDatas.size(), 1u);
    // Covered cells that no remaining item accounts for are released: the occupied one turns
    // empty, the locked one stays locked.
    EXPECT_EQ(grid.GetCellOccupyType({0, 0}), CellOccupyType::empty);
    EXPECT_EQ(grid.GetCellOccupyType({1, 0}), CellOccupyType::unAvailable);
    // The small item still lies here, so its cell stays occupied.
    EXPECT_EQ(grid.GetCellOccupyType({2, 0}), CellOccupyType::occupied);
}

// For each footprint at hovered cell (3, 3), the candidates in the order they are tried. Locking the
// top-left cell of each candidate in turn must move the answer to the next one.
struct DimCase {
    Vector2Int size;
    // The two flags choose the direction of the fallback: set, it goes toward smaller x and y,
    // otherwise toward larger.
    bool isLeft;
    bool isUp;
    std::vector<Vector2Int> candidates;
};

TEST_F(GridEntityTest, DropPositionTriesCentreThenTowardThePointer) {
    // The first candidate centres the footprint on the hovered cell: a 3 x 1 piece starts at x = 2
    // and covers 2 to 4 around 3. After that y is varied before x.
    const std::vector<DimCase> cases = {
        {{1, 1}, false, false, {{3, 3}, {3, 4}, {4, 3}, {4, 4}}},
        {{2, 2}, false, false, {{2, 2}, {2, 3}, {3, 2}, {3, 3}}},
        {{3, 1}, false, false, {{2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}}},
        {{1, 1}, true, true, {{3, 3}, {3, 2}, {2, 3}, {2, 2}}},
    };
    for (const DimCase& c : cases) {
        // A new grid for each case, since the locks of the last one would shift the answers. At 8
        // x 8 the candidates stay inside the edges.
        ItemGridEntity grid(8, 8);
        for (Vector2Int expected : c.candidates) {
            Vector2Int found = grid.GetDimItemPosition({3, 3}, c.size, c.isLeft, c.isUp);
            EXPECT_EQ(found, expected)
                << "size " << c.size.x << "x" << c.size.y << " expected (" << expected.x << "," << expected.y
                << ") got (" << found.x << "," << found.y << ")";
            // The locked cell lies outside the footprints of the candidates still to come, so just
            // this one drops out.
            Lock(grid, expected);
        }
        // Plenty of cells are still free, but the search does not look beyond its candidates.
        EXPECT_EQ(grid.GetDimItemPosition({3, 3}, c.size, c.isLeft, c.isUp), Vector2Int::None());
    }
}

TEST_F(GridEntityTest, FlexibleAddGrowsLockedRowsAndRefusesTooWideItems) {
    ItemGridEntity grid(2, 1);
    ASSERT_TRUE(grid.FlexibleAddItem(kSmall, false, nullptr));
    // Row 0 has one free cell left, too few for the bar, so the grid grows by a row and the bar
    // lies there.
    ASSERT_TRUE(grid.FlexibleAddItem(kBar, false, nullptr));
    EXPECT_EQ(grid.heightCellCount, 2);
    EXPECT_EQ(grid.itemStoreDatas[1]->indexY, 1);
    // A grown row is not part of the usable grid: its cells are locked from the start and count as
    // covered while the item lies there.
    EXPECT_EQ(grid.GetCellOccupyType({0, 1}), CellOccupyType::willUnAvailable);
    EXPECT_EQ(grid.GetCellOccupyType({1, 1}), CellOccupyType::willUnAvailable);
    // Removing it leaves the grown row locked.
    EXPECT_TRUE(grid.RemoveItem(kBar, {0, 1}));
    EXPECT_EQ(grid.GetCellOccupyType({0, 1}), CellOccupyType::unAvailable);
    // The grid now has four cells, but the two locked ones are not counted.
    EXPECT_EQ(grid.GetCellCount(), 2);

    // Too wide in this orientation but fits turned: it lies turned in new rows.
    ItemGridEntity narrow(1, 1);
    ASSERT_TRUE(narrow.FlexibleAddItem(kBar, false, nullptr));
    EXPECT_TRUE(narrow.itemStoreDatas[0]->isRotate);
    // The turned bar is two high and starts in the free row 0, so one added row is enough.
    EXPECT_EQ(narrow.heightCellCount, 2);

    // Wider than the grid both ways: refused instead of growing forever.
    ItemGridEntity small(3, 3);
    EXPECT_FALSE(small.FlexibleAddItem(kWide, false, nullptr));
    // A refusal must not leave added rows behind.
    EXPECT_EQ(small.heightCellCount, 3);
    EXPECT_TRUE(small.itemStoreDatas.empty());
    EXPECT_FALSE(small.FlexibleAddItem(kUnknown, false, nullptr));
}

TEST_F(GridEntityTest, FlexibleAddGivesANewItemItsFullState) {
    ItemGridEntity grid(1, 1);
    // Fills the single cell, so the painkiller has to go into a grown row.
    ASSERT_TRUE(grid.AddItem(kSmall, false, {0, 0}, nullptr));
    ASSERT_TRUE(grid.FlexibleAddItem(kPainkiller, false, nullptr));
    // The state is made by the grid: both values are 3, taken from the prop row, so the new item
    // starts unused.
    EXPECT_EQ(grid.itemStoreDatas[1]->itemEntityData->durability, 3);
    EXPECT_EQ(grid.itemStoreDatas[1]->itemEntityData->maxDurability, 3);
}

TEST_F(GridEntityTest, ForceAddStoresWithoutChecks) {
    ItemGridEntity grid(2, 2);
    ASSERT_TRUE(grid.AddItem(kSmall, false, {0, 0}, nullptr));
    Lock(grid, {1, 1});
    // The square covers the small item's cell and the locked one; both entries stay in the list.
    grid.ForceAddItem(kSquare, false, {0, 0}, nullptr);
    ASSERT_EQ(grid.itemStoreDatas.size(), 2u);
    EXPECT_EQ(grid.itemStoreDatas[1]->itemEntityData->itemId, kSquare);
    EXPECT_EQ(grid.GetCellOccupyType({1, 0}), CellOccupyType::occupied);
    // Forcing does not mark the locked cell as covered, unlike the growing add.
    EXPECT_EQ(grid.GetCellOccupyType({1, 1}), CellOccupyType::unAvailable);
    // An unknown id is still turned away, the one case here where a forced add stores nothing.
    grid.ForceAddItem(kUnknown, false, {0, 0}, nullptr);
    EXPECT_EQ(grid.itemStoreDatas.size(), 2u);
}

TEST_F(GridEntityTest, CountsSumsAndMarks) {
    // Ten cells: the first five items fill row 0, the last grenade and the bar take three cells of
    // row 1, which leaves two empty.
    ItemGridEntity grid(5, 2);
    ASSERT_TRUE(grid.TryAddItem(kPainkiller, State(kPainkiller, 1)));
    ASSERT_TRUE(grid.TryAddItem(kPainkiller, State(kPainkiller, 2)));
    ASSERT_TRUE(grid.TryAddItem(kPainkiller, State(kPainkiller, 3)));
    ASSERT_TRUE(grid.TryAddItem(kGrenade, nullptr));
    ASSERT_TRUE(grid.TryAddItem(kFlash, nullptr));
    ASSERT_TRUE(grid.TryAddItem(kGrenade, nullptr));
    ASSERT_TRUE(grid.TryAddItem(kBar, nullptr));
    // Marking the bar takes its 300 out of the sum of items not brought out, so 60 of the 360
    // remain.
    grid.itemStoreDatas.back()->itemEntityData->isBringOut = true;
    grid.itemStoreDatas[0]->isSearched = false;

    EXPECT_EQ(grid.GetItemCount(kPainkiller), 3);
    // Adds up the uses left in the three painkillers, 1 + 2 + 3, not the number of items.
    EXPECT_EQ(grid.GetRelievePainCount(), 6);
    EXPECT_EQ(grid.GetRecoverValue(), 0);
    EXPECT_EQ(grid.GetUnSearchedItemCount(), 1);
    EXPECT_EQ(grid.GetTotalPrice(), 3 * 10 + 3 * 10 + 300);
    EXPECT_EQ(grid.GetNotBringOutItemTotalPrice(), 60);
    // The bar is the only item here with a weight.
    EXPECT_FLOAT_EQ(grid.GetWeight(), 1.0f);
    auto ammunition = grid.GetAmmunitionTypeCountDict();
    ASSERT_EQ(ammunition.size(), 2u);
    // Types are listed in the order they are first met, and the second grenade raises the first
    // entry's count.
    EXPECT_EQ(ammunition[0], std::make_pair(AmmunitionType::grenade, 2));
    EXPECT_EQ(ammunition[1], std::make_pair(AmmunitionType::flashBomb, 1));
    auto dict = grid.GetItemDict();
    ASSERT_EQ(dict.size(), 4u);
    // One pair per id, again in order of first appearance, which puts the bar last.
    EXPECT_EQ(dict[0], std::make_pair(kPainkiller, 3));
    EXPECT_EQ(dict[3], std::make_pair(kBar, 1));

    grid.SetAllItemBringOut();
    EXPECT_EQ(grid.GetNotBringOutItemTotalPrice(), 0);
    EXPECT_EQ(grid.GetCellCount(), 10);
    EXPECT_EQ(grid.GetEmptyCellCount(), 2);
}

TEST_F(GridEntityTest, CheapestItemIsTheFirstOfEqualPrices) {
    ItemGridEntity grid(4, 1);
    int minPrice = 0;
    // For an empty grid the price comes back as INT_MAX, so a caller has to check for the null
    // entry before using it.
    EXPECT_EQ(grid.GetMinPriceItemStoreData(minPrice), nullptr);
    EXPECT_EQ(minPrice, INT_MAX);
    ASSERT_TRUE(grid.TryAddItem(kSmall, nullptr));
    ASSERT_TRUE(grid.TryAddItem(kPainkiller, nullptr));
    ASSERT_TRUE(grid.TryAddItem(kGrenade, nullptr));
    auto cheapest = grid.GetMinPriceItemStoreData(minPrice);
    EXPECT_EQ(minPrice, 10);
    ASSERT_NE(cheapest, nullptr);
    // Painkiller and grenade both cost 10; an equal price does not replace the one found first.
    EXPECT_EQ(cheapest->itemId, kPainkiller);
}

TEST_F(GridEntityTest, SortingFollowsReadingOrderOfTopLeftCells) {
    ItemGridEntity grid(5, 2);
    ASSERT_TRUE(grid.AddItem(kSmall, false, {0, 1}, nullptr));
    ASSERT_TRUE(grid.AddItem(kSmall, false, {4, 0}, nullptr));
    ASSERT_TRUE(grid.AddItem(kSmall, false, {2, 0}, nullptr));
    grid.SortItemStoreData();
    // Rows come before columns, so the order is (2,0), (4,0), (0,1), although the items were added
    // the other way round.
    EXPECT_EQ(grid.itemStoreDatas[0]->indexX, 2);
    EXPECT_EQ(grid.itemStoreDatas[1]->indexX, 4);
    EXPECT_EQ(grid.itemStoreDatas[2]->indexY, 1);
}

TEST_F(GridEntityTest, CellMapRebuildFreesLockedCells) {
    ItemGridEntity grid(3, 4);
    Lock(grid, {1, 3});
    Lock(grid, {2, 3});
    EXPECT_EQ(grid.GetCellCount(), 10);
    // The search runs backward from the last cell: (2,3) and (1,3) are locked, so (0,3) is the
    // first that is not.
    EXPECT_EQ(grid.GetTailNotTargetOccupyTypeCellPos(CellOccupyType::unAvailable), Vector2Int(0, 3));
    // Turned, the bar covers (0,0) and (0,1).
    ASSERT_TRUE(grid.AddItem(kBar, true, {0, 0}, nullptr));
    grid.itemStoreDatas.push_back(std::make_shared<ItemStoreData>());
    grid.itemStoreDatas.back()->itemId = kUnknown;

    // The map is built again from the entries alone, so the two locks vanish and all 12 cells
    // count.
    grid.ReGenerateCellMap();
    EXPECT_EQ(grid.GetCellCount(), 12);
    EXPECT_EQ(grid.GetOccupiedCellCount(), 2);
    EXPECT_EQ(grid.GetCellOccupyType({0, 1}), CellOccupyType::occupied);
    // The unknown entry covers no cell but stays in the list; a rebuild does not drop items.
    EXPECT_EQ(grid.itemStoreDatas.size(), 2u);
    // In a new grid each cell is empty, so nothing differs from the type asked for.
    EXPECT_EQ(ItemGridEntity(2, 2).GetTailNotTargetOccupyTypeCellPos(CellOccupyType::empty),
              Vector2Int::None());
}

TEST_F(GridEntityTest, StatesAreSharedByAddingButNeverByCopying) {
    auto state = State(kSmall, 7);
    ItemGridEntity first(2, 2);
    ItemGridEntity second(2, 2);
    ASSERT_TRUE(first.TryAddItem(kSmall, state));
    ASSERT_TRUE(second.TryAddItem(kSmall, state));
    // Both entries point at the same state object, so a change made through one grid shows in the
    // other.
    EXPECT_EQ(first.itemStoreDatas[0]->itemEntityData, second.itemStoreDatas[0]->itemEntityData);

    ItemGridEntity copy(first);
    ASSERT_EQ(copy.itemStoreDatas.size(), 1u);
    // The copy has an entry and a state of its own, not just a list of its own.
    EXPECT_NE(copy.itemStoreDatas[0], first.itemStoreDatas[0]);
    EXPECT_NE(copy.itemStoreDatas[0]->itemEntityData, state);
    // Changes the state and the contents of the copy; the checks below show that the original
    // notices neither.
    copy.itemStoreDatas[0]->itemEntityData->durability = 1;
    ASSERT_TRUE(copy.TryAddItem(kSmall, nullptr));
    EXPECT_EQ(state->durability, 7);
    EXPECT_EQ(first.itemStoreDatas.size(), 1u);
    EXPECT_EQ(first.GetEmptyCellCount(), 3);
}

TEST_F(GridEntityTest, RemoveAllAndRemoveTemp) {
    ItemGridEntity grid(3, 1);
    auto temp = State(kSmall);
    temp->isTemp = true;
    ASSERT_TRUE(grid.TryAddItem(kSmall, nullptr));
    // The temporary item lies between two normal ones, so its removal must leave a gap and keep
    // both neighbours.
    ASSERT_TRUE(grid.TryAddItem(kSmall, temp));
    ASSERT_TRUE(grid.TryAddItem(kSmall, nullptr));
    grid.RemoveAllTempItem();
    EXPECT_EQ(grid.itemStoreDatas.size(), 2u);
    EXPECT_EQ(grid.GetCellOccupyType({1, 0}), CellOccupyType::empty);
    grid.RemoveAllItem();
    EXPECT_TRUE(grid.itemStoreDatas.empty());
    EXPECT_EQ(grid.GetEmptyCellCount(), 3);
}

TEST_F(GridEntityTest, HighlightListsEveryCellOfEveryFittingPlace) {
    ItemGridEntity grid(3, 2);
    ASSERT_TRUE(grid.AddItem(kSmall, false, {1, 0}, nullptr));
    // Position (1,0) blocks both places in row 0. The two places in row 1 overlap at (1,1), which
    // is still listed once.
    auto cells = grid.GetCanPlaceCellList({2, 1});
    // Only row 1 holds a free 2 x 1 place, at (0,1) and (1,1).
    std::vector<Vector2Int> expected = {{0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(cells, expected);
}

TEST_F(GridEntityTest, ExistenceOfWeaponsAndAccessories) {
    // These two rows exist for this test only. The 5 ties item 21 to the accessory added below.
    AddItem(20, 2, 1, ItemType::武器, 0, 1);
    AddItem(21, 1, 1, ItemType::配件, 0, 5);
    AddAccessory(5, AccessoryType::瞄准镜);
    ItemGridEntity grid(3, 1);
    EXPECT_FALSE(grid.IsExistWeapon());
    ASSERT_TRUE(grid.TryAddItem(21, nullptr));
    EXPECT_TRUE(grid.IsExistAccessory(AccessoryType::瞄准镜));
    // The type of the accessory has to match; having some accessory is not enough.
    EXPECT_FALSE(grid.IsExistAccessory(AccessoryType::枪口));
    ASSERT_TRUE(grid.TryAddItem(20, nullptr));
    EXPECT_TRUE(grid.IsExistWeapon());
}

TEST_F(GridEntityTest, DamagedCellMapIsNeverReadPastItsEnd) {
    ItemGridEntity grid(3, 3);
    // Cuts the map down to its first element while the grid's stated size stays 3 x 3, so the two
    // no longer agree.
    grid.cellMap.resize(1);
    // The index is valid by the stated size, so the check must look at the map itself.
    EXPECT_FALSE(grid.IsIndexValid(2, 0));
    EXPECT_EQ(grid.GetEmptyPosition({1, 1}), Vector2Int(0, 0));
    // The second cell would lie in the lost part, so no place is found.
    EXPECT_EQ(grid.GetEmptyPosition({2, 1}), Vector2Int::None());
    EXPECT_FALSE(grid.FlexibleAddItem(kLong, false, nullptr));
}

// Every cell an item covers is occupied exactly once and every other usable cell is empty,
// whatever sequence of adds, drops and removes came before.
TEST_F(GridEntityTest, CellsMatchFootprintsUnderRandomMoves) {
    // A fixed seed repeats the same moves on each run, so a failing step can be found again.
    engine::Random::Seed(11);
    const int kinds[] = {kSmall, kBar, kSquare, kLong};
    // Runs parallel to the kinds above; since their ids go from 1 to 4, id - 1 gives the index
    // used further down.
    const Vector2Int sizes[] = {{1, 1}, {2, 1}, {2, 2}, {3, 1}};
    ItemGridEntity grid(5, 6);
    for (int step = 0; step < 2000; ++step) {
        int kind = engine::Random::Range(0, 4);
        // Two of the four values lead to a removal, which keeps the grid from filling up and
        // refusing everything.
        switch (engine::Random::Range(0, 4)) {
            case 0:
                // The result is ignored because a full grid may refuse; the recount below has to
                // hold either way.
                grid.TryAddItem(kinds[kind], nullptr);
                break;
            case 1: {
                bool isRotate = engine::Random::Range(0, 2) == 1;
                // The drop search wants the footprint as the item will lie, so a turned item needs
                // its turned size.
                Vector2Int size = isRotate ? sizes[kind].Turned() : sizes[kind];
                Vector2Int hovered{engine::Random::Range(0, 5), engine::Random::Range(0, 6)};
                Vector2Int drop = grid.GetDimItemPosition(hovered, size, engine::Random::Range(0, 2) == 1,
                                                          engine::Random::Range(0, 2) == 1);
                // Leaves the switch, not the loop, so the recount still runs after a step without
                // a move.
                if (drop == Vector2Int::None()) break;
                // A position offered by the drop search must be accepted by the add with the same
                // turn.
                ASSERT_TRUE(grid.AddItem(kinds[kind], isRotate, drop, nullptr));
                break;
            }
            default:
                if (grid.itemStoreDatas.empty()) break;
                // The entry is held by a copied pointer, so it stays alive after the grid has
                // removed it from its list.
                auto entry = grid.itemStoreDatas[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(grid.itemStoreDatas.size())))];
                ASSERT_TRUE(grid.RemoveItem(entry->itemId, {entry->indexX, entry->indexY}));
                break;
        }
        // Counted afresh from the entries in each step, so the check does not rely on the cell map
        // it tests.
        std::vector<std::vector<int>> covers(5, std::vector<int>(6, 0));
        for (auto& entry : grid.itemStoreDatas) {
            Vector2Int size = sizes[entry->itemId - 1];
            if (entry->isRotate) size = size.Turned();
            for (Vector2Int offset : CellSystem::GetCellTypeOffsetIndexes(size)) {
                // Checked before counting, since an entry reaching over the edge would index
                // outside the counters.
                ASSERT_TRUE(grid.IsIndexValid(entry->indexX + offset.x, entry->indexY + offset.y));
                ++covers[static_cast<size_t>(entry->indexX + offset.x)]
                        [static_cast<size_t>(entry->indexY + offset.y)];
            }
        }
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 6; ++y) {
                int count = covers[static_cast<size_t>(x)][static_cast<size_t>(y)];
                // A count of two would mean that two items overlap, which the cell map alone
                // cannot show.
                ASSERT_LE(count, 1) << "step " << step;
                // Works both ways: it finds a covered cell not marked and a marked cell left
                // behind by a removal. No cell is locked here, so two types are enough.
                ASSERT_EQ(grid.GetCellOccupyType({x, y}),
                          count ? CellOccupyType::occupied : CellOccupyType::empty)
                    << "step " << step << " cell " << x << "," << y;
            }
    }
}

}  // namespace
