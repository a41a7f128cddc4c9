// The UI service over the real canvas: tips, wipes, the hosted dialogs and their placement, the
// settings pause and the bullet bill.
#include <cmath>

#include "UI/ConfirmDialog/ConfirmDialog.h"
#include "UI/ItemInfoDialog/ItemInfoDialog.h"
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scene/UiBuild.h"

using engine::RectTransform;
using uifixture::UiFixture;

namespace {

// Checks the UI service by calling it directly, stepping whole frames and comparing positions,
// texts and visibility with worked-out values. The callbacks passed to dialogs bump counters, so a
// test can tell whether a click ran its action, ran it twice or was swallowed. Timing expectations
// are frame counts at 60 frames per second, and several tests pause the game to separate what runs
// on real time from what runs on game time. Dialogs are found by path as clones under the main
// canvas, and a second show reuses the same clone.
class UiServiceTest : public UiFixture {
  protected:
    float CutX() { return Ui().cutToRect->anchoredPosition.x; }
    const UIManager::UpTipView* TipOf(const std::string& text) {
        static UIManager::UpTipView found;
        // The match is copied into one static object, so the returned pointer outlives the loop
        // but the next successful lookup overwrites it. Read a field at once, or copy it as row0
        // does below, rather than holding two results.
        for (auto& t : Ui().TipsOnScreen())
            if (t.content == text) return &(found = t);
        return nullptr;
    }
    void Confirm(std::function<void()> onConfirm, std::optional<ButtonConfig> confirmConfig = std::nullopt,
                 bool isShowAd = false, std::optional<ButtonConfig> adConfig = std::nullopt) {
        // The nullopt between the two configs belongs to the cancel button, which therefore keeps
        // its default look in these tests. The cancel, exit and ad callbacks only count, so a test
        // needs to supply nothing but the confirm action.
        Ui().ShowConfirmDialog(
            "开启自瞄", "一段说明文字。", "确定", std::move(onConfirm), "取消", [this] { ++cancels; }, true,
            [this] { ++exits; }, isShowAd, "观看广告", [this] { ++ads; }, confirmConfig, std::nullopt,
            adConfig);
        Frames(1);
    }
    static constexpr const char* kConfirm = "MainCanvas/ConfirmDialog(Clone)";
    int cancels = 0, exits = 0, ads = 0;
};

// The pause sets the time scale to zero before any tip is shown, so every later movement proves
// that tips run on unscaled time.
TEST_F(UiServiceTest, FourTipsShareThreeSlotsAndRunThroughAPause) {
    Game().PauseGame();
    for (const char* t : {"甲", "乙", "丙", "丁"}) Ui().ShowUpTip(t, 1.5f);
    Frames(2);
    ASSERT_NE(TipOf("甲"), nullptr);
    EXPECT_EQ(TipOf("甲")->slot, 0);
    EXPECT_EQ(TipOf("乙")->slot, 1);
    EXPECT_EQ(TipOf("丙")->slot, 2);
    EXPECT_EQ(TipOf("丁"), nullptr);
    // Height in canvas units, not pixels: the window is 720 pixels high. Slot 1 is then at 0.35 *
    // 1440 = 504.
    float h = 1440.0f;
    // Slot 1 sits at 0.35 H, slot 0 one row below it, slot 2 one row above; they slide in from the left.
    EXPECT_LT(TipOf("乙")->position.x, -1000.0f);
    EXPECT_FLOAT_EQ(TipOf("乙")->position.y, 0.35f * h);
    // Copied now as the reference for the whole test: the first tip must still be here while
    // holding, and the fourth must land on the same row later.
    float row0 = TipOf("甲")->position.y;
    EXPECT_LT(row0, 0.35f * h);
    EXPECT_GT(TipOf("丙")->position.y, 0.35f * h);

    Frames(60);  // slid in, holding
    EXPECT_FLOAT_EQ(TipOf("甲")->position.x, 0.0f);
    EXPECT_FLOAT_EQ(TipOf("甲")->position.y, row0);
    Frames(130);  // 192 frames: still holding, the fourth still waits
    EXPECT_EQ(TipOf("丁"), nullptr);
    Frames(20);  // 212 frames: the first rises and the fourth took its slot
    ASSERT_NE(TipOf("丁"), nullptr);
    EXPECT_EQ(TipOf("丁")->slot, 0);
    EXPECT_FLOAT_EQ(TipOf("丁")->position.y, row0);
    ASSERT_NE(TipOf("甲"), nullptr);
    EXPECT_GT(TipOf("甲")->position.y, row0);
    // A rising tip has given up its slot but is still on screen, so four tips are listed although
    // there are three slots.
    EXPECT_EQ(driver->State()["ui"]["tips"].size(), 4u);

    Frames(300);
    EXPECT_TRUE(Ui().TipsOnScreen().empty());
    // Made only while every pooled tip was in use, then reused and hidden.
    EXPECT_EQ(Ui().upTipPool.size(), 4u);
    Ui().ShowUpTip("戊", 1.5f);
    Frames(2);
    EXPECT_EQ(Ui().upTipPool.size(), 4u);
    EXPECT_NE(TipOf("戊"), nullptr);
}

TEST_F(UiServiceTest, ATipHeldForNoTimeRisesRightAfterSlidingIn) {
    Ui().ShowUpTip("提示", 0.0f);
    Frames(2);
    // The slide is purely sideways, so the row read in its second frame is the height the tip
    // keeps until it starts to rise.
    float row = TipOf("提示")->position.y;
    Frames(55);
    ASSERT_NE(TipOf("提示"), nullptr);
    // After 57 frames, 0.95 s, x has reached 0 and y is already above the row, so the slide was
    // completed and no hold came between it and the rise.
    EXPECT_FLOAT_EQ(TipOf("提示")->position.x, 0.0f);
    EXPECT_GT(TipOf("提示")->position.y, row);
}

TEST_F(UiServiceTest, WipesStepOnTheirOwnClockAndHalvesJoin) {
    // Steps of 0.02 s real time: two 60 fps frames each, 0.1 s is five steps.
    Ui().PlayCutToAnimation(0.1f);
    // The start position is set inside the call, before any frame runs. The first step comes only
    // after two frames.
    EXPECT_FLOAT_EQ(CutX(), -4000.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(CutX(), -4000.0f);
    Frames(1);
    // The full wipe covers 8000 units, from -4000 to 4000, in five steps of 1600. One step gives
    // -2400, and two more frames give -800.
    EXPECT_NEAR(CutX(), -2400.0f, 1.0f);
    Frames(2);
    EXPECT_NEAR(CutX(), -800.0f, 1.0f);
    Frames(20);
    EXPECT_NEAR(CutX(), 4000.0f, 1.0f);

    Ui().PlayFirstHalfCutToAnimation(0.1f);
    Frames(4);
    // The first half covers only -4000 to 0, so its five steps are 800 each. Four frames make two
    // steps: -4000 + 1600 = -2400.
    EXPECT_NEAR(CutX(), -2400.0f, 1.0f);
    // A second half started meanwhile carries on from where the first half stopped.
    Ui().PlaySecondHalfCutToAnimation(0.1f);
    Frames(2);
    // The remaining way from -2400 to 4000 is 6400, again split into five steps. The first adds
    // 1280 and gives -1120, which shows that the second half starts from the current position and
    // not from 0.
    EXPECT_NEAR(CutX(), -2400.0f + 6400.0f * 0.2f, 1.0f);
    Frames(20);
    EXPECT_NEAR(CutX(), 4000.0f, 1.0f);

    Ui().PlayFirstHalfCutToAnimation(0.1f);
    Frames(20);
    // Left alone, the first half stops at the centre and stays there, covering the screen until
    // the second half is asked for.
    EXPECT_NEAR(CutX(), 0.0f, 1.0f);
    Ui().PlaySecondHalfCutToAnimation(0.1f);
    Frames(20);
    EXPECT_NEAR(CutX(), 4000.0f, 1.0f);

    // Both halves in one frame: the first never moves, the second runs from the resting place.
    Ui().PlayFirstHalfCutToAnimation(0.5f);
    Ui().PlaySecondHalfCutToAnimation(0.5f);
    // At 0.5 s a half takes 25 steps, or 50 frames, so these 40 frames all fall inside the second
    // half. It runs from 4000 to 4000 and must not show any movement.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_NEAR(CutX(), 4000.0f, 1.0f);
    }
    Ui().cutToRect->anchoredPosition = {-4000.0f, 0.0f};
    Ui().PlayCutToAnimation(0.0f);
    // A zero duration would mean zero steps. The rect was put at the start position by hand, and
    // it must still be there afterwards.
    Frames(10);
    EXPECT_FLOAT_EQ(CutX(), -4000.0f);
}

TEST_F(UiServiceTest, ConfirmDialogSizesAndLooks) {
    Confirm(nullptr);
    std::string panel = std::string(kConfirm) + "/DialogBackground";
    ASSERT_TRUE(IsShown(panel));
    auto* body = Object(panel + "/DescriptionText")->GetComponent<engine::Text>();
    // The panel height follows the wrapped text plus a fixed 400. With the ad button shown, the
    // same text gets 560, which is 160 more for the extra row.
    EXPECT_FLOAT_EQ(Node(panel)->Size().y, body->preferredHeight() + 400.0f);
    EXPECT_FALSE(IsShown(panel + "/AdBtn"));
    // Missing configs: green confirm, yellow cancel, no icons, texts at 0 and 360 wide.
    auto* dialog = Object(kConfirm)->GetComponent<ConfirmDialog>();
    EXPECT_EQ(Object(panel + "/CancelBtn")->GetComponent<engine::Image>()->color.r,
              dialog->normalYellowBtnSprite.color.r);
    EXPECT_EQ(Object(panel + "/ConfirmBtn")->GetComponent<engine::Image>()->color.g,
              dialog->normalGreenBtnSprite.color.g);
    EXPECT_FALSE(IsShown(panel + "/ConfirmBtn/AdIcon"));
    EXPECT_FLOAT_EQ(Node(panel + "/ConfirmBtn/Text")->Size().x, 360.0f);

    ButtonConfig ad;
    ad.isShowWatchAdIcon = true;
    ad.buttonColorType = ButtonColorType::normalRed;
    // Shown again without closing first, so the same clone must be restyled in place. That is why
    // the body and dialog pointers taken above stay usable.
    Confirm(nullptr, ad, true, ad);
    EXPECT_FLOAT_EQ(Node(panel)->Size().y, body->preferredHeight() + 560.0f);
    EXPECT_TRUE(IsShown(panel + "/ConfirmBtn/AdIcon"));
    EXPECT_FLOAT_EQ(Node(panel + "/ConfirmBtn/Text")->anchoredPosition.x, 55.0f);
    // The icon takes 110 from the 360 wide text, leaving 250, and the shift of 55 is half of that
    // loss.
    EXPECT_FLOAT_EQ(Node(panel + "/ConfirmBtn/Text")->Size().x, 250.0f);
    EXPECT_FLOAT_EQ(Node(panel + "/AdBtn/Text")->anchoredPosition.x, 60.0f);
    EXPECT_FLOAT_EQ(Node(panel + "/AdBtn/Text")->Size().x, 680.0f);
    EXPECT_EQ(Object(panel + "/ConfirmBtn")->GetComponent<engine::Image>()->color.r,
              dialog->normalRedBtnSprite.color.r);
    // The cancel button went back to its default look.
    EXPECT_FALSE(IsShown(panel + "/CancelBtn/AdIcon"));
}

// Walks through every way out of the dialog. A locked confirm ignores the click, a watch-ad
// confirm runs and stays open, and plain confirm, cancel, ad and exit all close it.
TEST_F(UiServiceTest, ConfirmDialogLockWatchAdAndReplacedCallbacks) {
    std::string panel = std::string(kConfirm) + "/DialogBackground";
    int first = 0, second = 0;
    ButtonConfig locked;
    locked.isShowLockIcon = true;
    Confirm([&] { ++first; }, locked);
    Run("click " + panel + "/ConfirmBtn");
    // The lock stops both halves of a confirm: the action does not run and the dialog does not
    // close.
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(IsShown(kConfirm));
    EXPECT_TRUE(IsShown(panel + "/ConfirmBtn/LockIcon"));
    Run("click " + panel + "/CancelBtn");
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(IsShown(kConfirm));

    // A watch-ad confirm leaves the dialog open and may run again.
    ButtonConfig watch;
    watch.isShowWatchAdIcon = true;
    Confirm([&] { ++first; }, watch);
    Run("click " + panel + "/ConfirmBtn");
    Run("click " + panel + "/ConfirmBtn");
    EXPECT_EQ(first, 2);
    EXPECT_TRUE(IsShown(kConfirm));

    // Shown again while open: the new callbacks replace the old ones.
    Confirm([&] { ++second; });
    Run("click " + panel + "/ConfirmBtn");
    // The count staying at 2 proves that the old listener was removed. Had the new one been added
    // beside it, first would now be 3.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(IsShown(kConfirm));

    Confirm(nullptr, std::nullopt, true);
    Run("click " + panel + "/AdBtn");
    EXPECT_EQ(ads, 1);
    EXPECT_FALSE(IsShown(kConfirm));
    Confirm(nullptr);
    Run("click " + panel + "/ExitBtn");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(IsShown(kConfirm));
}

TEST_F(UiServiceTest, NoticeHidesBeforeItsCallbackSoTheCallbackCanShowTheNext) {
    const std::string notice = "MainCanvas/NoticeDialog(Clone)";
    // Starts true so that the later check for false also fails if the callback does not run at
    // all.
    bool wasShownInCallback = true;
    Ui().ShowNoticeDialog(
        "第一", "正文", "我知道了",
        [&] {
            wasShownInCallback = IsShown(notice);
            // Showing from inside the callback works only because the first notice is hidden
            // beforehand. Hiding after the callback would close this second notice at once.
            Ui().ShowNoticeDialog("第二", "新的正文", "好", nullptr, false, nullptr, 918.0f);
        },
        false, nullptr, 918.0f);
    Frames(1);
    EXPECT_FALSE(IsShown(notice + "/Dialog/ExitBtn"));
    auto* body = Object(notice + "/Dialog/DescriptionText")->GetComponent<engine::Text>();
    // The last argument is the text width, and the dialog adds 150 to it: 918 + 150 = 1068.
    EXPECT_FLOAT_EQ(Node(notice + "/Dialog")->Size().x, 918.0f + 150.0f);
    EXPECT_FLOAT_EQ(Node(notice + "/Dialog")->Size().y, body->preferredHeight() + 400.0f);
    Run("click " + notice + "/Dialog/ConfirmBtn");
    EXPECT_FALSE(wasShownInCallback);
    EXPECT_TRUE(IsShown(notice));
    EXPECT_EQ(TextOf(notice + "/Dialog/TitleText"), "第二");
    // Both notices went through one dialog, so the list holds a single entry and not one for each
    // show.
    EXPECT_EQ(driver->State()["ui"]["dialogs"], nlohmann::json::array({"NoticeDialog"}));
}

TEST_F(UiServiceTest, ItemInfoWidthFollowsALongTitleUnlessItWraps) {
    const std::string body = "MainCanvas/ItemInfoDialog(Clone)/Dialog";
    std::string longTitle = "非常非常非常非常长的物品名字超过了对话框的宽度";
    Ui().ShowItemInfoDialog(nullptr, 0.0f, longTitle, "短说明", true, 1200, false, 0, nullptr, false);
    Frames(1);
    float titleWidth = Object(body + "/Layout/TitleText")->GetComponent<engine::Text>()->preferredWidth();
    // A guard for the test data: at 730 or less the title would not widen the dialog, and the
    // width check below would prove nothing.
    ASSERT_GT(titleWidth, 730.0f);
    EXPECT_FLOAT_EQ(Node(body)->Size().x, titleWidth + 100.0f);
    EXPECT_EQ(TextOf(body + "/Layout/SellSilverCoin/ValueText"), "1200");
    EXPECT_FALSE(IsShown(body + "/Layout/RepairSilverCoin"));

    Ui().ShowItemInfoDialog(nullptr, 0.0f, longTitle, std::string(200, 'x'), false, 0, true, 3400, nullptr,
                            true);
    Frames(1);
    // With the last argument true the long title wraps, so the width stops at 730 + 100 = 830
    // instead of following the title.
    EXPECT_FLOAT_EQ(Node(body)->Size().x, 830.0f);
    // The repair price is shortened to thousands with the rest dropped, so 3400 reads 3K, while
    // the sell price of 1200 above is written out.
    EXPECT_EQ(TextOf(body + "/Layout/RepairSilverCoin/ValueText"), "3K");
    EXPECT_GT(Node(body)->Size().y, Node(body + "/Layout")->Size().y);
}

TEST_F(UiServiceTest, ItemInfoRepairRunsItsActionOnceAndCloses) {
    int repairs = 0;
    Ui().ShowItemInfoDialog(
        nullptr, 0.0f, "护甲", "说明", false, 0, true, 500, [&] { ++repairs; }, false);
    Frames(3);
    Run("click MainCanvas/ItemInfoDialog(Clone)/Dialog/Layout/RepairSilverCoin/RepairBtn");
    EXPECT_EQ(repairs, 1);
    EXPECT_FALSE(IsShown("MainCanvas/ItemInfoDialog(Clone)"));
}

// The placement compares the target with canvas sizes in canvas units, so it holds on every screen.
class ItemInfoPlacementTest : public UiServiceTest,
                              public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ItemInfoPlacementTest, HighTargetsGetTheDialogBelowWithTheArrowFlipped) {
    // SetUp has already opened the default window, so it has to be closed before the game can
    // start at the size under test.
    Close();
    Open(GetParam().first, GetParam().second);
    RectTransform& root = *Ui().mainCanvas.Get();
    RectTransform* high = UiBuild::Centered(root, "HighTarget", 300.0f, 620.0f, 170.0f, 170.0f);
    RectTransform* low = UiBuild::Centered(root, "LowTarget", -300.0f, -500.0f, 170.0f, 170.0f);
    Frames(1);
    const std::string path = "MainCanvas/ItemInfoDialog(Clone)";

    Ui().ShowItemInfoDialog(high, 20.0f, "头盔", "一件头盔。", true, 800, false, 0, nullptr, false);
    // Looked up after the first show, which creates the clone, and with no frame in between, so
    // placement must be finished inside the call. Both pointers also serve the later shows.
    RectTransform* body = Node(path + "/Dialog");
    RectTransform* arrow = Node(path + "/Arrow");
    // Pivot 1 puts the reference point on the top edge, so the dialog hangs down from it. That is
    // why the gap below is measured to the body's own point without its height.
    EXPECT_FLOAT_EQ(body->pivot.y, 1.0f);
    EXPECT_LT(arrow->localScale.y, 0.0f);
    engine::Vector2 target = Ui().CanvasPointOf(*high);
    // 620 above the centre of a canvas that is 1440 high, or taller on a screen that fits the width.
    EXPECT_NEAR(target.y, root.Size().y * 0.5f + 620.0f, 0.5f);
    // The gap is the arrow height plus the offset of 20 passed in. The low target mirrors this,
    // with pivot 0 and the same distance added instead of taken away.
    EXPECT_NEAR(Ui().CanvasPointOf(*body).y, target.y - (arrow->Size().y + 20.0f), 0.5f);
    EXPECT_NEAR(Ui().CanvasPointOf(*body).x, target.x, 0.5f);

    Ui().ShowItemInfoDialog(low, 20.0f, "头盔", "一件头盔。", true, 800, false, 0, nullptr, false);
    EXPECT_FLOAT_EQ(body->pivot.y, 0.0f);
    EXPECT_GT(arrow->localScale.y, 0.0f);
    EXPECT_NEAR(Ui().CanvasPointOf(*body).y, Ui().CanvasPointOf(*low).y + arrow->Size().y + 20.0f, 0.5f);

    // Without a target it keeps its place and is only clamped sideways, 50 from the edge.
    body->anchoredPosition = {-5000.0f, 100.0f};
    Ui().ShowItemInfoDialog(nullptr, 0.0f, "头盔", "一件头盔。", true, 800, false, 0, nullptr, false);
    Frames(3);
    float canvasWidth = Ui().mainCanvas->Size().x;
    // Positions count from the canvas centre. On a canvas 2880 wide the left edge is -1440, so the
    // dialog's left side stops at -1390 and its centre lies half its width further right.
    EXPECT_NEAR(body->anchoredPosition.x, 50.0f - canvasWidth / 2.0f + body->Size().x / 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(body->anchoredPosition.y, 100.0f);
}

// The three screens have ratios of 2, about 1.78 and about 2.22, so both narrower and wider shapes
// than the default window are covered.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, ItemInfoPlacementTest,
                         testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}, std::pair{2400, 1080}));

TEST_F(UiServiceTest, RectClampEndsFlushWithTheRightMarginWhenTooWide) {
    RectTransform* wide = UiBuild::Centered(*Ui().mainCanvas.Get(), "Wide", 0.0f, 0.0f, 4000.0f, 100.0f);
    Ui().AdjustRectPosition(wide, true, 50.0f, false, 0.0f);
    // Both margins cannot hold for 4000 units, and the right one wins. On a canvas 2880 wide the
    // right side stops at 1390, so the centre is at -610 and the left side runs off screen.
    EXPECT_FLOAT_EQ(wide->anchoredPosition.x + 2000.0f, Ui().mainCanvas->Size().x / 2.0f - 50.0f);
}

// Opening the settings pauses a running game, but the close may undo only that pause. Resuming
// regardless would restart a game that something else still needs stopped.
TEST_F(UiServiceTest, ClosingTheSettingsResumesOnlyAPauseTheyMade) {
    Ui().ShowSettingDialog();
    EXPECT_TRUE(IsPaused());
    Run("click MainCanvas/SettingDialog/Dialog/ExitBtn");
    EXPECT_FALSE(IsPaused());
    EXPECT_FALSE(IsShown("MainCanvas/SettingDialog"));

    // Paused by someone else (the task view): closing the settings leaves the game paused.
    Game().PauseGame();
    Ui().ShowSettingDialog();
    Frames(1);
    Run("click MainCanvas/SettingDialog/Dialog/ExitBtn");
    EXPECT_TRUE(IsPaused()) << "the close resumed nothing";
}

TEST_F(UiServiceTest, VideoHoldBackCountsGameTimeAndStandsStillInAPause) {
    const std::string button = "MainCanvas/VideoDialog(Clone)/Dialog/ConfirmBtn";
    int confirms = 0;
    Ui().ShowVideoDialog(
        "教学", "Videos/move", "我知道了", [&] { ++confirms; }, 5.0f);
    // The countdown is in the label as soon as the dialog is shown, before a frame has run.
    EXPECT_EQ(TextOf(button + "/Text"), "我知道了 (5)");
    Frames(1);
    // While the seconds are counting the driver must refuse the click, so TryRun is used here in
    // place of Run.
    EXPECT_FALSE(TryRun("click " + button));
    Frames(60);
    EXPECT_EQ(TextOf(button + "/Text"), "我知道了 (4)");
    Game().PauseGame();
    Frames(240);
    EXPECT_EQ(TextOf(button + "/Text"), "我知道了 (4)");
    Game().ResumeGame();
    // Only unpaused frames count: 1 + 60 + 250 = 311, or about 5.2 s, just past the hold of 5 s.
    // The 240 paused frames would have ended it much earlier.
    Frames(250);
    EXPECT_EQ(TextOf(button + "/Text"), "我知道了");
    Run("click " + button);
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(IsShown("MainCanvas/VideoDialog(Clone)"));
}

TEST_F(UiServiceTest, BulletBillFullAndHalfPrice) {
    Profile().silverCoin = 100;
    Game().PutBulletCost(500);
    Ui().ShowUsedBulletDialog("本局消耗子弹", 500);
    Frames(1);
    EXPECT_EQ(TextOf("MainCanvas/UsedBulletDialog/Dialog/ConsumeBullet/PriceBackground/ValueText"), "500");
    Run("click MainCanvas/UsedBulletDialog/Dialog/FullPriceBtn");
    // With 100 coins against a bill of 500, the full price choice leaves the coins as they are,
    // clears the pending cost and closes the dialog.
    EXPECT_EQ(Profile().silverCoin, 100);
    EXPECT_EQ(Game().bulletCost(), 0);
    EXPECT_FALSE(IsShown("MainCanvas/UsedBulletDialog"));

    Profile().silverCoin = 1000;
    Game().PutBulletCost(301);
    Ui().ShowUsedBulletDialog("本局消耗子弹", 301);
    Frames(1);
    Run("click MainCanvas/UsedBulletDialog/Dialog/HalfPriceBtn");
    // Half of 301 is 150.5 and the fraction is dropped, so 150 is taken: 1000 - 150 = 850. The odd
    // price is what makes the rounding visible.
    EXPECT_EQ(Profile().silverCoin, 850);
    EXPECT_EQ(Game().bulletCost(), 0);
}

TEST_F(UiServiceTest, LoadingViewTurnsItsIconUntilHidden) {
    Ui().ShowLoadingView();
    Frames(10);
    RectTransform* icon = Node("MainCanvas/LoadingView/LoadingIcon");
    // About 2 degrees clockwise per frame, so ten frames give -20. The tolerance of 2.5 allows for
    // one frame more or less.
    EXPECT_NEAR(icon->rotation, -20.0f, 2.5f);
    Ui().HideLoadingView();
    float at = icon->rotation;
    Frames(5);
    EXPECT_FLOAT_EQ(icon->rotation, at);
}

TEST_F(UiServiceTest, ClickGuideRunsTheRingCallbackOnceAndStops) {
    int rings = 0, shades = 0;
    RectTransform* target = Node("MainCanvas/BattleUI/RollBtn");
    Ui().ShowClickEffect(
        target, {0.0f, 0.0f}, [&] { ++rings; }, [&] { ++shades; }, true);
    Frames(20);
    Run("click MainCanvas/TutorView/ClickEffect");
    EXPECT_EQ(rings, 1);
    EXPECT_FALSE(IsShown("MainCanvas/TutorView/Hand"));
    // Hiding the hand is not enough: the routine that animates the guide must also have ended, or
    // it would go on working after the click.
    EXPECT_FALSE(Ui().clickEffectRoutine.IsRunning());
}

}  // namespace
