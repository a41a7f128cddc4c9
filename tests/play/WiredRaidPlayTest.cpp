// A whole normal raid in the game scene as a player meets it, headless with a fixed seed: the start-up
// reaches the login screen, a returning player logs in, carries a pistol into a raid with the
// teammate, walks with W/A/S/D and fires with J, declines the painkiller in its dialog, walks through
// next-level exits and out through the evacuation exit; the settlement is booked and a new process
// finds it in the save files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Battle/BattleManager.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/ExitType.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "View/EllipseMesh.h"
#include "View/HPBar.h"
#include "View/ParabolaMesh.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "scene/RaidArea.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr int pistolItemId = 245;

// How far a raid is played: to a photograph of the battlefield (drawn offscreen, so it stops there), to
// a fight with the level's enemies, or to the evacuation and the saves (not drawn).
enum class RaidEnd { photographed, fought, evacuated };

class WiredRaidPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("wired-play");
        dir = harness.Folder();
        // A returning player: the tutorial was done before.
        GameHarness::MarkReturningPlayer();
    }
    void TearDown() override { harness.Close(); }

    // The saves as a fresh process reads them at start-up: nothing but the files carries over.
    nlohmann::json StateInNewProcess() {
        fs::path out = dir / "child-state.json";
        pid_t child = fork();
        if (child == 0) {
            harness.Start();
            nlohmann::json state = harness.Drive().State();
            harness.Stop();
            std::ofstream(out) << state.dump();
            std::_Exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    void PlayRaid(RaidEnd until);

    GameHarness harness;
    fs::path dir;
};

// Holds the keys that walk the player toward `target`, one frame at a time, until it stands within
// `near` of it or `maxFrames` ran out; every key is released at the end.
bool WalkTo(engine::Driver& driver, engine::GameObject& player, engine::Vector3 target, float near,
            int maxFrames, const std::function<bool()>& isDone = {}) {
    struct Key {
        const char* name;
        bool isDown = false;
    };
    Key right{"D"}, left{"A"}, up{"W"}, down{"S"};
    auto hold = [&](Key& key, bool isWanted) {
        if (key.isDown == isWanted) return;
        key.isDown = isWanted;
        if (isWanted)
            driver.KeyDown(key.name);
        else
            driver.KeyUp(key.name);
    };
    bool isArrived = false;
    for (int frame = 0; frame < maxFrames && !isArrived; ++frame) {
        engine::Vector3 at = player.transform()->position();
        float dx = target.x - at.x;
        float dy = target.y - at.y;
        isArrived = isDone ? isDone() : std::fabs(dx) < near && std::fabs(dy) < near;
        hold(right, !isArrived && dx > near * 0.5f);
        hold(left, !isArrived && dx < -near * 0.5f);
        hold(up, !isArrived && dy > near * 0.5f);
        hold(down, !isArrived && dy < -near * 0.5f);
        driver.Frames(1);
    }
    for (Key* key : {&right, &left, &up, &down}) hold(*key, false);
    return isArrived;
}

const nlohmann::json* Role(const nlohmann::json& state, const std::string& kind) {
    for (const auto& role : state["roles"])
        if (role["kind"] == kind) return &role;
    return nullptr;
}

// Declines the painkiller question through its dialog's cancel button, when it is open.
void DeclinePainkiller(engine::Driver& driver) {
    std::string error;
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->confirmDialog || !ui->confirmDialog->activeInHierarchy()) return;
    ASSERT_TRUE(driver.RunLine("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn", error))
        << error;
    driver.Frames(1);
    EXPECT_FALSE(ui->confirmDialog->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The level's enemies as the battle lists them, with their HP.
int EnemyHpSum(const nlohmann::json& state) {
    int sum = 0;
    for (const auto& enemy : state["battle"]["enemies"]) sum += enemy["hp"].get<int>();
    return sum;
}

// Clears the level the way a lethal hit by the player would, through the battle's one entry of hits, so
// the walk to the exits is not a fight (the fight has its own test).
void DefeatEnemies(engine::Driver& driver, engine::GameObject* player) {
    BattleManager* battle = BattleManager::Instance();
    ASSERT_NE(battle, nullptr);
    for (int round = 0; round < 4 && !battle->Enemies().empty(); ++round) {
        for (engine::GameObject* enemy : battle->Enemies()) {
            AttackInfo hit;
            hit.attacker = engine::Ref<engine::GameObject>(player);
            hit.target = engine::Ref<engine::GameObject>(enemy);
            hit.attackBodyPart = HumanBodyPart::头部;
            hit.bodyAttack = 100000;
            battle->TakeDamage(hit);
        }
        driver.Frames(1);
    }
}

}  // namespace

void WiredRaidPlayTest::PlayRaid(RaidEnd until) {
    GameHarnessOptions options;
    options.backend =
        until == RaidEnd::photographed ? engine::BackendKind::Offscreen : engine::BackendKind::Null;
    options.seed = 21;
    int64_t experienceAfter = 0;
    int levelsWalked = 0;
    {
        harness.Start(options);
        engine::Driver& driver = harness.Drive();
        std::string error;

        // The start-up ends on the login screen with the real player role awake and idle.
        GameManager* game = GameManager::Instance();
        MapManager* map = MapManager::Instance();
        MainCanvas* canvas = MainCanvas::Instance();
        ASSERT_TRUE(game && map && canvas && game->IsStartupFinished());
        nlohmann::json state = driver.State();
        EXPECT_EQ(state["game"]["state"], "login");
        EXPECT_TRUE(driver.RunLine("expect MainCanvas/LoginPanel active true", error)) << error;
        engine::GameObject* player = game->mainPlayerRole().Get();
        ASSERT_TRUE(player && player->activeInHierarchy());
        ASSERT_NE(Role(state, "MainPlayer"), nullptr);
        int64_t experienceBefore = state["BasicInformation"]["playerExp"].get<int64_t>();

        // A returning player (the tutorial was done before) logs in and lands on the main menu.
        game->OnSuccessLogin();
        driver.Frames(2);
        EXPECT_EQ(driver.State()["game"]["state"], "mainMenu");
        EXPECT_TRUE(driver.RunLine("expect MainCanvas/LoginPanel active false", error)) << error;
        EXPECT_TRUE(driver.RunLine("expect MainCanvas/MainMenuPanel active true", error)) << error;

        // The loadout: a pistol in the weapon grid. The raid choice then closes the menu and starts a
        // normal raid with the teammate (that panel lands later; its start does this much).
        auto* storage = GameDataStorage::Instance();
        ASSERT_TRUE(storage->weaponItemGridEntity->TryAddItem(
            pistolItemId, ItemEntityManager::GetItemOriginalEntityData(pistolItemId)));
        canvas->mainMenuPanel->SetActive(false);
        canvas->bigBackground->gameObject()->SetActive(false);
        game->ChooseWarType(WarType::normal);
        game->ChooseSolo(false);
        game->StartGame();
        driver.Frames(2);
        DeclinePainkiller(driver);
        driver.Frames(40);

        state = driver.State();
        EXPECT_EQ(state["game"]["state"], "battle");
        EXPECT_EQ(state["game"]["levelIndex"], 1);
        EXPECT_EQ(state["map"]["exits"].size(), 2u);
        const nlohmann::json* me = Role(state, "MainPlayer");
        const nlohmann::json* mate = Role(state, "Teammate");
        ASSERT_TRUE(me && mate);
        EXPECT_EQ((*me)["weapon"], 1) << "the pistol is in the player's hands";
        int clip = (*me)["clipCapacity"].get<int>();
        EXPECT_GT(clip, 0);
        EXPECT_EQ((*me)["bullets"], clip);
        EXPECT_NEAR((*me)["position"][0].get<double>(), -16.0, 1e-3);
        EXPECT_EQ((*mate)["dead"], false);
        EXPECT_TRUE(driver.RunLine("expect MainCanvas/BattleUI/RightAttackBtn active true", error)) << error;
        const std::string counter =
            "MainCanvas/BattleUI/RightAttackBtn/BulletLevelBackground/BulletCountText";
        std::string full = std::to_string(clip) + "/" + std::to_string(clip);
        EXPECT_TRUE(driver.RunLine("expect " + counter + " text " + full, error)) << error;

        // W/A/S/D move the real player: D walks it right and turns it to face right.
        driver.KeyDown("D");
        driver.Frames(30);
        driver.KeyUp("D");
        driver.KeyDown("A");
        driver.Frames(6);
        driver.KeyUp("A");
        driver.Frames(1);
        state = driver.State();
        me = Role(state, "MainPlayer");
        EXPECT_GT((*me)["position"][0].get<double>(), -15.3);
        EXPECT_EQ((*me)["facing"], "left");

        // J fires the pistol: the clip empties shot by shot and the HUD counter follows.
        driver.KeyDown("D");
        driver.Frames(1);
        driver.KeyUp("D");
        driver.KeyDown("J");
        driver.Frames(45);
        driver.KeyUp("J");
        driver.Frames(2);
        state = driver.State();
        me = Role(state, "MainPlayer");
        int bulletsLeft = (*me)["bullets"].get<int>();
        EXPECT_LT(bulletsLeft, clip);
        EXPECT_TRUE(driver.RunLine(
            "expect " + counter + " text " + std::to_string(bulletsLeft) + "/" + std::to_string(clip), error))
            << error;

        // The player's and the teammate's overhead bars are bound from the pool.
        int playerBars = 0, teammateBars = 0;
        for (HPBar* bar : engine::Scene::Current()->FindObjectsOfType<HPBar>()) {
            if (bar->bindObject.Get() == player) ++playerBars;
            if (bar->bindObject.Get() == game->teammateRole().Get()) ++teammateBars;
        }
        EXPECT_EQ(playerBars, 1);
        EXPECT_EQ(teammateBars, 1);

        if (until == RaidEnd::photographed) {
            // The HUD drives the same control: the fire button held down shoots, the stick walks.
            driver.KeyDown("R");
            driver.Frames(3);
            driver.KeyUp("R");
            driver.Frames(150);
            state = driver.State();
            int reloaded = Role(state, "MainPlayer")->at("bullets").get<int>();
            EXPECT_EQ(reloaded, clip) << "R reloads";
            engine::Vector2 fire = engine::UiSystem::Current()
                                       ->FindRect("MainCanvas/BattleUI/RightAttackBtn")
                                       ->ScreenRect()
                                       .Center();
            driver.PointerDown(fire.x, fire.y, 1);
            driver.Frames(45);
            driver.PointerUp(fire.x, fire.y, 1);
            driver.Frames(2);
            state = driver.State();
            EXPECT_LT(Role(state, "MainPlayer")->at("bullets").get<int>(), reloaded)
                << "the fire button shoots";
            double xBefore = Role(state, "MainPlayer")->at("position")[0].get<double>();
            engine::Vector2 stick =
                engine::UiSystem::Current()->FindRect("MainCanvas/BattleUI/Joystick")->ScreenRect().Center();
            driver.PointerDown(stick.x, stick.y, 2);
            driver.PointerMove(stick.x + 82.0f, stick.y, 2);
            driver.Frames(30);
            driver.PointerUp(stick.x + 82.0f, stick.y, 2);
            driver.Frames(2);
            state = driver.State();
            EXPECT_GT(Role(state, "MainPlayer")->at("position")[0].get<double>(), xBefore + 0.5)
                << "the stick walks the player";

            // The HUD over the map, the player with its gun and bar beside the teammate.
            fs::path shot = fs::path(RAID_BINARY_DIR) / "wired-raid.png";
            EXPECT_TRUE(driver.Screenshot(shot.string(), error)) << error;
            EXPECT_GT(fs::file_size(shot), 1000u);
            harness.Stop();
            return;
        }

        if (until == RaidEnd::fought) {
            // The battle spawned the level's enemies (with their bars), and the fight is real: bullets
            // of either side lower HP, and the barriers in their way lose HP too.
            nlohmann::json battleState = driver.State()["battle"];
            ASSERT_FALSE(battleState["enemies"].empty()) << "a normal raid level has enemies";
            int enemyBars = 0;
            for (HPBar* bar : engine::Scene::Current()->FindObjectsOfType<HPBar>())
                for (engine::GameObject* enemy : BattleManager::Instance()->Enemies())
                    if (bar->bindObject.Get() == enemy) ++enemyBars;
            EXPECT_EQ(enemyBars, static_cast<int>(battleState["enemies"].size()));
            int enemyMaxHp = 0;
            for (const auto& enemy : battleState["enemies"]) {
                EXPECT_FALSE(enemy["kind"].get<std::string>().empty());
                enemyMaxHp += enemy["maxHp"].get<int>();
            }
            int playerHpBefore = Role(driver.State(), "MainPlayer")->at("hp").get<int>();
            // Close in on the nearest enemy from behind the barrier left of it and hold J: J shoots
            // toward the nearest enemy, through the barrier's row, and the enemies shoot back.
            engine::GameObject* nearest = nullptr;
            auto far = [&](engine::GameObject* object) {
                return (object->transform()->position() - player->transform()->position()).Magnitude();
            };
            for (engine::GameObject* enemy : BattleManager::Instance()->Enemies())
                if (!nearest || far(enemy) < far(nearest)) nearest = enemy;
            ASSERT_NE(nearest, nullptr);
            engine::Vector3 aim = nearest->transform()->position();
            engine::GameObject* cover = nullptr;
            auto gap = [&](engine::GameObject* barrier) {
                return (barrier->transform()->position() - aim).Magnitude();
            };
            for (const auto& ref : map->barrierList)
                if (engine::GameObject* barrier = ref.Get();
                    barrier && barrier->transform()->position().x < aim.x - 1.0f &&
                    (!cover || gap(barrier) < gap(cover)))
                    cover = barrier;
            ASSERT_NE(cover, nullptr);
            engine::Vector3 coverAt = cover->transform()->position();
            WalkTo(driver, *player, {coverAt.x - 2.0f, coverAt.y, 0.0f}, 0.3f, 60 * 4);
            for (int second = 0; second < 6; ++second) {
                driver.KeyDown("J");
                driver.Frames(50);
                driver.KeyUp("J");
                driver.KeyDown("R");
                driver.Frames(2);
                driver.KeyUp("R");
                driver.Frames(10);
            }
            state = driver.State();
            int playerHpAfter = Role(state, "MainPlayer")->at("hp").get<int>();
            bool isPlayerDowned = Role(state, "MainPlayer")->at("downed").get<bool>();
            EXPECT_TRUE(EnemyHpSum(state) < enemyMaxHp || playerHpAfter < playerHpBefore || isPlayerDowned)
                << state["battle"].dump();
            int barriersHit = 0;
            for (const auto& barrier : state["map"]["barriers"])
                if (barrier["hp"].get<int>() < barrier["maxHp"].get<int>()) ++barriersHit;
            EXPECT_GT(barriersHit, 0) << state["map"]["barriers"].dump() << Role(state, "MainPlayer")->dump()
                                      << state["battle"].dump();

            // The HUD's throw aim is the battle's: a finger held down shows the path and the landing
            // marker, and lifting it hands back the aimed point.
            BattleManager* battle = BattleManager::Instance();
            ASSERT_TRUE(battle->parabolaMesh && battle->ellipseMesh);
            EXPECT_FALSE(battle->ellipseMesh->gameObject()->activeSelf());
            std::vector<engine::Vector3> aimed;
            driver.PointerDown(800.0f, 300.0f, 3);
            driver.Frames(1);
            battle->ThrowIndicator(3, [&](engine::Vector3 point) { aimed.push_back(point); });
            driver.Frames(2);
            driver.PointerMove(820.0f, 320.0f, 3);
            driver.Frames(2);
            EXPECT_TRUE(battle->parabolaMesh->gameObject()->activeSelf());
            EXPECT_TRUE(battle->ellipseMesh->gameObject()->activeSelf());
            driver.PointerUp(820.0f, 320.0f, 3);
            driver.Frames(3);
            EXPECT_EQ(aimed.size(), 1u);
            EXPECT_FALSE(battle->ellipseMesh->gameObject()->activeSelf());
            harness.Stop();
            return;
        }

        // Walk through next-level exits until a level shows an evacuation exit, then walk into it.
        bool isEvacuated = false;
        while (!isEvacuated && levelsWalked < 6) {
            DefeatEnemies(driver, player);
            int evacuation = -1;
            for (size_t i = 0; i < map->exitTypeList.size(); ++i)
                if (map->exitTypeList[i] == ExitType::evacuationPoint) evacuation = static_cast<int>(i);
            size_t exitIndex = evacuation >= 0 ? static_cast<size_t>(evacuation) : 0;
            engine::Vector3 target = map->exitGameObjectList[exitIndex]->transform()->position();
            int levelBefore = map->levelIndex;
            ASSERT_TRUE(WalkTo(driver, *player, target, 0.4f, 60 * 40)) << "level " << levelBefore;
            // Standing in the zone: the exit counts the stay.
            driver.Frames(30);
            state = driver.State();
            EXPECT_EQ(state["map"]["exits"][exitIndex]["isStaying"], true);
            EXPECT_GT(state["map"]["exits"][exitIndex]["stayTime"].get<double>(), 0.0);
            if (evacuation >= 0) {
                driver.Frames(60 * 4);
                isEvacuated = game->gameState() == GameState::settlement;
                ASSERT_TRUE(isEvacuated);
                break;
            }
            // The stay completes, the transfer waits in real time and builds the next level.
            for (int i = 0; i < 60 * 8 && map->levelIndex == levelBefore; ++i) driver.Frames(1);
            ASSERT_EQ(map->levelIndex, levelBefore + 1);
            driver.Frames(2);
            DeclinePainkiller(driver);
            driver.Frames(60 * 3);
            state = driver.State();
            EXPECT_EQ(state["game"]["levelIndex"], levelBefore + 1);
            EXPECT_NEAR(Role(state, "MainPlayer")->at("position")[0].get<double>(), -16.0, 1e-3);
            ++levelsWalked;
        }
        ASSERT_TRUE(isEvacuated);

        // The settlement: an evacuation booked once, its experience added and saved.
        state = driver.State();
        EXPECT_EQ(state["game"]["state"], "settlement");
        EXPECT_EQ(state["game"]["isSucceedEvacuate"], true);
        EXPECT_GT(state["game"]["warInfo"]["evacuateExperience"].get<int>(), 0);
        EXPECT_TRUE(driver.RunLine("expect MainCanvas/SettlementPanel active true", error)) << error;
        experienceAfter = state["BasicInformation"]["playerExp"].get<int64_t>();
        EXPECT_EQ(experienceAfter - experienceBefore,
                  state["game"]["warInfo"]["totalExperience"].get<int64_t>());
        harness.Stop();
    }
    EXPECT_GE(levelsWalked, 1);

    // A new process reads the saves: the raid's experience and the carried pistol are there.
    nlohmann::json restored = StateInNewProcess();
    ASSERT_FALSE(restored.is_discarded());
    EXPECT_EQ(restored["game"]["state"], "login");
    EXPECT_EQ(restored["BasicInformation"]["playerExp"].get<int64_t>(), experienceAfter);
    bool hasPistol = false;
    for (const auto& item : restored["weaponItemGridEntity"]["itemStoreDatas"])
        if (item["itemId"] == pistolItemId) hasPistol = true;
    EXPECT_TRUE(hasPistol);
}

TEST_F(WiredRaidPlayTest, ARaidStartsWithTheRealPlayerAtTheHudAndIsPhotographed) {
    PlayRaid(RaidEnd::photographed);
}

TEST_F(WiredRaidPlayTest, TheLevelsEnemiesFightThePlayerAndBulletsWearDownBarriers) {
    PlayRaid(RaidEnd::fought);
}

TEST_F(WiredRaidPlayTest, AReturningPlayerWalksARaidToTheEvacuationExitAndTheSavesKeepTheResult) {
    PlayRaid(RaidEnd::evacuated);
}
