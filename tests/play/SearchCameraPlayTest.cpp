// The ways out of a search and of every panel as a player meets them, headless in the game scene: a
// container's search opened by its floating button and closed by the search view's own close, the
// backpack opened from the HUD and closed, and a death in a search followed by a revive each glide the
// camera back and hand it to the raid's follow, which then settles on the target for the role's facing.
// Escape closes the panel or dialog in front the way its own close does, and nothing else. An encounter
// rolled on the search's own clock stops the search and closes the panels; a quick search feeds that
// clock nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "Battle/BattleManager.h"
#include "Camera/FollowingCamera.h"
#include "DataConfig/ContainerConfig.h"
#include "DataConfig/ItemConfig.h"
#include "Grid/ItemEntityData.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Map/ContainerEntity.h"
#include "Map/SearchArea.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Role/AttackInfo.h"
#include "Role/RoleController.h"
#include "Services/DataConfigManager.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSearchClose = "MainCanvas/SearchPanel/Header/ExitBtn";
constexpr const char* kBackpackClose = "MainCanvas/BackpackPanel/Header/ExitBtn";

class SearchCameraPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("search-camera");
        GameHarness::MarkReturningPlayer();
        // Drawn only for the screenshot of the search view.
        GameHarnessOptions options = GameHarnessOptions::Offscreen(1280, 640, 20);
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        game = GameManager::Instance();
        ASSERT_TRUE(game && game->IsStartupFinished());
        camera = game->followingCamera().Get();
        player = game->mainPlayerRole().Get();
        ASSERT_TRUE(camera && player);
    }
    void TearDown() override { harness.Close(); }

    bool Run(const std::string& line) {
        std::string error;
        bool isDone = driver->RunLine(line, error);
        EXPECT_TRUE(isDone) << line << ": " << error;
        return isDone;
    }

    // A returning player logs in (unless in already) and starts a normal raid from the menu's and the
    // raid choice's buttons.
    void StartRaid() {
        if (game->gameState() == GameState::login) {
            ASSERT_TRUE(Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn"));
            driver->Frames(3);
        }
        ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn"));
        driver->Frames(2);
        auto* choose = MainCanvas::Instance()->chooseWarPanel->GetComponent<ChooseWarPanel>();
        ASSERT_TRUE(Run("click " + choose->startGameButton->Path()));
        driver->Frames(3);
        if (UIManager* ui = UIManager::Instance();
            ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
            Run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
        driver->Frames(40);
        ASSERT_EQ(game->gameState(), GameState::battle);
    }

    // The level's enemies fall to lethal hits of the player, so its containers open.
    void DefeatEnemies() {
        BattleManager* battle = BattleManager::Instance();
        for (int round = 0; round < 4 && !battle->Enemies().empty(); ++round) {
            for (engine::GameObject* enemy : battle->Enemies()) {
                AttackInfo hit;
                hit.attacker = engine::Ref<engine::GameObject>(player);
                hit.target = engine::Ref<engine::GameObject>(enemy);
                hit.attackBodyPart = HumanBodyPart::头部;
                hit.bodyAttack = 100000;
                battle->TakeDamage(hit);
            }
            driver->Frames(1);
        }
        ASSERT_TRUE(battle->Enemies().empty());
    }

    engine::GameObject* ShownSearchBtn() const {
        for (const auto& ref : MainCanvas::Instance()->searchBtnPool)
            if (engine::GameObject* button = ref.Get(); button && button->activeInHierarchy()) return button;
        return nullptr;
    }

    // The button offered for that container while the player stands by it.
    static engine::GameObject* SearchBtnOf(ContainerEntity& container) {
        auto* area = container.gameObject()->GetComponentInChildren<SearchArea>(true);
        engine::GameObject* button = area ? area->searchBtnObj.Get() : nullptr;
        return button && button->activeInHierarchy() ? button : nullptr;
    }

    // The container or loot box with loot nearest to the player; with `isContainerOnly` no loot box of
    // a fallen role.
    ContainerEntity* NearestContainerWithLoot(bool isContainerOnly = false) const {
        ContainerEntity* container = nullptr;
        auto distance = [&](ContainerEntity* c) {
            return (c->transform()->position() - player->transform()->position()).Magnitude();
        };
        for (const auto& ref : MapManager::Instance()->containerList)
            if (engine::GameObject* o = ref.Get())
                if (auto* entity = o->GetComponent<ContainerEntity>();
                    entity && entity->containerData.outputItemGridEntity &&
                    !entity->containerData.outputItemGridEntity->itemStoreDatas.empty() &&
                    !(isContainerOnly && IsLootBox(*entity)) &&
                    (!container || distance(entity) < distance(container)))
                    container = entity;
        return container;
    }

    static bool IsLootBox(const ContainerEntity& entity) {
        int kind = entity.containerData.containerConfigId;
        return kind == ContainerConfig::roleLootBoxContainerId ||
               kind == ContainerConfig::bossLootBoxContainerId;
    }

    // Walks to the nearest container or loot box with loot until a floating search button shows (with
    // `isContainerOnly`, the nearest container's own), and taps it.
    void OpenSearchByItsButton(bool isContainerOnly = false) {
        ContainerEntity* container = NearestContainerWithLoot(isContainerOnly);
        ASSERT_NE(container, nullptr);
        auto shown = [&] { return isContainerOnly ? SearchBtnOf(*container) : ShownSearchBtn(); };
        engine::Vector3 at = container->transform()->position();
        for (int frame = 0; frame < 60 * 20 && !shown(); ++frame) {
            engine::Vector3 me = player->transform()->position();
            bool isRight = at.x - me.x > 0.3f, isLeft = at.x - me.x < -0.3f;
            bool isUp = at.y - me.y > 0.3f, isDown = at.y - me.y < -0.3f;
            auto hold = [&](const char* key, bool isWanted) {
                isWanted ? driver->KeyDown(key) : driver->KeyUp(key);
            };
            hold("D", isRight);
            hold("A", isLeft);
            hold("W", isUp);
            hold("S", isDown);
            driver->Frames(1);
        }
        for (const char* key : {"D", "A", "W", "S"}) driver->KeyUp(key);
        driver->Frames(2);
        engine::GameObject* button = shown();
        ASSERT_NE(button, nullptr) << "the search button shows beside the container at " << at.x << ","
                                   << at.y << "; the player is at " << player->transform()->position().x
                                   << "," << player->transform()->position().y;
        engine::Vector2 centre = engine::RectTransform::Of(button)->ScreenRect().Center();
        driver->Tap(centre.x, centre.y);
        driver->Frames(3);
        ASSERT_TRUE(Run("expect MainCanvas/SearchPanel active true"));
        ASSERT_EQ(camera->cameraFollowingType, CameraFollowingType::search);
    }

    // Runs frames while the camera glides back; it must end within the glide's time and hand over to
    // `mode`, standing on the raid's target for a right-facing role.
    void ExpectGlideHandsOverTo(CameraFollowingType mode) {
        ASSERT_EQ(camera->cameraFollowingType, CameraFollowingType::exitSearch)
            << "the close starts the glide";
        int frames = 0;
        while (camera->cameraFollowingType == CameraFollowingType::exitSearch && frames < 60) {
            driver->Frames(1);
            ++frames;
        }
        EXPECT_LE(frames, 32) << "the glide lasts 0.5 s";
        EXPECT_EQ(camera->cameraFollowingType, mode);
        engine::Vector3 on = camera->transform()->position();
        engine::Vector3 target = camera->GetBattleCameraPos(false);
        EXPECT_NEAR(on.x, target.x, 1e-3);
        EXPECT_NEAR(on.y, target.y, 1e-3);
    }

    // Turns the role with a short step, then lets 2 s pass: the camera follows the role's facing.
    void ExpectSettlesOnTheFacingAfterTurning(const char* key, bool isLeft) {
        driver->KeyDown(key);
        driver->Frames(2);
        driver->KeyUp(key);
        driver->Seconds(2.0);
        bool facesLeft = player->GetComponent<RoleController>()->locomotion.currentForwardLeft;
        EXPECT_EQ(facesLeft, isLeft);
        engine::Vector3 on = camera->transform()->position();
        engine::Vector3 target = camera->GetBattleCameraPos(facesLeft);
        EXPECT_NEAR(on.x, target.x, 0.05);
        EXPECT_NEAR(on.y, target.y, 0.05);
    }

    // Fills the grid with the tables' items, none searched, until they take `seconds` to search.
    static void FillWithSlowLoot(ItemGridEntity& grid, float seconds) {
        grid.RemoveAllItem();
        float total = 0.0f;
        for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs) {
            if (total >= seconds) break;
            if (item.level < 4) continue;
            if (!grid.TryAddItem(item.itemId, ItemEntityData::GetItemOriginalEntityData(item.itemId), false))
                continue;
            total += SearchPanel::GetSearchTime(item.level, item.Size().x * item.Size().y);
        }
        for (auto& entry : grid.itemStoreDatas) entry->isSearched = false;
        EXPECT_GE(total, seconds) << "the tables give too little to search";
    }
    static int ShownTiles(SearchPanel& search) {
        int shown = 0;
        engine::RectTransform* tiles = search.searchItemEntityGridUI.Get()->itemEnityGridView.Get();
        for (int i = 0; i < tiles->childCount(); ++i) shown += tiles->GetChild(i)->gameObject()->activeSelf();
        return shown;
    }
    static bool IsTipShown(const std::string& text) {
        for (const auto& tip : UIManager::Instance()->TipsOnScreen())
            if (tip.content == text) return true;
        return false;
    }

    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    GameManager* game = nullptr;
    FollowingCamera* camera = nullptr;
    engine::GameObject* player = nullptr;
};

}  // namespace

TEST_F(SearchCameraPlayTest, SearchBackpackAndReviveEachHandTheCameraBackToTheRaid) {
    ASSERT_NO_FATAL_FAILURE(StartRaid());
    ASSERT_NO_FATAL_FAILURE(DefeatEnemies());

    // The search view's own close: the panels slide out and the camera glides back.
    ASSERT_NO_FATAL_FAILURE(OpenSearchByItsButton());
    ASSERT_TRUE(Run("expect " + std::string(kSearchClose) + " text 关闭"));
    driver->Frames(40);
    Run("screenshot " + (fs::path(RAID_BINARY_DIR) / "search-view-close.png").string());
    ASSERT_TRUE(Run("click " + std::string(kSearchClose)));
    ExpectGlideHandsOverTo(CameraFollowingType::battle);
    driver->Frames(10);
    Run("expect MainCanvas/SearchPanel active false");
    Run("expect MainCanvas/BackpackPanel active false");
    ExpectSettlesOnTheFacingAfterTurning("A", true);

    // The HUD's backpack and its close.
    ASSERT_TRUE(Run("click MainCanvas/BattleUI/BackpackBtn"));
    driver->Frames(3);
    ASSERT_TRUE(Run("click " + std::string(kBackpackClose)));
    ExpectGlideHandsOverTo(CameraFollowingType::battle);
    ExpectSettlesOnTheFacingAfterTurning("D", false);

    // A death in the search view and a revive from the settlement screen.
    ASSERT_NO_FATAL_FAILURE(OpenSearchByItsButton());
    game->Fail();
    driver->Frames(2);
    ASSERT_EQ(game->gameState(), GameState::settlement);
    ASSERT_TRUE(Run("click MainCanvas/SettlementPanel/RelifeBtn"));
    ASSERT_EQ(game->gameState(), GameState::battle);
    Run("expect MainCanvas/SearchPanel active false");
    ExpectGlideHandsOverTo(CameraFollowingType::battle);
    driver->Seconds(4.0);  // the revive countdown gives the control back
    ExpectSettlesOnTheFacingAfterTurning("A", true);
}

TEST_F(SearchCameraPlayTest, AnEncounterOnTheSearchClockStopsTheSearchAndAQuickSearchFeedsItNothing) {
    ASSERT_NO_FATAL_FAILURE(StartRaid());
    ASSERT_NO_FATAL_FAILURE(DefeatEnemies());
    const EncounterRoll& roll = MapManager::Instance()->encounterRoll;
    const float grace = roll.willNotEncounterTimer();
    ASSERT_FLOAT_EQ(grace, 5.0f) << "a normal raid's grace time, untouched before the first search";
    SearchPanel* search = MainCanvas::Instance()->searchPanel->GetComponent<SearchPanel>();
    GameDataStorage* storage = GameDataStorage::Instance();

    // Quick search: everything appears at once, the encounter clock gets nothing.
    game->ChooseQuickSearch(true);
    ASSERT_NO_FATAL_FAILURE(OpenSearchByItsButton(true));
    std::shared_ptr<ItemGridEntity> loot = storage->searchItemGridEntity;
    ASSERT_TRUE(loot && !loot->itemStoreDatas.empty());
    driver->Frames(20);
    EXPECT_EQ(storage->searchItemGridEntity->GetUnSearchedItemCount(), 0);
    EXPECT_FALSE(search->isSearching);
    EXPECT_EQ(roll.willNotEncounterTimer(), grace);
    EXPECT_EQ(roll.encounterTimer(), 0.0f);
    ASSERT_TRUE(Run("click " + std::string(kSearchClose)));
    driver->Frames(40);

    // A normal search of the same container, filled anew, feeds the clock: past the grace the first roll,
    // coming up low, starts the encounter, which stops the search and sends the panels away.
    game->ChooseQuickSearch(false);
    FillWithSlowLoot(*loot, 8.0f);
    int frames = 0;
    {
        engine::ScopedRandom lowRolls;
        ASSERT_NO_FATAL_FAILURE(OpenSearchByItsButton(true));
        ASSERT_EQ(storage->searchItemGridEntity, loot);
        EXPECT_TRUE(search->isSearching);
        while (!roll.isInEncounter() && search->isSearching && frames < 60 * 10) {
            driver->Frames(1);
            ++frames;
        }
    }
    ASSERT_TRUE(roll.isInEncounter()) << "no encounter in " << frames << " frames of search";
    EXPECT_GE(frames, 60 * 6 - 3) << "the grace and one roll interval of search time come first";
    EXPECT_LE(frames, 60 * 7);
    EXPECT_FALSE(search->isSearching);
    driver->Frames(1);  // the tip takes its place on the next frame
    EXPECT_TRUE(IsTipShown("遭遇战！"));
    auto grid = storage->searchItemGridEntity;
    int unsearched = grid->GetUnSearchedItemCount();
    EXPECT_GT(unsearched, 0);
    EXPECT_LT(unsearched, static_cast<int>(grid->itemStoreDatas.size()));
    EXPECT_EQ(ShownTiles(*search), static_cast<int>(grid->itemStoreDatas.size()) - unsearched);
    driver->Frames(45);
    Run("expect MainCanvas/BackpackPanel active false");
}

TEST_F(SearchCameraPlayTest, ClosingTheBackpackInTheTrainingRoomHandsTheCameraToTheRoom) {
    ASSERT_TRUE(Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn"));
    driver->Frames(3);
    game->EnterTrainingRoom();
    driver->Frames(3);
    ASSERT_EQ(camera->cameraFollowingType, CameraFollowingType::trainingRoom);
    // The room's HUD has no backpack button; the developer commands open the panel.
    MainCanvas::Instance()->ShowBackpackPanel();
    driver->Frames(2);
    ASSERT_TRUE(Run("click " + std::string(kBackpackClose)));
    ExpectGlideHandsOverTo(CameraFollowingType::trainingRoom);
    EXPECT_NEAR(camera->transform()->position().y, -100.0, 1e-3);
}

TEST_F(SearchCameraPlayTest, EscapeClosesThePanelOrDialogInFrontAsItsOwnCloseDoes) {
    auto escape = [&] {
        driver->KeyPress("Escape");
        driver->Frames(2);
    };
    ASSERT_TRUE(Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn"));
    driver->Frames(3);
    escape();
    EXPECT_EQ(game->gameState(), GameState::mainMenu) << "the main menu has no close";
    Run("expect MainCanvas/MainMenuPanel active true");

    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/RenameBtn"));
    driver->Frames(2);
    Run("expect MainCanvas/RenameDialog active true");
    escape();
    Run("expect MainCanvas/RenameDialog active false");
    Run("expect MainCanvas/MainMenuPanel active true");

    ASSERT_TRUE(Run("click MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn"));
    driver->Frames(2);
    Run("expect MainCanvas/ChooseWarPanel active true");
    escape();
    Run("expect MainCanvas/ChooseWarPanel active false");
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
    Run("expect MainCanvas/MainMenuPanel active true");

    ASSERT_NO_FATAL_FAILURE(StartRaid());
    // Past the raid start's screen wipe, which sweeps over the HUD's top right last.
    driver->Frames(60);
    // The task view paused the game when it opened; its close resumes it.
    ASSERT_TRUE(Run("click MainCanvas/BattleUI/MapBtn"));
    driver->Frames(2);
    Run("expect MainCanvas/TaskPanel active true");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    escape();
    Run("expect MainCanvas/TaskPanel active false");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    ASSERT_TRUE(Run("click MainCanvas/BattleUI/BackpackBtn"));
    driver->Frames(3);
    escape();
    EXPECT_EQ(camera->cameraFollowingType, CameraFollowingType::exitSearch) << "the panel's close ran";
    driver->Frames(40);
    Run("expect MainCanvas/BackpackPanel active false");

    ASSERT_NO_FATAL_FAILURE(DefeatEnemies());
    ASSERT_NO_FATAL_FAILURE(OpenSearchByItsButton());
    escape();
    ExpectGlideHandsOverTo(CameraFollowingType::battle);
    driver->Frames(10);
    Run("expect MainCanvas/SearchPanel active false");
    Run("expect MainCanvas/BackpackPanel active false");

    // The settlement asks to leave or revive: Escape chooses neither.
    game->Fail();
    driver->Frames(2);
    escape();
    EXPECT_EQ(game->gameState(), GameState::settlement);
    Run("expect MainCanvas/SettlementPanel active true");
}
