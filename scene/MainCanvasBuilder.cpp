// The root canvas: panels (shown one group at a time), the in-raid HUD anchored to the screen's
// corners so it fits 2:1 and 16:9 alike, and the UI service's own layers above them.
#include "scene/MainCanvasBuilder.h"

#include <functional>
#include <string>

#include "Camera/CanvasController.h"
#include "Tools/Frame/AddService.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/CollectionCabinetPanel/CollectionCabinetPanel.h"
#include "UI/Hud/AmmunitionSelectionList.h"
#include "UI/Hud/BulletSelectionList.h"
#include "UI/LevelUpFacilityPanel/LevelUpFacilityPanel.h"
#include "UI/LoginPanel/LoginPanel.h"
#include "UI/MailDialog/MailDialog.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UIManagerPlayerPrompt.h"
#include "UI/MainCanvas/UiStateReport.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/RankDialog/RankDialog.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/SettingDialog/SettingDialog.h"
#include "UI/SettlementPanel/SettlementPanel.h"
#include "UI/TaskPart/TaskPart.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/DownAndUpButton.h"
#include "UI/Widget/DragAmmunition.h"
#include "UI/Widget/ItemDragService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualJoystick.h"
#include "scene/DialogTemplates.h"
#include "scene/FacilityPanels.h"
#include "scene/FightViewTemplates.h"
#include "scene/InventoryPanels.h"
#include "scene/RaidPanels.h"
#include "scene/RankDialogBuilder.h"
#include "scene/SettingDialogBuilder.h"
#include "scene/ShopTaskPanels.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAlign;
using engine::Vector2;

namespace {

// Anchor points as fractions of the parent, with x to the right and y upwards. Offsets therefore
// run inwards with a minus sign from the right and top edges: the map button sits at (-30, -30)
// from kTopRight, the stick at (30, 20) from kBottomLeft.
constexpr Vector2 kBottomLeft{0.0f, 0.0f};
constexpr Vector2 kBottomRight{1.0f, 0.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kCenter{0.5f, 0.5f};

// The list toggles flip their arrow by a vertical scale of -1, which must turn about their centre.
// The arrow is a chevron of two bars, so it flips with its button (a text would not).
void FlipAboutCentre(RectTransform& node) {
    Vector2 size = node.sizeDelta;
    // Moving the pivot alone would shift the button, so its position is corrected by the same
    // distance. With a pivot of (1, 0) and a size of 130 x 90 the shift is (-65, +45), which is
    // where the centre already was.
    node.anchoredPosition += Vector2{(0.5f - node.pivot.x) * size.x, (0.5f - node.pivot.y) * size.y};
    node.pivot = {0.5f, 0.5f};
    // The button must have a child named "Text"; the result of Find is used unchecked.
    node.Find("Text")->gameObject()->SetActive(false);
    for (int side : {-1, 1}) {
        // The bars stand 14 either side of the centre and slant opposite ways, +40 and -40
        // degrees. Tilted, a bar of length 44 reaches about 17 sideways from its middle, so the
        // two meet and form the chevron.
        RectTransform* bar = UiBuild::Centered(node, side < 0 ? "ArrowLeft" : "ArrowRight",
                                               static_cast<float>(side) * 14.0f, 0.0f, 44.0f, 10.0f);
        bar->rotation = static_cast<float>(-side) * 40.0f;
        auto* image = bar->gameObject()->AddComponent<engine::Image>();
        image->color = Color::FromBytes(240, 240, 240);
        // Touches must reach the button below the bars.
        image->raycastTarget = false;
    }
}

// A node without a Button is passed over silently, so a control that should react needs the
// component before this call.
void OnClick(RectTransform* node, std::function<void()> action) {
    if (auto* b = node->gameObject()->GetComponent<engine::Button>())
        b->onClick.AddListener(std::move(action));
}

// A HUD button: a dark translucent plate with its label.
RectTransform* HudButton(RectTransform& parent, const char* name, Vector2 anchor, float x, float y, float w,
                         float h, const char* label, int fontSize = 48) {
    return UiBuild::ButtonNode(parent, name, anchor, x, y, w, h, UiPalette::HudButton(), label, fontSize);
}

// A HUD button with its label on top and a value line below ("Value").
RectTransform* HudValueButton(RectTransform& parent, const char* name, Vector2 anchor, float x, float y,
                              float w, float h, const char* label, engine::Text** value) {
    // Put together by hand because it carries two texts. The value label goes back through the out
    // parameter, so the caller can keep it and change the number later without searching for it.
    RectTransform* b = UiBuild::Panel(parent, name, anchor, x, y, w, h, UiPalette::HudButton());
    b->gameObject()->AddComponent<engine::Button>();
    RectTransform* text = UiBuild::Node(*b, "Text", kTop, 0.0f, -12.0f, w - 20.0f, h * 0.5f);
    UiBuild::Label(*text, label, 46);
    RectTransform* v = UiBuild::Node(*b, "Value", kBottom, 0.0f, 12.0f, w - 20.0f, h * 0.4f);
    *value = UiBuild::Label(*v, "0", 42, TextAlign::MiddleCenter, UiPalette::HudAccent());
    return b;
}

// Builds the panels under the root and keeps their objects in the MainCanvas. Creation order is
// drawing order, so what is built here starts below the HUD; BuildInventoryServices later lifts
// the facility, cabinet, warehouse, backpack and search panels, in that order, which leaves the
// search view on top of the five.
void BuildPanels(RectTransform& root, MainCanvas& canvas) {
    // Must stay the first child: the panels lie over it, and BuildSharedWidgets places the
    // floating buttons by its index.
    RectTransform* background = UiBuild::Fill(root, "BigBackground");
    auto* bg = background->gameObject()->AddComponent<engine::Image>();
    bg->color = Color::FromBytes(18, 20, 26);
    background->gameObject()->SetActive(false);
    canvas.bigBackground = bg;
    // One tile pool for every grid view on the canvas (the raid panels reuse it).
    InventoryPanels::RegisterTemplates(*root.gameObject()->scene());
    // The check goes by the child's name, so a canvas that already has a pool does not get a
    // second one.
    if (!root.Find("ItemEntityPool")) InventoryPanels::BuildItemEntityPool(root);
    // Takes the common base, so one helper serves panels of different types; it switches the
    // object off and returns it for the canvas to keep.
    auto hidden = [](engine::Component* panel) {
        panel->gameObject()->SetActive(false);
        return panel->gameObject();
    };
    canvas.loginPanel = hidden(InventoryPanels::BuildLoginPanel(root));
    canvas.mainMenuPanel = hidden(InventoryPanels::BuildMainMenuPanel(root));
    // The typed pointers are kept for a moment because the close button needs both panels; only
    // then are the two hidden and stored as objects.
    BackpackPanel* backpack = InventoryPanels::BuildBackpackPanel(root, "BackpackPanel", true);
    SearchPanel* search = InventoryPanels::BuildSearchPanel(root);
    InventoryPanels::BuildSearchCloseBtn(*search, *backpack);
    canvas.backpackPanel = hidden(backpack);
    canvas.searchPanel = hidden(search);
    canvas.settlementPanel = RaidPanels::BuildSettlementPanel(root)->gameObject();
    // The close actions run long after this function has returned, so they copy this pointer. The
    // MainCanvas has to live as long as the buttons that call it.
    MainCanvas* c = &canvas;
    canvas.levelUpFacilityPanel =
        FacilityPanels::BuildLevelUpFacilityPanel(root, [c] { c->HideLevelUpFacilityPanel(); })->gameObject();
    canvas.collectionCabinetPanel = FacilityPanels::BuildCollectionCabinetPanel(root, [c] {
                                        c->HideCollectionCabinetPanel();
                                    })->gameObject();
    canvas.warehousePanel = hidden(InventoryPanels::BuildWarehousePanel(root));
    // The base's warehouse closes beside its extension button.
    RectTransform* warehouse = RectTransform::Of(canvas.warehousePanel.Get());
    // Added here and not in the shared builder because it calls the MainCanvas, which the
    // inventory sample scene does without.
    RectTransform* warehouseClose = UiBuild::ButtonNode(*warehouse, "CloseBtn", kBottomLeft, 470.0f, 25.0f,
                                                        200.0f, 90.0f, UiPalette::Red(), "关闭", 48);
    OnClick(warehouseClose, [c] { c->HideWarehousePanel(); });
    // The back key is tied to the same button, so both ways out go through HideWarehousePanel.
    UiBuild::CloseByBackKey(*warehouse, warehouseClose);
    canvas.chooseWarPanel = RaidPanels::BuildChooseWarPanel(root)->gameObject();

    // The in-raid task view; its close gives the game back.
    TaskPart* task = ShopTaskPanels::BuildTaskPanel(root);
    // Relies on a child named "TotalProgressText" with a Text on it; neither lookup is checked.
    canvas.taskPanelTotalProgressText =
        task->rectTransform()->Find("TotalProgressText")->GetComponent<engine::Text>();
    canvas.taskPanel = task->gameObject();
}

// Where the HUD may stand. The camera keeps the player a sixth of the width from the edge behind it,
// on the row 2 units under the middle; the roles in reach stand between that and the far side, from
// the middle down to 3.8 units under it; the tips slide in from the left over the top fifth and rise
// in the middle. What stays free on every screen shape (2:1, 16:9, 20:9) is the bottom strip, the two
// edge columns and, at the right edge only, the top: the controls keep to those. Canvas units.
constexpr float kMargin = 30.0f;
// The bottom strip ends under the feet of the nearest roles.
constexpr float kBottomStrip = 280.0f;
// Where the player's row crosses the edge columns they are this wide.
constexpr float kEdgeColumn = 300.0f;
// The usual space between neighbours in the edge columns. It also enters derived sizes such as
// toggleW and throwSize, so changing it resizes controls as well as moving them.
constexpr float kGap = 10.0f;
// Translucent enough to see a role that walks under a control.
constexpr Color kFireColor = Color::FromBytes(150, 48, 40, 170);
// Darker and less translucent than at rest (alpha 210 against 170), so the press shows under a
// thumb.
constexpr Color kFirePressedColor = Color::FromBytes(110, 36, 30, 210);

// Lays out the HUD under one full-size node, so the whole of it can be switched by battleUI.
// Positions are chained from constants: a control's offset is worked out from the size of the one
// before it, so a changed width carries through to the rest of its row or column. The objects go
// into MainCanvas fields, and the clicks go to its methods.
void BuildHud(RectTransform& root, MainCanvas& canvas) {
    RectTransform* hud = UiBuild::Fill(root, "BattleUI");
    canvas.battleUI = hud->gameObject();
    MainCanvas* c = &canvas;

    // Left thumb: the stick in the corner, the left fire button above it in the edge column, then heal
    // and repair along the bottom.
    constexpr float stickSize = 360.0f;
    RectTransform* stick =
        UiBuild::Panel(*hud, "Joystick", kBottomLeft, kMargin, 20.0f, stickSize, stickSize, Color::White());
    stick->GetComponent<engine::Image>()->sprite = "Images/UI/摇杆背景";
    RectTransform* knob = UiBuild::Centered(*stick, "Knob", 0.0f, 0.0f, 150.0f, 150.0f);
    auto* knobImage = knob->gameObject()->AddComponent<engine::Image>("Images/UI/摇杆");
    // The knob lets touches through to the plate, which carries the joystick component.
    knobImage->raycastTarget = false;
    auto* joystick = stick->gameObject()->AddComponent<engine::VirtualJoystick>();
    joystick->handle = knob;
    canvas.joystick = joystick;

    // Firing needs the press and the release apart, so these buttons use DownAndUpButton with two
    // events and not the click of a Button. The reference capture is fine because the helper is
    // used only inside this function; the two actions are moved into the events.
    auto fireButton = [&](const char* name, Vector2 anchor, float x, float y, float size,
                          std::function<void()> down, std::function<void()> up) {
        RectTransform* b = UiBuild::Panel(*hud, name, anchor, x, y, size, size, kFireColor);
        RectTransform* text = UiBuild::Fill(*b, "Text");
        UiBuild::Label(*text, "开火", 60);
        auto* press = b->gameObject()->AddComponent<DownAndUpButton>();
        press->onDown.AddListener(std::move(down));
        press->onUp.AddListener(std::move(up));
        // The plate's own image is the one to tint, so its starting colour and defaultColor have
        // to be the same.
        press->imagesToChange.emplace_back(b->gameObject()->GetComponent<engine::Image>());
        press->defaultColor = kFireColor;
        press->pressedColor = kFirePressedColor;
        return b;
    };
    // Starts at 20 + 360 + 20 = 400, clear of the stick, and ends at 640.
    canvas.leftAttackBtn = fireButton(
                               "LeftAttackBtn", kBottomLeft, kMargin, 20.0f + stickSize + 20.0f, 240.0f,
                               [c] { c->PressLeftAttackBtn(); }, [c] { c->UpLeftAttackBtn(); })
                               ->gameObject();

    // One variable serves three buttons in turn, so each label must be stored in the canvas before
    // the next HudValueButton call overwrites it.
    engine::Text* value = nullptr;
    // 30 + 360 + 20 = 410, just right of the stick. The repair button follows at 630 and ends at
    // 830.
    constexpr float bottomButtonX = kMargin + stickSize + 20.0f;
    RectTransform* recover =
        HudValueButton(*hud, "RecoverBtn", kBottomLeft, bottomButtonX, 20.0f, 200.0f, 160.0f, "治疗", &value);
    canvas.recoverText = value;
    OnClick(recover, [c] { c->OnClickRecoverBtn(); });
    canvas.recoverBtn = recover->gameObject();
    RectTransform* repair = HudValueButton(*hud, "RepairArmorBtn", kBottomLeft, bottomButtonX + 220.0f, 20.0f,
                                           200.0f, 160.0f, "修甲", &value);
    canvas.repairArmorText = value;
    OnClick(repair, [c] { c->OnClickRepairArmorBtn(); });
    canvas.repairArmorBtn = repair->gameObject();

    // Right thumb: the fire button in the corner with the clip counter and the bullet in use above it
    // in the edge column; roll, reload, crouch, weapon switch and throwables along the bottom.
    constexpr float fireSize = 300.0f;
    canvas.rightAttackBtn = fireButton(
                                "RightAttackBtn", kBottomRight, -kMargin, 20.0f, fireSize,
                                [c] { c->PressRightAttackBtn(); }, [c] { c->UpRightAttackBtn(); })
                                ->gameObject();
    // The right-hand row is counted leftwards from the screen edge: -(30 + 300 + 20) = -350 for
    // the roll button, then -600 for reload and crouch, -810 for switch and aim, and -1020 for the
    // throwables. Each step is the width of the last control plus 20.
    constexpr float rowX = -(kMargin + fireSize + 20.0f);
    RectTransform* roll = HudButton(*hud, "RollBtn", kBottomRight, rowX, 20.0f, 230.0f, 230.0f, "翻滚", 52);
    // A dark radial cover over the button. With a fill of 0 it hides nothing at first, and it
    // takes no touches, so the button can be pressed whatever the fill is.
    RectTransform* shade = UiBuild::Fill(*roll, "RollBtnShelter");
    auto* shadeImage = shade->gameObject()->AddComponent<engine::Image>();
    shadeImage->color = Color::FromBytes(0, 0, 0, 140);
    shadeImage->type = engine::Image::Type::Filled;
    shadeImage->fillMethod = engine::Image::FillMethod::Radial360;
    shadeImage->fillOrigin = 2;
    shadeImage->raycastTarget = false;
    shadeImage->fillAmount = 0.0f;
    // The cover was added after the label and would darken it; moving the label to the end draws
    // it on top.
    roll->Find("Text")->gameObject()->transform()->SetAsLastSibling();
    canvas.rollBtnShelter = shadeImage;
    OnClick(roll, [c] { c->OnClickRollBtn(); });
    canvas.rollBtn = roll->gameObject();

    constexpr float smallW = 190.0f, smallH = 115.0f;
    // 20 + 115 + 10 = 145 for the upper of the two rows. It ends at 260, inside the bottom strip
    // of 280.
    constexpr float upperY = 20.0f + smallH + kGap;
    constexpr float reloadX = rowX - 230.0f - 20.0f;
    RectTransform* reload =
        HudButton(*hud, "LoadBulletBtn", kBottomRight, reloadX, upperY, smallW, smallH, "换弹");
    OnClick(reload, [c] { c->OnClickLoadBulletBtn(); });
    canvas.loadBulletBtn = reload->gameObject();
    RectTransform* squat = HudButton(*hud, "SquatBtn", kBottomRight, reloadX, 20.0f, smallW, smallH, "蹲下");
    OnClick(squat, [c] { c->OnClickSquatBtn(); });
    canvas.squatBtn = squat->gameObject();
    // -600 - 190 - 20 = -810; the switch button stands in the upper row and the aim button under
    // it.
    constexpr float swapX = reloadX - smallW - 20.0f;
    RectTransform* swap =
        HudButton(*hud, "SwitchWeaponBtn", kBottomRight, swapX, upperY, smallW, smallH, "切枪");
    OnClick(swap, [c] { c->OClickSwitchWeaponBtn(); });
    canvas.switchWeaponBtn = swap->gameObject();
    RectTransform* aim = HudButton(*hud, "AimBtn", kBottomRight, swapX, 20.0f, smallW, smallH, "瞄准");
    // Starts fully transparent and takes no touches, so it changes nothing until its colour is set
    // through aimBtnShelter.
    RectTransform* aimShade = UiBuild::Fill(*aim, "AimBtnShelter");
    auto* aimShadeImage = aimShade->gameObject()->AddComponent<engine::Image>();
    aimShadeImage->color = Color::FromBytes(0, 0, 0, 0);
    aimShadeImage->raycastTarget = false;
    canvas.aimBtnShelter = aimShadeImage;
    OnClick(aim, [c] { c->OnClickAimBtn(); });
    aim->gameObject()->SetActive(false);
    canvas.aimBtn = aim->gameObject();

    // The edge column over the fire button: narrower where the player's row crosses it.
    constexpr float columnW = kEdgeColumn - kMargin;
    // Clip counter on its level background, part of the fire button: its bottom edge 10 over its top.
    RectTransform* level =
        UiBuild::Panel(*RectTransform::Of(canvas.rightAttackBtn.Get()), "BulletLevelBackground", kTopRight,
                       0.0f, 10.0f, fireSize, 80.0f, Color::FromBytes(70, 76, 86, 200));
    // The node hangs from the top right corner of the fire button. With the pivot at its own
    // bottom right, the offset of 10 is measured to its lower edge, so it stands above the button
    // and not over it.
    level->pivot = kBottomRight;
    canvas.bulletLevelBackground = level->GetComponent<engine::Image>();
    canvas.bulletLevelBackground->raycastTarget = false;
    RectTransform* count = UiBuild::Fill(*level, "BulletCountText");
    canvas.bulletCountText = UiBuild::Label(*count, "0/0", 56);

    // The bullet in use; its list toggle and the rule tip sit on it, the list opens beside the column.
    constexpr float usingY = 20.0f + fireSize + 10.0f + 80.0f + kGap;
    // The column continues from here: this plate covers 420 to 530 (20 + 300 + 10 + 80 + 10 =
    // 420), its two small buttons 540 to 630, and the auto-aim button starts at 640. columnW is
    // 300 - 30 = 270.
    RectTransform* using_ = UiBuild::Panel(*hud, "UsingBullet", kBottomRight, -kMargin, usingY, columnW,
                                           110.0f, Color::FromBytes(70, 76, 86, 200));
    RectTransform* icon = UiBuild::Node(*using_, "BulletIcon", {0.0f, 0.5f}, 10.0f, 0.0f, 80.0f, 80.0f);
    auto* iconImage = icon->gameObject()->AddComponent<engine::Image>();
    iconImage->color = Color::FromBytes(255, 255, 255);
    iconImage->raycastTarget = false;
    RectTransform* price =
        UiBuild::Node(*using_, "PriceBackground", {1.0f, 0.5f}, -10.0f, 0.0f, 170.0f, 90.0f);
    price->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(0, 0, 0, 110);
    RectTransform* priceValue = UiBuild::Fill(*price, "ValueText");
    UiBuild::Label(*priceValue, "0", 48, TextAlign::MiddleCenter, UiPalette::Coin());
    // Shares the exact rectangle of the price plate, so only one of the two should be on at a
    // time; the price is on at first.
    RectTransform* special = UiBuild::Node(*using_, "SpecialText", {1.0f, 0.5f}, -10.0f, 0.0f, 170.0f, 90.0f);
    UiBuild::Label(*special, "免费", 40, TextAlign::MiddleCenter, UiPalette::Coin());
    special->gameObject()->SetActive(false);
    canvas.usingBulletObj = using_->gameObject();

    // (270 - 10) / 2 = 130, so the two buttons and their gap fill the column: 130 + 10 + 130 =
    // 270.
    constexpr float toggleW = (columnW - kGap) / 2.0f;
    RectTransform* listToggle = HudButton(*using_, "ShowBulletSelectionListBtn", kBottomRight, 0.0f,
                                          110.0f + kGap, toggleW, 90.0f, "", 48);
    // Called right after the button is made, while it still has the size and pivot the correction
    // is worked out from. The empty label is replaced by the chevron.
    FlipAboutCentre(*listToggle);
    OnClick(listToggle, [c] { c->OnClickShowBulletSelectionListBtn(); });
    canvas.showBulletSelectionListBtn = listToggle->gameObject();
    RectTransform* ruleTip =
        HudButton(*using_, "BulletRuleTipBtn", kBottomLeft, 0.0f, 110.0f + kGap, toggleW, 90.0f, "?", 56);
    OnClick(ruleTip, [c] { c->OnClickBulletRuleTipBtn(); });

    RectTransform* list =
        UiBuild::Node(*using_, "BulletSelectionList", kBottomLeft, -20.0f, 0.0f, 340.0f, 100.0f);
    // Anchored at the plate's lower left corner but held by its own lower right one, so the list
    // stands 20 to the left of the plate and grows upwards as rows are added.
    list->pivot = {1.0f, 0.0f};
    auto* listGroup = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    listGroup->spacing = 6.0f;
    list->gameObject()->AddComponent<engine::ContentSizeFitter>();
    // The row's child names match those of the plate above: "BulletIcon", "PriceBackground" with
    // "ValueText", and "SpecialText". Keep the two sets the same when renaming.
    RectTransform* row = UiBuild::Panel(*list, "BulletSelection", kTopLeft, 0.0f, 0.0f, 340.0f, 90.0f,
                                        Color::FromBytes(70, 76, 86));
    row->gameObject()->AddComponent<engine::Button>();
    RectTransform* rowIcon = UiBuild::Node(*row, "BulletIcon", {0.0f, 0.5f}, 14.0f, 0.0f, 80.0f, 80.0f);
    rowIcon->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
    RectTransform* rowPrice =
        UiBuild::Node(*row, "PriceBackground", {1.0f, 0.5f}, -14.0f, 0.0f, 210.0f, 80.0f);
    rowPrice->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(0, 0, 0, 110);
    UiBuild::Label(*UiBuild::Fill(*rowPrice, "ValueText"), "", 44, TextAlign::MiddleCenter,
                   UiPalette::Coin());
    RectTransform* rowSpecial = UiBuild::Node(*row, "SpecialText", {1.0f, 0.5f}, -14.0f, 0.0f, 210.0f, 80.0f);
    UiBuild::Label(*rowSpecial, "", 42, TextAlign::MiddleCenter, UiPalette::Coin());
    // Added once the row is complete, and the list is switched off last.
    list->gameObject()->AddComponent<BulletSelectionList>();
    list->gameObject()->SetActive(false);
    canvas.bulletSelectionList = list->gameObject();

    // 420 + 110 + 10 + 90 + 10 = 640: above the bullet plate and the two buttons that stand on it.
    constexpr float autoAimY = usingY + 110.0f + kGap + 90.0f + kGap;
    RectTransform* autoAim =
        HudButton(*hud, "AutoAimBtn", kBottomRight, -kMargin, autoAimY, columnW, 95.0f, "开启自瞄", 38);
    autoAim->Find("Text")->sizeDelta = {160.0f, 95.0f};
    RectTransform* adIcon = UiBuild::Panel(*autoAim, "AdIcon", {0.0f, 0.5f}, 14.0f, 0.0f, 80.0f, 56.0f,
                                           Color::FromBytes(250, 250, 250));
    adIcon->GetComponent<engine::Image>()->raycastTarget = false;
    UiBuild::ChildLabel(*adIcon, "Label", "AD", 32, TextAlign::MiddleCenter, Color::FromBytes(40, 40, 40));
    OnClick(autoAim, [c] { c->OnClickAutoAimBtn(); });
    canvas.autoAimBtn = autoAim->gameObject();

    // Throwables: the drag-to-throw control, its list toggle above it and the list above that.
    constexpr float throwSize = kBottomStrip - 20.0f - 60.0f - kGap;
    // -810 - 190 - 20 = -1020. The control is 280 - 20 - 60 - 10 = 190 wide, so the right thumb's
    // row ends 1210 from the screen edge.
    constexpr float throwX = swapX - smallW - 20.0f;
    RectTransform* use = UiBuild::Panel(*hud, "UseAmmunitionBtn", kBottomRight, throwX, 20.0f, throwSize,
                                        throwSize, Color::White());
    use->GetComponent<engine::Image>()->sprite = "Images/UI/投掷物背景";
    // The control is dragged to throw, so it carries DragAmmunition and no Button.
    auto* drag = use->gameObject()->AddComponent<DragAmmunition>();
    RectTransform* dragIcon = UiBuild::Centered(*use, "AmmunitionIcon", 0.0f, 10.0f, 120.0f, 120.0f);
    auto* dragIconImage = dragIcon->gameObject()->AddComponent<engine::Image>();
    dragIconImage->raycastTarget = false;
    drag->ammunitionIcon = dragIconImage;
    RectTransform* dragCount = UiBuild::Node(*use, "CountText", kBottomRight, -10.0f, 6.0f, 90.0f, 56.0f);
    drag->countText = UiBuild::Label(*dragCount, "0", 44, TextAlign::MiddleRight, UiPalette::HudAccent());
    canvas.useAmmunitionBtn = use->gameObject();
    canvas.dragAmmunition = drag;

    // A child of the throw control, so its offset counts from there: 20 + 190 + 10 = 220 on the
    // canvas. With its height of 60 it ends at 280, exactly the top of the bottom strip, which is
    // what throwSize is worked out for.
    RectTransform* throwToggle = HudButton(*use, "ShowAmmunitionListBtn", kBottomRight, 0.0f,
                                           throwSize + kGap, throwSize, 60.0f, "", 44);
    FlipAboutCentre(*throwToggle);
    OnClick(throwToggle, [c] { c->OnClickShowAmmunitionListBtn(); });
    canvas.ShowAmmunitionListBtn = throwToggle->gameObject();
    // Starts 190 + 10 + 60 + 10 = 270 above the control's lower edge, so it clears the toggle.
    RectTransform* throwList = UiBuild::Node(*use, "AmmunitionList", kBottomRight, 0.0f,
                                             throwSize + kGap + 60.0f + kGap, throwSize, 100.0f);
    auto* throwGroup = throwList->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    throwGroup->spacing = 8.0f;
    throwList->gameObject()->AddComponent<engine::ContentSizeFitter>();
    // The first row stands for no throwable and has only a text; the second has the icon, the
    // count and a Button.
    RectTransform* none = UiBuild::Panel(*throwList, "NoneSelection", kTopLeft, 0.0f, 0.0f, throwSize, 100.0f,
                                         UiPalette::HudButton());
    UiBuild::ChildLabel(*none, "Text", "无", 44);
    RectTransform* throwRow = UiBuild::Panel(*throwList, "AmmunitionSelection", kTopLeft, 0.0f, 0.0f,
                                             throwSize, 160.0f, UiPalette::HudButton());
    throwRow->gameObject()->AddComponent<engine::Button>();
    RectTransform* rowAmmo = UiBuild::Centered(*throwRow, "AmmunitionIcon", 0.0f, 0.0f, 130.0f, 130.0f);
    rowAmmo->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
    // Hangs from the icon's lower right corner and sticks out by 20 sideways and 10 down. The row
    // leaves (190 - 130) / 2 = 30 and (160 - 130) / 2 = 15 around the icon, so the plate stays
    // within the row.
    RectTransform* countBg =
        UiBuild::Node(*rowAmmo, "CountBackground", kBottomRight, 20.0f, -10.0f, 80.0f, 50.0f);
    countBg->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(0, 0, 0, 150);
    UiBuild::Label(*UiBuild::Fill(*countBg, "ValueText"), "", 38, TextAlign::MiddleCenter,
                   UiPalette::HudAccent());
    auto* throwListComponent = throwList->gameObject()->AddComponent<AmmunitionSelectionList>();
    throwList->gameObject()->SetActive(false);
    canvas.ammunitionList = throwList->gameObject();

    // Icons by throwable kind, in the order of AmmunitionType (0: none).
    for (const char* kind : {"无", "燃烧瓶", "闪光弹", "手雷", "摔炮", "高爆弹"}) {
        // The position in the list is the kind's number, so the names must keep this order: "手雷"
        // is fourth and lands at index 3. The control and its list get the same entries and so
        // agree on the icons.
        std::string sprite = std::string("Images/UI/投掷物_") + kind;
        drag->ammunitionIconSprites.push_back({sprite, Color::White()});
        throwListComponent->ammunitionIconSprites.push_back({sprite, Color::White()});
    }

    // Level backgrounds from grey (level 1) to red (level 6) and gold for the special level 7.
    const Color levels[7] = {Color::FromBytes(84, 90, 100),  Color::FromBytes(62, 120, 76),
                             Color::FromBytes(52, 98, 160),  Color::FromBytes(116, 70, 160),
                             Color::FromBytes(176, 120, 40), Color::FromBytes(170, 56, 52),
                             Color::FromBytes(150, 130, 60)};
    // Index i holds level i + 1, so level 3 takes levels[2]. The clip counter and the selection
    // list share the colours, which makes a level look the same in both.
    for (size_t i = 0; i < 7; ++i) {
        canvas.bulletLevelBackgroundSprites[i] = {"", levels[i]};
        canvas.bulletSelectionBackgroundSprites[i] = {"", levels[i]};
    }

    // The top of the right edge column, where no tip passes: settings and map, the backpack, then the
    // raid's bullet bill.
    RectTransform* setting = HudButton(*hud, "SettingBtn", kTopRight, -(kMargin + 130.0f + kGap), -kMargin,
                                       130.0f, 110.0f, "设置", 44);
    // The UI service is created after the HUD, so it is looked up at the click and not captured
    // here; without one the click does nothing.
    OnClick(setting, [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowSettingDialog();
    });
    canvas.settingBtn = setting->gameObject();
    RectTransform* map = HudButton(*hud, "MapBtn", kTopRight, -kMargin, -kMargin, 130.0f, 110.0f, "任务", 44);
    OnClick(map, [c] { c->OnClickMapBtn(); });
    canvas.mapBtn = map->gameObject();
    // -(30 + 110 + 10) = -150, below the settings and map buttons, which share the top row: 130 +
    // 10 + 130 = 270, the width of the column.
    constexpr float backpackY = -(kMargin + 110.0f + kGap);
    RectTransform* backpack =
        HudValueButton(*hud, "BackpackBtn", kTopRight, -kMargin, backpackY, columnW, 150.0f, "背包", &value);
    canvas.backpackText = value;
    OnClick(backpack, [c] { c->OnClickBackpackBtn(); });
    canvas.backpackBtn = backpack->gameObject();

    // Begins at -150 - 150 - 10 = -310 and ends at -440.
    RectTransform* bill = UiBuild::Panel(*hud, "ConsumeBulletUI", kTopRight, -kMargin,
                                         backpackY - 150.0f - kGap, columnW, 130.0f, UiPalette::HudButton());
    RectTransform* billLabel = UiBuild::Node(*bill, "Label", kTop, 0.0f, -8.0f, columnW - 20.0f, 56.0f);
    UiBuild::Label(*billLabel, "子弹消耗", 40, TextAlign::MiddleCenter, UiPalette::Body());
    RectTransform* billValue =
        UiBuild::Node(*bill, "BulletCostText", kBottom, 0.0f, 8.0f, columnW - 20.0f, 60.0f);
    canvas.bulletCostText = UiBuild::Label(*billValue, "0", 48, TextAlign::MiddleCenter, UiPalette::Coin());
    canvas.consumeBulletUI = bill->gameObject();

    // The rescue button along the bottom, left of the middle (the right thumb's row reaches further).
    RectTransform* rescue = UiBuild::ButtonNode(*hud, "ResuceBtn", kBottom, -170.0f, 20.0f, 300.0f, 130.0f,
                                                UiPalette::Green(), "救援", 56);
    // On the 2880-wide canvas of a 16:9 screen the button covers 1120 to 1420. The repair button
    // ends at 830 and the throw control begins at 2880 - 1210 = 1670, so it has room on both
    // sides.
    OnClick(rescue, [c] { c->OnClickResuceBtn(); });
    rescue->gameObject()->SetActive(false);
    canvas.resuceBtn = rescue->gameObject();
}

void BuildSharedWidgets(RectTransform& root, MainCanvas& canvas) {
    // A new child starts on top of its siblings, so it has to be moved down. The background was
    // created first and has index 0, which puts this node at 1 and shifts the panels and the HUD
    // up by one.
    RectTransform* buttons = UiBuild::Fill(root, "SearchBtnParent");
    // The floating buttons belong to the world under them: every panel opens over them, only the big
    // background lies below.
    buttons->gameObject()->transform()->SetSiblingIndex(
        canvas.bigBackground->gameObject()->transform()->GetSiblingIndex() + 1);
    canvas.searchBtnParent = buttons;
    // One template floats over containers and buildings alike, so it names what both offer: a look inside.
    RectTransform* search = UiBuild::ButtonNode(*buttons, "SearchBtn", kCenter, 0.0f, 200.0f, 240.0f, 110.0f,
                                                UiPalette::Green(), "查看", 48);
    canvas.searchBtn = search->gameObject();

    RectTransform* bar = UiBuild::Panel(root, "ProgressBar", kBottom, 0.0f, 420.0f, 900.0f, 70.0f,
                                        Color::FromBytes(20, 22, 28, 220));
    // Starts with no width at the bar's left edge, so setting the width makes it grow to the
    // right; 900 is a full bar.
    RectTransform* fill = UiBuild::Node(*bar, "Fill", {0.0f, 0.5f}, 0.0f, 0.0f, 0.0f, 70.0f);
    fill->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(80, 190, 110);
    RectTransform* text = UiBuild::Fill(*bar, "Text");
    UiBuild::Label(*text, "", 44);
    bar->gameObject()->SetActive(false);
    canvas.progressBar = bar->gameObject();

    RectTransform* exit = UiBuild::ButtonNode(root, "ExitSecretSecurityBtn", kTopRight, -40.0f, -40.0f,
                                              240.0f, 110.0f, UiPalette::Red(), "离开", 48);
    exit->gameObject()->SetActive(false);
    canvas.exitSecretSecurityBtn = exit->gameObject();
    MainCanvas* c = &canvas;
    OnClick(exit, [c] { c->OnClickExitSecretSecurityBtn(); });
    // The exit button covers 40 to 280 from the right edge, so -300 leaves a space of 20 between
    // the two.
    RectTransform* warehouse = UiBuild::ButtonNode(root, "WarehouseBtn", kTopRight, -300.0f, -40.0f, 240.0f,
                                                   110.0f, UiPalette::Blue(), "仓库", 48);
    OnClick(warehouse, [c] { c->OnClickWarehouseBtn(); });
    warehouse->gameObject()->SetActive(false);
    canvas.warehouseBtn = warehouse->gameObject();
}

// Builds a full-screen shade with a centred panel and title, and returns the shade, already
// switched off. Switching that one node shows or hides the whole dialog; the content belongs in
// its child "Dialog", which the caller gets with Find.
RectTransform* ShadedDialog(RectTransform& root, const char* name, float w, float h, const char* title) {
    RectTransform* d = UiBuild::Fill(root, name);
    d->gameObject()->AddComponent<engine::Image>()->color = UiPalette::Shade();
    RectTransform* panel = UiBuild::Panel(*d, "Dialog", kCenter, 0.0f, 0.0f, w, h, UiPalette::Panel());
    RectTransform* t = UiBuild::Node(*panel, "TitleText", kTop, 0.0f, -40.0f, w - 200.0f, 90.0f);
    UiBuild::Label(*t, title, 64, TextAlign::MiddleCenter, UiPalette::Title());
    d->gameObject()->SetActive(false);
    return d;
}

// Runs after the panels, the HUD and the inventory dialogs, so these layers are drawn above them.
// Within it the order counts too: the bill lies under the loading view, that under the tutorial,
// and the cut-to panel over them.
void BuildServiceLayers(RectTransform& root, UIManager& ui, engine::Canvas& tipCanvas) {
    ui.settingDialog = SettingDialogBuilder::Build(root)->gameObject();

    RectTransform* bill = ShadedDialog(root, "UsedBulletDialog", 1300.0f, 760.0f, "子弹结算");
    RectTransform* billPanel = bill->Find("Dialog");
    RectTransform* content = UiBuild::Node(*billPanel, "ContentText", kTop, 0.0f, -160.0f, 1100.0f, 220.0f);
    UiBuild::Label(*content, "", 44, TextAlign::UpperLeft, UiPalette::Body());
    RectTransform* consume = UiBuild::Node(*billPanel, "ConsumeBullet", kTop, 0.0f, -400.0f, 1100.0f, 90.0f);
    RectTransform* consumeLabel = UiBuild::Node(*consume, "Label", {0.0f, 0.5f}, 0.0f, 0.0f, 400.0f, 90.0f);
    UiBuild::Label(*consumeLabel, "合计", 48, TextAlign::MiddleLeft, UiPalette::Body());
    RectTransform* priceBg = UiBuild::Panel(*consume, "PriceBackground", {1.0f, 0.5f}, 0.0f, 0.0f, 400.0f,
                                            90.0f, Color::FromBytes(0, 0, 0, 110));
    UiBuild::Label(*UiBuild::Fill(*priceBg, "ValueText"), "0", 52, TextAlign::MiddleCenter,
                   UiPalette::Coin());
    UiBuild::ButtonNode(*billPanel, "FullPriceBtn", kBottom, -270.0f, 50.0f, 440.0f, 130.0f,
                        UiPalette::Yellow(), "全额支付", 50);
    UiBuild::ButtonNode(*billPanel, "HalfPriceBtn", kBottom, 270.0f, 50.0f, 440.0f, 130.0f, UiPalette::Blue(),
                        "半价支付", 50);
    // The bill must be paid one way or the other: the back key does nothing under it.
    UiBuild::CloseByBackKey(*bill, nullptr);
    ui.usedBulletDialog = bill->gameObject();

    RectTransform* loading = UiBuild::Fill(root, "LoadingView");
    loading->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(0, 0, 0, 200);
    RectTransform* icon = UiBuild::Centered(*loading, "LoadingIcon", 0.0f, 60.0f, 140.0f, 140.0f);
    icon->gameObject()->AddComponent<engine::Image>()->color = UiPalette::HudAccent();
    RectTransform* loadingText = UiBuild::Centered(*loading, "Text", 0.0f, -100.0f, 600.0f, 90.0f);
    UiBuild::Label(*loadingText, "加载中", 52);
    loading->gameObject()->SetActive(false);
    ui.loadingView = loading->gameObject();

    // The node itself stays on, and its three parts are switched off one by one. Their order puts
    // the ring over the shade and the hand over the ring.
    RectTransform* tutor = UiBuild::Fill(root, "TutorView");
    RectTransform* shade = UiBuild::Fill(*tutor, "ClickEffectBackground");
    shade->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(0, 0, 0, 120);
    shade->gameObject()->AddComponent<engine::Button>();
    shade->gameObject()->SetActive(false);
    RectTransform* ring = UiBuild::Centered(*tutor, "ClickEffect", 0.0f, 0.0f, 170.0f, 170.0f);
    ring->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(255, 230, 120, 120);
    ring->gameObject()->AddComponent<engine::Button>();
    ring->gameObject()->SetActive(false);
    RectTransform* hand = UiBuild::Centered(*tutor, "Hand", 0.0f, 0.0f, 110.0f, 140.0f);
    auto* handImage = hand->gameObject()->AddComponent<engine::Image>();
    // The hand is drawn over the ring, so it must not take the touch meant for the ring's button.
    handImage->raycastTarget = false;
    hand->gameObject()->SetActive(false);
    ui.tutorView = tutor;
    ui.clickEffectBackgroundRect = shade;
    ui.clickEffectRect = ring;
    ui.handRect = hand;
    ui.hoverHandSprite = {"", Color::FromBytes(255, 240, 220)};
    ui.clickHandSprite = {"", Color::FromBytes(230, 200, 170)};

    // Tall enough for the 2880 x 1620 canvas of a 16:9 screen and narrow enough to be out of sight at
    // 4000 from the centre of a 3200-wide 20:9 one.
    RectTransform* cut = UiBuild::Centered(root, "CutToPanel", -UIManager::kCutToOut, 0.0f, 3600.0f, 2400.0f);
    cut->gameObject()->AddComponent<engine::Image>()->color = Color::FromBytes(8, 8, 10);
    // Waiting at -4000 with a width of 3600, its right edge is at -2200, well past the -1600 where
    // a 3200-wide canvas ends.
    ui.cutToRect = cut;
    ui.upTipCanvas = &tipCanvas;
}

// The canvas keeps its panels as plain objects, while the screens want the component. An empty
// reference, or an object without a T, gives an empty result and no failure.
template <class T>
engine::Ref<T> PanelOf(const engine::Ref<GameObject>& panel) {
    return engine::Ref<T>(panel.Get() ? panel.Get()->GetComponent<T>() : nullptr);
}

// Carries the two dialogs from BuildInventoryServices to Build, because the UI service that keeps
// them does not exist yet when they are made.
struct RootDialogs {
    MailDialog* mail = nullptr;
    RenameDialog* rename = nullptr;
};

// The drag service, the screens' link to the inventory model, the answer to the rules' prompts and the
// game's flow for the inventory screens; the mail and rename dialogs above the panels and the HUD.
RootDialogs BuildInventoryServices(engine::Scene& scene, RectTransform& root, MainCanvas& canvas) {
    // The in-raid backpack and search views open over the HUD, which stays up underneath; so do the
    // base's panels over its stick and floating buttons.
    for (const auto* panel : {&canvas.levelUpFacilityPanel, &canvas.collectionCabinetPanel,
                              &canvas.warehousePanel, &canvas.backpackPanel, &canvas.searchPanel})
        if (GameObject* o = panel->Get()) o->transform()->SetAsLastSibling();
    GameObject* services = scene.CreateObject("InventoryServices");
    AddService<ItemDragService>(*services);
    auto* screens = AddService<InventoryScreens>(*services);
    services->AddComponent<UIManagerPlayerPrompt>();
    RootDialogs dialogs;
    // Built after the panels have been lifted above, so that the two dialogs still open over them.
    dialogs.mail = InventoryPanels::BuildMailDialog(root);
    dialogs.mail->gameObject()->SetActive(false);
    dialogs.rename = InventoryPanels::BuildRenameDialog(root);
    dialogs.rename->gameObject()->SetActive(false);
    // Filled from the objects BuildPanels stored in the canvas, so this function has to run after
    // it.
    screens->backpackPanel = PanelOf<BackpackPanel>(canvas.backpackPanel);
    screens->mainMenuPanel = PanelOf<MainMenuPanel>(canvas.mainMenuPanel);
    screens->searchPanel = PanelOf<SearchPanel>(canvas.searchPanel);
    screens->warehousePanel = PanelOf<WarehousePart>(canvas.warehousePanel);
    return dialogs;
}

}  // namespace

void MainCanvasBuilder::RegisterDialogTemplates(engine::Scene& scene) {
    DialogTemplates::Register(scene);
    FightViewTemplates::Register(scene);
}

// The order of the steps matters. Templates come first; the panels come before the shared widgets,
// which need the background's index; the HUD and those widgets must exist before HideAllBattleUI
// is called; the inventory step then lifts panels over them. The UI service comes after the
// dialogs it is given, and its own layers go on top.
MainCanvasParts MainCanvasBuilder::Build(engine::Scene& scene) {
    RegisterDialogTemplates(scene);
    GameObject* holder = scene.CreateObject("MainCanvas");
    auto* canvasComponent = holder->AddComponent<engine::Canvas>();
    canvasComponent->sortingOrder = 10;
    RectTransform& root = canvasComponent->Root();

    GameObject* tipHolder = scene.CreateObject("UpTipCanvas");
    auto* tipCanvas = tipHolder->AddComponent<engine::Canvas>();
    // 50 against the main canvas's 10 puts the tips over everything on the main canvas, whatever
    // the sibling order there.
    tipCanvas->sortingOrder = 50;
    tipCanvas->Root();
    // Dialogs are placed on the main canvas, so it is the active canvas too.
    auto* fitting = holder->AddComponent<CanvasController>();
    fitting->mainCanvas = engine::Ref<engine::Canvas>(canvasComponent);
    fitting->activeCanvas = engine::Ref<engine::Canvas>(canvasComponent);
    fitting->tipCanvas = engine::Ref<engine::Canvas>(tipCanvas);

    auto* canvas = AddService<MainCanvas>(*holder);
    BuildPanels(root, *canvas);
    BuildHud(root, *canvas);
    BuildSharedWidgets(root, *canvas);
    // BuildHud leaves most of its controls switched on, so they are put away here before the first
    // screen is shown.
    canvas->HideAllBattleUI();
    RootDialogs dialogs = BuildInventoryServices(scene, root, *canvas);

    GameObject* service = scene.CreateObject("UIManager");
    auto* ui = AddService<UIManager>(*service);
    // Set before BuildServiceLayers, which fills in the rest of the same service: dialogs, loading
    // view, tutorial parts and the cut-to panel.
    ui->mainCanvas = &root;
    ui->activeCanvas = &root;
    ui->mailDialog = dialogs.mail;
    ui->renameDialog = dialogs.rename;
    BuildServiceLayers(root, *ui, *tipCanvas);
    // The last child added to the root here, so the rank dialog is drawn above the layers built
    // before it.
    ui->rankDialog = RankDialogBuilder::Build(root)->gameObject();
    service->AddComponent<UiStateReport>();
    return {canvas, ui};
}
