// A small arena fought through the game's own objects and read back from dump-state's "battle" and
// "roles" sections: a shot downs an enemy and its loot box drops; a grenade lands among roles of
// both sides; a molotov burns and ends.
#include <gtest/gtest.h>

#include <memory>

#include "Battle/BattleManager.h"
#include "Battle/BattleStateProvider.h"
#include "Grid/WeaponPropertyData.h"
#include "Role/Control/AIControl.h"
#include "Role/Enemy.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/RoleStateProvider.h"
#include "Services/AssetManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "scene/BattleTemplates.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleTemplates.h"
#include "support/GameHarness.h"

namespace {

// Builds a bare scene with only the services a fight needs, then plays one scripted fight through
// it in a fixed order. The rifle record made here arms the player, the harness steps the frames,
// and checks read both the driver's state dump and the role components. The phases share one
// scene, so later counts depend on earlier ones: the enemy shot first is gone from the list before
// the grenade and the molotov are thrown at the other two.
WeaponPropertyData Rifle() {
    WeaponPropertyData gun;
    gun.weaponId = 4;
    gun.weaponType = WeaponType::步枪;
    gun.attackType = AttackType::自动;
    // More than the 40 hp of the first target, while the other two enemies get 400 and can outlast
    // the later phases.
    gun.bodyAttack = 60;
    gun.attackRate = 300.0f;
    gun.attackRange = 60.0f;
    // No spread keeps the shot on the line y = 0, which the player at x = -6 and the target at x =
    // 2 share.
    gun.scatteringAngle = 0.0f;
    gun.clipCapacity = 30;
    gun.attackAnimationName = "attack_1";
    gun.walkArmAnimationName = "walk_arm1";
    gun.weaponSkeletonAssetName = "role/gun_7";
    return gun;
}

}  // namespace

TEST(BattleArenaPlayTest, AShotDownsAnEnemyAGrenadeLandsAmongBothSidesAndAMolotovBurnsOut) {
    GameHarness harness;
    harness.OpenDataFolder("battle-arena");
    {
        RaidFlowStandIn* raid = nullptr;
        BattleManager* battle = nullptr;
        GameHarnessOptions options;
        // Start runs no frames of its own, so the test decides when the first one happens.
        options.startFrames = 0;
        // Fills in raid and battle by reference, so both pointers are null until Start has run
        // this callback.
        options.build = [&](engine::Scene& scene) {
            RegisterRoleTemplates(scene);
            RegisterLootBoxTemplate(scene);
            RegisterBattleTemplates(scene);
            engine::GameObject* services = scene.CreateObject("GameManager");
            SetRoleAnimationClips(*AddService<AssetManager>(*services));
            AddService<ObjectPoolManager>(*services);
            raid = services->AddComponent<RaidFlowStandIn>();
            battle = AddService<BattleManager>(*services);
            services->AddComponent<RoleStateProvider>();
            services->AddComponent<BattleStateProvider>();
        };
        harness.Start(options);
        engine::Application* app = &harness.App();
        app->RunFrame();
        engine::Driver& driver = harness.Drive();
        // Turns seconds into whole frames at 60 a second; adding 0.5 before the cast rounds to
        // nearest, so 0.3 s gives 18 frames even if the product falls just short of 18.
        auto seconds = [&](double s) { app->RunFrames(static_cast<int>(s * 60.0 + 0.5)); };
        engine::Scene& scene = app->GetScene();
        ObjectPoolManager& pools = *ObjectPoolManager::Instance();

        engine::GameObject* player = scene.Instantiate("Prefabs/Role/MainPlayer");
        player->transform()->SetPosition({-6, 0, 0});
        raid->mainPlayerRole = player;
        engine::GameObject* mate = scene.Instantiate("Prefabs/Role/Teammate");
        mate->transform()->SetPosition({3, -3, 0});
        raid->teammateRole = mate;
        // Without its AI the teammate stays at (3, -3), where the grenade is aimed later.
        if (auto* ai = mate->GetComponent<AIControl>()) ai->SetEnabled(false);
        auto enemy = [&](engine::Vector3 at, int hp) {
            engine::GameObject* e = pools.GetEnemy("基敌人");
            EnemyConfig record;
            record.level = 2;
            record.hp = hp;
            e->GetComponent<Enemy>()->Init(&record);
            // The arena scripts every move; the AI would walk the targets away.
            if (auto* ai = e->GetComponent<AIControl>()) ai->SetEnabled(false);
            e->transform()->SetPosition(at);
            // Registers the enemy with the battle, whose dumped enemy list is counted below.
            battle->PutEnemy(e);
            return e;
        };
        engine::GameObject* target = enemy({2, 0, 0}, 40);
        engine::GameObject* second = enemy({3.5f, -3, 0}, 400);
        engine::GameObject* third = enemy({8, 4, 0}, 400);
        app->RunFrames(2);
        player->GetComponent<RoleBase>()->UseWeapon(Rifle());

        // The shot.
        nlohmann::json state = driver.State();
        ASSERT_EQ(state["battle"]["enemies"].size(), 3u);
        auto* c = player->GetComponent<RoleController>();
        c->weaponHandling.isInputAttackRight = true;
        seconds(0.3);
        c->weaponHandling.isInputAttackRight = false;
        // The bullet may still be flying or may already have hit and left a jump text, so the sum
        // accepts either as proof of a shot.
        EXPECT_GT(driver.State()["battle"]["bullets"].get<int>() + static_cast<int>(raid->jumpTexts.size()),
                  0);
        seconds(3.0);
        // A downed enemy may already have been switched off by now, so an inactive object counts
        // as well as a dead one.
        EXPECT_TRUE(target->GetComponent<RoleProperty>()->IsDead() || !target->activeSelf());
        // Stops the test on a wrong count, since the next line indexes the first container.
        ASSERT_EQ(raid->containerList.size(), 1u);  // its loot box dropped
        EXPECT_EQ(raid->containerList[0].second->containerConfigId, 18);
        state = driver.State();
        EXPECT_EQ(state["battle"]["enemies"].size(), 2u);

        // The grenade among the teammate and an enemy.
        int mateHp = mate->GetComponent<RoleProperty>()->currentHp;
        int enemyHp = second->GetComponent<RoleProperty>()->currentHp;
        // Lands at x = 3.2, between the teammate at 3 and the enemy at 3.5 on the same y, so both
        // are within 0.3 units of it.
        c->StartThrowAmmunition({3.2f, -3, 0}, AmmunitionType::grenade);
        seconds(1.0);
        state = driver.State();
        bool isGrenadeLying = false;
        for (const auto& p : state["battle"]["projectiles"]) isGrenadeLying |= p["name"] == "手雷";
        // One second after the throw the grenade must still be listed; the damage is checked only
        // after another 2.5 s.
        EXPECT_TRUE(isGrenadeLying);
        seconds(2.5);
        EXPECT_LT(mate->GetComponent<RoleProperty>()->currentHp, mateHp);
        EXPECT_LT(second->GetComponent<RoleProperty>()->currentHp, enemyHp);

        // The molotov under the third enemy.
        int thirdHp = third->GetComponent<RoleProperty>()->currentHp;
        c->StartThrowAmmunition({8, 4, 0}, AmmunitionType::molotovCocktail);
        seconds(2.0);
        state = driver.State();
        ASSERT_EQ(state["battle"]["fires"].size(), 1u);
        EXPECT_EQ(state["battle"]["fires"][0]["phase"], "burning");
        seconds(4.0);
        // The burn must cost exactly 30 hp in total, for example 400 down to 370, and the fire
        // must be gone from the dump by the same moment.
        EXPECT_EQ(third->GetComponent<RoleProperty>()->currentHp, thirdHp - 30);
        state = driver.State();
        EXPECT_TRUE(state["battle"]["fires"].empty());
        EXPECT_TRUE(state["battle"]["projectiles"].empty());
        EXPECT_EQ(state["battle"]["bullets"], 0);
        EXPECT_TRUE(state.contains("roles"));
    }
}
