// Builders of the hub's facility level-up panel and collection cabinet panel with their row templates.
// The root screen's builder calls these where the hub's panels belong.
#pragma once

#include <functional>

namespace engine {
class RectTransform;
}

class CollectionCabinetPanel;
class LevelUpFacilityPanel;

namespace FacilityPanels {

// Both are built hidden; onClose runs when the panel's own close control is pressed.
LevelUpFacilityPanel* BuildLevelUpFacilityPanel(engine::RectTransform& root, std::function<void()> onClose);
CollectionCabinetPanel* BuildCollectionCabinetPanel(engine::RectTransform& root,
                                                    std::function<void()> onClose);

}  // namespace FacilityPanels
