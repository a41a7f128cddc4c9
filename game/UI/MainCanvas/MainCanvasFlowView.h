// The raid flow's and the level builder's view of the interface, answered by the root screen and the
// UI service; the backpack and search calls reach the inventory screens on the root screen.
#pragma once

#include "Map/MapFlowView.h"
#include "Raid/RaidFlowView.h"

class MainCanvas;
class SearchPanel;
class UIManager;

class MainCanvasFlowView : public RaidFlowView, public MapFlowView {
  public:
    // RaidFlowView: panels.
    void ShowLoginPanel() override;
    void HideLoginPanel() override;
    void ShowMainMenuPanel() override;
    void HideMainMenuPanel() override;
    void HideAllBattlePanel() override;
    void ShowSettlementPanel() override;
    void ShowAllSecretSecurityUI() override;
    void HideAllSecretSecurityUI() override;
    void HideAllSecretSecurityPanel() override;
    void RenderBackpackPanel() override;

    // RaidFlowView: in-raid buttons.
    void ShowAllBattleUI() override;
    void HideAllBattleUI() override;
    void HideBackpackAndMapBtn() override;

    // RaidFlowView: dialogs, tips and wipes.
    void PlayFirstHalfCutToAnimation(float duration) override;
    void PlaySecondHalfCutToAnimation(float duration) override;
    void ShowUsedBulletDialog(const std::string& content, int totalPrice) override;

    // MapFlowView.
    void ShowProgressBar(float currentValue, float maxValue, const std::string& text) override;
    void HideProgressBar() override;
    void PlayCutToAnimation(float duration) override;
    void ShowConfirmDialog(const ConfirmDialogRequest& request) override;
    void HideConfirmDialog() override;
    engine::GameObject* GetSearchBtn() override;
    void PlaceSearchBtn(engine::GameObject* button, engine::Vector3 screenPoint) override;
    void ShowSearchPanel() override;
    void StartSearchContainer(ContainerData& containerData) override;
    void StopSearchAnimation() override;
    void ExitBackpackPanel() override;
    void BindBarrierHPBar(engine::GameObject* barrier) override;
    void ShowJumpText(const std::string& text, engine::Color color, engine::Vector3 position) override;

    // The tutorial's dialogs and the base's panels.
    void ShowVideoDialog(const std::string& titleStr, const std::string& videoPath,
                         const std::string& confirmStr, std::function<void()> onConfirm,
                         float forceViewTime) override;
    void HideVideoDialog() override;
    void ShowNoticeDialog(const std::string& title, const std::string& description,
                          const std::string& conformText, std::function<void()> onConfirm,
                          float contentWidth) override;
    void ShowLevelUpFacilityPanel(int facilityType) override;
    void HideLevelUpFacilityPanel() override;
    void ShowCollectionCabinetPanel() override;
    void HideCollectionCabinetPanel() override;

  private:
    static MainCanvas* Canvas();
    static UIManager* Ui();
    static SearchPanel* Search();
};
