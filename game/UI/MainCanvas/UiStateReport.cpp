// Reads the UI service and the root screen; the driver finds it in the scene.
#include "UI/MainCanvas/UiStateReport.h"

#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"

nlohmann::json UiStateReport::State() {
    // The three arrays are made up front, so a reader finds all three keys, with empty lists, even
    // when the canvas or the UI service is absent.
    nlohmann::json ui = {{"panels", nlohmann::json::array()},
                         {"dialogs", nlohmann::json::array()},
                         {"tips", nlohmann::json::array()}};
    if (MainCanvas* canvas = MainCanvas::Instance())
        for (auto& p : canvas->OpenPanels()) ui["panels"].push_back(p);
    if (UIManager* manager = UIManager::Instance()) {
        for (auto& d : manager->OpenDialogs()) ui["dialogs"].push_back(d);
        // Each tip becomes an object: text "a" in slot 1 at (10, 20) gives text "a", slot 1, x 10,
        // y 20.
        for (auto& t : manager->TipsOnScreen())
            ui["tips"].push_back(
                {{"text", t.content}, {"slot", t.slot}, {"x", t.position.x}, {"y", t.position.y}});
    }
    return ui;
}
