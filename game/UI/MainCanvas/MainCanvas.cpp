// Root screen and in-raid HUD. The HUD rewrites its texts only when their value changed; the rescue
// button and the roll shade follow the player every frame.
#include "UI/MainCanvas/MainCanvas.h"

#include <algorithm>
#include <cmath>

#include "Battle/BattleManager.h"
#include "DataConfig/WeaponConfig.h"
#include "Grid/WeaponPropertyData.h"
#include "Inventory/GameDataStorage.h"
#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "Raid/RaidEvents.h"
#include "Role/Control/PlayerControl.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/NumberFormat.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/CollectionCabinetPanel/CollectionCabinetPanel.h"
#include "UI/Hud/AmmunitionSelectionList.h"
#include "UI/Hud/BulletSelectionList.h"
#include "UI/LevelUpFacilityPanel/LevelUpFacilityPanel.h"
#include "UI/LoginPanel/LoginPanel.h"
#include "UI/MainCanvas/ButtonConfig.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/SettlementPanel/SettlementPanel.h"
#include "UI/TaskPart/TaskPart.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/DragAmmunition.h"
#include "UI/Widget/PanelShownEvents.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

using engine::GameObject;
using engine::RectTransform;

namespace {

// Shown word for word by OnClickBulletRuleTipBtn. The percentages are plain text that nothing
// reads back, so a change to the damage rules has to be repeated here by hand.
constexpr const char* kBulletRuleText =
    "护甲等级等于子弹等级时，对护甲造成100%护甲伤害，对身体造成50%"
    "伤害。护甲等级高于子弹等级，则子弹必须要打穿护甲才能"
    "对身体造成伤害。我方护甲比地方子弹大1，则受到100%护甲伤害，然后为90%、70%、50%、30%"
    "。子弹高于护甲等级1级，对身体造成"
    "75%伤害。子弹高于护甲等级2级及以上，对身体造成100%伤害。护甲耐久归零，则相当于护甲等级0。";
constexpr const char* kAutoAimText =
    "自瞄功能：将原本的只能朝前射击改为朝最近的敌人的方向进行射击，且爆头率+30%，散射角-10°（最高100%"
    "爆头率、3°散射角）。";

// Reads the object's own switch, not its visibility: a panel that is on under a hidden parent
// still counts as shown. OpenPanels asks activeInHierarchy instead, where real visibility matters.
bool IsShown(const engine::Ref<GameObject>& o) {
    GameObject* g = o.Get();
    return g && g->activeSelf();
}

void Show(const engine::Ref<GameObject>& o, bool isShown) {
    UiNodes::SetActive(o.Get(), isShown);
}

// The panel script on a panel object; null while the object is a bare frame.
template <class T>
T* PanelOf(const engine::Ref<GameObject>& o) {
    GameObject* g = o.Get();
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace

// ---- the player's role, read where the HUD needs it; a raid without one reads as empty ----

GameObject* MainCanvas::PlayerRole() {
    // The role is looked up on each call and not kept, so a role replaced or removed between raids
    // is noticed at once. The helpers below build on this null and pass it on, which lets their
    // callers test a single pointer.
    GameManager* game = GameManager::Instance();
    return game ? game->MainPlayerRole() : nullptr;
}

RoleProperty* MainCanvas::PlayerProperty() {
    GameObject* role = PlayerRole();
    return role ? role->GetComponent<RoleProperty>() : nullptr;
}

RoleController* MainCanvas::PlayerController() {
    GameObject* role = PlayerRole();
    return role ? role->GetComponent<RoleController>() : nullptr;
}

PlayerControl* MainCanvas::PlayerInput() {
    GameObject* role = PlayerRole();
    return role ? role->GetComponent<PlayerControl>() : nullptr;
}

// Null has several causes: no player, no weapon data on the role, no config manager, or no record
// for the weapon id. Callers can't tell them apart and treat them alike as no usable weapon.
const WeaponConfig* MainCanvas::PlayerWeapon() {
    RoleProperty* property = PlayerProperty();
    DataConfigManager* config = DataConfigManager::Instance();
    if (!property || !property->weaponPropertyData || !config) return nullptr;
    return config->GetWeaponConfig(property->weaponPropertyData->weaponId);
}

// The sabre (军刀) is ruled out by type and a gun without a record by the last test. A true result
// therefore also means that PlayerWeapon() is not null, which RenderUsingBullet relies on when it
// reads the record.
bool MainCanvas::IsPlayerGunInHand() {
    RoleProperty* property = PlayerProperty();
    return property && property->weaponType != WeaponType::军刀 && PlayerWeapon();
}

// The player role is handed on unchecked. RefreshHudAfterFrame asks only after it has found the
// player's RoleProperty, so the role exists by then; a new caller should make sure of the same.
bool MainCanvas::IsTeammateRescuable() {
    GameManager* game = GameManager::Instance();
    BattleManager* battle = BattleManager::Instance();
    GameObject* teammate = game ? game->TeammateRole() : nullptr;
    return teammate && battle && battle->IsCanRescue(PlayerRole(), teammate);
}

void MainCanvas::Awake() {
    if (GameObject* panel = taskPanel.Get())
        if (GameObject* close = UiNodes::Object(panel, "CloseBtn"))
            if (auto* b = close->GetComponent<engine::Button>())
                b->onClick.AddListener([this] { HideTaskPanel(); });
    // The raid's news redraws its controls.
    if (RaidEvents* raid = RaidEvents::Of(gameObject()->scene())) {
        // The handlers capture the bare this pointer and are registered with this as owner.
        // OnDestroy removes them by that owner, so an event added here needs its RemoveAll there
        // too.
        raid->armorChanged.Add(this, "RefreshArmorRepairBtn", [this] { RefreshArmorRepairBtn(); });
        raid->recoverChanged.Add(this, "RefreshRecoverBtn", [this] { RefreshRecoverBtn(); });
        raid->usingBulletChanged.Add(this, "RenderUsingBullet", [this] { RenderUsingBullet(); });
        raid->autoAimChanged.Add(this, "RenderAutoAimBtn", [this] { RenderAutoAimBtn(); });
        raid->throwablesChanged.Add(this, "RefreshDragAmmunition", [this](bool isCountChanged) {
            RefreshDragAmmunition();
            // Without a count change only the drag widget and the selected kind need redrawing.
            // The selection list is rebuilt just when the counts moved.
            if (!isCountChanged) return;
            RenderUseAmmunitionBtn();
            GameObject* list = ammunitionList.Get();
            if (auto* selection = list ? list->GetComponent<AmmunitionSelectionList>() : nullptr)
                selection->RenderAmmunitionSelectionList();
        });
    }
}

// The search button in the scene serves only as the pattern GetSearchBtn clones from, so it is
// switched off whenever the canvas is enabled.
void MainCanvas::OnEnable() {
    HideAllTemplates();
}

void MainCanvas::Start() {
    // The HUD gives way to the screens as they are shown and hidden; the panels' state before this
    // start is taken once here.
    for (ObjectRef* panel : CoveringPanels()) {
        GameObject* object = panel->Get();
        if (!object) continue;
        // An events component already on the panel is reused, so other listeners on it keep
        // working and the panel doesn't end up with two.
        auto* events = object->GetComponent<PanelShownEvents>();
        if (!events) events = object->AddComponent<PanelShownEvents>();
        events->shownChanged.Add(this, "RefreshBattleUICover", [this](bool) { RefreshBattleUICover(); });
        // A copy of the reference is kept, not the pointer from CoveringPanels: the rank dialog's
        // field belongs to UIManager, which may be gone when OnDestroy unsubscribes.
        listenedPanels.push_back(*panel);
    }
    RefreshBattleUICover();
}

// The subscribed handlers hold a bare this, so they have to be taken off the raid events and the
// panels before the canvas goes; a later event would otherwise call into a dead object.
void MainCanvas::OnDestroy() {
    if (auto* raid = gameObject()->scene()->GameServices().Find<RaidEvents>()) {
        raid->armorChanged.RemoveAll(this);
        raid->recoverChanged.RemoveAll(this);
        raid->usingBulletChanged.RemoveAll(this);
        raid->autoAimChanged.RemoveAll(this);
        raid->throwablesChanged.RemoveAll(this);
    }
    // The panels listened to at start, even one whose owner is gone by now.
    for (const ObjectRef& panel : listenedPanels)
        if (GameObject* object = panel.Get())
            if (auto* events = object->GetComponent<PanelShownEvents>()) events->shownChanged.RemoveAll(this);
    listenedPanels.clear();
}

void MainCanvas::LateUpdate() {
    RefreshHudAfterFrame();
    CheckPanelShowBigBackground();
}

// The list is built anew on each call because the rank dialog joins it only while a UIManager
// exists. The pointers lead to live fields of this canvas and of UIManager, so use them at once
// and don't store them.
std::vector<MainCanvas::ObjectRef*> MainCanvas::CoveringPanels() {
    // The backpack and search views lie over the big background like the menus, so the raid's controls
    // give way to them too. The base's panels open over the stick, which stays up for walking out of
    // their areas.
    std::vector<ObjectRef*> panels{&loginPanel, &mainMenuPanel, &settlementPanel, &chooseWarPanel,
                                   &taskPanel,  &backpackPanel, &searchPanel};
    // The rank dialog fills the screen like a panel.
    if (UIManager* ui = UIManager::Instance()) panels.push_back(&ui->rankDialog);
    return panels;
}

// The state is worked out from the whole list and not from the flag an event carries. When one
// panel closes and another opens in the same call, the last event leaves the right result whatever
// the order.
void MainCanvas::RefreshBattleUICover() {
    GameObject* hud = battleUI.Get();
    if (!hud) return;
    bool isScreenOverHud = false;
    for (ObjectRef* panel : CoveringPanels())
        if (IsShown(*panel)) isScreenOverHud = true;
    // Equal values mean the root is in the wrong state: a HUD that is on (true) under an open
    // screen (true) is switched off, and one that is off (false) with no screen (false) is
    // switched on. Unequal values need no call.
    if (hud->activeSelf() == isScreenOverHud) hud->SetActive(!isScreenOverHud);
}

// This runs from LateUpdate and has the last word on the background, so a panel that needs it must
// be in this list; switching the image on elsewhere lasts only until the next check. The search
// view is covered through the backpack panel that ShowSearchPanel opens with it.
void MainCanvas::CheckPanelShowBigBackground() {
    engine::Image* background = bigBackground.Get();
    if (!background) return;
    bool isMenuShown = false;
    for (const ObjectRef* panel : {&mainMenuPanel, &backpackPanel, &settlementPanel, &chooseWarPanel})
        if (engine::GameObject* object = panel->Get(); object && object->activeSelf()) isMenuShown = true;
    if (background->gameObject()->activeSelf() != isMenuShown)
        background->gameObject()->SetActive(isMenuShown);
}

// ---- Panel switches ----

void MainCanvas::ShowLoginPanel() {
    Show(loginPanel, true);
    if (auto* panel = PanelOf<LoginPanel>(loginPanel)) panel->RenderLoginPanel();
}

void MainCanvas::HideLoginPanel() {
    Show(loginPanel, false);
}

void MainCanvas::ShowMainMenuPanel() {
    // Coming back from the training room or a settlement: the raid's controls go with the raid.
    HideAllBattleUI();
    Show(mainMenuPanel, true);
    if (auto* panel = PanelOf<MainMenuPanel>(mainMenuPanel)) panel->RenderMainManuPanel();
    // Switched on right here so that the menu has its background without waiting for the check in
    // LateUpdate, which then keeps it on while the menu is open.
    if (engine::Image* b = bigBackground.Get()) b->gameObject()->SetActive(true);
}

// The task, backpack and search views form one exclusive group, and the Show methods of the group
// clear it first. Only the objects are switched here: the pause that goes with the task view is
// ended by HideTaskPanel, not by this.
void MainCanvas::HideAllBattlePanel() {
    Show(taskPanel, false);
    Show(backpackPanel, false);
    // The search view stands beside the backpack panel and goes with it.
    Show(searchPanel, false);
}

// The backpack panel serves both views. Here it is opened with its search part on and the separate
// search panel beside it; ShowBackpackPanel opens the same panel with both off.
void MainCanvas::ShowSearchPanel() {
    HideAllBattlePanel();
    Show(backpackPanel, true);
    if (auto* panel = PanelOf<BackpackPanel>(backpackPanel)) {
        panel->ShowSearchPanel();
        panel->SetToAppearPos();
        panel->RenderBackpackPanel();
        panel->RefreshThisGameEarning();
    }
    Show(searchPanel, true);
    if (engine::Image* b = bigBackground.Get()) b->gameObject()->SetActive(true);
}

void MainCanvas::ShowBackpackPanel() {
    HideAllBattlePanel();
    Show(backpackPanel, true);
    if (auto* panel = PanelOf<BackpackPanel>(backpackPanel)) {
        panel->HideSearchPanel();
        panel->SetToAppearPos();
        panel->RenderBackpackPanel();
        panel->RefreshThisGameEarning();
    }
    Show(searchPanel, false);
    if (engine::Image* b = bigBackground.Get()) b->gameObject()->SetActive(true);
}

void MainCanvas::ShowSettlementPanel() {
    Show(settlementPanel, true);
    if (GameObject* o = settlementPanel.Get())
        if (auto* panel = o->GetComponent<SettlementPanel>()) {
            panel->RenderSettlementPanel();
            panel->OnSettlementBooked();
        }
    if (engine::Image* b = bigBackground.Get()) b->gameObject()->SetActive(true);
}

void MainCanvas::ShowTaskPanel() {
    HideAllBattlePanel();
    Show(taskPanel, true);
    if (GameObject* o = taskPanel.Get())
        if (auto* part = o->GetComponent<TaskPart>()) part->RenderTaskPart();
    // Without a LocalStorage the progress stays 0 and the text reads 0% instead of keeping an old
    // value.
    float progress = 0.0f;
    if (LocalStorage* storage = LocalStorage::Instance())
        progress = storage->taskDataList.GetTotalTaskProgress();
    // The progress is a fraction that is scaled and rounded to the nearest whole percent: 0.456
    // becomes 45.6 and is shown as 46%.
    UiNodes::SetText(taskPanelTotalProgressText.Get(),
                     "总进度:" + std::to_string(std::lround(progress * 100.0f)) + "%");
}

void MainCanvas::HideTaskPanel() {
    // The map button paused the game when it opened the view.
    Show(taskPanel, false);
    if (GameManager* game = GameManager::Instance()) game->ResumeGame();
}

void MainCanvas::ShowChooseWarPanel() {
    Show(chooseWarPanel, true);
    if (GameObject* o = chooseWarPanel.Get())
        if (auto* panel = o->GetComponent<ChooseWarPanel>()) panel->RenderChooseWarPanel();
}

// The three base panels form their own exclusive group, and each of their Show methods clears it
// first. They are not in CoveringPanels, so opening one leaves the HUD root as it is.
void MainCanvas::HideAllSecretSecurityPanel() {
    HideLevelUpFacilityPanel();
    HideCollectionCabinetPanel();
    HideWarehousePanel();
}

// The int is cast straight to FacilityType, so the caller has to pass the number of an existing
// facility.
void MainCanvas::ShowLevelUpFacilityPanel(int facilityType) {
    HideAllSecretSecurityPanel();
    Show(levelUpFacilityPanel, true);
    if (auto* panel = PanelOf<LevelUpFacilityPanel>(levelUpFacilityPanel))
        panel->Init(static_cast<FacilityType>(facilityType));
}

void MainCanvas::ShowCollectionCabinetPanel() {
    HideAllSecretSecurityPanel();
    Show(collectionCabinetPanel, true);
    if (auto* panel = PanelOf<CollectionCabinetPanel>(collectionCabinetPanel))
        panel->RenderCollectionCabinetPanel();
}

void MainCanvas::ShowWarehousePanel() {
    HideAllSecretSecurityPanel();
    Show(warehousePanel, true);
    if (auto* panel = PanelOf<WarehousePart>(warehousePanel)) panel->RenderWarehousePart();
}

void MainCanvas::HideLevelUpFacilityPanel() {
    Show(levelUpFacilityPanel, false);
}

void MainCanvas::HideCollectionCabinetPanel() {
    Show(collectionCabinetPanel, false);
}

void MainCanvas::HideWarehousePanel() {
    Show(warehousePanel, false);
}

// The base is walked like a raid map, so its buttons come with the stick.
void MainCanvas::ShowAllSecretSecurityUI() {
    Show(exitSecretSecurityBtn, true);
    Show(warehouseBtn, true);
    if (joystick) joystick->gameObject()->SetActive(true);
}

// The stick is shared with the raid's controls and goes off here too. When the base is left for a
// raid, ShowAllBattleUI has to run after this, or the raid starts without a stick.
void MainCanvas::HideAllSecretSecurityUI() {
    Show(exitSecretSecurityBtn, false);
    Show(warehouseBtn, false);
    if (joystick) joystick->gameObject()->SetActive(false);
}

void MainCanvas::OnClickWarehouseBtn() {
    ShowWarehousePanel();
}

void MainCanvas::OnClickExitSecretSecurityBtn() {
    if (GameManager* gameManager = GameManager::Instance())
        gameManager->EnterNextGameState(GameState::mainMenu);
}

// The share is the current value over the maximum, held between 0 and 1, and it sets the width of
// Fill against the bar's own width. With 3 of 4 on a bar 200 wide the share is 0.75 and Fill
// becomes 150 wide; 5 of 4 stays at the full 200.
void MainCanvas::ShowProgressBar(float currentValue, float maxValue, std::string text) {
    GameObject* bar = progressBar.Get();
    if (!bar) return;
    bar->SetActive(true);
    // No time to stand (a maximum of 0 or less) draws an empty bar rather than a NaN width.
    float share = maxValue > 0.0f ? std::clamp(currentValue / maxValue, 0.0f, 1.0f) : 0.0f;
    if (RectTransform* fill = UiNodes::Rect(bar, "Fill"))
        fill->SetSizeWithCurrentAnchors(true, share * RectTransform::Of(bar)->Size().x);
    UiNodes::SetText(UiNodes::TextAt(bar, "Text"), std::move(text));
}

void MainCanvas::HideProgressBar() {
    Show(progressBar, false);
}

// An inactive button in the pool counts as free, so a caller gives its button back by deactivating
// it. The result is null when a new button is needed and the scene, the template or the parent is
// absent.
GameObject* MainCanvas::GetSearchBtn() {
    GameObject* found = nullptr;
    for (auto& b : searchBtnPool)
        if (GameObject* o = b.Get(); o && !o->activeSelf()) {
            found = o;
            break;
        }
    if (!found) {
        engine::Scene* scene = engine::Scene::Current();
        GameObject* templateButton = searchBtn.Get();
        if (!scene || !templateButton || !searchBtnParent) return nullptr;
        found = scene->Instantiate(*templateButton, searchBtnParent->gameObject()->transform());
        // The pool grows to the largest number of buttons in use at once and is not shrunk here.
        // An entry whose object is gone reads as null and is passed over by the search above.
        searchBtnPool.emplace_back(found);
    }
    // The button has to be active before the breathing starts, because BreathRoutine ends at once
    // on a target that is not active in the hierarchy.
    found->SetActive(true);
    BreathRect(found);
    return found;
}

// The routine runs on the canvas and not on the target, so it doesn't stop by itself when the
// target is hidden or destroyed; BreathRoutine checks for both.
void MainCanvas::BreathRect(GameObject* target) {
    StartRoutine(BreathRoutine(target));
}

// The target is taken as a Ref by value, so the coroutine keeps its own copy across frames and can
// see that the object is gone. A raw pointer would dangle after a co_await.
engine::Routine MainCanvas::BreathRoutine(engine::Ref<GameObject> target) {
    const engine::Vector2 normal{1.0f, 1.0f};
    const engine::Vector2 big{1.2f, 1.2f};
    GameObject* o = target.Get();
    if (!o || !o->activeInHierarchy()) co_return;
    // An earlier run may have ended slightly above the normal size, since it stops without a last
    // reset, so a new run begins by restoring the scale.
    RectTransform::Of(o)->localScale = normal;
    float t = 0.0f;
    bool isGrowing = true;
    while (true) {
        co_await engine::NextFrame();
        o = target.Get();
        if (!o) co_return;
        RectTransform* r = RectTransform::Of(o);
        if (isGrowing) {
            // Growing takes 0.6 seconds and shrinking 1 second, about 1.6 seconds a cycle. After
            // 0.3 seconds of growing t is 0.5 and the scale 1.1; the shrink needs 0.5 seconds to
            // come back to that same 1.1.
            t += engine::Time::deltaTime() / 0.6f;
            if (t < 1.0f) {
                r->localScale = normal + (big - normal) * t;
            } else {
                t = 0.0f;
                r->localScale = big;
                isGrowing = false;
            }
        } else {
            t += engine::Time::deltaTime();
            if (t < 1.0f) {
                r->localScale = big + (normal - big) * t;
            } else {
                // A hidden target is noticed only here, at the end of a shrink, so the routine may
                // go on scaling it for up to about one cycle after it was hidden.
                if (!o->activeInHierarchy()) co_return;
                t = 0.0f;
                r->localScale = normal;
                isGrowing = true;
            }
        }
    }
}

void MainCanvas::HideAllTemplates() {
    Show(searchBtn, false);
}

// A panel is listed under its object's name and only when its parents are active too, so one that
// is switched on beneath a hidden parent is left out.
std::vector<std::string> MainCanvas::OpenPanels() const {
    std::vector<std::string> open;
    auto note = [&open](const ObjectRef& p) {
        if (GameObject* o = p.Get(); o && o->activeInHierarchy()) open.push_back(o->name);
    };
    for (const ObjectRef* p :
         {&loginPanel, &mainMenuPanel, &searchPanel, &backpackPanel, &settlementPanel, &levelUpFacilityPanel,
          &collectionCabinetPanel, &warehousePanel, &chooseWarPanel, &taskPanel, &ammunitionList,
          &bulletSelectionList, &progressBar})
        note(*p);
    // The HUD is judged by the right attack button and not by its root: the root may be active
    // while HideAllBattleUI has switched the controls off, and then there is no HUD to report.
    if (GameObject* fire = rightAttackBtn.Get(); fire && fire->activeInHierarchy())
        open.emplace_back("BattleUI");
    return open;
}

// ---- HUD: refresh after every frame ----

void MainCanvas::RefreshHudAfterFrame() {
    GameManager* game = GameManager::Instance();
    RoleProperty* property = PlayerProperty();
    // Without a player role the method stops here, and the counters, the rescue button and the
    // roll shade keep their last state.
    if (!property || !game) return;
    if (game->gameState() == GameState::battle || game->IsInTrainingRoom()) {
        int count = property->bulletCount;
        int capacity = property->clipCapacity;
        // The remembered values start at 99999999, so the first real count differs and gets drawn.
        // The capacity is compared as well, because a weapon change can alter it while the count
        // stays equal.
        if (count != lastBulletCount || capacity != lastClipCapacity) {
            lastBulletCount = count;
            lastClipCapacity = capacity;
            UiNodes::SetText(bulletCountText.Get(), std::to_string(count) + "/" + std::to_string(capacity));
        }
        if (game->bulletLevel() != lastBulletLevel) {
            // The new level has to be stored before the call: RenderBulletLevelBackground draws
            // from lastBulletLevel and doesn't ask the game. The field starts at 0, so a first
            // level of 1 or more is drawn.
            lastBulletLevel = game->bulletLevel();
            RenderBulletLevelBackground();
        }
        if (game->bulletCost() != lastBulletCost) {
            lastBulletCost = game->bulletCost();
            UiNodes::SetText(bulletCostText.Get(),
                             NumberFormat::NumberToDigitBit(static_cast<float>(lastBulletCost), 1));
        }
    }
    if (GameObject* rescue = resuceBtn.Get()) {
        bool isShown = IsTeammateRescuable();
        bool wasShown = rescue->activeSelf();
        if (isShown != wasShown) rescue->SetActive(isShown);
        // Breathing starts only on the change from hidden to shown. Starting it whenever the
        // button is shown would add another routine each frame, all of them scaling the same
        // object.
        if (isShown && !wasShown) BreathRect(rescue);
    }
    RoleController* controller = PlayerController();
    if (engine::Image* shade = rollBtnShelter.Get(); shade && controller) {
        float cooldown = controller->locomotion.rollCooldown;
        // The shade covers the share of the cooldown that the timer holds: 1.5 of 2 seconds fills
        // 0.75. A cooldown of 0 gives an empty shade and avoids the division.
        shade->SetFillAmount(cooldown > 0.0f ? controller->locomotion.rollCooldownTimer / cooldown : 0.0f);
    }
}

// ---- HUD: buttons ----

void MainCanvas::PressLeftAttackBtn() {
    // This is a held state, not a single shot: the flag stays set until UpLeftAttackBtn clears it,
    // so the button needs both its press and its release event connected. The right button works
    // the same way.
    if (auto* input = PlayerInput()) input->isPressAttackLeft = true;
}
void MainCanvas::UpLeftAttackBtn() {
    if (auto* input = PlayerInput()) input->isPressAttackLeft = false;
}
void MainCanvas::PressRightAttackBtn() {
    if (auto* input = PlayerInput()) input->isPressAttackRight = true;
}
void MainCanvas::UpRightAttackBtn() {
    if (auto* input = PlayerInput()) input->isPressAttackRight = false;
}
void MainCanvas::OnClickRollBtn() {
    if (auto* controller = PlayerController()) controller->Roll();
}
void MainCanvas::OnClickLoadBulletBtn() {
    if (auto* controller = PlayerController()) controller->StartLoadBullet();
}
void MainCanvas::OnClickAimBtn() {
    if (auto* controller = PlayerController()) controller->StartAimingOrStopAiming();
}
void MainCanvas::OnClickSquatBtn() {
    if (auto* controller = PlayerController()) controller->SquatOrStopSquat();
}
void MainCanvas::OnClickRecoverBtn() {
    if (auto* input = PlayerInput()) input->TryRecover();
}
void MainCanvas::OnClickRepairArmorBtn() {
    if (auto* input = PlayerInput()) input->TryRepairArmor();
}
void MainCanvas::OnClickResuceBtn() {
    if (auto* input = PlayerInput()) input->TryRescue();
}
void MainCanvas::OClickSwitchWeaponBtn() {
    if (GameManager* game = GameManager::Instance()) game->SwitchWeapon();
}

void MainCanvas::OnClickBackpackBtn() {
    // The armor is synchronised before the panel opens, because ShowBackpackPanel draws the
    // backpack straight away.
    if (GameManager* game = GameManager::Instance()) game->SynArmor();
    ShowBackpackPanel();
}

// The pause belongs to this button and not to ShowTaskPanel. HideTaskPanel ends it, so the view
// should be closed through that method and not by switching the object off.
void MainCanvas::OnClickMapBtn() {
    ShowTaskPanel();
    if (GameManager* game = GameManager::Instance()) game->PauseGame();
}

void MainCanvas::OnClickShowAmmunitionListBtn() {
    if (GameObject* list = ammunitionList.Get()) {
        list->SetActive(!list->activeSelf());
        if (auto* l = list->GetComponent<AmmunitionSelectionList>()) l->RenderAmmunitionSelectionList();
    }
    // This has to follow the toggle, since the direction of the arrow is read from whether the
    // list is now shown.
    RenderUseAmmunitionBtn();
}

void MainCanvas::OnClickShowBulletSelectionListBtn() {
    if (GameObject* list = bulletSelectionList.Get()) {
        list->SetActive(!list->activeSelf());
        if (auto* l = list->GetComponent<BulletSelectionList>()) l->RenderBulletSelectionList();
    }
    // Besides the bullet widget this turns the list's arrow, so it has to run after the toggle
    // above.
    RenderUsingBullet();
}

void MainCanvas::OnClickBulletRuleTipBtn() {
    UIManager* ui = UIManager::Instance();
    // Leaving before the pause matters: with no dialog on screen there would be no button to
    // resume the game.
    if (!ui) return;
    // Both callbacks resume the game, so the pause set after this call ends whichever of the two
    // runs.
    ui->ShowNoticeDialog(
        "子弹和伤害机制", kBulletRuleText, "我知道了",
        [] {
            if (GameManager* game = GameManager::Instance()) game->ResumeGame();
        },
        true,
        [] {
            if (GameManager* game = GameManager::Instance()) game->ResumeGame();
        },
        1600.0f);
    if (GameManager* game = GameManager::Instance()) game->PauseGame();
}

// There are three ways through. In the training room or after the ad the button simply toggles;
// otherwise turning auto-aim on goes through the ad dialog, while turning it off is free.
void MainCanvas::OnClickAutoAimBtn() {
    GameManager* game = GameManager::Instance();
    RoleController* player = PlayerController();
    if (!player || !game) return;
    if (game->IsInTrainingRoom() || game->isWatchedAutoAimAd()) {
        if (player->locomotion.isAutoAiming)
            player->StopAutoAiming();
        else
            player->StartAutoAiming();
        // The state is read back from the role after the switch, so what the game notes is what
        // the role really does, even if a start or stop had no effect.
        game->NoteAutoAimSwitched(player->locomotion.isAutoAiming);
        RenderAutoAimBtn();
        return;
    }
    if (!player->locomotion.isAutoAiming) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ButtonConfig watchAd;
        watchAd.isShowWatchAdIcon = true;
        ui->ShowConfirmDialog(
            "开启自瞄", kAutoAimText, "开启自瞄",
            [this] {
                if (!GameManager::Instance()) return;
                // The callback may run well after the click, so the game, the role and the dialog
                // are looked up again here and not captured from the click.
                auto onGranted = [this] {
                    GameManager* granted = GameManager::Instance();
                    if (!granted) return;
                    granted->GrantAutoAim();
                    // The inner name granted is the role's controller and hides the GameManager of
                    // the same name for this statement only. ResumeGame below goes to the
                    // GameManager again.
                    if (auto* granted = PlayerController()) granted->StartAutoAiming();
                    RenderAutoAimBtn();
                    granted->ResumeGame();
                    if (UIManager* u = UIManager::Instance()) u->HideConfirmDialog();
                };
                // A scene without the ad service grants at once.
                if (AdManager* ads = AdManager::Instance())
                    ads->ShowRewardAd(onGranted);
                else
                    onGranted();
            },
            "放弃开启",
            [] {
                if (GameManager* g = GameManager::Instance()) g->ResumeGame();
            },
            false, nullptr, false, "", nullptr, watchAd, std::nullopt, std::nullopt);
        // The game stands still while the dialog is open. Giving up resumes it at once, and
        // accepting resumes it only after the grant.
        game->PauseGame();
        return;
    }
    // Reached only when auto-aim is already on outside the training room without the ad counted as
    // watched. It can be switched off here, but switching it on again leads back to the dialog.
    player->StopAutoAiming();
    game->NoteAutoAimSwitched(false);
    RenderAutoAimBtn();
}

// ---- HUD: control set and counters ----

void MainCanvas::ShowAllBattleUI() {
    // The rescue button is in neither this list nor that of HideAllBattleUI, because
    // RefreshHudAfterFrame sets it from the teammate's state.
    for (ObjectRef* c : {&settingBtn, &mapBtn, &backpackBtn, &loadBulletBtn, &useAmmunitionBtn,
                         &switchWeaponBtn, &recoverBtn, &repairArmorBtn, &usingBulletObj, &consumeBulletUI,
                         &rightAttackBtn, &rollBtn, &squatBtn, &autoAimBtn})
        Show(*c, true);
    PlayerControl* input = PlayerInput();
    // The left attack button appears only with the two-button control type; without a player role
    // it is hidden.
    Show(leftAttackBtn, input && input->attackControlType == AttackControlType::twoBtn);
    if (joystick) joystick->gameObject()->SetActive(true);
    // The flag has to be set before RenderUsingBullet, which hides the bullet widget while it is
    // false.
    isBattleUIShown = true;
    // The widget follows the weapon in hand: a raid may begin with the sabre.
    RenderUsingBullet();
}

// The base's exit button serves as the sign that the player is in the base. While it is shown the
// stick is left alone, so on the way from the base to the menu HideAllSecretSecurityUI has to take
// the stick away.
void MainCanvas::HideAllBattleUI() {
    for (ObjectRef* c : {&settingBtn, &mapBtn, &backpackBtn, &loadBulletBtn, &useAmmunitionBtn,
                         &switchWeaponBtn, &recoverBtn, &repairArmorBtn, &usingBulletObj, &consumeBulletUI,
                         &leftAttackBtn, &rightAttackBtn, &rollBtn, &squatBtn, &autoAimBtn})
        Show(*c, false);
    // Entering the base hides the raid's controls but not the stick the base is walked with.
    if (joystick && !IsShown(exitSecretSecurityBtn)) joystick->gameObject()->SetActive(false);
    isBattleUIShown = false;
}

// Both numbers count grid cells, not items: one item that covers four cells adds 4 to the first
// number.
void MainCanvas::RefreshBackpackBtn() {
    GameDataStorage* storage = GameDataStorage::Instance();
    if (!storage || !storage->backpackItemGridEntity) return;
    auto& grid = *storage->backpackItemGridEntity;
    UiNodes::SetText(backpackText.Get(),
                     std::to_string(grid.GetOccupiedCellCount()) + "/" + std::to_string(grid.GetCellCount()));
}

// Only the bullet carrier and the safe box count towards the total; recovery items in the backpack
// grid don't show up in it. RefreshArmorRepairBtn draws on the same two grids.
void MainCanvas::RefreshRecoverBtn() {
    GameDataStorage* storage = GameDataStorage::Instance();
    if (!storage) return;
    int total = storage->bulletCarrierItemGridEntity->GetRecoverValue() +
                storage->safeBoxItemGridEntity->GetRecoverValue();
    UiNodes::SetText(recoverText.Get(), std::to_string(total));
}

void MainCanvas::RefreshArmorRepairBtn() {
    GameDataStorage* storage = GameDataStorage::Instance();
    if (!storage) return;
    int total = storage->bulletCarrierItemGridEntity->GetArmorRepairValue() +
                storage->safeBoxItemGridEntity->GetArmorRepairValue();
    UiNodes::SetText(repairArmorText.Get(), std::to_string(total));
}

// Turns a level into an index for the seven-picture arrays and keeps it within 0 to 6. Levels of 1
// and below give 0, level 2 gives 1, level 7 gives 6, and a level of 9 is cut to 7 and also gives
// 6.
int MainCanvas::SpriteIndex(int level) {
    return level < 2 ? 0 : std::min(level, 7) - 1;
}

const UiPicture& MainCanvas::GetBulletLevelBackgroundSprite(int level) const {
    return bulletLevelBackgroundSprites[static_cast<size_t>(SpriteIndex(level))];
}

const UiPicture& MainCanvas::GetBulletSelectionBackgroundSprite(int level) const {
    return bulletSelectionBackgroundSprites[static_cast<size_t>(SpriteIndex(level))];
}

void MainCanvas::RenderBulletLevelBackground() {
    if (engine::Image* b = bulletLevelBackground.Get())
        GetBulletLevelBackgroundSprite(lastBulletLevel).ApplyTo(*b);
}

// Redraws the widget from the current weapon and bullet level without remembering anything, so it
// can be called at any time. It runs on usingBulletChanged, when the control set is shown and when
// the bullet list is toggled.
void MainCanvas::RenderUsingBullet() {
    GameObject* widget = usingBulletObj.Get();
    GameManager* game = GameManager::Instance();
    if (!widget || !PlayerProperty() || !game) return;
    const WeaponConfig* weapon = PlayerWeapon();
    bool isGun = IsPlayerGunInHand();
    // A sabre has no clip: its counter would read the gun's count over a capacity of 0.
    if (engine::Image* counter = bulletLevelBackground.Get()) counter->gameObject()->SetActive(isGun);
    // A gear change outside a raid (the menu's weapon grid) must not bring the widget over the menu.
    if (!isGun || !isBattleUIShown) {
        widget->SetActive(false);
        return;
    }
    // From here on a gun is in hand, which means its record was found, so weapon can be used below
    // without another check.
    int level = game->bulletLevel();
    widget->SetActive(true);
    if (auto* image = widget->GetComponent<engine::Image>())
        GetBulletSelectionBackgroundSprite(level).ApplyTo(*image);
    // The arrow is one picture turned over by the sign of its vertical scale: 1 while the list is
    // open, -1 while it is closed.
    if (GameObject* toggle = showBulletSelectionListBtn.Get())
        UiNodes::SetVerticalScaleSign(RectTransform::Of(toggle), IsShown(bulletSelectionList) ? 1.0f : -1.0f);
    if (engine::Image* icon = UiNodes::ImageAt(widget, "BulletIcon"))
        icon->sprite = weapon->GetBulletImageSrc(level);
    GameObject* price = UiNodes::Object(widget, "PriceBackground");
    GameObject* special = UiNodes::Object(widget, "SpecialText");
    engine::Text* specialText = UiNodes::TextAt(widget, "SpecialText");
    // Levels 1 and 7 show a label in place of a price. They are tested before the training room,
    // so they keep their own labels there too, and only levels 2 to 6 read 训练免费.
    if (level == 1 || level == 7) {
        UiNodes::SetActive(price, false);
        UiNodes::SetActive(special, true);
        UiNodes::SetText(specialText, level == 1 ? "免费" : level7SpecialText);
    } else if (game->IsInTrainingRoom()) {
        UiNodes::SetActive(price, false);
        UiNodes::SetActive(special, true);
        UiNodes::SetText(specialText, "训练免费");
    } else {
        UiNodes::SetActive(price, true);
        UiNodes::SetText(UiNodes::TextAt(widget, "PriceBackground/ValueText"),
                         std::to_string(weapon->GetBulletPrice(level)));
        UiNodes::SetActive(special, false);
    }
}

// Settles which throwable is selected and doesn't just redraw it. The selected kind is kept while
// it is still in the storage's list, otherwise the first entry takes over. With A and B listed and
// B selected, kind starts as A and the loop makes it B; once B has left the list, A remains.
void MainCanvas::RefreshDragAmmunition() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    GameDataStorage* storage = GameDataStorage::Instance();
    auto counts =
        storage ? storage->GetAmmunitionTypeCountDict() : std::vector<std::pair<AmmunitionType, int>>{};
    // With nothing carried, or no storage, the widget falls back to the grenade, so there is a
    // valid kind to draw.
    AmmunitionType kind = AmmunitionType::grenade;
    if (!counts.empty()) {
        kind = counts.front().first;
        for (auto& [type, count] : counts)
            if (type == game->currentAmmunitionType()) kind = type;
    }
    SetDragAmmunition(kind);
}

void MainCanvas::SetDragAmmunition(AmmunitionType ammunitionType) {
    // The choice is written to the game first, so the raid and the drag widget agree on the kind
    // before the widget is drawn.
    if (GameManager* game = GameManager::Instance()) game->SelectAmmunition(ammunitionType);
    if (DragAmmunition* drag = dragAmmunition.Get()) {
        drag->ammunitionType = ammunitionType;
        drag->RenderDragAmmunition();
    }
    RenderUseAmmunitionBtn();
}

void MainCanvas::RenderUseAmmunitionBtn() {
    if (GameObject* toggle = ShowAmmunitionListBtn.Get())
        UiNodes::SetVerticalScaleSign(RectTransform::Of(toggle), IsShown(ammunitionList) ? 1.0f : -1.0f);
}

void MainCanvas::RenderAutoAimBtn() {
    GameObject* button = autoAimBtn.Get();
    GameManager* game = GameManager::Instance();
    RoleController* player = PlayerController();
    if (!button || !player || !game) return;
    bool isAiming = player->locomotion.isAutoAiming;
    UiNodes::SetText(UiNodes::TextAt(button, "Text"), isAiming ? "关闭自瞄" : "开启自瞄");
    // The icon appears exactly when a press would open the ad dialog, so this condition has to
    // match the branches of OnClickAutoAimBtn.
    bool isAdIcon = !isAiming && !game->IsInTrainingRoom() && !game->isWatchedAutoAimAd();
    UiNodes::SetActive(UiNodes::Object(button, "AdIcon"), isAdIcon);
    // The label moves 55 to the side to make room for the ad icon and returns to 0 when the icon
    // is hidden.
    if (RectTransform* text = UiNodes::Rect(button, "Text"))
        text->anchoredPosition = {isAdIcon ? 55.0f : 0.0f, 0.0f};
}
