// The sample screen is built from plain toolkit parts; its buttons only change texts so a script can
// check that clicks arrive.
#include "scene/UiSampleScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

// An object centred at (x, y) from its parent's centre, in canvas units.
RectTransform* Panel(RectTransform& parent, const std::string& name, float x, float y, float w, float h,
                     Color color) {
    // Anchors and pivot stay as CreateChild leaves them, which is what makes (x, y) count from the
    // parent's centre. A caller that wants another anchor changes it on the returned node, as the
    // joystick does.
    RectTransform* n = parent.CreateChild(name);
    n->anchoredPosition = {x, y};
    n->sizeDelta = {w, h};
    n->gameObject()->AddComponent<Image>()->color = color;
    return n;
}

// The text is a child stretched over its parent, so it follows the parent's size and needs none of
// its own.
Text* Label(RectTransform& parent, const std::string& name, const std::string& value, int size,
            TextAlign align) {
    RectTransform* n = parent.CreateChild(name);
    n->anchorMin = {0.0f, 0.0f};
    n->anchorMax = {1.0f, 1.0f};
    // With the anchors on opposite corners, sizeDelta is added to the parent's size, so negative
    // values make a margin: in the 1100 x 120 title bar the text gets 1060 x 100.
    n->sizeDelta = {-40.0f, -20.0f};
    auto* t = n->gameObject()->AddComponent<Text>(value, size);
    t->alignment = align;
    // A caption lies over the panel it names. If it took raycasts, a press on a button's text
    // would hit the text instead of the button behind it.
    t->raycastTarget = false;
    return t;
}

void BuildDialog(RectTransform& root) {
    RectTransform* dialog =
        Panel(root, "Dialog", -675.0f, 100.0f, 1100.0f, 900.0f, Color::FromBytes(38, 44, 56, 240));
    // Children are placed from the dialog's centre, so its 900 units of height run from -450 to
    // 450. A 120 high bar centred at 390 ends at 450, flush with the top edge; moving or resizing
    // either means working this out again.
    RectTransform* titleBar =
        Panel(*dialog, "TitleBar", 0.0f, 390.0f, 1100.0f, 120.0f, Color::FromBytes(60, 70, 90));
    Label(*titleBar, "Title", "补给确认", 56, TextAlign::MiddleCenter);

    RectTransform* body = dialog->CreateChild("Body");
    body->anchoredPosition = {0.0f, 140.0f};
    body->sizeDelta = {1000.0f, 300.0f};
    auto* text = body->gameObject()->AddComponent<Text>(
        "本次出发将消耗<color=#F0C040>弹药 x120</color>和<color=#6FD36F>医疗包 x2</color>。"
        "撤离失败时，背包中未放入安全箱的物品将会全部丢失，请在出发前确认装备。",
        44);
    text->raycastTarget = false;

    // Progress of the supply: a horizontal fill and a radial one.
    RectTransform* barBack =
        Panel(*dialog, "SupplyBar", -100.0f, -90.0f, 760.0f, 50.0f, Color::FromBytes(20, 22, 28));
    // The fill is as large as its back and is never resized: fillAmount decides how much of it is
    // drawn, here 0.65 of 760, or 494 units.
    RectTransform* barFill =
        Panel(*barBack, "Fill", 0.0f, 0.0f, 760.0f, 50.0f, Color::FromBytes(80, 190, 110));
    auto* fill = barFill->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.65f;
    // This is a fixed string, not read from fillAmount, so the two have to be changed together. It
    // is added after the fill in order to lie over it.
    Label(*barBack, "Value", "65%", 36, TextAlign::MiddleCenter);
    // The radial fill sits on a dim track of the same square, so the part still to come shows.
    RectTransform* track =
        Panel(*dialog, "Cooldown", 420.0f, -90.0f, 140.0f, 140.0f, Color::FromBytes(20, 22, 28));
    RectTransform* ring = Panel(*track, "Fill", 0.0f, 0.0f, 120.0f, 120.0f, Color::FromBytes(230, 160, 60));
    // The value on a small hub over the fill, readable on both its parts.
    RectTransform* hub = Panel(*track, "Hub", 0.0f, 0.0f, 84.0f, 48.0f, Color::FromBytes(20, 22, 28, 220));
    hub->GetComponent<Image>()->raycastTarget = false;
    // Label's usual margin would leave only 44 x 28 of this 84 x 48 hub, too tight for size 30
    // text, so it is set back to zero and the text gets the whole hub.
    Label(*hub, "Value", "70%", 30, TextAlign::MiddleCenter)->rectTransform()->sizeDelta = {};
    auto* radial = ring->GetComponent<Image>();
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->fillAmount = 0.7f;

    RectTransform* status = dialog->CreateChild("Status");
    status->anchoredPosition = {0.0f, -200.0f};
    status->sizeDelta = {1000.0f, 60.0f};
    // Made before the buttons because their click listeners write their result into this text.
    Text* statusText =
        status->gameObject()->AddComponent<Text>("等待确认", 40, Color::FromBytes(200, 200, 200));
    statusText->alignment = TextAlign::MiddleCenter;

    RectTransform* buttons = dialog->CreateChild("Buttons");
    buttons->anchoredPosition = {0.0f, -340.0f};
    buttons->sizeDelta = {1000.0f, 130.0f};
    // One button of the row: its object name, its caption, its centre's offset from the row's
    // centre, its colour, and the text a click puts into the status line.
    struct ButtonDef {
        const char* name;
        const char* label;
        float x;
        Color color;
        const char* result;
    };
    // Buttons are 300 wide and 340 apart, which leaves gaps of 40. The row spans -490 to 490 and
    // so fits the 1000 wide parent; a fourth button would need new offsets.
    const ButtonDef buttonDefs[] = {
        {"CancelBtn", "取消", -340.0f, Color::FromBytes(120, 60, 60), "已取消"},
        {"AdBtn", "观看广告", 0.0f, Color::FromBytes(60, 90, 140), "广告奖励已领取"},
        {"ConfirmBtn", "确定", 340.0f, Color::FromBytes(60, 130, 80), "已确认"},
    };
    for (const ButtonDef& s : buttonDefs) {
        RectTransform* b = Panel(*buttons, s.name, s.x, 0.0f, 300.0f, 120.0f, s.color);
        Label(*b, "Text", s.label, 48, TextAlign::MiddleCenter);
        std::string result = s.result;
        // The listener outlives this function, so it holds copies: the result string and a Ref to
        // the status text. Get() is tested on each click, so a click that finds the text gone
        // changes nothing.
        Ref<Text> shown = statusText;
        b->gameObject()->AddComponent<Button>()->onClick.AddListener([shown, result] {
            if (Text* t = shown.Get()) t->text = result;
        });
    }
}

void BuildList(RectTransform& root) {
    RectTransform* view =
        Panel(root, "ListView", 125.0f, 100.0f, 420.0f, 900.0f, Color::FromBytes(30, 34, 42));
    // The twelve rows come to 12 x 110 + 11 x 12 + 20 = 1472 units against a view of 900, so the
    // rows outside the view must be cut off.
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = view->CreateChild("Content");
    // Anchored and pivoted at the top edge, the content grows downwards as rows are added, and the
    // first row stays at the top of the view.
    content->anchorMin = content->anchorMax = content->pivot = Vector2{0.5f, 1.0f};
    content->sizeDelta = {420.0f, 0.0f};
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 12.0f;
    group->padding = {10.0f, 10.0f, 10.0f, 10.0f};
    // The group sets the row widths: 420 less the padding of 10 on both sides is 400, the same
    // width the rows are given below.
    group->isChildControlWidth = true;
    content->gameObject()->AddComponent<ContentSizeFitter>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    const char* names[] = {"突击步枪", "霰弹枪", "狙击步枪", "手枪",   "冲锋枪",     "燃烧瓶",
                           "闪光弹",   "手雷",   "医疗包",   "止痛药", "护甲维修包", "头盔"};
    // The index gives the rows distinct names, Row0 to Row11, and alternates their two shades.
    int i = 0;
    for (const char* n : names) {
        RectTransform* row = content->CreateChild("Row" + std::to_string(i));
        row->sizeDelta = {400.0f, 110.0f};
        row->gameObject()->AddComponent<Image>()->color =
            (i % 2) ? Color::FromBytes(52, 58, 72) : Color::FromBytes(44, 50, 62);
        Label(*row, "Text", n, 40, TextAlign::MiddleLeft);
        ++i;
    }
}

void BuildGrid(RectTransform& root) {
    RectTransform* frame =
        Panel(root, "Warehouse", 800.0f, 100.0f, 850.0f, 900.0f, Color::FromBytes(30, 34, 42));
    Label(*frame, "Title", "仓库 5 x 4", 40, TextAlign::UpperCenter);
    RectTransform* grid = frame->CreateChild("Grid");
    grid->anchoredPosition = {0.0f, -40.0f};
    // Exactly the size of the laid out cells: 5 x 170 - 4 x 8 = 818 across and 4 x 170 - 3 x 8 =
    // 656 down. A change to the cell size, spacing or counts changes both numbers.
    grid->sizeDelta = {818.0f, 656.0f};
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {170.0f, 170.0f};
    // Negative spacing makes neighbouring cells overlap by 8, so the borders between them look no
    // thicker than one.
    layout->spacing = {-8.0f, -8.0f};
    layout->constraintCount = 5;
    grid->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // Twenty cells at five to a row give the four rows promised by the title. They share one name
    // and one tag, so a name alone does not pick out a cell.
    for (int i = 0; i < 20; ++i) {
        RectTransform* cell = grid->CreateChild("BackpackCell");
        cell->gameObject()->tag = "ItemCell";
        auto* img = cell->gameObject()->AddComponent<Image>();
        img->color = Color::FromBytes(70, 78, 96);
        RectTransform* inner = cell->CreateChild("Inner");
        // 150 inside a cell of 170 leaves a 10 unit rim of the cell's own colour.
        inner->sizeDelta = {150.0f, 150.0f};
        // Picks cells 3, 10 and 17 for the warmer colour.
        inner->gameObject()->AddComponent<Image>()->color =
            (i % 7 == 3) ? Color::FromBytes(150, 110, 60) : Color::FromBytes(48, 54, 68);
    }
}

}  // namespace

void BuildUiSampleScene(Scene& scene) {
    GameObject* holder = scene.CreateObject("MainCanvas");
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    RectTransform& root = canvas->Root();
    // Created before the other children so that it lies behind them. Full anchors with a zero
    // sizeDelta make it cover the canvas at whatever size that has.
    RectTransform* background = root.CreateChild("Background");
    background->anchorMin = {0.0f, 0.0f};
    background->anchorMax = {1.0f, 1.0f};
    background->sizeDelta = {};
    background->gameObject()->AddComponent<Image>()->color = Color::FromBytes(18, 20, 26);

    // The three blocks sit side by side around the centre with gaps of 40: the dialog from -1225
    // to -125, the list from -85 to 335, the grid from 375 to 1225.
    BuildDialog(root);
    BuildList(root);
    BuildGrid(root);

    // Held to the bottom-left corner whatever the screen's shape.
    RectTransform* stick =
        Panel(root, "Joystick", 200.0f, 200.0f, 280.0f, 280.0f, Color::FromBytes(255, 255, 255, 40));
    // Panel anchors at the centre; moving both anchors to the corner makes (200, 200) count from
    // there. The 280 wide square then runs from 60 to 340 on both axes.
    stick->anchorMin = stick->anchorMax = Vector2{0.0f, 0.0f};
    RectTransform* knob =
        Panel(*stick, "Knob", 0.0f, 0.0f, 110.0f, 110.0f, Color::FromBytes(255, 255, 255, 120));
    // A press on the knob has to reach the stick under it, which carries the VirtualJoystick.
    knob->GetComponent<Image>()->raycastTarget = false;
    stick->gameObject()->AddComponent<VirtualJoystick>()->handle = knob;
}
