// Closing a pop-up on a press elsewhere.
#include "UI/Widget/HideOnClickOutsize.h"

#include "UI/MainCanvas/UiServices.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

void HideOnClickOutsize::Update() {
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
    if (engine::UiSystem* ui = UiServices::System()) {
        for (engine::GameObject* hit : ui->RaycastAll(at))
            for (auto& connected : connectedObjects)
                if (connected.Get() == hit) {
                    isClickConnectedObject = true;
                    return;
                }
    }
    if (!isClickThis) gameObject()->SetActive(false);
}
