// One rectangular item grid: a column-major map of cell states and the items placed on it.
#include "Grid/ItemGridEntity.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <string>

#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"

namespace {

// Keeps the map of cell states in step with the list of placed items, and answers place searches,
// lookups and sums over them. Adding marks a footprint in the map and stores an entry through
// PushEntry; RemoveItem turns the marks back and erases the entry. Footprints are not stored but
// worked out from the item's configuration and its isRotate flag, so both steps must see the same
// size. A covered empty cell becomes occupied and a locked cell covered by FlexibleAddItem becomes
// willUnAvailable, which tells removal what to restore. A failed search gives Vector2Int::None(),
// which is tested with IsIndexValid.
const ItemConfig* FindItemConfig(int itemId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetItemConfig(itemId) : nullptr;
}

const PropConfig* FindPropConfig(int propId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetPropConfig(propId) : nullptr;
}

const AccessoryConfig* FindAccessoryConfig(int accessoryId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetAccessoryConfig(accessoryId) : nullptr;
}

Vector2Int ItemSize(const ItemConfig& config) {
    return {config.width, config.height};
}

// Marking, freeing and rebuilding take the size from here. If one of them ignored isRotate, a
// turned item would leave marks behind or free cells of its neighbours.
Vector2Int FootprintOf(const ItemConfig& config, bool isRotate) {
    Vector2Int size = ItemSize(config);
    return isRotate ? size.Turned() : size;
}

}  // namespace

ItemGridEntity::ItemGridEntity(int widthCellCount, int heightCellCount)
    : widthCellCount(widthCellCount), heightCellCount(heightCellCount) {
    // A negative size is raised to 0 before the cast; -1 as a size_t would ask for an enormous
    // vector. Such a grid has no columns or no cells in them, and no position in it is valid.
    cellMap.assign(static_cast<size_t>(std::max(widthCellCount, 0)),
                   std::vector<CellOccupyType>(static_cast<size_t>(std::max(heightCellCount, 0)),
                                               CellOccupyType::empty));
}

// Copying the vector itself would leave both grids pointing at the same ItemStoreData objects, so
// each entry is copied into a new one. Null entries stay null, which keeps the indexes of both
// lists equal.
ItemGridEntity::ItemGridEntity(const ItemGridEntity& other)
    : widthCellCount(other.widthCellCount), heightCellCount(other.heightCellCount), cellMap(other.cellMap) {
    itemStoreDatas.reserve(other.itemStoreDatas.size());
    for (auto& item : other.itemStoreDatas)
        itemStoreDatas.push_back(item ? std::make_shared<ItemStoreData>(*item) : nullptr);
}

ItemGridEntity& ItemGridEntity::operator=(const ItemGridEntity& other) {
    if (this != &other) {
        // The full copy is made first and then moved in, so an exception while copying leaves this
        // grid as it was. The std::move selects the defaulted move assignment; without it this
        // operator would call itself.
        ItemGridEntity copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// ---- Cells and bounds ----

bool ItemGridEntity::IsXValid(int x) const {
    return x >= 0 && x < widthCellCount;
}

bool ItemGridEntity::IsYValid(int y) const {
    return y >= 0 && y < heightCellCount;
}

bool ItemGridEntity::IsIndexValid(int x, int y) const {
    // A damaged save may hold a cell map smaller than the stated size; never read past it.
    return IsXValid(x) && IsYValid(y) && static_cast<size_t>(x) < cellMap.size() &&
           static_cast<size_t>(y) < cellMap[static_cast<size_t>(x)].size();
}

// A position outside the grid reads as unAvailable, the same as a locked cell. Code that must tell
// the two apart checks IsIndexValid first.
CellOccupyType ItemGridEntity::GetCellOccupyType(Vector2Int position) const {
    if (!IsIndexValid(position)) return CellOccupyType::unAvailable;
    return cellMap[static_cast<size_t>(position.x)][static_cast<size_t>(position.y)];
}

bool ItemGridEntity::SetCellOccupyType(Vector2Int position, CellOccupyType state) {
    if (!IsIndexValid(position)) return false;
    cellMap[static_cast<size_t>(position.x)][static_cast<size_t>(position.y)] = state;
    return true;
}

// The whole rectangle has to lie inside the grid, with position as its corner of lowest x and y.
// The first check also covers a size of zero, where the loops do not run and only the position
// decides.
bool ItemGridEntity::IsCellEmpty(Vector2Int position, Vector2Int size) const {
    if (!IsIndexValid(position)) return false;
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            Vector2Int cell{position.x + i, position.y + j};
            if (!IsIndexValid(cell) || GetCellOccupyType(cell) != CellOccupyType::empty) return false;
        }
    return true;
}

bool ItemGridEntity::IsCellUnOccupied(Vector2Int position, Vector2Int size) const {
    if (!IsIndexValid(position)) return false;
    for (int i = 0; i < size.x; ++i)
        for (int j = 0; j < size.y; ++j) {
            Vector2Int cell{position.x + i, position.y + j};
            if (!IsIndexValid(cell)) return false;
            CellOccupyType state = GetCellOccupyType(cell);
            // These two states mean that an item lies on the cell. Listing them, rather than
            // asking for empty, is what lets a locked cell without an item pass.
            if (state == CellOccupyType::occupied || state == CellOccupyType::willUnAvailable) return false;
        }
    return true;
}

int ItemGridEntity::CountCells(CellOccupyType state) const {
    int count = 0;
    for (auto& column : cellMap)
        for (CellOccupyType cell : column)
            if (cell == state) ++count;
    return count;
}

int ItemGridEntity::GetCellCount() const {
    // The locked rows that FlexibleAddItem appends hold unAvailable or willUnAvailable cells, so
    // growing the grid does not raise this count.
    return CountCells(CellOccupyType::empty) + CountCells(CellOccupyType::occupied);
}

int ItemGridEntity::GetEmptyCellCount() const {
    return CountCells(CellOccupyType::empty);
}

int ItemGridEntity::GetOccupiedCellCount() const {
    return CountCells(CellOccupyType::occupied);
}

bool ItemGridEntity::IsExistWillUnAvailableCell() const {
    return CountCells(CellOccupyType::willUnAvailable) > 0;
}

// In a grid 4 wide and 6 high whose last two rows are all unAvailable, asking with unAvailable
// skips y = 5 and y = 4 and gives (3, 3) if that cell is in another state. None() means that the
// whole grid is in the given state.
Vector2Int ItemGridEntity::GetTailNotTargetOccupyTypeCellPos(CellOccupyType state) const {
    for (int y = heightCellCount - 1; y >= 0; --y)
        for (int x = widthCellCount - 1; x >= 0; --x)
            if (IsIndexValid(x, y) && GetCellOccupyType({x, y}) != state) return {x, y};
    return Vector2Int::None();
}

// ---- Placement search ----

bool ItemGridEntity::IsCellMapIntact() const {
    // FindFirstFit indexes cellMap without bounds checks once this holds, so it must compare every
    // column and not just the first.
    if (widthCellCount < 0 || heightCellCount < 0 || cellMap.size() != static_cast<size_t>(widthCellCount))
        return false;
    for (auto& column : cellMap)
        if (column.size() != static_cast<size_t>(heightCellCount)) return false;
    return true;
}

// The first-fit walk runs for every automatic placement, so with an intact cell map it reads the
// cells directly and rejects a position at its first blocked cell.
Vector2Int ItemGridEntity::FindFirstFit(Vector2Int size, bool isLockedFree) const {
    // These are the last corners from which the rectangle still fits: width 5 and an item 2 wide
    // give lastX = 3. An item larger than the grid makes the limit negative, so the loops do not
    // run and the result is None(). The lower bound of 1 keeps the corner inside the grid for a
    // size of zero.
    int lastY = heightCellCount - std::max(size.y, 1);
    int lastX = widthCellCount - std::max(size.x, 1);
    // With missing or short columns the direct reads below could run past a vector, so this branch
    // takes the checked methods, in the same order of positions.
    if (!IsCellMapIntact()) {
        for (int y = 0; y <= lastY; ++y)
            for (int x = 0; x <= lastX; ++x)
                if (isLockedFree ? IsCellUnOccupied({x, y}, size) : IsCellEmpty({x, y}, size)) return {x, y};
        return Vector2Int::None();
    }
    // A willUnAvailable cell is blocked in both modes, because an item already lies on it.
    auto isFree = [isLockedFree](CellOccupyType state) {
        return state == CellOccupyType::empty || (isLockedFree && state == CellOccupyType::unAvailable);
    };
    // Rows are the outer loop, so the highest row wins and then the leftmost column. With a free
    // cell at (3, 0) and another at (0, 1), a 1 by 1 item goes to (3, 0).
    for (int y = 0; y <= lastY; ++y)
        for (int x = 0; x <= lastX; ++x) {
            bool isFit = true;
            for (int i = 0; i < size.x && isFit; ++i) {
                const auto& column = cellMap[static_cast<size_t>(x + i)];
                for (int j = 0; j < size.y; ++j)
                    if (!isFree(column[static_cast<size_t>(y + j)])) {
                        isFit = false;
                        break;
                    }
            }
            if (isFit) return {x, y};
        }
    return Vector2Int::None();
}

Vector2Int ItemGridEntity::GetEmptyPosition(Vector2Int size) const {
    return FindFirstFit(size, false);
}

Vector2Int ItemGridEntity::GetUnOccupiedPosition(Vector2Int size) const {
    return FindFirstFit(size, true);
}

// Tries the item upright and then turned. An unknown id returns early with only itemId set by this
// method.
PlacableData ItemGridEntity::GetPlaceableData(int itemId) const {
    PlacableData data;
    data.itemId = itemId;
    const ItemConfig* config = FindItemConfig(itemId);
    if (!config) return data;
    data.size = ItemSize(*config);
    data.targetPos = GetEmptyPosition(data.size);
    if (!IsIndexValid(data.targetPos)) {
        data.size = data.size.Turned();
        data.targetPos = GetEmptyPosition(data.size);
        // Set even when the turned search failed as well, so isRotate says nothing about success;
        // the caller has to check targetPos.
        data.isRotate = true;
    }
    return data;
}

std::vector<Vector2Int> ItemGridEntity::GetCanPlaceCellList(Vector2Int size) const {
    std::vector<Vector2Int> cells;
    // Neighbouring placements overlap, so a cell is reached many times; this table lets it be
    // listed once without searching the result. It is laid out row by row: with width 4, cell (1,
    // 2) has index 2 * 4 + 1 = 9.
    std::vector<bool> isListed(
        static_cast<size_t>(std::max(widthCellCount, 0)) * static_cast<size_t>(std::max(heightCellCount, 0)),
        false);
    for (int y = 0; y < heightCellCount; ++y)
        for (int x = 0; x < widthCellCount; ++x) {
            // (x, y) is tested as the corner of a whole placement. When it fits, all the cells it
            // would cover are listed, so the result holds covered cells and not just possible
            // corners.
            if (!IsCellEmpty({x, y}, size)) continue;
            for (int i = 0; i < size.x; ++i)
                for (int j = 0; j < size.y; ++j) {
                    Vector2Int cell{x + i, y + j};
                    if (!IsIndexValid(cell)) continue;
                    size_t index = static_cast<size_t>(cell.y) * static_cast<size_t>(widthCellCount) +
                                   static_cast<size_t>(cell.x);
                    if (isListed[index]) continue;
                    isListed[index] = true;
                    cells.push_back(cell);
                }
        }
    return cells;
}

Vector2Int ItemGridEntity::GetDimItemPosition(Vector2Int position, Vector2Int size, bool isLeft,
                                              bool isUp) const {
    // Half the size is taken off so that the item is centred on the hovered cell. For position (5,
    // 5) and size 3 by 2 the first corner is (4, 4), with reachX = 1 + 1 = 2 and reachY = 1.
    int x0 = position.x - size.x / 2;
    int y0 = position.y - size.y / 2;
    int reachX = size.x / 2 + size.x % 2;
    int reachY = size.y / 2 + size.y % 2;
    for (int i = 0; i <= reachX; ++i)
        for (int j = 0; j <= reachY; ++j) {
            // The shift goes one way per axis, chosen by the flags. In the example above with both
            // flags false, the tries are (4, 4), (4, 5), (5, 4), (5, 5), (6, 4) and (6, 5): y
            // moves first. With isLeft the x values are 4, 3 and 2. Corners outside the grid fail
            // in IsCellEmpty.
            Vector2Int candidate{isLeft ? x0 - i : x0 + i, isUp ? y0 - j : y0 + j};
            if (IsCellEmpty(candidate, size)) return candidate;
        }
    return Vector2Int::None();
}

// ---- Adding ----

bool ItemGridEntity::AddItem(int itemId, bool isRotate, Vector2Int targetPos,
                             std::shared_ptr<ItemEntityData> itemEntityData, bool isAdvancedDrop) {
    try {
        const ItemConfig* config = FindItemConfig(itemId);
        if (!config || !IsIndexValid(targetPos)) return false;
        Vector2Int size = FootprintOf(*config, isRotate);
        // This checks bounds and states for the whole footprint before any cell is marked, so a
        // refused item leaves the map untouched. Locked cells are refused too.
        if (!IsCellEmpty(targetPos, size)) return false;
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j)
                SetCellOccupyType({targetPos.x + i, targetPos.y + j}, CellOccupyType::occupied);
        // The replacement state carries only the id, with durability 0. A caller that wants a
        // consumable or armour stored with its amount has to pass the state in.
        if (!itemEntityData) itemEntityData = std::make_shared<ItemEntityData>(itemId);
        PushEntry(itemId, targetPos, isRotate, isAdvancedDrop, std::move(itemEntityData));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ItemGridEntity] AddItem ") + e.what());
        return false;
    }
}

bool ItemGridEntity::TryAddItem(int itemId, std::shared_ptr<ItemEntityData> itemEntityData,
                                bool isAdvancedDrop) {
    const ItemConfig* config = FindItemConfig(itemId);
    if (!config) return false;
    Vector2Int size = ItemSize(*config);
    Vector2Int position = GetEmptyPosition(size);
    if (IsIndexValid(position))
        return AddItem(itemId, false, position, std::move(itemEntityData), isAdvancedDrop);
    // Reached when the item does not fit upright. The turned search may fail too; its None() then
    // goes straight to AddItem, whose bounds check refuses it.
    return AddItem(itemId, true, GetEmptyPosition(size.Turned()), std::move(itemEntityData), isAdvancedDrop);
}

bool ItemGridEntity::FlexibleAddItem(int itemId, bool isRotate,
                                     std::shared_ptr<ItemEntityData> itemEntityData) {
    try {
        const ItemConfig* config = FindItemConfig(itemId);
        if (!config) return false;
        Vector2Int size = FootprintOf(*config, isRotate);
        Vector2Int position = GetEmptyPosition(size);
        // While there is an empty place in the requested direction, nothing is grown and AddItem
        // does the work. Unlike TryAddItem, this does not look for a place with the item turned.
        if (IsIndexValid(position))
            return AddItem(itemId, isRotate, position, std::move(itemEntityData), false);

        // Added rows only help an item that fits the width; one too wide lies the other way, or is refused.
        if (size.x > widthCellCount) {
            // A grid 4 wide cannot take an item 5 wide and 2 high however many rows are added, but
            // it can take it as 2 wide and 5 high. The flag flips together with the size, because
            // removal works the footprint out from the stored flag.
            size = size.Turned();
            isRotate = !isRotate;
        }
        // This keeps the loop below finite. Adding rows cannot supply a missing width or a missing
        // column, so the search might never succeed and the grid would grow without end.
        if (size.x > widthCellCount || widthCellCount <= 0 ||
            static_cast<int>(cellMap.size()) < widthCellCount)
            return false;

        // Locked rows left from an earlier growth are reused before new ones are added.
        position = GetUnOccupiedPosition(size);
        // Adds one row at a time, so the grid grows no more than needed. With a full grid 4 wide
        // and 5 high and a 2 by 2 item, height 6 offers only one free row, height 7 offers two,
        // and the item lands at (0, 5).
        while (!IsIndexValid(position)) {
            ++heightCellCount;
            // heightCellCount and the columns must change together, since IsIndexValid checks
            // both. The new cells start locked, so AddItem and TryAddItem cannot use them.
            for (auto& column : cellMap)
                column.resize(static_cast<size_t>(heightCellCount), CellOccupyType::unAvailable);
            position = GetUnOccupiedPosition(size);
        }
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j) {
                Vector2Int cell{position.x + i, position.y + j};
                // The footprint may straddle usable and locked cells, so each cell is marked by
                // its own former state. RemoveItem later turns occupied into empty and
                // willUnAvailable into unAvailable, and the added rows stay locked.
                SetCellOccupyType(cell, GetCellOccupyType(cell) == CellOccupyType::empty
                                            ? CellOccupyType::occupied
                                            : CellOccupyType::willUnAvailable);
            }
        if (!itemEntityData) itemEntityData = ItemEntityData::GetItemOriginalEntityData(itemId);
        PushEntry(itemId, position, isRotate, false, std::move(itemEntityData));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

// Entries stored here count as searched, so GetUnSearchedItemCount skips them; a caller that wants
// an unsearched item has to clear isSearched afterwards. Position is the footprint's corner of
// lowest x and y, the key by which RemoveItem finds the entry again.
void ItemGridEntity::PushEntry(int itemId, Vector2Int position, bool isRotate, bool isAdvancedDrop,
                               std::shared_ptr<ItemEntityData> itemEntityData) {
    auto entry = std::make_shared<ItemStoreData>();
    entry->itemId = itemId;
    entry->indexX = position.x;
    entry->indexY = position.y;
    entry->isRotate = isRotate;
    entry->isSearched = true;
    entry->isAdvancedrop = isAdvancedDrop;
    entry->itemEntityData = std::move(itemEntityData);
    itemStoreDatas.push_back(std::move(entry));
}

void ItemGridEntity::ForceAddItem(int itemId, bool isRotate, Vector2Int targetPos,
                                  std::shared_ptr<ItemEntityData> itemEntityData) {
    try {
        const ItemConfig* config = FindItemConfig(itemId);
        // An unknown id is the one case in which nothing is stored, because its footprint cannot
        // be worked out.
        if (!config) return;
        if (!itemEntityData) itemEntityData = std::make_shared<ItemEntityData>(itemId);
        PushEntry(itemId, targetPos, isRotate, false, std::move(itemEntityData));
        Vector2Int size = FootprintOf(*config, isRotate);
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j) {
                Vector2Int cell{targetPos.x + i, targetPos.y + j};
                // Only empty cells change. A locked cell under the item stays unAvailable, so
                // removing the item does not unlock it, and cells beyond the edge are passed over.
                if (IsIndexValid(cell) && GetCellOccupyType(cell) == CellOccupyType::empty)
                    SetCellOccupyType(cell, CellOccupyType::occupied);
            }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ItemGridEntity] ForceAddItem ") + e.what());
    }
}

// ---- Removing ----

bool ItemGridEntity::RemoveItem(int itemId, Vector2Int targetPos) {
    try {
        std::shared_ptr<ItemStoreData> entry = GetItemStoreData(itemId, targetPos);
        if (!entry) return false;
        // The iterator is used only further down. That works because nothing in between adds to or
        // erases from itemStoreDatas, which would invalidate it.
        auto found = std::find(itemStoreDatas.begin(), itemStoreDatas.end(), entry);
        const ItemConfig* config = FindItemConfig(itemId);
        if (!config) {
            // An item whose row left the tables has no known footprint; drop the entry and free
            // whatever no remaining item covers, so it never sticks in the grid.
            itemStoreDatas.erase(found);
            ReleaseUncoveredCells();
            return true;
        }
        Vector2Int size = FootprintOf(*config, entry->isRotate);
        // All cells are checked before the first one is freed. A footprint that reaches past the
        // edge therefore returns false with both the map and the entry unchanged, rather than half
        // removed.
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j)
                if (!IsIndexValid(targetPos.x + i, targetPos.y + j)) {
                    engine::Log::Error(
                        "[ItemGridEntity] RemoveItem 物品超出网格范围 itemId=" + std::to_string(itemId) +
                        " pos=(" + std::to_string(targetPos.x) + "," + std::to_string(targetPos.y) + ")");
                    return false;
                }
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j) {
                Vector2Int cell{targetPos.x + i, targetPos.y + j};
                // Each covered cell goes back to what it was before the item came: usable cells
                // become empty, cells of locked rows become locked again. Other states are left
                // alone.
                CellOccupyType state = GetCellOccupyType(cell);
                if (state == CellOccupyType::occupied)
                    SetCellOccupyType(cell, CellOccupyType::empty);
                else if (state == CellOccupyType::willUnAvailable)
                    SetCellOccupyType(cell, CellOccupyType::unAvailable);
            }
        itemStoreDatas.erase(found);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[ItemGridEntity] RemoveItem ") + e.what());
        return false;
    }
}

// Works backwards from the entries that remain: it marks what they cover, then frees every other
// covered cell. The removed entry has to be erased first. Entries without a configuration cover
// nothing here, so their cells are released as well.
void ItemGridEntity::ReleaseUncoveredCells() {
    std::vector<std::vector<bool>> isCovered(cellMap.size());
    for (size_t x = 0; x < cellMap.size(); ++x) isCovered[x].assign(cellMap[x].size(), false);
    for (auto& item : itemStoreDatas) {
        if (!item) continue;
        const ItemConfig* config = FindItemConfig(item->itemId);
        if (!config) continue;
        Vector2Int size = FootprintOf(*config, item->isRotate);
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j)
                if (IsIndexValid(item->indexX + i, item->indexY + j))
                    isCovered[static_cast<size_t>(item->indexX + i)][static_cast<size_t>(item->indexY + j)] =
                        true;
    }
    // Sizes come from the columns themselves and not from widthCellCount and heightCellCount, so
    // this also holds for a map whose columns differ in length.
    for (size_t x = 0; x < cellMap.size(); ++x)
        for (size_t y = 0; y < cellMap[x].size(); ++y) {
            if (isCovered[x][y]) continue;
            if (cellMap[x][y] == CellOccupyType::occupied)
                cellMap[x][y] = CellOccupyType::empty;
            else if (cellMap[x][y] == CellOccupyType::willUnAvailable)
                cellMap[x][y] = CellOccupyType::unAvailable;
        }
}

bool ItemGridEntity::RemoveFirstFoundItem(int itemId) {
    std::shared_ptr<ItemStoreData> found;
    return RemoveFirstFoundItem(itemId, found);
}

bool ItemGridEntity::RemoveFirstFoundItem(int itemId, std::shared_ptr<ItemStoreData>& itemStoreData) {
    // The out parameter is set before the removal and keeps the entry alive after it leaves the
    // grid, so the caller can go on using its state. It is null when no item has that id, and
    // stays set if RemoveItem refuses.
    itemStoreData = GetFirstFoundItemStoreData(itemId);
    if (!itemStoreData) return false;
    return RemoveItem(itemId, {itemStoreData->indexX, itemStoreData->indexY});
}

void ItemGridEntity::RemoveAllItem() {
    // Walks from the end because RemoveItem erases from this same vector, and an erase moves only
    // the entries behind it. Null entries and those RemoveItem refuses stay in the list.
    for (size_t i = itemStoreDatas.size(); i-- > 0;) {
        if (i >= itemStoreDatas.size()) continue;
        // A copy of the pointer, not a reference: the slot it came from changes during RemoveItem.
        auto entry = itemStoreDatas[i];
        if (entry) RemoveItem(entry->itemId, {entry->indexX, entry->indexY});
    }
}

void ItemGridEntity::RemoveAllTempItem() {
    // Collected first, since removing while iterating over itemStoreDatas would invalidate the
    // loop. The pointers in temps keep the entries valid until the end.
    std::vector<std::shared_ptr<ItemStoreData>> temps;
    for (auto& entry : itemStoreDatas)
        if (entry && entry->itemEntityData && entry->itemEntityData->isTemp) temps.push_back(entry);
    for (size_t i = temps.size(); i-- > 0;)
        RemoveItem(temps[i]->itemId, {temps[i]->indexX, temps[i]->indexY});
}

// ---- Looking up ----

std::shared_ptr<ItemStoreData> ItemGridEntity::GetItemStoreData(int itemId, Vector2Int targetPos) const {
    // Matches the stored corner, not any covered cell: an item 2 wide stored at (3, 1) is found
    // with (3, 1) but not with (4, 1).
    for (auto& entry : itemStoreDatas)
        if (entry && entry->itemId == itemId && entry->indexX == targetPos.x && entry->indexY == targetPos.y)
            return entry;
    return nullptr;
}

std::shared_ptr<ItemStoreData> ItemGridEntity::GetFirstFoundItemStoreData(int itemId) const {
    for (auto& entry : itemStoreDatas)
        if (entry && entry->itemId == itemId) return entry;
    return nullptr;
}

int ItemGridEntity::GetItemCount(int itemId) const {
    int count = 0;
    for (auto& entry : itemStoreDatas)
        if (entry && entry->itemId == itemId) ++count;
    return count;
}

int ItemGridEntity::GetUnSearchedItemCount() const {
    int count = 0;
    for (auto& entry : itemStoreDatas)
        if (entry && !entry->isSearched) ++count;
    return count;
}

// Entries with ids 5, 7, 5 give (5, 2), (7, 1). The linear search keeps the order of first
// appearance, which a map sorted by key would lose.
std::vector<std::pair<int, int>> ItemGridEntity::GetItemDict() const {
    std::vector<std::pair<int, int>> dict;
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        auto found =
            std::find_if(dict.begin(), dict.end(), [&](auto& pair) { return pair.first == entry->itemId; });
        if (found == dict.end())
            dict.emplace_back(entry->itemId, 1);
        else
            ++found->second;
    }
    return dict;
}

bool ItemGridEntity::IsExistWeapon() const {
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (config && config->itemType == ItemType::武器) return true;
    }
    return false;
}

bool ItemGridEntity::IsExistAccessory(AccessoryType accessoryType) const {
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        // The type has to be checked before the lookup, because correlationId is a key into a
        // different table for each item type; the same number may name a prop or an armour piece.
        if (!config || config->itemType != ItemType::配件) continue;
        const AccessoryConfig* accessory = FindAccessoryConfig(config->correlationId);
        if (accessory && accessory->accessoryType == accessoryType) return true;
    }
    return false;
}

// The strict comparison keeps the earliest entry among equal prices. When no entry qualifies the
// result is null and minPrice stays INT_MAX, so callers should test the pointer before using the
// price.
std::shared_ptr<ItemStoreData> ItemGridEntity::GetMinPriceItemStoreData(int& minPrice) const {
    minPrice = INT_MAX;
    std::shared_ptr<ItemStoreData> cheapest;
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (config && config->price < minPrice) {
            minPrice = config->price;
            cheapest = entry;
        }
    }
    return cheapest;
}

// ---- Sums and marks ----

float ItemGridEntity::GetWeight() const {
    float weight = 0.0f;
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (config) weight += config->weight;
    }
    return weight;
}

namespace {
// Sums are kept in long long and cut to the int range only at the end: two items at 1500000000 add
// up to 3000000000 and return 2147483647 rather than overflowing.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
}  // namespace

int ItemGridEntity::GetTotalPrice() const {
    long long total = 0;
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (config) total += config->price;
    }
    return ClampToInt(total);
}

int ItemGridEntity::GetNotBringOutItemTotalPrice() const {
    long long total = 0;
    for (auto& entry : itemStoreDatas) {
        // An item without a state counts as not brought out, so its price is included.
        if (!entry || (entry->itemEntityData && entry->itemEntityData->isBringOut)) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (config) total += config->price;
    }
    return ClampToInt(total);
}

void ItemGridEntity::SetAllItemBringOut() {
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        // The mark lives in the state, so an entry without one gets a new state here. A state
        // object shared with a holder outside the grid is marked there too.
        if (!entry->itemEntityData) entry->itemEntityData = std::make_shared<ItemEntityData>(entry->itemId);
        entry->itemEntityData->isBringOut = true;
    }
}

// Adds up the amount left, not the number of items: two healing props with durability 30 and 45
// give 75. Entries without a state add nothing.
int ItemGridEntity::SumPropDurability(PropType propType) const {
    long long total = 0;
    for (auto& entry : itemStoreDatas) {
        if (!entry || !entry->itemEntityData) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (!config || config->itemType != ItemType::道具) continue;
        const PropConfig* prop = FindPropConfig(config->correlationId);
        if (prop && prop->propType == propType) total += entry->itemEntityData->durability;
    }
    return ClampToInt(total);
}

int ItemGridEntity::GetRecoverValue() const {
    return SumPropDurability(PropType::治疗);
}

int ItemGridEntity::GetArmorRepairValue() const {
    return SumPropDurability(PropType::护甲维修);
}

int ItemGridEntity::GetRelievePainCount() const {
    return SumPropDurability(PropType::止痛药);
}

int ItemGridEntity::GetOperationCount() const {
    return SumPropDurability(PropType::手术包);
}

std::vector<std::pair<AmmunitionType, int>> ItemGridEntity::GetAmmunitionTypeCountDict() const {
    std::vector<std::pair<AmmunitionType, int>> dict;
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (!config || config->itemType != ItemType::道具) continue;
        const PropConfig* prop = FindPropConfig(config->correlationId);
        // Counts entries instead of summing durability, because the starting state of a throwable
        // has an amount of 0.
        if (!prop || prop->propType != PropType::投掷物) continue;
        auto found = std::find_if(dict.begin(), dict.end(),
                                  [&](auto& pair) { return pair.first == prop->ammunitionType; });
        if (found == dict.end())
            dict.emplace_back(prop->ammunitionType, 1);
        else
            ++found->second;
    }
    return dict;
}

// ---- Reordering and rebuilding ----

void ItemGridEntity::SortItemStoreData() {
    // Orders by row and then by column, so (3, 0) comes before (0, 1). Nulls go last, and two
    // nulls compare as equal, which std::stable_sort needs for a consistent order. Cells are not
    // touched.
    std::stable_sort(itemStoreDatas.begin(), itemStoreDatas.end(), [](auto& a, auto& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;
        if (a->indexY != b->indexY) return a->indexY < b->indexY;
        return a->indexX < b->indexX;
    });
}

// Rebuilds the map from the sizes and the entries alone. Every cell starts as empty, so
// unAvailable and willUnAvailable marks are not carried over; a caller that needs locked cells has
// to set them again afterwards.
void ItemGridEntity::ReGenerateCellMap() {
    cellMap.assign(static_cast<size_t>(std::max(widthCellCount, 0)),
                   std::vector<CellOccupyType>(static_cast<size_t>(std::max(heightCellCount, 0)),
                                               CellOccupyType::empty));
    for (auto& entry : itemStoreDatas) {
        if (!entry) continue;
        const ItemConfig* config = FindItemConfig(entry->itemId);
        if (!config) continue;
        Vector2Int size = FootprintOf(*config, entry->isRotate);
        // Cells of a footprint that leaves the grid are skipped; the rest are marked.
        for (int i = 0; i < size.x; ++i)
            for (int j = 0; j < size.y; ++j)
                SetCellOccupyType({entry->indexX + i, entry->indexY + j}, CellOccupyType::occupied);
    }
}

void to_json(nlohmann::json& j, const std::shared_ptr<ItemGridEntity>& p) {
    if (p)
        j = *p;
    else
        j = nullptr;
}

void from_json(const nlohmann::json& j, std::shared_ptr<ItemGridEntity>& p) {
    if (j.is_null()) {
        p = nullptr;
        return;
    }
    // Reading into a new object keeps p unchanged if the JSON is rejected with an exception, and
    // does not alter a grid that others still hold.
    auto value = std::make_shared<ItemGridEntity>();
    j.get_to(*value);
    p = std::move(value);
}
