// The inventory screens in the game scene as a player meets them, headless: the start-up shows the
// real login panel, its local login button leads to the main menu with the warehouse tiles, the menu's
// start button opens the raid choice, and in the raid the HUD's backpack button opens the in-raid
// backpack panel with the carried weapon in its grid; a container's search reveals its loot in the
// search view until the raid's encounter stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Map/ContainerEntity.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Services/PlayerPrompt.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/LoginPanel/LoginPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UIManagerPlayerPrompt.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "UI/Widget/ItemEntityUI.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

constexpr int pistolItemId = 245;
constexpr int simpleBackpackItemId = 353;  // 4 x 3
const int warehouseItemIds[] = {248, 221, 355, 6, 52, 169};

class GameInventoryPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("game-inventory");
        GameHarness::MarkReturningPlayer();
    }
    void TearDown() override { harness.Close(); }
    GameHarness harness;
};

// Item tiles shown under a panel object.
int ShownTiles(engine::GameObject& under) {
    int count = 0;
    for (ItemEntityUI* tile : under.GetComponentsInChildren<ItemEntityUI>(false))
        if (tile->gameObject()->activeInHierarchy()) ++count;
    return count;
}

}  // namespace

TEST_F(GameInventoryPlayTest, LoginMenuWarehouseRaidChoiceBackpackAndSearch) {
    GameHarnessOptions options;
    options.backend = engine::BackendKind::Offscreen;
    options.seed = 20;
    harness.Start(options);
    engine::Driver& driver = harness.Drive();
    std::string error;
    auto run = [&](const std::string& line) {
        error.clear();
        bool isDone = driver.RunLine(line, error);
        EXPECT_TRUE(isDone) << line << ": " << error;
        return isDone;
    };

    // The screens work over the game's own controller, and its own prompt is in the table, not the
    // sample's.
    ASSERT_TRUE(GameManager::Instance() && GameManager::Instance()->IsStartupFinished());
    ASSERT_NE(dynamic_cast<UIManagerPlayerPrompt*>(PlayerPrompt::Find()), nullptr);
    MainCanvas* canvas = MainCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(driver.State()["game"]["state"], "login");
    ASSERT_NE(canvas->loginPanel->GetComponent<LoginPanel>(), nullptr);
    run("expect MainCanvas/LoginPanel active true");
    run("expect MainCanvas/LoginPanel/Box/LocalLoginBtn text 本地登录");
    run("expect MainCanvas/LoginPanel/Box/LocalLoginBtn interactable true");

    // Some gear in the warehouse and a pistol to carry, as a returning player would have.
    auto* storage = GameDataStorage::Instance();
    for (int id : warehouseItemIds)
        ASSERT_TRUE(storage->warehouseItemGridEntity->TryAddItem(
            id, ItemEntityManager::GetItemOriginalEntityData(id)));
    ASSERT_TRUE(storage->weaponItemGridEntity->TryAddItem(
        pistolItemId, ItemEntityManager::GetItemOriginalEntityData(pistolItemId)));
    storage->SetEquipment(EquipmentType::backpack,
                          ItemEntityManager::GetItemOriginalEntityData(simpleBackpackItemId));

    // The local login button leads to the real main menu with the warehouse on its left.
    ASSERT_TRUE(run("click MainCanvas/LoginPanel/Box/LocalLoginBtn"));
    driver.Frames(5);
    EXPECT_EQ(driver.State()["game"]["state"], "mainMenu");
    run("expect MainCanvas/LoginPanel active false");
    run("expect MainCanvas/MainMenuPanel active true");
    run("expect MainCanvas/MainMenuPanel/LeftPart/LeftPartTitleText text 仓库");
    run("expect MainCanvas/MainMenuPanel/LeftPart/WarehousePart active true");
    run("expect MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn text 开始游戏");
    engine::GameObject* warehouse = canvas->mainMenuPanel->Find("LeftPart/WarehousePart");
    ASSERT_NE(warehouse, nullptr);
    EXPECT_EQ(ShownTiles(*warehouse), static_cast<int>(std::size(warehouseItemIds)));
    engine::GameObject* menuBackpack = canvas->mainMenuPanel->Find("BackpackPart");
    ASSERT_NE(menuBackpack, nullptr);
    EXPECT_TRUE(menuBackpack->activeInHierarchy());
    EXPECT_GE(ShownTiles(*menuBackpack), 1) << "the carried pistol in the menu's backpack panel";
    // The hero figure under the plates wears the player's body and the carried pistol.
    engine::UiDrawList drawn;
    engine::UiSystem::Current()->BuildDrawList(drawn);
    std::vector<std::string> figureParts;
    for (const auto& c : drawn.Commands())
        if (c.kind == engine::UiDrawList::Kind::Image && c.text.rfind("Skeleton/", 0) == 0)
            figureParts.emplace_back(c.text);
    auto isWorn = [&](const std::string& part) {
        return std::find(figureParts.begin(), figureParts.end(), "Skeleton/" + part) != figureParts.end();
    };
    EXPECT_TRUE(isWorn("role/head_0")) << "the player's own head";
    EXPECT_TRUE(std::any_of(figureParts.begin(), figureParts.end(), [](const std::string& p) {
        return p.find("gun") != std::string::npos;
    })) << "the carried pistol";
    fs::path shot = fs::temp_directory_path() / "raid-game-inventory-menu.png";
    run("screenshot " + shot.string());
    EXPECT_GT(fs::file_size(shot), 1000u);

    // The start button opens the raid choice.
    ASSERT_TRUE(run("click MainCanvas/MainMenuPanel/TopBar/Right/StartGameBtn"));
    driver.Frames(2);
    run("expect MainCanvas/MainMenuPanel active false");
    run("expect MainCanvas/ChooseWarPanel active true");

    // Its own start button begins the raid; the HUD's backpack button opens the in-raid backpack.
    auto* choose = canvas->chooseWarPanel->GetComponent<ChooseWarPanel>();
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(run("click " + choose->startGameButton->Path()));
    driver.Frames(3);
    if (UIManager* ui = UIManager::Instance();
        ui && ui->confirmDialog && ui->confirmDialog->activeInHierarchy())
        run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");
    // Past the raid start's screen wipe, which sweeps over the HUD's top right last.
    driver.Frames(90);
    ASSERT_EQ(driver.State()["game"]["state"], "battle");
    run("expect MainCanvas/BackpackPanel active false");
    ASSERT_TRUE(run("click MainCanvas/BattleUI/BackpackBtn"));
    driver.Frames(3);
    run("expect MainCanvas/BackpackPanel active true");
    run("expect MainCanvas/SearchPanel active false");
    auto* backpack = canvas->backpackPanel->GetComponent<BackpackPanel>();
    ASSERT_NE(backpack, nullptr);
    EXPECT_TRUE(backpack->isInRaid);
    EXPECT_EQ(ShownTiles(*backpack->weaponItemEntityGridUI->gameObject()), 1) << "the pistol";
    fs::path raidShot = fs::temp_directory_path() / "raid-game-inventory-backpack.png";
    run("screenshot " + raidShot.string());

    // Dragging the pistol into the backpack grid updates the HUD's backpack count at once.
    auto& backpackGrid = *GameDataStorage::Instance()->backpackItemGridEntity;
    ASSERT_EQ(backpackGrid.GetOccupiedCellCount(), 0);
    const std::string countPath = "MainCanvas/BattleUI/BackpackBtn/Value";
    run("expect " + countPath + " text 0/" + std::to_string(backpackGrid.GetCellCount()));
    ItemEntityUI* pistolTile = nullptr;
    for (engine::Transform* child :
         backpack->weaponItemEntityGridUI->itemEnityGridView.Get()->transform()->Children())
        if (child->gameObject()->activeSelf()) pistolTile = child->gameObject()->GetComponent<ItemEntityUI>();
    engine::GameObject* firstCell = backpack->backpackItemEntityGridUI->GetActiveCellUI(0);
    ASSERT_TRUE(pistolTile && firstCell);
    auto at = [](engine::Vector2 p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
    ASSERT_TRUE(run("drag " + at(pistolTile->rectTransform()->ScreenRect().Center()) + " " +
                    at(engine::RectTransform::Of(firstCell)->ScreenRect().Center())));
    driver.Frames(2);
    ASSERT_GT(backpackGrid.GetOccupiedCellCount(), 0) << "the pistol went into the backpack";
    run("expect " + countPath + " text " + std::to_string(backpackGrid.GetOccupiedCellCount()) + "/" +
        std::to_string(backpackGrid.GetCellCount()));

    // A container's search opens the search view beside the backpack and reveals its loot; the raid's
    // encounter stops the reveal and closes both.
    GameManager* game = GameManager::Instance();
    MapManager* map = MapManager::Instance();
    ASSERT_TRUE(game && map);
    ContainerEntity* container = nullptr;
    for (const auto& ref : map->containerList)
        if (engine::GameObject* o = ref.Get())
            if (auto* entity = o->GetComponent<ContainerEntity>();
                entity && entity->containerData.outputItemGridEntity &&
                !entity->containerData.outputItemGridEntity->itemStoreDatas.empty() && !container)
                container = entity;
    ASSERT_NE(container, nullptr);
    game->StartSearchContainer(game->mainPlayerRole().Get(), container->containerData);
    driver.Frames(10);
    run("expect MainCanvas/BackpackPanel active true");
    run("expect MainCanvas/SearchPanel active true");
    auto* search = canvas->searchPanel->GetComponent<SearchPanel>();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isSearching);
    fs::path searchShot = fs::temp_directory_path() / "raid-game-inventory-search.png";
    run("screenshot " + searchShot.string());
    game->EncounterEnemy();
    driver.Frames(60);
    EXPECT_FALSE(search->isSearching);
    run("expect MainCanvas/BackpackPanel active false");
    run("expect MainCanvas/SearchPanel active false");
}
