// The facility panel (title, level, effects, material tiles, cost and the two level-up buttons) and the
// cabinet panel (daily total over a scrolling grid of item cards), laid out inside the 2880 x 1440
// reference so they fit every screen shape.
#include "scene/FacilityPanels.h"

#include <string>
#include <utility>

#include "UI/CollectionCabinetPanel/CollectionCabinetPanel.h"
#include "UI/LevelUpFacilityPanel/LevelUpFacilityPanel.h"
#include "UI/MainCanvas/UISound.h"
#include "UI/Widget/LimitSizeItemUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using engine::Button;
using engine::Color;
using engine::RectTransform;
using engine::Ref;
using engine::Text;
using engine::TextAlign;
using engine::Vector2;

namespace {

// Builds the two hub panels as hidden object trees and wires them to their components. PanelFrame
// makes the shared frame with its close button. Each builder then adds the panel component, stores
// the labels and buttons in its fields, and leaves one finished row or card inside a grid as the
// template for the rest. HideAllTemplates runs once the template is stored, and the whole panel is
// switched off last. The lock shades and the tip line are not stored in a field; they stay in the
// tree under their names.
constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
const Color kFrame = Color::FromBytes(36, 41, 52);
// Alpha 170 of 255 is about two thirds opaque, so the button's colour and caption still show
// through the shade.
const Color kLock = Color::FromBytes(10, 12, 16, 170);
// Measured down from the reference's top edge at y = 720: the 150 units of the base's buttons plus
// a gap of 50.
constexpr float kTopButtonsClearance = 200.0f;

// A button placed by its top-left corner, its caption in "Text" over the top of it when a tip line
// shares it, else over all of it.
Button* ButtonAt(RectTransform& parent, const std::string& name, const std::string& caption, float x, float y,
                 float w, float h, Color color, std::function<void()> onClick, int fontSize = 50) {
    RectTransform* n = UiBuild::TopLeft(parent, name, x, y, w, h);
    UiBuild::Paint(*n, color, true);
    UiBuild::TextIn(*UiBuild::Fill(*n, "Text", 8.0f), caption, fontSize, TextAlign::MiddleCenter,
                    Color::White());
    auto* button = n->gameObject()->AddComponent<Button>();
    // An empty callback is not added as a listener. CabinetCard passes one, so its template button
    // has the click sound but no action from here.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    n->gameObject()->AddComponent<UISound>(UISoundType::Click);
    return button;
}

// The shade over a refused button; the button under it still takes the tap and says why.
void LockOver(RectTransform& button) {
    RectTransform* lock = UiBuild::Fill(button, "Lock");
    // Painted with false where the button's own face gets true, which lets the tap pass through
    // the shade to the button.
    UiBuild::Paint(*lock, kLock, false);
    // Off at first, so a button looks available until its lock is switched on.
    lock->gameObject()->SetActive(false);
}

// Makes the frame and gives it two ways out that share one control: onClose is moved into the
// close button's listener, and the same button is handed to CloseByBackKey. A builder therefore
// has no closing code of its own.
RectTransform* PanelFrame(RectTransform& root, const char* name, float w, float h,
                          std::function<void()> onClose) {
    // Opaque: the base keeps moving behind it. Its top stays under the base's own buttons (warehouse,
    // leave) in the top 150 units, which open or leave over any hub panel.
    float y = (720.0f - kTopButtonsClearance) - h / 2.0f;
    // y is the panel's centre, so its top edge is at 520 whatever the height. A height of 1200
    // gives y = -80 and a bottom edge at -680; 1220 gives -90 and -700. The reference ends at
    // -720, so a panel taller than 1240 would run off the bottom.
    RectTransform* p = UiBuild::Panel(root, name, kCenter, 0.0f, y, w, h, Color::FromBytes(28, 34, 44));
    // Hung from the top right corner, 30 units in from both edges, so it takes the last 140 units
    // of the width. Titles have to end before that: in the 1800 wide panel the title stops at 1600
    // and the button begins at 1660.
    RectTransform* close = UiBuild::ButtonNode(*p, "CloseBtn", kTopRight, -30.0f, -30.0f, 110.0f, 110.0f,
                                               Color::FromBytes(80, 40, 40), "X", 56);
    if (auto* b = close->GetComponent<Button>()) b->onClick.AddListener(std::move(onClose));
    close->gameObject()->AddComponent<UISound>(UISoundType::Close);
    UiBuild::CloseByBackKey(*p, close);
    return p;
}

// One material: its fitted picture over its needed count.
RectTransform* MaterialRow(RectTransform& content) {
    RectTransform* row = content.CreateChild("NeedItemUI");
    // Must equal the cellSize of the material grid in BuildLevelUpFacilityPanel. The children are
    // placed for this size: 30 + 170 + 30 fills the width, and the count ends at 188 + 64 = 252 of
    // 260.
    row->sizeDelta = {230.0f, 260.0f};
    UiBuild::Paint(*row, kFrame, false);
    RectTransform* picture = UiBuild::TopLeft(*row, "LimitSizeItemUI", 30.0f, 10.0f, 170.0f, 170.0f);
    // Neither picture gets a size here; both images are handed to the LimitSizeItemUI on their
    // parent.
    RectTransform* back = picture->CreateChild("Background");
    RectTransform* icon = picture->CreateChild("Icon");
    auto* limit = picture->gameObject()->AddComponent<LimitSizeItemUI>();
    limit->itemBackground = UiBuild::Paint(*back, Color::White(), false);
    limit->itemIcon = UiBuild::Paint(*icon, Color::White(), false);
    UiBuild::LabelAt(*row, "Count", "", 48, 10.0f, 188.0f, 210.0f, 64.0f, TextAlign::MiddleCenter);
    return row;
}

// One cabinet item as a card: picture and needed count, name, daily reward, level step and button.
RectTransform* CabinetCard(RectTransform& content) {
    RectTransform* card = content.CreateChild("CollectionItemUI");
    // Must equal the cellSize of the cabinet's grid, since the fixed offsets below are worked out
    // for a card of 580 x 560.
    card->sizeDelta = {580.0f, 560.0f};
    UiBuild::Paint(*card, kFrame, false);
    // Centred on the card, (580 - 276) / 2 = 152, and 10 units larger than the icon on each side,
    // which leaves an even border.
    RectTransform* frame = UiBuild::TopLeft(*card, "IconFrame", 152.0f, 20.0f, 276.0f, 276.0f);
    UiBuild::Paint(*frame, Color::FromBytes(24, 28, 36), false);
    RectTransform* icon = UiBuild::TopLeft(*card, "ItemIcon", 162.0f, 30.0f, 256.0f, 256.0f);
    // Sized by the item's cells about the frame's centre.
    icon->anchoredPosition += Vector2{128.0f, -128.0f};
    // The move by half of 256 to the right and down makes up for the pivot going from the corner
    // to the centre, so the picture stays where TopLeft put it. A later change of size then
    // spreads evenly to all sides instead of away from the corner.
    icon->pivot = {0.5f, 0.5f};
    UiBuild::Paint(*icon, Color::White(), false);
    // A child of the icon, tied to its lower right corner, so the count follows that corner when
    // the icon is resized.
    RectTransform* need = UiBuild::Node(*icon, "NeedCount", {1.0f, 0.0f}, 0.0f, 0.0f, 120.0f, 56.0f);
    UiBuild::Label(*need, "", 40, TextAlign::MiddleRight);
    UiBuild::LabelAt(*card, "CollectionShowName", "", 44, 20.0f, 306.0f, 540.0f, 64.0f,
                     TextAlign::MiddleCenter, UiPalette::Title());
    UiBuild::LabelAt(*card, "CurrentEffectText", "", 38, 20.0f, 374.0f, 540.0f, 56.0f,
                     TextAlign::MiddleCenter, UiPalette::Coin());
    UiBuild::LabelAt(*card, "LevelText", "", 42, 20.0f, 456.0f, 280.0f, 80.0f, TextAlign::MiddleLeft);
    Button* levelUp =
        ButtonAt(*card, "LevelUpBtn", "升级", 310.0f, 452.0f, 250.0f, 88.0f, UiPalette::Green(), {}, 44);
    LockOver(*levelUp->rectTransform());
    return card;
}

}  // namespace

namespace FacilityPanels {

// The component is added before the labels so that each can go straight into its field. The
// returned pointer belongs to the panel's game object, so the caller must not delete it.
LevelUpFacilityPanel* BuildLevelUpFacilityPanel(RectTransform& root, std::function<void()> onClose) {
    RectTransform* p = PanelFrame(root, "LevelUpFacilityPanel", 1800.0f, 1200.0f, std::move(onClose));
    auto* panel = p->gameObject()->AddComponent<LevelUpFacilityPanel>();
    // The click listeners capture this reference instead of the raw pointer and ask it at each
    // click. Once the panel is gone Get gives null and the click does nothing.
    Ref<LevelUpFacilityPanel> self(panel);
    panel->titleText =
        UiBuild::LabelAt(*p, "TitleText", "", 72, 200.0f, 30.0f, 1400.0f, 110.0f, TextAlign::MiddleCenter);
    panel->levelText = UiBuild::LabelAt(*p, "LevelText", "", 52, 100.0f, 150.0f, 1600.0f, 80.0f,
                                        TextAlign::MiddleLeft, UiPalette::Title());
    Text* current = UiBuild::LabelAt(*p, "CurrentEffectText", "", 48, 100.0f, 240.0f, 1600.0f, 160.0f,
                                     TextAlign::MiddleLeft, UiPalette::Body());
    current->isWrap = true;
    panel->currentEffectText = current;
    Text* next = UiBuild::LabelAt(*p, "NextLevelEffectText", "", 48, 100.0f, 410.0f, 1600.0f, 160.0f,
                                  TextAlign::MiddleLeft, UiPalette::Body());
    next->isWrap = true;
    panel->nextLevelEffectText = next;

    UiBuild::LabelAt(*p, "NeedItemLabel", "所需材料", 44, 100.0f, 580.0f, 600.0f, 64.0f,
                     TextAlign::MiddleLeft, UiPalette::Body());
    RectTransform* content = UiBuild::TopLeft(*p, "NeedItemUIContent", 100.0f, 650.0f, 1600.0f, 260.0f);
    // One row of six fits: 6 x 230 + 5 x 30 = 1530 of the 1600 units. The content is as tall as
    // one cell, with the coin line close below it.
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {230.0f, 260.0f};
    grid->spacing = {30.0f, 30.0f};
    grid->constraintCount = 6;
    panel->needItemUIContent = content;
    // The template is itself a child of the grid, so it has to be hidden or it would take up a
    // cell as an empty material.
    panel->needItemUITemplate = MaterialRow(*content)->gameObject();

    UiBuild::LabelAt(*p, "SilverCoinLabel", "砂币", 48, 100.0f, 930.0f, 160.0f, 80.0f, TextAlign::MiddleLeft,
                     UiPalette::Body());
    panel->silverCoinText = UiBuild::LabelAt(*p, "SilverCoinText", "", 56, 260.0f, 930.0f, 500.0f, 80.0f,
                                             TextAlign::MiddleLeft, UiPalette::Coin());

    // The two buttons and the word between them form one centred group: 460 + 120 + 460 = 1040
    // wide, starting at (1800 - 1040) / 2 = 380. Changing one width moves the start of all three.
    Button* levelUp =
        ButtonAt(*p, "LevelUpBtn", "升级", 380.0f, 1030.0f, 460.0f, 140.0f, UiPalette::Green(), [self] {
            if (LevelUpFacilityPanel* f = self.Get()) f->OnClickLevelUpBtn();
        });
    RectTransform* levelUpRect = levelUp->rectTransform();
    // The panel moves the caption up onto the unlock level while one shows under it.
    LockOver(*levelUpRect);
    // A child of the button and not of its lock, so the tip and the shade can be switched
    // separately. It sits 6 units above the button's lower edge.
    RectTransform* tip = UiBuild::Node(*levelUpRect, "TipText", {0.5f, 0.0f}, 0.0f, 6.0f, 440.0f, 56.0f);
    UiBuild::Label(*tip, "", 38, TextAlign::MiddleCenter, UiPalette::Coin());
    panel->levelUpBtn = levelUp;
    panel->orText = UiBuild::LabelAt(*p, "OrText", "或", 52, 840.0f, 1030.0f, 120.0f, 140.0f,
                                     TextAlign::MiddleCenter, UiPalette::Body());
    panel->watchAdLevelUpBtn = ButtonAt(*p, "WatchAdLevelUpBtn", "看广告免费升级", 960.0f, 1030.0f, 460.0f,
                                        140.0f, UiPalette::Blue(), [self] {
                                            if (LevelUpFacilityPanel* f = self.Get())
                                                f->OnClickWatchAdLevelUpBtn();
                                        });
    // Comes after needItemUITemplate is set, because before that the panel has no template to
    // hide.
    panel->HideAllTemplates();
    p->gameObject()->SetActive(false);
    return panel;
}

// Same order of work as the level-up panel, but the cards go into a scrolling window: the view
// stays fixed and clips, while the content inside it grows and moves.
CollectionCabinetPanel* BuildCollectionCabinetPanel(RectTransform& root, std::function<void()> onClose) {
    RectTransform* p = PanelFrame(root, "CollectionCabinetPanel", 2600.0f, 1220.0f, std::move(onClose));
    auto* panel = p->gameObject()->AddComponent<CollectionCabinetPanel>();
    UiBuild::LabelAt(*p, "TitleText", "收藏柜", 72, 400.0f, 30.0f, 1800.0f, 110.0f, TextAlign::MiddleCenter,
                     UiPalette::Title());
    panel->totalDailySilverCoinText =
        UiBuild::LabelAt(*p, "TotalDailySilverCoinText", "", 52, 60.0f, 150.0f, 1600.0f, 80.0f,
                         TextAlign::MiddleLeft, UiPalette::Coin());

    // Leaves 40 units on both sides (40 + 2520 + 40 = 2600) and 30 at the bottom (250 + 940 = 1190
    // of 1220).
    RectTransform* view = UiBuild::TopLeft(*p, "ScrollView", 40.0f, 250.0f, 2520.0f, 940.0f);
    // A faint fill over the whole window, painted with true like a button's face, so a drag that
    // starts between two cards still lands on the view.
    UiBuild::Paint(*view, Color::FromBytes(0, 0, 0, 40), true);
    view->gameObject()->AddComponent<engine::Mask>();
    RectTransform* content = view->CreateChild("Content");
    // Anchors and pivot all sit in the top left corner, so added height extends downwards and the
    // first row stays at the top.
    content->anchorMin = content->anchorMax = content->pivot = Vector2{0.0f, 1.0f};
    // Only the width is fixed here, to that of the window. The height starts at 0 and is left to
    // the grid and the ContentSizeFitter.
    content->sizeDelta = {2520.0f, 0.0f};
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {580.0f, 560.0f};
    grid->spacing = {26.0f, 26.0f};
    // Four cards need 4 x 580 + 3 x 26 = 2398 units before padding; a fifth would make it 3004,
    // wider than the 2520 window.
    grid->constraintCount = 4;
    grid->padding = {23.0f, 23.0f, 20.0f, 20.0f};
    content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    view->gameObject()->AddComponent<engine::ScrollRect>()->content = content;
    panel->collectionItemContent = content;
    panel->collectionItemUITemplate = CabinetCard(*content)->gameObject();
    panel->HideAllTemplates();
    p->gameObject()->SetActive(false);
    return panel;
}

}  // namespace FacilityPanels
