// The start-up load seen from outside: a scene with the services loads the save files at start, the
// driver's dump-state shows every record and grid, and a second process restores a saved profile exactly.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/StartupLoader.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "scene/GameScene.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// Fixture for tests that run the game several times on one data folder. RunGame stops the game
// before it returns, so another run can start on the files just written, and the JSON it returns
// stays usable after the stop.
class SaveStartupPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("save-play");
        dir = harness.Folder();
    }
    void TearDown() override { harness.Close(); }

    // One run of the game on the data folder: start, let the caller act, dump the state, end.
    nlohmann::json RunGame(const std::function<void()>& act = {}) {
        // Only the services are built, without the screens. The two start frames pass before the
        // caller acts, so an act may use the service instances.
        GameHarnessOptions options;
        options.build = [](engine::Scene& scene) { BuildGameServices(scene); };
        options.startFrames = 2;
        harness.Start(options);
        // The default argument is an empty function, which tests false: such a run only starts,
        // dumps and stops.
        if (act) act();
        // The dump has to come before Stop, while the services it describes are alive.
        nlohmann::json state = harness.Drive().State();
        harness.Stop();
        return state;
    }

    // The same run in a fresh process: nothing but the files carries over.
    nlohmann::json RunGameInNewProcess() {
        // The child's memory is its own, so its result can reach the parent only through a file.
        fs::path out = dir / "child-state.json";
        // The child gets a copy of this fixture. Both callers have finished a RunGame before, so
        // the copied harness is stopped and can be started again.
        pid_t child = fork();
        if (child == 0) {
            nlohmann::json state = RunGame();
            // The temporary stream is flushed and closed here; the _Exit below would not do it.
            std::ofstream(out) << state.dump();
            // Ends the child at once, without destructors or exit handlers. A plain return would
            // let the child carry on with the rest of the test and report it a second time.
            std::_Exit(0);
        }
        int status = 0;
        // Blocks until the child has ended, so the file is complete when it is read.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions switched off, an empty or broken text gives a discarded value, which the
        // callers test before they read a key.
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    GameHarness harness;
    fs::path dir;
};

// The top-level keys of the dump that the tests require and compare. A new record is covered only
// once its key stands here.
const char* const recordKeys[] = {"BasicInformation",
                                  "RankedTierData",
                                  "FacilityData",
                                  "CollectionDataList",
                                  "MailDataList",
                                  "TaskDataList",
                                  "SettingData",
                                  "MainPlayerEquipmentData",
                                  "warehouseItemGridEntity",
                                  "backpackItemGridEntity",
                                  "safeBoxItemGridEntity",
                                  "weaponItemGridEntity",
                                  "bulletCarrierItemGridEntity"};

}  // namespace

TEST_F(SaveStartupPlayTest, TheProgramLoadsTheSavesAtStartAndDumpsEveryRecord) {
    nlohmann::json state = RunGame();
    for (const char* key : recordKeys) EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state["BasicInformation"]["silverCoin"], 100000000);
    EXPECT_EQ(state["warehouseItemGridEntity"]["heightCellCount"], 18);
    EXPECT_EQ(state["SettingData"]["warType"], 1);
}

TEST_F(SaveStartupPlayTest, AProfileSavedInOneProcessIsRestoredExactlyInAnother) {
    // The state is dumped after the lambda has saved, so the files and the dump describe the same
    // profile.
    nlohmann::json saved = RunGame([] {
        auto* storage = GameDataStorage::Instance();
        auto* local = LocalStorage::Instance();
        auto* config = DataConfigManager::Instance();
        // An ASSERT inside a lambda returns from the lambda alone; RunGame still dumps and stops.
        ASSERT_TRUE(storage && local && config);
        // The amount is above 2147483647, the largest signed 32-bit number, so a narrowing on the
        // way to the file or back would show.
        local->basicInformation.silverCoin = 3000000000LL;
        local->rankedTierData.AddScore(700);
        // Buy the first few items of the real item table; wearables are worn, props stowed.
        int bought = 0;
        // The count is tested before the purchase, so nothing is bought after the twelfth success.
        // An item that cannot be bought is passed over and does not count.
        for (const auto& item : config->itemConfigs)
            if (bought < 12 && storage->TryBuyItem(item.itemId)) ++bought;
        ASSERT_GT(bought, 0);
        // At least one purchase succeeded, so the table has a front item.
        storage->SendItemToEmail(config->itemConfigs.front().itemId, nullptr);
        // The save has to be the last act: a change after it would be in the dump but not in the
        // files.
        ASSERT_TRUE(local->SaveAllData());
    });
    nlohmann::json restored = RunGameInNewProcess();
    ASSERT_FALSE(restored.is_discarded());
    // The start-up puts the warehouse's list in reading order of the items' cells; nothing else moves.
    for (nlohmann::json* state : {&saved, &restored}) {
        auto& list = (*state)["warehouseItemGridEntity"]["itemStoreDatas"];
        // Row first, then column: an item at x 5, y 0 comes before one at x 0, y 1. Both states
        // are sorted alike, so a difference in list order alone does not count.
        std::stable_sort(list.begin(), list.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
            return std::make_pair(a["indexY"].get<int>(), a["indexX"].get<int>()) <
                   std::make_pair(b["indexY"].get<int>(), b["indexX"].get<int>());
        });
    }
    for (const char* key : recordKeys) EXPECT_EQ(restored[key], saved[key]) << key;
    EXPECT_EQ(restored["BasicInformation"]["silverCoin"], saved["BasicInformation"]["silverCoin"]);
}

TEST_F(SaveStartupPlayTest, ABrokenSaveFileNeverStopsTheStart) {
    // This run writes the files, so that just one of them can be broken next while the others stay
    // good.
    RunGame([] { LocalStorage::Instance()->SaveAllData(); });
    std::ofstream(dir / "facilityData.json", std::ios::trunc) << "%%% not a save %%%";
    nlohmann::json state = RunGameInNewProcess();
    ASSERT_FALSE(state.is_discarded());
    // The record of the broken file comes up with workbench level 1, the coins still hold their
    // amount, and the broken file is kept under a name ending in .bad-1.
    EXPECT_EQ(state["FacilityData"]["workbenchLevel"], 1);
    EXPECT_EQ(state["BasicInformation"]["silverCoin"], 100000000);
    EXPECT_TRUE(fs::exists(dir / "facilityData.json.bad-1"));
}

TEST_F(SaveStartupPlayTest, ASaveRecoveredFromItsBackupIsToldOnTheScreen) {
    // Two saves with a change between, so the second leaves the first as the file's backup.
    RunGame([] {
        LocalStorage* local = LocalStorage::Instance();
        local->SaveAllData();
        local->basicInformation.silverCoin += 1;
        local->SaveAllData();
    });
    ASSERT_TRUE(fs::exists(dir / "basicInformation.json.bak"));
    // Only the main file is overwritten; the backup beside it stays readable.
    std::ofstream(dir / "basicInformation.json", std::ios::trunc) << "%%% not a save %%%";
    // No build function is given, unlike in RunGame: the notice is looked for under MainCanvas, so
    // the harness's default scene is needed rather than the bare services.
    GameHarnessOptions options;
    options.startFrames = 5;
    harness.Start(options);
    engine::Application& app = harness.App();
    engine::Driver& driver = harness.Drive();
    const std::string notice = "MainCanvas/NoticeDialog(Clone)/Dialog";
    std::string error;
    EXPECT_TRUE(driver.RunLine("expect " + notice + "/TitleText text 存档损坏", error)) << error;
    auto* body = app.GetScene().Find(notice + "/DescriptionText");
    ASSERT_NE(body, nullptr);
    // The message has to name the file concerned, wherever in the text it stands.
    EXPECT_NE(body->GetComponent<engine::Text>()->text.find("basicInformation.json"), std::string::npos);
    EXPECT_TRUE(driver.RunLine("click " + notice + "/ConfirmBtn", error)) << error;
    // One frame for the click to take effect before the list of open dialogs is read.
    driver.Frames(1);
    EXPECT_EQ(driver.State()["ui"]["dialogs"], nlohmann::json::array());
}
