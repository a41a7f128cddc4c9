// Dialog templates: each root covers the canvas with a shade so the dialog takes every press.
#include "scene/DialogTemplates.h"

#include "UI/ConfirmDialog/ConfirmDialog.h"
#include "UI/ItemInfoDialog/ItemInfoDialog.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/NoticeDialog/NoticeDialog.h"
#include "UI/VideoDialog/VideoDialog.h"
#include "UI/Widget/HideOnClickOutsize.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/video/VideoPlayer.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAlign;

namespace {

// Anchors are fractions of the parent with y pointing up. Offsets from kTop are therefore negative
// to move down into a panel, and offsets from kBottom positive to move up.
constexpr engine::Vector2 kTop{0.5f, 1.0f};
constexpr engine::Vector2 kBottom{0.5f, 0.0f};
constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

// Makes the template and stretches its root: anchors in opposite corners with a zero sizeDelta
// keep it as large as its parent, whatever the screen size. Without isShaded the root gets no
// image.
RectTransform* Root(engine::Scene& scene, const char* path, const char* name, bool isShaded) {
    GameObject* root = scene.CreateTemplate(path, name);
    RectTransform* rect = root->AddComponent<RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {};
    if (isShaded) root->AddComponent<engine::Image>()->color = UiPalette::Shade();
    return rect;
}

// A dialog button with the "AdIcon", "LockIcon" and "Text" children.
RectTransform* DialogButton(RectTransform& parent, const char* name, engine::Vector2 anchor, float x, float y,
                            float w, float h, Color color, const char* label) {
    // The button itself comes from UiBuild::ButtonNode, which also makes the "Text" child looked
    // up below. Both icons are built hidden, so a plain button shows its label alone until an icon
    // is switched on.
    RectTransform* b = UiBuild::ButtonNode(parent, name, anchor, x, y, w, h, color, label, 50);
    RectTransform* ad = UiBuild::Panel(*b, "AdIcon", {0.0f, 0.5f}, 30.0f, 0.0f, 84.0f, 60.0f,
                                       Color::FromBytes(250, 250, 250));
    // The icon must not take presses itself, since it lies over part of the button.
    ad->GetComponent<engine::Image>()->raycastTarget = false;
    UiBuild::ChildLabel(*ad, "Label", "AD", 32, TextAlign::MiddleCenter, Color::FromBytes(40, 40, 40));
    ad->gameObject()->SetActive(false);
    // Anchored to the button's top right corner and moved 16 units out both ways, so the lock
    // sticks out over the corner.
    RectTransform* lock = UiBuild::Panel(*b, "LockIcon", {1.0f, 1.0f}, 16.0f, 16.0f, 56.0f, 56.0f,
                                         Color::FromBytes(70, 70, 80));
    lock->GetComponent<engine::Image>()->raycastTarget = false;
    UiBuild::ChildLabel(*lock, "Label", "锁", 32);
    lock->gameObject()->SetActive(false);
    // The dialog keeps the order AdIcon, LockIcon, Text so the text draws over the icons' edges.
    b->Find("Text")->gameObject()->transform()->SetAsLastSibling();
    return b;
}

// The close cross; the back key clicks it while it is shown and does nothing otherwise, since a
// dialog without it asks for an answer.
RectTransform* Cross(RectTransform& root, RectTransform& panel) {
    // The button sits in the panel, while the back key handling is set up on the root. The cross
    // is returned so that a caller can hide it.
    RectTransform* x = UiBuild::ButtonNode(panel, "ExitBtn", kTopRight, -24.0f, -24.0f, 96.0f, 96.0f,
                                           Color::FromBytes(80, 40, 40), "X", 52);
    UiBuild::CloseByBackKey(root, x);
    return x;
}

// Built without Root: a tip is a box of fixed size, 800 by 110, with no shade over the rest of the
// screen.
void UpTip(engine::Scene& scene) {
    GameObject* root = scene.CreateTemplate(UIManager::kUpTipTemplate, "UpTip");
    RectTransform* rect = root->AddComponent<RectTransform>();
    rect->sizeDelta = {800.0f, 110.0f};
    root->AddComponent<engine::Image>()->color = Color::FromBytes(16, 18, 24, 220);
    RectTransform* text = UiBuild::Centered(*rect, "Text", 0.0f, 0.0f, 760.0f, 90.0f);
    auto* t = UiBuild::Label(*text, "", 52, TextAlign::MiddleCenter, Color::FromBytes(255, 236, 180));
    // A tip stays on one line; wrapped text would need more height than the 90 units of its box.
    t->isWrap = false;
}

// A title, a text, one button and a cross. Both labels are empty in the template, so their words
// have to be set on the dialog made from it.
void Notice(engine::Scene& scene) {
    RectTransform* root = Root(scene, UIManager::kNoticeDialogTemplate, "NoticeDialog", true);
    root->gameObject()->AddComponent<NoticeDialog>();
    RectTransform* panel =
        UiBuild::Panel(*root, "Dialog", {0.5f, 0.5f}, 0.0f, 0.0f, 1068.0f, 700.0f, UiPalette::Panel());
    RectTransform* title = UiBuild::Node(*panel, "TitleText", kTop, 0.0f, -50.0f, 900.0f, 90.0f);
    UiBuild::Label(*title, "", 64, TextAlign::MiddleCenter, UiPalette::Title());
    // The text is 918 wide in a panel of 1068, which leaves 75 units free on each side.
    RectTransform* body = UiBuild::Node(*panel, "DescriptionText", kTop, 0.0f, -165.0f, 918.0f, 200.0f);
    UiBuild::Label(*body, "", 46, TextAlign::UpperLeft, UiPalette::Body())->lineSpacing = 1.2f;
    DialogButton(*panel, "ConfirmBtn", kBottom, 0.0f, 50.0f, 440.0f, 130.0f, UiPalette::Green(), "确定");
    Cross(*root, *panel);
}

// Extends the notice's layout with a second button and a wide "AdBtn" above the pair. The template
// starts in its plain form, with cancel and confirm showing and the ad button and the cross
// hidden.
void Confirm(engine::Scene& scene) {
    RectTransform* root = Root(scene, UIManager::kConfirmDialogTemplate, "ConfirmDialog", true);
    auto* dialog = root->gameObject()->AddComponent<ConfirmDialog>();
    // The four looks differ in colour, using the same palette as the buttons below, so a button
    // that changes its look still matches the others.
    dialog->normalGreenBtnSprite = {"", UiPalette::Green()};
    dialog->normalYellowBtnSprite = {"", UiPalette::Yellow()};
    dialog->normalRedBtnSprite = {"", UiPalette::Red()};
    dialog->refreshBlueBtnSprite = {"", UiPalette::Blue()};
    RectTransform* panel = UiBuild::Panel(*root, "DialogBackground", {0.5f, 0.5f}, 0.0f, 0.0f, 1300.0f,
                                          700.0f, UiPalette::Panel());
    RectTransform* title = UiBuild::Node(*panel, "TitleText", kTop, 0.0f, -50.0f, 1100.0f, 90.0f);
    UiBuild::Label(*title, "", 64, TextAlign::MiddleCenter, UiPalette::Title());
    RectTransform* body = UiBuild::Node(*panel, "DescriptionText", kTop, 0.0f, -165.0f, 1120.0f, 200.0f);
    UiBuild::Label(*body, "", 46, TextAlign::UpperLeft, UiPalette::Body())->lineSpacing = 1.2f;
    // Cancel covers -490 to -50 from the middle and confirm 50 to 490, which leaves a gap of 100.
    // The ad button's width of 980 matches the outer edges of the pair.
    DialogButton(*panel, "CancelBtn", kBottom, -270.0f, 50.0f, 440.0f, 130.0f, UiPalette::Yellow(), "取消");
    DialogButton(*panel, "ConfirmBtn", kBottom, 270.0f, 50.0f, 440.0f, 130.0f, UiPalette::Green(), "确定");
    RectTransform* ad =
        DialogButton(*panel, "AdBtn", kBottom, 0.0f, 210.0f, 980.0f, 130.0f, UiPalette::Blue(), "");
    // Hidden after DialogButton has built all its children, so showing it again needs no more than
    // switching the object on.
    ad->gameObject()->SetActive(false);
    // Cross is still called so that the button exists and the back key is tied to it; showing it
    // later brings back both ways of closing.
    Cross(*root, *panel)->gameObject()->SetActive(false);
}

void ItemInfo(engine::Scene& scene) {
    // The one dialog here with no shade, so the screen behind it stays clear while the item is
    // looked at.
    RectTransform* root = Root(scene, UIManager::kItemInfoDialogTemplate, "ItemInfoDialog", false);
    root->gameObject()->AddComponent<ItemInfoDialog>();
    // A press anywhere outside the body closes it, and so does the back key.
    root->gameObject()->AddComponent<HideOnClickOutsize>();
    // This dialog has no close button to click, so the back key is told to hide the object itself.
    root->gameObject()->AddComponent<engine::BackKeyTarget>()->isHiddenByBackKey = true;
    RectTransform* body = UiBuild::Panel(*root, "Dialog", {0.5f, 0.5f}, 0.0f, 0.0f, 830.0f, 400.0f,
                                         Color::FromBytes(24, 28, 36, 250));
    // A child of the root and not of the body, so the two can be placed independently. It has the
    // body's colour, so they read as one shape.
    RectTransform* arrow = UiBuild::Panel(*root, "Arrow", {0.5f, 0.5f}, 0.0f, 0.0f, 60.0f, 40.0f,
                                          Color::FromBytes(24, 28, 36, 250));
    // With the pivot at the middle of the top edge, the arrow's position is the point where that
    // edge lies, not its centre.
    arrow->pivot = {0.5f, 1.0f};
    RectTransform* layout =
        UiBuild::Node(*body, "Layout", kTop, 0.0f, -40.0f, ItemInfoDialog::kContentWidth, 300.0f);
    // Stacks the children in the order they are created: title, description, sell row, repair row.
    // Their y positions come from the group, so the code below sets sizes alone.
    auto* group = layout->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = 16.0f;
    layout->gameObject()->AddComponent<engine::ContentSizeFitter>();
    RectTransform* title = layout->CreateChild("TitleText");
    // The children of the layout all use kContentWidth, so text and price rows share the same left
    // and right edges.
    title->sizeDelta = {ItemInfoDialog::kContentWidth, 70.0f};
    UiBuild::Label(*title, "", 54, TextAlign::UpperLeft, UiPalette::Title());
    RectTransform* desc = layout->CreateChild("DescriptionText");
    desc->sizeDelta = {ItemInfoDialog::kContentWidth, 100.0f};
    UiBuild::Label(*desc, "", 42, TextAlign::UpperLeft, UiPalette::Body())->lineSpacing = 1.15f;
    // Both rows have the same child names, "Label" and "ValueText", so a value has to be looked up
    // through its row and not by name from the root.
    for (const char* rowName : {"SellSilverCoin", "RepairSilverCoin"}) {
        RectTransform* row = layout->CreateChild(rowName);
        row->sizeDelta = {ItemInfoDialog::kContentWidth, 80.0f};
        // Made into a std::string so that the text is compared; two plain char pointers would
        // compare addresses.
        bool isSell = std::string(rowName) == "SellSilverCoin";
        RectTransform* label = UiBuild::Node(*row, "Label", {0.0f, 0.5f}, 0.0f, 0.0f, 200.0f, 70.0f);
        UiBuild::Label(*label, isSell ? "出售价格" : "维修价格", 42, TextAlign::MiddleLeft,
                       UiPalette::Body());
        // Starts at 210, ten units past the label's width of 200, so the price does not touch its
        // caption.
        RectTransform* value = UiBuild::Node(*row, "ValueText", {0.0f, 0.5f}, 210.0f, 0.0f, 260.0f, 70.0f);
        UiBuild::Label(*value, "", 46, TextAlign::MiddleLeft, UiPalette::Coin());
        // Selling gets no button here: its row shows the price alone, while the repair row can
        // start the repair.
        if (!isSell)
            UiBuild::ButtonNode(*row, "RepairBtn", {1.0f, 0.5f}, 0.0f, 0.0f, 220.0f, 76.0f,
                                UiPalette::Green(), "维修", 42);
    }
}

// Builds a panel with the picture, its play bar and a single button. There is no cross, so the
// back key is tied to that button instead.
void Video(engine::Scene& scene) {
    RectTransform* root = Root(scene, UIManager::kVideoDialogTemplate, "VideoDialog", true);
    root->gameObject()->AddComponent<VideoDialog>();
    RectTransform* panel =
        UiBuild::Panel(*root, "Dialog", {0.5f, 0.5f}, 0.0f, 0.0f, 1500.0f, 1180.0f, UiPalette::Panel());
    RectTransform* title = UiBuild::Node(*panel, "TitleText", kTop, 0.0f, -40.0f, 1300.0f, 90.0f);
    UiBuild::Label(*title, "", 64, TextAlign::MiddleCenter, UiPalette::Title());
    // The clips are recorded from a 2:1 screen; the frame keeps that shape.
    RectTransform* screen = UiBuild::Panel(*panel, "VideoScreen", kTop, 0.0f, -150.0f, 1360.0f, 680.0f,
                                           Color::FromBytes(8, 10, 14));
    auto* player = screen->gameObject()->AddComponent<engine::VideoPlayer>();
    // A lesson repeats while the player watches it.
    player->isLooping = true;
    // On the same object as the VideoPlayer, so the surface that shows the picture and the player
    // of the clip are found together.
    screen->gameObject()->AddComponent<engine::RawImage>();
    // Only shown while a clip has no file.
    RectTransform* clipName = UiBuild::Centered(*screen, "ClipName", 0.0f, 40.0f, 1200.0f, 120.0f);
    UiBuild::Label(*clipName, "", 60, TextAlign::MiddleCenter, Color::FromBytes(150, 160, 176));
    // The play bar runs under the picture, not over it.
    RectTransform* progress = UiBuild::Panel(*screen, "Progress", kBottom, 0.0f, -34.0f, 1360.0f, 16.0f,
                                             Color::FromBytes(50, 56, 66));
    // The fill always spans the whole bar; its visible part is set through fillAmount and not by
    // resizing the rect.
    RectTransform* fill = UiBuild::Fill(*progress, "Fill");
    auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    fillImage->color = UiPalette::HudAccent();
    // fillAmount has an effect for the Filled type, so the type must be set for the bar to show
    // progress. An amount of 0.25 would show a quarter of the 1360 units, 340; the template starts
    // at 0, an empty bar.
    fillImage->type = engine::Image::Type::Filled;
    fillImage->fillAmount = 0.0f;
    // Its one button closes it, once the clip has been watched for the time asked.
    UiBuild::CloseByBackKey(*root, UiBuild::ButtonNode(*panel, "ConfirmBtn", kBottom, 0.0f, 60.0f, 520.0f,
                                                       130.0f, UiPalette::Green(), "我知道了", 50));
}

}  // namespace

// Each builder creates one template under a path constant of UIManager, so the path is written in
// one place for both sides. The builders share the helpers above but no state, so their order does
// not matter. A new dialog needs its own builder and a call here.
void DialogTemplates::Register(engine::Scene& scene) {
    UpTip(scene);
    Notice(scene);
    Confirm(scene);
    ItemInfo(scene);
    Video(scene);
}
