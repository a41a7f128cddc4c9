// Builders of the inventory screens as object trees: the item tile template, the grid views, the
// backpack panel (both instances), the search view and its close, the main menu with its warehouse, the
// base's warehouse, the login panel and the mail and rename dialogs. The root screen's builder calls these.
#pragma once

#include <string>

namespace engine {
class Button;
class RectTransform;
class Scene;
}  // namespace engine

class BackpackPanel;
class HeroSkeletonUIController;
class ItemEntityGridUI;
class ItemEntityUIPool;
class LoginPanel;
class MailDialog;
class MainMenuPanel;
class RenameDialog;
class SearchPanel;
class WarehousePart;

namespace InventoryPanels {

// The item tile template "Prefabs/UI/ItemEntityUI"; once per scene.
void RegisterTemplates(engine::Scene& scene);
// The shared tile pool, parked under the canvas root.
ItemEntityUIPool* BuildItemEntityPool(engine::RectTransform& canvasRoot);
// A grid view whose cells carry cellName (e.g. "BackpackCell"); its top-left corner at (x, y) from
// the parent's top-left corner.
// A menu hero figure: a skeleton the interface draws, fitted into the rectangle.
HeroSkeletonUIController* BuildHeroFigure(engine::RectTransform& parent, const std::string& name, float x,
                                          float y, float width, float height);
ItemEntityGridUI* BuildGridView(engine::RectTransform& parent, const std::string& name,
                                const std::string& cellName, float x, float y);
BackpackPanel* BuildBackpackPanel(engine::RectTransform& parent, const std::string& name, bool isInRaid);
SearchPanel* BuildSearchPanel(engine::RectTransform& parent);
// The search view's close, in its header: it closes the backpack panel beside it, which takes the
// search view with it.
engine::Button* BuildSearchCloseBtn(SearchPanel& search, BackpackPanel& backpack);
MainMenuPanel* BuildMainMenuPanel(engine::RectTransform& parent);
WarehousePart* BuildWarehousePanel(engine::RectTransform& parent);
LoginPanel* BuildLoginPanel(engine::RectTransform& parent);
MailDialog* BuildMailDialog(engine::RectTransform& parent);
RenameDialog* BuildRenameDialog(engine::RectTransform& parent);

}  // namespace InventoryPanels
