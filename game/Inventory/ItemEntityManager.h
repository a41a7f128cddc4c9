// The transfer controller behind drag and drop: the drop preview, each place's acceptance rules,
// quick transfers, and swapping worn equipment. An item being moved always ends in exactly one place.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Grid/EquipmentSlot.h"
#include "Grid/ItemEntityData.h"
#include "Grid/ItemStoreArea.h"
#include "Grid/PreviewData.h"
#include "Tools/CellSystem/PlacableData.h"
#include "Tools/CellSystem/Vector2Int.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/MathTypes.h"

class ItemGridEntity;

class ItemEntityManager : public engine::ComponentOf<ItemEntityManager, SceneSingleton<ItemEntityManager>> {
  public:
    PreviewData previewData;

    // Pixel size of an item tile of n cells per axis: n x 170 - 8 x (n - 1), 0 for no cells.
    static engine::Vector2 GetItemEntityUISize(Vector2Int size);
    static EquipmentType GetEquipmentType(int itemId);
    // The worn slot a kind of equipment goes to; none for anything not worn.
    static ItemStoreArea SlotAreaOf(EquipmentType kind);
    static std::shared_ptr<ItemEntityData> GetItemOriginalEntityData(int itemId);
    bool IsCanSwitchEquipment(const std::shared_ptr<ItemEntityData>& itemEntityData) const;

    // Previews: the hovered cell of a grid, the dragged item's size (turned when it lies turned), which
    // half of the cell the pointer is in. Carried grids preview only in battle, the training room and the
    // main menu, the warehouse only in the main menu.
    void ClearAllItemPreview();
    void PreviewSearchItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft, bool isUp,
                                 bool isRotate);
    void PreviewBackpackItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft, bool isUp,
                                   bool isRotate);
    void PreviewWeaponItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft, bool isUp,
                                 bool isRotate);
    void PreviewSafeBoxItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft, bool isUp,
                                  bool isRotate);
    void PreviewBulletCarrierItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft, bool isUp,
                                        bool isRotate);
    void PreviewWarehouseItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft, bool isUp,
                                    bool isRotate);
    // Why a grid's own rules refuse the item (a prop or backpack into the backpack, a second weapon or
    // accessory of a kind, anything else into the weapon grid), as the tip the drop shows (empty for
    // none); nothing when the grid takes it. The preview and the drop both ask this.
    std::optional<std::string> GetAreaRefusal(int itemId, ItemStoreArea area) const;
    // A drop on a worn slot: the preview names that slot's area at (0, 0).
    void PreviewEquipmentSlot(ItemStoreArea slotArea, bool isRotate);

    void ShowItemInteractorView();
    void HideAllItemInteractorView();
    void ShowEquipmentSlotPreview(const std::shared_ptr<ItemEntityData>& itemEntityData);
    void ClearEquipmentSlotPreview();

    // Takes the item out of the live grid of its area (slot areas and none: nothing); false when it
    // was not there, so the caller must not drop it anywhere.
    bool RemoveItemEntity(int itemId, Vector2Int originalStoreIndex, ItemStoreArea originalStoreArea);
    // Drops a lifted item on the preview, or where it came from. True when it landed on the preview or
    // back at its start; false when it had to go to the warehouse or the mail.
    bool MoveItemEntityToPreviewPosition(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData,
                                         Vector2Int originalStoreIndex, bool isOriginalRotate,
                                         ItemStoreArea originalStoreArea);
    // Quick transfers (double tap). The item is still in its place; it moves only when a place is found.
    void MoveItemEntityToBackpackFreePosition(int itemId,
                                              const std::shared_ptr<ItemEntityData>& itemEntityData,
                                              Vector2Int originalStoreIndex, bool isOriginalRotate,
                                              ItemStoreArea originalStoreArea, bool isShowTip);
    void MoveItemEntityToWarehouseFreePosition(int itemId,
                                               const std::shared_ptr<ItemEntityData>& itemEntityData,
                                               Vector2Int originalStoreIndex, bool isOriginalRotate,
                                               ItemStoreArea originalStoreArea, bool isShowTip);
    // Wears a piece; the piece worn before goes into the grid of the area (else the warehouse, else mail).
    bool SwitchEquipment(const std::shared_ptr<ItemEntityData>& itemEntityData, ItemStoreArea itemStoreArea);
    void RefreshAllEquipmentSlot();

  private:
    enum class DropOutcome { placed, refused, failed };
    DropOutcome DropOnArea(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData,
                           ItemStoreArea originalStoreArea);
    bool PutBack(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData,
                 Vector2Int originalStoreIndex, bool isOriginalRotate, ItemStoreArea originalStoreArea);
    void Preview(ItemStoreArea area, Vector2Int targetCell, Vector2Int size, bool isLeft, bool isUp,
                 bool isRotate);
    bool IsCarriedGridShown() const;
    void AfterGridChange(ItemStoreArea area);
    void PreviewPlace(ItemStoreArea area, const PlacableData& place);
    // Takes the item out of where it lay and drops it on the preview; nothing moves when it cannot be taken.
    void MoveFromOriginalToPreview(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData,
                                   Vector2Int originalStoreIndex, bool isOriginalRotate,
                                   ItemStoreArea originalStoreArea);
};
