// The root screen: the big panels switched for the game states in their exclusive groups, the big
// background, the shared progress bar, the pool of breathing interaction buttons, and the in-raid HUD
// refreshed after every frame from the player role and the raid flow.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "DataConfig/PropConfig.h"
#include "Tools/Frame/SceneSingleton.h"
#include "UI/MainCanvas/UiPicture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"

class PlayerControl;
class RoleController;
class RoleProperty;
class WeaponConfig;
class DragAmmunition;

class MainCanvas : public engine::ComponentOf<MainCanvas, SceneSingleton<MainCanvas>> {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Set on the scene object.
    ObjectRef progressBar;
    engine::Ref<engine::Image> bigBackground;
    ObjectRef loginPanel;
    ObjectRef mainMenuPanel;
    ObjectRef searchPanel;
    ObjectRef backpackPanel;
    ObjectRef settlementPanel;
    ObjectRef levelUpFacilityPanel;
    ObjectRef collectionCabinetPanel;
    ObjectRef warehousePanel;
    ObjectRef chooseWarPanel;
    ObjectRef taskPanel;
    engine::Ref<engine::Text> taskPanelTotalProgressText;
    engine::Ref<DragAmmunition> dragAmmunition;
    ObjectRef ammunitionList;
    ObjectRef ShowAmmunitionListBtn;
    int lastBulletLevel = 0;
    int lastBulletCount = 99999999;
    int lastClipCapacity = 99999999;
    engine::Ref<engine::Image> bulletLevelBackground;
    engine::Ref<engine::Text> bulletCountText;
    int64_t lastBulletCost = 0;
    engine::Ref<engine::Text> bulletCostText;
    ObjectRef usingBulletObj;
    ObjectRef showBulletSelectionListBtn;
    ObjectRef bulletSelectionList;
    ObjectRef resuceBtn;
    engine::Ref<engine::Image> rollBtnShelter;
    engine::Ref<engine::Image> aimBtnShelter;
    engine::Ref<engine::Text> backpackText;
    engine::Ref<engine::Text> recoverText;
    engine::Ref<engine::Text> repairArmorText;
    engine::Ref<engine::RectTransform> searchBtnParent;
    ObjectRef settingBtn, mapBtn, backpackBtn, loadBulletBtn, useAmmunitionBtn, switchWeaponBtn, recoverBtn,
        repairArmorBtn, consumeBulletUI, leftAttackBtn, rightAttackBtn, rollBtn, squatBtn, aimBtn;
    ObjectRef autoAimBtn;
    ObjectRef exitSecretSecurityBtn;
    ObjectRef warehouseBtn;
    std::array<UiPicture, 7> bulletLevelBackgroundSprites;
    std::array<UiPicture, 7> bulletSelectionBackgroundSprites;
    ObjectRef searchBtn;
    std::vector<ObjectRef> searchBtnPool;
    // The stick the player control reads its moving direction from.
    engine::Ref<engine::VirtualJoystick> joystick;
    // The HUD's root: it gives way while a screen stands over the raid.
    ObjectRef battleUI;
    // Level 7's label outside the training room.
    std::string level7SpecialText = "特供弹";

    // The player's role as the HUD reads it: the game controller's, null outside a raid.
    static engine::GameObject* PlayerRole();
    static RoleProperty* PlayerProperty();
    static RoleController* PlayerController();
    static PlayerControl* PlayerInput();
    // The record of the weapon in hand; null when the tables have none.
    static const WeaponConfig* PlayerWeapon();
    // A gun with its record is in hand (a sabre has no bullets to pick).
    static bool IsPlayerGunInHand();
    // The teammate is shown and down within the player's reach, as the battle judges a rescue.
    static bool IsTeammateRescuable();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // The HUD refresh runs here, after the frame's game logic.
    void LateUpdate() override;

    // ---- Root screen ----
    void ShowLoginPanel();
    void HideLoginPanel();
    void ShowMainMenuPanel();
    void HideAllBattlePanel();
    void ShowSearchPanel();
    void ShowBackpackPanel();
    void ShowSettlementPanel();
    void ShowTaskPanel();
    // The task view's close: hides it and gives the game back.
    void HideTaskPanel();
    void ShowChooseWarPanel();
    void HideAllSecretSecurityPanel();
    void ShowLevelUpFacilityPanel(int facilityType);
    void ShowCollectionCabinetPanel();
    void ShowWarehousePanel();
    void HideLevelUpFacilityPanel();
    void HideCollectionCabinetPanel();
    void HideWarehousePanel();
    void ShowAllSecretSecurityUI();
    void HideAllSecretSecurityUI();
    void OnClickWarehouseBtn();
    void OnClickExitSecretSecurityBtn();
    // The big background stands behind the menus only: on while a menu-like panel is open, off
    // otherwise, so the world shows in a raid, the base and the training room.
    void CheckPanelShowBigBackground();
    void ShowProgressBar(float currentValue, float maxValue, std::string text);
    void HideProgressBar();
    engine::GameObject* GetSearchBtn();
    void BreathRect(engine::GameObject* target);
    void HideAllTemplates();

    // ---- In-raid HUD ----
    // Everything the HUD redraws after every frame: counters in a raid, rescue button and roll shade
    // always.
    void RefreshHudAfterFrame();
    void PressLeftAttackBtn();
    void UpLeftAttackBtn();
    void PressRightAttackBtn();
    void UpRightAttackBtn();
    void OnClickRollBtn();
    void OnClickLoadBulletBtn();
    void OnClickAimBtn();
    void OnClickSquatBtn();
    void OnClickRecoverBtn();
    void OnClickRepairArmorBtn();
    void OnClickResuceBtn();
    void OClickSwitchWeaponBtn();
    void OnClickBackpackBtn();
    void OnClickMapBtn();
    void OnClickShowAmmunitionListBtn();
    void OnClickShowBulletSelectionListBtn();
    void OnClickBulletRuleTipBtn();
    void OnClickAutoAimBtn();

    void ShowAllBattleUI();
    void HideAllBattleUI();
    void RefreshBackpackBtn();
    void RefreshRecoverBtn();
    void RefreshArmorRepairBtn();
    void RenderUsingBullet();
    void RenderBulletLevelBackground();
    void RefreshDragAmmunition();
    void SetDragAmmunition(AmmunitionType ammunitionType);
    void RenderUseAmmunitionBtn();
    void RenderAutoAimBtn();
    const UiPicture& GetBulletLevelBackgroundSprite(int level) const;
    const UiPicture& GetBulletSelectionBackgroundSprite(int level) const;

    // Names of the big panels now shown, for the state dump.
    std::vector<std::string> OpenPanels() const;
    // The HUD's root shown exactly while no screen (a menu, the raid choice, the settlement, the task,
    // backpack or search view) stands over it; the controls keep their own state. Runs as those
    // panels are shown and hidden.
    void RefreshBattleUICover();

  private:
    // The panels that stand over the HUD while shown.
    std::vector<ObjectRef*> CoveringPanels();
    std::vector<ObjectRef> listenedPanels;
    engine::Routine BreathRoutine(engine::Ref<engine::GameObject> target);
    static int SpriteIndex(int level);

    // The control set is on (ShowAllBattleUI) and off (HideAllBattleUI).
    bool isBattleUIShown = false;
};
