// A pooled button is given back by hiding it; its click handlers stay until the next user replaces them.
#include "Map/InteractBtnShower.h"

#include "Map/MapFlowView.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace {

MapFlowView* View() {
    return MapFlowView::Find();
}

}  // namespace

// A button that is still active is kept, so repeated calls do not take a second one from the pool.
void InteractBtnShower::ShowInteractBtn() {
    engine::GameObject* button = interactBtnObj.Get();
    if (button && button->activeSelf()) return;
    MapFlowView* view = View();
    // Without a view the reference becomes empty, and InteractBtn then returns nullptr.
    interactBtnObj = engine::Ref<engine::GameObject>(view ? view->GetSearchBtn() : nullptr);
}

void InteractBtnShower::HideInteractBtn() {
    engine::GameObject* button = interactBtnObj.Get();
    // The reference is dropped along with the hiding, because a hidden button is back in the pool
    // and its next user may be another object.
    interactBtnObj.Reset();
    if (button) button->SetActive(false);
}

engine::Button* InteractBtnShower::InteractBtn() const {
    engine::GameObject* button = interactBtnObj.Get();
    return button ? button->GetComponent<engine::Button>() : nullptr;
}

void InteractBtnShower::Update() {
    engine::GameObject* button = interactBtnObj.Get();
    // Checked each frame, since something else may have hidden the button while the reference is
    // still held.
    if (!button || !button->activeSelf()) return;
    auto* camera = engine::Camera::Main();
    MapFlowView* view = View();
    if (!camera || !view) return;
    view->PlaceSearchBtn(button, camera->WorldToScreenPoint(transform()->position() + offset));
}
