// What the drawing keeps of the big maps as a player goes from the login screen into a raid and on:
// the login screen decodes no map lying below it, a raid's map is kept at the size it is drawn at, and
// it is given back once the player has gone through an exit to the next map.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/ExitType.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "UI/MainCanvas/UIManager.h"
#include "View/ResourcePaths.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/backends/SdlGraphics.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPistolItemId = 245;
constexpr const char* kMenu = "MainCanvas/MainMenuPanel/TopBar/Right";
constexpr const char* kSetting = "MainCanvas/ChooseWarPanel/WarSetting/";

class MapMemoryPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("map-memory");
        dir = harness.Folder();
        GameHarness::MarkReturningPlayer();
        // Only the checks draw: what a drawn frame decodes and lets go is what is looked at.
        GameHarnessOptions options = GameHarnessOptions::Offscreen(1280, 640, 5);
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        graphics = dynamic_cast<engine::SdlGraphics*>(&app->GetGraphics());
    }
    void TearDown() override { harness.Close(); }
    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    bool IsHeld(const std::string& path) const { return graphics->HeldImageSize(path).first > 0; }
    void Draw() {
        std::string error;
        EXPECT_TRUE(driver->Screenshot((dir / "frame.png").string(), error)) << error;
    }

    GameHarness harness;
    fs::path dir;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    engine::SdlGraphics* graphics = nullptr;
};

}  // namespace

TEST_F(MapMemoryPlayTest, TheLoginDecodesNoMapAndARaidMapIsKeptAtItsDrawnSizeUntilLeftBehind) {
    ASSERT_NE(graphics, nullptr);
    GameManager* game = GameManager::Instance();
    ASSERT_TRUE(game && game->IsStartupFinished());
    Run("expect MainCanvas/LoginPanel active true");
    Draw();
    EXPECT_FALSE(IsHeld(ResourcePaths::HubMapSprite()));
    EXPECT_FALSE(IsHeld(ResourcePaths::TrainingRoomMapSprite()));

    Run("click MainCanvas/LoginPanel/Box/LocalLoginBtn");
    driver->Frames(2);
    ASSERT_TRUE(GameDataStorage::Instance()->weaponItemGridEntity->TryAddItem(
        kPistolItemId, ItemEntityManager::GetItemOriginalEntityData(kPistolItemId)));
    Run(std::string("click ") + kMenu + "/StartGameBtn");
    driver->Frames(2);
    Run(std::string("click ") + kSetting + "NormalWarBtn");
    Run(std::string("click ") + kSetting + "StartGameBtn");
    driver->Frames(40);
    if (UIManager* ui = UIManager::Instance();
        ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
        Run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
    driver->Frames(5);
    ASSERT_EQ(game->gameState(), GameState::battle);
    Draw();

    // Kept at the size the 28.8-unit view draws it, well under its 4000 x 1600 pixels.
    MapManager* maps = MapManager::Instance();
    engine::SpriteRenderer* ground = maps->mapSpriteRenderer.Get();
    ASSERT_NE(ground, nullptr);
    const std::string first = ground->spritePath;
    const float pixelsPerUnit = 1280.0f / 28.8f;
    engine::Vector3 scale = ground->transform()->lossyScale();
    std::pair<int, int> kept = graphics->HeldImageSize(first);
    EXPECT_NEAR(kept.first, ground->size.x * scale.x * pixelsPerUnit, 2.0) << first;
    EXPECT_NEAR(kept.second, ground->size.y * scale.y * pixelsPerUnit, 2.0) << first;
    EXPECT_LT(kept.first, 4000);

    // Through an exit to the next map: the one left behind is given back once no frame draws it.
    int next = 0;
    for (size_t i = 0; i < maps->exitTypeList.size() && next == 0; ++i)
        if (maps->exitTypeList[i] == ExitType::nextLevel) next = static_cast<int>(i) + 1;
    ASSERT_GT(next, 0);
    maps->TransferToNextMap(next);
    driver->Seconds(3.0);
    if (UIManager* ui = UIManager::Instance();
        ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
        Run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
    driver->Seconds(1.0);
    Draw();
    const std::string second = ground->spritePath;
    ASSERT_NE(second, first);
    EXPECT_TRUE(IsHeld(second));
    EXPECT_FALSE(IsHeld(first)) << "released once no screen shows it";
    EXPECT_FALSE(IsHeld(ResourcePaths::HubMapSprite()));
}
