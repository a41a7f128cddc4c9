// Barriers, containers, search areas, the encounter and the teammate's search on the game scene, the
// scene's own facts, and the grid and draw-order helpers.
#include "Map/GridLayout2D.h"
#include "Map/LevelLayout.h"
#include "Map/SearchArea.h"
#include "Map/SortingLayerChecker.h"
#include "MapFixture.h"
#include "Services/ObjectPoolManager.h"
#include "engine/core/Random.h"
#include "engine/nav/PathService.h"
#include "engine/physics/Collider2D.h"
#include "scene/RaidArea.h"

namespace mapTest {
namespace {

using MapObjectTest = MapFixture;

// Drives map objects through the shared fixture: a test starts a raid, acts on a component, steps
// frames through `driver` when physics or timers must run, then reads component state and the
// calls counted by `mapView`. `Hit` builds the attacks the barrier tests pass to `TakeDamage`. The
// search tests add a layer on `MapFixture` that starts the raid and keeps the first container, and
// `WalkToContainer` puts a role on it so that the overlap is noticed. The grid and draw-order
// tests at the end need no raid and build a bare scene of their own.
AttackInfo Hit(int bodyAttack, AttackEntityType type = AttackEntityType::bullet) {
    AttackInfo hit;
    hit.attackEntityType = type;
    hit.bodyAttack = bodyAttack;
    return hit;
}

TEST_F(MapObjectTest, ABarrierShowsDamageBelowHalfAndIsDestroyedAtZero) {
    StartRaid();
    engine::GameObject* obj = map->barrierList.front().Get();
    auto* barrier = obj->GetComponent<BarrierBase>();
    auto* picture = obj->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->spritePath, barrier->sprites[0]);
    struct Step {
        int attack;
        int hpDelta;
        bool isDamagedPicture;
        bool isKill;
    };
    // Damage adds up over the steps, so their order matters. From 1000 points the barrier goes to
    // 600 with the intact picture, to 400, which is under half, with the damaged one, and to 0,
    // where the hit reports a kill.
    for (const Step& step :
         {Step{400, -400, false, false}, Step{200, -200, true, false}, Step{400, -400, true, true}}) {
        DamageResult result = barrier->TakeDamage(Hit(step.attack));
        EXPECT_EQ(result.hpDelta, step.hpDelta) << step.attack;
        EXPECT_EQ(result.isKill, step.isKill) << step.attack;
        EXPECT_EQ(picture->spritePath, barrier->sprites[step.isDamagedPicture ? 1 : 0]) << step.attack;
    }
    // Reaching zero switches the object off but does not delete it, so `obj` and `barrier` can
    // still be used for the last hit below.
    EXPECT_FALSE(obj->activeSelf());
    // A destroyed object takes no more damage.
    EXPECT_EQ(barrier->TakeDamage(Hit(100)).hpDelta, 0);
}

TEST_F(MapObjectTest, AHitLargerThanTheHitPointsLeftReportsOnlyWhatWasLeft) {
    StartRaid();
    auto* barrier = map->barrierList.front()->GetComponent<BarrierBase>();
    // Setting the hit points directly leaves less than the hit takes: 250 against 100 reports
    // -100, so callers can add up `hpDelta` without counting overkill.
    barrier->currentHp = 100;
    DamageResult result = barrier->TakeDamage(Hit(250));
    EXPECT_EQ(result.hpDelta, -100);
    EXPECT_TRUE(result.isKill);
}

TEST_F(MapObjectTest, ABurningBarrierLosesTenEverySecondAndAnInvincibleOneNothing) {
    StartRaid();
    engine::GameObject* obj = nullptr;
    for (const auto& ref : map->barrierList)
        if (ref->GetComponent<BarrierBase>()->isCombustible) obj = ref.Get();
    // The level may have placed no combustible barrier. The first one is then made combustible, so
    // the test does not depend on which kinds were placed.
    if (!obj) {
        obj = map->barrierList.front().Get();
        obj->GetComponent<BarrierBase>()->isCombustible = true;
    }
    auto* barrier = obj->GetComponent<BarrierBase>();
    // The timer starts from zero so that the first loss falls in the first physics step and the
    // later waits can be counted from there.
    barrier->burningTimer = 0.0f;
    barrier->SetFire();
    driver->Frames(2);  // at least one physics step
    EXPECT_EQ(barrier->currentHp, 990);
    EXPECT_EQ(mapView->Count("ShowJumpText"), 1);
    // These 0.9 seconds end before the next loss is due. The 0.2 after them take the total to
    // about 1.1 seconds, enough for one more loss (980) but not for two.
    driver->Frames(Frames(0.9));
    EXPECT_EQ(barrier->currentHp, 990);
    driver->Frames(Frames(0.2));
    EXPECT_EQ(barrier->currentHp, 980);
    // Without invincibility, 2.1 more seconds would cost at least another 20 points. Only the
    // damage is blocked: the fire itself keeps burning, as the `isBurning` check shows.
    barrier->EnterInvincible();
    driver->Frames(Frames(2.1));
    EXPECT_EQ(barrier->currentHp, 980);
    EXPECT_TRUE(barrier->isBurning);
    // Switching the object off and on puts the fire out.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_FALSE(barrier->isBurning);
}

TEST_F(MapObjectTest, ContainerTemplatesKeepTheirPictureWhateverTheirHitPoints) {
    auto* pools = ObjectPoolManager::Instance();
    auto* config = DataConfigManager::Instance();
    for (const auto& kind : config->containerConfigs) {
        engine::GameObject* obj = pools->GetContainer(kind.templateName);
        ASSERT_TRUE(obj) << kind.templateName;
        auto* barrier = obj->GetComponent<BarrierBase>();
        auto* entity = obj->GetComponent<ContainerEntity>();
        // The later steps dereference these components, so a template lacking one ends the test
        // here, with its name in the message.
        ASSERT_TRUE(barrier && entity && obj->GetComponentInChildren<SearchArea>()) << kind.templateName;
        ContainerData data;
        data.containerConfigId = kind.containerId;
        // Quality 3 selects the picture named 蓝 in the template's own folder, which the path check
        // below relies on.
        data.quality = 3;
        entity->Init(data);
        barrier->Init();
        // Read after both `Init` calls, so this is the picture the container really starts with
        // and the one it must still have after the hit.
        std::string picture = obj->GetComponent<engine::SpriteRenderer>()->spritePath;
        EXPECT_EQ(picture, "Sprites/容器/" + kind.templateName + "/蓝");
        // The same 600 points of damage switch the raid's barrier to its damaged picture in the
        // first test. A container has to keep the picture of its quality.
        barrier->TakeDamage(Hit(600));
        EXPECT_EQ(obj->GetComponent<engine::SpriteRenderer>()->spritePath, picture) << kind.templateName;
        pools->ReturnContainer(obj);
    }
}

TEST_F(MapObjectTest, TheSceneHasTwoExitsClearOfTheSpawnAndOfEverySearchArea) {
    ASSERT_EQ(map->exitGameObjectList.size(), 2u);
    ASSERT_EQ(map->exitTypeList.size(), 2u);
    float half = raidArea::exitZoneSize / 2.0f;
    // The search area's reach around a container.
    auto* pools = ObjectPoolManager::Instance();
    engine::GameObject* sample = pools->GetContainer("抽屉柜");
    // The radius is read from a real container's collider, so the margin follows the template if
    // its search area is resized.
    float reach = sample->GetComponentInChildren<SearchArea>()->GetComponent<engine::Collider2D>()->radius;
    // Exit indexes start at 1 while the list starts at 0, hence the `i - 1` below.
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(Exit(i).exitIndex, i);
        engine::Vector3 at = map->exitGameObjectList[static_cast<size_t>(i - 1)]->transform()->position();
        // Treats the exit as an axis-aligned square grown by `margin` on each side. A point
        // exactly on the edge counts as outside. For a round search area this is slightly stricter
        // than needed at the corners, so a pass there still means no overlap.
        auto inside = [&](engine::Vector2 p, float margin) {
            return std::abs(p.x - at.x) < half + margin && std::abs(p.y - at.y) < half + margin;
        };
        // The spawn is a single point and needs no margin. The container points below use `reach`,
        // because their whole search circle has to stay out of the exit.
        EXPECT_FALSE(inside({-16.0f, -2.2f}, 0.0f));
        for (const auto& layout : LevelLayout::ContainerLayouts())
            for (const auto& point : layout) EXPECT_FALSE(inside(point, reach)) << point.x << "," << point.y;
    }
}

TEST_F(MapObjectTest, TheContainerWallIsNoPathObstacle) {
    engine::GameObject* wall = map->containerWall.Get();
    // The wall has to be active before `Scan`, or the graph would be built without it and the
    // walkable checks would prove nothing.
    wall->SetActive(true);
    engine::PathService* paths = (&engine::Scene::Current()->Service<engine::PathService>());
    paths->Scan();
    const auto& graph = paths->Graphs()[0];
    // The graph must span x from -20 to 20, its right edge being the origin plus width times node
    // size.
    EXPECT_FLOAT_EQ(graph.Origin().x, -20.0f);
    EXPECT_FLOAT_EQ(graph.Origin().x + graph.Width() * graph.NodeSize(), 20.0f);
    // Samples nine points along the wall's own x, from -4 to 4. Steps of 1.0 are exact in floating
    // point, so the last point is reached.
    for (float y = -4.0f; y <= 4.0f; y += 1.0f)
        EXPECT_TRUE(graph.IsWalkable(graph.NodeAt({wall->transform()->position().x, y}))) << y;
}

// Base for the search tests: each one starts in a running normal raid with `container` and
// `entity` set to the first container of the map's list.
class SearchTest : public MapFixture {
  protected:
    engine::GameObject* container = nullptr;
    ContainerEntity* entity = nullptr;

    void SetUp() override {
        MapFixture::SetUp();
        StartRaid(WarType::normal, false);
        // `front()` on an empty list is undefined. A fatal failure in `SetUp` also makes the
        // framework skip the test body, so no test runs with null pointers.
        ASSERT_FALSE(map->containerList.empty());
        container = map->containerList.front().Get();
        entity = container->GetComponent<ContainerEntity>();
    }
    // Puts the role straight onto the container's centre, then runs two frames, which include at
    // least one physics step, so that the search area can notice the overlap.
    void WalkToContainer(engine::GameObject* role) {
        role->transform()->SetPosition(container->transform()->position());
        driver->Frames(2);
    }
};

TEST_F(SearchTest, ThePlayerGetsASearchButtonThatOpensTheSearch) {
    WalkToContainer(Player());
    ASSERT_EQ(mapView->ActiveSearchBtns().size(), 1u);
    // The click is what starts the search. It marks the container searched, stores its config id
    // as the current search and opens the panel, with each view call made exactly once.
    ASSERT_TRUE(mapView->ClickSearchBtn());
    EXPECT_TRUE(entity->containerData.isSearched);
    EXPECT_EQ(game->search.searchingContainerId, entity->containerData.containerConfigId);
    EXPECT_EQ(mapView->Count("ShowSearchPanel"), 1);
    EXPECT_EQ(mapView->Count("StartSearchContainer"), 1);
    EXPECT_TRUE(entity->searchedObj->activeSelf());
    LeaveExit();
    EXPECT_TRUE(mapView->ActiveSearchBtns().empty());
}

TEST_F(SearchTest, TheSearchButtonGoesAwayWhenTheContainerGoesOrTheRaidLeavesBattle) {
    WalkToContainer(Player());
    ASSERT_EQ(mapView->ActiveSearchBtns().size(), 1u);
    // No frame runs between this and the check, so switching the container off must withdraw the
    // button at once and not at the next physics step.
    container->SetActive(false);
    EXPECT_TRUE(mapView->ActiveSearchBtns().empty());
    container->SetActive(true);

    // A different container gives the player a fresh button, so the second half tests the change
    // of game state on its own.
    engine::GameObject* other = map->containerList.back().Get();
    Player()->transform()->SetPosition(other->transform()->position());
    driver->Frames(2);
    ASSERT_EQ(mapView->ActiveSearchBtns().size(), 1u);
    game->Fail();
    // Unlike the switched-off container, the end of the battle is given one frame before the
    // button has to be gone.
    driver->Frames(1);
    EXPECT_TRUE(mapView->ActiveSearchBtns().empty());
}

TEST_F(SearchTest, ASearchIsRefusedOutsideBattleAndTheTrainingRoom) {
    game->EnterNextGameState(GameState::mainMenu);
    game->StartSearchContainer(Player(), entity->containerData);
    EXPECT_FALSE(entity->containerData.isSearched);
    EXPECT_EQ(mapView->Count("ShowSearchPanel"), 0);
}

// Levels built without their enemies, so none shoots the teammate out of its search and no cleared
// level opens the containers.
class CalmSearchTest : public SearchTest {
  protected:
    // The flag must be set before the base `SetUp`, because that call starts the raid and with it
    // builds the levels.
    void SetUp() override {
        isLevelsWithoutEnemies = true;
        SearchTest::SetUp();
    }
};

TEST_F(CalmSearchTest, TheTeammateSearchesOneContainerTakingAnItemEveryOneAndAHalfSeconds) {
    // A fresh grid, so the size check at the end counts items from this search only.
    GameDataStorage::Instance()->teammateBackpackItemGridEntity = std::make_shared<ItemGridEntity>(4, 7);
    // Counted before the teammate arrives, as the later checks measure progress against the full
    // content.
    int items = static_cast<int>(entity->containerData.outputItemGridEntity->itemStoreDatas.size());
    WalkToContainer(Teammate());
    EXPECT_TRUE(entity->containerData.isSearched);
    EXPECT_TRUE(game->search.isTeammateSearchedContainer);
    // Compares addresses: the search state points at the container's own data, so items taken
    // during the search are seen in `entity` as well.
    EXPECT_EQ(game->search.teammateSearchingContainerData, &entity->containerData);
    // The player is told the teammate is at it.
    WalkToContainer(Player());
    mapView->ClickSearchBtn();
    EXPECT_EQ(RaidView().tips.back(), "队友正在搜索此容器");
    EXPECT_EQ(mapView->Count("ShowSearchPanel"), 0);
    // One item's time plus a frame of slack, so exactly one item has been searched.
    driver->Frames(Frames(1.5) + 1);
    EXPECT_EQ(entity->containerData.outputItemGridEntity->GetUnSearchedItemCount(), items - 1);
    // Enough time for the whole content, even though one item is already done. With three items
    // this waits 4.5 seconds for the two left. The finished search then clears its pointer.
    driver->Frames(Frames(1.5) * items);
    EXPECT_EQ(game->search.teammateSearchingContainerData, nullptr);
    EXPECT_GE(GameDataStorage::Instance()->teammateBackpackItemGridEntity->itemStoreDatas.size(), 1u);

    // A second map container on the same level is left alone.
    engine::GameObject* other = map->containerList.back().Get();
    // With only one container, front and back would be the same object, already searched, and the
    // last check would fail for the wrong reason.
    ASSERT_NE(other, container);
    Teammate()->transform()->SetPosition(other->transform()->position());
    driver->Frames(2);
    EXPECT_FALSE(other->GetComponent<ContainerEntity>()->containerData.isSearched);
}

TEST_F(SearchTest, AnEncounterMakesMapContainersVulnerableAndStopsTheSearch) {
    engine::ScopedRandom random;
    // Queues 0, the lowest unit roll, so that the encounter chance is met. The grace time has to
    // be ended as well before the search can meet enemies.
    random->PushUnit(0.0f);
    map->encounterRoll.EndGraceTime();
    WalkToContainer(Player());
    mapView->ClickSearchBtn();
    size_t enemiesBefore = Enemies().size();
    // Called directly with one second instead of running frames, so the encounter is rolled at a
    // known moment and the enemy count has no other frames to change in.
    game->Searching(1.0f);
    EXPECT_TRUE(map->IsInEncounter());
    EXPECT_TRUE(map->encounterRoll.isAlreadyEncounterEnemy());
    EXPECT_EQ(RaidView().tips.back(), "遭遇战！");
    EXPECT_EQ(mapView->Count("StopSearchAnimation"), 1);
    EXPECT_EQ(mapView->Count("ExitBackpackPanel"), 1);
    // The battle sent the encounter's two enemies.
    EXPECT_EQ(Enemies().size(), enemiesBefore + 2);
    for (const auto& ref : map->containerList) {
        int kind = ref->GetComponent<ContainerEntity>()->containerData.containerConfigId;
        // Container ids below `roleLootBoxContainerId` lose their invincibility in the encounter,
        // while that id and higher ones keep it.
        EXPECT_EQ(ref->GetComponent<BarrierBase>()->isvincible,
                  kind >= ContainerConfig::roleLootBoxContainerId);
    }
    // One encounter a level.
    random->PushUnit(0.0f);
    game->Searching(1.0f);
    EXPECT_EQ(Enemies().size(), enemiesBefore + 2);
}

TEST(GridLayout2D, CentresRowsOfChildrenOnTheGrid) {
    struct Case {
        int children;
        std::vector<engine::Vector2> expected;
    };
    // Cells are 1.2 apart in four columns, so x is (column - 1.5) * 1.2, and a short row still
    // starts at -1.8. Six children are centred as two rows, at 0.6 and -0.6. Five are centred as
    // one row, which puts the first at 0 and the overflow at -1.2.
    const std::vector<Case> cases{
        {3, {{-1.8f, 0.0f}, {-0.6f, 0.0f}, {0.6f, 0.0f}}},
        {6, {{-1.8f, 0.6f}, {-0.6f, 0.6f}, {0.6f, 0.6f}, {1.8f, 0.6f}, {-1.8f, -0.6f}, {-0.6f, -0.6f}}},
        {5, {{-1.8f, 0.0f}, {-0.6f, 0.0f}, {0.6f, 0.0f}, {1.8f, 0.0f}, {-1.8f, -1.2f}}},
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        engine::GameObject* root = scene.CreateObject("Shelf");
        auto* layout = root->AddComponent<GridLayout2D>();
        for (int i = 0; i < c.children; ++i) scene.CreateObject("Item", root->transform());
        // The inactive child must not count. If it did, five children would be laid out as six and
        // the first row would move from 0 up to 0.6.
        scene.CreateObject("Hidden", root->transform())->SetActive(false);
        layout->ArrangeChildren();
        for (int i = 0; i < c.children; ++i) {
            engine::Vector3 at = root->transform()->Children()[static_cast<size_t>(i)]->localPosition();
            EXPECT_NEAR(at.x, c.expected[static_cast<size_t>(i)].x, 1e-5f) << c.children << " #" << i;
            EXPECT_NEAR(at.y, c.expected[static_cast<size_t>(i)].y, 1e-5f) << c.children << " #" << i;
        }
    }
}

TEST(SortingLayerChecker, PutsRolesInFrontBelowTheLineAndDropsInactiveOnes) {
    engine::Scene scene;
    engine::GameObject* object = scene.CreateObject("Barrier");
    engine::GameObject* area = scene.CreateObject("SortingArea", object->transform());
    auto* checker = area->AddComponent<SortingLayerChecker>();
    // The dividing height differs by side, so a role at y 0 is below the line on the left and
    // above it on the right.
    checker->leftY = 0.2f;
    checker->rightY = -0.2f;
    checker->sortingOrder = 5;
    engine::GameObject* role = scene.CreateObject("Role");
    role->tag = "Player";
    auto* picture = role->AddComponent<engine::SpriteRenderer>();
    auto* body = engine::Collider2D::AddCircle(*role, 0.3f, false);
    auto* feet = engine::Collider2D::AddCircle(*role, 0.2f, false);
    checker->OnTriggerEnter2D(*body);
    checker->OnTriggerEnter2D(*feet);
    // Entries are kept per collider, not per role. When the feet leave, the role stays listed
    // because its body is still inside.
    EXPECT_EQ(checker->checkingGameObjects.size(), 2u);
    checker->OnTriggerExit2D(*feet);
    EXPECT_EQ(checker->checkingGameObjects.size(), 1u);
    role->transform()->SetPosition({-1.0f, 0.0f, 0.0f});  // left, below 0.2
    checker->Check();
    // In front means one above the checker's order, 5 + 1. Behind the line it becomes 5 - 1, as
    // checked below.
    EXPECT_EQ(picture->sortingOrder, 6);
    role->transform()->SetPosition({1.0f, 0.0f, 0.0f});  // right, above -0.2
    checker->Check();
    EXPECT_EQ(picture->sortingOrder, 4);
    // No exit event is sent for the switched-off role, so `Check` itself has to drop the entry.
    role->SetActive(false);
    checker->Check();
    EXPECT_TRUE(checker->checkingGameObjects.empty());
}

}  // namespace
}  // namespace mapTest
