// The in-raid HUD in the game scene as a player meets it, headless: its controls stand clear of the
// player and of the enemies in reach at both sides of a raid map and of the training room, facing each
// way, at 2:1, 16:9 and 20:9; the tips of a revive countdown never fall on them; the settlement, the
// main menu and the task view hide them; the settings open from the HUD, pause and resume; a sabre
// shows no clip count.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "Battle/BattleManager.h"
#include "Camera/FollowingCamera.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/TrainingRoomMap.h"
#include "Raid/GameManager.h"
#include "Raid/TutorialManager.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "UI/Widget/ItemEntityUI.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriverCommands.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRifleItemId = 257;
constexpr const char* kHud = "MainCanvas/BattleUI";

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool Overlaps(const Box& o) const {
        return std::min(x + w, o.x + o.w) - std::max(x, o.x) > 0.5 &&
               std::min(y + h, o.y + o.h) - std::max(y, o.y) > 0.5;
    }
};

Box BoxOf(const nlohmann::json& node) {
    auto& r = node["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

struct Named {
    std::string path;
    Box box;
};

class HudInTheGamePlayTest : public testing::Test {
  protected:
    void SetUp() override { harness.OpenDataFolder("hud-play"); }
    void TearDown() override { harness.Close(); }

    void Start(int w, int h, bool isNewPlayer = false) {
        width = w;
        height = h;
        if (!isNewPlayer) GameHarness::MarkReturningPlayer();
        GameHarnessOptions options = GameHarnessOptions::Offscreen(w, h);
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        game = GameManager::Instance();
        canvas = MainCanvas::Instance();
        ASSERT_TRUE(game && canvas && game->IsStartupFinished());
    }

    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    std::string State() { return driver->State()["game"]["state"].get<std::string>(); }
    void Shot(const std::string& name) {
        fs::path shot = fs::path(RAID_BINARY_DIR) / "screenshots" / "hud" /
                        (name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        fs::create_directories(shot.parent_path());
        std::string error;
        EXPECT_TRUE(driver->Screenshot(shot.string(), error)) << error;
    }

    void LogIn() {
        Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver->Frames(3);
    }

    // Carries the weapon into a raid started from the raid choice, the painkiller declined.
    void StartRaid(int weaponItemId) {
        GameDataStorage* storage = GameDataStorage::Instance();
        storage->weaponItemGridEntity->RemoveAllItem();
        ASSERT_TRUE(storage->weaponItemGridEntity->TryAddItem(
            weaponItemId, ItemEntityManager::GetItemOriginalEntityData(weaponItemId)));
        game->ChooseSolo(true);
        Run("click MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn");
        Run("click MainCanvas/ChooseWarPanel/WarSetting/StartGameBtn");
        // Past the screen wipe of the raid start.
        driver->Frames(90);
        if (UIManager* ui = UIManager::Instance();
            ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
            Run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
        driver->Frames(2);
        ASSERT_EQ(State(), "battle");
    }

    // Every shown node under the HUD's root; with isTakingPointer only those that take a press or a
    // drag themselves (buttons, the fire buttons, the stick, the throw control).
    std::vector<Named> HudRects(bool isTakingPointer) {
        std::vector<Named> found;
        std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                                  const std::string& path) {
            if (!node.value("activeInHierarchy", false)) return;
            std::string here = path + "/" + node["name"].get<std::string>();
            bool isUnderHud = here.rfind(std::string("/") + kHud + "/", 0) == 0;
            if (isUnderHud) {
                bool isTaking = true;
                if (isTakingPointer) {
                    engine::RectTransform* r = engine::UiSystem::Current()->FindRect(here.substr(1));
                    engine::GameObject* o = r ? r->gameObject() : nullptr;
                    int kinds = engine::kPointerDown | engine::kPointerClick | engine::kBeginDrag;
                    isTaking = o && engine::EventSystem::FindHandler(o, kinds) == o &&
                               node.value("interactable", true);
                }
                if (isTaking) found.push_back({here.substr(1), BoxOf(node)});
            }
            if (node.contains("children"))
                for (auto& c : node["children"]) walk(c, here);
        };
        for (auto& c : engine::DumpUiTree()) walk(c, "");
        return found;
    }

    // A role's screen box: 1.2 units wide about its feet, 2.3 units up.
    Box RoleBox(engine::Vector3 at) {
        engine::Camera* camera = engine::Camera::Main();
        engine::Vector3 a = camera->WorldToScreenPoint({at.x - 0.6f, at.y + 2.3f, 0.0f});
        engine::Vector3 b = camera->WorldToScreenPoint({at.x + 0.6f, at.y, 0.0f});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    // Puts the player at x facing each way, with the camera on its target for that facing, and checks
    // that no control taking a press covers the player or an enemy in reach.
    void CheckClearAt(float x, float y, const std::vector<engine::GameObject*>& enemies,
                      const std::string& where) {
        engine::GameObject* player = game->mainPlayerRole().Get();
        auto* controller = player->GetComponent<RoleController>();
        auto* property = player->GetComponent<RoleProperty>();
        float reach =
            DataConfigManager::GetViewRange(property->attackRange + property->standingExtraAttackRange);
        for (bool isLeft : {false, true}) {
            player->transform()->SetPosition({x, y, 0.0f});
            controller->TurnLeftOrRight(isLeft);
            game->followingCamera()->SetToCurrentTargetPos();
            driver->Frames(1);
            std::string facing = where + " facing " + (isLeft ? "left" : "right");
            std::vector<Named> controls = HudRects(true);
            ASSERT_GT(controls.size(), 8u) << facing;
            engine::Vector3 at = player->transform()->position();
            for (const Named& c : controls)
                EXPECT_FALSE(c.box.Overlaps(RoleBox(at))) << facing << ": " << c.path << " covers the player";
            int inReach = 0;
            for (engine::GameObject* enemy : enemies) {
                if (!enemy->activeInHierarchy()) continue;
                engine::Vector3 e = enemy->transform()->position();
                if (std::hypot(e.x - at.x, e.y - at.y) > reach) continue;
                ++inReach;
                for (const Named& c : controls)
                    EXPECT_FALSE(c.box.Overlaps(RoleBox(e))) << facing << ": " << c.path << " covers "
                                                             << enemy->name << " at " << e.x << "," << e.y;
            }
            EXPECT_GT(inReach, 0) << facing << ": no enemy in reach, nothing was checked";
        }
    }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    GameManager* game = nullptr;
    MainCanvas* canvas = nullptr;
    int width = 0;
    int height = 0;
};

class HudPlacementPlayTest : public HudInTheGamePlayTest,
                             public testing::WithParamInterface<std::pair<int, int>> {};

// A raid level with enemies over the whole area where levels place them, a rifle in hand; then the
// training room's dummies with the starting kit.
TEST_P(HudPlacementPlayTest, ControlsStandClearOfThePlayerAndTheEnemiesInReach) {
    Start(GetParam().first, GetParam().second);
    LogIn();
    StartRaid(kRifleItemId);
    BattleManager* battle = BattleManager::Instance();
    const EnemyConfig* config = nullptr;
    for (const EnemyConfig& c : DataConfigManager::Instance()->enemyConfigs)
        if (c.enemyType == EnemyType::普通 && !config) config = &c;
    ASSERT_NE(config, nullptr);
    for (float ex : {-4.0f, 0.0f, 4.0f})
        for (float ey : {-4.0f, -1.0f, 2.0f}) battle->GenerateEnemyEntity(config, {ex, ey, 0.0f});
    for (float x : {-16.0f, -10.0f, 10.0f, 16.0f})
        CheckClearAt(x, -2.2f, battle->Enemies(), "raid x " + std::to_string(x));
    Shot("raid");

    // The training room, with the kit a new player is given.
    Run("click " + std::string(kHud) + "/SettingBtn");
    Run("click MainCanvas/SettingDialog/Dialog/ExitBtn");
    game->EnterTrainingRoom();
    driver->Frames(2);
    ASSERT_EQ(State(), "trainingRoom");
    std::vector<engine::GameObject*> dummies;
    for (auto* d : {&game->trainingRoomMap()->dummyEnemy1, &game->trainingRoomMap()->dummyEnemy2,
                    &game->trainingRoomMap()->dummyEnemy3, &game->trainingRoomMap()->dummyEnemy4,
                    &game->trainingRoomMap()->dummyEnemy5, &game->trainingRoomMap()->dummyEnemy6})
        dummies.push_back(d->Get());
    for (float x : {-16.0f, -10.0f, 10.0f, 16.0f})
        CheckClearAt(x, -102.2f, dummies, "training room x " + std::to_string(x));
    Shot("training-room");
}

// The tips of a revive countdown, frame by frame, and the level's tip at the raid start: none of them
// touches anything the HUD draws.
TEST_P(HudPlacementPlayTest, TipsOfTheReviveCountdownFallBesideTheControls) {
    Start(GetParam().first, GetParam().second);
    LogIn();
    StartRaid(kRifleItemId);
    auto checkTips = [&](const std::string& when) {
        std::vector<Named> hud = HudRects(false);
        for (auto& c : engine::DumpUiTree()) {
            if (c["name"] != "UpTipCanvas" || !c.contains("children")) continue;
            for (auto& tip : c["children"]) {
                if (!tip.value("activeInHierarchy", false)) continue;
                for (const Named& n : hud)
                    ASSERT_FALSE(BoxOf(tip).Overlaps(n.box)) << when << ": a tip falls on " << n.path;
            }
        }
    };
    for (int i = 0; i < 200; ++i) {
        checkTips("the level's tip");
        driver->Frames(1);
    }

    BattleManager* battle = BattleManager::Instance();
    for (int i = 0; i < 600 && game->gameState() == GameState::battle; ++i) {
        AttackInfo hit;
        hit.attacker = engine::Ref<engine::GameObject>(battle->Enemies().front());
        hit.target = engine::Ref<engine::GameObject>(game->mainPlayerRole().Get());
        hit.attackBodyPart = HumanBodyPart::头部;
        hit.bodyAttack = 100000;
        battle->TakeDamage(hit);
        driver->Frames(1);
    }
    ASSERT_EQ(State(), "settlement");
    Run("click MainCanvas/SettlementPanel/RelifeBtn");
    ASSERT_EQ(State(), "battle");
    int tipFrames = 0;
    for (int i = 0; i < 60 * 5; ++i) {
        if (!UIManager::Instance()->TipsOnScreen().empty()) ++tipFrames;
        checkTips("the revive countdown");
        if (i == 100) Shot("revive-countdown");
        driver->Frames(1);
    }
    EXPECT_GT(tipFrames, 200);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPlacementPlayTest,
                         testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}, std::pair{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

// The settlement, the main menu and the task view: none of the HUD's controls shows or takes a press
// there (the base keeps only the stick); the task view's close and a revive bring them back.
TEST_F(HudInTheGamePlayTest, ScreensOverTheRaidHideTheControls) {
    Start(1280, 640);
    LogIn();
    EXPECT_TRUE(HudRects(false).empty()) << "the main menu";
    StartRaid(kRifleItemId);
    EXPECT_FALSE(HudRects(true).empty());

    Run("click " + std::string(kHud) + "/MapBtn");
    Run("expect MainCanvas/TaskPanel active true");
    EXPECT_TRUE(HudRects(false).empty()) << "the task view";
    Run("click MainCanvas/TaskPanel/CloseBtn");
    EXPECT_FALSE(HudRects(true).empty()) << "back from the task view";

    BattleManager* battle = BattleManager::Instance();
    for (int i = 0; i < 600 && game->gameState() == GameState::battle; ++i) {
        AttackInfo hit;
        hit.attacker = engine::Ref<engine::GameObject>(battle->Enemies().front());
        hit.target = engine::Ref<engine::GameObject>(game->mainPlayerRole().Get());
        hit.attackBodyPart = HumanBodyPart::头部;
        hit.bodyAttack = 100000;
        battle->TakeDamage(hit);
        driver->Frames(1);
    }
    ASSERT_EQ(State(), "settlement");
    driver->Frames(2);
    EXPECT_TRUE(HudRects(false).empty()) << "the settlement";
    Shot("settlement");
    Run("click MainCanvas/SettlementPanel/RelifeBtn");
    driver->Frames(2);
    EXPECT_FALSE(HudRects(true).empty()) << "after the revive";
    driver->Seconds(4.0);

    for (int i = 0; i < 600 && game->gameState() == GameState::battle; ++i) {
        AttackInfo hit;
        hit.attacker = engine::Ref<engine::GameObject>(battle->Enemies().front());
        hit.target = engine::Ref<engine::GameObject>(game->mainPlayerRole().Get());
        hit.attackBodyPart = HumanBodyPart::头部;
        hit.bodyAttack = 100000;
        battle->TakeDamage(hit);
        driver->Frames(1);
    }
    Run("click MainCanvas/SettlementPanel/LeaveGameBtn");
    driver->Frames(3);
    ASSERT_EQ(State(), "mainMenu");
    EXPECT_TRUE(HudRects(false).empty()) << "the main menu after a raid";

    Run("click MainCanvas/MainMenuPanel/TopBar/Right/SecretServiceBtn");
    driver->Seconds(2.0);
    ASSERT_EQ(State(), "secretService");
    // The base is walked with the stick; nothing else of the HUD comes along.
    for (const Named& n : HudRects(false))
        EXPECT_EQ(n.path.rfind(std::string(kHud) + "/Joystick", 0), 0u) << "the base shows " << n.path;
}

// Equipping a weapon in the main menu's weapon grid leaves the raid's bullet widget away.
TEST_F(HudInTheGamePlayTest, EquippingAWeaponInTheMenuShowsNoBulletWidget) {
    Start(1280, 640);
    GameDataStorage* storage = GameDataStorage::Instance();
    storage->weaponItemGridEntity->RemoveAllItem();
    ASSERT_TRUE(storage->warehouseItemGridEntity->TryAddItem(
        kRifleItemId, ItemEntityManager::GetItemOriginalEntityData(kRifleItemId)));
    LogIn();
    ASSERT_EQ(State(), "mainMenu");
    auto* menu = canvas->mainMenuPanel->GetComponent<MainMenuPanel>();
    ItemEntityUI* tile = nullptr;
    for (engine::Transform* child :
         menu->warehouseItemEntityGridUI->itemEnityGridView.Get()->transform()->Children())
        if (child->gameObject()->activeSelf() && !tile)
            tile = child->gameObject()->GetComponent<ItemEntityUI>();
    engine::GameObject* cell = menu->backpackPart->weaponItemEntityGridUI->GetActiveCellUI(0);
    ASSERT_TRUE(tile && cell);
    auto at = [](engine::Vector2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    Run("drag " + at(tile->rectTransform()->ScreenRect().Center()) + " " +
        at(engine::RectTransform::Of(cell)->ScreenRect().Center()));
    driver->Frames(2);
    ASSERT_FALSE(storage->weaponItemGridEntity->itemStoreDatas.empty())
        << "the rifle went into the weapon grid";
    EXPECT_TRUE(HudRects(false).empty()) << "the bullet widget over the menu";
    EXPECT_FALSE(canvas->usingBulletObj->activeInHierarchy());
    Shot("menu-weapon-equipped");
}

// The HUD's 设置 opens the settings in a raid and in the training room; the game stands still until its
// exit.
TEST_F(HudInTheGamePlayTest, SettingsOpenFromTheHudPauseAndResume) {
    Start(1280, 640);
    LogIn();
    StartRaid(kRifleItemId);
    for (const char* where : {"raid", "training room"}) {
        Run("click " + std::string(kHud) + "/SettingBtn");
        Run("expect MainCanvas/SettingDialog active true");
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << where;
        Shot(std::string("settings-") + (where[0] == 'r' ? "raid" : "training"));
        Run("click MainCanvas/SettingDialog/Dialog/ExitBtn");
        Run("expect MainCanvas/SettingDialog active false");
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << where;
        game->EnterTrainingRoom();
        driver->Frames(2);
    }
}

// With the sabre in hand the clip counter hides, as the bullet widget does; the gun brings both back.
TEST_F(HudInTheGamePlayTest, TheSabreShowsNoClipCount) {
    Start(1280, 640);
    LogIn();
    StartRaid(kRifleItemId);
    const std::string counter = std::string(kHud) + "/RightAttackBtn/BulletLevelBackground";
    Run("expect " + counter + " active true");
    Run("click " + std::string(kHud) + "/SwitchWeaponBtn");
    driver->Frames(2);
    Run("expect " + counter + " active false");
    Run("expect " + std::string(kHud) + "/UsingBullet active false");
    Run("click " + std::string(kHud) + "/SwitchWeaponBtn");
    driver->Frames(2);
    Run("expect " + counter + " active true");
    Run("expect " + std::string(kHud) + "/UsingBullet active true");
}

}  // namespace
