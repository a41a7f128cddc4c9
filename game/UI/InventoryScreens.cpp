/*
 * Connects the inventory logic to the panels that draw it, through a shared table of hooks filled
 * on Awake. Changes to the grid or the equipment only raise a dirty flag, and LateUpdate turns
 * that flag into one redraw of the views on show. Hints such as slot highlights and the item
 * interactor view skip the flag and reach the panels at once. The panels are held through
 * references that may be empty, so each use checks them first.
 */
#include "UI/InventoryScreens.h"

#include "Manager/AudioManager.h"
#include "Manager/InventoryHooks.h"
#include "UI/BackpackPanel.h"
#include "UI/InventoryGameFlow.h"
#include "UI/InventoryUiHost.h"
#include "UI/ItemEntityGridUI.h"
#include "UI/MainMenuPanel.h"
#include "UI/SearchPanel.h"
#include "UI/WarehousePart.h"

// Any number of requests within a frame collapse into a single Flush. Without a live instance the
// request is dropped.
void InventoryScreens::RequestRefresh() {
    if (InventoryScreens* screens = Instance()) screens->isDirty = true;
}

void InventoryScreens::Awake() {
    SceneSingleton<InventoryScreens>::Awake();
    InventoryHooks& hooks = InventoryHooks::Get();
    // The game controller and the interface service install their own when they exist.
    if (!hooks.gameState) hooks.gameState = [] { return InventoryGameFlow::State(); };
    if (!hooks.showUpTip)
        hooks.showUpTip = [](const std::string& text, float seconds) {
            if (InventoryUiHost* host = InventoryUiHost::Current())
                host->ShowUpTip(text, seconds);
            else
                InventoryUiHost::Tip(text);
        };
    if (!hooks.playClickSound)
        hooks.playClickSound = [] {
            if (auto* audio = AudioManager::Instance()) audio->PlayClickSound();
        };
    // From here on the hooks are assigned without a check, replacing whatever was there, and
    // OnDestroy clears this same set. The lambdas capture nothing and look the instance up when
    // called, so they hold no pointer to a destroyed object.
    hooks.clearPreviewTint = [] { ItemEntityGridUI::ClearPreviewOnAllViews(); };
    hooks.onGridChanged = [](ItemStoreArea) { RequestRefresh(); };
    hooks.refreshAllEquipmentSlot = [] { RequestRefresh(); };
    hooks.renderBackpackPanels = [] { RequestRefresh(); };
    hooks.renderMainMenu = [] { RequestRefresh(); };
    hooks.showItemInteractorView = [](bool isShown) {
        if (InventoryScreens* screens = Instance()) screens->ShowItemInteractorView(isShown);
    };
    hooks.highlightEquipmentSlot = [](ItemStoreArea area) {
        if (InventoryScreens* screens = Instance()) screens->HighlightEquipmentSlot(area);
    };
}

// Clears only the hooks that Awake assigns unconditionally. The game state, tip and click sound
// fallbacks stay installed; they do not use this object.
void InventoryScreens::OnDestroy() {
    InventoryHooks& hooks = InventoryHooks::Get();
    hooks.clearPreviewTint = nullptr;
    hooks.onGridChanged = nullptr;
    hooks.refreshAllEquipmentSlot = nullptr;
    hooks.renderBackpackPanels = nullptr;
    hooks.renderMainMenu = nullptr;
    hooks.showItemInteractorView = nullptr;
    hooks.highlightEquipmentSlot = nullptr;
}

void InventoryScreens::LateUpdate() {
    if (isDirty) Flush();
}

void InventoryScreens::Flush() {
    // Lowered before drawing, so a request raised while the panels render survives until the next
    // LateUpdate instead of being wiped at the end.
    isDirty = false;
    ItemEntityGridUI::RenderAllShownViews();
    // Two backpack panels can exist, the standalone one and the one embedded in the main menu; a
    // missing or hidden one is skipped.
    for (BackpackPanel* panel :
         {backpackPanel.Get(), mainMenuPanel.Get() ? mainMenuPanel.Get()->backpackPart.Get() : nullptr}) {
        if (!panel || !panel->gameObject()->activeInHierarchy()) continue;
        panel->RenderEquipmentPlate();
        panel->RefreshWeightText();
        panel->RefreshValueText();
    }
    if (MainMenuPanel* menu = mainMenuPanel.Get(); menu && menu->gameObject()->activeInHierarchy()) {
        menu->RenderMailBtn();
        if (WarehousePart* part = menu->warehousePart.Get(); part && part->gameObject()->activeInHierarchy())
            part->RenderWarehousePart();
    }
}

void InventoryScreens::ShowItemInteractorView(bool isShown) {
    // The two checks are independent, so each panel on show gets the call, and a hidden one keeps
    // its state.
    if (MainMenuPanel* menu = mainMenuPanel.Get(); menu && menu->gameObject()->activeInHierarchy())
        isShown ? menu->ShowItemInteractorView() : menu->HideItemInteractorView();
    if (SearchPanel* search = searchPanel.Get(); search && search->gameObject()->activeInHierarchy())
        isShown ? search->ShowItemInteractorView() : search->HideItemInteractorView();
}

void InventoryScreens::HighlightEquipmentSlot(ItemStoreArea slotArea) {
    if (BackpackPanel* panel = backpackPanel.Get()) panel->HighlightPlate(slotArea);
    if (MainMenuPanel* menu = mainMenuPanel.Get())
        if (BackpackPanel* part = menu->backpackPart.Get()) part->HighlightPlate(slotArea);
}

void InventoryScreens::EncounterEnemy() {
    InventoryUiHost::Tip("遭遇战！");
    if (SearchPanel* search = searchPanel.Get()) search->StopSearchAnimation();
    if (BackpackPanel* panel = backpackPanel.Get()) panel->OnClickExitBtn();
}

void InventoryScreens::OnBackpackPanelClosed(BackpackPanel& panel) {
    // Only the standalone backpack takes the search panel down with it; closing another one, such
    // as the main menu's part, changes nothing here.
    if (&panel != backpackPanel.Get()) return;
    if (SearchPanel* search = searchPanel.Get()) search->gameObject()->SetActive(false);
}
