// The exit zones as the player meets them: stand in one, leave early, stand during an encounter, and
// an encounter that ends mid-stay.
#include "MapFixture.h"

namespace mapTest {
namespace {

class StayZoneTest : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        StartRaid();
        map->exitTypeList = {ExitType::nextLevel, ExitType::evacuationPoint};
        Exit(1).exitType = ExitType::nextLevel;
        Exit(2).exitType = ExitType::evacuationPoint;
    }
};

TEST_F(StayZoneTest, ThreeSecondsInANextLevelExitStartExactlyOneTransfer) {
    StandAtExit(1);
    EXPECT_TRUE(Exit(1).isStaying);
    EXPECT_TRUE(mapView->isProgressBarShown);
    EXPECT_EQ(mapView->progressText, "进入下一关");
    driver->Frames(Frames(2.8));
    EXPECT_EQ(map->transferringMapId, 0);
    driver->Frames(Frames(0.3));
    EXPECT_NE(map->transferringMapId, 0);
    EXPECT_FALSE(mapView->isProgressBarShown);
    driver->Frames(Frames(4.0));
    EXPECT_EQ(mapView->Count("PlayCutToAnimation"), 1);
    EXPECT_EQ(map->levelIndex, 2);
    // The new level put the player back at the spawn, out of the zone.
    EXPECT_FALSE(Exit(1).isStaying);
}

TEST_F(StayZoneTest, LeavingEarlyStartsTheCountAgain) {
    StandAtExit(1);
    driver->Frames(Frames(2.9) - 1);
    LeaveExit();
    EXPECT_FALSE(Exit(1).isStaying);
    EXPECT_FLOAT_EQ(Exit(1).stayTime, 0.0f);
    EXPECT_FALSE(mapView->isProgressBarShown);
    StandAtExit(1);
    driver->Frames(Frames(2.5));
    EXPECT_EQ(map->transferringMapId, 0);
    EXPECT_LT(Exit(1).stayTime, 3.0f);
}

TEST_F(StayZoneTest, AnEncounterMakesEveryExitWaitFifteenSeconds) {
    map->SetIsInEncounter(true);
    StandAtExit(2);
    EXPECT_EQ(mapView->progressText, "15s后撤离");
    EXPECT_FLOAT_EQ(mapView->progressMaxValue, 15.0f);
    driver->Frames(Frames(14.5));
    EXPECT_EQ(game->gameState(), GameState::battle);
    driver->Frames(Frames(0.6));
    EXPECT_EQ(game->gameState(), GameState::settlement);
    EXPECT_FLOAT_EQ(Exit(1).TargetStayTime(), 15.0f);
}

TEST_F(StayZoneTest, AnEvacuationExitOutsideAnEncounterCountsThreeSeconds) {
    StandAtExit(2);
    EXPECT_EQ(mapView->progressText, "3s后撤离");
    driver->Frames(Frames(3.1));
    EXPECT_EQ(game->gameState(), GameState::settlement);
}

TEST_F(StayZoneTest, AnEncounterEndingMidStayStillCompletesTheStay) {
    map->SetIsInEncounter(true);
    StandAtExit(1);
    driver->Frames(Frames(5.0));
    EXPECT_EQ(map->transferringMapId, 0);
    // The last enemy falls: the target drops to 3 s below the 5 s already stood.
    map->SetIsInEncounter(false);
    driver->Frames(1);
    EXPECT_NE(map->transferringMapId, 0);
    EXPECT_FALSE(mapView->isProgressBarShown);
}

}  // namespace
}  // namespace mapTest
