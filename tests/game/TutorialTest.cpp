// The new-player tutorial as a new player meets it: the fresh profile and its kit, the seven videos
// with their locks and countdowns, the heal lesson, the end notice and its raid, the skip, and the
// done flag.
#include "HubFixture.h"
#include "Inventory/GameDataStorage.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"

namespace hubTest {
namespace {

// Boots the hub as a new player and walks the tutorial through its buttons. Time passes only
// through driver frames, so each lock or countdown has to be run out explicitly.
class TutorialTest : public HubFixture {
  protected:
    void SetUp() override { Boot(true); }
    // A reference to nothing counts as hidden. The check reads the object's own active flag, not
    // that of its parents.
    bool IsShown(const engine::Ref<engine::GameObject>& o) { return o.Get() && o->activeSelf(); }
    engine::GameObject* NextButton() { return Tutorial().nextVideoButton->gameObject(); }
    std::string NextButtonLabel() {
        return NextButton()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text;
    }
    std::string CountdownText() { return Tutorial().nextVideoText->text; }
    bool IsCountdownShown() { return Tutorial().nextVideoText->gameObject()->activeSelf(); }
    // Confirms the open video once its lock has run, and waits out the countdown.
    void WatchVideo() {
        // A fatal assertion here leaves only this helper, not the calling test, so callers still
        // check the state they depend on.
        ASSERT_TRUE(view->videoDialog);
        // The wait is read from the dialog, so it follows whatever lock the open video has.
        driver->Frames(Frames(view->videoDialog->forceViewTime));
        ASSERT_TRUE(view->ClickVideoConfirmBtn());
        // The extra 0.2 seconds carry the clock safely past the end of the five-second countdown.
        driver->Frames(Frames(5.2));
    }
};

// Adds up one item over the five storage grids. Equipment slots are not included, so for a worn
// piece the result is its spares alone: two spares plus one worn gives 2.
int KitCount(int itemId) {
    auto* storage = GameDataStorage::Instance();
    int count = 0;
    for (const auto& grid :
         {storage->warehouseItemGridEntity, storage->bulletCarrierItemGridEntity,
          storage->weaponItemGridEntity, storage->backpackItemGridEntity, storage->safeBoxItemGridEntity})
        count += grid->GetItemCount(itemId);
    return count;
}

TEST_F(TutorialTest, ANewPlayerGetsTheFreshProfileAndTheWholeKit) {
    EXPECT_EQ(game->gameState(), GameState::trainingRoom);
    EXPECT_TRUE(Tutorial().isNewHand);
    EXPECT_TRUE(Tutorial().isInTutorial);
    auto* local = LocalStorage::Instance();
    auto* storage = GameDataStorage::Instance();
    EXPECT_EQ(local->basicInformation.silverCoin, TutorialManager::startSilverCoin);
    EXPECT_EQ(local->facilityData.medicalLevel, 1);
    EXPECT_TRUE(storage->armorSlot->IsValidData());
    EXPECT_TRUE(storage->helmetSlot->IsValidData());
    EXPECT_TRUE(storage->cuishSlot->IsValidData());
    EXPECT_TRUE(storage->backpackSlot->IsValidData());
    // Every kit item is somewhere: one in the carrier and one in the warehouse for each consumable, one
    // in the weapon grid and two in the warehouse for each weapon-grid item, two spares of each worn
    // piece. What does not fit its grid went to the warehouse instead of being lost.
    for (int consumable : {337, 341, 330, 359, 329, 347}) EXPECT_EQ(KitCount(consumable), 2) << consumable;
    for (int weaponPart : {250, 297, 303}) EXPECT_EQ(KitCount(weaponPart), 3) << weaponPart;
    for (int worn : {221, 233, 239, 353}) EXPECT_EQ(KitCount(worn), 2) << worn;
}

TEST_F(TutorialTest, SevenVideosInOrderEachLockedThenCountedDown) {
    const char* titles[] = {"移动", "射击", "掩体", "投掷物", "子弹切换", "治疗", "搜索及撤离"};
    const char* paths[] = {"Videos/move",
                           "Videos/shoot",
                           "Videos/barrier",
                           "Videos/ammunition",
                           "Videos/loadBullet",
                           "Videos/recover",
                           "Videos/searchAndEvacuation"};
    EXPECT_TRUE(IsShown(Tutorial().videoBtnLayout));
    EXPECT_TRUE(IsShown(Tutorial().skipTutorialBtn));
    EXPECT_FALSE(Room().exitArea->activeSelf());
    // The loop covers the first six videos, which end in a countdown. The seventh is checked after
    // it because it ends differently.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(view->videoDialog) << i;
        EXPECT_EQ(view->videoDialog->title, titles[i]);
        EXPECT_EQ(view->videoDialog->videoPath, paths[i]);
        EXPECT_EQ(view->videoDialog->confirmText, "我知道了");
        EXPECT_FLOAT_EQ(view->videoDialog->forceViewTime, 5.0f);
        EXPECT_FALSE(NextButton()->activeSelf());
        // A locked button does nothing.
        EXPECT_FALSE(view->ClickVideoConfirmBtn(5.0f));
        ASSERT_TRUE(view->ClickVideoConfirmBtn());
        driver->Frames(1);
        EXPECT_TRUE(IsCountdownShown());
        EXPECT_EQ(CountdownText(), "下个教程：5");
        driver->Frames(Frames(1.0));
        EXPECT_EQ(CountdownText(), "下个教程：4");
        // About four seconds have passed since the confirm, so the next button must still be
        // hidden. The 1.1 seconds that follow bring the total just over five.
        driver->Frames(Frames(3.0));
        EXPECT_FALSE(NextButton()->activeSelf());
        driver->Frames(Frames(1.1));
        EXPECT_FALSE(IsCountdownShown());
        ASSERT_TRUE(NextButton()->activeSelf());
        EXPECT_EQ(NextButtonLabel(), "下个教程");
        // The press opens the following video, which the next pass, or the check after the loop,
        // expects to find.
        Tutorial().nextVideoButton->Press();
    }
    ASSERT_TRUE(view->videoDialog);
    EXPECT_EQ(view->videoDialog->title, titles[6]);
    EXPECT_EQ(view->videoDialog->videoPath, paths[6]);
    // The last one: "完成教程" at once, without a countdown, and the way out is back.
    ASSERT_TRUE(view->ClickVideoConfirmBtn());
    // One frame is enough here, whereas the earlier videos needed five seconds before their button
    // appeared.
    driver->Frames(1);
    EXPECT_FALSE(IsCountdownShown());
    EXPECT_TRUE(NextButton()->activeSelf());
    EXPECT_EQ(NextButtonLabel(), "完成教程");
    EXPECT_TRUE(Room().exitArea->activeSelf());
    Tutorial().nextVideoButton->Press();
    ASSERT_TRUE(view->noticeDialog);
    EXPECT_EQ(view->noticeDialog->title, "教程结束");
    EXPECT_EQ(view->noticeDialog->conformText, "开始战斗");
    EXPECT_FLOAT_EQ(view->noticeDialog->contentWidth, 918.0f);
    // Seven entries, one for each video: the refused clicks on locked buttons opened nothing more.
    EXPECT_EQ(view->videoDialogHistory.size(), 7u);
}

TEST_F(TutorialTest, AReplayIsFreeAtOnceAndTheNextButtonComesWhenTheCountdownHadRunOut) {
    WatchVideo();
    ASSERT_TRUE(NextButton()->activeSelf());
    // The current-video button reopens the video just watched instead of moving on, so the title
    // is still the first one.
    Tutorial().currentVideoButton->Press();
    ASSERT_TRUE(view->videoDialog);
    EXPECT_EQ(view->videoDialog->title, "移动");
    EXPECT_FLOAT_EQ(view->videoDialog->forceViewTime, 0.0f);
    EXPECT_FALSE(NextButton()->activeSelf());
    ASSERT_TRUE(view->ClickVideoConfirmBtn());
    // Two frames are far less than five seconds, so the button can only be back because a replay
    // starts no new countdown.
    driver->Frames(2);
    EXPECT_TRUE(NextButton()->activeSelf());
}

TEST_F(TutorialTest, TheHealLessonHurtsThePlayerOnce) {
    // Five videos are watched and passed, indices 0 to 4, which leaves the sixth, the heal lesson,
    // open.
    for (int i = 0; i < 5; ++i) {
        WatchVideo();
        Tutorial().nextVideoButton->Press();
    }
    ASSERT_EQ(view->videoDialog->title, "治疗");
    auto* property = Player()->GetComponent<RoleProperty>();
    auto* buffs = Player()->GetComponent<BuffMoudle>();
    // Health is filled first so the loss can be checked as exactly 10. No frame runs between the
    // confirm and the checks, so nothing that works over time can change the number.
    property->currentHp = property->maxHp;
    ASSERT_TRUE(view->ClickVideoConfirmBtn());
    EXPECT_EQ(property->currentHp, property->maxHp - 10);
    EXPECT_NE(buffs->FindBuff(TutorialManager::healLessonBuffId), nullptr);
    // Health and buffs are reset so that a second hit from the replay would show up in both
    // checks.
    property->currentHp = property->maxHp;
    buffs->RemoveAllBuff();
    Tutorial().currentVideoButton->Press();
    ASSERT_TRUE(view->ClickVideoConfirmBtn());
    EXPECT_EQ(property->currentHp, property->maxHp);
    EXPECT_EQ(buffs->FindBuff(TutorialManager::healLessonBuffId), nullptr);
}

TEST_F(TutorialTest, TheEndNoticeStartsANormalRaidWithTheTeammateAndItsSettlementEndsTheTutorial) {
    // Solo and the secret war type are chosen on purpose. The notice has to override both,
    // starting a normal raid with the teammate.
    game->ChooseSolo(true);
    game->ChooseWarType(WarType::secret);
    // Called directly to reach the end notice without playing the seven videos.
    Tutorial().CompleteTrainingRoomTutorial();
    ASSERT_TRUE(view->ClickNoticeConfirmBtn());
    EXPECT_EQ(game->gameState(), GameState::battle);
    EXPECT_EQ(game->warType(), WarType::normal);
    EXPECT_FALSE(game->isSolo());
    EXPECT_TRUE(Tutorial().isInTutorial);
    EXPECT_FALSE(IsShown(Tutorial().videoBtnLayout));
    // Booked at the settlement: a quit on that screen keeps the finds.
    Tutorial().OnTutorialRaidSettled();
    // The game is still in battle, so the settlement call has no effect yet. The same call after
    // the evacuation, in the settlement state, ends the tutorial and stores the done flag.
    EXPECT_TRUE(Tutorial().isInTutorial);
    game->Evacuate();
    ASSERT_EQ(game->gameState(), GameState::settlement);
    Tutorial().OnTutorialRaidSettled();
    EXPECT_FALSE(Tutorial().isInTutorial);
    EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::isDoneNewHandTutorKey), 1);
    EXPECT_FALSE(IsShown(Tutorial().skipTutorialBtn));
}

TEST_F(TutorialTest, SkipAsksFirstAndLeavesTheTrainingRoomAWayOut) {
    Tutorial().OnClickSkipTutorialBtn();
    ASSERT_TRUE(mapView->confirmDialog);
    EXPECT_EQ(mapView->confirmDialog->title, "跳过教程");
    EXPECT_EQ(mapView->confirmDialog->confirm.text, "跳过加成");
    EXPECT_EQ(mapView->confirmDialog->cancel.text, "继续游戏");
    // Cancelling must change nothing: the tutorial goes on, the player stays in the training room
    // and the done flag still reads 0.
    ASSERT_TRUE(mapView->ClickCancelBtn());
    EXPECT_TRUE(Tutorial().isInTutorial);
    EXPECT_EQ(game->gameState(), GameState::trainingRoom);
    EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::isDoneNewHandTutorKey), 0);

    Tutorial().OnClickSkipTutorialBtn();
    ASSERT_TRUE(mapView->ClickConfirmBtn());
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
    EXPECT_FALSE(Tutorial().isInTutorial);
    EXPECT_FALSE(Tutorial().isNewHand);
    // Skipping stores the same flag value as finishing the tutorial raid.
    EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::isDoneNewHandTutorKey), 1);
    EXPECT_FALSE(IsShown(Tutorial().skipTutorialBtn));
    EXPECT_FALSE(IsShown(Tutorial().videoBtnLayout));
    // A later visit through the hub's door still has its exit.
    game->EnterTrainingRoom();
    // The exit is hidden while the videos run, so a skip that left it hidden would trap the player
    // on this visit.
    EXPECT_TRUE(Room().exitArea->activeSelf());
}

using ReturningTutorialTest = HubFixture;

TEST_F(ReturningTutorialTest, AReturningPlayerKeepsTheProfileAndCompletingChangesNothing) {
    Boot(false);
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
    EXPECT_FALSE(Tutorial().isNewHand);
    EXPECT_NE(LocalStorage::Instance()->basicInformation.silverCoin, TutorialManager::startSilverCoin);
    // Completion stores 1 for a new player, so 7 is a marker it would overwrite. Its survival
    // shows that the call leaves the flag alone for a returning player.
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 7);
    Tutorial().CompleteNewHandTutorial();
    EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::isDoneNewHandTutorKey), 7);
}

}  // namespace
}  // namespace hubTest
