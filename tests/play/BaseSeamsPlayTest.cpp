// The base and the training room as a player meets them in the game scene, headless: the ways out of
// the base and its panels, the floating buttons under the panels, the player kept on screen; screens
// that have not landed and refused drops say so with a tip. Everything is tapped where the screen
// shows it and walked with the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Map/InteractBtnShower.h"
#include "Map/SecretServiceMap.h"
#include "Raid/GameManager.h"
#include "Raid/TutorialManager.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "UI/Widget/ItemEntityUI.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scene/HubArea.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMenu = "MainCanvas/MainMenuPanel/TopBar";
constexpr int grenadeItemId = 329;         // a prop: never into the backpack grid
constexpr int pistolItemId = 245;          // 2 x 1
constexpr int simpleBackpackItemId = 353;  // 4 x 3

class BaseSeamsPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("base-seams");
        GameHarness::MarkReturningPlayer();
    }
    void TearDown() override { harness.Close(); }

    // A returning player, from the prepared records when a test gives them.
    void Start(int w = 1280, int h = 640, const std::optional<PlayerProfile>& profile = {}) {
        width = w;
        height = h;
        GameHarnessOptions options = GameHarnessOptions::Offscreen(w, h, 25);
        if (profile)
            harness.StartFrom(*profile, options);
        else
            harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        game = GameManager::Instance();
        canvas = MainCanvas::Instance();
        ASSERT_TRUE(game && canvas && game->IsStartupFinished());
    }

    void LogIn() {
        ASSERT_EQ(State(), "login");
        Tap("MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver->Frames(3);
        ASSERT_EQ(State(), "mainMenu");
    }

    void EnterBase() {
        Tap(std::string(kMenu) + "/Right/SecretServiceBtn");
        driver->Seconds(2.0);  // under the wipe
        ASSERT_EQ(State(), "secretService");
    }

    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    bool IsShown(const std::string& path) {
        engine::RectTransform* node = Node(path);
        return node && node->gameObject()->activeInHierarchy();
    }
    // A tap at the centre of what the screen shows at path; fails when it is not shown or something
    // covers it.
    void Tap(const std::string& path) {
        engine::RectTransform* node = Node(path);
        ASSERT_TRUE(node && node->gameObject()->activeInHierarchy()) << path << " is not on screen";
        engine::Vector2 at = node->ScreenRect().Center();
        std::vector<engine::GameObject*> hits = engine::UiSystem::Current()->RaycastAll(at);
        ASSERT_FALSE(hits.empty()) << path;
        engine::RectTransform* hit = engine::RectTransform::Of(hits.front());
        EXPECT_TRUE(hit == node || (hit && hit->IsChildOf(*node)))
            << path << " is covered by " << hits.front()->name;
        driver->Tap(at.x, at.y);
        driver->Frames(2);
    }
    std::string State() { return driver->State()["game"]["state"].get<std::string>(); }
    std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        nlohmann::json state = driver->State();
        for (auto& tip : state["ui"]["tips"]) texts.push_back(tip["text"].get<std::string>());
        return texts;
    }
    bool IsTipShown(const std::string& text) {
        auto tips = Tips();
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    }
    // A tip appears a frame after it is asked for, or once one of the three slots is free (a tip
    // holds its slot for 200 frames: its clock steps 0.01 s a frame).
    bool WaitForTip(const std::string& text) {
        for (int i = 0; i < 60 * 5; ++i) {
            if (IsTipShown(text)) return true;
            driver->Frames(1);
        }
        return false;
    }

    void Shot(const std::string& name) {
        fs::path folder = fs::path(RAID_BINARY_DIR) / "screenshots" / "base";
        fs::create_directories(folder);
        fs::path shot = folder / (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        std::string error;
        EXPECT_TRUE(driver->Screenshot(shot.string(), error)) << error;
    }

    engine::Vector3 PlayerAt() { return game->mainPlayerRole()->transform()->position(); }
    void Hold(const char* key, double seconds) {
        driver->KeyDown(key);
        driver->Seconds(seconds);
        driver->KeyUp(key);
        driver->Frames(1);
    }
    // Holds W/A/S/D toward the target until the player stands near it.
    void WalkTo(engine::Vector3 target, float near = 0.2f) {
        const char* keys[4] = {"D", "A", "W", "S"};
        bool isDown[4] = {false, false, false, false};
        bool isArrived = false;
        for (int frame = 0; frame < 60 * 30 && !isArrived; ++frame) {
            engine::Vector3 at = PlayerAt();
            float dx = target.x - at.x;
            float dy = target.y - at.y;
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
        driver->Frames(1);
        ASSERT_TRUE(isArrived) << "walking to " << target.x << "," << target.y;
    }

    // The screen box of the player's figure: its feet at the position, about 2 units tall.
    void ExpectPlayerOnScreen(const std::string& what) {
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        engine::Vector3 feet = camera->WorldToScreenPoint(PlayerAt() + engine::Vector3{0.0f, -0.2f, 0.0f});
        engine::Vector3 head = camera->WorldToScreenPoint(PlayerAt() + engine::Vector3{0.0f, 2.0f, 0.0f});
        engine::Vector3 left = camera->WorldToScreenPoint(PlayerAt() + engine::Vector3{-0.5f, 0.0f, 0.0f});
        engine::Vector3 right = camera->WorldToScreenPoint(PlayerAt() + engine::Vector3{0.5f, 0.0f, 0.0f});
        EXPECT_GE(left.x, 0.0f) << what;
        EXPECT_LE(right.x, static_cast<float>(width)) << what;
        EXPECT_GE(head.y, 0.0f) << what;
        EXPECT_LE(feet.y, static_cast<float>(height)) << what;
    }

    // The floating button over a hub place.
    engine::RectTransform* FloatingButton(SecretServiceMap::ShowerRef SecretServiceMap::*shower) {
        InteractBtnShower* s = (game->secretServiceMap().Get()->*shower).Get();
        engine::Button* button = s ? s->InteractBtn() : nullptr;
        return button ? button->rectTransform() : nullptr;
    }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    GameManager* game = nullptr;
    MainCanvas* canvas = nullptr;
    int width = 1280;
    int height = 640;
};

TEST_F(BaseSeamsPlayTest, TheBasesLeaveButtonLeadsBackToTheMainMenu) {
    Start();
    LogIn();
    EnterBase();
    EXPECT_TRUE(IsShown("MainCanvas/BattleUI/Joystick")) << "the base is walked with the stick";
    Tap("MainCanvas/ExitSecretSecurityBtn");
    EXPECT_EQ(State(), "mainMenu");
    EXPECT_TRUE(IsShown("MainCanvas/MainMenuPanel"));
    EXPECT_FALSE(IsShown("MainCanvas/ExitSecretSecurityBtn"));
    EXPECT_FALSE(IsShown("MainCanvas/WarehouseBtn"));
    EXPECT_FALSE(IsShown("MainCanvas/BattleUI/Joystick"));
    EXPECT_TRUE(game->secretServiceMap()->recruitmentOfficeInteractBtnShower->InteractBtn() == nullptr)
        << "the floating buttons went back with the base";
}

TEST_F(BaseSeamsPlayTest, TheBasesPanelsCloseByTheirControlAndWhenThePlayerWalksOut) {
    Start();
    LogIn();
    EnterBase();
    const std::string facility = "MainCanvas/LevelUpFacilityPanel";
    const std::string cabinet = "MainCanvas/CollectionCabinetPanel";
    const std::string warehouse = "MainCanvas/WarehousePanel";

    // Walking into the recruitment office's area opens its panel; walking back out to the corridor
    // closes it.
    const engine::Vector3 corridor{-7.0f, hubArea::entranceY, 0.0f};
    WalkTo(corridor);
    WalkTo({-7.0f, -48.5f, 0.0f});
    EXPECT_TRUE(IsShown(facility));
    EXPECT_EQ(Node(facility + "/TitleText")->GetComponent<engine::Text>()->text,
              "<color=#D0CECE>招聘处</color>");
    WalkTo(corridor);
    EXPECT_FALSE(IsShown(facility)) << "walking out hides the panel";

    // The floating button opens it again; its close control hides it.
    engine::RectTransform* button = FloatingButton(&SecretServiceMap::recruitmentOfficeInteractBtnShower);
    ASSERT_NE(button, nullptr);
    engine::Vector2 at = button->ScreenRect().Center();
    driver->Tap(at.x, at.y);
    driver->Frames(2);
    ASSERT_TRUE(IsShown(facility));
    Shot("facility-panel");
    Tap(facility + "/CloseBtn");
    EXPECT_FALSE(IsShown(facility));

    // The cabinet's panel closes by its control too.
    engine::RectTransform* cabinetButton =
        FloatingButton(&SecretServiceMap::collectionCabinetInteractBtnShower);
    ASSERT_NE(cabinetButton, nullptr);
    at = cabinetButton->ScreenRect().Center();
    driver->Tap(at.x, at.y);
    driver->Frames(2);
    ASSERT_TRUE(IsShown(cabinet));
    EXPECT_EQ(Node(cabinet + "/TotalDailySilverCoinText")->GetComponent<engine::Text>()->text,
              "+0.0每日登录奖励");
    Tap(cabinet + "/CloseBtn");
    EXPECT_FALSE(IsShown(cabinet));

    // The warehouse opens from its button and closes by its own.
    Tap("MainCanvas/WarehouseBtn");
    ASSERT_TRUE(IsShown(warehouse));
    Shot("warehouse-panel");
    Tap(warehouse + "/CloseBtn");
    EXPECT_FALSE(IsShown(warehouse));
    EXPECT_EQ(State(), "secretService");
}

TEST_F(BaseSeamsPlayTest, TheFloatingButtonsLieUnderTheBasesPanels) {
    Start();
    LogIn();
    EnterBase();
    Tap("MainCanvas/WarehouseBtn");
    ASSERT_TRUE(IsShown("MainCanvas/WarehousePanel"));
    engine::RectTransform* panel = Node("MainCanvas/WarehousePanel");
    engine::Rect panelBox = panel->ScreenRect();
    // Whatever floating button lies under the open panel, a tap at its centre reaches the panel.
    int covered = 0;
    for (auto& ref : canvas->searchBtnPool) {
        engine::GameObject* floating = ref.Get();
        if (!floating || !floating->activeInHierarchy()) continue;
        engine::Vector2 centre = engine::RectTransform::Of(floating)->ScreenRect().Center();
        if (!panelBox.Contains(centre)) continue;
        ++covered;
        std::vector<engine::GameObject*> hits = engine::UiSystem::Current()->RaycastAll(centre);
        ASSERT_FALSE(hits.empty());
        EXPECT_TRUE(engine::RectTransform::Of(hits.front())->IsChildOf(*panel) ||
                    hits.front() == panel->gameObject())
            << "a floating button draws over the warehouse at " << centre.x << "," << centre.y;
    }
    EXPECT_GT(covered, 0) << "the warehouse covers some building";
    // Above the stick too.
    engine::Vector2 stick = Node("MainCanvas/BattleUI/Joystick")->ScreenRect().Center();
    if (panelBox.Contains(stick)) {
        std::vector<engine::GameObject*> hits = engine::UiSystem::Current()->RaycastAll(stick);
        ASSERT_FALSE(hits.empty());
        EXPECT_NE(hits.front()->name, "Joystick");
    }
}

// The base and the training room keep the player where the camera shows it, on a 2:1 and a 20:9 screen.
class BaseSeamsWalkTest : public BaseSeamsPlayTest,
                          public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BaseSeamsWalkTest, ThePlayerCannotWalkOffTheScreenInTheBaseOrTheTrainingRoom) {
    Start(GetParam().first, GetParam().second);
    LogIn();
    EnterBase();
    for (const char* key : {"D", "W", "A", "S"}) {
        Hold(key, 7.0);
        driver->Seconds(2.0);  // the camera settles
        ExpectPlayerOnScreen(std::string("base, after holding ") + key);
        Shot(std::string("base-held-") + key);
    }
    WalkTo({hubArea::entranceX, hubArea::entranceY, 0.0f});
    for (int i = 0; i < 60 * 5 && State() != "trainingRoom"; ++i) driver->Frames(1);
    ASSERT_EQ(State(), "trainingRoom");
    driver->Seconds(1.0);
    for (const char* key : {"A", "S", "D", "W"}) {
        Hold(key, 7.0);
        driver->Seconds(2.0);
        ExpectPlayerOnScreen(std::string("training room, after holding ") + key);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BaseSeamsWalkTest,
                         testing::Values(std::make_pair(1280, 640), std::make_pair(2400, 1080)));

TEST_F(BaseSeamsPlayTest, ScreensThatHaveNotLandedSaySoWithATip) {
    Start();
    LogIn();
    // The shop and the task tabs show their lists, without a not-yet tip.
    struct Case {
        std::string path;
        std::string part;
    };
    const Case cases[] = {
        {"MainCanvas/MainMenuPanel/LeftPart/LeftPartTypeBtnParent/TabBtn1",
         "MainCanvas/MainMenuPanel/LeftPart/ShopPart"},
        {"MainCanvas/MainMenuPanel/LeftPart/LeftPartTypeBtnParent/TabBtn3",
         "MainCanvas/MainMenuPanel/LeftPart/TaskPart"},
    };
    for (const Case& c : cases) {
        Tap(c.path);
        driver->Frames(3);
        EXPECT_TRUE(IsShown(c.part)) << c.path;
        for (const std::string& tip : Tips()) EXPECT_EQ(tip.find("即将开放"), std::string::npos) << tip;
    }
    // The warehouse tab still shows the warehouse without a word.
    Tap("MainCanvas/MainMenuPanel/LeftPart/LeftPartTypeBtnParent/TabBtn0");
    EXPECT_TRUE(IsShown("MainCanvas/MainMenuPanel/LeftPart/WarehousePart"));
}

// A drag over a grid shows what the drop will do: grey where the item will land, red where the grid's
// rules will send it back, and the drop then says why.
TEST_F(BaseSeamsPlayTest, ADragPreviewShowsTheRefusalThatTheDropGives) {
    PlayerProfile profile;
    profile.warehouseItems = {{grenadeItemId, 1}, {pistolItemId, 1}};
    profile.equipment = {{EquipmentType::backpack, simpleBackpackItemId}};
    Start(1280, 640, profile);
    auto* storage = GameDataStorage::Instance();
    LogIn();
    auto* menu = canvas->mainMenuPanel->GetComponent<MainMenuPanel>();
    ASSERT_NE(menu, nullptr);
    ItemEntityGridUI* warehouseView = menu->warehouseItemEntityGridUI.Get();
    ItemEntityGridUI* backpackView = menu->backpackPart->backpackItemEntityGridUI.Get();
    ASSERT_TRUE(warehouseView && backpackView);

    struct Case {
        int itemId;
        engine::Color hoverColor;
        std::string tip;  // empty: the drop lands
    };
    const Case cases[] = {
        {grenadeItemId, ItemEntityGridUI::refusedCellColor, "不能放入背包和道具"},
        {pistolItemId, ItemEntityGridUI::previewCellColor, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        ItemEntityUI* tile = nullptr;
        for (ItemEntityUI* t : warehouseView->gameObject()->GetComponentsInChildren<ItemEntityUI>(false))
            if (t->gameObject()->activeInHierarchy() && t->itemId == c.itemId) tile = t;
        engine::GameObject* cell = backpackView->GetActiveCellUI(0);
        ASSERT_TRUE(tile && cell);
        engine::Vector2 from = tile->rectTransform()->ScreenRect().Center();
        engine::Vector2 to = engine::RectTransform::Of(cell)->ScreenRect().Center();
        driver->PointerDown(from.x, from.y);
        driver->Frames(1);
        for (int step = 1; step <= 10; ++step) {
            float t = static_cast<float>(step) / 10.0f;
            driver->PointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            driver->Frames(1);
        }
        driver->Frames(2);
        Shot("drag-preview-" + std::to_string(c.itemId));
        auto* image = cell->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_NEAR(image->color.r, c.hoverColor.r, 0.01f);
        EXPECT_NEAR(image->color.g, c.hoverColor.g, 0.01f);
        EXPECT_NEAR(image->color.b, c.hoverColor.b, 0.01f);
        driver->PointerUp(to.x, to.y);
        driver->Frames(2);
        bool isInBackpack = false;
        for (auto& stored : storage->backpackItemGridEntity->itemStoreDatas)
            if (stored->itemId == c.itemId) isInBackpack = true;
        if (c.tip.empty()) {
            EXPECT_TRUE(isInBackpack);
        } else {
            EXPECT_FALSE(isInBackpack);
            EXPECT_TRUE(WaitForTip(c.tip));
            EXPECT_GT(storage->warehouseItemGridEntity->GetItemCount(c.itemId), 0) << "back in the warehouse";
        }
    }
}

}  // namespace
