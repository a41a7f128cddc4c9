// The in-raid HUD and the root screen over the fixture raid: counters, the bullet widget and list,
// throwables, auto-aim, the fire buttons' press flags, panel groups, the progress bar and the
// interaction-button pool.
#include "Battle/BattleManager.h"
#include "Raid/RaidEvents.h"
#include "Role/RoleProperty.h"
#include "UI/Hud/AmmunitionSelectionList.h"
#include "UI/Hud/BulletSelectionList.h"
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

using uifixture::UiFixture;

namespace {

// Ends in a slash because Hud() simply joins the two strings: Hud("RollBtn") gives
// "MainCanvas/BattleUI/RollBtn". Dialogs and full panels hang directly under MainCanvas, so their
// paths are written out in the tests.
constexpr const char* kHud = "MainCanvas/BattleUI/";

class HudTest : public UiFixture {
  protected:
    std::string Hud(const std::string& name) { return std::string(kHud) + name; }
    // Labels of the shown bullet rows in sibling order: price text or special text.
    std::vector<std::string> BulletRows() {
        // Reads the live children of the list, so a test has to open or render the list first.
        // Inactive rows are passed over, and so is the child named exactly "BulletSelection",
        // whatever its state.
        std::vector<std::string> rows;
        engine::RectTransform* list = Node(Hud("UsingBullet/BulletSelectionList"));
        for (int i = 0; i < list->childCount(); ++i) {
            engine::GameObject* row = list->GetChild(i)->gameObject();
            if (!row->activeSelf() || row->name == "BulletSelection") continue;
            engine::RectTransform* r = list->GetChild(i);
            // A row carries both labels. The active state of its price background decides which
            // one the player sees, so the hidden label is not compared.
            bool isPrice = r->Find("PriceBackground")->gameObject()->activeSelf();
            rows.push_back(
                isPrice
                    ? r->Find("PriceBackground/ValueText")->gameObject()->GetComponent<engine::Text>()->text
                    : r->Find("SpecialText")->gameObject()->GetComponent<engine::Text>()->text);
        }
        return rows;
    }
    // Exact match against the tips on screen at this moment. The tests run two frames after the
    // action before they ask.
    bool HasTip(const std::string& text) {
        for (auto& t : Ui().TipsOnScreen())
            if (t.content == text) return true;
        return false;
    }
};

TEST_F(HudTest, CountersAreWrittenWhenTheyChange) {
    // Bullets in the clip over the clip's capacity: the fixture raid starts with 12 of 30.
    EXPECT_EQ(TextOf(Hud("RightAttackBtn/BulletLevelBackground/BulletCountText")), "12/30");
    EXPECT_EQ(TextOf(Hud("ConsumeBulletUI/BulletCostText")), "25.3K");
    // The property is written directly and no event is raised, so the new capacity has to be
    // picked up by the canvas within the next frame.
    Property().clipCapacity = 40;
    Frames(1);
    EXPECT_EQ(TextOf(Hud("RightAttackBtn/BulletLevelBackground/BulletCountText")), "12/40");
    // Level backgrounds by level.
    auto* background = Object(Hud("RightAttackBtn/BulletLevelBackground"))->GetComponent<engine::Image>();
    // The fixture's bullet level is 3. One colour channel stands in for the whole sprite here, and
    // another one for the next level.
    EXPECT_EQ(background->color.b, Canvas().GetBulletLevelBackgroundSprite(3).color.b);
    Game().PutBulletLevel(9);
    Frames(1);
    // Level 9 is pinned to entry 6 of the sprite table, not to an entry of its own number.
    EXPECT_EQ(background->color.r, Canvas().bulletLevelBackgroundSprites[6].color.r);

    // Outside a raid the counters stand, while the rescue button and the roll shade follow the player.
    Game().PutInState(GameState::mainMenu);
    // This count must not reach the label: the clip now holds 3, yet the text below still has to
    // read 12/40.
    Property().bulletCount = 3;
    Teammate().GetComponent<RoleProperty>()->currentHp = 50;  // back on their feet
    Controller().locomotion.rollCooldownTimer = 3.0f;
    Frames(1);
    EXPECT_EQ(TextOf(Hud("RightAttackBtn/BulletLevelBackground/BulletCountText")), "12/40");
    EXPECT_FALSE(IsShown(Hud("ResuceBtn")));
    // Read after the frame, since the frame itself takes time off the timer. One frame of about
    // 1/60 s leaves roughly 2.98 of 3.0, hence the lower limit of 2.9.
    float left = Controller().locomotion.rollCooldownTimer;
    EXPECT_GT(left, 2.9f);
    // The shade is the remaining share of a cooldown of 3 s: about 2.98 / 3.0 = 0.99 just after
    // the roll, 0 once it is over.
    EXPECT_FLOAT_EQ(Canvas().rollBtnShelter->fillAmount, left / 3.0f);
    // A roll without a cooldown draws no shade rather than NaN.
    Controller().locomotion.rollCooldown = 0.0f;
    // With a cooldown of 0 the same division would have no valid result while the timer is still
    // above zero, so the fill has to be set to 0 explicitly.
    Frames(1);
    EXPECT_FLOAT_EQ(Canvas().rollBtnShelter->fillAmount, 0.0f);
}

TEST_F(HudTest, RescueButtonBreathesEachTimeItAppears) {
    EXPECT_TRUE(IsShown(Hud("ResuceBtn")));
    // The count may include other routines of the canvas, so the checks below compare with this
    // value instead of a fixed number.
    size_t routines = Canvas().RunningRoutineCount();
    EXPECT_GE(routines, 1u);
    // Twenty frames are a third of a second, well inside the growing half of the breath, so the
    // scale has to be above 1.
    Frames(20);
    EXPECT_GT(Node(Hud("ResuceBtn"))->localScale.x, 1.0f);
    Teammate().transform()->SetPosition({4.0f, -1.6f, 0.0f});  // out of reach
    Frames(1);
    EXPECT_FALSE(IsShown(Hud("ResuceBtn")));
    Frames(120);  // the breathing ends at the end of its shrink once hidden
    // One routine fewer than at the start: the breathing has ended and nothing else stopped with
    // it.
    EXPECT_EQ(Canvas().RunningRoutineCount(), routines - 1);
    Teammate().transform()->SetPosition({0.0f, -1.6f, 0.0f});
    Frames(1);
    EXPECT_TRUE(IsShown(Hud("ResuceBtn")));
    // Back to the first count, so showing the button again starts one breathing routine and does
    // not stack a second one on a leftover.
    EXPECT_EQ(Canvas().RunningRoutineCount(), routines);
    Run("click " + Hud("ResuceBtn"));
    EXPECT_TRUE(Controller().timedActions.isRescuing) << "the rescue starts";
}

TEST_F(HudTest, ButtonsActOnThePlayerAndFireButtonsHoldTheirFlags) {
    // The roll waits out its cooldown, then starts and its cooldown shows on the shade.
    Run("click " + Hud("RollBtn"));
    // The fixture starts with the roll cooldown still running, which makes the first click a
    // refused one.
    EXPECT_FALSE(Controller().locomotion.isRolling) << "still cooling down";
    // Clearing the timer by hand saves waiting. The frame that follows lets the canvas empty the
    // shade before it is read.
    Controller().locomotion.rollCooldownTimer = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(Canvas().rollBtnShelter->fillAmount, 0.0f);
    Run("click " + Hud("RollBtn"));
    EXPECT_TRUE(Controller().locomotion.isRolling);
    // One second is enough for the roll to finish but not for the cooldown to run out, so the
    // shade must still be partly filled.
    Frames(60);
    EXPECT_FALSE(Controller().locomotion.isRolling);
    EXPECT_GT(Canvas().rollBtnShelter->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(Canvas().rollBtnShelter->fillAmount,
                    Controller().locomotion.rollCooldownTimer / Controller().locomotion.rollCooldown);

    Run("click " + Hud("LoadBulletBtn"));
    EXPECT_TRUE(Controller().weaponHandling.isLoadingBullet) << "12 of 30: the reload starts";
    // The same button goes both ways: the first click squats, the second stands up again.
    Run("click " + Hud("SquatBtn"));
    EXPECT_TRUE(Controller().locomotion.isSquatting);
    Run("click " + Hud("SquatBtn"));
    EXPECT_FALSE(Controller().locomotion.isSquatting);
    // Hurt and worn with nothing carried to mend either: each button says what is short.
    Property().currentHp = 60;
    Property().maxArmor = 50;
    Property().currentArmor = 10;
    Run("click " + Hud("RecoverBtn"));
    // The tip is looked up among the tips on screen, which is why frames pass between the click
    // and the check.
    Frames(2);
    EXPECT_TRUE(HasTip("治疗量不足"));
    Run("click " + Hud("RepairArmorBtn"));
    Frames(2);
    EXPECT_TRUE(HasTip("护甲维修量不足"));
    // The button toggles. If the sabre were already in hand, the click would leave it and the
    // check below would fail for the wrong reason, so the starting state is asserted.
    ASSERT_FALSE(Game().loadout.isUseSabre);
    Run("click " + Hud("SwitchWeaponBtn"));
    EXPECT_TRUE(Game().loadout.isUseSabre) << "the switch goes to the sabre";

    // Press and release are sent as separate commands with a frame after each, because the flag
    // has to be seen while the button is held. The pointer commands take screen coordinates, hence
    // the centre of the button's screen rectangle.
    engine::Vector2 fire = Node(Hud("RightAttackBtn"))->ScreenRect().Center();
    Run("pointer down " + std::to_string(fire.x) + " " + std::to_string(fire.y));
    Frames(1);
    EXPECT_TRUE(Input().isPressAttackRight);
    Run("pointer up " + std::to_string(fire.x) + " " + std::to_string(fire.y));
    Frames(1);
    EXPECT_FALSE(Input().isPressAttackRight);
    // The stick is shown with the control set.
    EXPECT_TRUE(IsShown(Hud("Joystick")));
}

TEST_F(HudTest, ControlSetFollowsTheFireLayout) {
    // The starting layout has a left fire button and no aim button. The test then changes the
    // layout to one button.
    EXPECT_TRUE(IsShown(Hud("LeftAttackBtn")));
    EXPECT_FALSE(IsShown(Hud("AimBtn")));
    Canvas().HideAllBattleUI();
    EXPECT_FALSE(IsShown(Hud("RightAttackBtn")));
    // The type is changed while the controls are hidden. ShowAllBattleUI has to lay them out by
    // the new type at once, as no frame runs before the checks.
    Input().attackControlType = AttackControlType::oneBtn;
    Canvas().ShowAllBattleUI();
    EXPECT_TRUE(IsShown(Hud("RightAttackBtn")));
    EXPECT_FALSE(IsShown(Hud("LeftAttackBtn")));
}

TEST_F(HudTest, UsingBulletWidgetByLevelStateAndWeapon) {
    // isPrice tells which of the widget's two labels must be visible and holds the text. The two
    // rows of level 3 differ in the game state alone: in a raid it shows the price 12, in training
    // the free text.
    struct Case {
        int level;
        bool isTraining;
        bool isPrice;
        const char* text;
    } cases[] = {{1, false, false, "免费"},
                 {3, false, true, "12"},
                 {3, true, false, "训练免费"},
                 {7, false, false, "特供弹"}};
    for (const Case& c : cases) {
        Game().PutBulletLevel(c.level);
        // The state is set in each pass, not just for the training row, since otherwise the level
        // 7 row would inherit the training room from the row before it.
        Game().PutInState(c.isTraining ? GameState::trainingRoom : GameState::battle);
        // Rendered by a direct call, so the results can be read without running a frame.
        Canvas().RenderUsingBullet();
        EXPECT_EQ(IsShown(Hud("UsingBullet/PriceBackground")), c.isPrice) << c.level;
        EXPECT_EQ(
            TextOf(Hud(c.isPrice ? "UsingBullet/PriceBackground/ValueText" : "UsingBullet/SpecialText")),
            c.text);
        EXPECT_EQ(Object(Hud("UsingBullet/BulletIcon"))->GetComponent<engine::Image>()->sprite,
                  Weapon().GetBulletImageSrc(c.level));
    }
    // With this weapon type the widget disappears as a whole, not just its label, and the next
    // type has to bring it back.
    Property().weaponType = WeaponType::军刀;
    Canvas().RenderUsingBullet();
    EXPECT_FALSE(IsShown(Hud("UsingBullet")));
    Property().weaponType = WeaponType::步枪;
    Canvas().RenderUsingBullet();
    EXPECT_TRUE(IsShown(Hud("UsingBullet")));
}

TEST_F(HudTest, BulletListRowsAndUnlockTexts) {
    // A price of 0 takes a level out of the list, so levels 3, 5 and 6 get no row.
    Weapon().lv3BulletPrice = 0;
    Weapon().lv5BulletPrice = 0;
    Weapon().lv6BulletPrice = 0;
    // Level 14 is below the 25 that bullet level 4 needs, so its row shows the unlock text where a
    // price would stand.
    Profile().playerLevel = 14;
    Run("click " + Hud("UsingBullet/ShowBulletSelectionListBtn"));
    EXPECT_TRUE(IsShown(Hud("UsingBullet/BulletSelectionList")));
    // The list button is mirrored by the sign of its vertical scale: positive while the list is
    // open, negative once it is closed.
    EXPECT_GT(Node(Hud("UsingBullet/ShowBulletSelectionListBtn"))->localScale.y, 0.0f);
    // Sells only 2 and 4: rows 1, 2, 4, 7; level 4 unlocks at 25.
    EXPECT_EQ(BulletRows(), (std::vector<std::string>{"免费", "6/发", "25级解锁", "特供弹"}));
    Game().PutInState(GameState::trainingRoom);
    // The state was changed behind the open list, so it is rendered again by hand. The training
    // text now replaces the price, the unlock text and the special text alike, while level 1 keeps
    // its own free label.
    Canvas().bulletSelectionList->GetComponent<BulletSelectionList>()->RenderBulletSelectionList();
    EXPECT_EQ(BulletRows(), (std::vector<std::string>{"免费", "训练免费", "训练免费", "训练免费"}));
    Run("click " + Hud("UsingBullet/ShowBulletSelectionListBtn"));
    EXPECT_FALSE(IsShown(Hud("UsingBullet/BulletSelectionList")));
    EXPECT_LT(Node(Hud("UsingBullet/ShowBulletSelectionListBtn"))->localScale.y, 0.0f);
}

TEST_F(HudTest, BulletSwitchRule) {
    auto* list = Canvas().bulletSelectionList->GetComponent<BulletSelectionList>();
    // Switched on directly, without the button, because the rule under test sits in
    // OnClickBulletSelection and a successful switch has to close the list.
    Canvas().bulletSelectionList->SetActive(true);
    Profile().playerLevel = 14;
    Game().PutBulletLevel(2);
    list->OnClickBulletSelection(3);  // unlocks at 15
    Frames(2);
    EXPECT_TRUE(HasTip("未解锁"));
    EXPECT_EQ(Game().bulletLevel(), 2);

    // Level 60 takes the unlock rule out of the way, so that the next refusal can come from the
    // coins alone.
    Profile().playerLevel = 60;
    Profile().silverCoin = 40000;
    // The rule looks at the coins left after the bullets already spent. 40000 - 25001 = 14999 is
    // one short of 15000, so level 3 is refused and the list stays open.
    Game().PutBulletCost(25001);
    list->OnClickBulletSelection(3);
    Frames(2);
    EXPECT_TRUE(HasTip("剩余砂币数量小于15K，无法切换子弹"));
    EXPECT_TRUE(IsShown(Hud("UsingBullet/BulletSelectionList")));
    EXPECT_EQ(Game().bulletLevel(), 2);
    // 40000 - 25000 = 15000 meets the limit exactly and the switch goes through: the bound is
    // inclusive.
    Game().PutBulletCost(25000);
    list->OnClickBulletSelection(3);
    EXPECT_EQ(Game().bulletLevel(), 3);
    EXPECT_FALSE(IsShown(Hud("UsingBullet/BulletSelectionList")));

    // Level 1 is free, so an empty purse must not hold the player back from it.
    Profile().silverCoin = 0;
    Canvas().bulletSelectionList->SetActive(true);
    list->OnClickBulletSelection(1);
    EXPECT_EQ(Game().bulletLevel(), 1);
    int switches = 0;
    RaidEvents* events = RaidEvents::Of(&app->GetScene());
    // The handler captures a local by reference, so it has to be removed before the test returns.
    // Registering it under this lets RemoveAll(this) find it.
    events->usingBulletChanged.Add(this, "CountSwitch", [&switches] { ++switches; });
    Canvas().bulletSelectionList->SetActive(true);
    list->OnClickBulletSelection(1);  // the level in use only closes the list
    events->usingBulletChanged.RemoveAll(this);
    EXPECT_EQ(switches, 0) << "no switch of the bullet in use";
    EXPECT_FALSE(IsShown(Hud("UsingBullet/BulletSelectionList")));
}

TEST_F(HudTest, ThrowablesListAndDragControl) {
    // Over the world, whose camera turns the lifted pointer into the aimed point.
    Close();
    Open(1440, 720, engine::BackendKind::Null, true);
    // Holding grenades with molotovs and flash bombs carried: the list shows the other two.
    Run("click " + Hud("UseAmmunitionBtn/ShowAmmunitionListBtn"));
    EXPECT_TRUE(IsShown(Hud("UseAmmunitionBtn/AmmunitionList")));
    EXPECT_FALSE(IsShown(Hud("UseAmmunitionBtn/AmmunitionList/NoneSelection")));
    // The counter on the throw button belongs to the kind in hand, here two grenades. The kinds in
    // the list carry counters of their own.
    EXPECT_EQ(TextOf(Hud("UseAmmunitionBtn/CountText")), "2");
    engine::RectTransform* list = Node(Hud("UseAmmunitionBtn/AmmunitionList"));
    // Counts of the shown rows in sibling order. The "NoneSelection" row is passed over, since it
    // stands for an empty list and not for a kind.
    std::vector<std::string> counts;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->GetChild(i)->gameObject()->activeSelf() &&
            list->GetChild(i)->gameObject()->name != "NoneSelection")
            counts.push_back(list->GetChild(i)
                                 ->Find("AmmunitionIcon/CountBackground/ValueText")
                                 ->gameObject()
                                 ->GetComponent<engine::Text>()
                                 ->text);
    EXPECT_EQ(counts, (std::vector<std::string>{"1", "3"}));
    // The cloned rows share one name, so the path resolves to the first of them, the molotovs with
    // count 1. The checks below confirm that choice.
    Run("click " + Hud("UseAmmunitionBtn/AmmunitionList/AmmunitionSelection(Clone)"));
    EXPECT_EQ(Game().currentAmmunitionType(), AmmunitionType::molotovCocktail);
    EXPECT_FALSE(IsShown(Hud("UseAmmunitionBtn/AmmunitionList")));
    EXPECT_EQ(TextOf(Hud("UseAmmunitionBtn/CountText")), "1");

    // A kind that ran out while the list was open.
    FixtureRaid::SetThrowables({{AmmunitionType::grenade, 2}});
    // The choice above closed the list, so it is opened again before its handler is called.
    Canvas().ammunitionList->SetActive(true);
    Canvas().ammunitionList->GetComponent<AmmunitionSelectionList>()->OnClickAmmunitionSelection(
        AmmunitionType::flashBomb);
    Frames(2);
    EXPECT_TRUE(HasTip("数量不足"));
    // Grenades are now both in hand and the one kind carried. Nothing else is left to choose,
    // which is when the empty row has to appear.
    Game().SelectAmmunition(AmmunitionType::grenade);
    Canvas().ammunitionList->GetComponent<AmmunitionSelectionList>()->RenderAmmunitionSelectionList();
    EXPECT_TRUE(IsShown(Hud("UseAmmunitionBtn/AmmunitionList/NoneSelection")));

    // Nothing carried: a grenade with 0, and a drag neither aims nor throws.
    FixtureRaid::SetThrowables({});
    Game().SelectAmmunition(AmmunitionType::flashBomb);
    // The selected flash bombs are not carried and no other kind is either, so the refresh has to
    // fall back to grenades with a count of 0.
    Canvas().RefreshDragAmmunition();
    EXPECT_EQ(Game().currentAmmunitionType(), AmmunitionType::grenade);
    EXPECT_EQ(TextOf(Hud("UseAmmunitionBtn/CountText")), "0");
    Canvas().ammunitionList->SetActive(false);
    Frames(1);
    engine::Vector2 button = Node(Hud("UseAmmunitionBtn"))->ScreenRect().Center();
    // The drag is sent in pieces so that its middle can be inspected: with nothing carried, no
    // aiming may start while the pointer is out.
    Run("pointer down " + std::to_string(button.x) + " " + std::to_string(button.y));
    Frames(1);
    Run("pointer move 600 300");
    Frames(2);
    // Aiming runs as a routine of the battle manager, so a count of zero means that none was
    // started.
    EXPECT_EQ(BattleManager::Instance()->RunningRoutineCount(), 0u) << "no aim";
    Run("pointer up 600 300");
    Frames(2);
    EXPECT_FALSE(Controller().throwing.isThrowing);

    // Carried: the drag aims with its pointer and throws the kind held when it lifts.
    FixtureRaid::SetThrowables({{AmmunitionType::flashBomb, 2}});
    // The refresh leaves the empty grenades for the flash bombs now carried. Without it the button
    // would still hold grenades with a count of 0.
    Canvas().RefreshDragAmmunition();
    Run("drag " + Hud("UseAmmunitionBtn") + " 600,300 0.2");
    Frames(2);
    EXPECT_TRUE(Controller().throwing.isThrowing);
    EXPECT_EQ(Controller().throwing.ammunitionType, AmmunitionType::flashBomb);
    engine::Camera* camera = engine::Camera::Main(&app->GetScene());
    ASSERT_NE(camera, nullptr);
    // The expected drop point comes from the same camera and the same screen point at which the
    // drag ended, so the check holds wherever the camera stands. Only x and y are compared.
    engine::Vector3 aimed = camera->ScreenToWorldPoint({600.0f, 300.0f, 0.0f});
    EXPECT_NEAR(Controller().throwing.ammunitionDropPos.x, aimed.x, 1e-3f)
        << "thrown where the pointer lifted";
    EXPECT_NEAR(Controller().throwing.ammunitionDropPos.y, aimed.y, 1e-3f);
}

TEST_F(HudTest, BulletRuleNoticeAndAutoAimOfferPauseUntilAnswered) {
    Run("click " + Hud("UsingBullet/BulletRuleTipBtn"));
    EXPECT_TRUE(IsPaused());
    EXPECT_FLOAT_EQ(Node("MainCanvas/NoticeDialog(Clone)/Dialog")->Size().x, 1750.0f);
    Run("click MainCanvas/NoticeDialog(Clone)/Dialog/ExitBtn");
    EXPECT_FALSE(IsPaused());

    EXPECT_EQ(TextOf(Hud("AutoAimBtn/Text")), "开启自瞄");
    EXPECT_TRUE(IsShown(Hud("AutoAimBtn/AdIcon")));
    EXPECT_FLOAT_EQ(Node(Hud("AutoAimBtn/Text"))->anchoredPosition.x, 55.0f);
    Run("click " + Hud("AutoAimBtn"));
    EXPECT_TRUE(IsPaused());
    const std::string panel = "MainCanvas/ConfirmDialog(Clone)/DialogBackground";
    EXPECT_EQ(TextOf(panel + "/TitleText"), "开启自瞄");
    EXPECT_FALSE(IsShown(panel + "/ExitBtn"));
    // Cancelling has to resume the raid and leave auto-aim off. It grants nothing, so the next
    // click makes the offer again.
    Run("click " + panel + "/CancelBtn");
    EXPECT_FALSE(IsPaused());
    EXPECT_FALSE(Controller().locomotion.isAutoAiming);

    Run("click " + Hud("AutoAimBtn"));
    Run("click " + panel + "/ConfirmBtn");
    EXPECT_FALSE(IsPaused());
    EXPECT_TRUE(Controller().locomotion.isAutoAiming);
    // The grant is recorded apart from the switch itself. That record is what lets the later click
    // turn auto-aim off without a dialog or a pause.
    EXPECT_TRUE(Game().isWatchedAutoAimAd());
    EXPECT_TRUE(Game().isUsingAutoAim());
    EXPECT_FALSE(IsShown("MainCanvas/ConfirmDialog(Clone)"));
    EXPECT_EQ(TextOf(Hud("AutoAimBtn/Text")), "关闭自瞄");
    EXPECT_FALSE(IsShown(Hud("AutoAimBtn/AdIcon")));
    // Granted: the switch goes both ways without an offer.
    Run("click " + Hud("AutoAimBtn"));
    EXPECT_FALSE(Controller().locomotion.isAutoAiming);
    EXPECT_FALSE(IsShown("MainCanvas/ConfirmDialog(Clone)"));
}

TEST_F(HudTest, TaskViewFromTheMapButtonClosesAndResumes) {
    // The backpack stands over the HUD, so the map button is reached through its operation there.
    Canvas().ShowBackpackPanel();
    EXPECT_FALSE(IsShown(Hud("MapBtn")));
    // Moving from one panel to another must leave a single pause behind, so that closing the task
    // view once resumes the raid.
    Canvas().OnClickMapBtn();
    EXPECT_TRUE(IsShown("MainCanvas/TaskPanel"));
    EXPECT_FALSE(IsShown("MainCanvas/BackpackPanel"));
    Run("click MainCanvas/TaskPanel/CloseBtn");
    EXPECT_FALSE(IsPaused());

    // The button can be clicked for real this time, because closing the task view has brought the
    // HUD back.
    Run("click " + Hud("MapBtn"));
    EXPECT_TRUE(IsShown("MainCanvas/TaskPanel"));
    EXPECT_TRUE(IsPaused());
    EXPECT_EQ(TextOf("MainCanvas/TaskPanel/TotalProgressText"), "总进度:0%");
    Run("click MainCanvas/TaskPanel/CloseBtn");
    EXPECT_FALSE(IsShown("MainCanvas/TaskPanel"));
    EXPECT_FALSE(IsPaused());
}

TEST_F(HudTest, PanelGroupsAreExclusive) {
    Canvas().ShowTaskPanel();
    // The task view stands over the HUD, so its backpack button is reached through its operation.
    EXPECT_FALSE(IsShown(Hud("BackpackBtn")));
    // The backpack button first writes the role's armour into the worn vest.
    engine::GameObject* role = app->GetScene().CreateObject("FixturePlayerRole");
    // A separate role object with an armour of 17, a number the fresh slot below does not hold,
    // shows that the value really came from the role.
    role->AddComponent<RoleProperty>()->currentArmor = 17;
    // The teammate is passed through unchanged, since both roles are set in one call.
    Game().SetRoles(role, Game().teammateRole().Get());
    auto* storage = GameDataStorage::Instance();
    storage->armorSlot = std::make_shared<EquipmentSlot>();
    Canvas().OnClickBackpackBtn();
    EXPECT_EQ(storage->armorSlot->equipmentValue, 17);
    EXPECT_TRUE(IsShown("MainCanvas/BackpackPanel"));
    EXPECT_FALSE(IsShown("MainCanvas/TaskPanel"));
    EXPECT_TRUE(IsShown("MainCanvas/BigBackground"));
    // The search panel joins the backpack instead of replacing it: the player needs both to move
    // loot across.
    Canvas().ShowSearchPanel();
    EXPECT_TRUE(IsShown("MainCanvas/SearchPanel"));
    EXPECT_TRUE(IsShown("MainCanvas/BackpackPanel"));

    Canvas().ShowLevelUpFacilityPanel(1);
    Canvas().ShowCollectionCabinetPanel();
    EXPECT_FALSE(IsShown("MainCanvas/LevelUpFacilityPanel"));
    EXPECT_TRUE(IsShown("MainCanvas/CollectionCabinetPanel"));
    Canvas().ShowAllSecretSecurityUI();
    Run("click MainCanvas/WarehouseBtn");
    EXPECT_TRUE(IsShown("MainCanvas/WarehousePanel"));
    EXPECT_FALSE(IsShown("MainCanvas/CollectionCabinetPanel"));
    // The driver's state lists the open panels by name. This makes sure that what a script sees
    // agrees with the canvas.
    auto panels = driver->State()["ui"]["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "WarehousePanel"), panels.end());
}

TEST_F(HudTest, ProgressBarFillIsClampedAndEmptyForNoMaximum) {
    // The full bar is 900 wide: 1 of 2 gives 450, while 3 of 2 stops at 900 instead of reaching
    // 1350. A negative value gives 0, and so does a maximum of 0, where a plain division would
    // yield infinity or NaN.
    struct Case {
        float current, max, share;
    } cases[] = {
        {1.0f, 2.0f, 0.5f}, {3.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        Canvas().ShowProgressBar(c.current, c.max, "撤离中");
        EXPECT_FLOAT_EQ(Node("MainCanvas/ProgressBar/Fill")->Size().x, 900.0f * c.share)
            << c.current << "/" << c.max;
    }
    EXPECT_EQ(TextOf("MainCanvas/ProgressBar/Text"), "撤离中");
    Canvas().HideProgressBar();
    EXPECT_FALSE(IsShown("MainCanvas/ProgressBar"));
}

TEST_F(HudTest, InteractionButtonsAreLentFromThePoolAndBreathe) {
    // None of the three is given back in between, so each call has to produce a button of its own.
    engine::GameObject* a = Canvas().GetSearchBtn();
    engine::GameObject* b = Canvas().GetSearchBtn();
    engine::GameObject* c = Canvas().GetSearchBtn();
    ASSERT_TRUE(a && b && c);
    // Switching a button off is how it returns to the pool. The next request gets this same
    // object, and the pool stays at three.
    b->SetActive(false);
    EXPECT_EQ(Canvas().GetSearchBtn(), b);
    EXPECT_EQ(Canvas().searchBtnPool.size(), 3u);
    EXPECT_FALSE(IsShown("MainCanvas/SearchBtnParent/SearchBtn"));
    // Grows to 1.2 over 0.6 s, then shrinks back over 1 s; frozen while paused.
    Frames(36);
    // 36 frames at 60 per second are 0.6 s, the top of the breath. The tolerance allows for a
    // frame more or less.
    EXPECT_NEAR(engine::RectTransform::Of(a)->localScale.x, 1.2f, 0.02f);
    Game().PauseGame();
    float held = engine::RectTransform::Of(a)->localScale.x;
    Frames(30);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(a)->localScale.x, held);
    Game().ResumeGame();
    // Half a second is half of the shrink, which puts the scale midway between 1.2 and 1.0. Had
    // the pause let time through, it would already be lower.
    Frames(30);
    EXPECT_NEAR(engine::RectTransform::Of(a)->localScale.x, 1.1f, 0.02f);
}

}  // namespace

// Whoever opens or closes a screen (its own exit button, a switch of the root canvas), the HUD gives
// way to it at once and comes back when no screen is left; the hub's panels keep it up.
TEST_F(HudTest, HudGivesWayToEveryScreenAsItOpensAndCloses) {
    using Panel = engine::Ref<engine::GameObject> MainCanvas::*;
    // The panels are given as pointers to members, so the table names them without a canvas and
    // the loop reads the live object through Canvas().
    struct Case {
        const char* name;
        Panel panel;
        bool isCovering;
    };
    const Case cases[] = {
        {"login", &MainCanvas::loginPanel, true},
        {"main menu", &MainCanvas::mainMenuPanel, true},
        {"settlement", &MainCanvas::settlementPanel, true},
        {"raid choice", &MainCanvas::chooseWarPanel, true},
        {"task", &MainCanvas::taskPanel, true},
        {"backpack", &MainCanvas::backpackPanel, true},
        {"search", &MainCanvas::searchPanel, true},
        {"facility level-up", &MainCanvas::levelUpFacilityPanel, false},
        {"collection cabinet", &MainCanvas::collectionCabinetPanel, false},
    };
    for (const Case& c : cases) {
        // Everything in the table is closed first, so that the panel under test alone decides
        // about the HUD.
        for (const Case& other : cases)
            if (engine::GameObject* o = (Canvas().*other.panel).Get()) o->SetActive(false);
        engine::GameObject* hud = Canvas().battleUI.Get();
        engine::GameObject* panel = (Canvas().*c.panel).Get();
        ASSERT_NE(panel, nullptr) << c.name;
        // Without a visible HUD at the start, the covering cases would pass even if opening the
        // panel did nothing.
        ASSERT_TRUE(hud->activeSelf()) << c.name;
        // No frame runs between the switch and the check.
        panel->SetActive(true);
        EXPECT_EQ(hud->activeSelf(), !c.isCovering) << c.name;
        panel->SetActive(false);
        EXPECT_TRUE(hud->activeSelf()) << c.name;
    }
    // The rank dialog of the interface service fills the screen like a panel.
    engine::GameObject* hud = Canvas().battleUI.Get();
    // This dialog belongs to the interface service and not to the root canvas, so it cannot stand
    // in the table of canvas members.
    engine::GameObject* rank = Ui().rankDialog.Get();
    ASSERT_NE(rank, nullptr);
    rank->SetActive(true);
    EXPECT_FALSE(hud->activeSelf());
    rank->SetActive(false);
    EXPECT_TRUE(hud->activeSelf());
}

// The raid tells the HUD what changed and the root canvas redraws from it: the carried throwables
// redraw the throw button, and a used-up or dropped one the open selection list too.
TEST_F(HudTest, TheRaidsNewsOfTheThrowablesRedrawsTheThrowControls) {
    RaidEvents* raid = RaidEvents::Of(&app->GetScene());
    ASSERT_NE(raid, nullptr);
    Run("click " + Hud("UseAmmunitionBtn/ShowAmmunitionListBtn"));
    // Other kinds are still carried at this point, so the open list has choices. The later checks
    // rely on this starting state.
    ASSERT_FALSE(IsShown(Hud("UseAmmunitionBtn/AmmunitionList/NoneSelection")));

    // Changing the fixture's data redraws nothing by itself. Grenades become the one kind carried,
    // but the open list still shows the old rows until the raid raises its event.
    FixtureRaid::SetThrowables({{AmmunitionType::grenade, 5}});
    Game().SelectAmmunition(AmmunitionType::grenade);
    // With false the throw button is redrawn and the list is left alone. That is why the empty row
    // is still hidden although no other kind remains.
    raid->throwablesChanged.Raise(false);
    EXPECT_EQ(TextOf(Hud("UseAmmunitionBtn/CountText")), "5");
    EXPECT_FALSE(IsShown(Hud("UseAmmunitionBtn/AmmunitionList/NoneSelection")));

    // With true the list is redrawn too and now finds nothing to offer. Both calls take effect
    // before Raise returns, as no frame runs in between.
    raid->throwablesChanged.Raise(true);
    EXPECT_TRUE(IsShown(Hud("UseAmmunitionBtn/AmmunitionList/NoneSelection")));
}
