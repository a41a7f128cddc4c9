// The level builder on the game scene: what a level holds, the transfer and its real-time waits while
// the game is paused, the painkiller question and the span of its relief, destroyed barriers, and the
// template that cannot be had.
#include "Map/LevelLayout.h"
#include "MapFixture.h"
#include "View/WarFogRenderer.h"
#include "engine/core/Random.h"
#include "engine/nav/PathService.h"

namespace mapTest {
namespace {

using MapManagerTest = MapFixture;

// Starts a secret raid with a teammate. The fifty reliefs StartRaid grants by default keep the
// painkiller question shut, so the level can be inspected as built.
TEST_F(MapManagerTest, TheFirstLevelOfARaidHoldsItsContainersBarriersExitsAndRoles) {
    StartRaid(WarType::secret, false);
    EXPECT_EQ(map->levelIndex, 1);
    EXPECT_EQ(map->currentMapId, GameManager::firstMapId);
    EXPECT_FLOAT_EQ(map->encounterRoll.willNotEncounterTimer(), 3.0f);
    EXPECT_FLOAT_EQ(map->encounterRoll.encounterTimer(), 0.0f);
    EXPECT_EQ(map->mapSpriteRenderer->spritePath, "Map/城郊入口");
    EXPECT_EQ(map->outerWallSpriteRenderer->spritePath, "Map/城郊入口外墙");
    const LevelConfig* level = map->GetCurrentLevelConfig();
    ASSERT_TRUE(level);
    // At most three containers are placed; a level record that lists fewer container levels gets
    // only that many.
    EXPECT_EQ(map->containerList.size(), std::min<size_t>(3, level->containerLevelList.size()));
    for (const auto& ref : map->containerList) {
        auto* barrier = ref->GetComponent<BarrierBase>();
        auto* entity = ref->GetComponent<ContainerEntity>();
        ASSERT_TRUE(barrier && entity);
        // A container starts out invincible despite its hit points, so damage does nothing to it
        // until ExitInvincible is called.
        EXPECT_TRUE(barrier->isvincible);
        EXPECT_EQ(barrier->currentHp, 1000);
        EXPECT_GE(entity->containerData.outputItemGridEntity->itemStoreDatas.size(), 1u);
        EXPECT_FALSE(entity->containerData.isSearched);
    }
    EXPECT_GE(map->barrierList.size(), 3u);
    EXPECT_LE(map->barrierList.size(), 5u);
    EXPECT_TRUE(map->containerWall->activeSelf());
    EXPECT_EQ(Player()->transform()->position().x, -16.0f);
    EXPECT_FLOAT_EQ(Player()->transform()->position().y, -2.2f);
    EXPECT_TRUE(Teammate()->activeSelf());
    EXPECT_FLOAT_EQ(Teammate()->transform()->position().y, -1.2f);
    EXPECT_TRUE(map->isExistTeammateWhileEnterMap);
    // The battle was asked for the level's enemies.
    ASSERT_FALSE(RecordEnemyLevels().empty());
    // Both lists are sorted, so spawn order does not matter, and the assertion above keeps two
    // empty lists from passing as equal.
    EXPECT_EQ(EnemyLevels(), RecordEnemyLevels());
}

TEST_F(MapManagerTest, TheTransferWaitsInRealTimeWhileTheGameIsPaused) {
    StartRaid();
    // Overwrites the exit types so the outcome does not depend on the level. Exits are numbered
    // from 1, so exit 1 reads entry 0.
    map->exitTypeList = {ExitType::nextLevel, ExitType::nextLevel};
    int painBefore = game->relievePainCount();
    map->TransferToNextMap(1);
    // The relief is spent when the transfer begins, before the next level exists. The count is
    // compared with its earlier value, not a fixed number.
    EXPECT_EQ(game->relievePainCount(), painBefore - 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(mapView->Count("PlayCutToAnimation"), 1);
    EXPECT_NE(map->transferringMapId, 0);
    // At 60 frames a second this runs 58 frames, just short of the one-second wait. The three
    // frames after it bring the total to 61, and the next level is built while the time scale is
    // still 0.
    driver->Frames(Frames(1.0) - 2);
    EXPECT_EQ(map->levelIndex, 1);
    driver->Frames(3);
    EXPECT_EQ(map->levelIndex, 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken after the build but while the game is still paused, so a later rise can only come from
    // the delayed rescan.
    uint32_t scans = (&engine::Scene::Current()->Service<engine::PathService>())->Graphs()[0].ScanCount();
    // A second wait of 1.5 s follows the build: 91 more frames, all counted in real time, since
    // game time stands still until the resume.
    driver->Frames(Frames(1.5) + 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(map->transferringMapId, 0);
    // The rescan waits 0.1 s of game time, so it comes only after the resume.
    EXPECT_EQ((&engine::Scene::Current()->Service<engine::PathService>())->Graphs()[0].ScanCount(), scans);
    // Eight frames are about 0.13 s of game time, enough to pass the 0.1 s delay.
    driver->Frames(8);
    EXPECT_GT((&engine::Scene::Current()->Service<engine::PathService>())->Graphs()[0].ScanCount(), scans);
}

TEST_F(MapManagerTest, AnEvacuationExitEndsTheRaidAndAnEncounterLeavesTheTeammateBehind) {
    StartRaid(WarType::normal, false);
    // Only exit 2 evacuates, so reaching settlement also shows that the exit number picks its own
    // entry of the list.
    map->exitTypeList = {ExitType::nextLevel, ExitType::evacuationPoint};
    // The teammate is alive here; the encounter flag alone makes the transfer leave it behind.
    map->SetIsInEncounter(true);
    map->TransferToNextMap(2);
    EXPECT_EQ(game->gameState(), GameState::settlement);
    EXPECT_TRUE(game->isSucceedEvacuate());
    EXPECT_FALSE(Teammate()->activeSelf());
}

TEST_F(MapManagerTest, ADownedTeammateStaysBehindWhenTheNextLevelIsBuilt) {
    StartRaid(WarType::normal, false);
    Teammate()->GetComponent<RoleProperty>()->currentHp = 0;
    // Calling SetMap directly builds the next level at once, without the pause and waits of a
    // transfer. The teammate's zero hit points are read during that build.
    map->SetMap(1);
    EXPECT_FALSE(Teammate()->activeSelf());
    EXPECT_FALSE(map->isExistTeammateWhileEnterMap);
}

class PainkillerTest : public MapFixture {
  protected:
    // Puts the first painkiller of the item table into the bullet carrier with the given number of
    // uses. The grid needs a free place for it, so the caller empties it first. A fatal assertion
    // in here ends only this helper; the calling test runs on.
    void CarryPainkillers(int uses) {
        auto* config = DataConfigManager::Instance();
        for (const auto& item : config->itemConfigs) {
            // The correlation id is looked up as a prop only for items of the prop type; other
            // items give null and are skipped.
            const PropConfig* prop =
                item.itemType == ItemType::道具 ? config->GetPropConfig(item.correlationId) : nullptr;
            if (!prop || prop->propType != PropType::止痛药) continue;
            auto data = ItemEntityData::GetItemOriginalEntityData(item.itemId);
            // Durability holds the uses left. The maximum is raised along with it when needed, so
            // the uses never exceed it.
            data->durability = uses;
            data->maxDurability = std::max(data->maxDurability, uses);
            ASSERT_TRUE(
                GameDataStorage::Instance()->bulletCarrierItemGridEntity->TryAddItem(item.itemId, data));
            return;
        }
        FAIL() << "no painkiller in the item table";
    }
};

TEST_F(PainkillerTest, ARaidAsksOnItsFirstLevelAndALockedConfirmDoesNothing) {
    // With both grids emptied and no relief granted, the question opens with nothing to use, which
    // is what locks its confirm button.
    GameDataStorage::Instance()->bulletCarrierItemGridEntity->RemoveAllItem();
    GameDataStorage::Instance()->safeBoxItemGridEntity->RemoveAllItem();
    StartRaid(WarType::normal, true, 0);
    ASSERT_TRUE(mapView->confirmDialog);
    EXPECT_EQ(mapView->confirmDialog->title, "是否使用止疼药");
    EXPECT_NE(mapView->confirmDialog->description.find("剩余止疼次数：0。"), std::string::npos);
    EXPECT_TRUE(mapView->confirmDialog->confirm.isShowLockIcon);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A locked confirm must neither close the dialog nor resume time; only cancel does both, and
    // it grants no relief.
    mapView->ClickConfirmBtn();
    EXPECT_TRUE(mapView->confirmDialog);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    mapView->ClickCancelBtn();
    EXPECT_FALSE(mapView->confirmDialog);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PlayerProperty().isRelievePain);
    EXPECT_EQ(game->relievePainCount(), 0);
}

TEST_F(PainkillerTest, APainkillerCoversTheCurrentLevelOnly) {
    GameDataStorage::Instance()->bulletCarrierItemGridEntity->RemoveAllItem();
    CarryPainkillers(2);
    StartRaid(WarType::normal, true, 0);
    ASSERT_TRUE(mapView->confirmDialog);
    EXPECT_FALSE(mapView->confirmDialog->confirm.isShowLockIcon);
    mapView->ClickConfirmBtn();
    // Confirming moves one use from the item to the raid's counter: the item goes from 2 to 1 and
    // the counter from 0 to 1.
    EXPECT_EQ(game->relievePainCount(), 1);
    EXPECT_TRUE(PlayerProperty().isRelievePain);
    EXPECT_EQ(GameDataStorage::Instance()->bulletCarrierItemGridEntity->GetRelievePainCount(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    map->exitTypeList = {ExitType::nextLevel, ExitType::nextLevel};
    map->TransferToNextMap(1);
    // 72 frames pass the one-second wait, so level 2 has been built. The transfer has already
    // spent the single relief, so the question opens again, even though the item still has a use
    // left.
    driver->Frames(Frames(1.2));
    EXPECT_TRUE(mapView->confirmDialog);
}

TEST_F(PainkillerTest, TheExtraButtonRelievesFiveLevels) {
    StartRaid(WarType::normal, true, 0);
    ASSERT_TRUE(mapView->confirmDialog);
    mapView->ClickAdBtn();
    EXPECT_FALSE(mapView->confirmDialog);
    EXPECT_EQ(game->relievePainCount(), 5);
    EXPECT_TRUE(PlayerProperty().isRelievePain);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Five reliefs cover the current level and the next four. Each transfer spends one, leaving 4,
    // 3, 2 and 1 on levels 2 to 5; the fifth transfer leaves 0, so the question returns on level
    // 6.
    for (int level = 2; level <= 6; ++level) {
        map->exitTypeList = {ExitType::nextLevel, ExitType::nextLevel};
        map->TransferToNextMap(1);
        // 2.6 s outlasts both waits, 1 s before the build and 1.5 s after it, so each transfer has
        // finished before the next one starts.
        driver->Frames(Frames(2.6));
        EXPECT_EQ(map->levelIndex, level);
        EXPECT_EQ(mapView->confirmDialog.has_value(), level == 6) << level;
    }
}

TEST_F(PainkillerTest, TheTransferDoesNotResumeTheGameBehindAnOpenQuestion) {
    // The single relief is spent by the transfer, so the question opens on level 2 while the
    // transfer's second wait is still running.
    StartRaid(WarType::normal, true, 1);
    map->exitTypeList = {ExitType::nextLevel, ExitType::nextLevel};
    map->TransferToNextMap(1);
    // 152 frames take the transfer past its end. Its map id is cleared, yet time stays stopped,
    // because resuming now belongs to the answer to the question.
    driver->Frames(Frames(2.5) + 2);
    ASSERT_TRUE(mapView->confirmDialog);
    EXPECT_EQ(map->transferringMapId, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    mapView->ClickCancelBtn();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MapManagerTest, ADestroyedBarrierOrContainerLeavesTheLevelAndTheGraphIsRescanned) {
    StartRaid();
    driver->Frames(10);  // the level's first rescan
    ASSERT_FALSE(map->barrierList.empty());
    // The pointer is taken before the hit because the list entry goes away. The object itself is
    // only deactivated, so it can still be examined afterwards.
    engine::GameObject* barrier = map->barrierList.front().Get();
    size_t barriers = map->barrierList.size();
    const auto& graph = (&engine::Scene::Current()->Service<engine::PathService>())->Graphs()[0];
    // The node is looked up while the barrier stands, so the same cell can be checked before and
    // after its destruction.
    int cell = graph.NodeAt({barrier->transform()->position().x, barrier->transform()->position().y});
    EXPECT_FALSE(graph.IsWalkable(cell));
    AttackInfo hit;
    hit.bodyAttack = 1000;
    DamageResult result = barrier->GetComponent<BarrierBase>()->TakeDamage(hit);
    EXPECT_TRUE(result.isKill);
    EXPECT_EQ(map->barrierList.size(), barriers - 1);
    EXPECT_FALSE(barrier->activeSelf());
    // No frame is run after the hit, so the graph must already be updated when TakeDamage returns,
    // unlike the delayed rescan after a level build.
    EXPECT_TRUE(graph.IsWalkable(cell));

    ASSERT_FALSE(map->containerList.empty());
    engine::GameObject* container = map->containerList.front().Get();
    auto* box = container->GetComponent<BarrierBase>();
    // The hit that destroyed the barrier takes nothing from an invincible container; once
    // ExitInvincible has been called, the same hit destroys it.
    EXPECT_EQ(box->TakeDamage(hit).hpDelta, 0);
    box->ExitInvincible();
    box->TakeDamage(hit);
    EXPECT_FALSE(container->activeSelf());
    // Other containers may remain in the level, so the list is searched for this one instead of
    // being expected empty.
    EXPECT_EQ(std::count(map->containerList.begin(), map->containerList.end(), container), 0);
}

TEST_F(MapManagerTest, ATemplateThatCannotBeHadSkipsItsPointAndTheLevelIsStillBuilt) {
    StartRaid();
    auto* config = DataConfigManager::Instance();
    // Every container kind of the map leads to a template nobody registered.
    for (auto& kind : config->containerConfigs) kind.templateName = "不存在的容器";
    // Each enemy is remembered by address and generation, since an object can be used again for a
    // later enemy at the same address.
    std::vector<std::pair<engine::GameObject*, uint32_t>> firstLevelEnemies;
    for (engine::GameObject* enemy : Enemies()) firstLevelEnemies.emplace_back(enemy, enemy->generation());
    ASSERT_FALSE(firstLevelEnemies.empty());
    // Installed after the first level is built, so only the rebuild draws from the scripted
    // source.
    engine::ScopedRandom random;
    map->SetMap(1);
    EXPECT_EQ(map->levelIndex, 2);
    EXPECT_TRUE(map->containerList.empty());
    EXPECT_GE(map->barrierList.size(), 3u);
    // The battle was asked for this level's enemies too: the first level's are gone.
    EXPECT_EQ(EnemyLevels(), RecordEnemyLevels());
    // A shared address is allowed; only the same address with the same generation would mean that
    // an enemy of the first level lived on.
    for (engine::GameObject* enemy : Enemies())
        for (const auto& [earlier, generation] : firstLevelEnemies)
            EXPECT_FALSE(enemy == earlier && enemy->generation() == generation);
    EXPECT_FLOAT_EQ(Player()->transform()->position().x, -16.0f);
}

TEST_F(MapManagerTest, AMissingMapRecordChangesNothing) {
    StartRaid();
    size_t barriers = map->barrierList.size();
    // No map has this id. The level index and barriers must stay as they were, so the record has
    // to be found before the current level is touched.
    map->SetMap(999);
    EXPECT_EQ(map->levelIndex, 1);
    EXPECT_EQ(map->barrierList.size(), barriers);
}

TEST_F(MapManagerTest, TheForcedLevelOfANormalRaidShowsOnlyEvacuationIcons) {
    StartRaid();
    // Set one below the forced level because SetMap advances the index by one as it builds.
    map->levelIndex = LevelLayout::forcedEvacuationLevelNormal - 1;
    map->SetMap(1);
    for (int i = 1; i <= 2; ++i) {
        engine::GameObject* exit = map->exitGameObjectList[static_cast<size_t>(i - 1)].Get();
        EXPECT_TRUE(exit->Find("撤离点图标")->activeSelf());
        EXPECT_FALSE(exit->Find("骷髅头图标")->activeSelf());
        EXPECT_EQ(Exit(i).exitType, ExitType::evacuationPoint);
    }
}

TEST_F(MapManagerTest, TheFlashFogIsBoundToItsTargetAndTheBarsAreTold) {
    StartRaid();
    int told = 0;
    struct Listener {};
    // The listener's address and the tag together identify the subscription, so Remove must be
    // given the same pair. The callback refers to a local counter and must not outlive this test.
    Listener listener;
    GameEventBus::OnWarFoging.Add(&listener, "count",
                                  [&](engine::GameObject*, float, engine::Vector3, float) { ++told; });
    game->FlashBomb();
    GameEventBus::OnWarFoging.Remove(&listener, "count");
    engine::GameObject* fog = map->warFogRenderer.Get();
    ASSERT_TRUE(fog && fog->activeSelf());
    auto* renderer = fog->GetComponent<WarFogRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->bindTarget.Get(), Player());
    // No frame has run since the flash, so the timer still holds its full three seconds.
    EXPECT_FLOAT_EQ(renderer->timer, 3.0f);
    EXPECT_FLOAT_EQ(renderer->radius, 5.0f);
    EXPECT_EQ(told, 1);
    // The fog hides itself once its time is up.
    driver->Frames(Frames(3.2));
    // 192 frames are 3.2 s, a little more than the timer's three.
    EXPECT_FALSE(fog->activeSelf());
}

}  // namespace
}  // namespace mapTest
