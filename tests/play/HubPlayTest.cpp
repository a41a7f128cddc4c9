// The hub and the training room seen from outside: a returning player walks from the main menu into
// the hub, through its door into the training room and out again; a new player meets the first
// training video. Screenshots of each at 1280 x 640.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TutorialManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "scene/GameScene.h"
#include "scene/HubArea.h"
#include "support/GameHarness.h"
#include "support/MapFlowViewRecorder.h"
#include "support/RaidFlowViewRecorder.h"

namespace fs = std::filesystem;

namespace {

// The floating buttons, the progress bar and the tutorial's dialogs on the real root canvas, the rest
// noted as before.
class CanvasMapView : public MapFlowViewRecorder {
  public:
    // The recorder's own return value is dropped: its call is made for the note it keeps, while
    // the game gets the canvas's button, so a later PlaceSearchBtn moves a real object on the
    // canvas.
    engine::GameObject* GetSearchBtn() override {
        MapFlowViewRecorder::GetSearchBtn();
        return MainCanvas::Instance()->GetSearchBtn();
    }
    // Takes a screen point and uses its x and y only. A button for which no RectTransform is found
    // stays where it is.
    void PlaceSearchBtn(engine::GameObject* button, engine::Vector3 screenPoint) override {
        if (auto* rect = engine::RectTransform::Of(button)) rect->SetPosition({screenPoint.x, screenPoint.y});
    }
    void ShowProgressBar(float value, float maxValue, const std::string& text) override {
        MapFlowViewRecorder::ShowProgressBar(value, maxValue, text);
        MainCanvas::Instance()->ShowProgressBar(value, maxValue, text);
    }
    void HideProgressBar() override {
        MapFlowViewRecorder::HideProgressBar();
        MainCanvas::Instance()->HideProgressBar();
    }
};

// Each call goes to the recorder first and then to the real canvas, so a test can check the noted
// values and also take a picture of the same dialog.
class CanvasRaidView : public RaidFlowViewRecorder {
  public:
    void ShowVideoDialog(const std::string& title, const std::string& path, const std::string& confirm,
                         std::function<void()> onConfirm, float forceViewTime) override {
        // The recorder is given no callback, because onConfirm is moved into the real dialog
        // below. Confirming has to go through that dialog to have an effect.
        RaidFlowViewRecorder::ShowVideoDialog(title, path, confirm, nullptr, forceViewTime);
        UIManager::Instance()->ShowVideoDialog(title, path, confirm, std::move(onConfirm), forceViewTime);
    }
    void ShowAllSecretSecurityUI() override {
        RaidFlowViewRecorder::ShowAllSecretSecurityUI();
        MainCanvas::Instance()->ShowAllSecretSecurityUI();
    }
    void HideAllSecretSecurityUI() override {
        RaidFlowViewRecorder::HideAllSecretSecurityUI();
        MainCanvas::Instance()->HideAllSecretSecurityUI();
    }
};

// One started game with its two views. The views are shared with the harness's services, so the
// tests can read here what the game showed there.
struct HubRun {
    GameHarness harness;
    engine::Driver* driver = nullptr;
    std::shared_ptr<CanvasMapView> mapView = std::make_shared<CanvasMapView>();
    std::shared_ptr<CanvasRaidView> view = std::make_shared<CanvasRaidView>();
    GameManager* game = nullptr;

    // The order matters: the data folder is opened before the player is marked as returning, and
    // both the mark and the views are in place before Start. The driver and the game are fetched
    // only after it.
    explicit HubRun(bool isNewPlayer) {
        harness.OpenDataFolder("hub-play");
        if (!isNewPlayer) GameHarness::MarkReturningPlayer();
        harness.services.raidView = view;
        harness.services.mapView = mapView;
        GameHarnessOptions options;
        options.backend = engine::BackendKind::Offscreen;
        options.build = [](engine::Scene& scene) {
            BuildGameScene(scene);
            // The menus' stand-in drawing would cover the world.
            if (engine::GameObject* placeholder = scene.Find("Placeholder")) placeholder->SetActive(false);
        };
        options.seed = 21;
        harness.Start(options);
        driver = &harness.Drive();
        game = harness.Game();
    }
    // Writes the picture into the build folder. The size check catches an all but empty file;
    // file_size throws when there is no file at all, which ends the test there.
    void Shot(const char* name) {
        fs::path shot = fs::path(RAID_BINARY_DIR) / name;
        std::string error;
        EXPECT_TRUE(driver->Screenshot(shot.string(), error)) << error;
        EXPECT_GT(fs::file_size(shot), 1000u);
    }
    // Sets the role down at the point without crossing the ground between, then lets the game run
    // so that whatever reacts to standing there has time to do so.
    void Walk(engine::Vector3 at, double seconds) {
        game->mainPlayerRole()->transform()->SetPosition(at);
        driver->Seconds(seconds);
    }
};

TEST(HubPlayTest, AReturningPlayerWalksThroughTheHubIntoTheTrainingRoomAndOut) {
    HubRun run(false);
    ASSERT_TRUE(run.game->IsStartupFinished());
    run.game->OnSuccessLogin();
    run.driver->Frames(2);
    EXPECT_EQ(run.driver->State()["game"]["state"], "mainMenu");
    run.game->EnterSecretService();
    run.driver->Frames(5);
    EXPECT_EQ(run.driver->State()["game"]["state"], "secretService");
    EXPECT_EQ(run.mapView->ActiveSearchBtns().size(), 9u);
    run.Shot("hub-base.png");

    // One second at the door leaves 2 on the countdown, so the 3 seconds run below carry it past
    // its end.
    run.Walk({hubArea::entranceX, hubArea::entranceY, 0.0f}, 1.0);
    EXPECT_EQ(run.mapView->progressText, "2s后进入训练场");
    run.driver->Seconds(3.0);
    EXPECT_EQ(run.driver->State()["game"]["state"], "trainingRoom");
    run.driver->Seconds(1.0);
    run.Shot("hub-training-room.png");

    // Leaving the training room leads to the main menu, not back into the hub.
    run.Walk({hubArea::exitX, hubArea::exitY, 0.0f}, 2.2);
    EXPECT_EQ(run.driver->State()["game"]["state"], "mainMenu");
}

// Login alone brings a new player here: unlike the returning player's run, nothing calls
// EnterSecretService or walks to a door.
TEST(HubPlayTest, ANewPlayerMeetsTheFirstTrainingVideoInTheTrainingRoom) {
    HubRun run(true);
    ASSERT_TRUE(run.game->IsStartupFinished());
    run.game->OnSuccessLogin();
    run.driver->Seconds(1.0);
    EXPECT_EQ(run.driver->State()["game"]["state"], "trainingRoom");
    // Has to be an ASSERT, since the next line reads through videoDialog.
    ASSERT_TRUE(run.view->videoDialog);
    EXPECT_EQ(run.view->videoDialog->title, "移动");
    run.Shot("hub-tutorial-video.png");
}

}  // namespace
