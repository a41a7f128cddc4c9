// Overhead bars taken from the pool and bound to roles and barriers in a running scene: fills and colours
// by kind, collapse HP and progress precedence, the fog's radius and timer, the icon row, the hide event
// and a bar reused for a new target.
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "Role/Buff/BuffEvents.h"
#include "Role/Buff/BuffInfo.h"
#include "Role/RoleProperty.h"
#include "Services/GameEventBus.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "View/BuffUI.h"
#include "View/HPBar.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "scene/HPBarTemplate.h"
#include "support/BarrierHpStandIn.h"
#include "support/GameHarness.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Runs real frames over a scene that holds just a camera, the object pool and the battle canvas,
// and reads the bars' elements after them. A test creates a target, takes a bar for it with Bind,
// changes the target's numbers or raises an event, and then looks at widths, colours and active
// flags. Changes to a target's numbers reach the bar in the next frame, so Frames() stands between
// a change and its check. Icon row changes and the hide event are checked without a frame, because
// they act within the call.
class HPBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("hpbar-test");
        GameHarnessOptions options;
        options.startFrames = 0;
        // The callback fills camera and pools, which the tests use later, so it has to run while
        // the harness starts. The template is registered before the canvas is built with the pool.
        options.build = [this](engine::Scene& scene) {
            GameObject* cameraObject = scene.CreateObject("Main Camera");
            cameraObject->tag = "MainCamera";
            cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
            camera = cameraObject->AddComponent<engine::Camera>();
            camera->orthographicSize = 3.2f;
            pools = AddService<ObjectPoolManager>(*scene.CreateObject("ObjectPoolManager"));
            HPBarTemplate::Register(scene);
            HPBarTemplate::CreateBattleCanvas(scene, *pools);
        };
        harness.Start(options);
        app = &harness.App();
        app->RunFrame();
    }
    void TearDown() override { harness.Close(); }

    // Without armour arguments maxArmor is 0. The numbers are written before a bar is bound, so
    // its first frame already draws them.
    GameObject* Role(Vector3 at, int32_t hp = 100, int32_t maxHp = 100, int32_t armor = 0,
                     int32_t maxArmor = 0) {
        GameObject* role = app->GetScene().CreateObject("Role");
        role->transform()->SetPosition(at);
        auto* property = role->AddComponent<RoleProperty>();
        property->maxHp = maxHp;
        property->currentHp = hp;
        property->maxArmor = maxArmor;
        property->currentArmor = armor;
        return role;
    }
    static RoleProperty& Numbers(GameObject* role) { return *role->GetComponent<RoleProperty>(); }

    // A missing bar is reported but still returned, since GoogleTest's ASSERT macros can't be used
    // in a function that returns a value.
    HPBar* Bind(GameObject* target, HPBarType type) {
        HPBar* bar = HPBar::TakeFor(target, type);
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    static float Width(const engine::Ref<engine::RectTransform>& fill) { return fill->Size().x; }
    static Color FillColor(const engine::Ref<engine::RectTransform>& fill) {
        return fill->GetComponent<engine::Image>()->color;
    }
    // activeSelf is the element's own flag, so an element can count as shown while a parent is
    // inactive.
    static bool Shown(const engine::Ref<engine::GameObject>& element) { return element->activeSelf(); }
    static bool GridShown(HPBar* bar) { return bar->buffGrid->gameObject()->activeSelf(); }
    void Frames(int count = 1) { app->RunFrames(count); }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Camera* camera = nullptr;
    ObjectPoolManager* pools = nullptr;
};

// Width of a fill at a ratio: 6 at 0 %, 168 at 100 %.
constexpr float At(float ratio) {
    // A quarter gives 6 + 0.25 * 162 = 46.5, and three quarters give 127.5. An empty fill is
    // therefore 6 wide, not 0.
    return 6.0f + ratio * 162.0f;
}

TEST_F(HPBarTest, KindSetsHeightColoursAndFrames) {
    struct Case {
        HPBarType type;
        float offsetY;
        Color hp;
        Color armor;
        bool playerFrame;
        bool bossFrame;
    };
    const Color red = Color::FromBytes(235, 40, 69), green = Color::FromBytes(70, 222, 72),
                blue = Color::FromBytes(70, 111, 222), orange = Color::FromBytes(255, 165, 0);
    const Case cases[] = {
        {HPBarType::player, 3.3f, green, blue, true, false},
        {HPBarType::teammate, 3.3f, green, blue, false, false},
        {HPBarType::enemy, 3.3f, red, blue, false, false},
        {HPBarType::boss, 4.3f, red, orange, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // HP at 25 / 100 and armour at 30 / 40 give different ratios, so a bar that swapped the
        // two fills would fail: 46.5 is expected for HP and 127.5 for armour.
        GameObject* role = Role({1.0f, -1.0f, 0.0f}, 25, 100, 30, 40);
        HPBar* bar = Bind(role, c.type);
        Frames();
        EXPECT_FLOAT_EQ(bar->offsetY, c.offsetY);
        EXPECT_EQ(FillColor(bar->hpFillRect), c.hp);
        EXPECT_EQ(FillColor(bar->armorFillRect), c.armor);
        EXPECT_EQ(Shown(bar->mainPlayerBorder), c.playerFrame);
        EXPECT_EQ(Shown(bar->mainPlayerPlaceHolder), c.playerFrame);
        EXPECT_EQ(Shown(bar->bossBorder), c.bossFrame);
        EXPECT_EQ(Shown(bar->bossPlaceHolder), c.bossFrame);
        EXPECT_FLOAT_EQ(Width(bar->hpFillRect), At(0.25f));
        EXPECT_TRUE(Shown(bar->armorBar));
        EXPECT_FLOAT_EQ(Width(bar->armorFillRect), At(0.75f));
        EXPECT_FALSE(Shown(bar->waitingBar));
        // Placed after the frame where the camera sees the point above the role.
        Vector3 screen = camera->WorldToScreenPoint(role->transform()->position() + Vector3(0, c.offsetY, 0));
        engine::Vector2 placed = engine::RectTransform::Of(bar->gameObject())->Position();
        EXPECT_NEAR(placed.x, screen.x, 0.01f);
        EXPECT_NEAR(placed.y, screen.y, 0.01f);
        // Ends this case's binding before the next kind is bound. The pointer can still be read
        // afterwards because a returned bar is deactivated, not destroyed.
        role->SetActive(false);
        Frames();
        EXPECT_FALSE(bar->gameObject()->activeSelf()) << "a bar whose target went returns itself";
    }
}

TEST_F(HPBarTest, BarrierBarIsGreyAtItsSpriteHeightWithoutArmourOrProgress) {
    GameObject* barrier = app->GetScene().CreateObject("Barrier");
    // The height follows from the sprite's pivot, not from the kind alone: a pivot y of 0.2 gives
    // 2 * (1.3 - 0.2) = 2.2.
    barrier->AddComponent<engine::SpriteRenderer>()->pivot = {0.5f, 0.2f};
    auto* hp = barrier->AddComponent<BarrierHpStandIn>();
    // The barrier has no RoleProperty, so its HP comes from this component. 250 has to fill a
    // quarter, which means the bar measures it against 1000.
    hp->currentHp = 250;
    HPBar* bar = Bind(barrier, HPBarType::barrier);
    Frames();
    EXPECT_FLOAT_EQ(bar->offsetY, 2.0f * (1.3f - 0.2f));
    EXPECT_EQ(FillColor(bar->hpFillRect), Color::FromBytes(126, 126, 126));
    EXPECT_FLOAT_EQ(Width(bar->hpFillRect), At(0.25f));
    EXPECT_FALSE(Shown(bar->armorBar));
    EXPECT_FALSE(Shown(bar->waitingBar));
    hp->currentHp = 0;
    Frames();
    EXPECT_FLOAT_EQ(Width(bar->hpFillRect), At(0.0f));
}

TEST_F(HPBarTest, FillWidthAtItsLimits) {
    struct Case {
        int32_t hp, maxHp;
        float width;
    };
    // maxHp 0 draws the least; above the maximum the most; a negative value the least.
    const Case cases[] = {
        {0, 0, At(0.0f)}, {150, 100, At(1.0f)}, {-20, 100, At(0.0f)}, {1, 3, At(1.0f / 3.0f)}};
    GameObject* role = Role({});
    HPBar* bar = Bind(role, HPBarType::enemy);
    // One bar goes through all cases, and each expects another width than the case before it (6,
    // 168, 6, 60), so a fill left undrawn is noticed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        Numbers(role).maxHp = c.maxHp;
        Numbers(role).currentHp = c.hp;
        // Downed with no collapse HP left: the collapse pair (0 / 0) shows.
        Numbers(role).maxCollaspHp = Numbers(role).currentCollaspHp = 0;
        Frames();
        // A dead role is drawn from its collapse pair, which was just set to 0 / 0, so the least
        // width is expected whatever the table says.
        float expected = Numbers(role).IsDead() ? At(0.0f) : c.width;
        EXPECT_FLOAT_EQ(Width(bar->hpFillRect), expected);
    }
    // The ratio is clamped to 0..1 before it is scaled. Unclamped, -1 would give -156 and 2 would
    // give 330.
    EXPECT_FLOAT_EQ(bar->GetFillValueWidth(-1.0f), 6.0f);
    EXPECT_FLOAT_EQ(bar->GetFillValueWidth(2.0f), 168.0f);
}

TEST_F(HPBarTest, DownedRoleShowsCollapseHpUntilRevived) {
    GameObject* role = Role({}, 40, 100);
    HPBar* bar = Bind(role, HPBarType::teammate);
    Frames();
    EXPECT_FLOAT_EQ(Width(bar->hpFillRect), At(0.4f));
    RoleProperty& numbers = Numbers(role);
    // At 0 HP the bar switches to the collapse pair, 15 / 60, and draws 46.5. The ordinary pair, 0
    // / 100, would draw 6.
    numbers.currentHp = 0;
    numbers.maxCollaspHp = 60;
    numbers.currentCollaspHp = 15;
    Frames();
    EXPECT_FLOAT_EQ(Width(bar->hpFillRect), At(0.25f));
    EXPECT_EQ(FillColor(bar->hpFillRect), bar->greenColor) << "the kind's HP colour stays";
    // The collapse pair is still 15 / 60 here, so it is the positive currentHp that brings the
    // ordinary ratio back.
    numbers.currentHp = 70;
    Frames();
    EXPECT_FLOAT_EQ(Width(bar->hpFillRect), At(0.7f));
}

TEST_F(HPBarTest, ReloadProgressRunsAheadOfAHeal) {
    GameObject* role = Role({});
    RoleProperty& numbers = Numbers(role);
    numbers.basicLoadBulletTime = 2.0f;
    numbers.loadBulletSpeed = 1.0f;
    HPBar* bar = Bind(role, HPBarType::player);
    Frames();
    EXPECT_FALSE(Shown(bar->waitingBar));

    numbers.maxWaitingTime = 4.0f;
    // The fill shows the time left over the total, not the time spent: 3 / 4 for the heal and,
    // with the next line, 0.5 / 2 for the reload. The two ratios differ, so the width tells which
    // one is drawn.
    numbers.residueWaitingTime = 3.0f;  // a heal, a quarter done
    numbers.residueLoadBulletTime = 0.5f;
    Frames();
    // Confirms the divisor behind the expected 0.25, which is computed from the two reload fields
    // set at the start.
    ASSERT_FLOAT_EQ(numbers.RealLoadBulletDuration(), 2.0f);
    EXPECT_TRUE(Shown(bar->waitingBar));
    EXPECT_FLOAT_EQ(Width(bar->waitingFillRect), At(0.25f)) << "the reload's progress";
    numbers.residueLoadBulletTime = 0.0f;
    Frames();
    EXPECT_FLOAT_EQ(Width(bar->waitingFillRect), At(0.75f)) << "then the heal's";
    // The heal still has 3 left, so this asks for a ratio with a total of 0. The fill has to fall
    // to its least width, 6.
    numbers.maxWaitingTime = 0.0f;
    Frames();
    EXPECT_FLOAT_EQ(Width(bar->waitingFillRect), At(0.0f)) << "no total: empty, never NaN";
    // With both remaining times at 0 nothing is in progress, and the bar hides.
    numbers.residueWaitingTime = 0.0f;
    Frames();
    EXPECT_FALSE(Shown(bar->waitingBar));
}

TEST_F(HPBarTest, FogHidesBarsFromItsRadiusOnForItsDuration) {
    GameObject* player = Role({0.0f, 0.0f, 0.0f});
    // The light's centre is 1 above the player: (0, 6) is exactly 5 away, (0, 5.99) just inside.
    GameObject* atEdge = Role({0.0f, 6.0f, 0.0f});
    // This role also has armour, and a wait is set below, so the test can see that fog hides those
    // two bars as well as the HP bar.
    GameObject* inside = Role({0.0f, 5.99f, 0.0f}, 100, 100, 10, 10);
    HPBar* edgeBar = Bind(atEdge, HPBarType::enemy);
    HPBar* insideBar = Bind(inside, HPBarType::enemy);
    Numbers(inside).maxWaitingTime = 2.0f;
    Numbers(inside).residueWaitingTime = 1.0f;
    Frames();
    // A bar is hidden when its target's distance from the centre is equal to or greater than the
    // radius: 5 is hidden, 4.99 is not.
    GameEventBus::TriggerWarFoging(player, 3.0f, {0.0f, 1.0f, 0.0f}, 5.0f);
    Frames();
    EXPECT_FALSE(Shown(edgeBar->hpBar));
    EXPECT_FALSE(GridShown(edgeBar));
    EXPECT_TRUE(Shown(insideBar->hpBar));
    EXPECT_TRUE(GridShown(insideBar));
    EXPECT_TRUE(Shown(insideBar->armorBar));
    EXPECT_TRUE(Shown(insideBar->waitingBar));

    // A second event restarts the duration with its own centre and radius.
    Frames(120);
    GameEventBus::TriggerWarFoging(player, 3.0f, {0.0f, 1.0f, 0.0f}, 2.0f);
    // Had the first event's 3 s kept running, the fog would be over by now. The smaller radius
    // also hides the role at 4.99, which the first event left visible.
    Frames(120);  // 4 s after the first event, 2 s into the second
    EXPECT_FALSE(Shown(edgeBar->hpBar));
    EXPECT_FALSE(Shown(insideBar->hpBar));
    EXPECT_FALSE(Shown(insideBar->armorBar));
    EXPECT_FALSE(Shown(insideBar->waitingBar));
    // Brings the second event to 182 frames, about 3.03 s, just past its duration.
    Frames(62);
    EXPECT_TRUE(Shown(edgeBar->hpBar)) << "the fog ended 3 s after the second event";
    EXPECT_TRUE(Shown(insideBar->hpBar));

    // An event without an object ends the fog at once.
    GameEventBus::TriggerWarFoging(player, 3.0f, {0.0f, 1.0f, 0.0f}, 5.0f);
    Frames();
    EXPECT_FALSE(Shown(edgeBar->hpBar));
    GameEventBus::TriggerWarFoging(nullptr, 3.0f, {}, 5.0f);
    Frames();
    EXPECT_TRUE(Shown(edgeBar->hpBar));

    // A bar returned during a fog comes back free of it.
    GameEventBus::TriggerWarFoging(player, 30.0f, {0.0f, 1.0f, 0.0f}, 5.0f);
    // The fog lasts 30 s and the wait below is under 2 s, so it can't simply have run out before
    // the new bar is checked.
    pools->RecycleAllHPBar();
    Frames(70);
    // This role is 8 away from the fog's centre, outside the radius of 5, so fog state kept from
    // the earlier binding would hide its bar.
    HPBar* reused = Bind(Role({0.0f, 9.0f, 0.0f}), HPBarType::enemy);
    Frames();
    EXPECT_FALSE(reused->isWarFoging);
    EXPECT_TRUE(Shown(reused->hpBar));
}

TEST_F(HPBarTest, IconRowShowsEveryStackOfItsOwnTarget) {
    GameObject* role = Role({});
    GameObject* other = Role({2.0f, 0.0f, 0.0f});
    HPBar* bar = Bind(role, HPBarType::enemy);
    HPBar* otherBar = Bind(other, HPBarType::enemy);
    BuffConfig bleeding;
    bleeding.buffId = 1;
    bleeding.buffIcon = "Images/Buff/流血";
    // The icons keep pointers to these entries, so the list has to outlive them. A std::list keeps
    // the other entries' addresses valid when one is removed.
    std::list<BuffInfo> buffs(2);
    buffs.front().buffConfig = &bleeding;
    buffs.front().curStack = 3;
    buffs.back().buffConfig = &bleeding;
    buffs.back().curStack = 1;
    BuffEvents::TriggerBuffListChanged(role, buffs);
    // One icon per stack, in list order: 3 + 1 = 4, with the last from the second buff. The
    // assertion is fatal because GetChild(3) below needs all four.
    ASSERT_EQ(bar->buffGrid->childCount(), 4);
    EXPECT_EQ(otherBar->buffGrid->childCount(), 0) << "another role's change leaves the row untouched";
    auto* first = bar->buffGrid->GetChild(0)->GetComponent<BuffUI>();
    auto* last = bar->buffGrid->GetChild(3)->GetComponent<BuffUI>();
    EXPECT_EQ(first->buffInfo, &buffs.front());
    EXPECT_EQ(last->buffInfo, &buffs.back());
    EXPECT_EQ(first->buffIcon->sprite, "Images/Buff/流血");
    EXPECT_NE(first->buffIcon.Get(), last->buffIcon.Get()) << "each icon draws its own picture";

    // Three icons still point at the removed entry, so the event follows at once, with no frame
    // between, and rebuilds the row from what is left.
    buffs.pop_front();
    BuffEvents::TriggerBuffListChanged(role, buffs);
    EXPECT_EQ(bar->buffGrid->childCount(), 1);

    // Returned: its icons go back to the pool, and a new target starts with an empty row.
    pools->ReturnHPBar(bar->gameObject());
    EXPECT_EQ(bar->buffGrid->childCount(), 0);
    Frames(70);
    HPBar* reused = Bind(Role({}), HPBarType::enemy);
    EXPECT_EQ(reused->buffGrid->childCount(), 0);
}

TEST_F(HPBarTest, HideEventReturnsOnlyTheNamedTargetsBar) {
    GameObject* boss = Role({});
    GameObject* otherBoss = Role({3.0f, 0.0f, 0.0f});
    HPBar* bar = Bind(boss, HPBarType::boss);
    HPBar* otherBar = Bind(otherBoss, HPBarType::boss);
    Frames();
    // Both bars are of the boss kind, so only the target can tell them apart.
    GameEventBus::TriggerHideHPBar(boss);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_TRUE(otherBar->gameObject()->activeSelf());
    // A returned bar is parked at (100, 100), away from the place the frame above gave it.
    EXPECT_EQ(bar->transform()->position(), Vector3(100.0f, 100.0f, 0.0f));
}

// Binding clears the HP cache to a pair no target has: a bar drawn full for one target and bound to a
// target showing 0 / 0 must draw it empty, not keep the old width.
TEST_F(HPBarTest, BindingRedrawsTheHpFillEvenForZeroOverZero) {
    GameObject* player = Role({}, 100, 100);
    HPBar* bar = Bind(player, HPBarType::player);
    Frames();
    ASSERT_FLOAT_EQ(Width(bar->hpFillRect), At(1.0f));
    ASSERT_TRUE(Shown(bar->mainPlayerBorder));

    GameObject* empty = Role({}, 0, 0);
    // Rebinds a bar in use without returning it to the pool first, so binding itself has to reset
    // the frame, the colours and the cached HP pair.
    bar->BindTargetObject(empty, HPBarType::enemy);
    Frames();
    EXPECT_FLOAT_EQ(Width(bar->hpFillRect), At(0.0f));
    EXPECT_FALSE(Shown(bar->mainPlayerBorder)) << "the player frame went with the player";
    EXPECT_EQ(FillColor(bar->hpFillRect), bar->redColor);
}

}  // namespace
