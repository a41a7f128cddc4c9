// The map's interface before the screens exist: notes each call by name, keeps the progress bar and
// the open confirm dialog, and hands out plain button objects for the search buttons. Tests press the
// dialog's buttons and the search buttons through it; a test puts it into the scene's table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Map/MapFlowView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

// Receives the map code's calls through the overrides, which mostly append their name to one
// shared list and store what was asked. The test then reads the fields, or acts through the Click
// methods, which run the callbacks held in the kept dialog request or press a real Button
// component. Search buttons are pooled: GetSearchBtn hands an inactive one out again before it
// creates another. ShowProgressBar and PlaceSearchBtn leave no note, so they are checked by their
// effect and not by Count.
class MapFlowViewRecorder : public MapFlowView {
  public:
    // Bounds `calls`: when it is full, Note drops the older half, so Count covers recent calls and
    // not necessarily the whole run.
    static constexpr size_t historyLimit = 4096;

    std::vector<std::string> calls;
    bool isProgressBarShown = false;
    float progressValue = 0.0f;
    float progressMaxValue = 0.0f;
    std::string progressText;
    std::optional<ConfirmDialogRequest> confirmDialog;
    // An entry can outlive its object: Get() then gives null, and both loops over the list skip
    // it.
    std::vector<engine::Ref<engine::GameObject>> searchBtnList;
    // The hub panel now shown: "facility" with its type, "collectionCabinet", or "" for none.
    std::string hubPanel;
    // Keeps its last value after the panel is hidden, so it means something only while hubPanel is
    // "facility".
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
    // Takes a pointer to member, so one body serves the confirm, cancel and ad buttons. True means
    // a dialog was open, not that an action ran: a locked button returns true as well.
    bool Click(ConfirmButtonRequest ConfirmDialogRequest::*button);
};

inline void MapFlowViewRecorder::Note(const char* call) {
    // With 4096 notes kept, the oldest 2048 go and the new one makes 2049. Dropping half at a time
    // avoids shifting the whole vector on each later call.
    if (calls.size() >= historyLimit) calls.erase(calls.begin(), calls.begin() + historyLimit / 2);
    calls.emplace_back(call);
}

// Compares whole names, case included, so a misspelt name gives 0 and no error.
inline int MapFlowViewRecorder::Count(const std::string& call) const {
    int count = 0;
    for (const auto& c : calls)
        if (c == call) ++count;
    return count;
}

inline void MapFlowViewRecorder::ShowProgressBar(float currentValue, float maxValue,
                                                 const std::string& text) {
    isProgressBarShown = true;
    progressValue = currentValue;
    progressMaxValue = maxValue;
    progressText = text;
}

inline void MapFlowViewRecorder::HideProgressBar() {
    Note("HideProgressBar");
    // The values and the text stay, so a test can still read what the bar last showed.
    isProgressBarShown = false;
}

inline void MapFlowViewRecorder::PlayCutToAnimation(float) {
    Note("PlayCutToAnimation");
}

inline void MapFlowViewRecorder::ShowConfirmDialog(const ConfirmDialogRequest& request) {
    Note("ShowConfirmDialog");
    // Replaces a dialog that is still open without running any of its callbacks.
    confirmDialog = request;
}

inline void MapFlowViewRecorder::HideConfirmDialog() {
    Note("HideConfirmDialog");
    confirmDialog.reset();
}

inline bool MapFlowViewRecorder::Click(ConfirmButtonRequest ConfirmDialogRequest::*button) {
    if (!confirmDialog) return false;
    // A copy, because the action may itself call HideConfirmDialog or ShowConfirmDialog and so
    // destroy or overwrite the stored request, with the callback that is running. The ad icon is
    // read from the copy for the same reason.
    ConfirmButtonRequest pressed = (*confirmDialog).*button;
    if (pressed.isShowLockIcon) return true;
    if (pressed.action) pressed.action();
    if (!pressed.isShowAdIcon) confirmDialog.reset();
    return true;
}

inline bool MapFlowViewRecorder::ClickConfirmBtn() {
    return Click(&ConfirmDialogRequest::confirm);
}

inline bool MapFlowViewRecorder::ClickCancelBtn() {
    // The order matters: the optional is tested before it is dereferenced. A button the request
    // does not show cannot be pressed, and the result is false even with the dialog open.
    return confirmDialog && confirmDialog->isShowCancelBtn && Click(&ConfirmDialogRequest::cancel);
}

inline bool MapFlowViewRecorder::ClickAdBtn() {
    return confirmDialog && confirmDialog->isShowAdBtn && Click(&ConfirmDialogRequest::ad);
}

inline engine::GameObject* MapFlowViewRecorder::GetSearchBtn() {
    Note("GetSearchBtn");
    // A button counts as free once its own active flag is off, so giving one back means
    // deactivating it.
    for (const auto& button : searchBtnList)
        if (engine::GameObject* free = button.Get(); free && !free->activeSelf()) {
            // Switched on before it is returned; otherwise the next call would find the same
            // button free and hand it out twice.
            free->SetActive(true);
            return free;
        }
    // Without a current scene there is nowhere to create a button: the caller gets null, though
    // the call is already noted.
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* button = scene->CreateObject("SearchBtn");
    button->AddComponent<engine::Button>();
    searchBtnList.emplace_back(button);
    return button;
}

inline void MapFlowViewRecorder::PlaceSearchBtn(engine::GameObject* button, engine::Vector3 screenPoint) {
    // The screen point is used as the transform's position unconverted; a null button is ignored.
    if (button) button->transform()->SetPosition(screenPoint);
}

inline std::vector<engine::GameObject*> MapFlowViewRecorder::ActiveSearchBtns() const {
    std::vector<engine::GameObject*> active;
    // Tests the whole hierarchy, unlike GetSearchBtn, which looks at the button's own flag. A
    // button under an inactive parent is therefore left out here, yet is not free for reuse
    // either.
    for (const auto& button : searchBtnList)
        if (engine::GameObject* b = button.Get(); b && b->activeInHierarchy()) active.push_back(b);
    return active;
}

inline bool MapFlowViewRecorder::ClickSearchBtn() {
    auto active = ActiveSearchBtns();
    if (active.empty()) return false;
    // First means first in searchBtnList, which is creation order and not position on screen. The
    // press relies on the Button component that GetSearchBtn adds to each object it creates.
    active.front()->GetComponent<engine::Button>()->Press();
    return true;
}

inline void MapFlowViewRecorder::ShowLevelUpFacilityPanel(int facilityType) {
    Note("ShowLevelUpFacilityPanel");
    hubPanel = "facility";
    hubPanelFacilityType = facilityType;
}

inline void MapFlowViewRecorder::HideLevelUpFacilityPanel() {
    Note("HideLevelUpFacilityPanel");
    // Clears only its own panel: if the cabinet was shown in the meantime, a late hide of the
    // facility panel leaves "collectionCabinet" in place.
    if (hubPanel == "facility") hubPanel.clear();
}

inline void MapFlowViewRecorder::ShowCollectionCabinetPanel() {
    Note("ShowCollectionCabinetPanel");
    hubPanel = "collectionCabinet";
}

inline void MapFlowViewRecorder::HideCollectionCabinetPanel() {
    Note("HideCollectionCabinetPanel");
    // The same guard the other way round, so hiding the cabinet does not wipe a facility panel
    // shown after it.
    if (hubPanel == "collectionCabinet") hubPanel.clear();
}

inline void MapFlowViewRecorder::ShowSearchPanel() {
    Note("ShowSearchPanel");
}

// The container is neither read nor changed; no search runs behind this call.
inline void MapFlowViewRecorder::StartSearchContainer(ContainerData&) {
    Note("StartSearchContainer");
}

inline void MapFlowViewRecorder::StopSearchAnimation() {
    Note("StopSearchAnimation");
}

inline void MapFlowViewRecorder::ExitBackpackPanel() {
    Note("ExitBackpackPanel");
}

inline void MapFlowViewRecorder::BindBarrierHPBar(engine::GameObject*) {
    Note("BindBarrierHPBar");
}

// The text, colour and position are dropped, so a test can count jump texts but not tell them
// apart.
inline void MapFlowViewRecorder::ShowJumpText(const std::string&, engine::Color, engine::Vector3) {
    Note("ShowJumpText");
}
