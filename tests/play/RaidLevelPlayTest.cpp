// A raid's first level seen from outside: the headless game scene logs in, starts a normal raid, the
// level builder builds level 1, dump-state's map section shows it, and a screenshot shows the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/StartupLoader.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

// Plays through the calls behind the screens in the order a player would cause them, then reads
// the result from the driver's state dump instead of from the level's objects.
TEST(RaidLevelPlayTest, ANormalRaidBuildsItsFirstLevelAndTheDumpShowsIt) {
    GameHarness harness;
    harness.OpenDataFolder("level-play");
    GameHarnessOptions options;
    options.backend = engine::BackendKind::Offscreen;
    options.seed = 18;
    harness.Start(options);
    engine::Driver& driver = harness.Drive();
    GameManager* game = GameManager::Instance();
    ASSERT_TRUE(game && game->IsStartupFinished());
    EXPECT_EQ(game->gameState(), GameState::login);
    game->OnSuccessLogin();
    game->ChooseWarType(WarType::normal);
    game->ChooseSolo(false);
    // The raid kind and the solo choice are made before this call, which starts the raid with
    // them.
    game->StartGame();
    driver.Frames(2);
    // The first level asks for a painkiller in the confirm dialog; the player declines.
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy());
    // Scaled time stands still while the question is open. It has to be answered before the 30
    // frames below, or they would advance no scaled game time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    auto* cancel = UiNodes::Object(ui->confirmDialog.Get(), "DialogBackground/CancelBtn");
    ASSERT_NE(cancel, nullptr);
    // The handler is invoked directly, so the button's screen position plays no part in this test.
    cancel->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(ui->confirmDialog->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    driver.Frames(30);

    nlohmann::json state = driver.State();
    // The check must come first: indexing the non-const state with a missing key would insert a
    // null, and reading a missing key through the const reference below is undefined.
    ASSERT_TRUE(state.contains("map"));
    const nlohmann::json& map = state["map"];
    EXPECT_EQ(map["levelIndex"], 1);
    EXPECT_EQ(map["mapId"], GameManager::firstMapId);
    EXPECT_EQ(state["game"]["levelIndex"], 1);
    EXPECT_EQ(state["game"]["state"], "battle");
    EXPECT_EQ(map["containers"].size(), 3u);
    for (const auto& container : map["containers"]) {
        EXPECT_TRUE(container.contains("kind"));
        EXPECT_EQ(container["quality"], 2);
        EXPECT_EQ(container["isSearched"], false);
    }
    EXPECT_GE(map["barriers"].size(), 3u);
    for (const auto& barrier : map["barriers"]) EXPECT_EQ(barrier["hp"], 1000);
    ASSERT_EQ(map["exits"].size(), 2u);
    for (const auto& exit : map["exits"]) {
        EXPECT_EQ(exit["type"], "nextLevel");
        EXPECT_EQ(exit["isStaying"], false);
    }
    // The player stands in neither exit, so no transfer is pending.
    EXPECT_EQ(map["nextTransferMapId"], 0);
    EXPECT_EQ(map["isAskingRelievePain"], false);

    // The picture goes to the build folder and not to a temp folder, so it is still there to look
    // at after the run.
    fs::path shot = fs::path(RAID_BINARY_DIR) / "raid-level-1.png";
    std::string error;
    EXPECT_TRUE(driver.Screenshot(shot.string(), error)) << error;
    EXPECT_GT(fs::file_size(shot), 1000u);
}
