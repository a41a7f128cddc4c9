// The inventory screens laid out for a 2880 x 1440 canvas matched to the screen's height: wider
// screens get more room between the parts, never smaller cells.
#include "scene/InventoryPanels.h"

#include "Skeleton/HeroSkeletonUIController.h"
#include "Tools/Frame/AddService.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/LoginPanel/LoginPanel.h"
#include "UI/MailDialog/MailDialog.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UISound.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/DragEquipmentSlotUI.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "UI/Widget/ItemEntityUI.h"
#include "UI/Widget/ItemEntityUIPool.h"
#include "UI/Widget/LimitSizeItemUI.h"
#include "UI/Widget/SilverCoin.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/CellPattern.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeletonGraphic.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/ShopTaskPanels.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using namespace engine;

namespace {

// Builds the inventory-side interface in code: the item tile template and its pool, the hero
// figure, the backpack, search and warehouse panels, the main menu, and the login, mail and rename
// dialogs. A panel builder creates a node tree, adds the component that runs the panel, and stores
// the nodes it must reach later in that component's fields. Small helpers supply the repeated
// pieces such as buttons, scroll views, plates and grid views, so a change to one of them shows in
// several screens. Button callbacks hold a Ref to their panel and test it at click time. Templates
// are hidden only after the fields that name them are set.
const Color kPanel = Color::FromBytes(26, 30, 38, 240);
const Color kFrame = Color::FromBytes(36, 41, 52);
const Color kBar = Color::FromBytes(44, 50, 64);
const Color kAccent = Color::FromBytes(232, 186, 74);
const Color kButton = Color::FromBytes(58, 92, 140);
const Color kGreen = Color::FromBytes(62, 140, 84);
const Color kRed = Color::FromBytes(150, 62, 62);
const Color kMuted = Color::FromBytes(170, 176, 188);
const Color kCaptionBand = Color::FromBytes(20, 24, 32, 200);

// A one-line text over the whole node but for an inset.
Text* Label(RectTransform& parent, const std::string& name, const std::string& value, int size,
            TextAlign align, Color color = Color::White(), float inset = 12.0f) {
    // The inset is taken from all four sides by Fill, so the text box follows the parent's size
    // and callers give no width or height.
    return UiBuild::TextIn(*UiBuild::Fill(parent, name, inset), value, size, align, color);
}

// Builds a painted plate with a centred caption, then adds the click and sound components to the
// same node. The caption child is always named "Text"; BuildRenameDialog looks it up by that name
// to reach the caption later, so the name must stay.
Button* ButtonAt(RectTransform& parent, const std::string& name, const std::string& caption, float x, float y,
                 float w, float h, Color color, std::function<void()> onClick,
                 UISoundType sound = UISoundType::Click) {
    RectTransform* n = UiBuild::TopLeft(parent, name, x, y, w, h);
    UiBuild::Paint(*n, color, true);
    // The font follows the button's height and the cast drops the fraction: a 72 high button gets
    // 72 * 0.42 = 30.24, so 30, and a 120 high one gets 50. The cap of 54 would only come into
    // play from a height of about 129.
    Label(*n, "Text", caption, static_cast<int>(std::min(h * 0.42f, 54.0f)), TextAlign::MiddleCenter);
    auto* button = n->gameObject()->AddComponent<Button>();
    // An empty function adds no listener, which lets the mail row template pass {} and still get
    // its plate, caption and sound.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    n->gameObject()->AddComponent<UISound>(sound);
    return button;
}

// A vertical scroll view of a fixed size whose content grows with its children.
RectTransform* ScrollView(RectTransform& parent, const std::string& name, float x, float y, float w, float h,
                          float spacing) {
    // The view is the fixed window that clips through its Mask, while the content inside it is the
    // part that moves. Callers get the content back, not the view, and hang their children on it.
    RectTransform* view = UiBuild::TopLeft(parent, name, x, y, w, h);
    UiBuild::Paint(*view, Color::FromBytes(0, 0, 0, 40), true);
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = view->CreateChild("Content");
    // Anchors and pivot all sit in the top left corner, so as the content gets taller it extends
    // downwards and its first child stays at the top.
    content->anchorMin = content->anchorMax = content->pivot = Vector2{0.0f, 1.0f};
    // Height starts at 0 because the layout group and the size fitter work it out from the
    // children. Width stays w, so with 16 of padding on each side a child has w - 32 to fill: 1048
    // in the backpack's 1080 view, 1308 in the mail dialog's 1340 view.
    content->sizeDelta = {w, 0.0f};
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = spacing;
    group->padding = {16.0f, 16.0f, 16.0f, 16.0f};
    content->gameObject()->AddComponent<ContentSizeFitter>();
    view->gameObject()->AddComponent<ScrollRect>()->content = content;
    return content;
}

// A drop target shown during drags: tagged, a coloured plate with its caption.
void DropTarget(RectTransform& parent, const std::string& tag, const std::string& caption, float x, float y,
                float w, float h, Color color) {
    // Name and tag come from the same string: "Sell" gives a node "SellTarget" tagged "Sell". The
    // tag is what tells one target from another, so it must match what the drag code compares
    // with.
    RectTransform* n = UiBuild::TopLeft(parent, tag + "Target", x, y, w, h);
    UiBuild::Paint(*n, color, true);
    n->gameObject()->tag = tag;
    Label(*n, "Text", caption, 48, TextAlign::MiddleCenter);
}

// Builds one 330 x 330 equipment plate. The outer node goes into the caller's field, while the tag
// and the slot component go on the inner drag node, so code that starts from the field has to step
// down to "DragEquipmentUI" to reach the slot. Later children lie over earlier ones, which puts
// the "+", the bands, the texts and the highlight above the slot.
DragEquipmentSlotUI* Plate(RectTransform& parent, const std::string& name, const std::string& tag,
                           const std::string& caption, float x, float y, Ref<RectTransform>& field) {
    RectTransform* plate = UiBuild::TopLeft(parent, name, x, y, 330.0f, 330.0f);
    UiBuild::Paint(*plate, kFrame, false);
    field = plate;
    RectTransform* drag = UiBuild::Fill(*plate, "DragEquipmentUI", 8.0f);
    // An alpha of 1 out of 255 makes this node all but invisible; what the player sees of the slot
    // are the background and icon children.
    UiBuild::Paint(*drag, Color::FromBytes(0, 0, 0, 1), true);
    drag->gameObject()->tag = tag;
    RectTransform* back = UiBuild::Fill(*drag, "Background", 4.0f);
    Image* backImage = UiBuild::Paint(*back, Color::FromBytes(128, 128, 128), false);
    RectTransform* icon = drag->CreateChild("EquipmentIcon");
    icon->sizeDelta = {204.8f, 204.8f};
    Image* iconImage = UiBuild::Paint(*icon, Color::White(), false);
    auto* slot = drag->gameObject()->AddComponent<DragEquipmentSlotUI>();
    slot->background = backImage;
    slot->equipmentIcon = iconImage;
    RectTransform* add = UiBuild::Fill(*plate, "Add");
    // The "+" lies over the slot node, so it must not take raycasts, or it would catch the pointer
    // meant for the slot beneath it.
    auto* plus = add->gameObject()->AddComponent<Text>("+", 120, Color::FromBytes(120, 128, 142));
    plus->alignment = TextAlign::MiddleCenter;
    plus->raycastTarget = false;
    // The caption and the value sit on dark bands: the slot's background behind them is light grey.
    UiBuild::Paint(*UiBuild::TopLeft(*plate, "CaptionBar", 12.0f, 12.0f, 306.0f, 46.0f), kCaptionBand, false);
    // Both bands keep 12 from the plate's edges: 12 + 306 + 12 = 330 across, and 272 + 46 + 12 =
    // 330 down. The 50 high texts start 2 above their 46 high bands, so both share a centre line;
    // move a band and its text together.
    UiBuild::Paint(*UiBuild::TopLeft(*plate, "ValueBar", 12.0f, 272.0f, 306.0f, 46.0f), kCaptionBand, false);
    UiBuild::LabelAt(*plate, "Caption", caption, 36, 20.0f, 10.0f, 290.0f, 50.0f, TextAlign::MiddleLeft,
                     Color::White());
    UiBuild::LabelAt(*plate, "Value", "", 36, 16.0f, 270.0f, 294.0f, 50.0f, TextAlign::MiddleRight, kAccent);
    RectTransform* highlight = UiBuild::Fill(*plate, "Highlight");
    UiBuild::Paint(*highlight, Color::FromBytes(80, 220, 120, 70), false);
    // Built last so that it tints the whole plate, and inactive so that a new plate shows no
    // highlight.
    highlight->gameObject()->SetActive(false);
    return slot;
}

// A frame around a grid view inside a scroll content: a caption bar and the view below it.
RectTransform* GridFrame(RectTransform& content, const std::string& name, const std::string& caption,
                         float w) {
    RectTransform* frame = content.CreateChild(name);
    // The height of 400 is a starting value. The caption takes y 6 to 66, which is why callers put
    // their grid views at y 72.
    frame->sizeDelta = {w, 400.0f};
    UiBuild::Paint(*frame, kFrame, false);
    UiBuild::LabelAt(*frame, "Caption", caption, 40, 24.0f, 6.0f, 600.0f, 60.0f, TextAlign::MiddleLeft,
                     kMuted);
    return frame;
}

}  // namespace

namespace InventoryPanels {

// Registers the item tile under the path that ItemEntityUIPool names. The template is built once
// per scene: if the path is already known the call returns at once, so calling it again is
// harmless but will not pick up a changed layout.
void RegisterTemplates(Scene& scene) {
    if (scene.FindTemplate(ItemEntityUIPool::templatePath)) return;
    GameObject* root = scene.CreateTemplate(ItemEntityUIPool::templatePath, "ItemEntityUI");
    root->tag = "ItemEntity";
    RectTransform* rect = root->AddComponent<RectTransform>();
    rect->sizeDelta = {170.0f, 170.0f};
    UiBuild::Paint(*rect, Color::White(), true);
    RectTransform* icon = UiBuild::Fill(*rect, "ItemIcon", 14.0f);
    Image* iconImage = UiBuild::Paint(*icon, Color::White(), false);
    // The bar is its own fill; every view shows no prices, so the price, lock and corner marks and the
    // hover overlay (no flow hovers) are left out; the tile works without them.
    RectTransform* bar = rect->CreateChild("DurabilitySlider");
    // The bar is stretched along the tile's bottom edge, so its negative width is a margin: 170 -
    // 28 = 142 wide, 14 in from each side like the icon. It covers 10 to 22 above the bottom edge,
    // and the text starts just over it at 24.
    bar->anchorMin = {0.0f, 0.0f};
    bar->anchorMax = {1.0f, 0.0f};
    bar->pivot = {0.5f, 0.0f};
    bar->anchoredPosition = {0.0f, 10.0f};
    bar->sizeDelta = {-28.0f, 12.0f};
    Image* filler = UiBuild::Paint(*bar, Color::FromBytes(110, 200, 110), false);
    RectTransform* durability = rect->CreateChild("DurabilityText");
    durability->anchorMin = {0.0f, 0.0f};
    durability->anchorMax = {1.0f, 0.0f};
    durability->pivot = {0.5f, 0.0f};
    durability->anchoredPosition = {0.0f, 24.0f};
    durability->sizeDelta = {-24.0f, 40.0f};
    auto* durabilityText = durability->gameObject()->AddComponent<Text>("", 30);
    durabilityText->alignment = TextAlign::MiddleRight;
    durabilityText->raycastTarget = false;
    // Without wrapping, a long value stays on one line instead of breaking into a second one that
    // the 40 high box has no room for.
    durabilityText->isWrap = false;
    auto* tile = root->AddComponent<ItemEntityUI>();
    tile->itemIcon = iconImage;
    // The slider and the filler refer to the same node, one as its RectTransform and one as its
    // Image, so resizing or recolouring through either field changes the same bar.
    tile->durabilitySlider = bar;
    tile->durabilityFiller = filler;
    tile->durabilityText = durabilityText;
}

// The pool service lives on its own child of the canvas root, with zero size so that it takes up
// no area. This does not register the tile template; RegisterTemplates does that separately.
ItemEntityUIPool* BuildItemEntityPool(RectTransform& canvasRoot) {
    RectTransform* holder = canvasRoot.CreateChild("ItemEntityPool");
    holder->sizeDelta = {0.0f, 0.0f};
    return AddService<ItemEntityUIPool>(*holder->gameObject());
}

HeroSkeletonUIController* BuildHeroFigure(RectTransform& parent, const std::string& name, float x, float y,
                                          float width, float height) {
    // The figure's skeleton takes the gear's attachments; the interface draws it, so its world
    // renderer stays off.
    RectTransform* figure = UiBuild::TopLeft(parent, name, x, y, width, height);
    // The skeleton, its interface graphic and the controller share one node. The skeleton comes
    // first and has its data set, so the other two join an object whose skeleton is already there.
    auto* skeleton = figure->gameObject()->AddComponent<SkeletonRenderer>();
    skeleton->SetSkeletonData("role");
    skeleton->SetEnabled(false);
    figure->gameObject()->AddComponent<UiSkeletonGraphic>();
    return figure->gameObject()->AddComponent<HeroSkeletonUIController>();
}

// Builds a grid view as two layers with one origin: the cells below and the item tiles above,
// because "ItemEntityGridView" is created after "CellGridView". Both the view and the cell layer
// start at 170 x 170. The caller places the view and chooses the cell object's name.
ItemEntityGridUI* BuildGridView(RectTransform& parent, const std::string& name, const std::string& cellName,
                                float x, float y) {
    RectTransform* view = UiBuild::TopLeft(parent, name, x, y, 170.0f, 170.0f);
    RectTransform* cells = UiBuild::TopLeft(*view, "CellGridView", 0.0f, 0.0f, 170.0f, 170.0f);
    // One element draws every cell's face, inset in its cell, and takes the cells' hits.
    cells->gameObject()->tag = "ItemCell";
    auto* pattern = cells->gameObject()->AddComponent<CellPattern>();
    // Size and spacing come from ItemEntityGridUI's own constants, so the drawn pattern keeps step
    // with the grid. Writing numbers here would let the faces drift away from the cells.
    pattern->cellSize = ItemEntityGridUI::cellSize;
    pattern->spacing = ItemEntityGridUI::cellSpacing;
    pattern->inset = 7.0f;
    RectTransform* cellTemplate = cells->CreateChild(cellName);
    cellTemplate->gameObject()->tag = "ItemCell";
    // A cell object's own colour is the state the drag reads; it draws nothing (fill 0), and its face
    // shows the state on the dark view behind.
    Image* hitArea = UiBuild::Paint(*cellTemplate, Color::White(), true);
    hitArea->type = Image::Type::Filled;
    hitArea->fillAmount = 0.0f;
    // The inset of 7 equals pattern->inset, which makes a cell object's face cover the drawn face
    // exactly. Change both together.
    RectTransform* face = UiBuild::Fill(*cellTemplate, "Inner", 7.0f);
    UiBuild::Paint(*face, Color::FromBytes(44, 50, 62), false);
    RectTransform* tiles = UiBuild::TopLeft(*view, "ItemEntityGridView", 0.0f, 0.0f, 0.0f, 0.0f);
    auto* grid = view->gameObject()->AddComponent<ItemEntityGridUI>();
    grid->cellGridView = cells;
    grid->itemEnityGridView = tiles;
    grid->cellUITemplate = cellTemplate->gameObject();
    // Must follow the assignment of cellUITemplate, since that field is how the grid knows its
    // template.
    grid->HideAllTemplates();
    return grid;
}

// Builds the backpack panel for both the raid and the main menu. The flag changes the title, the
// price caption and whether the close button is active and bound to the back key; the plates and
// grids are the same in both.
BackpackPanel* BuildBackpackPanel(RectTransform& parent, const std::string& name, bool isInRaid) {
    RectTransform* panel = parent.CreateChild(name);
    panel->anchorMin = panel->anchorMax = panel->pivot = Vector2{1.0f, 0.5f};
    panel->sizeDelta = {1840.0f, 1240.0f};
    // The panel hangs on the middle of the right edge, 70 below centre. On a 1440 high canvas its
    // 1240 height then runs from 170 to 1410 below the top, which leaves 20 under the main menu's
    // 150 high top bar and 30 at the bottom.
    panel->anchoredPosition = {0.0f, -70.0f};
    UiBuild::Paint(*panel, kPanel, true);
    auto* backpack = panel->gameObject()->AddComponent<BackpackPanel>();
    backpack->isInRaid = isInRaid;

    RectTransform* header = UiBuild::TopLeft(*panel, "Header", 0.0f, 0.0f, 1840.0f, 100.0f);
    UiBuild::Paint(*header, kBar, false);
    UiBuild::LabelAt(*header, "Title", isInRaid ? "背包" : "装备", 52, 30.0f, 0.0f, 300.0f, 100.0f);
    UiBuild::LabelAt(*header, "WeightCaption", "负重", 38, 330.0f, 0.0f, 110.0f, 100.0f,
                     TextAlign::MiddleLeft, kMuted);
    backpack->weightText =
        UiBuild::LabelAt(*header, "WeightText", "0.0/xx千克", 38, 440.0f, 0.0f, 380.0f, 100.0f);
    UiBuild::LabelAt(*header, "PriceCaption", isInRaid ? "本局收益" : "总价值", 38, 840.0f, 0.0f, 200.0f,
                     100.0f, TextAlign::MiddleLeft, kMuted);
    backpack->totalPriceText = UiBuild::LabelAt(*header, "TotalPriceText", "0", 40, 1040.0f, 0.0f, 300.0f,
                                                100.0f, TextAlign::MiddleLeft, kAccent);
    // Click handlers capture this Ref by value rather than the raw pointer, and do nothing when
    // Get() returns null, so a handler never calls through a panel that no longer resolves.
    Ref<BackpackPanel> self(backpack);
    Button* exit = ButtonAt(
        *header, "ExitBtn", "关闭", 1640.0f, 14.0f, 180.0f, 72.0f, kRed,
        [self] {
            if (BackpackPanel* p = self.Get()) p->OnClickExitBtn();
        },
        UISoundType::Close);
    backpack->exitBtn = exit->rectTransform();
    // The button is created in both modes, so exitBtn is always set; in the main menu it is merely
    // inactive.
    exit->gameObject()->SetActive(isInRaid);
    // The main menu's part is no panel of its own; the raid's closes by its button.
    if (isInRaid) panel->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(exit);

    // Two columns at x 30 and 380 and two rows at y 130 and 490. The second column ends at 380 +
    // 330 = 710, clear of the scroll view at 740, and the second row ends at 820, which leaves the
    // space below free for the main menu's hero figure.
    Plate(*panel, "HelmetPlate", "HelmetSlot", "头盔", 30.0f, 130.0f, backpack->helmetPlate);
    Plate(*panel, "ArmorPlate", "ArmorSlot", "护甲", 380.0f, 130.0f, backpack->armorPlate);
    Plate(*panel, "CuishPlate", "CuishSlot", "腿甲", 30.0f, 490.0f, backpack->cuishPlate);
    Plate(*panel, "BackpackPlate", "BackpackSlot", "背包", 380.0f, 490.0f, backpack->backpackPlate);

    RectTransform* content = ScrollView(*panel, "ScrollView", 740.0f, 120.0f, 1080.0f, 1100.0f, 20.0f);
    backpack->scrollViewContent = content;
    // The scroll view's 1080 less its padding of 16 on both sides. If the view's width or
    // ScrollView's padding changes, this must change too.
    const float frameWidth = 1048.0f;
    RectTransform* weaponFrame = GridFrame(*content, "WeaponItemGrid", "武器", frameWidth);
    backpack->weaponItemGrid = weaponFrame;
    backpack->weaponItemEntityGridUI =
        BuildGridView(*weaponFrame, "WeaponGridView", "WeaponCell", 24.0f, 72.0f);
    RectTransform* bulletFrame = GridFrame(*content, "BulletCarrierItemGrid", "弹挂", frameWidth);
    backpack->bulletCarrierItemGrid = bulletFrame;
    backpack->bulletCarrierItemEntityGridUI =
        BuildGridView(*bulletFrame, "BulletCarrierGridView", "BulletCarrierCell", 24.0f, 72.0f);
    RectTransform* backpackFrame = GridFrame(*content, "BackpackItemGrid", "背包", frameWidth);
    backpack->backpackItemGrid = backpackFrame;
    backpack->backpackItemEntityGridUI =
        BuildGridView(*backpackFrame, "BackpackGridView", "BackpackCell", 24.0f, 72.0f);
    RectTransform* safeFrame = GridFrame(*content, "SafeBoxItemGrid", "保险箱", frameWidth);
    // This frame is not stored in the panel as the other three are, so it gets its height here:
    // the grid area ends at 72 + 656 = 728, with 32 left below it.
    safeFrame->sizeDelta = {frameWidth, 760.0f};
    backpack->safeBoxItemEntityGridUI =
        BuildGridView(*safeFrame, "SafeBoxGridView", "SafeBoxCell", 24.0f, 72.0f);
    // Placed at the same 24, 72 as the grid view and created after it, so the unlock labels lie
    // over the cells. It ends at x 518, before the trial text and button that start at 560.
    RectTransform* labels =
        UiBuild::TopLeft(*safeFrame, "SafeBoxUnlockTextView", 24.0f, 72.0f, 494.0f, 656.0f);
    backpack->safeBoxUnlockTextView = labels;
    RectTransform* labelTemplate = labels->CreateChild("UnlockCellText");
    labelTemplate->sizeDelta = {170.0f, 170.0f};
    auto* labelText =
        labelTemplate->gameObject()->AddComponent<Text>("Lv", 40, Color::FromBytes(210, 170, 90));
    labelText->alignment = TextAlign::MiddleCenter;
    labelText->raycastTarget = false;
    backpack->unlockCellTextTemplate = labelTemplate->gameObject();
    Text* trial = UiBuild::LabelAt(*safeFrame, "TryExtendSafeBoxText", "", 36, 560.0f, 90.0f, 460.0f, 200.0f,
                                   TextAlign::UpperLeft, kMuted);
    trial->isWrap = true;
    backpack->tryExtendSafeBoxText = trial;
    Button* tryBtn = ButtonAt(*safeFrame, "TryExtendSafeBoxBtn", "看广告试用", 560.0f, 310.0f, 320.0f, 90.0f,
                              kGreen, [self] {
                                  if (BackpackPanel* p = self.Get()) p->OnClickTryExtendSafeBoxBtn();
                              });
    backpack->tryExtendSafeBoxBtn = tryBtn->rectTransform();
    // Runs after unlockCellTextTemplate has been assigned. The cell template is not its concern:
    // BuildGridView has already had each grid hide its own.
    backpack->HideAllTemplates();
    return backpack;
}

// Builds the search panel on the left edge, at the height of the backpack panel on the right. On a
// 2880 wide canvas it ends at 30 + 960 = 990 and the raid's backpack starts at 2880 - 1840 = 1040,
// so 50 stays free between them. It has no close button until BuildSearchCloseBtn adds one.
SearchPanel* BuildSearchPanel(RectTransform& parent) {
    RectTransform* panel = parent.CreateChild("SearchPanel");
    panel->anchorMin = panel->anchorMax = panel->pivot = Vector2{0.0f, 0.5f};
    panel->sizeDelta = {960.0f, 1240.0f};
    panel->anchoredPosition = {30.0f, -70.0f};
    UiBuild::Paint(*panel, kPanel, true);
    auto* search = panel->gameObject()->AddComponent<SearchPanel>();
    RectTransform* header = UiBuild::TopLeft(*panel, "Header", 0.0f, 0.0f, 960.0f, 100.0f);
    UiBuild::Paint(*header, kBar, false);
    search->titleText = UiBuild::LabelAt(*header, "TitleText", "", 52, 30.0f, 0.0f, 560.0f, 100.0f);
    // Lets the title carry markup, for example to colour part of it. The main menu turns the same
    // option off for the player's name.
    search->titleText.Get()->supportRichText = true;
    search->searchingText = UiBuild::LabelAt(*header, "SearchingText", "搜索中…", 38, 590.0f, 0.0f, 170.0f,
                                             100.0f, TextAlign::MiddleRight, kAccent);

    RectTransform* content = ScrollView(*panel, "ScrollView", 20.0f, 120.0f, 920.0f, 1100.0f, 0.0f);
    search->scrollContent = content;
    // Replaces only the left padding of 16 that ScrollView set; the other sides keep theirs. The
    // grid is moved in by this padding, which is why it is built at x 0.
    content->GetComponent<VerticalLayoutGroup>()->padding.left = 51.0f;
    ItemEntityGridUI* searchView = BuildGridView(*content, "SearchGridView", "SearchCell", 0.0f, 0.0f);
    search->searchItemEntityGridUI = searchView;
    // Covers and badges lie over the cells with the same origin, above the tiles.
    RectTransform& holder = *searchView->rectTransform();
    // A child of the grid view rather than of the panel, so the covers scroll along with the
    // cells. Being created after the tile layer is what puts them above the tiles and hides the
    // items.
    RectTransform* covers = UiBuild::TopLeft(holder, "ShelterView", 0.0f, 0.0f, 656.0f, 818.0f);
    search->shelterView = covers;
    RectTransform* coverTemplate = covers->CreateChild("CellShelter");
    coverTemplate->sizeDelta = {162.0f, 162.0f};
    UiBuild::Paint(*coverTemplate, Color::FromBytes(14, 16, 20, 235), false);
    Label(*coverTemplate, "Mark", "?", 64, TextAlign::MiddleCenter, Color::FromBytes(90, 96, 110));
    search->cellShelterTemplate = coverTemplate->gameObject();
    // Unlike "CellShelter" this is not a template to copy but a single node kept in
    // search->shelter, inactive from the start.
    RectTransform* shelter = covers->CreateChild("Shelter");
    UiBuild::Paint(*shelter, Color::FromBytes(30, 34, 44, 245), false);
    Label(*shelter, "Text", "搜索中", 36, TextAlign::LowerCenter, kAccent);
    RectTransform* icon = shelter->CreateChild("SearchingIcon");
    icon->sizeDelta = {64.0f, 64.0f};
    UiBuild::Paint(*icon, kAccent, false);
    shelter->gameObject()->SetActive(false);
    search->shelter = shelter;
    // Created after the covers, so a badge stays visible on an item that is still covered.
    RectTransform* badges = UiBuild::TopLeft(holder, "AdvancedDropIconView", 0.0f, 0.0f, 656.0f, 818.0f);
    search->advancedDropIconView = badges;
    RectTransform* badge = badges->CreateChild("AdvancedDropIcon");
    badge->sizeDelta = {120.0f, 60.0f};
    UiBuild::Paint(*badge, Color::FromBytes(200, 80, 60), false);
    Label(*badge, "Text", "额外", 34, TextAlign::MiddleCenter, Color::White(), 2.0f);
    search->advancedDropIconTemplate = badge->gameObject();

    // The strip runs from y 1090 to 1220 and so lies over the last 130 of the scroll view, which
    // also ends at 1220. It has to be created after that view to be on top. Two targets of 440
    // with a gap of 40 fill its width of 920.
    RectTransform* targets = UiBuild::TopLeft(*panel, "ItemInteractorView", 20.0f, 1090.0f, 920.0f, 130.0f);
    DropTarget(*targets, "Trash", "丢弃", 0.0f, 0.0f, 440.0f, 130.0f, kRed);
    DropTarget(*targets, "Rotate", "旋转", 480.0f, 0.0f, 440.0f, 130.0f, kButton);
    search->itemInteractorView = targets;
    search->searchingSoundSource = panel->gameObject()->AddComponent<AudioSource>();
    // Comes last because it needs cellShelterTemplate and advancedDropIconTemplate to be set.
    search->HideAllTemplates();
    return search;
}

// Adds a close button to the search panel that closes through the backpack: both panels' buttons
// call BackpackPanel::OnClickExitBtn, so there is one way out. It needs a search panel from
// BuildSearchPanel, because it finds the "Header" child by name and uses it without a check.
Button* BuildSearchCloseBtn(SearchPanel& search, BackpackPanel& backpack) {
    RectTransform* header = search.rectTransform()->Find("Header");
    Ref<BackpackPanel> panel(&backpack);
    // Fits between the searching text, which ends at 590 + 170 = 760, and the header's right edge
    // at 960.
    Button* close = ButtonAt(
        *header, "ExitBtn", "关闭", 770.0f, 14.0f, 170.0f, 72.0f, kRed,
        [panel] {
            if (BackpackPanel* p = panel.Get()) p->OnClickExitBtn();
        },
        UISoundType::Close);
    search.gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(close);
    return close;
}

// Builds the warehouse as a panel of its own, in the same place and size as the search panel. Its
// unlock button calls WarehousePart directly, whereas the main menu's warehouse sends that click
// through MainMenuPanel, so a change to one path does not reach the other.
WarehousePart* BuildWarehousePanel(RectTransform& parent) {
    RectTransform* panel = parent.CreateChild("WarehousePanel");
    panel->anchorMin = panel->anchorMax = panel->pivot = Vector2{0.0f, 0.5f};
    panel->sizeDelta = {960.0f, 1240.0f};
    panel->anchoredPosition = {30.0f, -70.0f};
    UiBuild::Paint(*panel, kPanel, true);
    auto* part = panel->gameObject()->AddComponent<WarehousePart>();
    RectTransform* content = ScrollView(*panel, "ScrollView", 20.0f, 20.0f, 920.0f, 1080.0f, 0.0f);
    content->GetComponent<VerticalLayoutGroup>()->padding.left = 51.0f;
    part->warehouseItemEntityGridUI =
        BuildGridView(*content, "WarehouseGridView", "WarehouseCell", 0.0f, 0.0f);
    part->unLockCellText = UiBuild::LabelAt(*panel, "UnLockCellText", "", 38, 40.0f, 1120.0f, 400.0f, 100.0f);
    Ref<WarehousePart> self(part);
    ButtonAt(*panel, "UnlockWarehouseCellBtn", "扩容", 700.0f, 1125.0f, 220.0f, 90.0f, kGreen, [self] {
        if (WarehousePart* p = self.Get()) p->OnClickUnlockWarehouseCellBtn();
    });
    return part;
}

// Builds the whole main menu: a top bar across the screen, a left area whose parts share one
// place, and the backpack panel on the right. Nearly all clicks go to MainMenuPanel; the rank and
// settings buttons go to UIManager instead.
MainMenuPanel* BuildMainMenuPanel(RectTransform& parent) {
    RectTransform* panel = UiBuild::Fill(parent, "MainMenuPanel");
    auto* menu = panel->gameObject()->AddComponent<MainMenuPanel>();
    Ref<MainMenuPanel> self(menu);

    // Top bar: the player, coins, mail and the two ways out of the menu.
    RectTransform* top = panel->CreateChild("TopBar");
    // Anchored to both upper corners, so the width in sizeDelta is added to the parent's: 0 means
    // the full canvas width at any aspect ratio, with a fixed height of 150.
    top->anchorMin = {0.0f, 1.0f};
    top->anchorMax = {1.0f, 1.0f};
    top->pivot = {0.5f, 1.0f};
    top->sizeDelta = {0.0f, 150.0f};
    UiBuild::Paint(*top, kBar, false);
    menu->nickNameText = UiBuild::LabelAt(*top, "NickNameText", "", 50, 40.0f, 14.0f, 380.0f, 70.0f);
    // Markup in a player's name is shown as typed instead of being applied to the text.
    menu->nickNameText.Get()->supportRichText = false;
    ButtonAt(*top, "RenameBtn", "改名", 430.0f, 20.0f, 130.0f, 60.0f, kButton, [self] {
        if (MainMenuPanel* m = self.Get()) m->OnClickRenameBtn();
    });
    menu->levelText = UiBuild::LabelAt(*top, "LevelText", "Lv1", 40, 40.0f, 86.0f, 120.0f, 50.0f,
                                       TextAlign::MiddleLeft, kAccent);
    RectTransform* expBar = UiBuild::TopLeft(*top, "ExperienceBar", 170.0f, 100.0f, 224.0f, 22.0f);
    UiBuild::Paint(*expBar, Color::FromBytes(16, 18, 22), false);
    // Starts at zero width inside a 224 wide track, so the bar reads as empty until experienceFill
    // is given a width. The tier bar below works the same way and uses the same track width.
    RectTransform* expFill = UiBuild::TopLeft(*expBar, "Fill", 0.0f, 0.0f, 0.0f, 22.0f);
    UiBuild::Paint(*expFill, kAccent, false);
    menu->experienceFill = expFill;
    // Right of the rank and settings buttons, clear of the coins at 16:9.
    menu->tierText = UiBuild::LabelAt(*top, "TierText", "", 40, 660.0f, 14.0f, 250.0f, 70.0f,
                                      TextAlign::MiddleLeft, kMuted);
    RectTransform* tierBar = UiBuild::TopLeft(*top, "TierScoreBar", 660.0f, 100.0f, 224.0f, 22.0f);
    UiBuild::Paint(*tierBar, Color::FromBytes(16, 18, 22), false);
    RectTransform* tierFill = UiBuild::TopLeft(*tierBar, "Fill", 0.0f, 0.0f, 0.0f, 22.0f);
    UiBuild::Paint(*tierFill, Color::FromBytes(120, 170, 230), false);
    menu->tierScoreFill = tierFill;

    RectTransform* right = top->CreateChild("Right");
    // Pinned to the upper right corner, so the coins and buttons keep their distance from the
    // right edge while the name and tier stay at the left. Its last button ends at 1140 + 330 =
    // 1470, 30 short of the edge.
    right->anchorMin = right->anchorMax = right->pivot = Vector2{1.0f, 1.0f};
    right->sizeDelta = {1500.0f, 150.0f};
    RectTransform* silver = UiBuild::TopLeft(*right, "SilverCoinUI", 0.0f, 30.0f, 420.0f, 90.0f);
    UiBuild::Paint(*silver, Color::FromBytes(20, 22, 28), false);
    RectTransform* coinMark = UiBuild::TopLeft(*silver, "Icon", 14.0f, 17.0f, 56.0f, 56.0f);
    UiBuild::Paint(*coinMark, UiPalette::SilverCoin(), false);
    Text* coinText = UiBuild::LabelAt(*silver, "Value", "0", 48, 90.0f, 0.0f, 320.0f, 90.0f);
    auto* coin = silver->gameObject()->AddComponent<SilverCoin>();
    coin->silverCoinText = coinText;
    // Matches the size 48 given to the label above; keep the two equal.
    coin->fontSize = 48;
    menu->silverCoinUI = silver;
    RectTransform* golden = UiBuild::TopLeft(*right, "GoldenCoinUI", 440.0f, 30.0f, 260.0f, 90.0f);
    UiBuild::Paint(*golden, Color::FromBytes(20, 22, 28), false);
    RectTransform* goldMark = UiBuild::TopLeft(*golden, "Icon", 14.0f, 17.0f, 56.0f, 56.0f);
    UiBuild::Paint(*goldMark, kAccent, false);
    UiBuild::LabelAt(*golden, "Value", "0", 48, 90.0f, 0.0f, 160.0f, 90.0f);
    menu->goldenCoinUI = golden;
    Button* mail = ButtonAt(*right, "MailBtn", "邮件", 720.0f, 30.0f, 160.0f, 90.0f, kButton, [self] {
        if (MainMenuPanel* m = self.Get()) m->OnClickMailBtn();
    });
    menu->mailBtn = mail->rectTransform();
    // Under the rename button, clear of the coins on every screen width.
    ButtonAt(*top, "RankBtn", "排行", 430.0f, 86.0f, 100.0f, 56.0f, kButton, [] {
        // The manager is looked up on each click rather than captured while building, so the menu
        // can be built before it exists; a click without one does nothing.
        if (UIManager* ui = UIManager::Instance()) ui->ShowRankDialog();
    });
    ButtonAt(*top, "SettingBtn", "设置", 540.0f, 86.0f, 100.0f, 56.0f, kButton, [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowSettingDialog();
    });
    ButtonAt(*right, "SecretServiceBtn", "特勤处", 900.0f, 30.0f, 220.0f, 90.0f, kButton, [self] {
        if (MainMenuPanel* m = self.Get()) m->OnClickSecretServiceBtn();
    });
    ButtonAt(*right, "StartGameBtn", "开始游戏", 1140.0f, 20.0f, 330.0f, 110.0f,
             Color::FromBytes(196, 140, 40), [self] {
                 if (MainMenuPanel* m = self.Get()) m->OnClickStartGameBtn();
             });

    // Left area: title, tabs (or the drop targets during a drag) and the chosen part.
    RectTransform* left = panel->CreateChild("LeftPart");
    left->anchorMin = left->anchorMax = left->pivot = Vector2{0.0f, 0.5f};
    left->sizeDelta = {960.0f, 1240.0f};
    left->anchoredPosition = {30.0f, -70.0f};
    UiBuild::Paint(*left, kPanel, false);
    menu->leftPartTitleText =
        UiBuild::LabelAt(*left, "LeftPartTitleText", "仓库", 52, 30.0f, 0.0f, 300.0f, 100.0f);
    RectTransform* tabs = UiBuild::TopLeft(*left, "LeftPartTypeBtnParent", 330.0f, 10.0f, 610.0f, 80.0f);
    menu->leftPartTypeBtnParent = tabs;
    const char* tabNames[] = {"仓库", "商店", "任务"};
    // The tab values are not consecutive: the third tab passes 3, not 2. They are used both as the
    // argument of OnClickLeftPartTypeBtn and as the index into leftPartTypeBtn.
    const int tabValues[] = {0, 1, 3};
    // Four entries for three tabs, because the list is indexed by value and the highest is 3.
    // Entry 2 stays an empty Ref, so code that walks the list must allow for that.
    menu->leftPartTypeBtn.assign(4, Ref<RectTransform>());
    for (int i = 0; i < 3; ++i) {
        int value = tabValues[i];
        // Tabs are 195 wide at a step of 205, so they start at 0, 205 and 410, and the last ends
        // at 605 inside the 610 wide strip. The callback copies value, so each tab keeps its own
        // number after the loop moves on.
        Button* tab = ButtonAt(
            *tabs, std::string("TabBtn") + std::to_string(value), tabNames[i], 205.0f * i, 0.0f, 195.0f,
            80.0f, kBar,
            [self, value] {
                if (MainMenuPanel* m = self.Get()) m->OnClickLeftPartTypeBtn(value);
            },
            UISoundType::Change);
        // A 10 high line along the bottom of the 80 high tab. All three tabs get one and none is
        // switched off here.
        RectTransform* selected =
            UiBuild::TopLeft(*tab->rectTransform(), "Selected", 0.0f, 70.0f, 195.0f, 10.0f);
        UiBuild::Paint(*selected, kAccent, false);
        menu->leftPartTypeBtn[value] = tab->rectTransform();
    }
    // Has exactly the tab strip's position and size, and its targets use the tabs' widths and
    // steps. It starts inactive so that the tabs are the ones seen first.
    RectTransform* targets = UiBuild::TopLeft(*left, "ItemInteractorView", 330.0f, 10.0f, 610.0f, 80.0f);
    DropTarget(*targets, "Trash", "丢弃", 0.0f, 0.0f, 195.0f, 80.0f, kRed);
    DropTarget(*targets, "Sell", "出售", 205.0f, 0.0f, 195.0f, 80.0f, Color::FromBytes(176, 130, 40));
    DropTarget(*targets, "Rotate", "旋转", 410.0f, 0.0f, 195.0f, 80.0f, kButton);
    targets->gameObject()->SetActive(false);
    menu->itemInteractorView = targets;

    RectTransform* warehouseNode = UiBuild::TopLeft(*left, "WarehousePart", 0.0f, 100.0f, 960.0f, 1140.0f);
    // The warehouse here is built by hand rather than by BuildWarehousePanel: it sits below the
    // title inside the left area, and it has a tidy button as well. Its list ends at 1010 and the
    // row of buttons starts at 1030.
    auto* warehouse = warehouseNode->gameObject()->AddComponent<WarehousePart>();
    RectTransform* content = ScrollView(*warehouseNode, "ScrollView", 20.0f, 10.0f, 920.0f, 1000.0f, 0.0f);
    content->GetComponent<VerticalLayoutGroup>()->padding.left = 51.0f;
    warehouse->warehouseItemEntityGridUI =
        BuildGridView(*content, "WarehouseGridView", "WarehouseCell", 0.0f, 0.0f);
    warehouse->unLockCellText = UiBuild::LabelAt(*warehouseNode, "UnLockCellText", "", 38, 300.0f, 1030.0f,
                                                 300.0f, 90.0f, TextAlign::MiddleRight, kMuted);
    ButtonAt(*warehouseNode, "UnlockWarehouseCellBtn", "扩容", 620.0f, 1030.0f, 150.0f, 90.0f, kGreen,
             [self] {
                 if (MainMenuPanel* m = self.Get()) m->OnClickUnlockWarehouseCellBtn();
             });
    Button* tidy = ButtonAt(*warehouseNode, "ClearUpWarehouseBtn", "整理", 790.0f, 1030.0f, 150.0f, 90.0f,
                            kButton, [self] {
                                if (MainMenuPanel* m = self.Get()) m->OnClickClearUpWarehouseBtn();
                            });
    menu->clearUpWarehouseBtn = tidy->rectTransform();
    menu->warehousePart = warehouse;
    // The menu and its warehouse part refer to the same grid object, so both see one set of cells
    // and tiles.
    menu->warehouseItemEntityGridUI = warehouse->warehouseItemEntityGridUI;
    menu->shopPart = ShopTaskPanels::BuildShopPart(*left, 0.0f, 100.0f, 960.0f, 1140.0f);
    // Takes the same place as the warehouse and shop parts but is 100 shorter: it ends at 1140,
    // which leaves room for the progress text at 1150.
    menu->taskPart = ShopTaskPanels::BuildTaskPart(*left, 0.0f, 100.0f, 960.0f, 1040.0f);
    menu->taskProgressText =
        UiBuild::LabelAt(*left, "TaskProgressText", "", 38, 30.0f, 1150.0f, 600.0f, 80.0f);

    menu->backpackPart = BuildBackpackPanel(*panel, "BackpackPart", false);
    RectTransform* backpackPart = menu->backpackPart.Get()->rectTransform();
    // Overrides the 0 that BuildBackpackPanel set, giving the menu a right margin of 30 to match
    // the left area's. On a 2880 wide canvas the two are then 2880 - 30 - 1840 - 990 = 20 apart.
    backpackPart->anchoredPosition = {-30.0f, -70.0f};
    // The hero figure under the plates.
    menu->heroSkeletonUI = BuildHeroFigure(*backpackPart, "HeroSkeletonUI", 30.0f, 840.0f, 680.0f, 380.0f);
    return menu;
}

// Builds the login screen: an opaque background over the whole parent and a box with two buttons,
// one for each way to log in. The fields receive the Button itself, not its RectTransform as with
// the menu's buttons.
LoginPanel* BuildLoginPanel(RectTransform& parent) {
    RectTransform* panel = UiBuild::Fill(parent, "LoginPanel");
    UiBuild::Paint(*panel, Color::FromBytes(16, 18, 24), true);
    auto* login = panel->gameObject()->AddComponent<LoginPanel>();
    RectTransform* box = panel->CreateChild("Box");
    box->sizeDelta = {900.0f, 620.0f};
    UiBuild::Paint(*box, kPanel, false);
    UiBuild::LabelAt(*box, "Title", "撤离行动", 96, 0.0f, 40.0f, 900.0f, 160.0f, TextAlign::MiddleCenter,
                     kAccent);
    Ref<LoginPanel> self(login);
    login->localLoginBtn =
        ButtonAt(*box, "LocalLoginBtn", "本地登录", 200.0f, 260.0f, 500.0f, 120.0f, kGreen, [self] {
            if (LoginPanel* l = self.Get()) l->OnClickLocalLoginBtn();
        });
    login->storeLoginBtn =
        ButtonAt(*box, "StoreLoginBtn", "商店账号登录", 200.0f, 420.0f, 500.0f, 120.0f, kButton, [self] {
            if (LoginPanel* l = self.Get()) l->OnClickStoreLoginBtn();
        });
    return login;
}

// Builds the mail dialog as a dimmed layer over the whole parent with a box on top. The dialog
// component and the back key target sit on the dim layer, so hiding or removing that one node
// takes the entire dialog with it. It is left active, unlike the rename dialog.
MailDialog* BuildMailDialog(RectTransform& parent) {
    RectTransform* dim = UiBuild::Fill(parent, "MailDialog");
    UiBuild::Paint(*dim, Color::FromBytes(0, 0, 0, 150), true);
    auto* dialog = dim->gameObject()->AddComponent<MailDialog>();
    RectTransform* box = dim->CreateChild("Box");
    box->sizeDelta = {1400.0f, 1100.0f};
    UiBuild::Paint(*box, kPanel, true);
    UiBuild::LabelAt(*box, "Title", "邮件", 56, 40.0f, 10.0f, 600.0f, 100.0f);
    Ref<MailDialog> self(dialog);
    Button* exit = ButtonAt(
        *box, "ExitBtn", "关闭", 1200.0f, 20.0f, 170.0f, 80.0f, kRed,
        [self] {
            if (MailDialog* d = self.Get()) d->OnClickExitBtn();
        },
        UISoundType::Close);
    dim->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(exit);
    RectTransform* content = ScrollView(*box, "ScrollView", 30.0f, 120.0f, 1340.0f, 950.0f, 14.0f);
    dialog->mailItemContent = content;
    // This row is the template for a mail entry. It is 1308 wide because the 1340 view loses 16 of
    // padding on each side, and its 170 picture keeps a margin of 15 within the height of 200.
    RectTransform* row = content->CreateChild("MailItemUI");
    row->sizeDelta = {1308.0f, 200.0f};
    UiBuild::Paint(*row, kFrame, false);
    RectTransform* picture = UiBuild::TopLeft(*row, "LimitSizeItemUI", 15.0f, 15.0f, 170.0f, 170.0f);
    RectTransform* pictureBack = picture->CreateChild("Background");
    RectTransform* pictureIcon = picture->CreateChild("Icon");
    auto* limit = picture->gameObject()->AddComponent<LimitSizeItemUI>();
    limit->itemBackground = UiBuild::Paint(*pictureBack, Color::White(), false);
    limit->itemIcon = UiBuild::Paint(*pictureIcon, Color::White(), false);
    UiBuild::LabelAt(*row, "ItemName", "", 46, 220.0f, 20.0f, 700.0f, 80.0f);
    UiBuild::LabelAt(*row, "EndTimeText", "", 36, 220.0f, 110.0f, 700.0f, 70.0f, TextAlign::MiddleLeft,
                     kMuted);
    // The template gets no click handler, as it stands for no particular mail; a handler has to be
    // added to the row that is shown.
    ButtonAt(*row, "GetBtn", "领取", 1060.0f, 55.0f, 210.0f, 90.0f, kGreen, {});
    dialog->mailItemUITemplate = row->gameObject();
    // Needs mailItemUITemplate, so it follows the assignment; otherwise the blank row could not be
    // found through the dialog to be hidden.
    dialog->HideAllTemplates();
    return dialog;
}

// Builds the rename dialog with its title, tip and button captions empty, and stores those texts
// in the dialog so they can be filled in later. The same layout can thus serve with different
// wording.
RenameDialog* BuildRenameDialog(RectTransform& parent) {
    RectTransform* dim = UiBuild::Fill(parent, "RenameDialog");
    UiBuild::Paint(*dim, Color::FromBytes(0, 0, 0, 150), true);
    auto* dialog = dim->gameObject()->AddComponent<RenameDialog>();
    RectTransform* box = dim->CreateChild("Box");
    box->sizeDelta = {1100.0f, 640.0f};
    UiBuild::Paint(*box, kPanel, true);
    dialog->titleText =
        UiBuild::LabelAt(*box, "TitleText", "", 56, 0.0f, 20.0f, 1100.0f, 100.0f, TextAlign::MiddleCenter);
    RectTransform* input = UiBuild::TopLeft(*box, "InputField", 100.0f, 160.0f, 900.0f, 120.0f);
    UiBuild::Paint(*input, Color::FromBytes(14, 16, 20), true);
    Text* inputText = Label(*input, "Text", "", 52, TextAlign::MiddleLeft, Color::White(), 20.0f);
    auto* field = input->gameObject()->AddComponent<InputField>();
    // The input field shows its text through this separate child, so the child must exist first.
    // Its inset of 20 keeps the characters off the edges of the field.
    field->textComponent = inputText->rectTransform();
    dialog->inputField = field;
    dialog->tipText = UiBuild::LabelAt(*box, "TipText", "", 36, 100.0f, 300.0f, 900.0f, 80.0f,
                                       TextAlign::MiddleCenter, kMuted);
    Ref<RenameDialog> self(dialog);
    // Cancel and confirm are both 360 wide with 140 outside each and 100 between them: 140 + 360 +
    // 100 + 360 + 140 = 1100, the width of the box.
    Button* cancel = ButtonAt(
        *box, "CancelBtn", "", 140.0f, 440.0f, 360.0f, 120.0f, kBar,
        [self] {
            if (RenameDialog* d = self.Get()) d->OnClickCancel();
        },
        UISoundType::Close);
    Button* confirm = ButtonAt(*box, "ConfirmBtn", "", 600.0f, 440.0f, 360.0f, 120.0f, kGreen, [self] {
        if (RenameDialog* d = self.Get()) d->OcClickConfirm();
    });
    // Relies on ButtonAt naming its caption child "Text". The result of Find is used unchecked, so
    // renaming that child there would break this line and the confirm caption below.
    dialog->cancelText = cancel->rectTransform()->Find("Text")->GetComponent<Text>();
    // The back key is bound to cancel, so leaving the dialog that way never confirms a name.
    dim->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(cancel);
    dialog->conformText = confirm->rectTransform()->Find("Text")->GetComponent<Text>();
    // Hidden only once everything is wired, so the dialog is complete when it is first activated.
    dim->gameObject()->SetActive(false);
    return dialog;
}

}  // namespace InventoryPanels
