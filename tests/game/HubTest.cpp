// The hub and the training room as the player meets them: the floating buttons and what they open,
// the buildings' pictures by level, the cabinet, the walk-in areas, the two 2 s doors, and the
// dummies and barriers that each entry sets up again, and the dummies as what the player aims at.
#include <algorithm>
#include <cmath>

#include "Battle/BattleManager.h"
#include "HubFixture.h"
#include "Map/BarrierBase.h"
#include "Map/TrainingRoomEnterance.h"
#include "Map/TrainingRoomExit.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "scene/HubArea.h"
#include "scene/RaidFlowStandIn.h"

namespace hubTest {
namespace {

class HubTest : public HubFixture {
  protected:
    void SetUp() override { Boot(false); }
    void EnterHub() {
        game->EnterSecretService();
        driver->Frames(1);
    }
    std::string Picture(InteractBtnShower* shower) {
        return shower->GetComponent<engine::SpriteRenderer>()->spritePath;
    }
    engine::Vector3 Where(const SecretServiceMap::AreaRef& area) {
        return area->gameObject()->transform()->position();
    }
    const engine::Vector3 corridor{0.0f, -52.2f, 0.0f};
};

TEST_F(HubTest, NineButtonsOpenTheirPanelsAndLeavingTheHubTakesThemBack) {
    EnterHub();
    EXPECT_EQ(game->gameState(), GameState::secretService);
    EXPECT_EQ(mapView->ActiveSearchBtns().size(), 9u);
    EXPECT_EQ(Hub().serverInteractBtnShower->interactBtnObj.Get(), nullptr);
    for (const SecretServiceMap::Place& place : Hub().ButtonPlaces()) {
        ASSERT_NE(place.shower->InteractBtn(), nullptr);
        place.shower->InteractBtn()->Press();
        if (place.facilityType == FacilityType::none) {
            EXPECT_EQ(mapView->hubPanel, "collectionCabinet");
        } else {
            EXPECT_EQ(mapView->hubPanel, "facility");
            EXPECT_EQ(mapView->hubPanelFacilityType, static_cast<int>(place.facilityType));
        }
    }
    game->EnterNextGameState(GameState::mainMenu);
    EXPECT_TRUE(mapView->ActiveSearchBtns().empty());
    // Entering again reuses the pooled buttons, each with only its own handler.
    EnterHub();
    EXPECT_EQ(mapView->searchBtnList.size(), 9u);
    Hub().recruitmentOfficeInteractBtnShower->InteractBtn()->Press();
    EXPECT_EQ(mapView->hubPanelFacilityType, static_cast<int>(FacilityType::recruitmentOffice));
}

TEST_F(HubTest, BuildingsShowThePictureOfTheirLevel) {
    struct Case {
        int level;
        int picture;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{6, 6}, Case{20, 6}}) {
        FacilityData& levels = LocalStorage::Instance()->facilityData;
        levels = FacilityData();
        levels.fitnessAreaLevel = c.level;
        levels.secretHardDiskExhibitionLevel = c.level;
        Hub().RenderFacility();
        std::string suffix = std::string("_").append(std::to_string(c.picture));
        EXPECT_EQ(Picture(Hub().fitnessAreaInteractBtnShower.Get()), "Images/Facility/fitnessArea" + suffix);
        EXPECT_EQ(Picture(Hub().showStand2InteractBtnShower.Get()),
                  "Images/Facility/secretHardDiskExhibition" + suffix);
        EXPECT_EQ(Picture(Hub().serverInteractBtnShower.Get()), "Images/Facility/server_1");
    }
    // Entering the hub draws the loaded levels.
    LocalStorage::Instance()->facilityData.medicalLevel = 4;
    EnterHub();
    EXPECT_EQ(Picture(Hub().medicalInteractBtnShower.Get()), "Images/Facility/medical_4");
}

TEST_F(HubTest, TheCabinetShowsEveryCollectionItemAndReusesItsObjects) {
    EnterHub();
    size_t count = DataConfigManager::Instance()->GetNormalCollectionItemConfigs().size();
    ASSERT_GT(count, 0u);
    ASSERT_EQ(Hub().collectionItemPool.size(), count);
    auto* first = Hub().collectionItemPool[0].Get();
    EXPECT_EQ(first->GetComponent<engine::SpriteRenderer>()->spritePath, "Images/CollectionBackground/1");
    Hub().RenderCollectionCabinet();
    EXPECT_EQ(Hub().collectionItemPool.size(), count);
    EXPECT_EQ(Hub().collectionItemPool[0].Get(), first);
    EXPECT_FALSE(Hub().collectionItemTemplate->activeSelf());
}

TEST_F(HubTest, WalkingInOpensAPanelAndWalkingOutClosesIt) {
    EnterHub();
    PlaceAt(corridor);
    PlaceAt(Where(Hub().securityInteractionArea));
    EXPECT_EQ(mapView->hubPanel, "facility");
    EXPECT_EQ(mapView->hubPanelFacilityType, static_cast<int>(FacilityType::security));
    // Opened by another building's button, the panel still closes when the player walks out.
    Hub().medicalInteractBtnShower->InteractBtn()->Press();
    PlaceAt(corridor);
    EXPECT_EQ(mapView->hubPanel, "");
    PlaceAt(Where(Hub().collectionCabinetInteractionArea));
    EXPECT_EQ(mapView->hubPanel, "collectionCabinet");
    PlaceAt(corridor);
    EXPECT_EQ(mapView->hubPanel, "");
    int shown = mapView->Count("ShowLevelUpFacilityPanel") + mapView->Count("ShowCollectionCabinetPanel");
    PlaceAt(Where(Hub().serverInteractionArea));
    EXPECT_EQ(mapView->Count("ShowLevelUpFacilityPanel") + mapView->Count("ShowCollectionCabinetPanel"),
              shown);
}

TEST_F(HubTest, TwoSecondsInTheEntranceWipeTheScreenAndEnterTheTrainingRoom) {
    EnterHub();
    engine::Vector3 door{hubArea::entranceX, hubArea::entranceY, 0.0f};
    PlaceAt(door);
    EXPECT_TRUE(mapView->isProgressBarShown);
    EXPECT_EQ(mapView->progressText, "2s后进入训练场");
    EXPECT_FLOAT_EQ(mapView->progressMaxValue, 2.0f);
    // Leaving early hides the bar and starts the count again.
    driver->Frames(Frames(1.5));
    PlaceAt(corridor);
    EXPECT_FALSE(mapView->isProgressBarShown);
    PlaceAt(door);
    driver->Frames(Frames(1.8));
    EXPECT_EQ(mapView->Count("PlayCutToAnimation"), 0);
    EXPECT_EQ(mapView->progressText, "2s后进入训练场");
    driver->Frames(Frames(0.3));
    EXPECT_EQ(mapView->Count("PlayCutToAnimation"), 1);
    EXPECT_EQ(game->gameState(), GameState::secretService);
    driver->Frames(Frames(1.3));
    EXPECT_EQ(game->gameState(), GameState::secretService);
    driver->Frames(Frames(0.3));
    EXPECT_EQ(game->gameState(), GameState::trainingRoom);
    EXPECT_TRUE(mapView->ActiveSearchBtns().empty());
    EXPECT_FALSE(mapView->isProgressBarShown);
    EXPECT_EQ(mapView->Count("PlayCutToAnimation"), 1);
}

TEST_F(HubTest, TwoSecondsInTheExitReturnAReturningPlayerToTheMainMenu) {
    game->EnterTrainingRoom();
    driver->Frames(1);
    EXPECT_TRUE(Room().exitArea->activeSelf());
    PlaceAt({hubArea::exitX, hubArea::exitY, 0.0f});
    EXPECT_EQ(mapView->progressText, "2s后离开训练场");
    driver->Frames(Frames(1.9));
    EXPECT_EQ(game->gameState(), GameState::trainingRoom);
    driver->Frames(Frames(0.2));
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
    EXPECT_FALSE(mapView->isProgressBarShown);
    // Once per stay: standing on does nothing more.
    int menus = view->Count("ShowMainMenuPanel");
    driver->Frames(Frames(3.0));
    EXPECT_EQ(view->Count("ShowMainMenuPanel"), menus);
}

TEST_F(HubTest, DummiesAndBarriersAreSetUpAgainAtEveryEntry) {
    // The raid flow's numbers that dummy growth reads: before any raid, and after a normal raid that
    // reached level 10 (growth 0.03 a level).
    engine::GameObject* holder = engine::Scene::Current()->CreateObject("RaidNumbers");
    auto* numbers = holder->AddComponent<RaidFlowStandIn>();
    engine::ServiceTable& services = engine::Scene::Current()->GameServices();
    services.Put<RoleWorld>(numbers, numbers);
    services.Put<BattleWorld>(numbers, numbers);
    numbers->warType = WarType::normal;
    struct Case {
        int levelIndex;
        int hp;
    };
    for (Case c : {Case{0, 100}, Case{10, 130}}) {
        numbers->levelIndex = c.levelIndex;
        game->EnterTrainingRoom();
        driver->Frames(1);
        std::vector<engine::GameObject*> dummies = Room().Dummies();
        ASSERT_EQ(dummies.size(), 6u);
        const int armor[6] = {0, 0, 0, 50, 85, 130};
        const int armorLevel[6] = {1, 1, 1, 2, 4, 6};
        for (size_t i = 0; i < 6; ++i) {
            auto* property = dummies[i]->GetComponent<RoleProperty>();
            EXPECT_TRUE(property->isDummy);
            EXPECT_EQ(property->maxHp, c.hp) << "dummy " << i + 1;
            EXPECT_EQ(property->currentHp, c.hp);
            EXPECT_EQ(property->maxArmor, armor[i]);
            EXPECT_EQ(property->armorLevel, armorLevel[i]);
        }
    }
    // A barrier broken in the room stays hidden until the next entry, then is back at 10000.
    ASSERT_FALSE(Room().barrierList.empty());
    engine::GameObject* barrier = Room().barrierList[0].Get();
    EXPECT_EQ(barrier->GetComponent<BarrierBase>()->currentHp, BarrierBase::trainingHp);
    barrier->GetComponent<BarrierBase>()->currentHp = 0;
    barrier->GetComponent<BarrierBase>()->Die();
    EXPECT_FALSE(barrier->activeSelf());
    game->EnterNextGameState(GameState::mainMenu);
    game->EnterTrainingRoom();
    EXPECT_TRUE(barrier->activeSelf());
    EXPECT_EQ(barrier->GetComponent<BarrierBase>()->currentHp, BarrierBase::trainingHp);
    services.Remove<RoleWorld>(numbers);
    services.Remove<BattleWorld>(numbers);
}

// The player's side in the training room is its six dummies: they are what the aim turns to, and
// outside the room the battle's enemy list is again.
TEST_F(HubTest, InTheTrainingRoomThePlayerAimsAtTheDummies) {
    game->EnterTrainingRoom();
    driver->Frames(1);
    std::vector<engine::GameObject*> dummies = Room().Dummies();
    ASSERT_EQ(dummies.size(), 6u);
    BattleManager* battle = BattleManager::Instance();
    EXPECT_EQ(battle->GetAllOpposingCampsRoles(Player()), dummies);

    // Two units left of the leftmost dummy and a little above it, facing right: it lies 10 degrees
    // below the aim, and the others are farther along.
    engine::GameObject* leftmost = *std::min_element(dummies.begin(), dummies.end(), [](auto* a, auto* b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    engine::Vector3 at = leftmost->transform()->position();
    const float rise = 2.0f * std::tan(10.0f * 3.14159265f / 180.0f);
    Player()->transform()->SetPosition({at.x - 2.0f, at.y + rise, 0.0f});
    RoleController* controller = Player()->GetComponent<RoleController>();
    ASSERT_NE(controller, nullptr);
    controller->TurnLeftOrRight(false);
    EXPECT_NEAR(controller->ChooseAimTurn(), -10.0f, 0.01f);

    game->EnterNextGameState(GameState::mainMenu);
    EXPECT_EQ(battle->GetAllOpposingCampsRoles(Player()), battle->Enemies());
}

}  // namespace
}  // namespace hubTest
