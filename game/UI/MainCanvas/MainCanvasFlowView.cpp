// Each call goes to the root screen or the UI service of the scene; with neither there it does nothing.
#include "UI/MainCanvas/MainCanvasFlowView.h"

#include <cmath>

#include "Camera/FollowingCamera.h"
#include "DataConfig/ContainerConfig.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Services/ObjectPoolManager.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/MainCanvas/ButtonConfig.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "View/HPBar.h"
#include "View/JumpText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

ButtonConfig ConfigOf(const ConfirmButtonRequest& button) {
    ButtonConfig config;
    switch (button.look) {
        case ConfirmButtonLook::normalGreen:
            config.buttonColorType = ButtonColorType::normalGreen;
            break;
        case ConfirmButtonLook::normalYellow:
            config.buttonColorType = ButtonColorType::normalYellow;
            break;
        case ConfirmButtonLook::refreshBlue:
            config.buttonColorType = ButtonColorType::refreshBlue;
            break;
    }
    config.isShowLockIcon = button.isShowLockIcon;
    config.isShowWatchAdIcon = button.isShowAdIcon;
    return config;
}

uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

MainCanvas* MainCanvasFlowView::Canvas() {
    return MainCanvas::Instance();
}

UIManager* MainCanvasFlowView::Ui() {
    return UIManager::Instance();
}

// ---- panels ----

void MainCanvasFlowView::ShowLoginPanel() {
    if (auto* c = Canvas()) c->ShowLoginPanel();
}
void MainCanvasFlowView::HideLoginPanel() {
    if (auto* c = Canvas()) c->HideLoginPanel();
}
void MainCanvasFlowView::ShowMainMenuPanel() {
    if (auto* c = Canvas()) c->ShowMainMenuPanel();
}
void MainCanvasFlowView::HideMainMenuPanel() {
    if (auto* c = Canvas()) UiNodes::SetActive(c->mainMenuPanel.Get(), false);
}
void MainCanvasFlowView::HideAllBattlePanel() {
    if (auto* c = Canvas()) c->HideAllBattlePanel();
}
void MainCanvasFlowView::ShowSettlementPanel() {
    if (auto* c = Canvas()) c->ShowSettlementPanel();
}
void MainCanvasFlowView::ShowAllSecretSecurityUI() {
    if (auto* c = Canvas()) c->ShowAllSecretSecurityUI();
}
void MainCanvasFlowView::HideAllSecretSecurityUI() {
    if (auto* c = Canvas()) c->HideAllSecretSecurityUI();
}
void MainCanvasFlowView::HideAllSecretSecurityPanel() {
    if (auto* c = Canvas()) c->HideAllSecretSecurityPanel();
}
void MainCanvasFlowView::RenderBackpackPanel() {
    auto* c = Canvas();
    engine::GameObject* panel = c ? c->backpackPanel.Get() : nullptr;
    if (auto* backpack = panel ? panel->GetComponent<BackpackPanel>() : nullptr)
        backpack->RenderBackpackPanel();
}

// ---- in-raid buttons ----

void MainCanvasFlowView::ShowAllBattleUI() {
    if (auto* c = Canvas()) c->ShowAllBattleUI();
}
void MainCanvasFlowView::HideAllBattleUI() {
    if (auto* c = Canvas()) c->HideAllBattleUI();
}
void MainCanvasFlowView::HideBackpackAndMapBtn() {
    if (auto* c = Canvas()) {
        UiNodes::SetActive(c->backpackBtn.Get(), false);
        UiNodes::SetActive(c->mapBtn.Get(), false);
    }
}

// ---- dialogs, tips and wipes ----

void MainCanvasFlowView::PlayFirstHalfCutToAnimation(float duration) {
    if (auto* ui = Ui()) ui->PlayFirstHalfCutToAnimation(duration);
}
void MainCanvasFlowView::PlaySecondHalfCutToAnimation(float duration) {
    if (auto* ui = Ui()) ui->PlaySecondHalfCutToAnimation(duration);
}
void MainCanvasFlowView::ShowUsedBulletDialog(const std::string& content, int totalPrice) {
    if (auto* ui = Ui()) ui->ShowUsedBulletDialog(content, totalPrice);
}

// ---- the level builder's calls ----

void MainCanvasFlowView::ShowProgressBar(float currentValue, float maxValue, const std::string& text) {
    if (auto* c = Canvas()) c->ShowProgressBar(currentValue, maxValue, text);
}
void MainCanvasFlowView::HideProgressBar() {
    if (auto* c = Canvas()) c->HideProgressBar();
}
void MainCanvasFlowView::PlayCutToAnimation(float duration) {
    if (auto* ui = Ui()) ui->PlayCutToAnimation(duration);
}

void MainCanvasFlowView::ShowConfirmDialog(const ConfirmDialogRequest& request) {
    auto* ui = Ui();
    if (!ui) return;
    ui->ShowConfirmDialog(request.title, request.description, request.confirm.text, request.confirm.action,
                          request.isShowCancelBtn ? request.cancel.text : std::string(),
                          request.cancel.action, false, nullptr, request.isShowAdBtn, request.ad.text,
                          request.ad.action, ConfigOf(request.confirm), ConfigOf(request.cancel),
                          ConfigOf(request.ad));
}

void MainCanvasFlowView::HideConfirmDialog() {
    if (auto* ui = Ui()) ui->HideConfirmDialog();
}

engine::GameObject* MainCanvasFlowView::GetSearchBtn() {
    auto* c = Canvas();
    return c ? c->GetSearchBtn() : nullptr;
}

void MainCanvasFlowView::PlaceSearchBtn(engine::GameObject* button, engine::Vector3 screenPoint) {
    if (auto* rect = button ? engine::RectTransform::Of(button) : nullptr)
        rect->SetPosition({screenPoint.x, screenPoint.y});
}

void MainCanvasFlowView::ShowSearchPanel() {
    if (auto* c = Canvas()) c->ShowSearchPanel();
}

SearchPanel* MainCanvasFlowView::Search() {
    auto* c = Canvas();
    engine::GameObject* panel = c ? c->searchPanel.Get() : nullptr;
    return panel ? panel->GetComponent<SearchPanel>() : nullptr;
}

void MainCanvasFlowView::StartSearchContainer(ContainerData& containerData) {
    if (SearchPanel* search = Search()) {
        search->StartSearchContainer(containerData);
        return;
    }
    // Without the search panel the container's grid is still the one the drops go to.
    if (auto* storage = GameDataStorage::Instance())
        storage->searchItemGridEntity = containerData.outputItemGridEntity;
}

void MainCanvasFlowView::StopSearchAnimation() {
    if (SearchPanel* search = Search()) search->StopSearchAnimation();
}

void MainCanvasFlowView::ExitBackpackPanel() {
    if (auto* c = Canvas()) {
        c->HideAllBattlePanel();
        UiNodes::SetActive(c->searchPanel.Get(), false);
    }
    auto* game = GameManager::Instance();
    if (!game) return;
    game->StartPlayerRoleControl();
    if (auto* camera = game->followingCamera().Get())
        camera->SetFollowingType(CameraFollowingType::exitSearch);
    if (auto* c = Canvas()) c->RefreshDragAmmunition();
}

void MainCanvasFlowView::BindBarrierHPBar(engine::GameObject* barrier) {
    if (barrier) HPBar::TakeFor(barrier, HPBarType::barrier);
}

void MainCanvasFlowView::ShowJumpText(const std::string& text, engine::Color color,
                                      engine::Vector3 position) {
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* object = pools ? pools->GetJumpText() : nullptr;
    auto* jump = object ? object->GetComponent<JumpText>() : nullptr;
    if (!jump) return;
    uint32_t color32 = static_cast<uint32_t>(Byte(color.r)) << 24 |
                       static_cast<uint32_t>(Byte(color.g)) << 16 |
                       static_cast<uint32_t>(Byte(color.b)) << 8 | static_cast<uint32_t>(Byte(color.a));
    jump->SetText(text, color32, position);
}

void MainCanvasFlowView::ShowVideoDialog(const std::string& titleStr, const std::string& videoPath,
                                         const std::string& confirmStr, std::function<void()> onConfirm,
                                         float forceViewTime) {
    if (auto* ui = Ui())
        ui->ShowVideoDialog(titleStr, videoPath, confirmStr, std::move(onConfirm), forceViewTime);
}

void MainCanvasFlowView::HideVideoDialog() {
    if (auto* ui = Ui()) ui->HideVideoDialog();
}

void MainCanvasFlowView::ShowNoticeDialog(const std::string& title, const std::string& description,
                                          const std::string& conformText, std::function<void()> onConfirm,
                                          float contentWidth) {
    if (auto* ui = Ui())
        ui->ShowNoticeDialog(title, description, conformText, std::move(onConfirm), false, nullptr,
                             contentWidth);
}

void MainCanvasFlowView::ShowLevelUpFacilityPanel(int facilityType) {
    if (auto* c = Canvas()) c->ShowLevelUpFacilityPanel(facilityType);
}

void MainCanvasFlowView::HideLevelUpFacilityPanel() {
    if (auto* c = Canvas()) c->HideLevelUpFacilityPanel();
}

void MainCanvasFlowView::ShowCollectionCabinetPanel() {
    if (auto* c = Canvas()) c->ShowCollectionCabinetPanel();
}

void MainCanvasFlowView::HideCollectionCabinetPanel() {
    if (auto* c = Canvas()) c->HideCollectionCabinetPanel();
}
