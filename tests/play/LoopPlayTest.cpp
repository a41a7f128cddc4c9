// The whole loop as a player meets it, headless with a fixed seed, at 1280 x 640: a new player's
// training room and tutorial raid, a returning player's base, raid choice, raid and warehouse, and a
// lost secret raid with its revives. Screens are clicked through their real positions; the hits that clear a
// level or kill the player go through the battle's own entry of hits. Screenshots land in the build folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Battle/BattleManager.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/ExitType.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TutorialManager.h"
#include "Tools/Encryption/AesEncryption.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/FileTransaction.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "scene/HubArea.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr int pistolItemId = 245;
constexpr const char* kChoose = "MainCanvas/ChooseWarPanel";
constexpr const char* kSettle = "MainCanvas/SettlementPanel";
constexpr const char* kMenu = "MainCanvas/MainMenuPanel/TopBar/Right";

class LoopPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("loop-play");
        dir = harness.Folder();
    }
    void TearDown() override { harness.Close(); }

    void Start() {
        // Minutes of play at 60 frames a second; only the screenshots are drawn.
        GameHarnessOptions options = GameHarnessOptions::Offscreen(1280, 640, 21);
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        game = GameManager::Instance();
        map = MapManager::Instance();
        canvas = MainCanvas::Instance();
        ASSERT_TRUE(game && map && canvas && game->IsStartupFinished());
    }

    void LogIn() {
        EXPECT_EQ(State(), "login");
        Run("expect MainCanvas/LoginPanel active true");
        Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
        driver->Frames(2);
    }

    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    bool IsShown(const std::string& path) {
        engine::RectTransform* node = engine::UiSystem::Current()->FindRect(path);
        return node && node->gameObject()->activeInHierarchy();
    }
    std::string State() { return driver->State()["game"]["state"].get<std::string>(); }
    void Shot(const std::string& name) {
        fs::path shot = fs::path(RAID_BINARY_DIR) / ("loop-" + name + ".png");
        std::string error;
        EXPECT_TRUE(driver->Screenshot(shot.string(), error)) << error;
        EXPECT_GT(fs::file_size(shot), 1000u);
    }

    // The dialog on top: a clone of a template under the main canvas.
    std::string OpenDialog(const std::string& name) {
        for (engine::Transform* c : canvas->gameObject()->transform()->Children()) {
            engine::GameObject* o = c->gameObject();
            if (o->activeInHierarchy() && o->name.rfind(name, 0) == 0) return "MainCanvas/" + o->name;
        }
        return "";
    }

    void WalkTo(engine::Vector3 target, float near, int maxFrames);
    void DefeatEnemies();
    void EvacuateThroughTheExits();
    void DeclinePainkiller();
    nlohmann::json StateInNewProcess(bool isLoggingIn);

    GameHarness harness;
    fs::path dir;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    GameManager* game = nullptr;
    MapManager* map = nullptr;
    MainCanvas* canvas = nullptr;
};

// Holds W/A/S/D toward the target one frame at a time until the player stands near it.
void LoopPlayTest::WalkTo(engine::Vector3 target, float near, int maxFrames) {
    engine::GameObject* player = game->mainPlayerRole().Get();
    ASSERT_NE(player, nullptr);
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
    for (int frame = 0; frame < maxFrames && !isArrived; ++frame) {
        engine::Vector3 at = player->transform()->position();
        float dx = target.x - at.x;
        float dy = target.y - at.y;
        isArrived = std::fabs(dx) < near && std::fabs(dy) < near;
        hold(right, !isArrived && dx > near * 0.5f);
        hold(left, !isArrived && dx < -near * 0.5f);
        hold(up, !isArrived && dy > near * 0.5f);
        hold(down, !isArrived && dy < -near * 0.5f);
        driver->Frames(1);
    }
    for (Key* key : {&right, &left, &up, &down}) hold(*key, false);
    ASSERT_TRUE(isArrived) << "walking to " << target.x << "," << target.y;
}

void LoopPlayTest::DeclinePainkiller() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->confirmDialog || !ui->confirmDialog->activeInHierarchy()) return;
    Run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
    driver->Frames(1);
}

// Clears the level the way a lethal hit by the player would, through the battle's one entry of hits, so
// the walk to the exits is not a fight.
void LoopPlayTest::DefeatEnemies() {
    BattleManager* battle = BattleManager::Instance();
    ASSERT_NE(battle, nullptr);
    for (int round = 0; round < 4 && !battle->Enemies().empty(); ++round) {
        for (engine::GameObject* enemy : battle->Enemies()) {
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

// Walks through next-level exits until a level shows an evacuation exit, then stays in it.
void LoopPlayTest::EvacuateThroughTheExits() {
    for (int level = 0; level < 8 && game->gameState() == GameState::battle; ++level) {
        DeclinePainkiller();
        DefeatEnemies();
        int evacuation = -1;
        for (size_t i = 0; i < map->exitTypeList.size(); ++i)
            if (map->exitTypeList[i] == ExitType::evacuationPoint) evacuation = static_cast<int>(i);
        size_t exitIndex = evacuation >= 0 ? static_cast<size_t>(evacuation) : 0;
        ASSERT_LT(exitIndex, map->exitGameObjectList.size());
        int levelBefore = map->levelIndex;
        WalkTo(map->exitGameObjectList[exitIndex]->transform()->position(), 0.4f, 60 * 40);
        if (evacuation >= 0) {
            for (int i = 0; i < 60 * 8 && game->gameState() == GameState::battle; ++i) driver->Frames(1);
            break;
        }
        for (int i = 0; i < 60 * 8 && map->levelIndex == levelBefore; ++i) driver->Frames(1);
        ASSERT_EQ(map->levelIndex, levelBefore + 1);
        driver->Frames(2);
        DeclinePainkiller();
        driver->Frames(60 * 3);
    }
    ASSERT_EQ(game->gameState(), GameState::settlement);
}

// The saves as a fresh process reads them: nothing but the files carries over.
nlohmann::json LoopPlayTest::StateInNewProcess(bool isLoggingIn) {
    fs::path out = dir / "child-state.json";
    fs::remove(out);
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        engine::Prefs::Reload();
        harness.Start();
        if (isLoggingIn && harness.Game()) {
            harness.LogIn();
            harness.Drive().Frames(2);
        }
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

int CountItems(const nlohmann::json& grid) {
    return grid.contains("itemStoreDatas") ? static_cast<int>(grid["itemStoreDatas"].size()) : 0;
}

}  // namespace

TEST_F(LoopPlayTest, ANewPlayerGoesThroughTheTrainingRoomAndTheTutorialRaidToTheMainMenu) {
    Start();
    Shot("login");
    LogIn();

    // The new player lands in the training room with the first video, locked for its force-view time.
    driver->Seconds(1.0);
    EXPECT_EQ(State(), "trainingRoom");
    std::string video = OpenDialog("VideoDialog");
    ASSERT_FALSE(video.empty());
    Shot("training-room");

    // Seven videos: each confirmed once its lock is over, then the next one from the breathing button.
    const auto& videos = TutorialManager::TitleAndVideoPaths();
    for (size_t i = 0; i < videos.size(); ++i) {
        SCOPED_TRACE(videos[i].key);
        video = OpenDialog("VideoDialog");
        ASSERT_FALSE(video.empty());
        // Locked while the force-view time runs.
        if (i == 0) Run("expect " + video + "/Dialog/ConfirmBtn interactable false");
        driver->Seconds(TutorialManager::videoForceViewTime + 0.5);
        Run("click " + video + "/Dialog/ConfirmBtn");
        EXPECT_TRUE(OpenDialog("VideoDialog").empty());
        driver->Seconds(TutorialManager::nextVideoWait + 0.5);
        Run("expect MainCanvas/TutorialControls/VideoBtnLayout/NextVideoBtn active true");
        Run("click MainCanvas/TutorialControls/VideoBtnLayout/NextVideoBtn");
        driver->Frames(2);
    }

    // The end notice leads to a normal raid with the teammate.
    std::string notice = OpenDialog("NoticeDialog");
    ASSERT_FALSE(notice.empty());
    Run("click " + notice + "/Dialog/ConfirmBtn");
    driver->Frames(40);
    EXPECT_EQ(State(), "battle");
    EXPECT_EQ(game->warType(), WarType::normal);
    EXPECT_FALSE(game->isSolo());
    DeclinePainkiller();
    EXPECT_FALSE(IsShown("MainCanvas/TutorialControls/SkipTutorialBtn"));
    Shot("tutorial-raid");

    EvacuateThroughTheExits();
    Run(std::string("expect ") + kSettle + " active true");
    Shot("settlement");
    // The tutorial counts as done as soon as the settlement is booked.
    EXPECT_EQ(engine::Prefs::GetInt(TutorialManager::isDoneNewHandTutorKey), 1);
    nlohmann::json settled = driver->State();
    int64_t experience = settled["BasicInformation"]["playerExp"].get<int64_t>();
    EXPECT_GT(experience, 0);

    Run(std::string("click ") + kSettle + "/LeaveGameBtn");
    driver->Frames(3);
    EXPECT_EQ(State(), "mainMenu");
    Run("expect MainCanvas/MainMenuPanel active true");
    Shot("main-menu");
    int warehouse = CountItems(driver->State()["warehouseItemGridEntity"]);
    harness.Stop();

    // A restart goes straight to the main menu with the raid's finds kept.
    nlohmann::json restored = StateInNewProcess(true);
    ASSERT_FALSE(restored.is_discarded());
    EXPECT_EQ(restored["game"]["state"], "mainMenu");
    EXPECT_EQ(restored["BasicInformation"]["playerExp"].get<int64_t>(), experience);
    EXPECT_EQ(CountItems(restored["warehouseItemGridEntity"]), warehouse);
}

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Deciphers one save file with the openssl program (AES-128-CBC, Base64, the IV equal to the key).
std::string DecipherWithOpenssl(const fs::path& file, const fs::path& out) {
    std::string key = Hex(engine::Settings::GetString(AesEncryption::KeySetting, AesEncryption::DefaultKey));
    std::string cmd = "openssl enc -d -aes-128-cbc -base64 -A -K " + key + " -iv " + key + " -in '" +
                      file.string() + "' -out '" + out.string() + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return "";
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_F(LoopPlayTest, AReturningPlayerVisitsTheBaseChoosesARaidEvacuatesAndKeepsTheWarehouse) {
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 1);
    Start();
    LogIn();
    EXPECT_EQ(State(), "mainMenu");
    Run("expect MainCanvas/MainMenuPanel active true");

    // The base, and the training room's stay zones: 2 s in the door leads in, 2 s in the exit leads
    // back to the main menu.
    Run(std::string("click ") + kMenu + "/SecretServiceBtn");
    driver->Seconds(2.0);  // the wipe into the base
    EXPECT_EQ(State(), "secretService");
    Shot("base");
    WalkTo({hubArea::entranceX, hubArea::entranceY, 0.0f}, 0.4f, 60 * 30);
    for (int i = 0; i < 60 * 4 && game->gameState() != GameState::trainingRoom; ++i) driver->Frames(1);
    EXPECT_EQ(State(), "trainingRoom");
    driver->Seconds(1.0);
    EXPECT_TRUE(OpenDialog("VideoDialog").empty()) << "no tutorial for a returning player";
    WalkTo({hubArea::exitX, hubArea::exitY, 0.0f}, 0.4f, 60 * 30);
    for (int i = 0; i < 60 * 4 && game->gameState() != GameState::mainMenu; ++i) driver->Frames(1);
    EXPECT_EQ(State(), "mainMenu");
    Shot("main-menu-from-training-room");
    // The main menu takes the raid's controls away with it.
    EXPECT_FALSE(IsShown("MainCanvas/BattleUI/Joystick"));

    // The raid choice: a secret raid is locked without the kit's
    // value, so its start is refused; a normal raid starts.
    auto* storage = GameDataStorage::Instance();
    ASSERT_TRUE(storage->weaponItemGridEntity->TryAddItem(
        pistolItemId, ItemEntityManager::GetItemOriginalEntityData(pistolItemId)));
    int warehouseBefore = CountItems(driver->State()["warehouseItemGridEntity"]);
    Run(std::string("click ") + kMenu + "/StartGameBtn");
    driver->Frames(2);
    const std::string setting = std::string(kChoose) + "/WarSetting/";
    Run("click " + setting + "SecretWarBtn");
    Run("expect " + setting + "StartGameBtn/Lock active true");
    Shot("raid-choice");
    Run("click " + setting + "StartGameBtn");
    EXPECT_EQ(State(), "mainMenu");
    Run(std::string("expect ") + kChoose + " active true");
    Run("click " + setting + "NormalWarBtn");
    Run("expect " + setting + "StartGameBtn/Lock active false");
    Run("click " + setting + "StartGameBtn");
    driver->Frames(40);
    EXPECT_EQ(State(), "battle");
    EXPECT_EQ(game->warType(), WarType::normal);
    DeclinePainkiller();
    Shot("raid");

    EvacuateThroughTheExits();
    nlohmann::json state = driver->State();
    EXPECT_EQ(state["game"]["isSucceedEvacuate"], true);
    Run(std::string("click ") + kSettle + "/LeaveGameBtn");
    driver->Frames(3);
    EXPECT_EQ(State(), "mainMenu");
    state = driver->State();
    int64_t experience = state["BasicInformation"]["playerExp"].get<int64_t>();
    int warehouse = CountItems(state["warehouseItemGridEntity"]);
    EXPECT_EQ(warehouse, warehouseBefore) << "the warehouse stays as it was left";
    bool hasPistol = false;
    for (const auto& item : state["weaponItemGridEntity"]["itemStoreDatas"])
        if (item["itemId"] == pistolItemId) hasPistol = true;
    EXPECT_TRUE(hasPistol) << "the carried pistol came back out";
    harness.Stop();

    // Every save file deciphers with openssl into JSON.
    int deciphered = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json" || name == "prefs.json" || name == "settings.json" ||
            name == engine::FileTransaction::journalFileName)
            continue;
        SCOPED_TRACE(name);
        std::string plain = DecipherWithOpenssl(entry.path(), dir / "plain.txt");
        ASSERT_FALSE(plain.empty());
        EXPECT_FALSE(nlohmann::json::parse(plain, nullptr, false).is_discarded());
        ++deciphered;
    }
    fs::remove(dir / "plain.txt");
    EXPECT_GE(deciphered, 5);

    // A new process reads them.
    nlohmann::json restored = StateInNewProcess(true);
    ASSERT_FALSE(restored.is_discarded());
    EXPECT_EQ(restored["game"]["state"], "mainMenu");
    EXPECT_EQ(restored["BasicInformation"]["playerExp"].get<int64_t>(), experience);
    EXPECT_EQ(CountItems(restored["warehouseItemGridEntity"]), warehouse);
}

TEST_F(LoopPlayTest, ADeathInASecretRaidRevivesOnceThenSettlesAsFailed) {
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 1);
    Start();
    LogIn();
    // A secret raid, solo (started as the raid choice's start does: the kit's value lock is the
    // previous test's matter).
    game->ChooseWarType(WarType::secret);
    game->ChooseSolo(true);
    canvas->mainMenuPanel->SetActive(false);
    game->StartGame();
    driver->Frames(40);
    DeclinePainkiller();
    ASSERT_EQ(State(), "battle");
    int revives = game->revive.residueRelifeCount;
    ASSERT_GT(revives, 0);

    // An enemy's lethal hits through the battle's one entry of hits, until the player is dead for good.
    auto die = [&] {
        BattleManager* battle = BattleManager::Instance();
        ASSERT_TRUE(battle && !battle->Enemies().empty());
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
    };
    const std::string s = std::string(kSettle) + "/";
    die();
    EXPECT_EQ(State(), "settlement");
    Run("expect " + s + "Header/TitleText text 撤离失败");
    Run("expect " + s + "RelifeCountText text 剩余" + std::to_string(revives) + "次");
    Shot("settlement-death");
    Run("click " + s + "RelifeBtn");
    EXPECT_EQ(State(), "battle");
    EXPECT_EQ(game->revive.residueRelifeCount, revives - 1);
    driver->Seconds(5.0);

    die();
    EXPECT_EQ(State(), "settlement");
    Run("expect " + s + "RelifeCountText text 剩余" + std::to_string(revives - 1) + "次");
    nlohmann::json state = driver->State();
    EXPECT_EQ(state["game"]["isSucceedEvacuate"], false);
    Run("click " + s + "LeaveGameBtn");
    driver->Frames(3);
    EXPECT_EQ(State(), "mainMenu");
}
