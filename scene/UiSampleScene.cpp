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
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

// A node centred at (x, y) from its parent's centre, in canvas units.
UiNode* Panel(UiNode& parent, const std::string& name, float x, float y, float w, float h, Color color) {
    UiNode* n = parent.CreateChild(name);
    n->anchoredPosition = {x, y};
    n->sizeDelta = {w, h};
    n->AddElement<Image>()->color = color;
    return n;
}

Text* Label(UiNode& parent, const std::string& name, const std::string& value, int size, TextAlign align) {
    UiNode* n = parent.CreateChild(name);
    n->anchorMin = {0.0f, 0.0f};
    n->anchorMax = {1.0f, 1.0f};
    n->sizeDelta = {-40.0f, -20.0f};
    auto* t = n->AddElement<Text>(value, size);
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

void BuildDialog(UiNode& root) {
    UiNode* dialog =
        Panel(root, "Dialog", -560.0f, 120.0f, 1300.0f, 900.0f, Color::FromBytes(38, 44, 56, 240));
    UiNode* titleBar =
        Panel(*dialog, "TitleBar", 0.0f, 390.0f, 1300.0f, 120.0f, Color::FromBytes(60, 70, 90));
    Label(*titleBar, "Title", "补给确认", 56, TextAlign::MiddleCenter);

    UiNode* body = dialog->CreateChild("Body");
    body->anchoredPosition = {0.0f, 140.0f};
    body->sizeDelta = {1180.0f, 300.0f};
    auto* text = body->AddElement<Text>(
        "本次出发将消耗<color=#F0C040>弹药 x120</color>和<color=#6FD36F>医疗包 x2</color>。"
        "撤离失败时，背包中未放入安全箱的物品将会全部丢失，请在出发前确认装备。",
        44);
    text->raycastTarget = false;

    // Progress of the supply: a horizontal fill and a radial one.
    UiNode* barBack =
        Panel(*dialog, "SupplyBar", -80.0f, -90.0f, 900.0f, 50.0f, Color::FromBytes(20, 22, 28));
    UiNode* barFill = Panel(*barBack, "Fill", 0.0f, 0.0f, 900.0f, 50.0f, Color::FromBytes(80, 190, 110));
    auto* fill = barFill->GetElement<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.65f;
    Label(*barBack, "Value", "65%", 36, TextAlign::MiddleCenter);
    UiNode* ring = Panel(*dialog, "Cooldown", 500.0f, -90.0f, 120.0f, 120.0f, Color::FromBytes(230, 160, 60));
    auto* radial = ring->GetElement<Image>();
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->fillAmount = 0.7f;

    UiNode* status = dialog->CreateChild("Status");
    status->anchoredPosition = {0.0f, -200.0f};
    status->sizeDelta = {1180.0f, 60.0f};
    Text* statusText = status->AddElement<Text>("等待确认", 40, Color::FromBytes(200, 200, 200));
    statusText->alignment = TextAlign::MiddleCenter;

    UiNode* buttons = dialog->CreateChild("Buttons");
    buttons->anchoredPosition = {0.0f, -340.0f};
    buttons->sizeDelta = {1200.0f, 130.0f};
    struct ButtonDef {
        const char* name;
        const char* label;
        float x;
        Color color;
        const char* result;
    };
    const ButtonDef buttonDefs[] = {
        {"CancelBtn", "取消", -400.0f, Color::FromBytes(120, 60, 60), "已取消"},
        {"AdBtn", "观看广告", 0.0f, Color::FromBytes(60, 90, 140), "广告奖励已领取"},
        {"ConfirmBtn", "确定", 400.0f, Color::FromBytes(60, 130, 80), "已确认"},
    };
    for (const ButtonDef& s : buttonDefs) {
        UiNode* b = Panel(*buttons, s.name, s.x, 0.0f, 360.0f, 120.0f, s.color);
        Label(*b, "Text", s.label, 48, TextAlign::MiddleCenter);
        std::string result = s.result;
        b->AddElement<Button>()->onClick.AddListener([statusText, result] { statusText->text = result; });
    }
}

void BuildList(UiNode& root) {
    UiNode* view = Panel(root, "ListView", 330.0f, 120.0f, 420.0f, 900.0f, Color::FromBytes(30, 34, 42));
    view->AddElement<Mask>();
    UiNode* content = view->CreateChild("Content");
    content->anchorMin = content->anchorMax = content->pivot = Vector2{0.5f, 1.0f};
    content->sizeDelta = {420.0f, 0.0f};
    auto* group = content->AddElement<VerticalLayoutGroup>();
    group->spacing = 12.0f;
    group->padding = {10.0f, 10.0f, 10.0f, 10.0f};
    group->isChildControlWidth = true;
    content->AddElement<ContentSizeFitter>();
    auto* scroll = view->AddElement<ScrollRect>();
    scroll->content = content;
    const char* names[] = {"突击步枪", "霰弹枪", "狙击步枪", "手枪",   "冲锋枪",     "燃烧瓶",
                           "闪光弹",   "手雷",   "医疗包",   "止痛药", "护甲维修包", "头盔"};
    int i = 0;
    for (const char* n : names) {
        UiNode* row = content->CreateChild("Row" + std::to_string(i));
        row->sizeDelta = {400.0f, 110.0f};
        row->AddElement<Image>()->color =
            (i % 2) ? Color::FromBytes(52, 58, 72) : Color::FromBytes(44, 50, 62);
        Label(*row, "Text", n, 40, TextAlign::MiddleLeft);
        ++i;
    }
}

void BuildGrid(UiNode& root) {
    UiNode* frame = Panel(root, "Warehouse", 920.0f, 120.0f, 830.0f, 900.0f, Color::FromBytes(30, 34, 42));
    Label(*frame, "Title", "仓库 5 x 4", 40, TextAlign::UpperCenter);
    UiNode* grid = frame->CreateChild("Grid");
    grid->anchoredPosition = {0.0f, -40.0f};
    grid->sizeDelta = {818.0f, 656.0f};
    auto* layout = grid->AddElement<GridLayoutGroup>();
    layout->cellSize = {170.0f, 170.0f};
    layout->spacing = {-8.0f, -8.0f};
    layout->constraintCount = 5;
    grid->AddElement<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 20; ++i) {
        UiNode* cell = grid->CreateChild("BackpackCell");
        cell->tag = "ItemCell";
        auto* img = cell->AddElement<Image>();
        img->color = Color::FromBytes(70, 78, 96);
        UiNode* inner = cell->CreateChild("Inner");
        inner->sizeDelta = {150.0f, 150.0f};
        inner->AddElement<Image>()->color =
            (i % 7 == 3) ? Color::FromBytes(150, 110, 60) : Color::FromBytes(48, 54, 68);
    }
}

}  // namespace

void BuildUiSampleScene(Scene& scene) {
    GameObject* holder = scene.CreateObject("MainCanvas");
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    UiNode& root = canvas->Root();
    UiNode* background = root.CreateChild("Background");
    background->anchorMin = {0.0f, 0.0f};
    background->anchorMax = {1.0f, 1.0f};
    background->sizeDelta = {};
    background->AddElement<Image>()->color = Color::FromBytes(18, 20, 26);

    BuildDialog(root);
    BuildList(root);
    BuildGrid(root);

    UiNode* stick =
        Panel(root, "Joystick", -1150.0f, -520.0f, 280.0f, 280.0f, Color::FromBytes(255, 255, 255, 40));
    UiNode* knob = Panel(*stick, "Knob", 0.0f, 0.0f, 110.0f, 110.0f, Color::FromBytes(255, 255, 255, 120));
    knob->GetElement<Image>()->raycastTarget = false;
    stick->AddElement<VirtualJoystick>()->handle = knob;
}
