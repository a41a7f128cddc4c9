// Builders of the shop and the task list as object trees: the main menu's shop and task tabs and the
// in-raid task view, each with its row template. The main menu's and the root screen's builders call
// these in place of empty parts.
#pragma once

namespace engine {
class RectTransform;
}

class ShopPart;
class TaskPart;

namespace ShopTaskPanels {

// The shop tab: filter rows over the scrolled goods list, in a node placed by its top-left corner.
ShopPart* BuildShopPart(engine::RectTransform& parent, float x, float y, float w, float h);
// The task tab of the main menu: the list that accepts tasks and pays rewards.
TaskPart* BuildTaskPart(engine::RectTransform& parent, float x, float y, float w, float h);
// The in-raid task view (read-only) with its title, total progress and close; hidden.
TaskPart* BuildTaskPanel(engine::RectTransform& root);

}  // namespace ShopTaskPanels
