// One rectangular item grid: a column-major map of cell states and the items placed on it.
// Items cover full rectangles, may lie turned and never stack; free places are searched first-fit.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "DataConfig/AccessoryConfig.h"
#include "DataConfig/PropConfig.h"
#include "Grid/CellOccupyType.h"
#include "Grid/ItemGridEntityLimits.h"
#include "Grid/ItemStoreData.h"
#include "Tools/CellSystem/PlacableData.h"
#include "Tools/CellSystem/Vector2Int.h"
#include "Tools/Schema/RecordCodec.h"

class ItemGridEntity {
  public:
    int widthCellCount = 0;
    int heightCellCount = 0;
    // One inner list per column; cell (x, y) is cellMap[x][y].
    std::vector<std::vector<CellOccupyType>> cellMap;
    // In the order added; only SortItemStoreData reorders it.
    std::vector<std::shared_ptr<ItemStoreData>> itemStoreDatas;

    ItemGridEntity() = default;
    ItemGridEntity(int widthCellCount, int heightCellCount);
    // Deep copy: the copy shares no item or item state with the source.
    ItemGridEntity(const ItemGridEntity& other);
    ItemGridEntity& operator=(const ItemGridEntity& other);
    ItemGridEntity(ItemGridEntity&&) = default;
    ItemGridEntity& operator=(ItemGridEntity&&) = default;

    // Cells and bounds.
    bool IsXValid(int x) const;
    bool IsYValid(int y) const;
    bool IsIndexValid(int x, int y) const;
    bool IsIndexValid(Vector2Int position) const { return IsIndexValid(position.x, position.y); }
    CellOccupyType GetCellOccupyType(Vector2Int position) const;
    bool SetCellOccupyType(Vector2Int position, CellOccupyType state);
    bool IsCellEmpty(Vector2Int position, Vector2Int size) const;
    // As IsCellEmpty, but locked cells nobody covers count as free.
    bool IsCellUnOccupied(Vector2Int position, Vector2Int size) const;
    int GetCellCount() const;  // usable cells: empty or occupied
    int GetEmptyCellCount() const;
    int GetOccupiedCellCount() const;
    bool IsExistWillUnAvailableCell() const;
    // Walking from the last cell backwards row by row, the first cell not in the given state.
    Vector2Int GetTailNotTargetOccupyTypeCellPos(CellOccupyType state) const;

    // Placement search; none of these changes the grid.
    Vector2Int GetEmptyPosition(Vector2Int size) const;
    Vector2Int GetUnOccupiedPosition(Vector2Int size) const;
    PlacableData GetPlaceableData(int itemId) const;
    std::vector<Vector2Int> GetCanPlaceCellList(Vector2Int size) const;
    // Drop position near a hovered cell: centred first, then toward the pointer's side.
    Vector2Int GetDimItemPosition(Vector2Int position, Vector2Int size, bool isLeft, bool isUp) const;

    // Adding; each returns whether the item was stored. The given state object itself is stored.
    bool AddItem(int itemId, bool isRotate, Vector2Int targetPos,
                 std::shared_ptr<ItemEntityData> itemEntityData, bool isAdvancedDrop = false);
    bool TryAddItem(int itemId, std::shared_ptr<ItemEntityData> itemEntityData, bool isAdvancedDrop = false);
    // Adds even without room by growing the grid with locked rows at the bottom.
    bool FlexibleAddItem(int itemId, bool isRotate, std::shared_ptr<ItemEntityData> itemEntityData);
    // Stores without any check (rebuilding a grid at its capacity relies on it).
    void ForceAddItem(int itemId, bool isRotate, Vector2Int targetPos,
                      std::shared_ptr<ItemEntityData> itemEntityData);

    // Removing.
    bool RemoveItem(int itemId, Vector2Int targetPos);
    bool RemoveFirstFoundItem(int itemId);
    bool RemoveFirstFoundItem(int itemId, std::shared_ptr<ItemStoreData>& itemStoreData);
    void RemoveAllItem();
    void RemoveAllTempItem();

    // Looking up.
    std::shared_ptr<ItemStoreData> GetItemStoreData(int itemId, Vector2Int targetPos) const;
    std::shared_ptr<ItemStoreData> GetFirstFoundItemStoreData(int itemId) const;
    int GetItemCount(int itemId) const;
    int GetUnSearchedItemCount() const;
    // Item id to number of entries, in order of first appearance.
    std::vector<std::pair<int, int>> GetItemDict() const;
    bool IsExistWeapon() const;
    bool IsExistAccessory(AccessoryType accessoryType) const;
    std::shared_ptr<ItemStoreData> GetMinPriceItemStoreData(int& minPrice) const;

    // Sums and marks; items without a configuration are skipped.
    float GetWeight() const;
    int GetTotalPrice() const;
    int GetNotBringOutItemTotalPrice() const;
    void SetAllItemBringOut();
    int GetRecoverValue() const;
    int GetArmorRepairValue() const;
    int GetRelievePainCount() const;
    int GetOperationCount() const;
    // Throwables per kind, in order of first appearance.
    std::vector<std::pair<AmmunitionType, int>> GetAmmunitionTypeCountDict() const;

    // Reordering and rebuilding.
    void SortItemStoreData();
    void ReGenerateCellMap();

  private:
    // Records a placed item; the caller has marked its cells.
    void PushEntry(int itemId, Vector2Int position, bool isRotate, bool isAdvancedDrop,
                   std::shared_ptr<ItemEntityData> itemEntityData);
    int CountCells(CellOccupyType state) const;
    // Every column present and as tall as the grid says.
    bool IsCellMapIntact() const;
    Vector2Int FindFirstFit(Vector2Int size, bool isLockedFree) const;
    int SumPropDurability(PropType propType) const;
    // Frees cells that no remaining known item covers.
    void ReleaseUncoveredCells();
};

template <>
struct RecordSchema<ItemGridEntity> {
    static constexpr auto fields = std::tuple{
        RecordField("widthCellCount", &ItemGridEntity::widthCellCount,
                    ValueRule::Between(0, ItemGridEntityLimits::maxWidth)),
        RecordField("heightCellCount", &ItemGridEntity::heightCellCount,
                    ValueRule::Between(0, ItemGridEntityLimits::maxHeight)),
        RecordField("cellMap", &ItemGridEntity::cellMap,
                    ValueRule{0, 3, ItemGridEntityLimits::maxWidth, ItemGridEntityLimits::maxHeight}),
        RecordField("itemStoreDatas", &ItemGridEntity::itemStoreDatas),
    };
};

RAID_RECORD_JSON(ItemGridEntity)

void to_json(nlohmann::json& j, const std::shared_ptr<ItemGridEntity>& p);
void from_json(const nlohmann::json& j, std::shared_ptr<ItemGridEntity>& p);
