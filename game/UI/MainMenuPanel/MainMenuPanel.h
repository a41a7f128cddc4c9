// The screen between raids: user information, the backpack part with the gear's value, the left area
// with its tabs (warehouse, shop, tasks), mail, rename, the start and base buttons; during a drag the
// tab buttons give way to the drop targets.
#pragma once

#include <string>
#include <vector>

#include "UI/MainMenuPanel/LeftPartType.h"
#include "UI/ShopPart/ShopPart.h"
#include "UI/TaskPart/TaskPart.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class BackpackPanel;
class HeroSkeletonUIController;
class ItemEntityGridUI;
class WarehousePart;

class MainMenuPanel : public engine::ComponentOf<MainMenuPanel, engine::UiBehaviour> {
  public:
    static constexpr int nickNameLimit = 6;
    static constexpr float barFullWidth = 224.0f;

    engine::Ref<BackpackPanel> backpackPart;
    LeftPartType leftPartType = LeftPartType::仓库;
    engine::Ref<WarehousePart> warehousePart;
    engine::Ref<ItemEntityGridUI> warehouseItemEntityGridUI;
    engine::Ref<engine::Text> leftPartTitleText;
    engine::Ref<ShopPart> shopPart;
    engine::Ref<TaskPart> taskPart;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::RectTransform> experienceFill;
    engine::Ref<engine::Text> tierText;
    engine::Ref<engine::RectTransform> tierScoreFill;
    engine::Ref<engine::Text> nickNameText;
    engine::Ref<engine::RectTransform> clearUpWarehouseBtn;
    engine::Ref<engine::RectTransform> silverCoinUI;
    engine::Ref<engine::RectTransform> goldenCoinUI;
    engine::Ref<engine::Text> taskProgressText;
    engine::Ref<engine::RectTransform> mailBtn;
    engine::Ref<engine::RectTransform> leftPartTypeBtnParent;
    std::vector<engine::Ref<engine::RectTransform>> leftPartTypeBtn;
    engine::Ref<engine::RectTransform> itemInteractorView;
    engine::Ref<HeroSkeletonUIController> heroSkeletonUI;

    void RenderMainManuPanel();
    void RenderUserInfo();
    void RenderLeftPart();
    void RenderLeftPartTypeBtn();
    void RenderMailBtn();
    // The hero figure in the live gear.
    void RenderHeroFigure();
    void OnClickLeftPartTypeBtn(int index);
    void OnClickRenameBtn();
    void OnClickMailBtn();
    void OnClickStartGameBtn();
    void OnClickSecretServiceBtn();
    void OnClickClearUpWarehouseBtn();
    void OnClickUnlockWarehouseCellBtn();
    void ShowItemInteractorView();
    void HideItemInteractorView();
    // The rename dialog's confirm: true when the name was taken.
    bool ConfirmNickName(const std::string& name);

    void OnDisable() override;

  private:
    engine::Routine PlayEnterSecretServiceAnimation();
};
