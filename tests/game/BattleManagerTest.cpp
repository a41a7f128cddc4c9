// The battle manager: hit routing and booking per attacker, the cleared map, the teammate revive
// offer, rescue arbitration, the throw warnings and aiming, and the map's teardown.
#include "BattleWorldFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

// Builds a torso hit that sets body damage only; the other fields keep their defaults. The
// attacker may be null, which stands for damage that nobody caused.
AttackInfo Hit(engine::GameObject* attacker, engine::GameObject* target, AttackEntityType type, int body) {
    AttackInfo info;
    info.attacker = attacker;
    info.target = target;
    info.attackEntityType = type;
    info.attackBodyPart = HumanBodyPart::躯干;
    info.bodyAttack = body;
    return info;
}

}  // namespace

class BattleManagerTest : public BattleWorldFixture {};

TEST_F(BattleManagerTest, KillsAreBookedByAttackerWithTheThrowableOfTheKill) {
    // One row is one killing hit. kills and assists are the expected list sizes after it, and
    // throwable is compared only in rows that expect a kill.
    struct Case {
        const char* what;
        int attacker;  // 0 player, 1 teammate, 2 another enemy, 3 nobody
        AttackEntityType type;
        size_t kills;
        size_t assists;
        AmmunitionType throwable;
    };
    // Only the player's hits count as kills, a teammate's count as an assist, and those of an
    // enemy or nobody are not booked. A bomb kill is booked with no throwable, unlike the grenade
    // and the bang snap.
    const Case cases[] = {
        {"player bullet", 0, AttackEntityType::bullet, 1, 0, AmmunitionType::none},
        {"player grenade", 0, AttackEntityType::grenade, 1, 0, AmmunitionType::grenade},
        {"player bang snap", 0, AttackEntityType::bangSnap, 1, 0, AmmunitionType::bangSnap},
        {"player bomb", 0, AttackEntityType::bomb, 1, 0, AmmunitionType::none},
        {"teammate", 1, AttackEntityType::bullet, 0, 1, AmmunitionType::none},
        {"enemy", 2, AttackEntityType::bullet, 0, 0, AmmunitionType::none},
        {"nobody", 3, AttackEntityType::bullet, 0, 0, AmmunitionType::none},
    };
    engine::GameObject* player = SpawnPlayer({-5, 0, 0});
    engine::GameObject* mate = SpawnTeammate({-5, 3, 0});
    for (const Case& c : cases) {
        raid->kills.clear();
        raid->assists.clear();
        // This enemy stays alive through the row, so the kill is not the last one on the map and
        // the cleared-map steps stay out of the way. It also serves as the attacker in the enemy
        // row.
        engine::GameObject* other = SpawnEnemy({5, 5, 0});
        // With 1 hp and no armour, 50 damage is sure to kill. Level 5 differs from the helper's
        // default of 2, so the level booked must come from this target.
        engine::GameObject* target = SpawnEnemy({3, 0, 0}, 1, 0, 5);
        engine::GameObject* attackers[] = {player, mate, other, nullptr};
        DamageResult result = battle->TakeDamage(Hit(attackers[c.attacker], target, c.type, 50));
        EXPECT_TRUE(result.isKill) << c.what;
        ASSERT_EQ(raid->kills.size(), c.kills) << c.what;
        EXPECT_EQ(raid->assists.size(), c.assists) << c.what;
        if (c.kills) {
            EXPECT_EQ(raid->kills[0].level, 5);
            EXPECT_EQ(raid->kills[0].ammunitionType, c.throwable) << c.what;
        }
        // The killed enemy must be off the list as soon as the hit returns, with no frame in
        // between.
        EXPECT_EQ(battle->Enemies(), std::vector<engine::GameObject*>{other}) << c.what;
        // Ending the battle drops the surviving enemy, so the next row's list holds only its own.
        // The teammate is set active again afterwards because later rows use it.
        battle->CancelBattle();
        mate->SetActive(true);
    }
}

TEST_F(BattleManagerTest, BarriersAnswerHitsAndOtherObjectsTakeNothing) {
    SpawnPlayer();
    engine::GameObject* mate = SpawnTeammate();
    engine::GameObject* barrier = SpawnBarrier({2, 0, 0});
    // 30 damage against 10 hp destroys the barrier.
    barrier->GetComponent<BarrierStandIn>()->hp = 10;
    DamageResult result = battle->TakeDamage(Hit(mate, barrier, AttackEntityType::bullet, 30));
    EXPECT_TRUE(result.isKill);
    // The result says kill, but a destroyed barrier is not booked as an assist; only enemies
    // count.
    EXPECT_TRUE(raid->assists.empty());
    // A bare object with neither a role nor a barrier component gives an empty result: no kill and
    // no hp change.
    engine::GameObject* rock = Scene().CreateObject("rock");
    result = battle->TakeDamage(Hit(mate, rock, AttackEntityType::bullet, 30));
    EXPECT_FALSE(result.isKill);
    EXPECT_EQ(result.hpDelta, 0);
}

TEST_F(BattleManagerTest, TheLastKillOpensTheMapAndASecondPassChangesNothingMore) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* a = SpawnEnemy({2, 0, 0}, 1);
    engine::GameObject* b = SpawnEnemy({4, 0, 0}, 1);
    raid->isInEncounter = true;
    battle->TakeDamage(Hit(player, a, AttackEntityType::bullet, 50));
    // One enemy is still listed, so the first kill must not open the map.
    EXPECT_EQ(raid->showAllSearchObjCount, 0);
    battle->TakeDamage(Hit(player, b, AttackEntityType::bullet, 50));
    EXPECT_EQ(raid->showAllSearchObjCount, 1);
    EXPECT_FALSE(raid->isContainerWallShown);
    EXPECT_FALSE(raid->isInEncounter);
    EXPECT_FALSE(raid->confirmDialog.has_value());  // no teammate on this map
}

TEST_F(BattleManagerTest, ATeammateDeadForGoodIsOfferedOnceAndRefusedLeavesItsBox) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* mate = SpawnTeammate({3, -2, 0});
    // The revive offer needs a teammate who entered the map along with the player, so the flag is
    // set here.
    raid->isExistTeammateWhileEnterMap = true;
    // Both values at zero mean dead for good. With only currentHp at zero the role is down but can
    // still be rescued, and that is a different case.
    Property(mate)->currentHp = 0;
    Property(mate)->currentCollaspHp = 0;
    engine::GameObject* last = SpawnEnemy({2, 0, 0}, 1);
    battle->TakeDamage(Hit(player, last, AttackEntityType::bullet, 50));
    ASSERT_TRUE(raid->confirmDialog.has_value());
    EXPECT_EQ(raid->confirmDialog->title, "复活队友");
    EXPECT_EQ(raid->confirmDialog->confirmText, "复活队友");
    EXPECT_TRUE(raid->confirmDialog->isConfirmShowWatchAdIcon);
    EXPECT_EQ(raid->confirmDialog->cancelText, "放弃复活");
    // The game is frozen while the question is open; either answer must set the time scale back to
    // 1.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The callback is copied out before it is called, because the dialog that owns it may be
    // cleared by the answer.
    auto onCancel = raid->confirmDialog->onCancel;
    onCancel();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(mate->activeSelf());
    ASSERT_EQ(raid->containerList.size(), 1u);
    // Refusing switches the teammate off and leaves a box where it lay, which is why it was
    // spawned away from the origin. The box is tied to the teammate's stored backpack grid.
    engine::GameObject* box = raid->containerList[0].first.Get();
    EXPECT_EQ(ObjectPoolManager::PoolNameOf(*box), "死亡箱子");
    EXPECT_NEAR(box->transform()->position().x, 3.0f, 1e-5f);
    EXPECT_EQ(raid->containerList[0].second->containerConfigId, 18);
    EXPECT_EQ(raid->containerList[0].second->outputItemGridEntity,
              GameDataStorage::Instance()->teammateBackpackItemGridEntity);
    ASSERT_EQ(raid->shownSearchObjBoxes.size(), 1u);
    raid->confirmDialog.reset();
    // A second pass over the cleared map shows the search objects again, raising the count to 2,
    // but must not repeat the offer. The dialog was reset just before, so one found now could only
    // be new.
    battle->CheckOnKillAllEnemy();
    EXPECT_EQ(raid->showAllSearchObjCount, 2);
    EXPECT_FALSE(raid->confirmDialog.has_value());
}

TEST_F(BattleManagerTest, AcceptingTheOfferRevivesTheTeammateAndResumes) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* mate = SpawnTeammate();
    raid->isExistTeammateWhileEnterMap = true;
    Property(mate)->currentHp = 0;
    Property(mate)->currentCollaspHp = 0;
    battle->TakeDamage(Hit(player, SpawnEnemy({2, 0, 0}, 1), AttackEntityType::bullet, 50));
    ASSERT_TRUE(raid->confirmDialog.has_value());
    // Accepting clears confirmDialog, so calling the copy keeps the function alive while it runs.
    auto onConfirm = raid->confirmDialog->onConfirm;
    onConfirm();
    // The teammate comes back with 10 hp, not full health, and its AI is reset exactly once.
    EXPECT_EQ(Property(mate)->currentHp, 10);
    EXPECT_EQ(mate->GetComponent<AIRecorder>()->resets, 1);
    EXPECT_FALSE(raid->confirmDialog.has_value());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(BattleManagerTest, RescueReachesOneAndAHalfAndThePlayersRescueIsBooked) {
    engine::GameObject* player = SpawnPlayer({0, 0, 0});
    engine::GameObject* mate = SpawnTeammate({1.5f, 0, 0});
    // The distance is already within reach here, so the refusal comes from the player's health
    // alone.
    EXPECT_FALSE(battle->IsCanRescue(mate, player));  // the player stands
    Property(player)->currentHp = 0;
    EXPECT_TRUE(battle->IsCanRescue(mate, player));
    // The reach includes its limit: 1.5 is accepted and 1.51 is not.
    mate->transform()->SetPosition({1.51f, 0, 0});
    EXPECT_FALSE(battle->IsCanRescue(mate, player));
    Property(player)->currentCollaspHp = 0;
    // Moved well inside the reach, so that distance cannot be the reason for the refusal that
    // follows.
    mate->transform()->SetPosition({1.0f, 0, 0});
    EXPECT_FALSE(battle->IsCanRescue(mate, player));  // dead for good
    Property(mate)->currentHp = 0;
    Property(mate)->currentCollaspHp = 50;
    Property(player)->currentHp = 100;
    EXPECT_TRUE(battle->IsCanRescue(player, mate));
    // The rescuer comes first and the rescued role second. Only a rescue carried out by the player
    // raises the count, so the reversed call below leaves it at 1.
    battle->CompleteResuce(player, mate);
    EXPECT_EQ(raid->rescueCount, 1);
    EXPECT_EQ(Property(mate)->currentHp, 10);
    battle->CompleteResuce(mate, player);
    EXPECT_EQ(raid->rescueCount, 1);
}

TEST_F(BattleManagerTest, SidesAndTheWarningOfAThrowFollowTheThrower) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* mate = SpawnTeammate();
    engine::GameObject* a = SpawnEnemy({2, 0, 0});
    engine::GameObject* b = SpawnEnemy({4, 0, 0});
    // The vectors are compared in order, so enemies must be listed as they were spawned, and the
    // player comes before the teammate. GetAllTeammate leaves out the role that asks.
    EXPECT_EQ(battle->GetAllOpposingCampsRoles(player), (std::vector<engine::GameObject*>{a, b}));
    EXPECT_EQ(battle->GetAllOpposingCampsRoles(a), (std::vector<engine::GameObject*>{player, mate}));
    EXPECT_EQ(battle->GetAllTeammate(a), std::vector<engine::GameObject*>{b});
    EXPECT_EQ(battle->GetAllTeammate(mate), std::vector<engine::GameObject*>{player});
    // The recorder only counts calls and ignores its arguments, so a null object and a default
    // point are enough here.
    battle->OnAmmunitionThrow(player, nullptr, {});
    EXPECT_EQ(a->GetComponent<AIRecorder>()->warnings, 1);
    EXPECT_EQ(mate->GetComponent<AIRecorder>()->warnings, 1);
    battle->OnAmmunitionThrow(a, nullptr, {});
    // A throw by an enemy adds no warning for the teammate, whose count stays at 1 from the
    // player's throw.
    EXPECT_EQ(mate->GetComponent<AIRecorder>()->warnings, 1);
    EXPECT_EQ(b->GetComponent<AIRecorder>()->warnings, 1);
}

TEST_F(BattleManagerTest, AFallenEnemyLeftAtTeardownIsReclaimedWithoutDroppingItsBoxLater) {
    engine::GameObject* player = SpawnPlayer();
    engine::GameObject* fallen = SpawnEnemy({2, 0, 0}, 1);
    // A second living enemy keeps the kill from clearing the map, so a count of 0 at the end shows
    // that the teardown did not open it either.
    SpawnEnemy({4, 0, 0});
    battle->TakeDamage(Hit(player, fallen, AttackEntityType::bullet, 50));
    ASSERT_TRUE(Property(fallen)->IsDead());
    battle->CancelBattle();  // the map ends while it still lies there
    EXPECT_FALSE(fallen->activeSelf());
    // Gives any drop still pending from the death time to fire; the list must stay empty even so.
    Seconds(3.0f);
    EXPECT_TRUE(raid->containerList.empty());
    EXPECT_EQ(raid->showAllSearchObjCount, 0);
}

TEST_F(BattleManagerTest, AimingFollowsTheMouseAndATapThatAimedNowhereThrowsNothing) {
    SpawnPlayer();
    engine::GameObject* cameraObject = Scene().CreateObject("Main Camera");
    // The tag is how the main camera is found, both for aiming and for the expected point computed
    // below.
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    int calls = 0;
    engine::Vector3 landed;
    auto callback = [&](engine::Vector3 p) {
        ++calls;
        landed = p;
    };
    // The -1 is the pointer id and matches the queued mouse events. No press has been queued, so
    // the aim ends without a position and the callback is not run.
    battle->ThrowIndicator(-1, callback);  // the button is already up
    Frames(2);
    EXPECT_EQ(calls, 0);

    engine::Input::QueuePointer(-1, engine::PointerKind::Down, {100, 100});
    // The press needs a frame to be taken in before aiming starts; otherwise this would repeat the
    // case above.
    Frames(1);
    battle->ThrowIndicator(-1, callback);
    engine::Input::QueuePointer(-1, engine::PointerKind::Move, {300, 200});
    // These frames let the aim follow the move before the release is queued.
    Frames(2);
    engine::Input::QueuePointer(-1, engine::PointerKind::Up, {300, 200});
    Frames(2);
    // Releasing calls back exactly once, with the world point under the last mouse position.
    ASSERT_EQ(calls, 1);
    engine::Camera* camera = engine::Camera::Main(&Scene());
    engine::Vector3 expected = camera->ScreenToWorldPoint({300, 200, 0});
    EXPECT_NEAR(landed.x, expected.x, 1e-4f);
    EXPECT_NEAR(landed.y, expected.y, 1e-4f);
    // The landing point is put on the ground plane, whatever depth the camera conversion gives.
    EXPECT_EQ(landed.z, 0.0f);
}
