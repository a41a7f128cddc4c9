// The transfer controller behind drag and drop: the drop preview, each place's acceptance rules,
// quick transfers, and swapping worn equipment. An item being moved always ends in exactly one place.
#include "Inventory/ItemEntityManager.h"

#include <vector>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/InventoryEvents.h"
#include "Inventory/InventoryGameContext.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/PlayerPrompt.h"
#include "engine/core/Log.h"

namespace {

// Null when the config manager is missing or gives no entry. A non-null result therefore also
// proves that the manager existed at that moment.
const ItemConfig* FindItemConfig(int itemId) {
    auto* manager = DataConfigManager::Instance();
    return manager ? manager->GetItemConfig(itemId) : nullptr;
}

// The kinds that have a worn slot. The list has to agree with SlotAreaOf, which gives none for all
// other kinds.
bool IsWearable(EquipmentType kind) {
    return kind == EquipmentType::armor || kind == EquipmentType::helmet || kind == EquipmentType::cuish ||
           kind == EquipmentType::backpack;
}

bool IsSlotArea(ItemStoreArea area) {
    return area == ItemStoreArea::helmetSlotArea || area == ItemStoreArea::armorSlotArea ||
           area == ItemStoreArea::cuishSlotArea || area == ItemStoreArea::backpackSlotArea;
}

// The grids the player carries. Warehouse and search are left out, so they skip the
// IsCarriedGridShown gate and raise no event when RemoveItemEntity takes something from them.
bool IsCarriedArea(ItemStoreArea area) {
    return area == ItemStoreArea::backpackArea || area == ItemStoreArea::safeBoxArea ||
           area == ItemStoreArea::weaponArea || area == ItemStoreArea::bulletCarrierArea;
}

Vector2Int FootprintOf(const ItemConfig& config) {
    return config.Size();
}

}  // namespace

// ---- sizes, kinds, new items ----

engine::Vector2 ItemEntityManager::GetItemEntityUISize(Vector2Int size) {
    // Neighbouring cells of 170 share an 8-unit overlap, so each cell after the first adds 162:
    // one cell gives 170, two give 332, three give 494. Zero or negative counts give 0.
    auto axis = [](int n) { return n > 0 ? static_cast<float>(n * 170 - 8 * (n - 1)) : 0.0f; };
    return engine::Vector2(axis(size.x), axis(size.y));
}

ItemStoreArea ItemEntityManager::SlotAreaOf(EquipmentType kind) {
    switch (kind) {
        case EquipmentType::helmet:
            return ItemStoreArea::helmetSlotArea;
        case EquipmentType::armor:
            return ItemStoreArea::armorSlotArea;
        case EquipmentType::cuish:
            return ItemStoreArea::cuishSlotArea;
        case EquipmentType::backpack:
            return ItemStoreArea::backpackSlotArea;
        default:
            return ItemStoreArea::none;
    }
}

EquipmentType ItemEntityManager::GetEquipmentType(int itemId) {
    return EquipmentSlot::GetEquipmentType(itemId);
}

std::shared_ptr<ItemEntityData> ItemEntityManager::GetItemOriginalEntityData(int itemId) {
    return ItemEntityData::GetItemOriginalEntityData(itemId);
}

// Decides both whether a slot lights up during a drag and whether DropOnArea accepts the piece, so
// the highlight and the drop agree. An empty slot takes any wearable piece of its kind without a
// level or size test.
bool ItemEntityManager::IsCanSwitchEquipment(const std::shared_ptr<ItemEntityData>& itemEntityData) const {
    if (!itemEntityData) return false;
    const ItemConfig* config = FindItemConfig(itemEntityData->itemId);
    if (!config) return false;
    EquipmentType kind = GetEquipmentType(itemEntityData->itemId);
    if (!IsWearable(kind)) return false;
    auto* storage = GameDataStorage::Instance();
    auto slot = storage ? storage->GetEquipmentSlot(kind) : nullptr;
    if (!slot) return false;
    if (!slot->IsValidData()) return true;
    auto worn = slot->GetItemEntityData();
    const ItemConfig* wornConfig = worn ? FindItemConfig(worn->itemId) : nullptr;
    // A worn piece the tables do not know cannot be compared, so it never blocks the replacement.
    if (!wornConfig) return true;
    // Only a strictly better piece replaces the worn one, and it must leave room for it where it lay.
    if (wornConfig->level >= config->level) return false;
    Vector2Int next = FootprintOf(*config);
    Vector2Int old = FootprintOf(*wornConfig);
    // The old piece has to fit inside the new one's footprint, as it lies or turned. A new 3x2
    // over an old 2x3 fails unturned (2 < 3 in height) but passes turned, since 2 >= 2 and 3 >= 3.
    bool isUnturnedFit = next.x >= old.x && next.y >= old.y;
    bool isTurnedFit = next.y >= old.x && next.x >= old.y;
    return isUnturnedFit || isTurnedFit;
}

// ---- previews ----

bool ItemEntityManager::IsCarriedGridShown() const {
    InventoryGameState state = InventoryGameContext::Find().GameState();
    // The training room shows the raid's backpack panel, whose drags work as in a raid.
    return state == InventoryGameState::battle || state == InventoryGameState::trainingRoom ||
           state == InventoryGameState::mainMenu;
}

// Resets the target and tells the view to drop its tint. PreviewEquipmentSlot and PreviewPlace
// write previewData directly and raise nothing.
void ItemEntityManager::ClearAllItemPreview() {
    previewData = PreviewData();
    InventoryEvents::Raise(&InventoryEvents::previewTintCleared);
}

void ItemEntityManager::Preview(ItemStoreArea area, Vector2Int targetCell, Vector2Int size, bool isLeft,
                                bool isUp, bool isRotate) {
    // Clearing comes before the guards, so a hover that fails one of them leaves no target from
    // the previous cell behind.
    ClearAllItemPreview();
    if (IsCarriedArea(area) && !IsCarriedGridShown()) return;
    // The warehouse can be a drag target in the main menu only, while the search grid has no state
    // condition at all.
    if (area == ItemStoreArea::warehouseArea &&
        InventoryGameContext::Find().GameState() != InventoryGameState::mainMenu)
        return;
    auto* storage = GameDataStorage::Instance();
    auto grid = storage ? storage->GetItemGridEntity(area) : nullptr;
    if (!grid) return;
    // The grid turns the hovered cell, the item's size and the half of the cell being pointed at
    // into a position. The rules of GetAreaRefusal are not asked here; they run at the drop.
    Vector2Int position = grid->GetDimItemPosition(targetCell, size, isLeft, isUp);
    if (!grid->IsIndexValid(position)) return;
    previewData.itemStoreArea = area;
    previewData.position = position;
    previewData.isRotate = isRotate;
}

// This and the wrappers below it differ only in the area they pass; the state conditions and the
// position lookup are all in Preview.
void ItemEntityManager::PreviewSearchItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft,
                                                bool isUp, bool isRotate) {
    Preview(ItemStoreArea::searchArea, targetCell, size, isLeft, isUp, isRotate);
}

void ItemEntityManager::PreviewBackpackItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft,
                                                  bool isUp, bool isRotate) {
    Preview(ItemStoreArea::backpackArea, targetCell, size, isLeft, isUp, isRotate);
}

void ItemEntityManager::PreviewWeaponItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft,
                                                bool isUp, bool isRotate) {
    Preview(ItemStoreArea::weaponArea, targetCell, size, isLeft, isUp, isRotate);
}

void ItemEntityManager::PreviewSafeBoxItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft,
                                                 bool isUp, bool isRotate) {
    Preview(ItemStoreArea::safeBoxArea, targetCell, size, isLeft, isUp, isRotate);
}

void ItemEntityManager::PreviewBulletCarrierItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft,
                                                       bool isUp, bool isRotate) {
    Preview(ItemStoreArea::bulletCarrierArea, targetCell, size, isLeft, isUp, isRotate);
}

void ItemEntityManager::PreviewWarehouseItemEntity(Vector2Int targetCell, Vector2Int size, bool isLeft,
                                                   bool isUp, bool isRotate) {
    Preview(ItemStoreArea::warehouseArea, targetCell, size, isLeft, isUp, isRotate);
}

// Three answers: nullopt means no objection, a text means refusal with that text as the tip, and
// an empty string means refusal without a tip. Test the optional itself, not the text, to learn
// whether the item is refused.
std::optional<std::string> ItemEntityManager::GetAreaRefusal(int itemId, ItemStoreArea area) const {
    const ItemConfig* config = FindItemConfig(itemId);
    auto* storage = GameDataStorage::Instance();
    // No objection is not acceptance: DropOnArea has already failed the drop for an unknown item
    // or missing storage before it asks.
    if (!config || !storage) return std::nullopt;
    switch (area) {
        case ItemStoreArea::backpackArea:
            // MoveItemEntityToBackpackFreePosition keeps to the same rule by never trying the
            // backpack grid for these two types; change both together.
            if (config->itemType == ItemType::道具 || config->itemType == ItemType::背包)
                return std::string("不能放入背包和道具");
            return std::nullopt;
        case ItemStoreArea::weaponArea: {
            const auto& weapons = storage->weaponItemGridEntity;
            // The weapon grid holds one weapon, and below, one accessory of each type. The moved
            // item must already be out of the grid when this runs, or it would count as its own
            // rival when shifted within it.
            if (config->itemType == ItemType::武器)
                return weapons && weapons->IsExistWeapon() ? std::optional<std::string>("已有武器")
                                                           : std::nullopt;
            if (config->itemType == ItemType::配件) {
                auto* manager = DataConfigManager::Instance();
                const AccessoryConfig* accessory =
                    manager ? manager->GetAccessoryConfig(config->correlationId) : nullptr;
                // An accessory without a config has no type to compare, so it is refused silently.
                if (!accessory) return std::string();
                return weapons && weapons->IsExistAccessory(accessory->accessoryType)
                           ? std::optional<std::string>("已有同类配件")
                           : std::nullopt;
            }
            return std::string("只能放置武器和配件");
        }
        default:
            return std::nullopt;
    }
}

void ItemEntityManager::PreviewEquipmentSlot(ItemStoreArea slotArea, bool isRotate) {
    previewData = PreviewData();
    if (!IsSlotArea(slotArea)) return;
    previewData.itemStoreArea = slotArea;
    // A slot has a single place, so this position only keeps MoveItemEntityToPreviewPosition from
    // seeing a missing target. The slot branch of DropOnArea reads neither position nor rotation.
    previewData.position = Vector2Int(0, 0);
    previewData.isRotate = isRotate;
}

// ---- highlights ----

void ItemEntityManager::ShowItemInteractorView() {
    InventoryEvents::Raise(&InventoryEvents::itemInteractorShown, true);
}

void ItemEntityManager::HideAllItemInteractorView() {
    InventoryEvents::Raise(&InventoryEvents::itemInteractorShown, false);
}

void ItemEntityManager::ShowEquipmentSlotPreview(const std::shared_ptr<ItemEntityData>& itemEntityData) {
    // Clearing first means that a piece which may not be worn also removes the highlight of the
    // one dragged before it.
    ClearEquipmentSlotPreview();
    if (!itemEntityData || !IsCanSwitchEquipment(itemEntityData)) return;
    InventoryEvents::Raise(&InventoryEvents::equipmentSlotHighlighted,
                           SlotAreaOf(GetEquipmentType(itemEntityData->itemId)));
}

void ItemEntityManager::ClearEquipmentSlotPreview() {
    InventoryEvents::Raise(&InventoryEvents::equipmentSlotHighlighted, ItemStoreArea::none);
}

// ---- moves ----

void ItemEntityManager::AfterGridChange(ItemStoreArea area) {
    InventoryEvents::Raise(&InventoryEvents::gridChanged, area);
    // Weapons and accessories shape the role's look and numbers, so a change in this grid has to
    // reach the loadout listeners too.
    if (area == ItemStoreArea::weaponArea) InventoryEvents::Raise(&InventoryEvents::loadoutChanged);
}

// Takes the item out of a grid. Worn slots have no grid, so for them this returns false and
// MoveFromOriginalToPreview goes no further.
bool ItemEntityManager::RemoveItemEntity(int itemId, Vector2Int originalStoreIndex,
                                         ItemStoreArea originalStoreArea) {
    auto* storage = GameDataStorage::Instance();
    auto grid = storage ? storage->GetItemGridEntity(originalStoreArea) : nullptr;
    if (!grid) return false;
    bool isRemoved = grid->RemoveItem(itemId, originalStoreIndex);
    // Raised whether or not the removal succeeded, so listeners must read the grid instead of
    // assuming that an item left it.
    if (IsCarriedArea(originalStoreArea)) AfterGridChange(originalStoreArea);
    return isRemoved;
}

// Tries the previewed target once: slot first, then the area's rules, then the state condition,
// then the grid itself. On refused or failed the item has not been stored anywhere, and the caller
// still has to find it a place.
ItemEntityManager::DropOutcome ItemEntityManager::DropOnArea(
    int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData, ItemStoreArea originalStoreArea) {
    auto* storage = GameDataStorage::Instance();
    const ItemConfig* config = FindItemConfig(itemId);
    ItemStoreArea area = previewData.itemStoreArea;
    if (!storage || !config) return DropOutcome::failed;

    if (IsSlotArea(area)) {
        EquipmentType kind = GetEquipmentType(itemId);
        // The slot is chosen by the piece's own kind; anything it may not replace goes back.
        if (!IsWearable(kind) || !IsCanSwitchEquipment(itemEntityData)) return DropOutcome::refused;
        // The original area is passed along because the piece taken off goes there, into the room
        // the new one left.
        SwitchEquipment(itemEntityData, originalStoreArea);
        // SwitchEquipment announces the slots but not the worn gear as a loadout change; this call
        // adds that.
        RefreshAllEquipmentSlot();
        if (kind == EquipmentType::backpack) InventoryEvents::Raise(&InventoryEvents::backpackPanelsChanged);
        return DropOutcome::placed;
    }

    if (std::optional<std::string> refusal = GetAreaRefusal(itemId, area)) {
        if (!refusal->empty()) PlayerPrompt::Tip(*refusal);
        // The loadout is announced even though nothing was placed, because a drag that ends on the
        // weapon grid must bring the role's look back in line.
        if (area == ItemStoreArea::weaponArea) InventoryEvents::Raise(&InventoryEvents::loadoutChanged);
        return DropOutcome::refused;
    }

    // Asked again because quick transfers and the fall back to the original place fill previewData
    // without going through Preview, which holds the other check.
    if (IsCarriedArea(area) && !IsCarriedGridShown()) {
        if (area == ItemStoreArea::weaponArea) InventoryEvents::Raise(&InventoryEvents::loadoutChanged);
        return DropOutcome::failed;
    }
    auto grid = storage->GetItemGridEntity(area);
    bool isPlaced =
        grid && grid->AddItem(itemId, previewData.isRotate, previewData.position, itemEntityData, false);
    if (isPlaced || area == ItemStoreArea::weaponArea) AfterGridChange(area);
    return isPlaced ? DropOutcome::placed : DropOutcome::failed;
}

// Skips both GetAreaRefusal and the state condition. It fails when the slot is worn again or the
// grid does not take the item at its old position; the caller then sends the item to the warehouse
// or the mail.
bool ItemEntityManager::PutBack(int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData,
                                Vector2Int originalStoreIndex, bool isOriginalRotate,
                                ItemStoreArea originalStoreArea) {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return false;
    if (IsSlotArea(originalStoreArea)) {
        // Lifted off a worn slot, which the lift emptied: wear it again.
        EquipmentType kind = GetEquipmentType(itemId);
        auto slot = storage->GetEquipmentSlot(kind);
        // An occupied slot is left alone, since SetEquipment would replace the worn piece and lose
        // it.
        if (!IsWearable(kind) || (slot && slot->IsValidData())) return false;
        storage->SetEquipment(kind, itemEntityData);
        RefreshAllEquipmentSlot();
        return true;
    }
    auto grid = storage->GetItemGridEntity(originalStoreArea);
    if (!grid || !grid->AddItem(itemId, isOriginalRotate, originalStoreIndex, itemEntityData, false))
        return false;
    AfterGridChange(originalStoreArea);
    return true;
}

// Expects the item to be out of its original place already; calling it earlier could leave the
// item in two places. The result is true when the item reached the target and also when it went
// back home, so it does not tell whether the item moved. False covers an unknown item and one that
// had to go to the warehouse or the mail.
bool ItemEntityManager::MoveItemEntityToPreviewPosition(int itemId,
                                                        const std::shared_ptr<ItemEntityData>& itemEntityData,
                                                        Vector2Int originalStoreIndex, bool isOriginalRotate,
                                                        ItemStoreArea originalStoreArea) {
    auto* storage = GameDataStorage::Instance();
    // Without a state the item continues with a new one built from its id, and the same object is
    // used for the drop, the return and the last resort.
    auto state = itemEntityData ? itemEntityData : std::make_shared<ItemEntityData>(itemId);

    // A release over no valid target becomes a drop on the original place, with its old position
    // and rotation.
    if (previewData.itemStoreArea == ItemStoreArea::none || previewData.position == Vector2Int::None()) {
        previewData.itemStoreArea = originalStoreArea;
        previewData.position = originalStoreIndex;
        previewData.isRotate = isOriginalRotate;
    }
    // Kept in a local because previewData is cleared before the function ends.
    ItemStoreArea targetArea = previewData.itemStoreArea;

    bool isResult = false;
    if (!FindItemConfig(itemId)) {
        // Grids cannot take or give up an item the tables do not know, so it never left its place.
        PlayerPrompt::Tip("物品信息出错");
    } else if (DropOnArea(itemId, state, originalStoreArea) == DropOutcome::placed) {
        isResult = true;
        if (auto* audio = AudioManager::Instance()) audio->PlayClickSound();
    } else {
        // Back where it came from without that place's rules, so a refusal can never repeat itself.
        if (PutBack(itemId, state, originalStoreIndex, isOriginalRotate, originalStoreArea)) {
            isResult = true;
            if (auto* audio = AudioManager::Instance()) audio->PlayClickSound();
        } else if (storage) {
            engine::Log::Warning("物品无法放回原处，已转入仓库或邮件: " + std::to_string(itemId));
            // Last resort, reached when neither the target nor the old place took the item.
            // Without it the item would be gone, as it is no longer stored anywhere.
            storage->StoreInWarehouseOrMail(itemId, state);
            AfterGridChange(ItemStoreArea::warehouseArea);
        }
    }

    // Either end in the backpack can change its count. A refused drop raises this too, because the
    // item had left the grid while it was dragged.
    if (originalStoreArea == ItemStoreArea::backpackArea || targetArea == ItemStoreArea::backpackArea)
        InventoryEvents::Raise(&InventoryEvents::backpackCountChanged);
    // The target must not outlive the move, or the next release without a hover would reuse it.
    ClearAllItemPreview();
    ClearEquipmentSlotPreview();
    return isResult;
}

// Quick transfer to the carried places. Each item type has its own order of areas; the first one
// with room becomes the preview, and then the move runs as a normal drop. The search happens while
// the item still lies in its old place, so nothing is disturbed if no room is found.
void ItemEntityManager::MoveItemEntityToBackpackFreePosition(
    int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData, Vector2Int originalStoreIndex,
    bool isOriginalRotate, ItemStoreArea originalStoreArea, bool isShowTip) {
    const ItemConfig* config = FindItemConfig(itemId);
    auto* storage = GameDataStorage::Instance();
    if (!config || !storage) return;
    ClearAllItemPreview();

    // Writes previewData only on success, so the || chains below stop with the preview set to the
    // area that won.
    auto tryGrid = [&](ItemStoreArea area) {
        auto grid = storage->GetItemGridEntity(area);
        if (!grid) return false;
        PlacableData place = grid->GetPlaceableData(itemId);
        if (!grid->IsIndexValid(place.targetPos)) return false;
        PreviewPlace(area, place);
        return true;
    };
    // Takes only an empty slot, so a quick transfer never swaps worn gear: with a helmet on, a
    // second helmet goes on to the safe box and then the backpack.
    auto tryEmptySlot = [&](EquipmentType kind) {
        auto slot = storage->GetEquipmentSlot(kind);
        if (slot && slot->IsValidData()) return false;
        PreviewEquipmentSlot(SlotAreaOf(kind), isOriginalRotate);
        return true;
    };

    bool isFound = false;
    auto* manager = DataConfigManager::Instance();
    switch (config->itemType) {
        case ItemType::武器:
            // A weapon already in the weapon grid makes IsExistWeapon true, so a quick transfer
            // from there goes on to the safe box or the backpack.
            isFound =
                (!storage->weaponItemGridEntity->IsExistWeapon() && tryGrid(ItemStoreArea::weaponArea)) ||
                tryGrid(ItemStoreArea::safeBoxArea) || tryGrid(ItemStoreArea::backpackArea);
            break;
        case ItemType::配件: {
            // The manager needs no null check here, because config could only have come from it.
            const AccessoryConfig* accessory = manager->GetAccessoryConfig(config->correlationId);
            isFound =
                (accessory && !storage->weaponItemGridEntity->IsExistAccessory(accessory->accessoryType) &&
                 tryGrid(ItemStoreArea::weaponArea)) ||
                tryGrid(ItemStoreArea::safeBoxArea) || tryGrid(ItemStoreArea::backpackArea);
            break;
        }
        case ItemType::护甲: {
            EquipmentType kind = GetEquipmentType(itemId);
            isFound = (IsWearable(kind) && tryEmptySlot(kind)) || tryGrid(ItemStoreArea::safeBoxArea) ||
                      tryGrid(ItemStoreArea::backpackArea);
            break;
        }
        case ItemType::道具:
            // Props try the bullet carrier first, then the safe box. With both full the transfer
            // ends, as the backpack does not accept them.
            isFound = tryGrid(ItemStoreArea::bulletCarrierArea) || tryGrid(ItemStoreArea::safeBoxArea);
            break;
        case ItemType::背包:
            isFound = tryEmptySlot(EquipmentType::backpack) || tryGrid(ItemStoreArea::safeBoxArea);
            break;
        default:
            isFound = tryGrid(ItemStoreArea::safeBoxArea) || tryGrid(ItemStoreArea::backpackArea);
            break;
    }
    if (!isFound) {
        if (isShowTip) PlayerPrompt::Tip("未找到空位进行转移");
        return;
    }
    MoveFromOriginalToPreview(itemId, itemEntityData, originalStoreIndex, isOriginalRotate,
                              originalStoreArea);
}

// Looks for a warehouse place before touching the original, so a full warehouse leaves the item
// where it was.
void ItemEntityManager::MoveItemEntityToWarehouseFreePosition(
    int itemId, const std::shared_ptr<ItemEntityData>& itemEntityData, Vector2Int originalStoreIndex,
    bool isOriginalRotate, ItemStoreArea originalStoreArea, bool isShowTip) {
    auto* storage = GameDataStorage::Instance();
    auto grid = storage ? storage->warehouseItemGridEntity : nullptr;
    PlacableData place = grid ? grid->GetPlaceableData(itemId) : PlacableData();
    // The missing grid is tested first; the empty place made for that case is never examined.
    if (!grid || !grid->IsIndexValid(place.targetPos)) {
        if (isShowTip) PlayerPrompt::Tip("未找到空位进行转移");
        return;
    }
    PreviewPlace(ItemStoreArea::warehouseArea, place);
    MoveFromOriginalToPreview(itemId, itemEntityData, originalStoreIndex, isOriginalRotate,
                              originalStoreArea);
}

void ItemEntityManager::PreviewPlace(ItemStoreArea area, const PlacableData& place) {
    previewData.itemStoreArea = area;
    previewData.position = place.targetPos;
    previewData.isRotate = place.isRotate;
}

void ItemEntityManager::MoveFromOriginalToPreview(int itemId,
                                                  const std::shared_ptr<ItemEntityData>& itemEntityData,
                                                  Vector2Int originalStoreIndex, bool isOriginalRotate,
                                                  ItemStoreArea originalStoreArea) {
    // Removal has to succeed before anything is added. If the item is not at the given position,
    // going on would create a second copy of it.
    if (!RemoveItemEntity(itemId, originalStoreIndex, originalStoreArea)) {
        ClearAllItemPreview();
        return;
    }
    MoveItemEntityToPreviewPosition(itemId, itemEntityData, originalStoreIndex, isOriginalRotate,
                                    originalStoreArea);
}

// Puts the piece on and finds a home for the one it replaces. Level and size are not checked here:
// DropOnArea asks IsCanSwitchEquipment first, and any other caller must do so too. The new piece
// must already be out of its grid.
bool ItemEntityManager::SwitchEquipment(const std::shared_ptr<ItemEntityData>& itemEntityData,
                                        ItemStoreArea itemStoreArea) {
    auto* storage = GameDataStorage::Instance();
    if (!storage || !itemEntityData) return false;
    EquipmentType kind = GetEquipmentType(itemEntityData->itemId);
    if (!IsWearable(kind)) return false;

    auto slot = storage->GetEquipmentSlot(kind);
    // Read before SetEquipment, which replaces the slot object; afterwards the old piece could no
    // longer be reached through the storage.
    std::shared_ptr<ItemEntityData> worn = slot && slot->IsValidData() ? slot->GetItemEntityData() : nullptr;
    storage->SetEquipment(kind, itemEntityData);

    if (worn) {
        auto grid = storage->GetItemGridEntity(itemStoreArea);
        // The grid picks the place itself, so the old piece need not land exactly where the new
        // one lay.
        if (grid && grid->TryAddItem(worn->itemId, worn, false)) {
            AfterGridChange(itemStoreArea);
            if (itemStoreArea == ItemStoreArea::warehouseArea)
                InventoryEvents::Raise(&InventoryEvents::warehouseChanged);
            if (IsCarriedArea(itemStoreArea)) InventoryEvents::Raise(&InventoryEvents::backpackPanelsChanged);
        } else {
            // No grid there, or no room: the piece taken off is never dropped on the floor.
            storage->StoreInWarehouseOrMail(worn->itemId, worn);
            AfterGridChange(ItemStoreArea::warehouseArea);
        }
    }
    if (kind == EquipmentType::backpack) {
        // Comes after SetEquipment so that the rebuild sees the new backpack, and after the old
        // piece is stored so that the grid's final contents are carried over. Items that no longer
        // fit are mailed, and pointers to the previous grid are out of date from here on.
        storage->ReGenerateBackpackItemGridEntity();
        InventoryEvents::Raise(&InventoryEvents::backpackPanelsChanged);
    }
    InventoryEvents::Raise(&InventoryEvents::equipmentSlotsChanged);
    return true;
}

// Worn gear counts towards the loadout, so both the slot views and the role are told.
void ItemEntityManager::RefreshAllEquipmentSlot() {
    InventoryEvents::Raise(&InventoryEvents::equipmentSlotsChanged);
    InventoryEvents::Raise(&InventoryEvents::loadoutChanged);
}
