// Joins the inventory screens to the inventory model: the model's events (previews cleared, grids
// changed, plates, drop targets) reach the panels here, and the panels redraw once per frame after any
// change.
#pragma once

#include "Grid/ItemStoreArea.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Ref.h"

class BackpackPanel;
class MainMenuPanel;
class SearchPanel;
class WarehousePart;

class InventoryScreens : public engine::ComponentOf<InventoryScreens, SceneSingleton<InventoryScreens>> {
  public:
    engine::Ref<BackpackPanel> backpackPanel;
    engine::Ref<MainMenuPanel> mainMenuPanel;
    engine::Ref<SearchPanel> searchPanel;
    engine::Ref<WarehousePart> warehousePanel;

    // Asks for a redraw of the shown screens at the end of this frame.
    static void RequestRefresh();
    // Redraws now.
    void Flush();
    // What the inventory model tells the screens; heard while awake.
    void RefreshBackpackBtn();
    void ClearPreviewTint();
    void ShowItemInteractorView(bool isShown);
    void HighlightEquipmentSlot(ItemStoreArea slotArea);
    // The raid's encounter during a search: the search stops and the backpack panel closes.
    void EncounterEnemy();
    void OnBackpackPanelClosed(BackpackPanel& panel);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    bool isDirty = false;
};
