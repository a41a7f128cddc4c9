// The developer commands in the game scene with the switch on: keys C and T, each command, and the
// restart into the tutorial. With the switch off the scene carries none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Battle/BattleManager.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Online/PlatformSettings.h"
#include "Raid/GameManager.h"
#include "Raid/TutorialManager.h"
#include "Role/Buff/BuffInfo.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "Test/TestManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/platform/LocalAdSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "support/GameHarness.h"

namespace {

// Starts the whole game scene through GameHarness, fires developer commands by key or by direct
// call, and reads the effect from the dialog, the storage, the battle and the log. SetUp turns the
// switch on before the scene starts, and every test gets its own harness. The commands and game
// pointers are taken from that scene, so a test that reloads it has to fetch them again. Frames
// must pass after a key press or a spawn before the result is checked.
class TestManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        // Must come before Start: with the switch off the scene is built without a TestManager,
        // and the check below would fail.
        engine::Settings::SetString(PlatformSettings::kDeveloperCommandsKey, "true");
        harness.OpenDataFolder("developer");
        // Without this mark a login could lead into the tutorial instead of the normal flow that
        // the other tests use.
        GameHarness::MarkReturningPlayer();
        harness.Start();
        commands = TestManager::Instance();
        ASSERT_NE(commands, nullptr);
        game = harness.Game();
    }
    void TearDown() override {
        // The game is closed while its settings still hold. The reset then keeps the switch from
        // leaking into the next test.
        harness.Close();
        engine::Settings::Reset();
    }
    bool IsConfirmShown() {
        UIManager* ui = UIManager::Instance();
        return ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy();
    }
    // The "(none)" result tells a missing node from one with empty text.
    std::string DialogText(const char* path) {
        engine::Text* text = UiNodes::TextAt(UIManager::Instance()->confirmDialog.Get(), path);
        return text ? text->text : "(none)";
    }
    // Calls the button's handler directly, so no pointer or layout is involved. A failed ASSERT
    // here leaves only this helper, and the test itself goes on.
    void Press(const char* path) {
        auto* node = UiNodes::Object(UIManager::Instance()->confirmDialog.Get(), path);
        ASSERT_NE(node, nullptr) << path;
        node->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // A normal raid's first level, its painkiller offer declined.
    void EnterRaid() {
        // Logs in by itself, so tests that use EnterRaid do not call harness.LogIn first.
        game->OnSuccessLogin();
        game->ChooseWarType(WarType::normal);
        game->ChooseSolo(true);
        game->StartGame();
        harness.Drive().Frames(2);
        if (IsConfirmShown()) Press("DialogBackground/CancelBtn");
        harness.Drive().Frames(30);
    }
    // Looks the player up on each call, so it holds no pointer from before the raid.
    RoleProperty* Player() { return game->mainPlayerRole().Get()->GetComponent<RoleProperty>(); }

    GameHarness harness;
    TestManager* commands = nullptr;
    GameManager* game = nullptr;
};

TEST_F(TestManagerTest, KeyTOpensTheSampleDialogInAnyStateAndItsButtonsOnlyLog) {
    ASSERT_EQ(game->gameState(), GameState::login);
    harness.Drive().KeyPress("T");
    harness.Drive().Frames(2);
    ASSERT_TRUE(IsConfirmShown());
    EXPECT_EQ(DialogText("DialogBackground/TitleText"), "测试");
    // Counts code points and not bytes, because a Chinese character usually takes three bytes in
    // UTF-8.
    EXPECT_EQ(engine::Utf8::CodePointCount(DialogText("DialogBackground/DescriptionText")),
              static_cast<size_t>(TestManager::kSampleLength));
    EXPECT_EQ(DialogText("DialogBackground/ConfirmBtn/Text"), "四字确认");
    EXPECT_EQ(DialogText("DialogBackground/CancelBtn/Text"), "取消");
    EXPECT_EQ(DialogText("DialogBackground/AdBtn/Text"), "看广告得奖励");
    // One capture serves all four presses. That works because each button logs a different text,
    // so an earlier line cannot satisfy a later check.
    engine::LogCapture log;
    Press("DialogBackground/ConfirmBtn");
    EXPECT_TRUE(log.Contains("点击了确认"));
    EXPECT_TRUE(IsConfirmShown()) << "the watch-ad confirm leaves the dialog open";
    Press("DialogBackground/AdBtn");
    EXPECT_TRUE(log.Contains("点击了看广告"));
    Press("DialogBackground/CancelBtn");
    EXPECT_TRUE(log.Contains("点击了取消"));
    EXPECT_FALSE(IsConfirmShown());
    // Cancel has closed the dialog, so it has to be opened again before the exit button can be
    // tried.
    harness.Drive().KeyPress("T");
    harness.Drive().Frames(2);
    Press("DialogBackground/ExitBtn");
    EXPECT_TRUE(log.Contains("点击了退出"));
}

TEST_F(TestManagerTest, KeysCAndTAreTextWhileAFieldIsBeingTyped) {
    harness.LogIn();
    harness.Drive().Frames(5);
    auto* input =
        engine::RectTransform::Of(MainCanvas::Instance()->gameObject())->Find("TestPanel/Box/IdOrScoreInput");
    ASSERT_NE(input, nullptr);
    // From the input, the first parent is Box and the second is TestPanel. The panel is switched
    // on before the field takes the focus.
    input->parent()->parent()->gameObject()->SetActive(true);  // the view's panel
    input->GetComponent<engine::InputField>()->ActivateInputField();
    harness.Drive().KeyPress("T");
    harness.Drive().KeyPress("C");
    harness.Drive().Frames(3);
    EXPECT_FALSE(IsConfirmShown());
    EXPECT_FALSE(MainCanvas::Instance()->backpackPanel->activeSelf());
    // Leaving the field gives the keys back to the commands, so the same C now opens the backpack.
    input->GetComponent<engine::InputField>()->DeactivateInputField();
    harness.Drive().KeyPress("C");
    harness.Drive().Frames(3);
    EXPECT_TRUE(MainCanvas::Instance()->backpackPanel->activeSelf());
    harness.Drive().KeyPress("C");
    harness.Drive().Frames(3);
    EXPECT_TRUE(MainCanvas::Instance()->backpackPanel->activeSelf()) << "C while it is shown does nothing";
}

TEST_F(TestManagerTest, TheRecordCommandsChangeTheRecordsInMemoryOnly) {
    harness.LogIn();
    harness.Drive().Frames(5);
    GameDataStorage* storage = GameDataStorage::Instance();
    constexpr int kPistol = 245;
    int before = storage->warehouseItemGridEntity->GetItemCount(kPistol);
    commands->AddItemToWarehouse(kPistol);
    EXPECT_EQ(storage->warehouseItemGridEntity->GetItemCount(kPistol), before + 1);
    engine::LogCapture log;
    commands->AddItemToWarehouse(987654);
    EXPECT_TRUE(log.Contains("no item 987654", engine::LogLevel::Warning));

    RankedTierData& tier = LocalStorage::Instance()->rankedTierData;
    // Compares totals because 150 points may cross into another level or tier, where the bare
    // score would no longer show the sum. The reference tier sees the new values after the
    // command.
    int total = RankedTierData::GetTierTotalScore(tier.tier, tier.level, tier.score);
    commands->AddTierScore(150);
    EXPECT_EQ(RankedTierData::GetTierTotalScore(tier.tier, tier.level, tier.score), total + 150);

    commands->PrintNotBringOutItemIdList();
    std::string expected = "未带出物品ID列表：";
    // Every id is followed by a space, the last one too, so the expected text must be built the
    // same way.
    for (int id : storage->GetNotBringOutItemIdList()) expected += std::to_string(id) + " ";
    EXPECT_TRUE(log.Contains(expected));
    EXPECT_EQ(TestManager::ParseNumber("-12"), -12);
    // Rejected are an empty text, trailing letters, a leading space, a number too large for a
    // 32-bit int, and full-width digits. The whole text has to be a plain number.
    for (const char* bad : {"", "12a", " 3", "99999999999", "１２"})
        EXPECT_FALSE(TestManager::ParseNumber(bad)) << bad;
}

TEST_F(TestManagerTest, TheFightCommandsActOnThePlayerAndEveryEnemy) {
    EnterRaid();
    BattleManager* battle = BattleManager::Instance();
    ASSERT_GE(battle->enemyList().size(), 2u) << "the first level has enemies";
    // Adds a boss to the ordinary enemies, so that the commands below are checked on both.
    battle->GenerateBoss(50);
    harness.Drive().Frames(2);
    ASSERT_GE(battle->enemyList().size(), 3u);
    commands->TestBuff();
    auto* buffs = game->mainPlayerRole().Get()->GetComponent<BuffMoudle>();
    for (int id = 1; id <= 5; ++id)
        EXPECT_TRUE(std::any_of(buffs->buffList.begin(), buffs->buffList.end(), [id](const BuffInfo& b) {
            return b.BuffId() == id;
        })) << id;
    commands->UltraHighHp();
    EXPECT_EQ(Player()->currentHp, TestManager::kUltraHighHp);
    commands->EnemyUltraHighHp();
    // Despite its name it strips the armour of every enemy in the list, as the loop below checks.
    commands->TestBossArmor0();
    for (const auto& enemy : battle->enemyList()) {
        auto* property = enemy.Get()->GetComponent<RoleProperty>();
        EXPECT_EQ(property->currentHp, TestManager::kUltraHighHp);
        EXPECT_EQ(property->currentArmor, 0);
    }
    commands->KillAllEnemy();
    EXPECT_TRUE(battle->enemyList().empty());
    // The second call finds an empty list and must leave it so.
    commands->KillAllEnemy();
    EXPECT_TRUE(battle->enemyList().empty());
    // UltraHighHp has already raised the health, so it is lowered first. Otherwise the check after
    // TestBoss would pass without TestBoss doing anything.
    Player()->currentHp = 10;
    commands->TestBoss();
    EXPECT_EQ(Player()->currentHp, TestManager::kUltraHighHp);
    harness.Drive().Frames(2);
    EXPECT_EQ(battle->enemyList().size(), 1u) << "the boss alone";
}

TEST_F(TestManagerTest, TheTutorialRestartFlushesItsKeyAtOnceAndReloadsTheSceneIntoTheTutorial) {
    harness.LogIn();
    harness.Drive().Frames(5);
    ASSERT_EQ(engine::Prefs::GetInt(TutorialManager::isDoneNewHandTutorKey), 1);
    // The Ref can tell when its object is gone. The plain game pointer would dangle after the
    // reload.
    engine::Ref<GameManager> before(game);
    engine::LocalAdSdk* sdk = harness.App().Services().Find<engine::LocalAdSdk>();
    ASSERT_NE(sdk, nullptr);
    commands->EnterNewHandTutorial();
    // Reads the file itself and not Prefs, which could answer from memory. The default of -1 keeps
    // a missing key apart from a stored 0.
    std::ifstream file(harness.Folder() / "prefs.json");
    nlohmann::json prefs = nlohmann::json::parse(file, nullptr, false);
    EXPECT_EQ(prefs.value(TutorialManager::isDoneNewHandTutorKey, -1), 0) << "flushed before the reload";
    EXPECT_TRUE(before.Get()) << "the reload waits 0.1 s of game time";

    // 0.3 s is well past the 0.1 s delay, so the old scene is gone and the new one built.
    harness.Drive().Seconds(0.3);
    ASSERT_FALSE(before.Get()) << "the scene was built again";
    GameManager* again = GameManager::Instance();
    ASSERT_NE(again, nullptr);
    harness.Drive().Frames(3);
    EXPECT_EQ(again->gameState(), GameState::login);
    EXPECT_EQ(harness.App().Services().Find<engine::LocalAdSdk>(), sdk) << "the ad SDK outlives the scene";
    // The new scene must find the running SDK and neither start it again nor register its
    // placement twice.
    EXPECT_EQ(sdk->StartCount(), 1);
    EXPECT_EQ(sdk->AutoLoadPlacements(engine::AdFormat::RewardedVideo).size(), 1u);
    // With the key at 0, the same login that normally leads on to the raid choice ends in the
    // training room.
    again->OnSuccessLogin();
    harness.Drive().Seconds(1.0);
    EXPECT_EQ(again->gameState(), GameState::trainingRoom);
}

TEST(TestManagerSwitchTest, WithTheSwitchOffTheSceneHasNoDeveloperCommands) {
    // Stands outside the fixture, whose SetUp would turn the switch on.
    engine::Settings::Reset();
    GameHarness harness;
    harness.OpenDataFolder("developer-off");
    harness.Start();
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(engine::RectTransform::Of(MainCanvas::Instance()->gameObject())->Find("DeveloperView"),
              nullptr);
    harness.Drive().KeyPress("T");
    harness.Drive().Frames(2);
    UIManager* ui = UIManager::Instance();
    EXPECT_FALSE(ui->confirmDialog && ui->confirmDialog->activeInHierarchy());
    harness.Close();
}

}  // namespace
