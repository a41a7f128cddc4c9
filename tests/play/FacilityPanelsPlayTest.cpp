// The base's facility and cabinet panels as a player meets them, headless from a prepared data folder:
// walking into a facility's area opens its panel and walking out closes it, a floating button opens
// another, the paid and the free level-ups, the cabinet reached on foot and one item levelled; a new
// start reads the levels back. Screenshots of the panels at three screen shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Map/InteractBtnShower.h"
#include "Map/SecretServiceMap.h"
#include "Raid/GameManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "support/ScreenCheck.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFacility = "MainCanvas/LevelUpFacilityPanel";
constexpr const char* kCabinet = "MainCanvas/CollectionCabinetPanel";
// Where the hub's areas lie (the corridor runs between the two rows of buildings).
constexpr float kCorridorY = -51.2f;
constexpr float kUpperRowY = -48.5f;
constexpr float kLowerRowY = -54.0f;
constexpr int kMagnetItemId = 23;  // a 1 x 1 collection item, "稀土磁体"

class FacilityPanelsPlayTest : public testing::Test {
  protected:
    void SetUp() override { harness.OpenDataFolder("facility-play"); }
    void TearDown() override { harness.Close(); }

    // From the player's records as a save folder holds them before this run.
    void StartFrom(const PlayerProfile& profile, int w, int h) {
        width = w;
        height = h;
        GameHarnessOptions options = GameHarnessOptions::Offscreen(w, h, 27);
        harness.StartFrom(profile, options);
        driver = &harness.Drive();
        game = GameManager::Instance();
        ASSERT_TRUE(game && game->IsStartupFinished());
    }

    void LogInAndEnterBase() {
        Tap("MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver->Frames(3);
        ASSERT_EQ(State()["game"]["state"], "mainMenu");
        Tap("MainCanvas/MainMenuPanel/TopBar/Right/SecretServiceBtn");
        driver->Seconds(2.0);
        ASSERT_EQ(State()["game"]["state"], "secretService");
    }

    nlohmann::json State() { return driver->State(); }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    bool IsShown(const std::string& path) {
        engine::RectTransform* node = Node(path);
        return node && node->gameObject()->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        engine::RectTransform* node = Node(path);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    // A tap at the centre of what the screen shows; fails when it is hidden or something covers it.
    void TapNode(engine::RectTransform* node, const std::string& what) {
        ASSERT_TRUE(node && node->gameObject()->activeInHierarchy()) << what << " is not on screen";
        engine::Vector2 at = node->ScreenRect().Center();
        std::vector<engine::GameObject*> hits = engine::UiSystem::Current()->RaycastAll(at);
        ASSERT_FALSE(hits.empty()) << what;
        engine::RectTransform* hit = engine::RectTransform::Of(hits.front());
        EXPECT_TRUE(hit == node || (hit && hit->IsChildOf(*node)))
            << what << " is covered by " << hits.front()->name;
        driver->Tap(at.x, at.y);
        driver->Frames(2);
    }
    void Tap(const std::string& path) { TapNode(Node(path), path); }
    void TapFloatingButton(SecretServiceMap::ShowerRef SecretServiceMap::*shower) {
        InteractBtnShower* s = (game->secretServiceMap().Get()->*shower).Get();
        engine::Button* button = s ? s->InteractBtn() : nullptr;
        TapNode(button ? button->rectTransform() : nullptr, "a floating button");
    }
    bool WaitForTip(const std::string& text) {
        for (int i = 0; i < 60 * 5; ++i) {
            nlohmann::json state = State();
            for (auto& tip : state["ui"]["tips"])
                if (tip["text"] == text) return true;
            driver->Frames(1);
        }
        return false;
    }

    engine::Vector3 PlayerAt() { return game->mainPlayerRole()->transform()->position(); }
    // Holds W/A/S/D toward the target until the player stands near it.
    void WalkTo(float x, float y) {
        const char* keys[4] = {"D", "A", "W", "S"};
        bool isDown[4] = {false, false, false, false};
        bool isArrived = false;
        constexpr float near = 0.25f;
        for (int frame = 0; frame < 60 * 30 && !isArrived; ++frame) {
            engine::Vector3 at = PlayerAt();
            float dx = x - at.x;
            float dy = y - at.y;
            isArrived = std::fabs(dx) < near && std::fabs(dy) < near;
            bool wanted[4] = {!isArrived && dx > near * 0.5f, !isArrived && dx < -near * 0.5f,
                              !isArrived && dy > near * 0.5f, !isArrived && dy < -near * 0.5f};
            for (int k = 0; k < 4; ++k) {
                if (wanted[k] == isDown[k]) continue;
                isDown[k] = wanted[k];
                wanted[k] ? driver->KeyDown(keys[k]) : driver->KeyUp(keys[k]);
            }
            driver->Frames(1);
        }
        for (int k = 0; k < 4; ++k)
            if (isDown[k]) driver->KeyUp(keys[k]);
        driver->Frames(2);
        ASSERT_TRUE(isArrived) << "walking to " << x << "," << y;
    }

    // The cabinet card whose name the screen shows.
    engine::RectTransform* CabinetCard(const std::string& shownName) {
        engine::RectTransform* content = Node(std::string(kCabinet) + "/ScrollView/Content");
        if (!content) return nullptr;
        for (int i = 0; i < content->childCount(); ++i) {
            engine::RectTransform* card = content->GetChild(i);
            if (!card->gameObject()->activeInHierarchy()) continue;
            engine::RectTransform* name = card->Find("CollectionShowName");
            if (name && name->GetComponent<engine::Text>()->text == shownName) return card;
        }
        return nullptr;
    }

    void Shot(const std::string& name) {
        fs::path folder = fs::path(RAID_BINARY_DIR) / "screenshots" / "facility";
        fs::create_directories(folder);
        fs::path shot = folder / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        std::string error;
        EXPECT_TRUE(driver->Screenshot(shot.string(), error)) << error;
    }

    GameHarness harness;
    engine::Driver* driver = nullptr;
    GameManager* game = nullptr;
    int width = 1280;
    int height = 640;
};

TEST_F(FacilityPanelsPlayTest, APlayerLevelsFacilitiesAndACabinetItemInTheBaseAndANewStartKeepsThem) {
    // Level 3 with 60000 coins, the security step's materials in the warehouse and one magnet.
    PlayerProfile profile;
    profile.playerLevel = 3;
    profile.silverCoin = 60000;
    profile.warehouseItems = {{3, 4}, {27, 3}, {kMagnetItemId, 1}};
    StartFrom(profile, 1280, 640);
    LogInAndEnterBase();

    // Into the security area and out again.
    WalkTo(0.0f, kCorridorY);
    WalkTo(0.0f, kUpperRowY);
    ASSERT_TRUE(IsShown(kFacility));
    EXPECT_EQ(TextAt(std::string(kFacility) + "/TitleText"), "<color=#D0CECE>安保</color>");
    EXPECT_EQ(TextAt(std::string(kFacility) + "/LevelText"), "当前等级1");
    WalkTo(0.0f, kCorridorY);
    EXPECT_FALSE(IsShown(kFacility)) << "walking out closes the panel";

    // One look over every place: it names what a press offers, a look inside.
    for (const SecretServiceMap::Place& place : game->secretServiceMap()->ButtonPlaces())
        EXPECT_EQ(
            place.shower->InteractBtn()->rectTransform()->Find("Text")->GetComponent<engine::Text>()->text,
            "查看");
    // The recruitment office by its floating button, levelled for free.
    TapFloatingButton(&SecretServiceMap::recruitmentOfficeInteractBtnShower);
    ASSERT_TRUE(IsShown(kFacility));
    EXPECT_EQ(TextAt(std::string(kFacility) + "/TitleText"), "<color=#D0CECE>招聘处</color>");
    Tap(std::string(kFacility) + "/WatchAdLevelUpBtn");
    EXPECT_EQ(State()["FacilityData"]["recruitmentOfficeLevel"], 2);
    EXPECT_EQ(TextAt(std::string(kFacility) + "/LevelText"), "当前等级2");
    EXPECT_EQ(State()["BasicInformation"]["silverCoin"], 60000);

    // Security for coins and materials, from its button once the panel over it is closed.
    Tap(std::string(kFacility) + "/CloseBtn");
    EXPECT_FALSE(IsShown(kFacility));
    TapFloatingButton(&SecretServiceMap::securityInteractBtnShower);
    EXPECT_EQ(TextAt(std::string(kFacility) + "/TitleText"), "<color=#D0CECE>安保</color>");
    Tap(std::string(kFacility) + "/LevelUpBtn");
    EXPECT_EQ(State()["FacilityData"]["securityLevel"], 2);
    EXPECT_EQ(State()["BasicInformation"]["silverCoin"], 10000);
    EXPECT_EQ(TextAt(std::string(kFacility) + "/LevelText"), "当前等级2");
    // The next step asks for level 8: pressed again, the panel says so and takes nothing.
    EXPECT_EQ(TextAt(std::string(kFacility) + "/LevelUpBtn/TipText"), "Lv8解锁");
    Tap(std::string(kFacility) + "/LevelUpBtn");
    EXPECT_TRUE(WaitForTip("Lv8解锁"));
    EXPECT_EQ(State()["FacilityData"]["securityLevel"], 2);

    // On foot to the cabinet: the facility panel gives way to it.
    WalkTo(0.0f, kLowerRowY);
    ASSERT_TRUE(IsShown(kCabinet));
    EXPECT_FALSE(IsShown(kFacility));
    engine::RectTransform* card = CabinetCard("稀土磁体展柜");
    ASSERT_NE(card, nullptr);
    TapNode(card->Find("LevelUpBtn"), "the magnet's level-up");
    EXPECT_EQ(card->Find("LevelText")->GetComponent<engine::Text>()->text,
              "<color=#A9D18E>Lv2</color>→<color=#9DC3E6>Lv3</color>");
    EXPECT_EQ(TextAt(std::string(kCabinet) + "/TotalDailySilverCoinText"), "+10.0K每日登录奖励");
    WalkTo(0.0f, kCorridorY);
    EXPECT_FALSE(IsShown(kCabinet));

    // The game started again as its own program reads it all back from the saved files (a copy of
    // the folder: this process keeps its lock on the original).
    harness.Stop();
    const fs::path folder = harness.Folder().string() + "-readback";
    fs::remove_all(folder);
    fs::copy(harness.Folder(), folder, fs::copy_options::recursive);
    {
        std::ofstream script(folder / "readback.script");
        script << "frames 3\ndump-state readback.json\nquit\n";
    }
    std::string cmd = "cd '" + folder.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                      std::string(RAID_EXE) + "' --headless --data-dir '" + folder.string() +
                      "' --script readback.script 2> readback.err";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream dump(folder / "readback.json");
    ASSERT_TRUE(dump.good());
    nlohmann::json state = nlohmann::json::parse(dump);
    EXPECT_EQ(state["FacilityData"]["recruitmentOfficeLevel"], 2);
    EXPECT_EQ(state["FacilityData"]["securityLevel"], 2);
    EXPECT_EQ(state["BasicInformation"]["silverCoin"], 10000);
    bool isCollected = false;
    for (auto& record : state["CollectionDataList"]["collectionDataList"])
        isCollected |= record["itemId"] == kMagnetItemId && record["count"] == 1;
    EXPECT_TRUE(isCollected) << state["CollectionDataList"].dump();
    fs::remove_all(folder);
}

// The panels at a low level, at the limit, and the cabinet, on a 2:1, a 16:9 and a 20:9 screen; the
// screen check runs after every step.
class FacilityScreensPlayTest : public FacilityPanelsPlayTest,
                                public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FacilityScreensPlayTest, TheFacilityPanelLowAndAtItsLimitAndTheCabinet) {
    PlayerProfile profile;
    profile.playerLevel = 2;
    profile.silverCoin = 30000;
    profile.facilityLevels = {{FacilityType::medical, 6}, {FacilityType::oceanHeartExhibition, 5}};
    profile.warehouseItems = {{3, 1}, {kMagnetItemId, 1}};
    profile.collections = {{21, 6}};
    auto [w, h] = GetParam();
    StartFrom(profile, w, h);
    LogInAndEnterBase();

    TapFloatingButton(&SecretServiceMap::securityInteractBtnShower);
    ASSERT_TRUE(IsShown(kFacility));
    EXPECT_TRUE(IsShown(std::string(kFacility) + "/LevelUpBtn/Lock"));
    // The unlock level under the caption: the two share the button without meeting.
    engine::Rect caption = Node(std::string(kFacility) + "/LevelUpBtn/Text")->ScreenRect();
    engine::Rect button = Node(std::string(kFacility) + "/LevelUpBtn")->ScreenRect();
    EXPECT_LE(caption.YMax(), Node(std::string(kFacility) + "/LevelUpBtn/TipText")->ScreenRect().y + 0.5f);
    EXPECT_LT(caption.Center().y, button.Center().y);
    Shot("facility-low");
    ScreenCheck::ExpectLayout(harness.App(), kFacility);
    Tap(std::string(kFacility) + "/CloseBtn");
    TapFloatingButton(&SecretServiceMap::showStand1InteractBtnShower);
    EXPECT_EQ(TextAt(std::string(kFacility) + "/LevelText"), "当前等级5");
    Shot("facility-most-materials");
    ScreenCheck::ExpectLayout(harness.App(), kFacility);
    Tap(std::string(kFacility) + "/CloseBtn");
    TapFloatingButton(&SecretServiceMap::medicalInteractBtnShower);
    EXPECT_EQ(TextAt(std::string(kFacility) + "/NextLevelEffectText"), "已满级");
    // Nothing to unlock at the limit: the caption sits in the middle of its button.
    caption = Node(std::string(kFacility) + "/LevelUpBtn/Text")->ScreenRect();
    button = Node(std::string(kFacility) + "/LevelUpBtn")->ScreenRect();
    EXPECT_EQ(TextAt(std::string(kFacility) + "/LevelUpBtn/TipText"), "");
    EXPECT_NEAR(caption.Center().y, button.Center().y, 1.0f);
    EXPECT_NEAR(caption.Center().x, button.Center().x, 1.0f);
    Shot("facility-limit");
    ScreenCheck::ExpectLayout(harness.App(), kFacility);
    Tap(std::string(kFacility) + "/LevelUpBtn");
    EXPECT_TRUE(WaitForTip("已满级"));
    Tap(std::string(kFacility) + "/CloseBtn");
    EXPECT_FALSE(IsShown(kFacility));

    TapFloatingButton(&SecretServiceMap::collectionCabinetInteractBtnShower);
    ASSERT_TRUE(IsShown(kCabinet));
    Shot("cabinet");
    ScreenCheck::ExpectLayout(harness.App(), kCabinet);
    Tap(std::string(kCabinet) + "/CloseBtn");
    EXPECT_FALSE(IsShown(kCabinet));
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, FacilityScreensPlayTest,
                         testing::Values(std::make_pair(1280, 640), std::make_pair(1920, 1080),
                                         std::make_pair(2400, 1080)));

}  // namespace
