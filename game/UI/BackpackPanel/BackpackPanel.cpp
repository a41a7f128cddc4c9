/*
 * Draws what the player carries from GameDataStorage and the safe-box trial state from
 * LocalStorage, and slides the panel away when it closes. RenderBackpackPanel is the full redraw:
 * it binds the grid views first, then draws the plates, and only then fits the frames, which copy
 * the heights of those views. The price text is not part of that pass and has to be refreshed by
 * its own call. Safe-box labels come from a pool that is emptied before each redraw. Closing runs
 * from StartDisappear through Update, which deactivates the object and reports to
 * InventoryScreens.
 */
#include "UI/BackpackPanel/BackpackPanel.h"

#include <cmath>
#include <cstdio>

#include "Camera/FollowingCamera.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/NumberFormat.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/InventoryUiTexts.h"
#include "UI/Widget/DragEquipmentSlotUI.h"
#include "UI/Widget/ItemDragService.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiLayout.h"

using engine::RectTransform;

namespace {

constexpr float gridFramePadding = 88.0f;

// Gives 0 for a null slot, an empty slot or an item without config, so callers can add the result
// without checks of their own.
int PriceOf(const std::shared_ptr<EquipmentSlot>& slot) {
    if (!slot || !slot->IsValidData()) return 0;
    auto data = slot->GetItemEntityData();
    const ItemConfig* config = data ? InventoryUiTexts::FindItem(data->itemId) : nullptr;
    return config ? config->price : 0;
}

// Copies the view's current height, so the view must have been drawn first: a view 300 high makes
// a frame of 388. The width stays as it is.
void SetFrameHeight(RectTransform* frame, ItemEntityGridUI* view) {
    if (!frame || !view) return;
    frame->SetSize({frame->Size().x, view->rectTransform()->Size().y + gridFramePadding});
}

}  // namespace

// The flag limits this to the first activation; reopening the panel leaves the template alone.
void BackpackPanel::OnEnable() {
    if (!isTemplateHidden) HideAllTemplates();
}

void BackpackPanel::OnDisable() {
    // A drag begun here must not outlive the panel with its item in the air.
    if (auto* service = ItemDragService::Instance()) service->EndDragsOf(gameObject());
}

// The flag is set before the template is looked up, so OnEnable does not try again even if the
// reference was empty.
void BackpackPanel::HideAllTemplates() {
    isTemplateHidden = true;
    if (engine::GameObject* t = unlockCellTextTemplate.Get()) t->SetActive(false);
}

// A label counts as free when its own object is inactive, and switching it on is what marks it as
// taken. Hiding a label anywhere therefore hands it back to the pool. A new copy is made only when
// none is free, and the result is null when the template or the parent view is not set.
engine::Text* BackpackPanel::GetUnlockCellText() {
    for (auto& ref : unlockCellTextPool)
        if (engine::Text* t = ref.Get(); t && !t->gameObject()->activeSelf()) {
            t->gameObject()->SetActive(true);
            return t;
        }
    engine::GameObject* original = unlockCellTextTemplate.Get();
    RectTransform* parent = safeBoxUnlockTextView.Get();
    if (!original || !parent) return nullptr;
    engine::GameObject* copy = gameObject()->scene()->Instantiate(*original, parent->transform());
    auto* text = copy ? copy->GetComponent<engine::Text>() : nullptr;
    if (!text) return nullptr;
    // The template is kept hidden, so the copy is switched on explicitly instead of relying on the
    // state it was copied with.
    copy->SetActive(true);
    unlockCellTextPool.emplace_back(text);
    return text;
}

// Labels stay in the pool and under their parent, only inactive, so GetUnlockCellText can hand
// them out again. References that no longer resolve are skipped.
void BackpackPanel::RecycleAllUnlockCellText() {
    for (auto& ref : unlockCellTextPool)
        if (engine::Text* t = ref.Get()) t->gameObject()->SetActive(false);
}

// Order matters here: FitGridFrames reads the heights of the three views initialised above it, so
// it has to follow them. The safe box has a method of its own because the trial button redraws it
// alone.
void BackpackPanel::RenderBackpackPanel() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    if (auto* v = weaponItemEntityGridUI.Get())
        v->Init(storage->weaponItemGridEntity, ItemStoreArea::weaponArea, false, false);
    if (auto* v = bulletCarrierItemEntityGridUI.Get())
        v->Init(storage->bulletCarrierItemGridEntity, ItemStoreArea::bulletCarrierArea, false, false);
    if (auto* v = backpackItemEntityGridUI.Get())
        v->Init(storage->backpackItemGridEntity, ItemStoreArea::backpackArea, false, false);
    RenderSafeBoxItemEntityGridUI();
    RenderEquipmentPlate();
    FitGridFrames();
    RefreshWeightText();
}

void BackpackPanel::FitGridFrames() {
    SetFrameHeight(weaponItemGrid.Get(), weaponItemEntityGridUI.Get());
    SetFrameHeight(bulletCarrierItemGrid.Get(), bulletCarrierItemEntityGridUI.Get());
    SetFrameHeight(backpackItemGrid.Get(), backpackItemEntityGridUI.Get());
    // Comes after all three frames have their new height, since the scrolled content is laid out
    // from them.
    if (RectTransform* content = scrollViewContent.Get())
        engine::UiLayout::ForceRebuildLayoutImmediate(*content);
}

// Null for any area other than the four worn slots, and also when the plate is not set or has no
// drag widget under it, so callers must check the result.
DragEquipmentSlotUI* BackpackPanel::PlateOf(ItemStoreArea slotArea) const {
    RectTransform* plate = nullptr;
    switch (slotArea) {
        case ItemStoreArea::helmetSlotArea:
            plate = helmetPlate.Get();
            break;
        case ItemStoreArea::armorSlotArea:
            plate = armorPlate.Get();
            break;
        case ItemStoreArea::cuishSlotArea:
            plate = cuishPlate.Get();
            break;
        case ItemStoreArea::backpackSlotArea:
            plate = backpackPlate.Get();
            break;
        default:
            break;
    }
    RectTransform* drag = plate ? plate->Find("DragEquipmentUI") : nullptr;
    return drag ? drag->GetComponent<DragEquipmentSlotUI>() : nullptr;
}

// Each plate gets its slot, its "Add" mark and a value text whose meaning depends on the kind: a
// percentage for helmet and cuish, current over maximum value for armor, and used over total cells
// for the backpack. Only the percentage needs the config manager; the other kinds are drawn
// without it.
void BackpackPanel::RenderEquipmentPlate() {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    auto* config = DataConfigManager::Instance();
    struct PlateSlot {
        RectTransform* plate;
        std::shared_ptr<EquipmentSlot> slot;
        EquipmentType kind;
    };
    const PlateSlot plates[] = {{helmetPlate.Get(), storage->helmetSlot, EquipmentType::helmet},
                                {armorPlate.Get(), storage->armorSlot, EquipmentType::armor},
                                {cuishPlate.Get(), storage->cuishSlot, EquipmentType::cuish},
                                {backpackPlate.Get(), storage->backpackSlot, EquipmentType::backpack}};
    for (const PlateSlot& p : plates) {
        if (!p.plate) continue;
        RectTransform* drag = p.plate->Find("DragEquipmentUI");
        // Runs before the emptiness check, so the widget is handed an empty or null slot too and
        // does not go on holding the piece that was there before.
        if (auto* plate = drag ? drag->GetComponent<DragEquipmentSlotUI>() : nullptr) plate->Init(p.slot);
        RectTransform* add = p.plate->Find("Add");
        RectTransform* valueNode = p.plate->Find("Value");
        engine::Text* value = valueNode ? valueNode->GetComponent<engine::Text>() : nullptr;
        bool isEmpty = !p.slot || !p.slot->IsValidData();
        if (add) add->gameObject()->SetActive(isEmpty);
        if (!value) continue;
        if (isEmpty) {
            // Clears the text left by a piece that has since been taken off.
            value->SetText("");
            continue;
        }
        if (p.kind == EquipmentType::helmet || p.kind == EquipmentType::cuish) {
            const ArmorConfig* armor = config ? config->GetArmorConfig(p.slot->equipmentId) : nullptr;
            // armorValue is a share, rounded to the nearest whole percent: 0.15 is shown as
            // "-15%". A piece without config shows "-0%".
            int percent = armor ? static_cast<int>(std::lround(armor->armorValue * 100.0f)) : 0;
            // Appended piece by piece: GCC's -O3 wrongly warns about "-" + std::string.
            std::string text(1, '-');
            text += std::to_string(percent);
            text += '%';
            value->SetText(text);
        } else if (p.kind == EquipmentType::armor) {
            value->SetText(std::to_string(p.slot->equipmentValue) + "/" +
                           std::to_string(p.slot->maxEquipmentValue));
        } else {
            // Counts come from the grid of the backpack's contents, not from the slot: 7 used
            // cells of 20 read "7/20".
            auto& grid = storage->backpackItemGridEntity;
            value->SetText(grid ? std::to_string(grid->GetOccupiedCellCount()) + "/" +
                                      std::to_string(grid->GetCellCount())
                                : "");
        }
    }
}

// Visits all four plates each time, so lighting one also turns off the one lit before.
void BackpackPanel::HighlightPlate(ItemStoreArea slotArea) {
    for (RectTransform* plate :
         {helmetPlate.Get(), armorPlate.Get(), cuishPlate.Get(), backpackPlate.Get()}) {
        RectTransform* highlight = plate ? plate->Find("Highlight") : nullptr;
        if (!highlight) continue;
        DragEquipmentSlotUI* drag = nullptr;
        if (RectTransform* d = plate->Find("DragEquipmentUI")) drag = d->GetComponent<DragEquipmentSlotUI>();
        // The test on drag matters: PlateOf returns null for an area that has no plate, and a
        // plate without a widget would otherwise compare equal to it and light up.
        bool isOn = slotArea != ItemStoreArea::none && drag && PlateOf(slotArea) == drag;
        highlight->gameObject()->SetActive(isOn);
    }
}

// Labels are recycled before the early return, so old ones vanish even when there is nothing to
// draw. Each level above the player's own then gets an "Lv" label on the cell it opens, except
// those covered by a running trial.
void BackpackPanel::RenderSafeBoxItemEntityGridUI() {
    RecycleAllUnlockCellText();
    auto* storage = GameDataStorage::Instance();
    auto* local = LocalStorage::Instance();
    ItemEntityGridUI* view = safeBoxItemEntityGridUI.Get();
    if (!storage || !local || !view) return;
    view->Init(storage->safeBoxItemGridEntity, ItemStoreArea::safeBoxArea, false, false);
    const BasicInformation& info = local->basicInformation;
    int trials = info.residueUseExtendSafeBoxGameCount;
    const auto& levels = BasicInformation::safeBoxCapacityUnlockLevelList;
    int skipped = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        int level = levels[i];
        if (level <= info.playerLevel) continue;
        // A running trial lends four cells, the same step as the offer text below, so the first
        // four levels not yet reached get no label.
        if (trials > 0 && skipped < 4) {
            ++skipped;
            continue;
        }
        // The first two cells have no unlock level, so entry 0 belongs to cell 2. With three cells
        // to a row, entry 3 is cell 5, which is column 2 of row 1. Cells run from 0 to 11, and an
        // index beyond that stops the loop with an error.
        int cellIndex = static_cast<int>(i) + 2;
        engine::Text* label = GetUnlockCellText();
        if (!label || cellIndex >= 12) {
            engine::Log::Error("[BackpackPanel] 保险箱解锁等级标签放置失败: " + std::to_string(cellIndex));
            break;
        }
        label->transform()->SetAsLastSibling();
        label->SetText("Lv" + std::to_string(level));
        RectTransform* rect = label->rectTransform();
        // Both anchors sit on the parent's top left corner, so the tile centre is applied as an
        // offset from there.
        rect->anchorMin = rect->anchorMax = engine::Vector2{0.0f, 1.0f};
        rect->anchoredPosition = ItemEntityGridUI::TileCentre(Vector2Int(cellIndex % 3, cellIndex / 3),
                                                              ItemEntityGridUI::cellSize);
    }
    int capacity = info.GetSafeBoxCapacity();
    engine::Text* text = tryExtendSafeBoxText.Get();
    RectTransform* button = tryExtendSafeBoxBtn.Get();
    std::string value;
    bool isButtonShown = false;
    // Three states: no trial and room to grow shows the offer with its button, no trial at 12
    // cells says the box is full, and a running trial shows the games left and the current size.
    // The offer is capped at 12, so 6 cells offer 10 and 9 cells offer 12.
    if (trials <= 0 && capacity < 12) {
        value = "看广告获得3局" + std::to_string(std::min(capacity + 4, 12)) + "格保险试用权";
        isButtonShown = true;
    } else if (trials <= 0) {
        value = "当前保险已是12格（最大容量）";
    } else {
        value = "当前剩余" + std::to_string(trials) + "局" + std::to_string(capacity) + "格保险试用权";
    }
    if (text) text->SetText(value);
    if (button) button->gameObject()->SetActive(isButtonShown);
}

// Checks the same two conditions as the offer, because the button may still be showing an older
// state; in that case only the display is brought up to date.
void BackpackPanel::OnClickTryExtendSafeBoxBtn() {
    auto* local = LocalStorage::Instance();
    auto* storage = GameDataStorage::Instance();
    if (!local || !storage) return;
    BasicInformation& info = local->basicInformation;
    if (info.residueUseExtendSafeBoxGameCount > 0 || info.GetSafeBoxCapacity() > 11) {
        RenderSafeBoxItemEntityGridUI();
        return;
    }
    // The rewarded video grants at once until the ad service lands.
    info.residueUseExtendSafeBoxGameCount = 3;
    // The grid is rebuilt before the redraw because the view is bound to whatever grid the storage
    // holds at that moment.
    storage->ReGenerateSafeBoxItemGridEntity();
    local->SaveAllData();
    RenderSafeBoxItemEntityGridUI();
}

// The storage's item weight comes first, then the config weight of each worn piece is added. Empty
// slots and items without config add nothing.
void BackpackPanel::RefreshWeightText() {
    auto* storage = GameDataStorage::Instance();
    engine::Text* text = weightText.Get();
    if (!storage || !text) return;
    float weight = storage->GetAllItemWeight();
    for (const auto& slot :
         {storage->helmetSlot, storage->armorSlot, storage->cuishSlot, storage->backpackSlot}) {
        if (!slot || !slot->IsValidData()) continue;
        auto data = slot->GetItemEntityData();
        if (const ItemConfig* config = data ? InventoryUiTexts::FindItem(data->itemId) : nullptr)
            weight += config->weight;
    }
    char buffer[32];
    // One decimal place, so 12.34 reads "12.3".
    std::snprintf(buffer, sizeof(buffer), "%.1f", weight);
    text->SetText(std::string(buffer) + "/xx千克");
}

// Writes the same text field as RefreshTotalPrice, so whichever ran last is what the player sees;
// RefreshValueText picks the right one from isInRaid.
void BackpackPanel::RefreshThisGameEarning() {
    auto* storage = GameDataStorage::Instance();
    engine::Text* text = totalPriceText.Get();
    if (!storage || !text) return;
    int total = 0;
    for (const auto& grid : {storage->weaponItemGridEntity, storage->bulletCarrierItemGridEntity,
                             storage->backpackItemGridEntity, storage->safeBoxItemGridEntity})
        if (grid) total += grid->GetNotBringOutItemTotalPrice();
    // Worn pieces marked isBringOut are left out here, as the grids leave out theirs in their own
    // sum.
    for (const auto& slot :
         {storage->helmetSlot, storage->armorSlot, storage->cuishSlot, storage->backpackSlot})
        if (slot && slot->IsValidData() && !slot->isBringOut) total += PriceOf(slot);
    text->SetText(NumberFormat::NumberToDigitBit(static_cast<float>(total), 1));
}

// Counts everything carried or worn, whatever its isBringOut mark. Slots need no check here
// because PriceOf returns 0 for empty ones.
void BackpackPanel::RefreshTotalPrice() {
    auto* storage = GameDataStorage::Instance();
    engine::Text* text = totalPriceText.Get();
    if (!storage || !text) return;
    int total = 0;
    for (const auto& grid : {storage->weaponItemGridEntity, storage->bulletCarrierItemGridEntity,
                             storage->backpackItemGridEntity, storage->safeBoxItemGridEntity})
        if (grid) total += grid->GetTotalPrice();
    for (const auto& slot :
         {storage->helmetSlot, storage->armorSlot, storage->cuishSlot, storage->backpackSlot})
        total += PriceOf(slot);
    text->SetText(NumberFormat::NumberToDigitBit(static_cast<float>(total), 1));
}

// Sets the flag but does not move the panel. SetToAppearPos reads the flag, so it has to be called
// afterwards.
void BackpackPanel::ShowSearchPanel() {
    if (RectTransform* b = exitBtn.Get()) b->gameObject()->SetActive(false);
    isShowSearchPanel = true;
}

void BackpackPanel::HideSearchPanel() {
    if (RectTransform* b = exitBtn.Get()) b->gameObject()->SetActive(true);
    isShowSearchPanel = false;
}

// Also cancels a slide in progress; otherwise Update would go on moving the panel and then close
// it. Only x is set, to 0 beside the search view or to searchPanelWidth without it.
void BackpackPanel::SetToAppearPos() {
    isMoving = false;
    RectTransform* rect = rectTransform();
    rect->anchoredPosition = {isShowSearchPanel ? 0.0f : searchPanelWidth, rect->anchoredPosition.y};
}

// Control goes back to the player before the slide starts, not when it ends.
void BackpackPanel::OnClickExitBtn() {
    if (GameManager* game = GameManager::Instance()) game->StartPlayerRoleControl();
    StartDisappear();
}

// Only sets up the slide; Update carries it out. The start is taken from the present position, so
// it works from either place SetToAppearPos may have chosen, and the target x is the panel's own
// width.
void BackpackPanel::StartDisappear() {
    isMoving = true;
    moveTimer = moveDuration;
    // The camera glides back from the search view and then follows the raid again.
    if (engine::Camera* camera = engine::Camera::Main(gameObject()->scene()))
        if (auto* following = camera->gameObject()->GetComponent<FollowingCamera>())
            following->SetFollowingType(CameraFollowingType::exitSearch);
    RectTransform* rect = rectTransform();
    startAnchoredPosition = rect->anchoredPosition;
    targetAnchoredPosition = {rect->Size().x, rect->anchoredPosition.y};
}

void BackpackPanel::Update() {
    if (!isMoving) return;
    if (moveTimer > 0.0f) {
        moveTimer -= engine::Time::deltaTime();
        // Runs from 0 to 1 as the timer runs down: with 0.2 s left of 0.5 it is 0.6. The clamp
        // holds it at 1 on the last step, when the timer drops below zero.
        float t = std::clamp((moveDuration - moveTimer) / moveDuration, 0.0f, 1.0f);
        rectTransform()->anchoredPosition =
            startAnchoredPosition + (targetAnchoredPosition - startAnchoredPosition) * t;
        return;
    }
    // Reached on the frame after the slide is complete. The flag has to be cleared, or a panel
    // opened again would close at once because its timer is already used up.
    isMoving = false;
    gameObject()->SetActive(false);
    if (auto* screens = InventoryScreens::Instance()) screens->OnBackpackPanelClosed(*this);
}

void BackpackPanel::ClearAllPreview() {
    for (auto* v : {weaponItemEntityGridUI.Get(), bulletCarrierItemEntityGridUI.Get(),
                    backpackItemEntityGridUI.Get(), safeBoxItemEntityGridUI.Get()})
        if (v) v->ClearAllPreview();
}
