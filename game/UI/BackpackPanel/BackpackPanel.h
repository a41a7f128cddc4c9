// Everything the player carries: weapon grid, bullet carrier, backpack and safe box, the four worn
// plates, the weight and a value text (this raid's earnings in the raid, the gear's total value in the
// main menu), the safe-box level labels and trial button, and the slide-out when the raid panel closes.
#pragma once

#include <string>
#include <vector>

#include "Grid/ItemStoreArea.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class ItemEntityGridUI;
class DragEquipmentSlotUI;

class BackpackPanel : public engine::ComponentOf<BackpackPanel, engine::UiBehaviour> {
  public:
    static constexpr float moveDuration = 0.5f;

    engine::Ref<engine::Text> weightText;
    engine::Ref<engine::Text> totalPriceText;
    engine::Ref<engine::RectTransform> scrollViewContent;
    engine::Ref<ItemEntityGridUI> weaponItemEntityGridUI;
    engine::Ref<ItemEntityGridUI> bulletCarrierItemEntityGridUI;
    engine::Ref<ItemEntityGridUI> backpackItemEntityGridUI;
    engine::Ref<ItemEntityGridUI> safeBoxItemEntityGridUI;
    engine::Ref<engine::RectTransform> safeBoxUnlockTextView;
    engine::Ref<engine::Text> tryExtendSafeBoxText;
    engine::Ref<engine::RectTransform> tryExtendSafeBoxBtn;
    engine::Ref<engine::RectTransform> weaponItemGrid;
    engine::Ref<engine::RectTransform> bulletCarrierItemGrid;
    engine::Ref<engine::RectTransform> backpackItemGrid;
    engine::Ref<engine::RectTransform> helmetPlate;
    engine::Ref<engine::RectTransform> armorPlate;
    engine::Ref<engine::RectTransform> cuishPlate;
    engine::Ref<engine::RectTransform> backpackPlate;
    bool isShowSearchPanel = false;
    engine::Ref<engine::RectTransform> exitBtn;
    bool isMoving = false;
    float moveTimer = 0.0f;
    engine::Vector2 startAnchoredPosition;
    engine::Vector2 targetAnchoredPosition;
    engine::Ref<engine::GameObject> unlockCellTextTemplate;
    std::vector<engine::Ref<engine::Text>> unlockCellTextPool;
    // The in-raid panel shows earnings; the main menu's part shows the total value.
    bool isInRaid = true;
    // The search view's width, where the panel stands when it opens without the search.
    float searchPanelWidth = 0.0f;

    void RenderBackpackPanel();
    void RenderEquipmentPlate();
    // The three frames take their grid view's height plus 88 and the scrolled content is laid out
    // again; run after any of those views was drawn anew (a worn backpack changes its rows).
    void FitGridFrames();
    void RenderSafeBoxItemEntityGridUI();
    void RefreshWeightText();
    void RefreshThisGameEarning();
    void RefreshTotalPrice();
    void RefreshValueText() { isInRaid ? RefreshThisGameEarning() : RefreshTotalPrice(); }
    void ShowSearchPanel();
    void HideSearchPanel();
    void SetToAppearPos();
    void OnClickExitBtn();
    void StartDisappear();
    void OnClickTryExtendSafeBoxBtn();
    void ClearAllPreview();
    void HideAllTemplates();
    engine::Text* GetUnlockCellText();
    void RecycleAllUnlockCellText();
    // The plate that a dragged piece could be worn on lights up; none clears them.
    void HighlightPlate(ItemStoreArea slotArea);
    DragEquipmentSlotUI* PlateOf(ItemStoreArea slotArea) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    bool isTemplateHidden = false;
};
