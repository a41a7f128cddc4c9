// The raid choice and settlement screens over the game's own services, driven by clicks on their real
// screen positions: equipment-value locks, the teammate's loadout shown but never handed over, the
// toggles, the settlement's bars and texts, the brought-out tiles, revives and doubled experience.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleManager.h"
#include "Grid/EquipmentSlot.h"
#include "Grid/ItemEntityData.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Raid/TaskManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Frame/AddService.h"
#include "Tools/Util/EnumExtensions.h"
#include "Tools/Util/NumberFormat.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/SettlementPanel/SettlementPanel.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "UI/Widget/ItemEntityUI.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "scene/GameScene.h"
#include "scene/MainCanvasBuilder.h"
#include "support/GameHarness.h"
#include "support/RaidFlowViewRecorder.h"

namespace {

constexpr const char* kChoose = "MainCanvas/ChooseWarPanel";
constexpr const char* kSettle = "MainCanvas/SettlementPanel";
// A no-break space joins a level name and its percentage on the bars. An ordinary space in an
// expected text would not compare equal.
constexpr const char* kNbsp = "\u00A0";

// The prices sit on both sides of a limit: two valuables make exactly 200000, a valuable and a
// lessValue make 199999. The ids also serve as a bound, since tests pick rows of the real table
// with itemId < valuable.
enum TestItem : int {
    valuable = 9601,   // price 100000
    lessValue = 9602,  // price 99999
    wornArmor = 9603,  // body armour, price 100000
};

// The raid flow's screens reach the canvas as the game's own view will send them.
class CanvasFlowView : public RaidFlowViewRecorder {
  public:
    // The recorder keeps its record of the call, then the real panel opens. Without a canvas the
    // call is recorded and nothing more.
    void ShowSettlementPanel() override {
        RaidFlowViewRecorder::ShowSettlementPanel();
        if (auto* canvas = MainCanvas::Instance()) canvas->ShowSettlementPanel();
    }
};

// Builds the game's services, a bare level builder and the main canvas around a harness, then
// gives tests short helpers that work by node path. The raw pointers are filled in SetUp and
// belong to what the harness runs, so they must not be used after TearDown closes it.
class RaidPanelsPlayTest : public testing::Test {
  protected:
    GameHarness harness;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    // The test shares ownership of the view, so it can read what the game sent there, such as the
    // bullet bill.
    std::shared_ptr<CanvasFlowView> view = std::make_shared<CanvasFlowView>();
    GameManager* game = nullptr;

    void SetUp() override {
        harness.OpenDataFolder("panels");
        // Input is static state, so keys or pointers left by an earlier test in the same process
        // would leak into this one.
        engine::Input::Reset();
        // The view is put in place before Start, so the game has it from the beginning.
        harness.services.raidView = view;
        GameHarnessOptions options;
        options.backend = engine::BackendKind::Offscreen;
        options.build = [](engine::Scene& scene) {
            BuildGameServices(scene);
            // The level builder alone: its levels are built without pictures, exits or enemies.
            AddService<MapManager>(*scene.CreateObject("MapManager"));
            MainCanvasBuilder::Build(scene);
        };
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        game = harness.Game();
        // A failed assert in SetUp makes GoogleTest skip the test body, so the tests can use game
        // without checking it.
        ASSERT_TRUE(game && game->IsStartupFinished());
        // The rows are added once the startup has finished, when the tables they join are already
        // loaded.
        AddTestRows();
        game->EnterNextGameState(GameState::mainMenu);
    }

    void TearDown() override { harness.Close(); }

    void AddTestRows() {
        DataConfigManager& config = *DataConfigManager::Instance();
        // With the enemy lists emptied, levels bring no enemies of their own. The later counts of
        // 2 and 0 therefore speak only of the encounter a test generates itself.
        for (auto* levels :
             {&config.normalLevelConfigs, &config.secretLevelConfigs, &config.topSecretLevelConfigs})
            for (LevelConfig& level : *levels) level.enemyLevelList.clear();
        // One cell and level 1 keep the items easy to place, so price is what tells them apart.
        // correlationId repeats the item id, and the armour row below carries the same number as
        // its armorId.
        auto item = [](int id, ItemType type, int price) {
            ItemConfig row;
            row.itemId = id;
            row.itemName = "item" + std::to_string(id);
            row.itemType = type;
            row.price = price;
            row.width = row.height = row.level = 1;
            row.correlationId = id;
            return row;
        };
        config.itemConfigs.push_back(item(valuable, ItemType::贵重物品, 100000));
        config.itemConfigs.push_back(item(lessValue, ItemType::贵重物品, 99999));
        config.itemConfigs.push_back(item(wornArmor, ItemType::护甲, 100000));
        ArmorConfig armor;
        armor.armorId = wornArmor;
        armor.armorType = ArmorType::防弹衣;
        armor.armorValue = 50.0f;
        config.armorConfigs.push_back(armor);
    }

    GameDataStorage& Storage() { return *GameDataStorage::Instance(); }
    LocalStorage& Local() { return *LocalStorage::Instance(); }
    // The panel is dereferenced unchecked, so this may be called only after SetUp has built the
    // canvas.
    ChooseWarPanel& Choose() {
        return *MainCanvas::Instance()->chooseWarPanel.Get()->GetComponent<ChooseWarPanel>();
    }
    SettlementPanel& Settle() {
        return *MainCanvas::Instance()->settlementPanel.Get()->GetComponent<SettlementPanel>();
    }

    // A failed ASSERT returns from this helper and not from the calling test, which runs on but is
    // marked as failed. The message carries the script line for that reason.
    void Run(const std::string& line) {
        std::string error;
        ASSERT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    void Click(const std::string& path) { Run("click " + path); }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    // A path without a node reads as not shown, the same as a node that is inactive itself or
    // under an inactive parent.
    bool IsShown(const std::string& path) {
        engine::RectTransform* r = Node(path);
        return r && r->gameObject()->activeInHierarchy();
    }
    // The marker text differs from an empty string, so a missing label cannot pass where a test
    // expects a blank one.
    std::string TextOf(const std::string& path) {
        engine::RectTransform* r = Node(path);
        engine::Text* t = r ? r->gameObject()->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // A missing node gives -1, which keeps it apart from an empty bar segment of width 0.
    float WidthOf(const std::string& path) {
        engine::RectTransform* r = Node(path);
        return r ? r->Size().x : -1.0f;
    }
    // The pictures are kept in the build folder for a person to look at. The test checks only that
    // they could be written.
    void Shot(const std::string& name) {
        auto folder = std::filesystem::path(RAID_BINARY_DIR) / "screenshots" / "raid-panels";
        std::filesystem::create_directories(folder);
        std::string error;
        ASSERT_TRUE(driver->Screenshot((folder / (name + "_1280x640.png")).string(), error)) << error;
    }

    // The player carries exactly these items in the weapon grid and wears at most the test armour.
    void Carry(const std::vector<int>& weaponGridItems, bool isWearingArmor) {
        // A new grid of 5 by 4 cells replaces the old one, so nothing carried earlier adds to the
        // price. Its 20 cells hold the largest case here, six items of one cell.
        Storage().weaponItemGridEntity = std::make_shared<ItemGridEntity>(5, 4);
        for (int id : weaponGridItems)
            ASSERT_TRUE(Storage().weaponItemGridEntity->TryAddItem(
                id, ItemEntityData::GetItemOriginalEntityData(id)));
        // The four slots are emptied as well, because worn gear counts towards the raid's value
        // and would shift the sums.
        for (auto* slot :
             {&Storage().helmetSlot, &Storage().armorSlot, &Storage().cuishSlot, &Storage().backpackSlot})
            *slot = std::make_shared<EquipmentSlot>();
        if (isWearingArmor)
            Storage().armorSlot =
                std::make_shared<EquipmentSlot>(ItemEntityData::GetItemOriginalEntityData(wornArmor));
    }

    // An offered teammate from the table with a known weapon and accessories.
    EnemyConfig Teammate(int level) {
        // The first matching row wins. Asking for a weapon and at least one accessory ensures the
        // preview grid has more than one item to show.
        for (const EnemyConfig& e : DataConfigManager::Instance()->enemyConfigs)
            if (e.level == level && !e.accessoryIdList.empty() && e.weaponId > 0) return e;
        // ADD_FAILURE does not stop the test, so an empty row is returned and the test goes on as
        // failed.
        ADD_FAILURE() << "no teammate of level " << level;
        return {};
    }

    void OpenRaidChoice() {
        // An accepted start leaves the game in battle, so the state is put back to the menu before
        // the panel opens again.
        game->PutInState(GameState::mainMenu);
        MainCanvas::Instance()->ShowChooseWarPanel();
        driver->Frames(1);
    }

    // A raid of this kind from the main menu, without a teammate, the painkiller question answered for
    // many levels.
    void StartRaid(WarType warType) {
        game->PutInState(GameState::mainMenu);
        game->ChooseWarType(warType);
        game->ChooseSolo(true);
        game->StartGame();
        // The painkiller is granted after the start and before the next frame, so the dialog does
        // not stop time in the middle of a test.
        game->GainRelievePain(50);
        driver->Frames(1);
    }

    // The battle's live enemies.
    size_t EnemyCount() { return BattleManager::Instance()->Enemies().size(); }

    // Everything the player owns, as item ids per grid and worn slot.
    std::vector<std::string> PlayerInventory() {
        // A grid is summed up as total price and occupied cells, so a single valuable reads
        // "100000/1". Comparing two lists shows an item entering or leaving a grid; a move inside
        // one grid leaves the text the same.
        std::vector<std::string> all;
        GameDataStorage& s = Storage();
        for (const auto& grid : {s.warehouseItemGridEntity, s.backpackItemGridEntity, s.safeBoxItemGridEntity,
                                 s.weaponItemGridEntity, s.bulletCarrierItemGridEntity})
            all.push_back(grid ? std::to_string(grid->GetTotalPrice()) + "/" +
                                     std::to_string(grid->GetOccupiedCellCount())
                               : "none");
        // A worn slot is recorded by its equipment id, and a grid or slot that does not exist as
        // "none".
        for (const auto& slot : {s.helmetSlot, s.armorSlot, s.cuishSlot, s.backpackSlot})
            all.push_back(slot ? std::to_string(slot->equipmentId) : "none");
        return all;
    }
};

// Walks through each difficulty with a value just below or exactly at its limit, and checks the
// lock, the refused click and the accepted start on the same open panel.
TEST_F(RaidPanelsPlayTest, StartButtonLocksBelowTheDifficultysEquipmentValue) {
    struct Case {
        const char* button;
        WarType warType;
        std::vector<int> carried;
        bool isWearingArmor;
        bool isLocked;
    };
    // Reaching the limit is enough: 200000 opens the secret raid and 199999 does not. For top
    // secret, five valuables and a lessValue make 599999, while five valuables and the worn armour
    // make 600000. The normal raid asks for nothing.
    const Case cases[] = {
        {"NormalWarBtn", WarType::normal, {}, false, false},
        {"SecretWarBtn", WarType::secret, {valuable, lessValue}, false, true},  // 199999
        {"SecretWarBtn", WarType::secret, {valuable, valuable}, false, false},  // exactly 200000
        {"SecretWarBtn", WarType::secret, {valuable}, true, false},             // the worn armour counts
        {"TopSecretWarBtn",
         WarType::topSecret,
         {valuable, valuable, valuable, valuable, valuable, lessValue},
         false,
         true},  // 599999
        {"TopSecretWarBtn",
         WarType::topSecret,
         {valuable, valuable, valuable, valuable, valuable},
         true,
         false},  // 600000
    };
    const std::string setting = std::string(kChoose) + "/WarSetting/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + std::to_string(c.carried.size()));
        Carry(c.carried, c.isWearingArmor);
        // What waits in the backpack is not carried into the raid's value.
        Storage().backpackItemGridEntity = std::make_shared<ItemGridEntity>(5, 5);
        // This adds 100000 in the backpack. Were it counted, the 199999 case would rise to 299999
        // and unlock, so the lock itself proves that it is left out.
        Storage().backpackItemGridEntity->TryAddItem(valuable,
                                                     ItemEntityData::GetItemOriginalEntityData(valuable));
        // Starting from normal makes the click on a higher difficulty a real change and not a
        // repeat of the previous case's choice.
        game->ChooseWarType(WarType::normal);
        OpenRaidChoice();
        Click(setting + c.button);
        EXPECT_EQ(game->warType(), c.warType);
        // Exactly the clicked button may carry the mark, so a mark left on an earlier choice fails
        // here.
        for (const char* b : {"NormalWarBtn", "SecretWarBtn", "TopSecretWarBtn"})
            EXPECT_EQ(IsShown(setting + b + "/Selected"), std::string(b) == c.button) << b;
        EXPECT_EQ(TextOf(setting + "WarTypeTip/WarTypeTipText"), ChooseWarPanel::GetWarTypeTip(c.warType));
        EXPECT_EQ(IsShown(setting + "StartGameBtn/Lock"), c.isLocked);
        EXPECT_EQ(IsShown(setting + "EquipmentPriceTipText"), c.isLocked);
        if (c.isLocked) {
            Click(setting + "StartGameBtn");
            EXPECT_EQ(game->gameState(), GameState::mainMenu) << "a refused start does nothing";
            EXPECT_TRUE(IsShown(kChoose));
            // Back to normal: the lock goes at once.
            Click(setting + "NormalWarBtn");
            EXPECT_FALSE(IsShown(setting + "StartGameBtn/Lock"));
            // The case's own difficulty is chosen again; otherwise the last click below would
            // start a normal raid and not be refused.
            Click(setting + c.button);
        }
        // The value may change behind the panel (a sale); the start checks it again when pressed.
        if (!c.isLocked && c.warType != WarType::normal) {
            // The panel was drawn unlocked and is not told of the change. The press must therefore
            // work out the value anew and refuse, after which the items are put back for the real
            // start.
            Carry({}, false);
            Click(setting + "StartGameBtn");
            EXPECT_EQ(game->gameState(), GameState::mainMenu);
            Carry(c.carried, c.isWearingArmor);
        }
        Click(setting + "StartGameBtn");
        EXPECT_EQ(game->gameState(), c.isLocked ? GameState::mainMenu : GameState::battle);
        EXPECT_EQ(IsShown(kChoose), c.isLocked);
        // A refused start leaves the panel open, so it is closed by hand before the next case
        // opens it.
        if (c.isLocked) MainCanvas::Instance()->chooseWarPanel.Get()->SetActive(false);
        // The first level's tip is gone before the next choice.
        if (!c.isLocked) driver->Seconds(4.5);
    }
    // The exit goes back to the menu.
    OpenRaidChoice();
    Click(std::string(kChoose) + "/Header/ExitBtn");
    EXPECT_FALSE(IsShown(kChoose));
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
}

// Treats the teammate block as a picture: drags and taps must move nothing, toggles must not
// rebuild it, and only the refresh button or a new offer with a render changes it.
TEST_F(RaidPanelsPlayTest, TeammatePreviewIsShownOnlyAndTogglesLeaveItAlone) {
    // The three toggles start switched off, so a first click switches them on. Solo must be off
    // for the teammate block to be shown.
    game->ChooseSolo(false);
    game->ChooseRanked(false);
    game->ChooseQuickSearch(false);
    game->OfferTeammate(Teammate(5));
    Carry({valuable}, true);
    OpenRaidChoice();
    const std::string mate = std::string(kChoose) + "/TeammateInfo";
    ASSERT_TRUE(IsShown(mate));
    ChooseWarPanel& panel = Choose();
    // The grid is kept for comparison: later checks use it to tell whether the panel still shows
    // the same object.
    auto grid = panel.TeammateWeaponGrid();
    ASSERT_TRUE(grid);
    int teammateItems = static_cast<int>(grid->itemStoreDatas.size());
    ASSERT_GT(teammateItems, 1) << "the weapon and its accessories";
    for (const char* plate : {"HelmetPlate", "ArmorPlate", "CuishPlate", "BackpackPlate"}) {
        // Whether a slot is filled depends on the teammate found, so the rule is tested both ways:
        // an empty mark goes with an empty value, and a worn piece with a text.
        bool isEmpty = IsShown(mate + "/" + plate + "/Add");
        EXPECT_EQ(TextOf(mate + "/" + plate + "/Value").empty(), isEmpty) << plate;
    }
    Shot("choose_war");

    // The teammate's figure is drawn in its frame, wearing the offered gear.
    engine::UiDrawList figureList;
    engine::UiSystem::Current()->BuildDrawList(figureList);
    engine::Rect frame = Node(mate + "/HeroSkeletonUI")->ScreenRect();
    std::vector<std::string> parts;
    // rfind with position 0 is a prefix test. It picks the image commands of the figure out of the
    // whole canvas's draw list.
    for (const auto& c : figureList.Commands())
        if (c.kind == engine::UiDrawList::Kind::Image && c.text.rfind("Skeleton/", 0) == 0) {
            parts.emplace_back(c.text);
            // Half a unit of slack on each side allows for rounding in the layout.
            EXPECT_GE(c.rect.x, frame.x - 0.5f) << c.text;
            EXPECT_LE(c.rect.XMax(), frame.XMax() + 0.5f) << c.text;
            EXPECT_GE(c.rect.y, frame.y - 0.5f) << c.text;
            EXPECT_LE(c.rect.YMax(), frame.YMax() + 0.5f) << c.text;
        }
    EXPECT_GE(parts.size(), 8u) << "head, body, arms, legs and the gear";
    // A piece of gear is recognised by a part of its picture's name, so the exact model does not
    // matter.
    auto worn = [&](const std::string& slot) {
        return std::any_of(parts.begin(), parts.end(),
                           [&](const std::string& p) { return p.find(slot) != std::string::npos; });
    };
    EXPECT_TRUE(worn("gun")) << "the teammate's gun";
    EXPECT_TRUE(worn("helmet")) << "the teammate's helmet";

    // Drag a tile of the teammate's grid out and onto the player's side, and double-tap it: nothing moves.
    std::vector<std::string> before = PlayerInventory();
    ItemEntityGridUI* gridView = panel.weaponItemEntityGridUI.Get();
    ItemEntityUI* tile = nullptr;
    // Inactive children are passed over, since they cannot be seen or hit. The loop has no break,
    // so the last active tile is taken; which one it is does not matter.
    for (engine::Transform* child : gridView->itemEnityGridView.Get()->transform()->Children())
        if (child->gameObject()->activeSelf()) tile = child->gameObject()->GetComponent<ItemEntityUI>();
    ASSERT_NE(tile, nullptr);
    // The centre is remembered before the drag. The taps aim at this spot, and the tile must be
    // found there again at the end.
    engine::Vector2 at = tile->rectTransform()->ScreenRect().Center();
    engine::Vector2 start = Node(std::string(kChoose) + "/WarSetting/StartGameBtn")->ScreenRect().Center();
    Run("drag " + std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(start.x) + "," +
        std::to_string(start.y));
    Run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    Run("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
    // Two more frames give a delayed reaction to the drag or the taps time to show before the
    // inventory is compared.
    driver->Frames(2);
    EXPECT_EQ(PlayerInventory(), before);
    EXPECT_EQ(static_cast<int>(grid->itemStoreDatas.size()), teammateItems);
    EXPECT_EQ(tile->transform()->parent(), gridView->itemEnityGridView.Get()->transform())
        << "the tile stays in its grid";
    // Exact equality is meant: a tile that was put back must stand precisely where it began.
    EXPECT_EQ(tile->rectTransform()->ScreenRect().Center().x, at.x);
    Run("drag " + std::string(kChoose) + "/TeammateInfo/ArmorPlate/DragEquipmentUI " + std::string(kChoose) +
        "/WarSetting/StartGameBtn");
    EXPECT_EQ(PlayerInventory(), before);
    // The table row decides whether the teammate wears armour, so either the icon or the empty
    // mark must be left on the plate.
    EXPECT_TRUE(IsShown(mate + "/ArmorPlate/DragEquipmentUI/EquipmentIcon") ||
                IsShown(mate + "/ArmorPlate/Add"));

    // Ranked and quick search flip their marks only; solo hides and brings back the same teammate.
    int offered = game->matchTeammateConfig()->enemyId;
    const std::string setting = std::string(kChoose) + "/WarSetting/";
    Click(setting + "IsRankedSelection");
    Click(setting + "IsQuickSearchSelection");
    EXPECT_TRUE(game->isRanked());
    EXPECT_TRUE(game->isQuickSearch());
    EXPECT_TRUE(IsShown(setting + "IsRankedSelection/Selected"));
    EXPECT_TRUE(IsShown(setting + "IsQuickSearchSelection/Selected"));
    // The same grid object means the block was not built again, a stricter check than comparing
    // its items.
    EXPECT_EQ(panel.TeammateWeaponGrid(), grid) << "the teammate is not redrawn";
    // The first click hides the block and the second brings it back, with the same enemyId, so
    // going solo does not throw the offer away.
    Click(setting + "IsSoloSelection");
    EXPECT_TRUE(game->isSolo());
    EXPECT_TRUE(IsShown(setting + "IsSoloSelection/Selected"));
    EXPECT_FALSE(IsShown(mate));
    Click(setting + "IsSoloSelection");
    EXPECT_TRUE(IsShown(mate));
    EXPECT_EQ(game->matchTeammateConfig()->enemyId, offered) << "no new draw";
    Click(setting + "IsRankedSelection");
    EXPECT_FALSE(IsShown(setting + "IsRankedSelection/Selected"));

    // The paid redraw: a level-6 teammate stays at level 6, and the block is drawn anew.
    game->OfferTeammate(Teammate(6));
    // The panel is already open and has drawn the earlier teammate, so the new offer has to be
    // rendered explicitly.
    panel.RenderTeammateInfo();
    auto drawn = panel.TeammateWeaponGrid();
    Click(mate + "/RefreshTeammateBtn");
    ASSERT_TRUE(game->matchTeammateConfig());
    // The teammate itself may be the same again, since the draw is free within the level. That is
    // why the level and the new grid are compared and not the enemyId.
    EXPECT_EQ(game->matchTeammateConfig()->level, 6);
    EXPECT_NE(panel.TeammateWeaponGrid(), drawn);

    // A backpack id without an item: the plate shows its empty mark and no value.
    EnemyConfig noBackpack = Teammate(5);
    noBackpack.backpackId = 987654;
    game->OfferTeammate(noBackpack);
    panel.RenderTeammateInfo();
    EXPECT_TRUE(IsShown(mate + "/BackpackPlate/Add"));
    EXPECT_EQ(TextOf(mate + "/BackpackPlate/Value"), "");
}

// Follows one sum through the screen: 300 of 1000 experience before the raid, 200 for the
// evacuation, then 200 more for doubling, with bars, labels and stored value checked at both
// steps.
TEST_F(RaidPanelsPlayTest, EvacuationShowsBothBarsTheNumbersAndDoublesOnce) {
    // The records are set before the raid starts, because the settlement compares the standing
    // after the raid with the one before it.
    Local().basicInformation.playerLevel = 1;
    Local().basicInformation.playerExp = 300;  // of 1000
    Local().rankedTierData = RankedTierData(0, 0, 0);
    game->ChooseRanked(false);
    StartRaid(WarType::normal);
    game->Evacuate();
    driver->Frames(1);
    ASSERT_TRUE(IsShown(kSettle));
    const std::string s = std::string(kSettle) + "/";
    EXPECT_EQ(TextOf(s + "Header/TitleText"), "成功撤离");
    EXPECT_FALSE(IsShown(s + "RelifeBtn"));
    EXPECT_FALSE(IsShown(s + "RelifeCountText"));
    EXPECT_TRUE(IsShown(s + "DoubleExperienceBtn"));

    const std::string level = s + "Result/LevelExperienceBar/";
    EXPECT_EQ(TextOf(level + "PrevLevel"), std::string("Lv1") + kNbsp + "30%");
    EXPECT_EQ(TextOf(level + "CurrentLevel"), std::string("Lv1") + kNbsp + "50%");
    // A full bar is 1323 wide. 300 of 1000 gives 396.9, the gain of 200 gives 264.6 and the
    // remaining 500 gives 661.5, which together fill the bar.
    EXPECT_NEAR(WidthOf(level + "PrevFill"), 0.3f * 1323.0f, 0.01f);
    EXPECT_EQ(TextOf(level + "PrevFill/Value"), "300");
    EXPECT_NEAR(WidthOf(level + "CurrentFill"), 0.2f * 1323.0f, 0.01f);
    // The gained part must begin where the earlier part ends, at 396.9, or the segments would
    // overlap or leave a gap.
    EXPECT_NEAR(Node(level + "CurrentFill")->anchoredPosition.x, 0.3f * 1323.0f, 0.01f);
    EXPECT_EQ(TextOf(level + "CurrentFill/Value"), "200");
    EXPECT_NEAR(WidthOf(level + "ResidueFill"), 0.5f * 1323.0f, 0.01f);
    EXPECT_EQ(TextOf(level + "ResidueFill/Value"), "500");
    EXPECT_EQ(Node(level + "ResidueFill")->Size().y, 70.0f);

    const std::string tier = s + "Result/TierExperienceBar/";
    // The raid is not ranked and the tier starts at zero, so the first two segments are empty and
    // the rest fills the bar with the 150 points still to earn.
    EXPECT_EQ(WidthOf(tier + "PrevFill"), 0.0f);
    EXPECT_EQ(TextOf(tier + "PrevFill/Value"), "");
    EXPECT_EQ(WidthOf(tier + "CurrentFill"), 0.0f);
    EXPECT_NEAR(WidthOf(tier + "ResidueFill"), 1323.0f, 0.01f);
    EXPECT_EQ(TextOf(tier + "ResidueFill/Value"), "150");

    EXPECT_EQ(TextOf(s + "Result/KillRow/What"), "击杀敌人数：0");
    EXPECT_EQ(TextOf(s + "Result/KillRow/Experience"), "0exp");
    EXPECT_EQ(TextOf(s + "Result/RescueRow/What"), "救援友军数:0");
    EXPECT_EQ(TextOf(s + "Result/EvacuateRow/What"), "成功撤离");
    EXPECT_EQ(TextOf(s + "Result/EvacuateRow/Experience"), "200exp");
    // The rows list the score for the evacuation and the stake even in an unranked raid, although
    // the tier bar above does not move.
    EXPECT_EQ(TextOf(s + "Result/EvacuateRow/RankingScore"), "10排位分");
    EXPECT_EQ(TextOf(s + "Result/ConsumeRow/RankingScoreConsumeValueText"), "-5排位分");
    EXPECT_EQ(TextOf(s + "Result/CompleteTask/CompleteTaskText"), "完成任务:");
    EXPECT_EQ(TextOf(s + "Result/BringOutRow/BringOutItemPriceText"),
              NumberFormat::NumberToDigitBit(0.0f, 1));

    Click(s + "DoubleExperienceBtn");
    EXPECT_TRUE(game->settlement.isUseDoubleExperience());
    // 500 after the evacuation plus another 200 makes 700. The gained segment grows to 400, or
    // 529.2 of 1323, while the earlier 300 stays as it was.
    EXPECT_EQ(Local().basicInformation.playerExp, 700);
    EXPECT_EQ(TextOf(level + "CurrentFill/Value"), "400");
    EXPECT_NEAR(WidthOf(level + "CurrentFill"), 0.4f * 1323.0f, 0.01f);
    EXPECT_EQ(TextOf(level + "CurrentLevel"), std::string("Lv1") + kNbsp + "70%");
    EXPECT_FALSE(IsShown(s + "DoubleExperienceBtn"));
    // The button is hidden by now and cannot be clicked, so the handler is called directly to test
    // its own guard against a second use.
    Settle().OnClickDoubleExperienceBtn();
    driver->Frames(2);
    EXPECT_EQ(Local().basicInformation.playerExp, 700) << "doubled once only";
    bool isTipShown = false;
    // Other tips may be on screen too, so the whole list is searched for the one about the doubled
    // experience.
    for (const auto& tip : UIManager::Instance()->TipsOnScreen())
        isTipShown |= tip.content == "已使用双倍经验";
    EXPECT_TRUE(isTipShown);

    // Holding the old box keeps it alive, so a new box cannot get the same address and the
    // comparison of pointers below is sound.
    auto safeBox = Storage().safeBoxItemGridEntity;
    // Two enemies in the field: leaving must not end a battle a second time.
    BattleManager::Instance()->GenerateEncounterEnemy();
    ASSERT_EQ(EnemyCount(), 2u);
    Click(s + "LeaveGameBtn");
    EXPECT_FALSE(IsShown(kSettle));
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
    EXPECT_NE(Storage().safeBoxItemGridEntity, safeBox) << "the safe box is made anew";
    EXPECT_EQ(EnemyCount(), 2u) << "the evacuation already ended the battle";
}

// Dies until the revives of a top secret raid are used up, then leaves, and checks what leaving
// does after a death: the battle ends, the safe box is replaced and the bullets are billed.
TEST_F(RaidPanelsPlayTest, RevivesCountDownAndLeavingAfterADeathBillsTheBullets) {
    StartRaid(WarType::topSecret);
    const std::string s = std::string(kSettle) + "/";
    // The label shows the revives left before the click. At 3 the click brings the game back to
    // battle with 2 left, and so on; the round at 0 clicks once more to show that nothing happens.
    for (int left = 3; left >= 0; --left) {
        SCOPED_TRACE(left);
        game->Fail();
        driver->Frames(1);
        ASSERT_TRUE(IsShown(kSettle));
        EXPECT_EQ(TextOf(s + "Header/TitleText"), "撤离失败");
        EXPECT_EQ(TextOf(s + "Result/EvacuateRow/What"), "撤离失败");
        EXPECT_FALSE(IsShown(s + "DoubleExperienceBtn"));
        EXPECT_EQ(TextOf(s + "RelifeCountText"), "剩余" + std::to_string(left) + "次");
        // One picture is enough, so it is taken on the first death.
        if (left == 3) Shot("settlement_death");
        Click(s + "RelifeBtn");
        if (left > 0) {
            EXPECT_EQ(game->gameState(), GameState::battle);
            EXPECT_FALSE(IsShown(kSettle));
            EXPECT_EQ(game->revive.residueRelifeCount, left - 1);
            driver->Seconds(5.0);
        }
    }
    EXPECT_EQ(game->gameState(), GameState::settlement) << "no revive left: the button does nothing";
    EXPECT_TRUE(IsShown(kSettle));
    EXPECT_EQ(game->revive.residueRelifeCount, 0);

    std::vector<std::string> order;
    // The callback notes the state at the moment it is called. Reading "settlement" there proves
    // the tutorial is reported while the settlement is still the current state.
    Settle().completeNewHandTutorial = [&] {
        order.push_back("tutorial in " + EnumExtensions::GetName(game->gameState()));
    };
    game->PutBulletCost(3200);
    // The enemies are generated after the last death, so the count of 0 below must come from
    // leaving. After an evacuation the same step leaves them at 2.
    BattleManager::Instance()->GenerateEncounterEnemy();
    ASSERT_EQ(EnemyCount(), 2u);
    auto safeBox = Storage().safeBoxItemGridEntity;
    Click(s + "LeaveGameBtn");
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
    EXPECT_EQ(order, std::vector<std::string>{"tutorial in settlement"}) << "before the state changes";
    EXPECT_NE(Storage().safeBoxItemGridEntity, safeBox);
    EXPECT_EQ(EnemyCount(), 0u) << "leaving after a death ends the battle";
    // The recorder kept the total it was sent, which must be the cost put in above, unchanged.
    EXPECT_EQ(view->lastUsedBulletDialogTotalPrice, 3200);
}

// Dies and revives three times in a normal raid. The label shows the infinity sign and not a
// count, and it must stay the same from one death to the next.
TEST_F(RaidPanelsPlayTest, NormalRaidRevivesWithoutLimit) {
    StartRaid(WarType::normal);
    const std::string s = std::string(kSettle) + "/";
    for (int death = 0; death < 3; ++death) {
        game->Fail();
        driver->Frames(1);
        EXPECT_EQ(TextOf(s + "RelifeCountText"), "剩余∞次");
        Click(s + "RelifeBtn");
        EXPECT_EQ(game->gameState(), GameState::battle) << death;
        driver->Seconds(5.0);
    }
}

// Records the state at each call of the tutorial callback. The first call must come with the
// settlement screen itself, before any click.
TEST_F(RaidPanelsPlayTest, TheTutorialRaidCountsAsDoneOnceItsSettlementIsBooked) {
    std::vector<GameState> calls;
    Settle().completeNewHandTutorial = [&] { calls.push_back(game->gameState()); };
    StartRaid(WarType::normal);
    game->Evacuate();
    driver->Frames(1);
    // Quitting here must not lose the raid: the tutorial is done before the player leaves the screen.
    EXPECT_EQ(calls, std::vector<GameState>{GameState::settlement});
    Click(std::string(kSettle) + "/LeaveGameBtn");
    EXPECT_EQ(calls.size(), 2u) << "the leave asks again; a finished tutorial ignores it";
}

// Feeds made-up results straight into the settlement, without playing a raid, so that overflow,
// tiny shares, a lost score and too many items can be tested with exact numbers.
TEST_F(RaidPanelsPlayTest, BarsTilesAndSegmentNumbersAtTheirEdges) {
    game->PutInState(GameState::settlement);
    WarInfo war;
    war.evacuateExperience = 500;
    game->PutSettlement(true, war);
    const std::string level = std::string(kSettle) + "/Result/LevelExperienceBar/";
    const std::string tier = std::string(kSettle) + "/Result/TierExperienceBar/";
    // prev, gain and residue are shares of the bar's width; the three texts are the numbers
    // expected inside those segments.
    struct Case {
        int exp0;
        int gained;
        float prev, gain, residue;
        const char* prevValue;
        const char* gainValue;
        const char* residueValue;
    };
    // 900 + 500 passes the 1000 of the level, so the gain is cut to the free tenth but its label
    // still says 500. With 100 + 500 the shares are 0.1, 0.5 and 0.4, and the first is too small
    // for its number.
    const Case cases[] = {
        {900, 500, 0.9f, 0.1f, 0.0f, "900", "500", ""},  // past the level's end: full, no residue
        {100, 500, 0.1f, 0.5f, 0.4f, "", "500", "400"},  // a share of exactly 0.1 shows no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp0);
        // The old standing goes in before the settlement is put and the panel shown again, so that
        // the bar is drawn from this case's numbers.
        game->settlement.PutLastPlayerRecords(1, c.exp0);
        war.evacuateExperience = c.gained;
        game->PutSettlement(true, war);
        MainCanvas::Instance()->ShowSettlementPanel();
        EXPECT_NEAR(WidthOf(level + "PrevFill"), c.prev * 1323.0f, 0.01f);
        EXPECT_NEAR(WidthOf(level + "CurrentFill"), c.gain * 1323.0f, 0.01f);
        EXPECT_NEAR(WidthOf(level + "ResidueFill"), c.residue * 1323.0f, 0.01f);
        EXPECT_EQ(TextOf(level + "PrevFill/Value"), c.prevValue);
        EXPECT_EQ(TextOf(level + "CurrentFill/Value"), c.gainValue);
        EXPECT_EQ(TextOf(level + "ResidueFill/Value"), c.residueValue);
    }

    // A ranked raid that lost score: the standing now first, nothing gained.
    game->settlement.PutLastTierRecords(2, 1, 100);
    // The tier spans 250 points: 100 was 40% and 60 is 24%, leaving 190. A loss draws no gained
    // segment; the first segment shows the present 60, while the labels give both percentages.
    Local().rankedTierData = RankedTierData(2, 1, 60);
    MainCanvas::Instance()->ShowSettlementPanel();
    std::string name = RankedTierData::GetTierName(2, 1);
    EXPECT_EQ(TextOf(tier + "PrevLevel"), name + kNbsp + "40%");
    EXPECT_EQ(TextOf(tier + "CurrentLevel"), name + kNbsp + "24%");
    EXPECT_NEAR(WidthOf(tier + "PrevFill"), 0.24f * 1323.0f, 0.01f);
    EXPECT_EQ(TextOf(tier + "PrevFill/Value"), "60");
    EXPECT_EQ(WidthOf(tier + "CurrentFill"), 0.0f);
    EXPECT_EQ(TextOf(tier + "CurrentFill/Value"), "");
    EXPECT_NEAR(WidthOf(tier + "ResidueFill"), 0.76f * 1323.0f, 0.01f);
    EXPECT_EQ(TextOf(tier + "ResidueFill/Value"), "190");

    // Thirty items brought out show as twenty-four tiles; fewer later reuse them.
    std::vector<int> ids;
    // The bound on itemId leaves out the rows added by SetUp, so these are the first thirty items
    // of the real table.
    for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
        if (ids.size() < 30 && item.itemId < valuable) ids.push_back(item.itemId);
    ASSERT_EQ(ids.size(), 30u);
    game->settlement.PutBringOutItems(ids);
    MainCanvas::Instance()->ShowSettlementPanel();
    EXPECT_EQ(Settle().ShownItemCount(), 24);
    EXPECT_EQ(Settle().itemUIPool.size(), 24u);
    // With five items the pool still holds 24 tiles: the spare ones are hidden, not destroyed, and
    // no new ones are made.
    ids.resize(5);
    game->settlement.PutBringOutItems(ids);
    MainCanvas::Instance()->ShowSettlementPanel();
    EXPECT_EQ(Settle().ShownItemCount(), 5);
    EXPECT_EQ(Settle().itemUIPool.size(), 24u);
}

}  // namespace

namespace {

// Plays a ranked secret raid with kills, a rescue, loot and finished tasks, so that the rows are
// filled together and the picture shows a realistic screen. The fixture is visible here because
// unnamed namespaces in one file are the same namespace.
TEST_F(RaidPanelsPlayTest, SettlementOfAFullRaidOnScreen) {
    Local().basicInformation.playerLevel = 3;
    Local().basicInformation.playerExp = 400;
    Local().rankedTierData = RankedTierData(1, 1, 120);
    game->ChooseRanked(true);
    StartRaid(WarType::secret);
    game->OnKillEnemy(4, EnemyType::普通, AmmunitionType::none);
    game->OnKillEnemy(5, EnemyType::盾兵, AmmunitionType::none);
    game->OnRescue();
    // The backpack is filled during the raid, so its nine items count as brought out and appear as
    // nine tiles.
    Storage().backpackItemGridEntity = std::make_shared<ItemGridEntity>(5, 5);
    int placed = 0;
    // TryAddItem comes last in the condition, so it runs only for items that pass the other
    // checks, and placed grows only when one fits. Nine items of at most two cells need 18 of the
    // 25 cells.
    for (const ItemConfig& item : DataConfigManager::Instance()->itemConfigs)
        if (placed < 9 && item.itemId < valuable && item.width * item.height <= 2 &&
            Storage().backpackItemGridEntity->TryAddItem(
                item.itemId, ItemEntityData::GetItemOriginalEntityData(item.itemId)))
            ++placed;
    const auto& tasks = DataConfigManager::Instance()->taskConfigs;
    ASSERT_GE(tasks.size(), 2u);
    // The list is replaced after the raid has started, so these two tasks stand first, whatever it
    // held before.
    TaskManager::Instance()->completedTaskList = {tasks[0], tasks[1]};
    game->Evacuate();
    driver->Frames(2);
    ASSERT_TRUE(IsShown(kSettle));
    EXPECT_EQ(Settle().ShownItemCount(), 9);
    // The raid's own evacuation task joins the two done before, in order.
    const auto& done = TaskManager::Instance()->completedTaskList;
    ASSERT_GE(done.size(), 3u);
    std::string expected = "完成任务:";
    // The text numbers the tasks from 1 and puts a semicolon before each task but the first, so
    // there is none at the end.
    for (size_t i = 0; i < done.size(); ++i) {
        if (i) expected += ";";
        expected += std::to_string(i + 1) + "、" + done[i].taskName;
    }
    EXPECT_EQ(TextOf(std::string(kSettle) + "/Result/CompleteTask/CompleteTaskText"), expected);
    // The expected text was built from the list itself, so it would follow a wrong order. This
    // prefix test ties the first two places to the tasks set above and requires a third.
    EXPECT_EQ(expected.rfind("完成任务:1、" + tasks[0].taskName + ";2、" + tasks[1].taskName + ";3、", 0),
              0u);
    EXPECT_EQ(TextOf(std::string(kSettle) + "/Result/KillRow/What"), "击杀敌人数：2");
    Shot("settlement");
}

}  // namespace
