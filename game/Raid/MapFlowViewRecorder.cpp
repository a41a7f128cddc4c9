// The recording stand-in of the map's interface.
#include "Raid/MapFlowViewRecorder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

void MapFlowViewRecorder::Note(const char* call) {
    // At 4096 notes the oldest 2048 go in one block before the new one is added, which leaves
    // 2049. Count therefore covers the recent calls, not the whole run.
    if (calls.size() >= historyLimit) calls.erase(calls.begin(), calls.begin() + historyLimit / 2);
    calls.emplace_back(call);
}

// Matches the full name as given to Note. ShowProgressBar and PlaceSearchBtn make no note, so
// asking for them gives 0.
int MapFlowViewRecorder::Count(const std::string& call) const {
    int count = 0;
    for (const auto& c : calls)
        if (c == call) ++count;
    return count;
}

void MapFlowViewRecorder::ShowProgressBar(float currentValue, float maxValue, const std::string& text) {
    isProgressBarShown = true;
    progressValue = currentValue;
    progressMaxValue = maxValue;
    progressText = text;
}

void MapFlowViewRecorder::HideProgressBar() {
    Note("HideProgressBar");
    // Value, maximum and text keep what was last shown; the flag alone tells whether the bar is
    // up.
    isProgressBarShown = false;
}

void MapFlowViewRecorder::PlayCutToAnimation(float) {
    Note("PlayCutToAnimation");
}

void MapFlowViewRecorder::ShowConfirmDialog(const ConfirmDialogRequest& request) {
    Note("ShowConfirmDialog");
    confirmDialog = request;
}

void MapFlowViewRecorder::HideConfirmDialog() {
    Note("HideConfirmDialog");
    confirmDialog.reset();
}

bool MapFlowViewRecorder::Click(ConfirmButtonRequest ConfirmDialogRequest::*button) {
    if (!confirmDialog) return false;
    // Copied out because the action may reset confirmDialog while it runs, as the painkiller ad's
    // grant does through HideConfirmDialog.
    ConfirmButtonRequest pressed = (*confirmDialog).*button;
    // A locked button still returns true: the tap reached an open dialog, though its action did
    // not run.
    if (pressed.isShowLockIcon) return true;
    if (pressed.action) pressed.action();
    if (!pressed.isShowAdIcon) confirmDialog.reset();
    return true;
}

bool MapFlowViewRecorder::ClickConfirmBtn() {
    return Click(&ConfirmDialogRequest::confirm);
}

bool MapFlowViewRecorder::ClickCancelBtn() {
    // Also false when the open dialog does not show this button.
    return confirmDialog && confirmDialog->isShowCancelBtn && Click(&ConfirmDialogRequest::cancel);
}

bool MapFlowViewRecorder::ClickAdBtn() {
    return confirmDialog && confirmDialog->isShowAdBtn && Click(&ConfirmDialogRequest::ad);
}

engine::GameObject* MapFlowViewRecorder::GetSearchBtn() {
    Note("GetSearchBtn");
    // A button is free again once its user has switched it off; it is switched on here before it
    // is handed out. If none is free, a new one is made and kept in the list for reuse.
    for (const auto& button : searchBtnList)
        if (engine::GameObject* free = button.Get(); free && !free->activeSelf()) {
            free->SetActive(true);
            return free;
        }
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::GameObject* button = scene->CreateObject("SearchBtn");
    button->AddComponent<engine::Button>();
    searchBtnList.emplace_back(button);
    return button;
}

void MapFlowViewRecorder::PlaceSearchBtn(engine::GameObject* button, engine::Vector3 screenPoint) {
    if (button) button->transform()->SetPosition(screenPoint);
}

std::vector<engine::GameObject*> MapFlowViewRecorder::ActiveSearchBtns() const {
    std::vector<engine::GameObject*> active;
    // Looks at the whole hierarchy, while GetSearchBtn looks at the button's own switch: a button
    // under a hidden parent is not listed here, yet is not free there either.
    for (const auto& button : searchBtnList)
        if (engine::GameObject* b = button.Get(); b && b->activeInHierarchy()) active.push_back(b);
    return active;
}

bool MapFlowViewRecorder::ClickSearchBtn() {
    auto active = ActiveSearchBtns();
    if (active.empty()) return false;
    // The first in order of creation, not the nearest to the player.
    active.front()->GetComponent<engine::Button>()->Press();
    return true;
}

void MapFlowViewRecorder::ShowLevelUpFacilityPanel(int facilityType) {
    Note("ShowLevelUpFacilityPanel");
    hubPanel = "facility";
    hubPanelFacilityType = facilityType;
}

void MapFlowViewRecorder::HideLevelUpFacilityPanel() {
    Note("HideLevelUpFacilityPanel");
    // Clears the name if it is still this panel's, so a late hide does not wipe out a cabinet
    // panel opened since.
    if (hubPanel == "facility") hubPanel.clear();
}

void MapFlowViewRecorder::ShowCollectionCabinetPanel() {
    Note("ShowCollectionCabinetPanel");
    hubPanel = "collectionCabinet";
}

void MapFlowViewRecorder::HideCollectionCabinetPanel() {
    Note("HideCollectionCabinetPanel");
    if (hubPanel == "collectionCabinet") hubPanel.clear();
}

void MapFlowViewRecorder::ShowSearchPanel() {
    Note("ShowSearchPanel");
}

void MapFlowViewRecorder::StartSearchContainer(ContainerData&) {
    Note("StartSearchContainer");
}

void MapFlowViewRecorder::StopSearchAnimation() {
    Note("StopSearchAnimation");
}

void MapFlowViewRecorder::ExitBackpackPanel() {
    Note("ExitBackpackPanel");
}

void MapFlowViewRecorder::BindBarrierHPBar(engine::GameObject*) {
    Note("BindBarrierHPBar");
}

void MapFlowViewRecorder::ShowJumpText(const std::string&, engine::Color, engine::Vector3) {
    Note("ShowJumpText");
}
