#include "UI/MainCanvas/InventoryScreens.h"

#include "Role/IUIManager.h"
#include "Services/AudioManager.h"
#include "Tools/Frame/ScenePort.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/MainCanvas/InventoryGameFlow.h"
#include "UI/MainCanvas/InventoryUiHost.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "engine/core/Log.h"

void InventoryScreens::RequestRefresh() {
    if (InventoryScreens* screens = Instance()) screens->isDirty = true;
}

void InventoryScreens::Awake() {
    SceneSingleton<InventoryScreens>::Awake();
    InventoryView::Install(this);
}

void InventoryScreens::OnDestroy() {
    InventoryView::Uninstall(this);
}

void InventoryScreens::ShowUpTip(const std::string& text, float seconds) {
    if (InventoryUiHost* host = InventoryUiHost::Current())
        host->ShowUpTip(text, seconds);
    else
        InventoryUiHost::Tip(text);
}

void InventoryScreens::ShowNotice(const std::string& title, const std::string& text) {
    if (IUIManager* ui = FindPort<IUIManager>(*this))
        ui->ShowNoticeDialog(title, text, "确定", 918.0f, {});
    else
        engine::Log::Warning(title + "：" + text);
}

void InventoryScreens::PlayClickSound() {
    if (auto* audio = AudioManager::Instance()) audio->PlayClickSound();
}

void InventoryScreens::RefreshBackpackBtn() {
    if (MainCanvas* canvas = MainCanvas::Instance()) canvas->RefreshBackpackBtn();
}

void InventoryScreens::OnGridChanged(ItemStoreArea) {
    RequestRefresh();
}

void InventoryScreens::RefreshAllEquipmentSlot() {
    RequestRefresh();
}

void InventoryScreens::RenderBackpackPanels() {
    RequestRefresh();
}

void InventoryScreens::RenderMainMenu() {
    RequestRefresh();
}

void InventoryScreens::ClearPreviewTint() {
    ItemEntityGridUI::ClearPreviewOnAllViews();
}

void InventoryScreens::LateUpdate() {
    if (isDirty) Flush();
}

void InventoryScreens::Flush() {
    isDirty = false;
    ItemEntityGridUI::RenderAllShownViews();
    for (BackpackPanel* panel :
         {backpackPanel.Get(), mainMenuPanel.Get() ? mainMenuPanel.Get()->backpackPart.Get() : nullptr}) {
        if (!panel || !panel->gameObject()->activeInHierarchy()) continue;
        panel->FitGridFrames();
        panel->RenderEquipmentPlate();
        panel->RefreshWeightText();
        panel->RefreshValueText();
    }
    if (MainMenuPanel* menu = mainMenuPanel.Get(); menu && menu->gameObject()->activeInHierarchy()) {
        menu->RenderMailBtn();
        menu->RenderHeroFigure();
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
    if (&panel != backpackPanel.Get()) return;
    if (SearchPanel* search = searchPanel.Get()) search->gameObject()->SetActive(false);
}
