// Reads the UI service and the root screen; registered with the driver while the scene lives.
#include "UI/UiStateReport.h"

#include "UI/MainCanvas.h"
#include "UI/UIManager.h"
#include "engine/app/Driver.h"

// The provider captures nothing, since State is static, so the driver keeps no pointer to this
// component.
void UiStateReport::Awake() {
    engine::Driver::AddStateProvider("ui", [] { return State(); });
}

// The key must match the one used in Awake, or the provider would stay registered.
void UiStateReport::OnDestroy() {
    engine::Driver::RemoveStateProvider("ui");
}

nlohmann::json UiStateReport::State() {
    // The three arrays are made first, so the report has the same keys, with empty lists, when the
    // canvas or the manager is missing.
    nlohmann::json ui = {{"panels", nlohmann::json::array()},
                         {"dialogs", nlohmann::json::array()},
                         {"tips", nlohmann::json::array()}};
    if (MainCanvas* canvas = MainCanvas::Instance())
        for (auto& p : canvas->OpenPanels()) ui["panels"].push_back(p);
    if (UIManager* manager = UIManager::Instance()) {
        for (auto& d : manager->OpenDialogs()) ui["dialogs"].push_back(d);
        for (auto& t : manager->TipsOnScreen())
            ui["tips"].push_back(
                {{"text", t.content}, {"slot", t.slot}, {"x", t.position.x}, {"y", t.position.y}});
    }
    return ui;
}
