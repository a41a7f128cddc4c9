// The raid choice and settlement screens laid out for the 2880 x 1440 canvas: two columns each, the
// actions along the bottom edge.
#include "scene/RaidPanels.h"

#include <functional>
#include <string>

#include "Raid/TutorialManager.h"
#include "Skeleton/HeroSkeletonUIController.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/MainCanvas/UISound.h"
#include "UI/SettlementPanel/SettlementPanel.h"
#include "UI/Widget/DragEquipmentSlotUI.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/InventoryPanels.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using namespace engine;

namespace {

// The colors shared by both screens. Alpha 252 of 255 leaves the background barely see-through, so
// hardly anything of what lies behind shows.
const Color kBackground = Color::FromBytes(20, 23, 30, 252);
const Color kBlock = Color::FromBytes(30, 35, 46);
const Color kBar = Color::FromBytes(40, 46, 60);
const Color kGold = Color::FromBytes(236, 190, 80);
const Color kMuted = Color::FromBytes(168, 176, 190);
const Color kButton = Color::FromBytes(52, 60, 78);
const Color kStart = Color::FromBytes(200, 144, 40);

// Every button of both screens comes from here, so each has a fill, a caption, a click handler and
// a sound. The caption node must keep the name "Text": AdMark, WarTypeButton and Toggle find it by
// that name to move or hide it.
RectTransform* ButtonAt(RectTransform& parent, const std::string& name, const std::string& caption, float x,
                        float y, float w, float h, Color color, std::function<void()> onClick,
                        int fontSize = 52, UISoundType sound = UISoundType::Click) {
    RectTransform* n = UiBuild::TopLeft(parent, name, x, y, w, h);
    UiBuild::Paint(*n, color, true);
    UiBuild::TextIn(*UiBuild::Fill(*n, "Text", 8.0f), caption, fontSize, TextAlign::MiddleCenter,
                    Color::White());
    auto* button = n->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    n->gameObject()->AddComponent<UISound>(sound);
    return n;
}

// The little "AD" plate of a button that plays a rewarded ad, at the button's left end.
void AdMark(RectTransform& button) {
    RectTransform* mark = UiBuild::TopLeft(button, "AdIcon", 18.0f, 0.0f, 76.0f, 52.0f);
    // Replaces the top-left placement with the middle of the left edge. With anchor and pivot both
    // at half height, the plate stays centered on a button of any height, so the y of 0 means the
    // middle, not the top.
    mark->anchorMin = mark->anchorMax = mark->pivot = Vector2{0.0f, 0.5f};
    mark->anchoredPosition = {18.0f, 0.0f};
    UiBuild::Paint(*mark, Color::FromBytes(250, 250, 250));
    UiBuild::TextIn(*UiBuild::Fill(*mark, "Label"), "AD", 32, TextAlign::MiddleCenter,
                    Color::FromBytes(40, 40, 40));
    // Makes room for the plate, which covers x 18 to 94. The caption becomes 120 narrower than the
    // button and its center moves 40 to the right: on a 380 wide button with a centered pivot it
    // spans 100 to 360, clear of the plate.
    if (RectTransform* text = button.Find("Text")) {
        text->anchorMin = {0.0f, 0.0f};
        text->anchorMax = {1.0f, 1.0f};
        text->sizeDelta = {-120.0f, -16.0f};
        text->anchoredPosition = {40.0f, 0.0f};
    }
}

// A gold frame of four edges over the whole node, hidden until chosen.
void SelectedFrame(RectTransform& node, float thickness) {
    // The name "Selected" is shared with the check in Toggle, so difficulty buttons and toggles
    // can be switched by the same lookup.
    RectTransform* frame = UiBuild::Fill(node, "Selected");
    auto edge = [&](const char* name, Vector2 min, Vector2 max, Vector2 size) {
        RectTransform* e = frame->CreateChild(name);
        e->anchorMin = min;
        e->anchorMax = max;
        e->pivot = {0.5f, 0.5f};
        // An edge is flat on the axis where its two anchors meet, and there it moves inward by
        // half the thickness. At thickness 8 the top edge shifts by -4 and the bottom by +4;
        // without this, the centered pivot would leave half of each edge outside the node. The
        // stretched axis needs no shift.
        e->anchoredPosition = {(min.x == max.x ? (min.x < 0.5f ? 0.5f : -0.5f) * thickness : 0.0f),
                               (min.y == max.y ? (min.y < 0.5f ? 0.5f : -0.5f) * thickness : 0.0f)};
        e->sizeDelta = size;
        UiBuild::Paint(*e, kGold);
    };
    // A size of 0 on the stretched axis means the full length of the frame, so the edges follow
    // the node's size. They overlap at the corners, which doesn't show as they share one opaque
    // color.
    edge("Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, thickness});
    edge("Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, thickness});
    edge("Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {thickness, 0.0f});
    edge("Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {thickness, 0.0f});
    frame->gameObject()->SetActive(false);
}

// A difficulty button: name, the value it asks for, and its gold frame when chosen.
RectTransform* WarTypeButton(RectTransform& parent, const std::string& name, const std::string& caption,
                             const std::string& need, float x, float y, std::function<void()> onClick) {
    // Passes an empty caption because two labels of different size replace the single one.
    RectTransform* b = ButtonAt(parent, name, "", x, y, 420.0f, 170.0f, kButton, std::move(onClick));
    // The unused caption node is hidden rather than left out, since ButtonAt always creates it.
    b->Find("Text")->gameObject()->SetActive(false);
    // The caption fills y 20 to 100 and the requirement follows from 100 to 156, inside the height
    // of 170.
    UiBuild::LabelAt(*b, "Caption", caption, 56, 0.0f, 20.0f, 420.0f, 80.0f, TextAlign::MiddleCenter,
                     Color::White());
    UiBuild::LabelAt(*b, "Need", need, 38, 0.0f, 100.0f, 420.0f, 56.0f, TextAlign::MiddleCenter, kMuted);
    SelectedFrame(*b, 8.0f);
    return b;
}

// A toggle: a box that shows its check ("Selected") and the caption beside it.
RectTransform* Toggle(RectTransform& parent, const std::string& name, const std::string& caption, float x,
                      float y, std::function<void()> onClick) {
    // The whole 420 x 120 area takes the click, not just the small box. Clicking doesn't flip the
    // check here: the handler has to do that.
    RectTransform* t = ButtonAt(parent, name, "", x, y, 420.0f, 120.0f, kBlock, std::move(onClick));
    t->Find("Text")->gameObject()->SetActive(false);
    // The box covers x 24 to 84 and y 30 to 90, which centers it in the height of 120. The check,
    // 40 wide at 34 and 40, leaves a border of 10 on every side.
    RectTransform* box = UiBuild::TopLeft(*t, "Box", 24.0f, 30.0f, 60.0f, 60.0f);
    UiBuild::Paint(*box, Color::FromBytes(16, 18, 24));
    // The check lies over the box; the view finds it as the toggle's own "Selected".
    RectTransform* check = UiBuild::TopLeft(*t, "Selected", 34.0f, 40.0f, 40.0f, 40.0f);
    UiBuild::Paint(*check, kGold);
    // Starts unchecked whatever the panel's real setting is, so the view has to bring it up to
    // date when it opens.
    check->gameObject()->SetActive(false);
    UiBuild::LabelAt(*t, "Caption", caption, 48, 110.0f, 0.0f, 300.0f, 120.0f);
    return t;
}

// A worn-gear plate of the teammate: shown only, so it is no drop target either.
RectTransform* Plate(RectTransform& parent, const std::string& name, const std::string& caption, float x,
                     float y) {
    // Builds the frame, the slot with its two pictures, the plus sign, and the name and value
    // bands. The slot gets its pictures as direct pointers, while the other parts can be reached
    // only by their node names, so renaming one breaks any lookup of it.
    RectTransform* plate = UiBuild::TopLeft(parent, name, x, y, 330.0f, 330.0f);
    UiBuild::Paint(*plate, kBar);
    RectTransform* drag = UiBuild::Fill(*plate, "DragEquipmentUI", 8.0f);
    // Alpha 1 of 255 can't be seen, but it gives the slot node a picture of its own without hiding
    // the plate below.
    UiBuild::Paint(*drag, Color::FromBytes(0, 0, 0, 1), true);
    RectTransform* back = UiBuild::Fill(*drag, "Background", 4.0f);
    Image* backImage = UiBuild::Paint(*back, Color::FromBytes(70, 74, 84));
    RectTransform* icon = drag->CreateChild("EquipmentIcon");
    icon->sizeDelta = {204.8f, 204.8f};
    Image* iconImage = UiBuild::Paint(*icon, Color::White());
    // Added after the background and icon exist, because both are handed to it right away.
    auto* slot = drag->gameObject()->AddComponent<DragEquipmentSlotUI>();
    slot->background = backImage;
    slot->equipmentIcon = iconImage;
    slot->isReadOnly = true;
    // Built visible, and nothing in this function hides it, so showing it only for an empty slot
    // is up to the view.
    RectTransform* add = UiBuild::Fill(*plate, "Add");
    UiBuild::TextIn(*add, "+", 120, TextAlign::MiddleCenter, Color::FromBytes(120, 128, 142));
    // On a dark band: the quality background behind it is light.
    RectTransform* captionBack = UiBuild::TopLeft(*plate, "CaptionBackground", 8.0f, 8.0f, 314.0f, 56.0f);
    UiBuild::Paint(*captionBack, Color::FromBytes(0, 0, 0, 150));
    UiBuild::LabelAt(*plate, "Caption", caption, 38, 16.0f, 8.0f, 300.0f, 56.0f, TextAlign::MiddleLeft,
                     Color::White());
    // Covers y 262 to 322 and so ends 8 above the plate's lower edge, the same margin the caption
    // band keeps at the top.
    RectTransform* valueBack = UiBuild::TopLeft(*plate, "ValueBackground", 8.0f, 262.0f, 314.0f, 60.0f);
    UiBuild::Paint(*valueBack, Color::FromBytes(0, 0, 0, 120));
    UiBuild::LabelAt(*plate, "Value", "", 40, 16.0f, 264.0f, 298.0f, 56.0f, TextAlign::MiddleRight, kGold);
    return plate;
}

// A three-segment bar: the standing before (PrevFill), what the raid added (CurrentFill, placed by the
// view) and what is still missing (ResidueFill, at the bar's end), the levels before and after above.
RectTransform* ThreeSegmentBar(RectTransform& parent, const std::string& name, const std::string& caption,
                               float x, float y) {
    // All parts share the width of 1323, which is also the width of the settlement's left column.
    // Anything that computes segment widths has to use the same total, or the segments won't fill
    // the track.
    RectTransform* bar = UiBuild::TopLeft(parent, name, x, y, 1323.0f, 160.0f);
    UiBuild::LabelAt(*bar, "Caption", caption, 44, 0.0f, 0.0f, 300.0f, 70.0f, TextAlign::MiddleLeft, kMuted);
    UiBuild::LabelAt(*bar, "PrevLevel", "", 44, 300.0f, 0.0f, 480.0f, 70.0f, TextAlign::MiddleLeft,
                     Color::White());
    // The level before ends at x 780 and this one runs from 823 to the right edge at 1323, so long
    // level names at both ends don't meet.
    UiBuild::LabelAt(*bar, "CurrentLevel", "", 44, 823.0f, 0.0f, 500.0f, 70.0f, TextAlign::MiddleRight,
                     kGold);
    RectTransform* track = UiBuild::TopLeft(*bar, "Track", 0.0f, 84.0f, 1323.0f, 70.0f);
    UiBuild::Paint(*track, Color::FromBytes(12, 14, 18));
    auto segment = [&](const char* segmentName, Vector2 anchor, Color color) {
        RectTransform* s = bar->CreateChild(segmentName);
        // Anchor and pivot are the same point, so a segment grows away from its own end: to the
        // right from x 0, to the left from x 1.
        s->anchorMin = s->anchorMax = s->pivot = anchor;
        // Anchored at the top, y -84 puts the segment exactly over the track, which starts 84 down
        // and is just as high. Moving the track means changing this too.
        s->anchoredPosition = {0.0f, -84.0f};
        // Zero width keeps a segment invisible until the view sizes it.
        s->sizeDelta = {0.0f, 70.0f};
        UiBuild::Paint(*s, color);
        UiBuild::TextIn(*UiBuild::Fill(*s, "Value"), "", 36, TextAlign::MiddleCenter, Color::White());
    };
    // This and CurrentFill both start at the left end, so the second must be moved by the width of
    // the first. With 400 before and 300 gained, CurrentFill goes to x 400, and 623 of the 1323
    // remain for ResidueFill.
    segment("PrevFill", {0.0f, 1.0f}, Color::FromBytes(76, 112, 168));
    segment("CurrentFill", {0.0f, 1.0f}, Color::FromBytes(214, 150, 44));
    segment("ResidueFill", {1.0f, 1.0f}, Color::FromBytes(52, 58, 72));
    return bar;
}

// One line of the raid's numbers: what, its experience and its ranking score.
void StatRow(RectTransform& parent, const std::string& name, float y, Ref<Text>& what, Ref<Text>& exp,
             Ref<Text>& score) {
    // The three references are outputs: the panel's own fields are passed in and bound to the new
    // labels, which stay empty until the view writes to them.
    RectTransform* row = UiBuild::TopLeft(parent, name, 0.0f, y, 1323.0f, 84.0f);
    UiBuild::Paint(*row, Color::FromBytes(255, 255, 255, 10));
    // The columns span 24 to 664, 680 to 980 and 1000 to 1300. Rows added by hand must use the
    // same positions to line up.
    what = UiBuild::LabelAt(*row, "What", "", 44, 24.0f, 0.0f, 640.0f, 84.0f);
    exp = UiBuild::LabelAt(*row, "Experience", "", 44, 680.0f, 0.0f, 300.0f, 84.0f, TextAlign::MiddleRight,
                           kGold);
    score = UiBuild::LabelAt(*row, "RankingScore", "", 44, 1000.0f, 0.0f, 300.0f, 84.0f,
                             TextAlign::MiddleRight, Color::FromBytes(140, 190, 240));
}

}  // namespace

namespace RaidPanels {

// Builds the whole node tree under root, binds the parts to the panel's fields and returns the
// panel switched off. The node tree owns it; the caller gets a plain pointer.
ChooseWarPanel* BuildChooseWarPanel(RectTransform& root) {
    // Runs before the hero figure and the weapon grid are built by the same helper set further
    // down.
    InventoryPanels::RegisterTemplates(*root.gameObject()->scene());
    // Looks for an existing pool first, so a root that already has one from another screen doesn't
    // get a second.
    if (!root.Find("ItemEntityPool")) InventoryPanels::BuildItemEntityPool(root);

    RectTransform* p = UiBuild::Fill(root, "ChooseWarPanel");
    UiBuild::Paint(*p, kBackground, true);
    auto* panel = p->gameObject()->AddComponent<ChooseWarPanel>();
    // The click handlers keep this reference instead of the raw pointer, so a click that arrives
    // after the panel is gone finds null and does nothing.
    Ref<ChooseWarPanel> self(panel);
    // Turns a panel method without arguments into a click handler. The inner lambda copies both
    // the reference and the method pointer, as it lives on in the button long after this function
    // has returned.
    auto call = [self](void (ChooseWarPanel::*handler)()) {
        return [self, handler] {
            if (ChooseWarPanel* c = self.Get()) (c->*handler)();
        };
    };

    RectTransform* header = UiBuild::TopLeft(*p, "Header", 0.0f, 0.0f, 2880.0f, 130.0f);
    // Stretches the bar to the panel's right edge, so it fits canvases of other widths. The x size
    // must then go to 0, because on a stretched axis it is added to the parent's width: leaving
    // 2880 would double the bar.
    header->anchorMax = {1.0f, 1.0f};
    header->sizeDelta = {0.0f, 130.0f};
    UiBuild::Paint(*header, kBar);
    UiBuild::LabelAt(*header, "Title", "选择战局", 64, 60.0f, 0.0f, 600.0f, 130.0f, TextAlign::MiddleLeft,
                     UiPalette::Title());
    RectTransform* exit = ButtonAt(*header, "ExitBtn", "返回", 0.0f, 15.0f, 240.0f, 100.0f, UiPalette::Red(),
                                   call(&ChooseWarPanel::OnClickExitBtn), 48, UISoundType::Close);
    // Pins the button to the top right corner, so it follows the stretched header. The 15 above it
    // matches the 15 left below, as 130 - 100 - 15 = 15.
    exit->anchorMin = exit->anchorMax = exit->pivot = Vector2{1.0f, 1.0f};
    exit->anchoredPosition = {-40.0f, -15.0f};
    // Uses the Button that ButtonAt has already added, so the back key target and the click share
    // one button and one handler.
    p->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(exit->GetComponent<Button>());

    // Left column: difficulty, its rules, the raid options, the start.
    RectTransform* left = UiBuild::TopLeft(*p, "WarSetting", 60.0f, 160.0f, 1320.0f, 1250.0f);
    UiBuild::LabelAt(*left, "WarTypeCaption", "战局难度", 46, 0.0f, 0.0f, 600.0f, 70.0f,
                     TextAlign::MiddleLeft, kMuted);
    // Separate from call because this handler takes a number. The index is fixed per button: 1
    // normal, 2 secret, 3 top secret.
    auto warType = [self](int index) {
        return [self, index] {
            if (ChooseWarPanel* c = self.Get()) c->OnClickWarTypeButton(index);
        };
    };
    // The three buttons stand 450 apart, 420 wide with gaps of 30, so the last ends at 900 + 420 =
    // 1320, the width of the column. The toggles below use the same steps.
    panel->normalWarButton =
        WarTypeButton(*left, "NormalWarBtn", "常规战局", "无装备要求", 0.0f, 80.0f, warType(1))->gameObject();
    panel->secretWarButton =
        WarTypeButton(*left, "SecretWarBtn", "机密战局", "装备≥200K", 450.0f, 80.0f, warType(2))
            ->gameObject();
    panel->topSecretWarButton =
        WarTypeButton(*left, "TopSecretWarBtn", "绝密战局", "装备≥600K", 900.0f, 80.0f, warType(3))
            ->gameObject();
    RectTransform* tipBack = UiBuild::TopLeft(*left, "WarTypeTip", 0.0f, 280.0f, 1320.0f, 230.0f);
    UiBuild::Paint(*tipBack, kBlock);
    Text* tip = UiBuild::TextIn(*UiBuild::Fill(*tipBack, "WarTypeTipText", 24.0f), "", 44,
                                TextAlign::UpperLeft, Color::FromBytes(222, 226, 232), true);
    tip->lineSpacing = 1.15f;
    // Left empty here. The rules of the chosen difficulty are written in later through this field.
    panel->warTypeTipText = tip;

    UiBuild::LabelAt(*left, "OptionCaption", "对局设置", 46, 0.0f, 550.0f, 600.0f, 70.0f,
                     TextAlign::MiddleLeft, kMuted);
    panel->isSoloSelection = Toggle(*left, "IsSoloSelection", "单人模式", 0.0f, 630.0f,
                                    call(&ChooseWarPanel::OnClickIsSoloSelection))
                                 ->gameObject();
    panel->isRankedSelection = Toggle(*left, "IsRankedSelection", "排位模式", 450.0f, 630.0f,
                                      call(&ChooseWarPanel::OnClickIsRankedSelection))
                                   ->gameObject();
    panel->isQuickSearchSelection = Toggle(*left, "IsQuickSearchSelection", "快速搜索", 900.0f, 630.0f,
                                           call(&ChooseWarPanel::OnClickIsQuickSearchSelection))
                                        ->gameObject();

    // Built visible with its full warning. No price is compared here, so the panel must hide it
    // when the gear is good enough.
    panel->equipmentPriceTipText =
        UiBuild::LabelAt(*left, "EquipmentPriceTipText", "携带的装备价值不足，无法进入该战局", 44, 0.0f,
                         960.0f, 1320.0f, 80.0f, TextAlign::MiddleLeft, Color::FromBytes(234, 119, 119));
    RectTransform* start = ButtonAt(*left, "StartGameBtn", "开始游戏", 0.0f, 1060.0f, 640.0f, 170.0f, kStart,
                                    call(&ChooseWarPanel::OnClickStartGameBtn), 64);
    // A dark cover over the start button with its own text, hidden at first. Being a child of the
    // button, it moves and hides with it. Showing it is the panel's job, as this builder checks no
    // requirement.
    RectTransform* lock = UiBuild::Fill(*start, "Lock");
    UiBuild::Paint(*lock, Color::FromBytes(10, 10, 12, 200));
    UiBuild::TextIn(*UiBuild::Fill(*lock, "Text"), "未达到装备要求", 48, TextAlign::MiddleCenter,
                    Color::FromBytes(220, 220, 220));
    lock->gameObject()->SetActive(false);
    panel->startGameButton = start->gameObject();

    // Right column: the offered teammate.
    RectTransform* mate = UiBuild::TopLeft(*p, "TeammateInfo", 1420.0f, 160.0f, 1420.0f, 1250.0f);
    UiBuild::Paint(*mate, kBlock);
    // The whole right column hangs under this one node, so switching it off hides the teammate,
    // the weapons and the four plates together.
    panel->teammateInfo = mate->gameObject();
    UiBuild::LabelAt(*mate, "Caption", "匹配队友", 50, 30.0f, 10.0f, 600.0f, 90.0f, TextAlign::MiddleLeft,
                     UiPalette::Title());
    RectTransform* refresh =
        ButtonAt(*mate, "RefreshTeammateBtn", "更换队友", 1010.0f, 15.0f, 380.0f, 90.0f, UiPalette::Blue(),
                 call(&ChooseWarPanel::OnClickRefreshTeammateBtn), 46);
    // Has to follow ButtonAt, since it rearranges the caption that call created.
    AdMark(*refresh);

    RectTransform* figure = UiBuild::TopLeft(*mate, "HeroSkeletonUI", 30.0f, 120.0f, 380.0f, 656.0f);
    UiBuild::Paint(*figure, kBar);
    // The caption starts at y 590, just below the figure, which ends at 10 + 570 = 580.
    UiBuild::LabelAt(*figure, "Caption", "队友外观", 40, 0.0f, 590.0f, 380.0f, 60.0f, TextAlign::MiddleCenter,
                     kMuted);
    // The figure above the caption.
    panel->heroSkeletonUI = InventoryPanels::BuildHeroFigure(*figure, "Figure", 10.0f, 10.0f, 360.0f, 570.0f);

    RectTransform* gridBack = UiBuild::TopLeft(*mate, "WeaponGrid", 430.0f, 120.0f, 834.0f, 672.0f);
    UiBuild::Paint(*gridBack, Color::FromBytes(16, 18, 24));
    ItemEntityGridUI* grid =
        InventoryPanels::BuildGridView(*gridBack, "WeaponGridView", "TeammateWeaponCell", 8.0f, 8.0f);
    // The weapons belong to the offered teammate, so the grid is for viewing and the player can't
    // move them.
    grid->isReadOnly = true;
    panel->weaponItemEntityGridUI = grid;

    UiBuild::LabelAt(*mate, "BulletCaption", "子弹", 40, 1280.0f, 120.0f, 120.0f, 60.0f,
                     TextAlign::MiddleCenter, kMuted);
    // Sits in the strip right of the weapon grid, which ends at 430 + 834 = 1264, and stays inside
    // the column's width of 1420.
    RectTransform* bullet = UiBuild::TopLeft(*mate, "BulletLevelUI", 1280.0f, 190.0f, 120.0f, 120.0f);
    UiBuild::Paint(*bullet, Color::White());
    RectTransform* bulletIcon = UiBuild::Fill(*bullet, "BulletIcon", 14.0f);
    UiBuild::Paint(*bulletIcon, Color::White());
    panel->bulletLevelUI = bullet->gameObject();
    // The position in this list is the bullet level, from 0 to 6. Reordering the colors would give
    // levels the wrong background.
    const Color levels[7] = {Color::FromBytes(84, 90, 100),  Color::FromBytes(62, 120, 76),
                             Color::FromBytes(52, 98, 160),  Color::FromBytes(116, 70, 160),
                             Color::FromBytes(176, 120, 40), Color::FromBytes(170, 56, 52),
                             Color::FromBytes(150, 130, 60)};
    for (size_t i = 0; i < 7; ++i) panel->bulletLevelBackgroundSprites[i] = {"", levels[i]};

    // The plates step by 345, their width of 330 plus a gap of 15, so the last ends at 1065 + 330
    // = 1395 within the column's 1420.
    panel->helmetPlate = Plate(*mate, "HelmetPlate", "头盔", 30.0f, 850.0f)->gameObject();
    panel->armorPlate = Plate(*mate, "ArmorPlate", "护甲", 375.0f, 850.0f)->gameObject();
    panel->cuishPlate = Plate(*mate, "CuishPlate", "腿甲", 720.0f, 850.0f)->gameObject();
    panel->backpackPlate = Plate(*mate, "BackpackPlate", "背包", 1065.0f, 850.0f)->gameObject();

    // Switched off last, once every field is bound, so the panel is complete when it is first
    // shown.
    p->gameObject()->SetActive(false);
    return panel;
}

// Works like the builder above, but needs neither the item templates nor the pool, because the
// items brought out are plain tiles made from its own template.
SettlementPanel* BuildSettlementPanel(RectTransform& root) {
    RectTransform* p = UiBuild::Fill(root, "SettlementPanel");
    UiBuild::Paint(*p, kBackground, true);
    auto* panel = p->gameObject()->AddComponent<SettlementPanel>();
    // The tutorial manager is looked up when the panel calls this, not now, so it may be created
    // later. If there is none, the call does nothing.
    panel->completeNewHandTutorial = [] {
        if (auto* tutorial = TutorialManager::Instance()) tutorial->CompleteNewHandTutorial();
    };
    Ref<SettlementPanel> self(panel);
    // The same guarded handler maker as in the other builder, bound to this panel's type.
    auto call = [self](void (SettlementPanel::*handler)()) {
        return [self, handler] {
            if (SettlementPanel* s = self.Get()) (s->*handler)();
        };
    };

    RectTransform* header = UiBuild::TopLeft(*p, "Header", 0.0f, 0.0f, 2880.0f, 150.0f);
    header->anchorMax = {1.0f, 1.0f};
    header->sizeDelta = {0.0f, 150.0f};
    UiBuild::Paint(*header, kBar);
    RectTransform* title = UiBuild::Fill(*header, "TitleText");
    panel->titleText = UiBuild::TextIn(*title, "", 80, TextAlign::MiddleCenter, UiPalette::Title());

    // Left column: the two bars and the raid's numbers.
    RectTransform* left = UiBuild::TopLeft(*p, "Result", 60.0f, 190.0f, 1323.0f, 1050.0f);
    // The bars are 160 high and 190 apart, which leaves a gap of 30 between them.
    panel->levelExperienceBar =
        ThreeSegmentBar(*left, "LevelExperienceBar", "等级", 0.0f, 0.0f)->gameObject();
    panel->tierExperienceBar =
        ThreeSegmentBar(*left, "TierExperienceBar", "段位", 0.0f, 190.0f)->gameObject();
    // From here the rows step by 94, their height of 84 plus a gap of 10: 390, 484, 578, 672, and
    // the hand-built consume row at 766.
    StatRow(*left, "KillRow", 390.0f, panel->killEnemyCountText, panel->killEnemyExperienceText,
            panel->killEnemyRankingScoreText);
    StatRow(*left, "RescueRow", 484.0f, panel->rescueCountText, panel->rescueExperienceText,
            panel->rescueRankingScoreText);
    StatRow(*left, "EvacuateRow", 578.0f, panel->isSuccessEvacuateText, panel->evacuateExperienceText,
            panel->evacuateRankingScoreText);
    // This row's first label never changes, so it gets a local reference and the panel keeps no
    // field for it.
    Ref<Text> bringOutCaption;
    StatRow(*left, "BringOutRow", 672.0f, bringOutCaption, panel->bringOutItemExperienceText,
            panel->bringOutItemRankingScoreText);
    // Only possible after StatRow, which binds the reference; before that it is empty.
    bringOutCaption.Get()->SetText("带出价值");
    RectTransform* bringOutRow = left->Find("BringOutRow");
    // Lies inside the area of the row's first label, so the two share the space: four characters
    // at size 44 from x 24 end near 200, and the price starts at 250. A longer caption would run
    // into it.
    panel->bringOutItemPriceText = UiBuild::LabelAt(*bringOutRow, "BringOutItemPriceText", "", 44, 250.0f,
                                                    0.0f, 380.0f, 84.0f, TextAlign::MiddleLeft, kGold);
    // Built by hand because it has no experience column. Its value still starts at x 1000, in line
    // with the ranking scores above.
    RectTransform* consume = UiBuild::TopLeft(*left, "ConsumeRow", 0.0f, 766.0f, 1323.0f, 84.0f);
    UiBuild::Paint(*consume, Color::FromBytes(255, 255, 255, 10));
    panel->rankingScoreConsumeTipText = UiBuild::LabelAt(*consume, "RankingScoreConsumeTipText",
                                                         "排位入场消耗", 44, 24.0f, 0.0f, 640.0f, 84.0f);
    panel->rankingScoreConsumeValueText =
        UiBuild::LabelAt(*consume, "RankingScoreConsumeValueText", "", 44, 1000.0f, 0.0f, 300.0f, 84.0f,
                         TextAlign::MiddleRight, Color::FromBytes(234, 119, 119));
    RectTransform* tasks = UiBuild::TopLeft(*left, "CompleteTask", 0.0f, 870.0f, 1323.0f, 170.0f);
    UiBuild::Paint(*tasks, Color::FromBytes(255, 255, 255, 10));
    panel->completeTaskText = UiBuild::TextIn(*UiBuild::Fill(*tasks, "CompleteTaskText", 20.0f), "", 42,
                                              TextAlign::UpperLeft, Color::FromBytes(222, 226, 232), true);

    // Right column: what was brought out.
    RectTransform* right = UiBuild::TopLeft(*p, "BringOut", 1480.0f, 190.0f, 1340.0f, 1050.0f);
    UiBuild::Paint(*right, kBlock);
    UiBuild::LabelAt(*right, "Caption", "带出物品", 50, 30.0f, 10.0f, 600.0f, 90.0f, TextAlign::MiddleLeft,
                     UiPalette::Title());
    RectTransform* items = UiBuild::TopLeft(*right, "BringOutItemGrid", 35.0f, 110.0f, 1270.0f, 910.0f);
    // Six tiles of 200 and five gaps of 14 make 1270, exactly the width of the node. Changing the
    // tile size, the gap or the count means changing the others. Four rows take 842 of the 910 in
    // height.
    auto* layout = items->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {200.0f, 200.0f};
    layout->spacing = {14.0f, 14.0f};
    layout->constraintCount = 6;
    panel->bringOutItemGrid = items;
    // The pattern for one item, kept inside the grid itself. Its picture is a child named
    // "ItemIcon" that covers the whole tile.
    RectTransform* tile = items->CreateChild("ItemUI");
    tile->sizeDelta = {200.0f, 200.0f};
    UiBuild::Paint(*tile, Color::White());
    RectTransform* icon = tile->CreateChild("ItemIcon");
    icon->sizeDelta = {200.0f, 200.0f};
    UiBuild::Paint(*icon, Color::White());
    panel->itemUITemplate = tile->gameObject();
    // Hidden so that the pattern isn't shown as an item of its own.
    tile->gameObject()->SetActive(false);

    // Bottom: revive with its count, doubling, leave.
    RectTransform* relife = ButtonAt(*p, "RelifeBtn", "复活", 60.0f, 1270.0f, 420.0f, 140.0f,
                                     UiPalette::Green(), call(&SettlementPanel::OnClickRelifeBtn), 56);
    AdMark(*relife);
    panel->relifeBtn = relife->gameObject();
    // A child of the panel, not of the revive button, so hiding the button leaves the count on
    // screen unless it is hidden too.
    panel->relifeCountText = UiBuild::LabelAt(*p, "RelifeCountText", "", 48, 510.0f, 1270.0f, 400.0f, 140.0f,
                                              TextAlign::MiddleLeft, kMuted);
    // Starts at x 1480, under the left edge of the item column.
    RectTransform* doubled =
        ButtonAt(*p, "DoubleExperienceBtn", "双倍经验", 1480.0f, 1270.0f, 560.0f, 140.0f, UiPalette::Blue(),
                 call(&SettlementPanel::OnClickDoubleExperienceBtn), 56);
    AdMark(*doubled);
    panel->doubleExperienceBtn = doubled->gameObject();
    // The result isn't kept: the panel has no field for this button, so it stays available
    // whatever happens to the other two. It ends at 2400 + 420 = 2820, level with the item
    // column's right edge.
    ButtonAt(*p, "LeaveGameBtn", "离开", 2400.0f, 1270.0f, 420.0f, 140.0f, kStart,
             call(&SettlementPanel::OnClickLeaveGameBtn), 60, UISoundType::Close);

    p->gameObject()->SetActive(false);
    return panel;
}

}  // namespace RaidPanels
