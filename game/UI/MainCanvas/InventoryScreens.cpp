/*
 * Carries inventory events to the panels that show them. Events about changed contents only set
 * isDirty, and LateUpdate turns however many arrived into a single Flush; the backpack count,
 * tint, interactor and highlight events act at once. Flush redraws the grid views first, then the
 * parts of the backpack and main menu that are active in the hierarchy. The panel references may
 * be empty, so each use tests them.
 */
#include "UI/MainCanvas/InventoryScreens.h"

#include "Inventory/InventoryEvents.h"
#include "Services/PlayerPrompt.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "engine/core/Scene.h"

void InventoryScreens::RequestRefresh() {
    if (InventoryScreens* screens = Instance()) screens->isDirty = true;
}

void InventoryScreens::Awake() {
    InventoryEvents* events = InventoryEvents::Of(gameObject()->scene());
    if (!events) return;
    // The first argument is the owner under which OnDestroy removes the listener again.
    events->gridChanged.Add(this, "RequestRefresh", [this](ItemStoreArea) { isDirty = true; });
    for (engine::Event<>* redraw :
         {&events->equipmentSlotsChanged, &events->backpackPanelsChanged, &events->warehouseChanged})
        redraw->Add(this, "RequestRefresh", [this] { isDirty = true; });
    events->backpackCountChanged.Add(this, "RefreshBackpackBtn", [this] { RefreshBackpackBtn(); });
    events->previewTintCleared.Add(this, "ClearPreviewTint", [this] { ClearPreviewTint(); });
    events->itemInteractorShown.Add(this, "ShowItemInteractorView",
                                    [this](bool isShown) { ShowItemInteractorView(isShown); });
    events->equipmentSlotHighlighted.Add(this, "HighlightEquipmentSlot",
                                         [this](ItemStoreArea area) { HighlightEquipmentSlot(area); });
}

void InventoryScreens::OnDestroy() {
    engine::Scene* scene = gameObject()->scene();
    InventoryEvents* events = scene ? scene->GameServices().Find<InventoryEvents>() : nullptr;
    if (!events) return;
    // The listeners capture this, so each event subscribed in Awake needs its removal here; one
    // left behind would call into a destroyed component.
    events->gridChanged.RemoveAll(this);
    events->equipmentSlotsChanged.RemoveAll(this);
    events->backpackPanelsChanged.RemoveAll(this);
    events->warehouseChanged.RemoveAll(this);
    events->backpackCountChanged.RemoveAll(this);
    events->previewTintCleared.RemoveAll(this);
    events->itemInteractorShown.RemoveAll(this);
    events->equipmentSlotHighlighted.RemoveAll(this);
}

void InventoryScreens::RefreshBackpackBtn() {
    if (MainCanvas* canvas = MainCanvas::Instance()) canvas->RefreshBackpackBtn();
}

void InventoryScreens::ClearPreviewTint() {
    ItemEntityGridUI::ClearPreviewOnAllViews();
}

void InventoryScreens::LateUpdate() {
    if (isDirty) Flush();
}

void InventoryScreens::Flush() {
    // Cleared before drawing, so a change reported during the redraw sets it again and is drawn by
    // a later LateUpdate instead of being lost.
    isDirty = false;
    ItemEntityGridUI::RenderAllShownViews();
    // The same backpack panel class appears twice: as the standalone panel and as a part of the
    // main menu. Either may be null.
    for (BackpackPanel* panel :
         {backpackPanel.Get(), mainMenuPanel.Get() ? mainMenuPanel.Get()->backpackPart.Get() : nullptr}) {
        // The flag is already cleared, so a hidden panel misses this redraw and has to be drawn
        // when it is next shown.
        if (!panel || !panel->gameObject()->activeInHierarchy()) continue;
        panel->FitGridFrames();
        panel->RenderEquipmentPlate();
        panel->RefreshWeightText();
        panel->RefreshValueText();
    }
    if (MainMenuPanel* menu = mainMenuPanel.Get(); menu && menu->gameObject()->activeInHierarchy()) {
        menu->RenderMailBtn();
        menu->RenderHeroFigure();
        // The warehouse part can be hidden while the menu itself is shown, so it is tested
        // separately.
        if (WarehousePart* part = menu->warehousePart.Get(); part && part->gameObject()->activeInHierarchy())
            part->RenderWarehousePart();
    }
}

void InventoryScreens::ShowItemInteractorView(bool isShown) {
    if (MainMenuPanel* menu = mainMenuPanel.Get(); menu && menu->gameObject()->activeInHierarchy())
        isShown ? menu->ShowItemInteractorView() : menu->HideItemInteractorView();
    if (SearchPanel* search = searchPanel.Get(); search && search->gameObject()->activeInHierarchy())
        isShown ? search->ShowItemInteractorView() : search->HideItemInteractorView();
}

void InventoryScreens::HighlightEquipmentSlot(ItemStoreArea slotArea) {
    // Unlike Flush, this does not test for visibility: both plates get the highlight even while
    // hidden.
    if (BackpackPanel* panel = backpackPanel.Get()) panel->HighlightPlate(slotArea);
    if (MainMenuPanel* menu = mainMenuPanel.Get())
        if (BackpackPanel* part = menu->backpackPart.Get()) part->HighlightPlate(slotArea);
}

void InventoryScreens::EncounterEnemy() {
    PlayerPrompt::Tip("遭遇战！");
    if (SearchPanel* search = searchPanel.Get()) search->StopSearchAnimation();
    // Closing goes through the panel's own exit handler rather than a bare SetActive, so whatever
    // that handler does on leaving still happens.
    if (BackpackPanel* panel = backpackPanel.Get()) panel->OnClickExitBtn();
}

void InventoryScreens::OnBackpackPanelClosed(BackpackPanel& panel) {
    // Compared by address: closing the standalone panel also hides the search screen, while
    // closing the main menu's backpack part leaves it alone.
    if (&panel != backpackPanel.Get()) return;
    if (SearchPanel* search = searchPanel.Get()) search->gameObject()->SetActive(false);
}
