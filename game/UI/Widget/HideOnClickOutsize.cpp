// Closing a pop-up on a press elsewhere.
#include "UI/Widget/HideOnClickOutsize.h"

#include "UI/MainCanvas/UiServices.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

void HideOnClickOutsize::Shown() {
    shownFrame = engine::Time::frameCount();
}

void HideOnClickOutsize::Update() {
    if (engine::Time::frameCount() == shownFrame) return;
    engine::Vector2 at;
    bool isDown = false;
    if (engine::Input::GetMouseButtonDown(0)) {
        isDown = true;
        at = engine::Input::mousePosition();
    } else {
        for (const engine::Touch& t : engine::Input::touches())
            if (t.phase == engine::TouchPhase::Began) {
                isDown = true;
                at = t.position;
                break;
            }
    }
    if (!isDown) return;
    isClickConnectedObject = false;
    // A press and release in one frame have both passed through the handlers by now, so the flag
    // alone misses a quick tap on the pop-up: what lies under the press decides as well.
    bool isOnThis = isClickThis;
    if (engine::UiSystem* ui = UiServices::System()) {
        for (engine::GameObject* hit : ui->RaycastAll(at)) {
            for (auto& connected : connectedObjects)
                if (connected.Get() == hit) {
                    isClickConnectedObject = true;
                    return;
                }
            if (hit->transform()->IsChildOf(transform())) isOnThis = true;
        }
    }
    if (!isOnThis) gameObject()->SetActive(false);
}
