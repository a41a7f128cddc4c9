// What a player hears in the game scene, on a recording sound device: nothing on the login screen, a
// click on its button, the menu music looping on the main menu, silence from the music once a raid
// starts, then the shots of the pistol and the hits of the fight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Battle/BattleManager.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/GameHarness.h"
#include "support/RecordingAudioBackend.h"

namespace {

constexpr int pistolItemId = 245;
const std::string menuMusic = "Audios/Bgm/循环bgm";
const std::string click = "Audios/UI/click";
const std::string pistolShot = "Audios/其他/shouqiang";

class SoundPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("sound-play");
        // A returning player: login leads to the main menu.
        GameHarness::MarkReturningPlayer();
    }
    void TearDown() override { harness.Close(); }

    GameHarness harness;
};

void Click(engine::Driver& driver, const std::string& path) {
    std::string error;
    ASSERT_TRUE(driver.RunLine("click " + path, error)) << error;
    driver.Frames(2);
}

int HitSounds(const RecordingAudioBackend& device) {
    return device.CountPlays("Audios/其他/zhongdan") + device.CountPlays("Audios/其他/fangdanyi") +
           device.CountPlays("Audios/其他/jizhonggangban");
}

}  // namespace

TEST_F(SoundPlayTest, MenuMusicStopsInARaidWhereShotsAndHitsAreHeard) {
    RecordingAudioBackend* device = nullptr;
    RecordingAudioBackend* deviceBeforeTheScene = nullptr;
    GameHarnessOptions options;
    options.openAudioDevice = RecordingAudioBackend::Opener(device);
    options.beforeLoad = [&](engine::Application&) { deviceBeforeTheScene = device; };
    options.seed = 21;
    harness.Start(options);
    ASSERT_NE(deviceBeforeTheScene, nullptr)
        << "the device opens when the program starts, not on the first sound";
    engine::Driver& driver = harness.Drive();
    GameManager* game = GameManager::Instance();
    ASSERT_TRUE(game && game->IsStartupFinished());
    ASSERT_EQ(game->gameState(), GameState::login);
    EXPECT_TRUE(device->Plays().empty()) << "the login screen is quiet: " << device->Sounding();

    // The login button clicks; the main menu's music starts, loops, at the music volume.
    Click(driver, "MainCanvas/LoginPanel/Box/LocalLoginBtn");
    ASSERT_EQ(game->gameState(), GameState::mainMenu);
    EXPECT_EQ(device->CountPlays(click), 1);
    EXPECT_TRUE(device->IsSounding(menuMusic)) << device->Sounding();
    for (const auto& [voice, sound] : device->LiveVoices()) {
        if (sound.clip != menuMusic) continue;
        EXPECT_TRUE(sound.isLoop);
        EXPECT_FLOAT_EQ(sound.volume, 0.5f) << "the stored music volume, 0.5 when never set";
    }
    driver.Seconds(2.0);
    EXPECT_TRUE(device->IsSounding(menuMusic)) << device->Sounding();

    // A pistol in the weapon grid, then the raid through the raid choice's start button.
    auto* storage = GameDataStorage::Instance();
    ASSERT_TRUE(storage->weaponItemGridEntity->TryAddItem(
        pistolItemId, ItemEntityManager::GetItemOriginalEntityData(pistolItemId)));
    Click(driver, "MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn");
    int clicksBefore = device->CountPlays(click);
    Click(driver, "MainCanvas/ChooseWarPanel/WarSetting/StartGameBtn");
    ASSERT_EQ(game->gameState(), GameState::battle);
    EXPECT_GT(device->CountPlays(click), clicksBefore) << "the start button clicks";
    EXPECT_FALSE(device->IsSounding(menuMusic))
        << "entering the raid stops the music: " << device->Sounding();
    // The painkiller question may wait on the first level.
    if (UIManager* ui = UIManager::Instance();
        ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
        Click(driver, "MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
    driver.Frames(30);

    // J fires the pistol: every shot is heard, at the effect volume.
    device->ClearRecords();
    driver.KeyDown("J");
    driver.Frames(45);
    driver.KeyUp("J");
    ASSERT_GT(device->CountPlays(pistolShot), 0) << device->Sounding();
    for (const auto& play : device->Plays()) {
        if (play.clip != pistolShot) continue;
        EXPECT_FLOAT_EQ(play.volume, 0.5f);
    }

    // Walking at the nearest enemy and shooting, the fight's hits are heard (on the player, the
    // teammate or the enemies) within half a minute.
    engine::GameObject* player = game->mainPlayerRole().Get();
    ASSERT_NE(player, nullptr);
    for (int burst = 0; burst < 30 && HitSounds(*device) == 0; ++burst) {
        engine::GameObject* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (engine::GameObject* enemy : BattleManager::Instance()->Enemies()) {
            float distance = (enemy->transform()->position() - player->transform()->position()).Magnitude();
            if (!nearest || distance < nearestDistance) nearest = enemy, nearestDistance = distance;
        }
        const char* walk =
            nearest && nearest->transform()->position().x > player->transform()->position().x ? "D" : "A";
        if (nearest && nearestDistance > 6.0f) {
            driver.KeyDown(walk);
            driver.Frames(20);
            driver.KeyUp(walk);
        }
        driver.KeyDown("J");
        driver.Frames(30);
        driver.KeyUp("J");
        driver.KeyPress("R");
        driver.Frames(10);
    }
    EXPECT_GT(HitSounds(*device), 0) << "heard: " << device->Sounding();
    EXPECT_FALSE(device->IsSounding(menuMusic));
    harness.Stop();
}
