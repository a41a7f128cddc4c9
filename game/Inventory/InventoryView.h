// What the inventory services tell the screens: tips, notices, redraws after a change, the drag's
// previews and highlights. The inventory screens install themselves; these defaults, used while none
// is installed (a storage test, a scene without screens), show nothing.
#pragma once

#include <string>

#include "Grid/ItemStoreArea.h"

class InventoryView {
  public:
    virtual ~InventoryView() = default;

    virtual void ShowUpTip(const std::string& text, float seconds) {
        (void)text;
        (void)seconds;
    }
    virtual void ShowNotice(const std::string& title, const std::string& text) {
        (void)title;
        (void)text;
    }
    virtual void PlayClickSound() {}
    // The in-raid backpack button's count.
    virtual void RefreshBackpackBtn() {}
    // The view of that grid re-renders its texts.
    virtual void OnGridChanged(ItemStoreArea area) { (void)area; }
    virtual void RefreshAllEquipmentSlot() {}
    virtual void RenderBackpackPanels() {}
    virtual void RenderMainMenu() {}
    virtual void ClearPreviewTint() {}
    virtual void ShowItemInteractorView(bool isShown) { (void)isShown; }
    // ItemStoreArea::none clears every highlight.
    virtual void HighlightEquipmentSlot(ItemStoreArea area) { (void)area; }

    // A tip for the usual 1.5 s.
    void ShowUpTip(const std::string& text) { ShowUpTip(text, 1.5f); }

    // The installed view, else the defaults.
    static InventoryView& Current();
    static bool IsInstalled();
    static void Install(InventoryView* view);
    // Only the installed one is removed.
    static void Uninstall(InventoryView* view);
};
