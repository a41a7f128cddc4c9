// The map's interface before the screens exist: notes each call by name, keeps the progress bar and
// the open confirm dialog, and hands out plain button objects for the search buttons. Tests press the
// dialog's buttons and the search buttons through it; the scene uses it until the UI lands.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Raid/MapFlowView.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class MapFlowViewRecorder : public MapFlowView {
  public:
    static constexpr size_t historyLimit = 4096;

    std::vector<std::string> calls;
    bool isProgressBarShown = false;
    float progressValue = 0.0f;
    float progressMaxValue = 0.0f;
    std::string progressText;
    std::optional<ConfirmDialogRequest> confirmDialog;
    std::vector<engine::Ref<engine::GameObject>> searchBtnList;
    // The hub panel now shown: "facility" with its type, "collectionCabinet", or "" for none.
    std::string hubPanel;
    int hubPanelFacilityType = 0;

    void ShowProgressBar(float currentValue, float maxValue, const std::string& text) override;
    void HideProgressBar() override;
    void PlayCutToAnimation(float duration) override;
    void ShowConfirmDialog(const ConfirmDialogRequest& request) override;
    void HideConfirmDialog() override;
    engine::GameObject* GetSearchBtn() override;
    void PlaceSearchBtn(engine::GameObject* button, engine::Vector3 screenPoint) override;
    void ShowLevelUpFacilityPanel(int facilityType) override;
    void HideLevelUpFacilityPanel() override;
    void ShowCollectionCabinetPanel() override;
    void HideCollectionCabinetPanel() override;
    void ShowSearchPanel() override;
    void StartSearchContainer(ContainerData& containerData) override;
    void StopSearchAnimation() override;
    void ExitBackpackPanel() override;
    void BindBarrierHPBar(engine::GameObject* barrier) override;
    void ShowJumpText(const std::string& text, engine::Color color, engine::Vector3 position) override;

    // Taps a button of the open dialog the way the dialog does: a locked one does nothing, a watch-ad
    // one keeps the dialog open, any other closes it. False when no dialog is open.
    bool ClickConfirmBtn();
    bool ClickCancelBtn();
    bool ClickAdBtn();
    // The active search buttons.
    std::vector<engine::GameObject*> ActiveSearchBtns() const;
    // Presses the first active search button; false without one.
    bool ClickSearchBtn();

    int Count(const std::string& call) const;
    void Note(const char* call);

  private:
    bool Click(ConfirmButtonRequest ConfirmDialogRequest::*button);
};
