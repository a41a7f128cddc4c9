/*
 * Shows one stored item as a tile and turns taps and drags on it into inventory moves. Init gives
 * a pooled tile its item and draws it from the item's config. A drag starts in OnBeginDrag, which
 * asks the manager to take the item out of its grid, goes on in OnDrag, which has the manager work
 * out a target in previewData, and ends in Drop through OnEndDrag or CancelDrag. Drop sends the
 * tile back to the pool and asks the screens to refresh, so the result is shown by a fresh render
 * and not by this tile. isInDrag guards the sequence, isDragging marks real movement, and isLifted
 * tells whether there is an item to place.
 */
#include "UI/Widget/ItemEntityUI.h"

#include <algorithm>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/AssetManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/PlayerPrompt.h"
#include "UI/ItemInfoDialog/ItemInfoDialogRequest.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/InventoryUiTexts.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/Widget/ItemDragService.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "UI/Widget/ItemEntityUIPool.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

using engine::Color;

namespace {

// The game controller's state; none in a scene without one.
GameState CurrentGameState() {
    GameManager* game = GameManager::Instance();
    return game ? game->gameState() : GameState::none;
}

void PlayClick() {
    if (auto* audio = AudioManager::Instance()) audio->PlayClickSound();
}

bool IsWearableKind(EquipmentType kind) {
    return kind == EquipmentType::armor || kind == EquipmentType::helmet || kind == EquipmentType::cuish ||
           kind == EquipmentType::backpack;
}

// Gives none for other tags, including the empty one, and Drop reads that as "not over an
// equipment slot".
ItemStoreArea SlotAreaOfTag(const std::string& tag) {
    if (tag == "HelmetSlot") return ItemStoreArea::helmetSlotArea;
    if (tag == "ArmorSlot") return ItemStoreArea::armorSlotArea;
    if (tag == "CuishSlot") return ItemStoreArea::cuishSlotArea;
    if (tag == "BackpackSlot") return ItemStoreArea::backpackSlotArea;
    return ItemStoreArea::none;
}

void PreviewOn(ItemEntityManager& manager, ItemStoreArea area, Vector2Int cell, Vector2Int size, bool isLeft,
               bool isUp, bool isRotate) {
    // An area without a case makes no preview, so previewData may still describe an earlier
    // target; OnDrag compares the area before it uses the position.
    switch (area) {
        case ItemStoreArea::searchArea:
            manager.PreviewSearchItemEntity(cell, size, isLeft, isUp, isRotate);
            break;
        case ItemStoreArea::backpackArea:
            manager.PreviewBackpackItemEntity(cell, size, isLeft, isUp, isRotate);
            break;
        case ItemStoreArea::safeBoxArea:
            manager.PreviewSafeBoxItemEntity(cell, size, isLeft, isUp, isRotate);
            break;
        case ItemStoreArea::weaponArea:
            manager.PreviewWeaponItemEntity(cell, size, isLeft, isUp, isRotate);
            break;
        case ItemStoreArea::bulletCarrierArea:
            manager.PreviewBulletCarrierItemEntity(cell, size, isLeft, isUp, isRotate);
            break;
        case ItemStoreArea::warehouseArea:
            manager.PreviewWarehouseItemEntity(cell, size, isLeft, isUp, isRotate);
            break;
        default:
            break;
    }
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// Looks the Image up again when the cache does not hold this game object, since the methods that
// tint and toggle the background call this often. The result is null for a tile without an Image.
engine::Image* ItemEntityUI::Background() const {
    if (!backgroundCache.Holds(gameObject()))
        backgroundCache.Remember(gameObject(), GetComponent<engine::Image>());
    return backgroundCache.found;
}

// Points the copied references at the clone's own children, so drawing the clone does not change
// the tile it was copied from.
void ItemEntityUI::RemapReferences(const engine::CloneMap& map) {
    durabilitySlider = map.Map(durabilitySlider);
    durabilityFiller = map.Map(durabilityFiller);
    durabilityText = map.Map(durabilityText);
    priceImage = map.Map(priceImage);
    rightDownText = map.Map(rightDownText);
    lockImage = map.Map(lockImage);
    hoverImage = map.Map(hoverImage);
    itemIcon = map.Map(itemIcon);
}

// Resets what the previous item may have left on a pooled tile. isReadOnly is not touched here, so
// whoever takes the tile sets it.
void ItemEntityUI::Init(int newItemId, Vector2Int newStoreIndex, bool newIsRotate,
                        std::shared_ptr<ItemEntityData> newItemEntityData, ItemStoreArea newItemStoreArea,
                        float newScale, bool newIsShowPrice, bool newIsTempUI) {
    itemId = newItemId;
    storeIndex = newStoreIndex;
    itemEntityData = std::move(newItemEntityData);
    itemStoreArea = newItemStoreArea;
    isShowPrice = newIsShowPrice;
    isTempUI = newIsTempUI;
    isDragging = false;
    isInRotationImage = false;
    // A pooled tile starts a new item: a tap on the item it showed before is no first tap of this one.
    lastClickTime = -1.0e9;
    // Skips the cool-down, which could still be running from the last item and would refuse the
    // new orientation.
    SetRotateStatus(newIsRotate, true);
    // Comes last because it draws from the fields set above.
    RenderItemEntityUI(newScale);
}

void ItemEntityUI::RenderItemEntityUI(float newScale) {
    scale = newScale;
    const ItemConfig* config = InventoryUiTexts::FindItem(itemId);
    // An item without a config keeps the look and the size the tile had before.
    if (!config) return;
    size = config->Size();
    // The rect takes the unturned size; rotation is applied to the transform by SetRotateStatus,
    // so width and height are not swapped here.
    engine::Vector2 pixels = ItemEntityManager::GetItemEntityUISize(size) * scale;
    if (auto* background = Background()) {
        // Without its picture the background is a plain quality colour, not a labelled placeholder.
        std::string sprite = AssetManager::GetItemBackgroundSprite(config->level);
        bool hasPicture = InventoryUiTexts::HasPicture(sprite);
        background->sprite = hasPicture ? sprite : "";
        background->color =
            hasPicture ? engine::Color::White() : AssetManager::GetQualityColor(config->level);
    }
    rectTransform()->SetSize(pixels);
    if (auto* icon = itemIcon.Get()) icon->sprite = config->imgSrc;
    bool hasBar = InventoryUiTexts::HasDurabilityBar(*config);
    if (auto* bar = durabilitySlider.Get()) bar->gameObject()->SetActive(hasBar);
    if (auto* text = durabilityText.Get())
        text->SetText(hasBar ? InventoryUiTexts::DurabilityText(*config, itemEntityData.get()) : "");
    if (!isShowPrice) {
        if (auto* p = priceImage.Get()) p->gameObject()->SetActive(false);
        if (auto* l = lockImage.Get()) l->gameObject()->SetActive(false);
    }
    if (auto* t = rightDownText.Get()) t->SetText("");
    // Follows the choice of background colour, so the alpha of a quality colour is raised to 1 as
    // well.
    UnBrokeImage();
    SetHoverImage(HoverInteractorType::nonInteractable);
}

// A turn during the cool-down is dropped, not queued, and leaves the rotation as it was. Callers
// that must succeed pass true, which neither checks nor restarts the cool-down.
void ItemEntityUI::SetRotateStatus(bool newIsRotate, bool isIngoreCD) {
    if (!isIngoreCD) {
        if (rotateCoolDown > 0.0f) return;
        rotateCoolDown = rotateCoolDownSeconds;
    }
    isRotate = newIsRotate;
    rectTransform()->rotation = isRotate ? -90.0f : 0.0f;
}

void ItemEntityUI::Update() {
    if (rotateCoolDown > 0.0f) rotateCoolDown -= engine::Time::deltaTime();
}

void ItemEntityUI::SetHoverImage(HoverInteractorType type) {
    engine::Image* hover = hoverImage.Get();
    if (!hover) return;
    switch (type) {
        case HoverInteractorType::hovering:
            hover->color = Color(0.0f, 1.0f, 0.0f, 80.0f / 255.0f);
            break;
        case HoverInteractorType::interactable:
            hover->color = Color(1.0f, 1.0f, 1.0f, 80.0f / 255.0f);
            break;
        default:
            hover->color = Color::Clear();
            break;
    }
}

// Takes the snapshot that ReturnToOriginal restores and that OnBeginDrag reads for the drag's
// owner, so it must be called once the tile has been placed.
void ItemEntityUI::SetCurrentStatusToOriginal() {
    engine::RectTransform* rect = rectTransform();
    originalParent = rect->parent();
    originalSiblingIndexInParent = transform()->GetSiblingIndex();
    originalPosition = rect->anchoredPosition;
}

void ItemEntityUI::ReturnToOriginal() {
    engine::RectTransform* rect = rectTransform();
    // The parent goes back first, because the sibling index and the anchored position are both
    // relative to it. If that parent is gone, the tile stays under its present one.
    if (engine::RectTransform* parent = originalParent.Get()) rect->SetParent(parent);
    transform()->SetSiblingIndex(originalSiblingIndexInParent);
    rect->anchoredPosition = originalPosition;
}

// Dims the tile to about half (128 / 255 = 0.50) by changing alpha alone, so UnBrokeImage can undo
// it without knowing the colours.
void ItemEntityUI::BrokeImage() {
    if (auto* background = Background()) background->color = WithAlpha(background->color, 128.0f / 255.0f);
    if (auto* icon = itemIcon.Get()) icon->color = WithAlpha(icon->color, 128.0f / 255.0f);
}

void ItemEntityUI::UnBrokeImage() {
    if (auto* background = Background()) background->color = WithAlpha(background->color, 1.0f);
    if (auto* icon = itemIcon.Get()) icon->color = WithAlpha(icon->color, 1.0f);
}

void ItemEntityUI::EnableAllRaycast() {
    if (auto* background = Background()) background->raycastTarget = true;
}

void ItemEntityUI::DisableAllRaycast() {
    if (auto* background = Background()) background->raycastTarget = false;
}

engine::Canvas* ItemEntityUI::FindCanvas() const {
    return rectTransform()->GetCanvas();
}

void ItemEntityUI::Repair() {
    const ItemConfig* config = InventoryUiTexts::FindItem(itemId);
    auto* manager = DataConfigManager::Instance();
    const ArmorConfig* armor = config && config->itemType == ItemType::护甲 && manager
                                   ? manager->GetArmorConfig(config->correlationId)
                                   : nullptr;
    // Everything that could stop the repair is checked before the price is taken, so a refused
    // repair costs nothing.
    if (!armor || armor->armorType != ArmorType::防弹衣 || !itemEntityData) return;
    auto* storage = GameDataStorage::Instance();
    auto* local = LocalStorage::Instance();
    if (!storage || !local) return;
    int price = storage->GetItemRepairPrice(itemEntityData);
    // This call is both the test and the payment; on failure the item is left as it was.
    if (!local->basicInformation.ConsumeSilverCoin(price)) {
        PlayerPrompt::Tip("砂砂币不足");
        return;
    }
    // A repair lowers the maximum and fills the item up to it. With a maximum of 50 and a loss of
    // 5 both values become 45; with a maximum of 3 and a loss of 5 the floor of 1 applies.
    int value = std::max(1, itemEntityData->maxDurability - armor->armorRepairLoss);
    itemEntityData->durability = value;
    itemEntityData->maxDurability = value;
    RenderItemEntityUI(1.0f);
    InventoryScreens::RequestRefresh();
}

// ---- tap ----

void ItemEntityUI::OnPointerClick(engine::PointerEventData& data) {
    (void)data;
    // A click that arrives while the tile is being moved belongs to the drag.
    if (isDragging) return;
    double now = engine::Time::unscaledTimeAsDouble();
    double gap = now - lastClickTime;
    // Stored on double taps too, so a third quick tap counts as another double tap. The first tap
    // of a pair has already gone the single-tap way and asked for the info dialog.
    lastClickTime = now;
    PlayClick();
    GameState state = CurrentGameState();
    if (gap <= clickInterval) {
        // Stops the move but not the info dialog, which a single tap still opens on a read-only
        // tile.
        if (isReadOnly) return;
        auto* manager = ItemEntityManager::Instance();
        if (!manager) return;
        switch (itemStoreArea) {
            case ItemStoreArea::backpackArea:
            case ItemStoreArea::safeBoxArea:
            case ItemStoreArea::weaponArea:
            case ItemStoreArea::bulletCarrierArea:
                // Sending carried items to the warehouse works in the main menu state alone, while
                // the move to the backpack below is open in any state.
                if (state != GameState::mainMenu) return;
                manager->MoveItemEntityToWarehouseFreePosition(itemId, itemEntityData, storeIndex, isRotate,
                                                               itemStoreArea, true);
                break;
            case ItemStoreArea::searchArea:
            case ItemStoreArea::warehouseArea:
                manager->MoveItemEntityToBackpackFreePosition(itemId, itemEntityData, storeIndex, isRotate,
                                                              itemStoreArea, true);
                break;
            // Other areas, such as the equipment slots, have no double-tap move, and nothing is
            // refreshed.
            default:
                return;
        }
        InventoryScreens::RequestRefresh();
        return;
    }
    const ItemConfig* config = InventoryUiTexts::FindItem(itemId);
    UIManager* ui = UIManager::Instance();
    if (!config || !ui) return;
    // Repair is offered in the main menu, for an item with entity data whose durability values
    // allow it; otherwise the dialog gets a price of 0.
    bool isRepair = state == GameState::mainMenu && itemEntityData &&
                    InventoryUiTexts::IsRepairableBodyArmour(*config, itemEntityData->durability,
                                                             itemEntityData->maxDurability);
    auto* storage = GameDataStorage::Instance();
    int repairPrice = isRepair && storage ? storage->GetItemRepairPrice(itemEntityData) : 0;
    // The dialog may stay open longer than the tile exists, so the callback holds a Ref and does
    // nothing once the tile is gone.
    engine::Ref<ItemEntityUI> self(this);
    ui->ShowItemInfoDialog(
        InventoryUiTexts::ItemInfo(*config, rectTransform(), isRepair, repairPrice, [self] {
            if (ItemEntityUI* tile = self.Get()) tile->Repair();
        }));
}

// ---- drag ----

void ItemEntityUI::OnBeginDrag(engine::PointerEventData& data) {
    (void)data;
    if (isInDrag) return;
    if (isReadOnly) return;
    PlayClick();
    // Stays false until the first OnDrag, which marks actual movement.
    isDragging = false;
    // Kept because the tile may be turned on the way, and the manager needs the orientation the
    // item had in its old place.
    isOriginalRotate = isRotate;
    isInDrag = true;
    engine::RectTransform* origin = originalParent.Get();
    dragOwner = origin ? origin->gameObject() : nullptr;
    if (engine::Canvas* canvas = FindCanvas()) {
        // Under the canvas root, as last child, the tile draws over its siblings there. It is also
        // no longer a child of its view, so a redraw of that view during the drag does not recycle
        // it.
        rectTransform()->SetParent(&canvas->Root(), true);
        transform()->SetAsLastSibling();
    }
    auto* manager = ItemEntityManager::Instance();
    // A temporary tile, or one with no area, has no grid entry to take out and counts as lifted
    // from the start.
    isLifted = true;
    if (manager && itemStoreArea != ItemStoreArea::none && !isTempUI) {
        // A tile whose item is no longer in its grid has nothing to move.
        isLifted = manager->RemoveItemEntity(itemId, storeIndex, itemStoreArea);
    }
    // Drop undoes this with Untrack, whichever way the drag ends.
    if (auto* service = ItemDragService::Instance()) service->Track(this);
    if (manager) {
        manager->ShowItemInteractorView();
        if (IsWearableKind(ItemEntityManager::GetEquipmentType(itemId)))
            manager->ShowEquipmentSlotPreview(itemEntityData);
    }
    // The tile follows the pointer and would otherwise take the hit itself, hiding the cell or
    // button below it. Drop turns this back on before the tile goes to the pool.
    DisableAllRaycast();
}

void ItemEntityUI::OnDrag(engine::PointerEventData& data) {
    if (!isInDrag) return;
    isDragging = true;
    // Dimming is decided afresh on each move: it is cleared here and set again below if the place
    // under the pointer calls for it.
    UnBrokeImage();
    // Done before the checks below, so the tile follows the pointer even when no preview can be
    // made.
    rectTransform()->SetPosition(data.position);
    const ItemConfig* config = InventoryUiTexts::FindItem(itemId);
    auto* manager = ItemEntityManager::Instance();
    if (!config || !manager) return;
    bool isOverRotate = false;
    // Without a tagged hit, the last preview is left as it was.
    if (engine::GameObject* hit = InventoryUiTexts::TaggedHit(data.CurrentHit())) {
        const std::string& tag = hit->tag;
        if (tag == "ItemCell") {
            ItemEntityGridUI* view = ItemEntityGridUI::OwnerOfCell(hit);
            ItemStoreArea area =
                view ? InventoryUiTexts::AreaOfCellName(view->CellNameOf(hit)) : ItemStoreArea::none;
            if (area != ItemStoreArea::none) {
                int index = view->GetCellUIIndexAt(hit, data.position);
                int width = view->itemGridEntity ? view->itemGridEntity->widthCellCount : 0;
                // A width of 0 would break the division below, and an index of -1 means the
                // pointer is over no shown cell.
                if (index >= 0 && width > 0) {
                    engine::Vector2 centre = view->CellScreenRect(index).Center();
                    // Tells which quarter of the cell the pointer is in, so the manager can choose
                    // the side the item extends to. With a centre at (100, 100) and a pointer at
                    // (90, 120), isLeft is true and isUp is false, since screen y grows downwards.
                    bool isLeft = data.position.x < centre.x;
                    bool isUp = data.position.y < centre.y;
                    Vector2Int footprint = isRotate ? size.Turned() : size;
                    PreviewOn(*manager, area, Vector2Int(index % width, index / width), footprint, isLeft,
                              isUp, isRotate);
                    // Holds when the manager has a target in this very area. The view then
                    // repaints that target itself, because the refusal decides between grey and
                    // red.
                    if (manager->previewData.itemStoreArea == area) {
                        // The same rules as the drop: a refused place shows red and dims the tile.
                        bool isRefused = manager->GetAreaRefusal(itemId, area).has_value();
                        view->PaintPreview(manager->previewData.position, footprint, isRefused);
                        if (isRefused) BrokeImage();
                    }
                }
            }
        } else if (tag == "Trash" || tag == "Sell" || tag == "Discharge") {
            // Takes the target away, so a cell passed on the way here does not stay marked as the
            // destination.
            manager->ClearAllItemPreview();
            BrokeImage();
        } else if (tag == "Rotate") {
            isOverRotate = true;
            // Turns once on entering the button. The flag stays set while the pointer remains
            // there, even if the cool-down refused the turn, so another turn needs the pointer to
            // leave and come back.
            if (!isInRotationImage) SetRotateStatus(!isRotate, false);
            isInRotationImage = true;
        } else if (IsWearableKind(ItemEntityManager::GetEquipmentType(itemId))) {
            manager->ClearAllItemPreview();
        }
    }
    if (!isOverRotate) isInRotationImage = false;
}

void ItemEntityUI::OnEndDrag(engine::PointerEventData& data) {
    if (!isInDrag) return;
    Drop(data.isCanceled ? nullptr : data.CurrentHit(), data.isCanceled);
}

// Ends a drag without a pointer event, the same way as a cancelled OnEndDrag. Drop clears
// isInDrag, so a second ending call does nothing.
void ItemEntityUI::CancelDrag() {
    if (!isInDrag) return;
    Drop(nullptr, true);
}

void ItemEntityUI::EmptyWornBackpackIntoWarehouse() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    // The contents move while the backpack is still in its slot; emptying the slot first would
    // leave nothing to transfer from.
    storage->TransferBackpackItemToWarehouse();
    storage->SetEquipment(EquipmentType::backpack, nullptr);
}

void ItemEntityUI::Drop(engine::GameObject* rawHit, bool isCanceled) {
    // Cleared before anything else, so a CancelDrag set off by the calls below returns at once
    // instead of dropping twice.
    isInDrag = false;
    if (auto* service = ItemDragService::Instance()) service->Untrack(this);
    PlayClick();
    auto* manager = ItemEntityManager::Instance();
    auto* pool = ItemEntityUIPool::Instance();
    auto* storage = GameDataStorage::Instance();
    if (manager) manager->HideAllItemInteractorView();
    isDragging = false;
    UnBrokeImage();
    // Puts the tile back under its own parent before it is recycled, so it does not stay on the
    // canvas root if there is no pool.
    ReturnToOriginal();
    EnableAllRaycast();
    dragOwner = nullptr;
    // Without a lifted item there is nothing to place or sell, so the tile is recycled and the
    // refresh shows what the grids hold.
    if (!manager || !storage || !isLifted) {
        if (pool) pool->RecycleItemEntity(this);
        InventoryScreens::RequestRefresh();
        return;
    }
    // A cancelled drag must not land on the last previewed cell. The hit is ignored as well, so
    // the tag is empty and the code goes on to the move call with a cleared preview.
    if (isCanceled) manager->ClearAllItemPreview();
    engine::GameObject* hit = isCanceled ? nullptr : InventoryUiTexts::TaggedHit(rawHit);
    std::string tag = hit ? hit->tag : "";
    const ItemConfig* config = InventoryUiTexts::FindItem(itemId);
    // Worked out here because isTemp may be set to false further down, before the result is used
    // for the second time.
    bool isWornBackpack =
        itemEntityData && itemEntityData->isTemp && itemStoreArea == ItemStoreArea::backpackSlotArea;
    auto* audio = AudioManager::Instance();

    // An item without a config does not enter this branch and goes on to the move below.
    if ((tag == "Trash" || tag == "Sell") && config) {
        // The worn backpack's contents never go with it: they move to the warehouse first.
        if (isWornBackpack) EmptyWornBackpackIntoWarehouse();
        // Trash needs no step of its own: the item left its grid when the drag began, and not
        // placing it again discards it.
        if (tag == "Sell") storage->SellItem(itemEntityData);
        if (pool) pool->RecycleItemEntity(this);
        manager->ClearAllItemPreview();
        manager->ClearEquipmentSlotPreview();
        manager->RefreshAllEquipmentSlot();
        if (audio) tag == "Sell" ? audio->PlaySellSound() : audio->PlayCloseSound();
        InventoryScreens::RequestRefresh();
        return;
    }
    ItemStoreArea slotArea = SlotAreaOfTag(tag);
    if (slotArea != ItemStoreArea::none) manager->PreviewEquipmentSlot(slotArea, false);
    if (tag == "Discharge") manager->ClearAllItemPreview();

    // The code below still reads this tile's fields, so recycling must leave them intact.
    if (pool) pool->RecycleItemEntity(this);
    // A worn piece put into a grid becomes an ordinary item there.
    if (itemEntityData && manager->previewData.itemStoreArea != ItemStoreArea::none &&
        SlotAreaOfTag(tag) == ItemStoreArea::none)
        itemEntityData->isTemp = false;
    // The arguments describe where the item came from, including its rotation before the drag. The
    // destination and the new rotation are taken from previewData, which the last preview filled.
    manager->MoveItemEntityToPreviewPosition(itemId, itemEntityData, storeIndex, isOriginalRotate,
                                             itemStoreArea);
    // Checked after the move: if the slot no longer holds valid data, the backpack has left it and
    // its contents go to the warehouse. If the backpack is still worn, the contents stay.
    if (isWornBackpack && storage->backpackSlot && !storage->backpackSlot->IsValidData()) {
        EmptyWornBackpackIntoWarehouse();
        manager->RefreshAllEquipmentSlot();
    }
    InventoryScreens::RequestRefresh();
}
