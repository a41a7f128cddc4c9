// The game controller: start-up order, states with their entry and exit actions, the login hand-over,
// raid start, death, revive and evacuation with their scoring, the bullet bill, healing and repair, and
// what it does on the save's and the inventory's news.
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/LootGenerator.h"
#include "GameManagerFixture.h"
#include "Raid/GameStateDump.h"
#include "Tools/Frame/AddService.h"
#include "engine/core/Random.h"
#include "engine/io/Prefs.h"

using namespace gameTest;

namespace {

// Plays the game controller through whole situations, from start-up and login to raid, death,
// revive, evacuation, shooting and repair. A test steers the controller directly or runs frames
// through the driver, then reads the outcome from the calls recorded on the view and the role,
// from the save, and from the role's properties. State carries on within a test, so the tests that
// loop over cases go back to the main menu before they start the next raid. Numbers noted before a
// step serve as the baseline for what that step may change.
bool CallsInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted) {
    auto it = calls.begin();
    for (const auto& call : wanted) {
        // The search goes on from the last match, so other calls may lie in between: A, B, C
        // satisfies A, C but not C, A.
        it = std::find(it, calls.end(), call);
        if (it == calls.end()) return false;
        // Moving past the match means that a name wanted twice needs two separate calls.
        ++it;
    }
    return true;
}

}  // namespace

// ---- start-up ----

TEST_F(GameManagerFixture, StartUpEndsInLoginWithTablesAndSavesLoaded) {
    EXPECT_EQ(game->gameState(), GameState::login);
    EXPECT_EQ(view->Count("ShowLoginPanel"), 1);
    EXPECT_FALSE(Config().itemConfigs.empty());
    EXPECT_TRUE(std::filesystem::exists(harness.Folder()));
    EXPECT_EQ(driver->State()["game"]["state"], "login");
}

// Starts the game with two services left out, so that a test can add them one by one and see how
// far start-up gets each time.
class GameManagerStartupOrderTest : public GameManagerFixture {
  protected:
    void SetUp() override {
        // Both flags have to be set before Start(), and the base SetUp is not called because this
        // override does the starting.
        isWithoutBattleManager = true;
        isWithoutItemEntityManager = true;
        Start();
    }
};

TEST_F(GameManagerStartupOrderTest, WaitsForEachServiceInTurn) {
    // The load steps before the battle service ran; the login waits for the rest.
    EXPECT_FALSE(Config().itemConfigs.empty());
    // The role already has its speed bonus although no battle service exists, so the loads do not
    // wait for that service.
    EXPECT_EQ(role->Count("SetFitnessAreaBasicMoveSpeedInfluence"), 1);
    EXPECT_EQ(game->gameState(), GameState::none);
    AddService<BattleManager>(*app->GetScene().CreateObject("Battle"));
    // Start-up waits across frames, so a few frames must pass before "still none" means anything.
    driver->Frames(3);
    EXPECT_EQ(game->gameState(), GameState::none);  // the item view service is still missing
    AddService<ItemEntityManager>(*app->GetScene().CreateObject("Items"));
    driver->Frames(2);
    EXPECT_EQ(game->gameState(), GameState::login);
    EXPECT_EQ(view->Count("ShowLoginPanel"), 1);
    EXPECT_EQ(role->Count("SetFitnessAreaBasicMoveSpeedInfluence"), 1);  // loads ran once
}

// ---- states ----

TEST_F(GameManagerFixture, FollowsTheSettingsReadTheRisenFacilitiesAndAChangedLoadout) {
    // The last raid choice comes back with the settings at the next load.
    Local().settingData.warType = WarType::secret;
    Local().settingData.isSolo = true;
    Local().settingData.isQuickSearch = true;
    ASSERT_TRUE(Local().SaveSettingData());
    // These choices are the opposite of the saved ones, so the checks below can hold only if the
    // load puts the saved values back.
    game->ChooseWarType(WarType::normal);
    game->ChooseSolo(false);
    game->ChooseQuickSearch(false);
    Local().LoadAllDataThenDoInit();
    EXPECT_EQ(game->warType(), WarType::secret);
    EXPECT_TRUE(game->isSolo());
    EXPECT_TRUE(game->isQuickSearch());

    Local().LevelUpFacility(FacilityType::fitnessArea);
    // Compared with the bonus of the facility's new level, which shows that the role was told
    // again after the upgrade.
    EXPECT_FLOAT_EQ(role->fitnessAreaBasicMoveSpeedInfluence,
                    FacilityData::GetBasicMoveSpeedPrecentageBonus(Local().facilityData.fitnessAreaLevel));
    Local().LevelUpFacility(FacilityType::oceanHeartExhibition);
    // Checked apart from the equality below, which would also hold if both sides were zero.
    EXPECT_GT(game->loadout.dropRateInfluence, 0.0f);
    EXPECT_FLOAT_EQ(game->loadout.dropRateInfluence,
                    LootGenerator::RefreshDropRateInfluence(Local().facilityData));

    // The role may have been dressed before this point, so only the increase is compared.
    int dressings = role->Count("UseWeapon");
    ItemEntityManager::Instance()->RefreshAllEquipmentSlot();
    EXPECT_EQ(role->Count("UseWeapon"), dressings + 1) << "the role takes the gear as it now is";
}

TEST_F(GameManagerFixture, StateActionsOnEntryAndExit) {
    // Entering the state the game is already in runs the entry action again, hence two shows for
    // two calls.
    game->EnterNextGameState(GameState::mainMenu);
    game->EnterNextGameState(GameState::mainMenu);
    EXPECT_EQ(view->Count("ShowMainMenuPanel"), 2);

    game->EnterSecretService();
    // The plain pointer is kept because the hub button drops its own reference on leaving, while
    // the object itself must still be checked as switched off.
    engine::GameObject* button = hubButton->interactBtnObj.Get();
    ASSERT_TRUE(button && button->activeSelf());
    game->EnterSecretService();
    // The second entry first left the first visit: its button was put away and taken again.
    EXPECT_EQ(mapView->Count("GetSearchBtn"), 2);
    EXPECT_TRUE(hubButton->interactBtnObj.Get() && hubButton->interactBtnObj->activeSelf());
    // One hide for two entries: it belongs to leaving the first visit, since the second has not
    // been left yet.
    EXPECT_EQ(view->Count("HideAllSecretSecurityPanel"), 1);
    EXPECT_TRUE(Property().isInvincible);
    EXPECT_FLOAT_EQ(player->transform()->position().y, -52.2f);
    game->EnterNextGameState(GameState::mainMenu);
    EXPECT_FALSE(hubButton->interactBtnObj.Get());
    EXPECT_FALSE(button->activeSelf());

    game->PutInState(GameState::settlement);
    // Pausing twice must not need two resumes: a single exit from settlement brings the time scale
    // back to 1.
    game->PauseGame();
    game->PauseGame();
    game->EnterNextGameState(GameState::mainMenu);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);  // leaving settlement resumes
    // The same holds for a plain pause and resume with no change of state.
    game->PauseGame();
    game->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameManagerFixture, NewPlayerLandsInTrainingRoom) {
    // Zero marks the tutorial as not done, and it has to be written before the login, which
    // decides between training room and main menu.
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 0);
    Login();
    EXPECT_EQ(game->gameState(), GameState::trainingRoom);
    EXPECT_EQ(Property().maxHp, 100);
    EXPECT_EQ(Property().currentHp, 100);
    EXPECT_TRUE(Property().isInvincible);
    EXPECT_FLOAT_EQ(player->transform()->position().y, -102.2f);
    EXPECT_FALSE(teammate->activeSelf());
    // Only the order of these four calls is fixed; the view may receive others between them.
    EXPECT_TRUE(CallsInOrder(
        view->calls, {"HideLoginPanel", "HideMainMenuPanel", "ShowAllBattleUI", "HideBackpackAndMapBtn"}));
    EXPECT_TRUE(TutorialManager::Instance()->isInTutorial);
    EXPECT_EQ(view->Count("ShowVideoDialog"), 1);
    // A teammate has been picked although its object is still switched off in the training room.
    EXPECT_TRUE(game->matchTeammateConfig().has_value());
}

TEST_F(GameManagerFixture, LoginIsAcceptedOnlyOnTheLoginScreen) {
    Login();
    EXPECT_EQ(game->gameState(), GameState::mainMenu);
    game->StartGame();
    // The late login below proves something only if the raid is really running, so the test stops
    // here otherwise.
    ASSERT_EQ(game->gameState(), GameState::battle);
    // Taken after the first login has shown the menu, so one more show would give the late result
    // away.
    int menuShows = view->Count("ShowMainMenuPanel");
    // Were the late result taken, the tutorial would now find a new player and reset the profile.
    engine::Prefs::SetInt(TutorialManager::isDoneNewHandTutorKey, 0);
    Login();  // a late second login result
    EXPECT_EQ(game->gameState(), GameState::battle);
    EXPECT_EQ(view->Count("ShowMainMenuPanel"), menuShows);
    EXPECT_FALSE(TutorialManager::Instance()->isNewHand);
}

// ---- raid start ----

TEST_F(GameManagerFixture, RaidStartPerDifficulty) {
    // One raid start: the random number fed in, and the boss level index and revive count expected
    // from it.
    struct Case {
        WarType warType;
        float draw;
        int bossLevel;
        int revives;
    };
    // For secret raids the draw decides: 0.1 gives 9, 0.5 gives 19 and 0.7 gives -1. The same 0.1
    // gives -1 for the other two types, so the type counts as well as the draw. Revives depend on
    // the type alone: 6, 3 and 0.
    for (const Case& c : {Case{WarType::secret, 0.1f, 9, 6}, Case{WarType::secret, 0.5f, 19, 6},
                          Case{WarType::secret, 0.7f, -1, 6}, Case{WarType::topSecret, 0.1f, -1, 3},
                          Case{WarType::normal, 0.1f, -1, 0}}) {
        // Created anew in each pass and alive until its end, so the pushed draw is in force during
        // StartGame and does not reach the next case.
        engine::ScopedRandom random;
        random->PushUnit(c.draw);
        game->PutInState(GameState::mainMenu);
        game->ChooseWarType(c.warType);
        game->ChooseSolo(true);
        game->StartGame();
        EXPECT_EQ(BattleManager::Instance()->appearBossLevelIndex, c.bossLevel);
        EXPECT_EQ(game->revive.residueRelifeCount, c.revives);
        EXPECT_EQ(game->gameState(), GameState::battle);
        EXPECT_EQ(MapManager::Instance()->currentMapId, GameManager::firstMapId);
        EXPECT_EQ(MapManager::Instance()->levelIndex, 1);
        // The choice has reached the settings too, from where a later load takes it back.
        EXPECT_EQ(Local().settingData.warType, c.warType);
        EXPECT_FALSE(Property().isInvincible);
    }
    // The last raid of the loop was solo, so the teammate must be off before the raid with a
    // teammate starts.
    EXPECT_FALSE(teammate->activeSelf());
    game->PutInState(GameState::mainMenu);
    game->ChooseSolo(false);
    game->StartGame();
    EXPECT_TRUE(teammate->activeSelf());
    // Six raids have started by now and five were solo; a count of one shows that those five set
    // up no teammate.
    EXPECT_EQ(role->Count("InitTeammate"), 1);
}

// ---- evacuation, death, revive ----

TEST_F(GameManagerFixture, EvacuationScoresKillsAndFinds) {
    game->ChooseWarType(WarType::normal);
    StartRaid();
    for (int i = 0; i < 3; ++i) game->OnKillEnemy(4, EnemyType::普通, AmmunitionType::none);
    game->OnKillEnemy(6, EnemyType::boss, AmmunitionType::none);
    ASSERT_TRUE(Find(Storage().backpackItemGridEntity));
    // Level and experience are read before the evacuation books its gain, because the settlement
    // must report the values from before it.
    int levelBefore = Local().basicInformation.playerLevel;
    int expBefore = Local().basicInformation.playerExp;
    // Makes the later check meaningful: the teammate has to be active now for its switching off to
    // show anything.
    ASSERT_TRUE(teammate->activeSelf());
    game->Evacuate();
    EXPECT_EQ(game->gameState(), GameState::settlement);
    EXPECT_TRUE(game->isSucceedEvacuate());
    // The sum is 200 + 1800 + 1500 + 1 = 3501; the factor 3 comes from the three equal kills
    // above.
    EXPECT_EQ(game->warInfo()->TotalExperience(), 200 + 600 * 3 + 1500 + 1);
    EXPECT_EQ(game->warInfo()->TotalRankingScore(), 10 + 9 * 3 + 30);
    EXPECT_EQ(game->settlement.bringOutItemIdList(), std::vector<int>{valuable});
    EXPECT_EQ(game->settlement.lastPlayerLevel(), levelBefore);
    EXPECT_EQ(game->settlement.lastPlayerExperience(), expBefore);
    EXPECT_FALSE(teammate->activeSelf()) << "the battle was called off";
    EXPECT_EQ(view->Count("ShowSettlementPanel"), 1);
}

TEST_F(GameManagerFixture, DeathKeepsOnlyTheSafeBoxAndARevivableCopy) {
    StartRaid();
    // Two valuables go into the backpack and one into the safe box, so the counts tell the two
    // places apart.
    ASSERT_TRUE(Find(Storage().backpackItemGridEntity));
    ASSERT_TRUE(Find(Storage().backpackItemGridEntity));
    ASSERT_TRUE(Find(Storage().safeBoxItemGridEntity));
    game->Fail();
    EXPECT_EQ(game->gameState(), GameState::settlement);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Storage().backpackItemGridEntity->itemStoreDatas.size(), 0u);
    EXPECT_EQ(Storage().safeBoxItemGridEntity->GetItemCount(valuable), 1);
    // One valuable is worth 1000, so counting the two lost ones as well would give 3000.
    EXPECT_EQ(game->warInfo()->bringOutItemPrice, 1000);  // only the safe box was valued
    ASSERT_TRUE(game->revive.tempRecordMainPlayerData);
    // The copy must be taken before the backpack is emptied, otherwise it would hold 0 instead of
    // 2.
    EXPECT_EQ(game->revive.tempRecordMainPlayerData->backpackItemGridEntity.GetItemCount(valuable), 2);
}

TEST_F(GameManagerFixture, ASecondEndInTheSameStepBooksNothing) {
    StartRaid();
    ASSERT_TRUE(Find(Storage().backpackItemGridEntity));
    game->OnKillEnemy(2, EnemyType::普通, AmmunitionType::none);
    game->Fail();
    // Read after the first Fail, so its booking is part of the baseline and only a second one
    // would show.
    int exp = Local().basicInformation.playerExp;
    int level = Local().basicInformation.playerLevel;
    game->Fail();      // the teammate downed by the same grenade
    game->Evacuate();  // nor may an exit reached meanwhile
    EXPECT_EQ(Local().basicInformation.playerExp, exp);
    EXPECT_EQ(Local().basicInformation.playerLevel, level);
    ASSERT_TRUE(game->revive.tempRecordMainPlayerData);
    // The first Fail has emptied the backpack, so a copy taken by a later end would hold 0 and the
    // loot could not come back.
    EXPECT_EQ(game->revive.tempRecordMainPlayerData->backpackItemGridEntity.GetItemCount(valuable), 1);
    EXPECT_EQ(view->Count("ShowSettlementPanel"), 1);
    // The first end decides the result: the later Evacuate does not turn a lost raid into a won
    // one.
    EXPECT_FALSE(game->isSucceedEvacuate());
}

TEST_F(GameManagerFixture, ReviveCountsDownRestoresAndTheRaidCanEndAgain) {
    StartRaid();
    ASSERT_TRUE(Find(Storage().backpackItemGridEntity));
    game->OnKillEnemy(5, EnemyType::普通, AmmunitionType::none);
    // Read before the death, because Relife must take back what Fail has booked.
    int expBefore = Local().basicInformation.playerExp;
    int levelBefore = Local().basicInformation.playerLevel;
    // Both values start at zero so that the refill at the end of the countdown can be seen.
    Property().currentHp = 0;
    Property().currentCollaspHp = 0;
    // Granted before the death; auto-aim must still be on once control returns after the revive.
    game->GrantAutoAim();
    game->Fail();

    game->Relife();
    EXPECT_EQ(game->gameState(), GameState::battle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Local().basicInformation.playerExp, expBefore);
    EXPECT_EQ(Local().basicInformation.playerLevel, levelBefore);
    EXPECT_EQ(Storage().backpackItemGridEntity->GetItemCount(valuable), 1);
    EXPECT_TRUE(game->revive.isRelifing);
    // During the countdown the role can neither be hurt nor be steered.
    EXPECT_TRUE(Property().isInvincible);
    EXPECT_FALSE(role->isControlled);
    driver->Seconds(2.1);
    EXPECT_EQ(Property().currentHp, 0);  // full HP only once the tip 1 has passed
    // 3.1 seconds have passed in all, so the countdown is over: HP is full and control is back,
    // while the protection still holds.
    driver->Seconds(1.0);
    EXPECT_FALSE(game->revive.isRelifing);
    EXPECT_EQ(Property().currentHp, Property().maxHp);
    EXPECT_EQ(Property().currentCollaspHp, Property().maxCollaspHp);
    EXPECT_TRUE(role->isControlled);
    EXPECT_TRUE(role->isAutoAiming);
    EXPECT_TRUE(Property().isInvincible);
    // At 4.2 seconds the protection has run out as well, about a second after control came back.
    driver->Seconds(1.1);
    EXPECT_FALSE(Property().isInvincible);
    // A count of one shows that a tip comes once per second of the countdown and not in every
    // frame.
    EXPECT_EQ(std::count(view->tips.begin(), view->tips.end(), "复活倒计时：3"), 1);
    EXPECT_EQ(std::count(view->tips.begin(), view->tips.end(), "复活倒计时：1"), 1);

    // The revived raid ends again; its experience is booked once in total.
    game->Evacuate();
    EXPECT_EQ(game->gameState(), GameState::settlement);
    // The kill made before the death still counts, and it counts once although the raid ended
    // twice.
    EXPECT_EQ(game->warInfo()->killExperience, 1000);
    EXPECT_EQ(game->warInfo()->bringOutItemPrice, 1000);
    EXPECT_EQ(game->settlement.lastPlayerExperience(), expBefore);
}

TEST_F(GameManagerFixture, RankedBookingLimits) {
    // A raid type with the player's tier, and whether a ranked result changes the score there.
    struct Case {
        WarType warType;
        int tier;
        bool isBooked;
    };
    // The pairs sit on both sides of a limit: normal raids book at tier 1 but not at 2, secret
    // ones at 4 but not at 5. Top secret still books at 6.
    for (const Case& c :
         {Case{WarType::normal, 1, true}, Case{WarType::normal, 2, false}, Case{WarType::secret, 4, true},
          Case{WarType::secret, 5, false}, Case{WarType::topSecret, 6, true}}) {
        Local().rankedTierData = RankedTierData(c.tier, 0, 0);
        // Set back to 2 in each pass, so that one raid must leave 1 whatever the earlier cases
        // used up.
        Local().basicInformation.residueUseExtendSafeBoxGameCount = 2;
        game->PutInState(GameState::mainMenu);
        game->ChooseWarType(c.warType);
        game->ChooseRanked(true);
        game->StartGame();
        game->OnKillEnemy(6, EnemyType::boss, AmmunitionType::none);
        game->Evacuate();
        // Tier, level and score are folded into one total, so a promotion that resets the score
        // still shows as a change.
        int total = RankedTierData::GetTierTotalScore(
            Local().rankedTierData.tier, Local().rankedTierData.level, Local().rankedTierData.score);
        int before = RankedTierData::GetTierTotalScore(c.tier, 0, 0);
        if (c.isBooked)
            EXPECT_NE(total, before) << EnumExtensions::GetName(c.warType) << c.tier;
        else
            EXPECT_EQ(total, before) << EnumExtensions::GetName(c.warType) << c.tier;
        // The counter drops with each finished raid, whether or not its ranked result was booked.
        EXPECT_EQ(Local().basicInformation.residueUseExtendSafeBoxGameCount, 1);
    }
}

// ---- bullets ----

class GameManagerBulletTest : public GameManagerFixture {
  protected:
    // Starts a raid with the priced weapon in hand. The player level is raised before the bullet
    // level is set, because a bullet level locked for the player would be replaced by 7.
    void StartRaidWithPricedWeapon(int coins, int level) {
        game->PutInState(GameState::mainMenu);
        game->StartGame();
        HoldPricedWeapon();
        Local().basicInformation.silverCoin = coins;
        Local().basicInformation.playerLevel = 60;
        game->SetBulletLevel(level);
    }
};

TEST_F(GameManagerBulletTest, BillFallsBackToLevelOneBelowTenThousand) {
    StartRaidWithPricedWeapon(25000, 2);
    ASSERT_EQ(game->bulletPrice(), 10);
    // 1500 shots at 10 cost 15000 and leave exactly 10000 of the 25000 coins, which is not yet
    // below the limit.
    for (int i = 0; i < 1500; ++i) game->OnPlayerShotBullet(player, pricedWeapon);
    EXPECT_EQ(game->bulletLevel(), 2);
    // The next shot makes the bill 15010 and leaves 9990, so the level falls to 1 and the player
    // is told.
    game->OnPlayerShotBullet(player, pricedWeapon);
    EXPECT_EQ(game->bulletLevel(), 1);
    EXPECT_EQ(game->bulletCost(), 15010);
    EXPECT_EQ(view->tips.back(), "剩余砂币数量小于10K，切换为1级弹");
    game->OnPlayerShotBullet(player, pricedWeapon);  // level 1 is free
    game->OnPlayerShotBullet(teammate, pricedWeapon);
    EXPECT_EQ(game->bulletCost(), 15010);
}

TEST_F(GameManagerBulletTest, BillTextListsEachWeaponAndLevelOnce) {
    // With a million coins the fallback to level 1 stays out of the way.
    StartRaidWithPricedWeapon(1000000, 2);
    for (int i = 0; i < 3; ++i) game->OnPlayerShotBullet(player, pricedWeapon);
    game->SetBulletLevel(3);
    for (int i = 0; i < 5; ++i) game->OnPlayerShotBullet(player, pricedWeapon);
    game->SetBulletLevel(2);
    // These two join the three earlier shots of level 2, so the text shows a single entry of 5,
    // placed by first use ahead of level 3.
    for (int i = 0; i < 2; ++i) game->OnPlayerShotBullet(player, pricedWeapon);
    game->Evacuate();
    EXPECT_EQ(view->lastUsedBulletDialogContent, "本局共消耗：5*测试枪2级子弹,5*测试枪3级子弹");
    // 50 for level 2 and 100 for level 3 make 150.
    EXPECT_EQ(view->lastUsedBulletDialogTotalPrice, 5 * 10 + 5 * 20);
}

TEST_F(GameManagerBulletTest, LockedOrUnpricedLevelsBecomeLevelSeven) {
    StartRaidWithPricedWeapon(1000000, 1);
    // Lowered after the raid has been set up, so that level 4 is now locked for the player.
    Local().basicInformation.playerLevel = 1;
    game->SetBulletLevel(4);
    EXPECT_EQ(game->bulletLevel(), 7);
    EXPECT_EQ(game->bulletPrice(), 0);
    game->PutInState(GameState::trainingRoom);  // every priced level is open there, and free
    game->SetBulletLevel(4);
    EXPECT_EQ(game->bulletLevel(), 4);
    // The training room still reports the price of level 4, but a shot there adds nothing to the
    // bill.
    EXPECT_EQ(game->bulletPrice(), 40);
    game->OnPlayerShotBullet(player, pricedWeapon);
    EXPECT_EQ(game->bulletCost(), 0);
    game->PutInState(GameState::battle);
    game->SetBulletLevel(5);  // no price for level 5
    EXPECT_EQ(game->bulletLevel(), 7);
    EXPECT_EQ(driver->State()["game"]["bulletLevel"], 7);
}

// ---- heal and repair ----

TEST_F(GameManagerFixture, HealUsesWhatIsCarriedAndTellsShortages) {
    game->PutInState(GameState::mainMenu);
    game->StartGame();
    Property().currentHp = 60;
    // Nothing is carried yet, so the refusal comes with a tip that says what is short.
    EXPECT_FALSE(game->IsCanRecover());
    EXPECT_EQ(view->tips.back(), "治疗量不足");
    CarryProp(healProp, 25);
    CarryProp(surgeryProp, 5);
    DataConfigManager& config = Config();
    BuffConfig bleed;
    bleed.buffId = 1;
    bleed.maxStack = 5;
    bleed.duration = 100.0f;
    config.buffConfigs.reserve(config.buffConfigs.size() + 8);
    // The row is added only if the table has none for this id, so no second row with the same id
    // appears.
    if (!config.GetBuffConfig(1)) config.buffConfigs.push_back(bleed);
    Buffs().AddBuff(1, 1, 2);
    ASSERT_EQ(game->GetCurrentNeedOperationCount(), 2);
    game->DoRecover(player);
    // All 25 carried points are used: 60 + 25 = 85. The two operations come out of the five
    // carried, which leaves three.
    EXPECT_EQ(Property().currentHp, 85);
    EXPECT_EQ(view->tips.back(), "消耗25点治疗量及2点手术次数");
    EXPECT_EQ(game->GetCurrentNeedOperationCount(), 0);
    EXPECT_EQ(Storage().bulletCarrierItemGridEntity->GetRecoverValue(), 0);
    EXPECT_EQ(Storage().bulletCarrierItemGridEntity->GetOperationCount(), 3);
    // With full HP and no wound left there is nothing to treat, so recovery is refused.
    Property().currentHp = Property().maxHp;
    EXPECT_FALSE(game->IsCanRecover());
}

TEST_F(GameManagerFixture, RepairCostsAndWearsTheArmour) {
    game->PutInState(GameState::mainMenu);
    game->StartGame();
    auto armor = ItemEntityData::GetItemOriginalEntityData(armorItem);
    armor->durability = 70;
    armor->maxDurability = 100;
    Storage().SetEquipment(EquipmentType::armor, armor);
    Property().maxArmor = 100;
    Property().currentArmor = 70;
    // Without repair material the call only tells the shortage; the armour must still stand at 70
    // for the sums below.
    game->DoRepair(player);
    EXPECT_EQ(view->tips.back(), "护甲维修量不足");
    CarryProp(repairProp, 45);
    ASSERT_TRUE(game->IsCanRepair());
    game->DoRepair(player);
    EXPECT_EQ(view->tips.back(), "消耗44点护甲维修量");
    // 44 units raise the armour by 22, two units a point, so the odd one of the 45 is left over.
    // The maximum drops from 100 to 97 through wear.
    EXPECT_EQ(Property().currentArmor, 92);
    EXPECT_EQ(Storage().armorSlot->maxEquipmentValue, 97);
    // The item in the slot and the role's property must show the same worn maximum.
    EXPECT_EQ(Property().maxArmor, 97);
    EXPECT_EQ(Storage().bulletCarrierItemGridEntity->GetArmorRepairValue(), 1);

    auto& mate = *teammate->GetComponent<RoleProperty>();
    mate.maxArmor = 2;
    // Three repairs wear the maximum down from 2 to 1 and no further, so armour cannot be repaired
    // out of existence.
    for (int i = 0; i < 3; ++i) game->DoRepair(teammate);
    EXPECT_EQ(mate.maxArmor, 1);
    EXPECT_EQ(mate.currentArmor, 1);
}

TEST_F(GameManagerFixture, RewardAdGrantsAtOnce) {
    int granted = 0;
    // The reward callback runs before ShowRewardAd returns: the count is checked without a frame
    // in between.
    AdManager::Instance()->ShowRewardAd([&granted] { ++granted; });
    EXPECT_EQ(granted, 1);
}
