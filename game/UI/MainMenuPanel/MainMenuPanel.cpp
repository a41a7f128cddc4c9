/*
 * Draws the main menu from the saved player data and answers its buttons. RenderMainManuPanel
 * redraws the whole panel, while the click handlers change some state and then redraw just the
 * sections concerned. The shared state is leftPartType: a tab click sets it, and RenderLeftPart
 * derives the title, the selected mark, the visible part and the coin displays from it. Widgets
 * are held in Refs that may be empty, so they are tested before use. The callbacks given to the
 * mail and rename dialogs hold a Ref to the panel, because they run later, when it may be gone.
 */
#include "UI/MainMenuPanel/MainMenuPanel.h"

#include <algorithm>
#include <cmath>

#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/PlayerPrompt.h"
#include "Skeleton/HeroSkeletonUIController.h"
#include "Tools/Util/StringSetting.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/RenameDialog/RenameDialogRequest.h"
#include "UI/ShopPart/ShopPart.h"
#include "UI/TaskPart/TaskPart.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/ItemDragService.h"
#include "engine/ui/Utf8.h"

namespace {

const char* TabTitle(LeftPartType type) {
    switch (type) {
        case LeftPartType::仓库:
            return "仓库";
        case LeftPartType::商店:
            return "商店";
        case LeftPartType::任务:
            return "任务";
    }
    // Reached for a value that is no member, such as 2, since OnClickLeftPartTypeBtn casts a plain
    // index to the enum.
    return "";
}

void SetShown(engine::RectTransform* rect, bool isShown) {
    if (rect) rect->gameObject()->SetActive(isShown);
}

void SetFill(engine::RectTransform* fill, float share) {
    if (!fill) return;
    // The share is clamped, so experience beyond the need cannot push the bar past its full width:
    // 150 of 120 gives 1.25, drawn as 1. The height is kept.
    fill->SetSize({MainMenuPanel::barFullWidth * std::clamp(share, 0.0f, 1.0f), fill->Size().y});
}

}  // namespace

void MainMenuPanel::OnDisable() {
    // Drags are held by ItemDragService and not by the panel, so they have to be ended here or
    // they could outlast the view they started from.
    if (auto* service = ItemDragService::Instance()) service->EndDragsOf(gameObject());
}

void MainMenuPanel::RenderMainManuPanel() {
    RenderUserInfo();
    if (BackpackPanel* part = backpackPart.Get()) {
        part->RenderBackpackPanel();
        part->RefreshTotalPrice();
    }
    RenderLeftPart();
    RenderHeroFigure();
    RenderMailBtn();
}

void MainMenuPanel::RenderHeroFigure() {
    if (HeroSkeletonUIController* figure = heroSkeletonUI.Get())
        GameManager::RefreshMainPlayerRoleUIAppearance(figure);
}

void MainMenuPanel::RenderUserInfo() {
    auto* local = LocalStorage::Instance();
    // Without storage the labels and bars keep what they last showed.
    if (!local) return;
    const BasicInformation& info = local->basicInformation;
    const RankedTierData& tier = local->rankedTierData;
    if (engine::Text* t = levelText.Get()) t->SetText("Lv" + std::to_string(info.playerLevel));
    if (engine::Text* t = tierText.Get()) t->SetText(RankedTierData::GetTierName(tier.tier, tier.level));
    if (engine::Text* t = nickNameText.Get()) t->SetText(info.nickName);
    int needExp = BasicInformation::PlayerLevelUpNeedExp(info.playerLevel);
    // The cast comes before the division, as whole numbers would cut 30 of 120 down to 0 instead
    // of 0.25. A need of 0 or less shows a full bar and avoids dividing by zero; the tier bar
    // follows the same rule.
    SetFill(experienceFill.Get(), needExp > 0 ? static_cast<float>(info.playerExp) / needExp : 1.0f);
    int needScore = RankedTierData::GetTierLevelUpNeedScore(tier.tier, tier.level);
    SetFill(tierScoreFill.Get(), needScore > 0 ? static_cast<float>(tier.score) / needScore : 1.0f);
}

// Extras belonging to single tabs are hidden first, and the switch shows those of the current tab
// again. A new tab therefore only has to show its own extras, but a new extra must also be added
// to the hiding lines, or it stays visible after a tab change.
void MainMenuPanel::RenderLeftPart() {
    SetShown(clearUpWarehouseBtn.Get(), false);
    SetShown(silverCoinUI.Get(), false);
    SetShown(goldenCoinUI.Get(), false);
    if (engine::Text* t = taskProgressText.Get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = leftPartTitleText.Get()) t->SetText(TabTitle(leftPartType));
    RenderLeftPartTypeBtn();
    WarehousePart* warehouse = warehousePart.Get();
    // The parts are switched on or off before the switch below renders the chosen one, so a part
    // is active when its render method runs, and the other two are hidden.
    if (warehouse) warehouse->gameObject()->SetActive(leftPartType == LeftPartType::仓库);
    ShopPart* shop = shopPart.Get();
    if (shop) shop->gameObject()->SetActive(leftPartType == LeftPartType::商店);
    TaskPart* task = taskPart.Get();
    if (task) task->gameObject()->SetActive(leftPartType == LeftPartType::任务);
    switch (leftPartType) {
        case LeftPartType::仓库:
            SetShown(clearUpWarehouseBtn.Get(), true);
            SetShown(silverCoinUI.Get(), true);
            SetShown(goldenCoinUI.Get(), true);
            if (warehouse) warehouse->RenderWarehousePart();
            break;
        case LeftPartType::商店:
            SetShown(silverCoinUI.Get(), true);
            SetShown(goldenCoinUI.Get(), true);
            if (shop) shop->RenderShopPart();
            break;
        case LeftPartType::任务:
            if (engine::Text* t = taskProgressText.Get()) {
                t->gameObject()->SetActive(true);
                auto* local = LocalStorage::Instance();
                float progress = local ? local->taskDataList.GetTotalTaskProgress() : 0.0f;
                // Progress is a share of 1 and is rounded, not cut: 0.456 becomes 45.6 and shows
                // as 46%.
                t->SetText("总进度:" + std::to_string(static_cast<int>(std::lround(progress * 100.0f))) +
                           "%");
            }
            if (task) task->RenderTaskPart();
            break;
    }
}

// The list position is compared with the enum value, and 任务 is 3, not 2. Its button must therefore
// stand at index 3, with index 2 kept in the list even if its Ref is empty.
void MainMenuPanel::RenderLeftPartTypeBtn() {
    for (size_t i = 0; i < leftPartTypeBtn.size(); ++i) {
        engine::RectTransform* button = leftPartTypeBtn[i].Get();
        engine::RectTransform* selected = button ? button->Find("Selected") : nullptr;
        SetShown(selected, static_cast<int>(i) == static_cast<int>(leftPartType));
    }
}

void MainMenuPanel::RenderMailBtn() {
    auto* local = LocalStorage::Instance();
    if (!local) return;
    // The check runs before the list is tested, so any change it makes to the mails already counts
    // for the button.
    local->mailDataList.CheckMailData();
    SetShown(mailBtn.Get(), !local->mailDataList.mailDataList.empty());
}

void MainMenuPanel::OnClickLeftPartTypeBtn(int index) {
    // The index is not checked. A value without a member, such as 2, gives an empty title and
    // hides all three parts.
    leftPartType = static_cast<LeftPartType>(index);
    RenderLeftPart();
}

void MainMenuPanel::OnClickMailBtn() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    engine::Ref<MainMenuPanel> self(this);
    // The callback redraws the left part as well as the mail button, so both show the current data
    // once the dialog is left.
    ui->ShowMailDialog([self] {
        if (MainMenuPanel* panel = self.Get()) {
            panel->RenderLeftPart();
            panel->RenderMailBtn();
        }
    });
}

bool MainMenuPanel::ConfirmNickName(const std::string& name) {
    const char* tip = "只能输入6个字内的汉字、字母、数字";
    // The limit counts code points, not bytes: six Chinese characters usually take 18 bytes in
    // UTF-8 but count as 6. A refused name returns before the dialog is hidden and before anything
    // is stored.
    if (static_cast<int>(engine::Utf8::CodePointCount(name)) > nickNameLimit ||
        !StringSetting::CheckNickName(name)) {
        PlayerPrompt::Tip(tip);
        return false;
    }
    if (UIManager* ui = UIManager::Instance()) ui->HideRenameDialog();
    auto* local = LocalStorage::Instance();
    if (!local) return false;
    // The name is set in memory, then saved, then drawn, because RenderUserInfo reads it back from
    // the same storage.
    local->basicInformation.nickName = name;
    local->SaveBasicInformation();
    RenderUserInfo();
    return true;
}

void MainMenuPanel::OnClickRenameBtn() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    RenameDialogRequest request;
    request.title = "昵称";
    request.characterLimit = nickNameLimit;
    request.tip = "只能输入6个字内的汉字、字母、数字";
    request.conformText = "确定";
    request.cancelText = "取消";
    request.isAutoExit = false;
    engine::Ref<MainMenuPanel> self(this);
    // The result of ConfirmNickName is not used here: it hides the dialog itself once the name
    // passes, which goes with isAutoExit being false.
    request.onConfirm = [self](const std::string& name) {
        if (MainMenuPanel* panel = self.Get()) panel->ConfirmNickName(name);
    };
    ui->ShowRenameDialog(request);
}

void MainMenuPanel::OnClickStartGameBtn() {
    gameObject()->SetActive(false);
    if (MainCanvas* canvas = MainCanvas::Instance()) canvas->ShowChooseWarPanel();
}

void MainMenuPanel::OnClickSecretServiceBtn() {
    // The wipe itself is the interface service's; the change happens under it.
    if (auto* service = ItemDragService::Instance()) service->StartRoutine(PlayEnterSecretServiceAnimation());
}

engine::Routine MainMenuPanel::PlayEnterSecretServiceAnimation() {
    // The Ref is taken before the wait, and the panel is looked up again after 1.5 seconds. If it
    // is gone by then, the game still enters the secret service.
    engine::Ref<MainMenuPanel> self(this);
    co_await engine::WaitSeconds(1.5f);
    if (MainMenuPanel* panel = self.Get()) panel->gameObject()->SetActive(false);
    if (GameManager* game = GameManager::Instance()) game->EnterSecretService();
}

void MainMenuPanel::OnClickClearUpWarehouseBtn() {
    if (auto* storage = GameDataStorage::Instance()) storage->ClearUpWarehouse();
    // The redraw comes after the clearing so that it shows the new order of things; it runs even
    // when there is no storage.
    RenderLeftPart();
    RenderMailBtn();
}

void MainMenuPanel::OnClickUnlockWarehouseCellBtn() {
    WarehousePart::UnlockWarehouseCell([this] { RenderLeftPart(); });
}

// The interactor view and the row of tab buttons take turns: showing one hides the other.
// HideItemInteractorView is the exact reverse, so the tabs stay hidden until it is called.
void MainMenuPanel::ShowItemInteractorView() {
    SetShown(itemInteractorView.Get(), true);
    SetShown(leftPartTypeBtnParent.Get(), false);
}

void MainMenuPanel::HideItemInteractorView() {
    SetShown(itemInteractorView.Get(), false);
    SetShown(leftPartTypeBtnParent.Get(), true);
}
