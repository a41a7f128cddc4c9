// Builders of the raid choice and settlement panels as object trees on the root canvas; the root
// screen's builder calls them in place of their empty frames.
#pragma once

namespace engine {
class RectTransform;
}

class ChooseWarPanel;
class SettlementPanel;

namespace RaidPanels {

// Also registers the item tile template and makes the shared tile pool when the canvas has none.
ChooseWarPanel* BuildChooseWarPanel(engine::RectTransform& root);
SettlementPanel* BuildSettlementPanel(engine::RectTransform& root);

}  // namespace RaidPanels
