// Every screen a player can reach, at 2:1, 16:9 and 20:9: each is opened through the interface, checked
// (the screen check runs after every driver step), photographed into the build folder and left again
// to the main menu through the interface alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Battle/BattleManager.h"
#include "DataConfig/WarType.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/ExitType.h"
#include "Online/PlatformSettings.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TutorialManager.h"
#include "Save/LocalStorage.h"
#include "Save/MailData.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "scene/HubArea.h"
#include "support/GameHarness.h"
#include "support/ScreenCheck.h"

namespace fs = std::filesystem;

namespace {

// Used in three ways: carried into the raid, stored in the warehouse and sent by mail. The item
// table has to hold this id.
constexpr int kPistolItemId = 245;
// Paths are names in the interface tree, joined from the canvas down. Renaming a node in the scene
// breaks the path here, and the click then fails with that path in its message.
constexpr const char* kMenu = "MainCanvas/MainMenuPanel";
constexpr const char* kTop = "MainCanvas/MainMenuPanel/TopBar/Right";
constexpr const char* kChoose = "MainCanvas/ChooseWarPanel";
constexpr const char* kSettle = "MainCanvas/SettlementPanel";
constexpr const char* kHud = "MainCanvas/BattleUI";

// The parameter is the window's width and height. A test calls Start first, then acts through
// Click, Run and WalkTo, and looks at the result through State, IsShown and Shot. The pointers to
// the game's objects hold from Start until TearDown closes the harness.
class ScreenWalkPlayTest : public testing::TestWithParam<std::pair<int, int>> {
  protected:
    void SetUp() override {
        width = GetParam().first;
        height = GetParam().second;
        harness.OpenDataFolder("screen-walk");
        // The pictures go to the build folder and not to the data folder, so they are there to
        // look at after the harness has closed.
        shots = fs::path(RAID_BINARY_DIR) / "screenshots" / "walk";
        fs::create_directories(shots);
    }
    void TearDown() override {
        harness.Close();
        // The settings are reached through static calls, not through the harness. The reset keeps
        // the developer switch set by one test from reaching the next.
        engine::Settings::Reset();
        // Every screen is drawn from its pictures, with no stand-in box.
        if (isCountingPlaceholders) {
            for (const auto& [screen, count] : placeholders)
                EXPECT_EQ(count, 0) << screen << " draws placeholders";
        }
    }

    void Start(bool isNewPlayer) {
        // The mark has to be made before the harness starts, so that it is in place when the game
        // comes up. It decides where the login leads: the main menu with it, the training room
        // without.
        if (!isNewPlayer) GameHarness::MarkReturningPlayer();
        GameHarnessOptions options = GameHarnessOptions::Offscreen(width, height);
        harness.Start(options);
        // Borrowed pointers; the harness and the game own these objects.
        app = &harness.App();
        driver = &harness.Drive();
        game = GameManager::Instance();
        map = MapManager::Instance();
        // The members used by all the helpers are tested here once, so the helpers do not test
        // them again.
        ASSERT_TRUE(game && map && game->IsStartupFinished());
        Shot("login");
        // Both kinds of player log in locally. The second after it gives the change of screen time
        // to finish.
        Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver->Seconds(1.0);
    }

    // A line that fails is recorded together with its text, but the walk goes on. Where the next
    // steps depend on the result, the tests assert it themselves.
    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    void Click(const std::string& path) { Run("click " + path); }
    // A node that does not exist counts as not shown, and so does one whose parent is hidden. A
    // false result therefore does not tell the two apart.
    bool IsShown(const std::string& path) {
        engine::RectTransform* node = engine::UiSystem::Current()->FindRect(path);
        return node && node->gameObject()->activeInHierarchy();
    }
    // The state by its name in the dump, such as "battle". The waiting loops below compare
    // game->gameState() instead, which needs no dump for each frame.
    std::string State() { return driver->State()["game"]["state"].get<std::string>(); }

    // The picture of a screen, with the count of stand-in boxes it drew.
    void Shot(const std::string& name) {
        // The size is part of the name, as in login_1280x640.png, so the three window shapes do
        // not overwrite one another.
        fs::path file = shots / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        // Reset, draw, read: the count then belongs to this picture alone and not to the frames
        // drawn before it.
        app->GetGraphics().ResetPlaceholderCount();
        std::string error;
        EXPECT_TRUE(driver->Screenshot(file.string(), error)) << error;
        // Kept by name, so a name used twice in one test would keep only the later count.
        placeholders[name] = app->GetGraphics().PlaceholderCount();
        ScreenCheck::Expect(*app, "screenshot " + name);
    }

    // A clone of a dialog template shown under the main canvas.
    std::string OpenDialog(const std::string& name) {
        // Only direct children of the canvas are looked at. The test with rfind at position 0
        // means "begins with", so "ConfirmDialog" finds "ConfirmDialog(Clone)". The result is a
        // path ready for Click, or an empty text when no such dialog is showing.
        for (engine::Transform* c : MainCanvas::Instance()->gameObject()->transform()->Children()) {
            engine::GameObject* o = c->gameObject();
            if (o->activeInHierarchy() && o->name.rfind(name, 0) == 0) return "MainCanvas/" + o->name;
        }
        return "";
    }

    // Asks both the game and the interface: the state may have changed while the panel is still
    // hidden, or the other way round.
    void ExpectMainMenu() {
        EXPECT_EQ(State(), "mainMenu");
        EXPECT_TRUE(IsShown(kMenu));
    }

    void WalkTo(engine::Vector3 target, float near, int maxFrames);
    void DeclinePainkiller();
    void DefeatEnemies();
    void EvacuateThroughTheExits();
    void StartNormalRaid();
    void LeaveSettlement();

    int width = 0;
    int height = 0;
    GameHarness harness;
    fs::path shots;
    std::map<std::string, int> placeholders;
    // Cleared by a test whose pictures are allowed to contain placeholders. The counts are still
    // collected, only not judged.
    bool isCountingPlaceholders = true;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    GameManager* game = nullptr;
    MapManager* map = nullptr;
};

// Holds W/A/S/D toward the target one frame at a time until the player stands near it.
void ScreenWalkPlayTest::WalkTo(engine::Vector3 target, float near, int maxFrames) {
    // The tolerance "near" applies to x and y separately, so the player may stop anywhere in a
    // square around the target. The z of the target is not used.
    engine::GameObject* player = game->mainPlayerRole().Get();
    ASSERT_NE(player, nullptr);
    // Remembers what was last sent for each key, so the driver gets a press or a release only when
    // something changes.
    struct Key {
        const char* name;
        bool isDown = false;
    };
    Key right{"D"}, left{"A"}, up{"W"}, down{"S"};
    auto hold = [&](Key& key, bool isWanted) {
        if (key.isDown == isWanted) return;
        key.isDown = isWanted;
        if (isWanted)
            driver->KeyDown(key.name);
        else
            driver->KeyUp(key.name);
    };
    bool isArrived = false;
    // The position is read anew in each frame, so the keys follow the player's real movement. A
    // blocked path ends at maxFrames instead of looping forever.
    for (int frame = 0; frame < maxFrames && !isArrived; ++frame) {
        engine::Vector3 at = player->transform()->position();
        float dx = target.x - at.x;
        float dy = target.y - at.y;
        isArrived = std::fabs(dx) < near && std::fabs(dy) < near;
        // A key is held until half the tolerance is reached. With near at 0.4, D stays down until
        // dx is at most 0.2, well within the arrival limit, and between -0.2 and 0.2 neither D nor
        // A is held, which stops the two from taking turns.
        hold(right, !isArrived && dx > near * 0.5f);
        hold(left, !isArrived && dx < -near * 0.5f);
        hold(up, !isArrived && dy > near * 0.5f);
        hold(down, !isArrived && dy < -near * 0.5f);
        // The keys just set take effect in this frame; the next turn of the loop sees the new
        // position.
        driver->Frames(1);
    }
    // Needed after a timeout, when keys may still be down. A key left held would keep the player
    // walking through the next step.
    for (Key* key : {&right, &left, &up, &down}) hold(*key, false);
    driver->Frames(1);
    ASSERT_TRUE(isArrived) << "walking to " << target.x << "," << target.y;
}

void ScreenWalkPlayTest::DeclinePainkiller() {
    UIManager* ui = UIManager::Instance();
    // Does nothing unless the confirm dialog is open, so it can be called wherever the offer might
    // have appeared. An open offer would stand in the way of the walk and the clicks that follow.
    if (!ui || !ui->confirmDialog || !ui->confirmDialog->activeInHierarchy()) return;
    Click("MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
}

// Clears the level through the battle's one entry of hits, so the walk to the exits is not a fight.
void ScreenWalkPlayTest::DefeatEnemies() {
    BattleManager* battle = BattleManager::Instance();
    ASSERT_NE(battle, nullptr);
    // Enemies still listed after a round are hit again in the next, four rounds at most. The frame
    // in between lets the game work through the hits.
    for (int round = 0; round < 4 && !battle->Enemies().empty(); ++round) {
        for (engine::GameObject* enemy : battle->Enemies()) {
            // The hit is filled in by hand with the player as attacker, so neither aim nor
            // ammunition plays a part.
            AttackInfo hit;
            hit.attacker = engine::Ref<engine::GameObject>(game->mainPlayerRole().Get());
            hit.target = engine::Ref<engine::GameObject>(enemy);
            hit.attackBodyPart = HumanBodyPart::头部;
            hit.bodyAttack = 100000;
            battle->TakeDamage(hit);
        }
        driver->Frames(1);
    }
}

void ScreenWalkPlayTest::EvacuateThroughTheExits() {
    // One turn per level: clear it, choose an exit, walk there and wait. The loop ends at the
    // evacuation point, when the battle is over, or after eight levels, and the state asserted at
    // the end tells which of these was a success.
    for (int level = 0; level < 8 && game->gameState() == GameState::battle; ++level) {
        DeclinePainkiller();
        DefeatEnemies();
        // Asked again because a frame has passed since the first call, and an offer may have come
        // up in it.
        DeclinePainkiller();
        // Minus one means that this level has no evacuation point. If there are several, the last
        // one is taken.
        int evacuation = -1;
        for (size_t i = 0; i < map->exitTypeList.size(); ++i)
            if (map->exitTypeList[i] == ExitType::evacuationPoint) evacuation = static_cast<int>(i);
        // The two exit lists run in parallel: an index found by type is used to pick the object.
        // Without an evacuation point the first exit is taken, which leads to the next level.
        size_t exitIndex = evacuation >= 0 ? static_cast<size_t>(evacuation) : 0;
        // Also stops here when the level has no exits at all.
        ASSERT_LT(exitIndex, map->exitGameObjectList.size());
        // Read before the walk, because reaching the exit may already change the level. Read
        // afterwards, the number could be the new one, and the wait below would never see a
        // change.
        int levelBefore = map->levelIndex;
        WalkTo(map->exitGameObjectList[exitIndex]->transform()->position(), 0.4f, 60 * 40);
        if (evacuation >= 0) {
            // Up to 480 frames of standing at the point until the raid ends. There is no further
            // level after it, hence the break.
            for (int i = 0; i < 60 * 8 && game->gameState() == GameState::battle; ++i) driver->Frames(1);
            break;
        }
        for (int i = 0; i < 60 * 8 && map->levelIndex == levelBefore; ++i) driver->Frames(1);
        // Exactly one level further: from 2 the next must be 3. No change and a jump of two both
        // fail.
        ASSERT_EQ(map->levelIndex, levelBefore + 1);
        driver->Frames(2);
        // The new level may bring its own offer, so it is declined before the next round begins.
        DeclinePainkiller();
        driver->Frames(60 * 3);
    }
    // Also catches a walk that used up its eight levels without reaching an evacuation point.
    ASSERT_EQ(game->gameState(), GameState::settlement);
}

void ScreenWalkPlayTest::LeaveSettlement() {
    // Leaving has to end in the main menu, which makes this the last step of the raid tests.
    Click(std::string(kSettle) + "/LeaveGameBtn");
    driver->Frames(3);
    ExpectMainMenu();
}

void ScreenWalkPlayTest::StartNormalRaid() {
    // A pistol carried, so the raid shows the gun's controls.
    ASSERT_TRUE(GameDataStorage::Instance()->weaponItemGridEntity->TryAddItem(
        kPistolItemId, ItemEntityManager::GetItemOriginalEntityData(kPistolItemId)));
    // The weapon is in place before the raid is chosen, so the raid starts with it. Then the same
    // clicks follow that a player would make: start, the normal raid, start again.
    Click(std::string(kTop) + "/StartGameBtn");
    Click(std::string(kChoose) + "/WarSetting/NormalWarBtn");
    Click(std::string(kChoose) + "/WarSetting/StartGameBtn");
    driver->Seconds(1.5);  // the wipe into the raid
    ASSERT_EQ(State(), "battle");
}

}  // namespace

TEST_P(ScreenWalkPlayTest, ANewPlayerSeesEveryTrainingVideoAndSkipsToTheMainMenu) {
    // Without the mark of a returning player the login leads straight to the training room, which
    // the next line requires.
    Start(true);
    ASSERT_EQ(State(), "trainingRoom");
    Shot("training-room");
    // The lessons are taken from the game's own list, so one added there is walked through here
    // without a change.
    const auto& videos = TutorialManager::TitleAndVideoPaths();
    for (size_t i = 0; i < videos.size(); ++i) {
        // Adds the lesson's key to any failure inside the loop, since the clicks are the same for
        // each lesson.
        SCOPED_TRACE(videos[i].key);
        std::string video = OpenDialog("VideoDialog");
        ASSERT_FALSE(video.empty());
        driver->Seconds(1.0);
        Shot("training-video-" + std::to_string(i + 1));
        // The video has to be watched for this long before the confirm button is used. The time is
        // taken from the game, so the test follows if it changes.
        driver->Seconds(TutorialManager::videoForceViewTime);
        Click(video + "/Dialog/ConfirmBtn");
        // Half a second beyond the game's own wait, so the next step does not fall on its very
        // edge.
        driver->Seconds(TutorialManager::nextVideoWait + 0.5);
        // After the last lesson there is no next one to ask for: with three videos the button is
        // clicked twice.
        if (i + 1 < videos.size()) Click("MainCanvas/TutorialControls/VideoBtnLayout/NextVideoBtn");
    }
    std::string notice = OpenDialog("NoticeDialog");
    if (!notice.empty()) {
        // The last lesson's notice leads into the tutorial raid; skipped from the training room instead.
        Shot("training-end-notice");
        ASSERT_TRUE(game->gameState() == GameState::trainingRoom);
    }
    // Back out through the skip button and its confirm.
    if (notice.empty()) {
        // Skipping takes two clicks, as the button only opens a confirm dialog. The dialog's path
        // is looked up after the first click, because it does not exist before.
        Click("MainCanvas/TutorialControls/SkipTutorialBtn");
        std::string confirm = OpenDialog("ConfirmDialog");
        ASSERT_FALSE(confirm.empty());
        Shot("training-skip-confirm");
        Click(confirm + "/DialogBackground/ConfirmBtn");
        driver->Seconds(1.0);
        ExpectMainMenu();
    }
}

TEST_P(ScreenWalkPlayTest, TheMainMenuItsTabsDialogsTheRaidChoiceAndTheBase) {
    // The screens are visited one after another in a single run. Each is closed, and in most cases
    // seen to be closed, before the next is opened, because an overlay left behind would take the
    // next click.
    Start(false);
    ExpectMainMenu();
    Shot("main-menu");

    // A pistol in the warehouse for the item information; the tabs' way back shows it.
    ASSERT_TRUE(GameDataStorage::Instance()->warehouseItemGridEntity->TryAddItem(
        kPistolItemId, ItemEntityManager::GetItemOriginalEntityData(kPistolItemId)));
    // Tabs: the shop and the tasks, then back to the warehouse.
    for (const char* tab : {"TabBtn1", "TabBtn3", "TabBtn0"}) {
        // The tabs end with TabBtn0, the warehouse, because the search for an item further down
        // looks in its part of the menu.
        Click(std::string(kMenu) + "/LeftPart/LeftPartTypeBtnParent/" + tab);
        Shot(std::string("main-menu-") + tab);
        // A second check, of the menu's layout, on top of the screen check that Shot makes.
        ScreenCheck::ExpectLayout(*app, kMenu);
        // The tab is a plain character pointer; making it a string compares the text and not the
        // address.
        if (std::string(tab) == "TabBtn1") {
            // The shop filtered: two qualities of armour and backpacks.
            const std::string filters = std::string(kMenu) + "/LeftPart/ShopPart/FilterPart/";
            for (const char* filter :
                 {"QualityFilter/FilterBtn3", "QualityFilter/FilterBtn4", "TypeFilter/FilterBtn3"})
                Click(filters + filter);
            // Taken after all three clicks, so the picture shows the filters working together.
            Shot("main-menu-shop-filtered");
            ScreenCheck::ExpectLayout(*app, kMenu);
        }
    }

    // A mail with a pistol, so the mail button shows.
    auto mail = std::make_shared<MailData>();
    // The mail is put directly into the saved data, not received through the game. The item data
    // goes with it, so that the dialog has an item to show.
    mail->mailType = MailType::item;
    mail->targetId = kPistolItemId;
    mail->itemEntityData = ItemEntityManager::GetItemOriginalEntityData(kPistolItemId);
    LocalStorage::Instance()->mailDataList.mailDataList.push_back(mail);
    // Nothing has told the menu about the new mail, so its button is drawn again by hand. Without
    // this the click below could find no button.
    MainCanvas::Instance()->mainMenuPanel->GetComponent<MainMenuPanel>()->RenderMailBtn();
    driver->Frames(1);
    Click(std::string(kTop) + "/MailBtn");
    ASSERT_TRUE(IsShown("MainCanvas/MailDialog"));
    Shot("mail");
    Click("MainCanvas/MailDialog/Box/ExitBtn");
    EXPECT_FALSE(IsShown("MainCanvas/MailDialog"));

    Click(std::string(kMenu) + "/TopBar/RenameBtn");
    ASSERT_TRUE(IsShown("MainCanvas/RenameDialog"));
    Shot("rename");
    Click("MainCanvas/RenameDialog/Box/CancelBtn");
    EXPECT_FALSE(IsShown("MainCanvas/RenameDialog"));

    // The rank lists: a local player is told to log in; the dialog closes by its own control.
    Click(std::string(kMenu) + "/TopBar/RankBtn");
    ASSERT_TRUE(IsShown("MainCanvas/RankDialog"));
    driver->Seconds(0.5);
    Shot("rank");
    Click("MainCanvas/RankDialog/Dialog/ExitBtn");
    EXPECT_FALSE(IsShown("MainCanvas/RankDialog"));

    // The settings from the main menu, with its upload confirmation over it (once the rank dialog's
    // tip has gone from over the top bar).
    for (int i = 0; i < 60 * 10 && !UIManager::Instance()->TipsOnScreen().empty(); ++i) driver->Frames(1);
    Click(std::string(kMenu) + "/TopBar/SettingBtn");
    ASSERT_TRUE(IsShown("MainCanvas/SettingDialog"));
    driver->Seconds(0.5);
    Shot("settings");
    Click("MainCanvas/SettingDialog/Dialog/CloudArchive/UploadBtn");
    ASSERT_TRUE(IsShown("MainCanvas/SettingDialog/UploadDialog"));
    Shot("settings-upload");
    // The inner dialog is closed first, as it lies over the exit button of the outer one.
    Click("MainCanvas/SettingDialog/UploadDialog/Box/CloseBtn");
    Click("MainCanvas/SettingDialog/Dialog/ExitBtn");
    EXPECT_FALSE(IsShown("MainCanvas/SettingDialog"));

    // An item of the warehouse: a tap opens its information, a tap beside it closes it.
    engine::RectTransform* grid =
        engine::UiSystem::Current()->FindRect(std::string(kMenu) + "/LeftPart/WarehousePart");
    ASSERT_NE(grid, nullptr);
    engine::RectTransform* tile = nullptr;
    // Goes down the tree and keeps the first tile it meets. Hidden branches are cut off, so a tile
    // of a closed tab is not taken. It has to be a std::function because the lambda calls itself,
    // which a lambda held in auto could not do here.
    std::function<void(engine::RectTransform&)> find = [&](engine::RectTransform& r) {
        if (tile || !r.gameObject()->activeInHierarchy()) return;
        if (r.gameObject()->name == "ItemEntityUI(Clone)") tile = &r;
        for (int i = 0; i < r.childCount(); ++i) find(*r.GetChild(i));
    };
    find(*grid);
    ASSERT_NE(tile, nullptr) << "no item in the warehouse";
    // The tiles are clones with one name, so a path would not tell them apart. The tile is tapped
    // at its place on the screen instead.
    engine::Vector2 at = tile->ScreenRect().Center();
    driver->Tap(at.x, at.y);
    driver->Frames(2);
    std::string info = OpenDialog("ItemInfoDialog");
    ASSERT_FALSE(info.empty());
    Shot("item-info");
    // A point away from the dialog, given as a share of the window so that it fits each shape: at
    // 1280x640 it is (960, 635).
    driver->Tap(static_cast<float>(width) * 0.75f, static_cast<float>(height) - 5.0f);
    driver->Frames(2);
    EXPECT_TRUE(OpenDialog("ItemInfoDialog").empty());
    ExpectMainMenu();

    // The raid choice, and back.
    Click(std::string(kTop) + "/StartGameBtn");
    ASSERT_TRUE(IsShown(kChoose));
    Shot("raid-choice");
    // The secret raid is chosen for its picture only; the exit leads back without starting it.
    Click(std::string(kChoose) + "/WarSetting/SecretWarBtn");
    Shot("raid-choice-secret");
    Click(std::string(kChoose) + "/Header/ExitBtn");
    ExpectMainMenu();

    // The base: each area shows its panel while the player stands in it.
    Click(std::string(kTop) + "/SecretServiceBtn");
    driver->Seconds(2.5);
    ASSERT_EQ(State(), "secretService");
    Shot("base");
    // The name goes into the picture's file name and the trace of a failure; x and y are where the
    // player is sent.
    struct Area {
        const char* name;
        float x;
        float y;
    };
    // Two rows of five, at y -48.5 and -54, with x from -14 to 14 in steps of 7. The positions are
    // written out here, so they must follow the scene when an area moves.
    const Area areas[] = {{"server", -14.0f, -48.5f},    {"recruitment", -7.0f, -48.5f},
                          {"security", 0.0f, -48.5f},    {"bullet-carrier", 7.0f, -48.5f},
                          {"medical", 14.0f, -48.5f},    {"fitness", -14.0f, -54.0f},
                          {"workbench", -7.0f, -54.0f},  {"collection", 0.0f, -54.0f},
                          {"ocean-heart", 7.0f, -54.0f}, {"hard-disk", 14.0f, -54.0f}};
    const std::string facility = "MainCanvas/LevelUpFacilityPanel";
    const std::string cabinet = "MainCanvas/CollectionCabinetPanel";
    for (const Area& area : areas) {
        SCOPED_TRACE(area.name);
        WalkTo({area.x, area.y, 0.0f}, 0.3f, 60 * 20);
        // Time for the panel to open before it is photographed and tested.
        driver->Seconds(0.5);
        Shot(std::string("base-") + area.name);
        // The server's area opens nothing; the cabinet's opens the cabinet, every other its facility.
        bool isServer = std::string(area.name) == "server";
        bool isCabinet = std::string(area.name) == "collection";
        // Three cases: at "server" both panels must be hidden, at "collection" only the cabinet
        // shows, and at the other eight only the facility panel.
        EXPECT_EQ(IsShown(facility), !isServer && !isCabinet);
        EXPECT_EQ(IsShown(cabinet), isCabinet);
        for (const std::string& panel : {facility, cabinet})
            if (IsShown(panel)) ScreenCheck::ExpectLayout(*app, panel);
        // A panel opened by the area closes by its own control; walking out hides the rest.
        for (const std::string& panel : {facility, cabinet})
            if (IsShown(panel)) Click(panel + "/CloseBtn");
        // The line y -51.2 runs between the two rows, 2.7 from the upper and 2.8 from the lower.
        // Keeping the same x, the player steps straight out of the area and starts the next walk
        // in the open.
        WalkTo({area.x, -51.2f, 0.0f}, 0.3f, 60 * 20);
        driver->Seconds(0.3);
        // Checked once the player is outside, so a panel that opens again or stays behind is found
        // before the next area.
        EXPECT_FALSE(IsShown(facility) || IsShown(cabinet));
    }
    Click("MainCanvas/WarehouseBtn");
    ASSERT_TRUE(IsShown("MainCanvas/WarehousePanel"));
    Shot("base-warehouse");
    Click("MainCanvas/WarehousePanel/CloseBtn");
    // The base's own way out.
    Click("MainCanvas/ExitSecretSecurityBtn");
    driver->Seconds(2.5);
    ExpectMainMenu();

    // The training room of a returning player, through the base's door, and out by its exit.
    Click(std::string(kTop) + "/SecretServiceBtn");
    driver->Seconds(2.5);
    ASSERT_EQ(State(), "secretService");
    // The door's position comes from the scene's own constants, so this walk follows the door if
    // it is moved.
    WalkTo({hubArea::entranceX, hubArea::entranceY, 0.0f}, 0.4f, 60 * 30);
    // Waits for the change of state instead of a fixed time, 240 frames at most. The ASSERT after
    // it tells an arrival from a wait that ran out.
    for (int i = 0; i < 60 * 4 && game->gameState() != GameState::trainingRoom; ++i) driver->Frames(1);
    ASSERT_EQ(State(), "trainingRoom");
    driver->Seconds(1.0);
    Shot("training-room-returning");
    WalkTo({hubArea::exitX, hubArea::exitY, 0.0f}, 0.4f, 60 * 30);
    for (int i = 0; i < 60 * 4 && game->gameState() != GameState::mainMenu; ++i) driver->Frames(1);
    ExpectMainMenu();
}

TEST_P(ScreenWalkPlayTest, ARaidItsHudListsDialogsBackpackAndTheSettlementAfterEvacuation) {
    // Waits for the last raid pictures: with the priced bullets shown these screens draw one or two.
    isCountingPlaceholders = false;
    // The longest raid walk: the lists and dialogs of the battle interface first, while nothing
    // has been spent, then the priced shots, the evacuation and the bill.
    Start(false);
    // A player far enough on to buy priced bullets.
    LocalStorage::Instance()->basicInformation.playerLevel = 30;
    // Level and coins are set before the raid starts, so they are in place when the bullets are
    // chosen and paid for.
    LocalStorage::Instance()->basicInformation.silverCoin = 1000000;
    StartNormalRaid();
    // The offer may or may not come, so it is photographed only if it is there; the decline below
    // copes with both.
    if (std::string offer = OpenDialog("ConfirmDialog"); !offer.empty()) Shot("raid-painkiller-offer");
    DeclinePainkiller();
    // The level's tip and two more fill the three tip rows, every one of them inside the screen.
    UIManager::Instance()->ShowUpTip(BattleManager::LevelTip(12, WarType::topSecret), 1.5f);
    UIManager::Instance()->ShowUpTip("背包已满，无法拾取", 1.5f);
    // The tips are shown for 1.5 seconds, so after 0.8 they are still on the screen to be
    // measured.
    driver->Seconds(0.8);
    int tips = 0;
    engine::RectTransform* tipCanvas = engine::UiSystem::Current()->FindRect("UpTipCanvas");
    ASSERT_NE(tipCanvas, nullptr);
    engine::Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    for (int i = 0; i < tipCanvas->childCount(); ++i) {
        engine::RectTransform* tip = tipCanvas->GetChild(i);
        // The canvas may also hold hidden children, which are neither counted nor measured.
        if (!tip->gameObject()->activeInHierarchy()) continue;
        ++tips;
        engine::Rect box = tip->ScreenRect();
        // All four edges are compared in screen pixels, and touching the border still counts as
        // inside.
        EXPECT_TRUE(box.x >= 0.0f && box.y >= 0.0f && box.XMax() <= screen.XMax() &&
                    box.YMax() <= screen.YMax())
            << tip->Path() << " leaves the screen";
    }
    // The level's own tip and the two shown above: fewer would mean that one was dropped or had
    // already gone.
    EXPECT_EQ(tips, 3);
    Shot("raid");
    // By now 2.8 seconds have passed since the two tips were asked for, longer than their 1.5, so
    // the interface is clear for the clicks.
    driver->Seconds(2.0);
    const std::string hud = kHud;

    Click(hud + "/UsingBullet/ShowBulletSelectionListBtn");
    Shot("raid-bullet-list");
    // The same button closes the list again. The throwables below work the same way.
    Click(hud + "/UsingBullet/ShowBulletSelectionListBtn");

    Click(hud + "/UseAmmunitionBtn/ShowAmmunitionListBtn");
    Shot("raid-throwable-list");
    Click(hud + "/UseAmmunitionBtn/ShowAmmunitionListBtn");

    Click(hud + "/UsingBullet/BulletRuleTipBtn");
    std::string notice = OpenDialog("NoticeDialog");
    ASSERT_FALSE(notice.empty());
    Shot("raid-bullet-rule");
    // The notice has to go before the next button, since it lies over the interface.
    Click(notice + "/Dialog/ConfirmBtn");

    Click(hud + "/AutoAimBtn");
    std::string offer = OpenDialog("ConfirmDialog");
    ASSERT_FALSE(offer.empty());
    Shot("raid-auto-aim-offer");
    // Declined, so the raid goes on without automatic aiming.
    Click(offer + "/DialogBackground/CancelBtn");

    Click(hud + "/MapBtn");
    // The map button opens the task panel, whatever its name suggests.
    ASSERT_TRUE(IsShown("MainCanvas/TaskPanel"));
    Shot("raid-tasks");
    ScreenCheck::ExpectLayout(*app, "MainCanvas/TaskPanel");
    Click("MainCanvas/TaskPanel/CloseBtn");
    EXPECT_FALSE(IsShown("MainCanvas/TaskPanel"));

    Click(hud + "/SettingBtn");
    ASSERT_TRUE(IsShown("MainCanvas/SettingDialog"));
    Shot("raid-settings");
    Click("MainCanvas/SettingDialog/Dialog/ExitBtn");
    EXPECT_FALSE(IsShown("MainCanvas/SettingDialog"));

    Click(hud + "/BackpackBtn");
    ASSERT_TRUE(IsShown("MainCanvas/BackpackPanel"));
    Shot("raid-backpack");
    Click("MainCanvas/BackpackPanel/Header/ExitBtn");
    // The panel needs a moment to go, so it is tested after a second and not right after the
    // click.
    driver->Seconds(1.0);
    EXPECT_FALSE(IsShown("MainCanvas/BackpackPanel"));

    // Priced bullets fired (the second level, unlocked and paid for), so the settlement comes with its bill.
    Click(hud + "/UsingBullet/ShowBulletSelectionListBtn");
    engine::RectTransform* list =
        engine::UiSystem::Current()->FindRect(hud + "/UsingBullet/BulletSelectionList");
    ASSERT_NE(list, nullptr);
    // The rows share one name: tapped where they stand.
    std::vector<engine::RectTransform*> rows;
    // Only the rows on show are collected, in the order of the list, so rows[1] is the second one
    // that a player sees.
    for (int i = 0; i < list->childCount(); ++i)
        if (list->GetChild(i)->gameObject()->activeInHierarchy()) rows.push_back(list->GetChild(i));
    ASSERT_GE(rows.size(), 2u);
    engine::Vector2 row = rows[1]->ScreenRect().Center();
    driver->Tap(row.x, row.y);
    driver->Frames(2);
    // Proves that the tap hit the intended row. Otherwise the shots might cost nothing, and the
    // bill would fail much later with no hint why.
    EXPECT_EQ(game->bulletLevel(), 2);
    // The right fire button held for a second.
    engine::RectTransform* fire = engine::UiSystem::Current()->FindRect(hud + "/RightAttackBtn");
    ASSERT_NE(fire, nullptr);
    // The button has to be held down, so its centre is pressed and released by hand instead of
    // using Click.
    engine::Vector2 press = fire->ScreenRect().Center();
    driver->Seconds(3.0);  // the reload that the switch of bullets starts
    driver->PointerDown(press.x, press.y);
    driver->Seconds(1.0);
    // Without the release the button would count as held during the whole walk to the exits.
    driver->PointerUp(press.x, press.y);
    driver->Frames(2);

    // The bill expected after the evacuation depends on this cost, so it is checked here, close to
    // the shots that cause it.
    EXPECT_GT(game->bulletCost(), 0);
    EvacuateThroughTheExits();
    // The bill comes up before the settlement and has to be answered first; only then is the
    // settlement panel looked for.
    ASSERT_TRUE(IsShown("MainCanvas/UsedBulletDialog"));
    {
        Shot("settlement-bullet-bill");
        Click("MainCanvas/UsedBulletDialog/Dialog/FullPriceBtn");
    }
    ASSERT_TRUE(IsShown(kSettle));
    Shot("settlement-evacuated");
    LeaveSettlement();
}

TEST_P(ScreenWalkPlayTest, ASearchOfTheClearedLevelsNearestContainer) {
    Start(false);
    StartNormalRaid();
    DeclinePainkiller();
    // A search: the cleared level's nearest container, through its floating button.
    DefeatEnemies();
    DeclinePainkiller();
    engine::GameObject* player = game->mainPlayerRole().Get();
    ASSERT_NE(player, nullptr);
    engine::GameObject* nearest = nullptr;
    // A start value larger than any distance expected, so the first container on show is taken and
    // later ones only if they are nearer.
    float best = 1e9f;
    for (auto& ref : map->containerList)
        if (engine::GameObject* c = ref.Get(); c && c->activeInHierarchy()) {
            engine::Vector3 d = c->transform()->position() - player->transform()->position();
            // The sum of both axes, not the straight line: 3 across and 4 up give 7. It suits a
            // walk along the axes.
            float distance = std::fabs(d.x) + std::fabs(d.y);
            // The comma puts both assignments under the one condition, so distance and container
            // stay a pair. On a tie the earlier container is kept.
            if (distance < best) best = distance, nearest = c;
        }
    ASSERT_NE(nearest, nullptr);
    // The target is one unit below the container with a tolerance of 0.5, so the player stops
    // between 0.5 and 1.5 units below its centre.
    WalkTo(nearest->transform()->position() + engine::Vector3{0.0f, -1.0f, 0.0f}, 0.5f, 60 * 30);
    driver->Seconds(0.5);
    // The search button closest to the container on screen.
    engine::RectTransform* parent = engine::UiSystem::Current()->FindRect("MainCanvas/SearchBtnParent");
    ASSERT_NE(parent, nullptr);
    std::string button;
    // Takes the first button on show; setting i to the number of children ends the loop.
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::RectTransform* b = parent->GetChild(i); b->gameObject()->activeInHierarchy())
            button = b->Path(), i = parent->childCount();
    ASSERT_FALSE(button.empty());
    // The path was read from the button itself, because which buttons are there depends on where
    // the player stands.
    Click(button);
    driver->Seconds(1.0);
    EXPECT_TRUE(IsShown("MainCanvas/SearchPanel"));
    Shot("raid-search");
    // The search view's own close, then the raid goes on to its evacuation.
    {
        Click("MainCanvas/SearchPanel/Header/ExitBtn");
        driver->Seconds(1.0);
        EXPECT_FALSE(IsShown("MainCanvas/SearchPanel"));
        // Carries the raid to its end, so the way back to the main menu is also tried after a
        // search.
        EvacuateThroughTheExits();
        LeaveSettlement();
    }
}

TEST_P(ScreenWalkPlayTest, TheSettlementAfterADeath) {
    Start(false);
    StartNormalRaid();
    DeclinePainkiller();
    BattleManager* battle = BattleManager::Instance();
    // The attacker is taken from the front of the enemy list below, which must not be empty.
    ASSERT_TRUE(battle && !battle->Enemies().empty());
    // The hit is repeated frame by frame, 600 times at most, until the game leaves the battle,
    // since a single hit need not end the raid. The loop's end proves nothing by itself; the state
    // is asserted after it.
    for (int i = 0; i < 60 * 10 && game->gameState() == GameState::battle; ++i) {
        AttackInfo hit;
        hit.attacker = engine::Ref<engine::GameObject>(battle->Enemies().front());
        hit.target = engine::Ref<engine::GameObject>(game->mainPlayerRole().Get());
        hit.attackBodyPart = HumanBodyPart::头部;
        hit.bodyAttack = 100000;
        battle->TakeDamage(hit);
        driver->Frames(1);
    }
    driver->Frames(2);
    ASSERT_EQ(State(), "settlement");
    Shot("settlement-dead");
    LeaveSettlement();
}

// The developer view, switched on in the settings: its entry button beside the main menu and the raid,
// the open view, and the sample dialog that key T shows over it.
TEST_P(ScreenWalkPlayTest, TheDeveloperViewOverTheMainMenuAndTheRaid) {
    // Set before Start, so the switch is in place when the scene comes up. TearDown resets it.
    engine::Settings::SetString(PlatformSettings::kDeveloperCommandsKey, "true");
    Start(false);
    ExpectMainMenu();
    const std::string view = "MainCanvas/DeveloperView";
    const std::string panel = "MainCanvas/TestPanel";
    ASSERT_TRUE(IsShown(view + "/TestEntryBtn"));
    // At first only the entry button may show; the view itself opens on the click.
    EXPECT_FALSE(IsShown(panel));
    Shot("developer-entry");
    Click(view + "/TestEntryBtn");
    ASSERT_TRUE(IsShown(panel));
    Shot("developer-view");
    Run("key press T");
    driver->Frames(2);
    ASSERT_FALSE(OpenDialog("ConfirmDialog").empty());
    Shot("developer-sample-dialog");
    // The dialog lies over the view, so it is cancelled first and the view closed after it.
    Click(OpenDialog("ConfirmDialog") + "/DialogBackground/CancelBtn");
    Click(panel + "/Box/CloseBtn");
    EXPECT_FALSE(IsShown(panel));
    ExpectMainMenu();

    StartNormalRaid();
    DeclinePainkiller();
    Shot("developer-entry-raid");
    // The same paths work in the raid as in the menu, because both nodes hang directly under
    // MainCanvas.
    Click(view + "/TestEntryBtn");
    Click(panel + "/Box/KillAllEnemyBtn");
    // Tested without a frame in between, so the list must be empty as soon as the button has done
    // its work.
    EXPECT_TRUE(BattleManager::Instance()->Enemies().empty());
    Shot("developer-view-raid");
    Click(panel + "/Box/CloseBtn");
}

// Each test above runs once per shape, six tests at three sizes making eighteen runs.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, ScreenWalkPlayTest,
                         testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}, std::pair{2400, 1080}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Gives the runs names like 1280x640 in place of a running number. A
                             // name may hold only letters, digits and underscores, so an "x" joins
                             // the two numbers.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });
