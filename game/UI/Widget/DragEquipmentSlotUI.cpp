/*
 * Shows the piece in an equipment slot and turns taps and drags on it into actions. A tap opens
 * the item's information, with a repair callback when repair is allowed. A drag empties the slot
 * and hands its piece to a pooled tile, which the drag service then moves, so this plate's own
 * drag events only keep a flag. The slot is shared, and changes to it are followed by a redraw or
 * a refresh request.
 */
#include "UI/Widget/DragEquipmentSlotUI.h"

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
#include "UI/Widget/ItemEntityUI.h"
#include "UI/Widget/ItemEntityUIPool.h"
#include "engine/ui/Canvas.h"

namespace {

// The game controller's state; none in a scene without one.
GameState CurrentGameState() {
    GameManager* game = GameManager::Instance();
    return game ? game->gameState() : GameState::none;
}

void PlayClick() {
    if (auto* audio = AudioManager::Instance()) audio->PlayClickSound();
}
}  // namespace

// Image references are mapped to the clone's own nodes. The lifted tile belongs to the source
// plate, so the clone starts without one.
void DragEquipmentSlotUI::RemapReferences(const engine::CloneMap& map) {
    equipmentIcon = map.Map(equipmentIcon);
    background = map.Map(background);
    itemEntityUI = nullptr;
}

void DragEquipmentSlotUI::Init(std::shared_ptr<EquipmentSlot> slot) {
    equipmentSlot = std::move(slot);
    RenderEquipmentSlotUI();
}

void DragEquipmentSlotUI::RenderEquipmentSlotUI() {
    engine::Image* icon = equipmentIcon.Get();
    // The plate is first reset to its empty look, so every early return below leaves a hidden icon
    // on grey.
    if (icon) icon->gameObject()->SetActive(false);
    if (auto* back = background.Get()) back->color = engine::Color::FromBytes(128, 128, 128);
    auto data = equipmentSlot && equipmentSlot->IsValidData() ? equipmentSlot->GetItemEntityData() : nullptr;
    const ItemConfig* config = data ? InventoryUiTexts::FindItem(data->itemId) : nullptr;
    if (!config) return;
    if (icon) {
        icon->gameObject()->SetActive(true);
        icon->sprite = config->imgSrc;
        // Sizes below 1 count as 1, which keeps the divisions below valid.
        float w = static_cast<float>(std::max(1, config->width));
        float h = static_cast<float>(std::max(1, config->height));
        float box = w > h ? 307.2f : 204.8f;
        // The longer side fills the box and the other keeps the item's proportions: 2 by 1 gives
        // 307.2 by 153.6, and 1 by 2 gives 102.4 by 204.8.
        icon->rectTransform()->SetSize(h >= w ? engine::Vector2{box * w / h, box}
                                              : engine::Vector2{box, box * h / w});
    }
    if (auto* back = background.Get()) back->color = AssetManager::GetQualityColor(config->level);
}

void DragEquipmentSlotUI::OnPointerClick(engine::PointerEventData& data) {
    (void)data;
    // A click that arrives during a drag must not open the dialog.
    if (isDragging || !equipmentSlot || !equipmentSlot->IsValidData()) return;
    auto piece = equipmentSlot->GetItemEntityData();
    const ItemConfig* config = piece ? InventoryUiTexts::FindItem(piece->itemId) : nullptr;
    if (!config) return;
    // Repair is offered only in the main menu, on a plate that is not read-only, for body armour
    // that counts as repairable at its current values.
    bool isRepair = !isReadOnly && CurrentGameState() == GameState::mainMenu &&
                    InventoryUiTexts::IsRepairableBodyArmour(*config, equipmentSlot->equipmentValue,
                                                             equipmentSlot->maxEquipmentValue);
    auto* storage = GameDataStorage::Instance();
    int price = isRepair && storage ? storage->GetItemRepairPrice(piece) : 0;
    // The dialog can outlive this plate, so its callback goes through a Ref and does nothing once
    // the plate is gone.
    engine::Ref<DragEquipmentSlotUI> self(this);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowItemInfoDialog(InventoryUiTexts::ItemInfo(*config, rectTransform(), isRepair, price, [self] {
            if (DragEquipmentSlotUI* plate = self.Get()) plate->Repair();
        }));
    PlayClick();
}

// Looks everything up again, since the slot may have changed while the dialog was open. The
// read-only and game state tests are left to OnPointerClick.
void DragEquipmentSlotUI::Repair() {
    if (!equipmentSlot || !equipmentSlot->IsValidData()) return;
    auto piece = equipmentSlot->GetItemEntityData();
    const ItemConfig* config = piece ? InventoryUiTexts::FindItem(piece->itemId) : nullptr;
    auto* manager = DataConfigManager::Instance();
    const ArmorConfig* armor = config && config->itemType == ItemType::护甲 && manager
                                   ? manager->GetArmorConfig(config->correlationId)
                                   : nullptr;
    if (!armor || armor->armorType != ArmorType::防弹衣) return;
    auto* storage = GameDataStorage::Instance();
    auto* local = LocalStorage::Instance();
    if (!storage || !local) return;
    // Paying is the last condition, so no coins are taken when an earlier check fails.
    if (!local->basicInformation.ConsumeSilverCoin(storage->GetItemRepairPrice(piece))) {
        PlayerPrompt::Tip("砂砂币不足");
        return;
    }
    // Each repair lowers the maximum: with a maximum of 100 and a loss of 10, both values become
    // 90. The floor of 1 keeps the armour from ending at zero.
    int value = std::max(1, equipmentSlot->maxEquipmentValue - armor->armorRepairLoss);
    equipmentSlot->equipmentValue = value;
    equipmentSlot->maxEquipmentValue = value;
    RenderEquipmentSlotUI();
    InventoryScreens::RequestRefresh();
}

void DragEquipmentSlotUI::OnBeginDrag(engine::PointerEventData& data) {
    if (isReadOnly) return;
    // A backpack stays put during battle; the other slots can still be lifted.
    if (CurrentGameState() == GameState::battle && equipmentSlot &&
        equipmentSlot->equipmentType == EquipmentType::backpack) {
        PlayerPrompt::Tip("对局过程中无法更改背包");
        return;
    }
    isDragging = false;
    if (!equipmentSlot || !equipmentSlot->IsValidData()) return;
    PlayClick();
    SimulateDragUI(data);
    // Runs after the lift, so the refresh sees the emptied slot.
    if (auto* manager = ItemEntityManager::Instance()) manager->RefreshAllEquipmentSlot();
    InventoryScreens::RequestRefresh();
}

// Every check that can fail comes before the slot is cleared, so a failed lift leaves the piece
// worn.
void DragEquipmentSlotUI::SimulateDragUI(const engine::PointerEventData& data) {
    auto* pool = ItemEntityUIPool::Instance();
    auto* service = ItemDragService::Instance();
    engine::Canvas* canvas = rectTransform()->GetCanvas();
    if (!pool || !service || !canvas) return;
    auto piece = equipmentSlot->GetItemEntityData();
    if (!piece) return;
    // The tile hangs under the canvas root instead of this plate.
    ItemEntityUI* tile = pool->GetItemEntityUI(&canvas->Root());
    if (!tile) return;
    // The slot's type gives the tile its area, so this must be read before the type is set to none
    // below.
    tile->Init(piece->itemId, Vector2Int::None(), false, piece,
               ItemEntityManager::SlotAreaOf(equipmentSlot->equipmentType), 1.0f, false, true);
    // The home of a lifted piece is its plate: a canceled drag ends there.
    tile->SetCurrentStatusToOriginal();
    tile->originalParent = rectTransform();
    itemEntityUI = tile;
    // From here on the tile carries the piece, and the slot counts as empty.
    equipmentSlot->equipmentType = EquipmentType::none;
    equipmentSlot->equipmentId = -1;
    engine::PointerEventData event;
    event.pointerId = data.pointerId;
    event.position = data.position;
    // The press position is set to the current one, so the tile's drag starts here and not where
    // the finger first went down.
    event.pressPosition = data.position;
    event.button = 0;
    // Must precede DriveDrag, whose routine stops at once if the tile is not in a drag.
    tile->OnBeginDrag(event);
    service->DriveDrag(tile, event);
}

void DragEquipmentSlotUI::OnDrag(engine::PointerEventData& data) {
    (void)data;
    // Only marks the drag; the tile is moved by the service's routine.
    isDragging = true;
}

void DragEquipmentSlotUI::OnEndDrag(engine::PointerEventData& data) {
    (void)data;
    PlayClick();
    isDragging = false;
}
