// The real battle manager with the game's role and battle templates in a running headless
// application; the raid flow, the interface and the AI are recording stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BattleManager.h"
#include "Inventory/GameDataStorage.h"
#include "Role/Control/AIControl.h"
#include "Role/Enemy.h"
#include "Role/IAIControl.h"
#include "Role/MainPlayer.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/Teammate.h"
#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "Weapon/Bullet/BulletBase.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "scene/BattleLayers.h"
#include "scene/BattleTemplates.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleTemplates.h"
#include "support/BarrierStandIn.h"
#include "support/GameHarness.h"

// Notes what the fight tells a role's AI.
class AIRecorder : public engine::ComponentOf<AIRecorder>, public IAIControl {
  public:
    // Targets are kept in call order, repeats included. Nothing here clears this list or the
    // counters, so they are totals over the life of the component, which can span more than one
    // spawn of a pooled role.
    std::vector<engine::GameObject*> targets;
    int resets = 0;
    int warnings = 0;
    int flashes = 0;
    void AddTarget(engine::GameObject* target) override { targets.push_back(target); }
    void ResetStatus() override { ++resets; }
    void OnAmmunitionWillDrop(engine::GameObject*, engine::Vector3) override { ++warnings; }
    void OnHitByFlashBomb() override { ++flashes; }
};

class BattleWorldFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("battle-test");
        GameHarnessOptions options;
        options.startFrames = 0;
        options.build = [this](engine::Scene& scene) {
            // The templates have to be registered before the spawn helpers run, since those
            // instantiate roles by path or take them from the pools by name.
            RegisterRoleTemplates(scene);
            RegisterLootBoxTemplate(scene);
            RegisterBattleTemplates(scene);
            engine::GameObject* services = scene.CreateObject("GameManager");
            // The clip lists are filled while the scene is built, because the asset manager builds
            // its caches on waking and later additions would not be in them.
            SetRoleAnimationClips(*AddService<AssetManager>(*services));
            tables = AddService<DataConfigManager>(*services);
            AddService<GameDataStorage, SavedInventory>(*services);
            AddService<ObjectPoolManager>(*services);
            raid = services->AddComponent<RaidFlowStandIn>();
            battle = AddService<BattleManager>(*services);
        };
        harness.Start(options);
        app = &harness.App();
        // One frame passes before the test body, so the services have started by the time the
        // first role is spawned.
        app->RunFrame();
    }
    void TearDown() override { harness.Close(); }

    engine::Scene& Scene() { return app->GetScene(); }
    static ObjectPoolManager& Pools() { return *ObjectPoolManager::Instance(); }

    // These tests script every move, so the AI's own decisions would walk roles out of place; a
    // recorder takes its place as what the battle calls (the AI answers the same interface).
    static void RecordAI(engine::GameObject* role) {
        // The real AI goes before the recorder is added, as both answer the same interface.
        if (auto* ai = role->GetComponent<AIControl>()) engine::GameObject::Destroy(ai);
        // A pooled role may come back with the recorder from an earlier use; a second one would
        // split the counts.
        if (!role->GetComponent<AIRecorder>()) role->AddComponent<AIRecorder>();
    }
    engine::GameObject* SpawnPlayer(engine::Vector3 at = {}) {
        engine::GameObject* player = Scene().Instantiate("Prefabs/Role/MainPlayer");
        player->transform()->SetPosition(at);
        // Set before the frame runs, so whatever looks up the player during that frame finds this
        // one. The player gets no recorder.
        raid->mainPlayerRole = player;
        app->RunFrame();
        return player;
    }
    engine::GameObject* SpawnTeammate(engine::Vector3 at = {}) {
        engine::GameObject* mate = Scene().Instantiate("Prefabs/Role/Teammate");
        mate->transform()->SetPosition(at);
        // The recorder is in place before the first frame, so anything the battle tells the role
        // in that frame is noted.
        RecordAI(mate);
        raid->teammateRole = mate;
        app->RunFrame();
        return mate;
    }
    // An enemy from its pool, listed as the map's; a plain record of that level unless given.
    engine::GameObject* SpawnEnemy(engine::Vector3 at = {}, int hp = 100, int armor = 0, int level = 2) {
        engine::GameObject* enemy = Pools().GetEnemy("基敌人");
        RecordAI(enemy);
        EnemyConfig config;
        config.enemyName = "基敌人";
        config.enemyId = 900;
        config.level = level;
        config.hp = hp;
        config.armor = armor;
        // Init gives the pooled enemy its record before it is put on the battle's list, so it does
        // not join with the health of an earlier use. Tests that want a kill from one hit pass an
        // hp of 1.
        enemy->GetComponent<Enemy>()->Init(&config);
        enemy->transform()->SetPosition(at);
        // Without this the enemy would stand in the scene but be missing from the battle's list,
        // and its death could not count towards clearing the map.
        battle->PutEnemy(enemy);
        app->RunFrame();
        return enemy;
    }
    // Built by hand, not from a template, so the tag, layer and collider that mark it as a barrier
    // are set here. Unlike the role helpers it runs no frame.
    engine::GameObject* SpawnBarrier(engine::Vector3 at, bool isCombustible = false) {
        engine::GameObject* barrier = Scene().CreateObject("Barrier");
        barrier->tag = "Barrier";
        barrier->layer = BattleLayers::kBarrier;
        barrier->transform()->SetPosition(at);
        engine::Collider2D::AddBox(*barrier, {0.6f, 0.6f}, false);
        barrier->AddComponent<BarrierStandIn>()->isCombustible = isCombustible;
        raid->barrierList.emplace_back(barrier);
        return barrier;
    }
    // One pellet from the pool, its hit area 1.3 below it.
    BulletBase* Shoot(engine::GameObject* shooter, engine::Vector3 from, engine::Vector3 dir, int body = 30,
                      int armor = 0, HumanBodyPart part = HumanBodyPart::躯干, float range = 50.0f,
                      float outOfRange = 0.0f) {
        BulletShot shot;
        shot.belonger = shooter;
        shot.startPos = from;
        // Normalized here, so callers can pass a direction of any length except zero; {3, 0, 0}
        // and {1, 0, 0} give the same shot.
        shot.direction = dir.Normalized();
        shot.bodyAttack = body;
        shot.armorAttack = armor;
        shot.bodyPart = part;
        shot.range = range;
        shot.outofRangeAttackBonus = outOfRange;
        // The pool owns the bullet. The pointer is for looking at this shot, not for keeping after
        // the bullet has gone back.
        auto* bullet = Pools().GetProjectile("子弹")->GetComponent<BulletBase>();
        // No frame is run after the shot, so the caller must run frames for the bullet to travel.
        bullet->Shoot(shot);
        return bullet;
    }

    static RoleProperty* Property(engine::GameObject* role) { return role->GetComponent<RoleProperty>(); }
    static RoleController* Controller(engine::GameObject* role) {
        return role->GetComponent<RoleController>();
    }
    // Converts at 60 frames a second and rounds to the nearest frame: 3.0 gives 180.5, cut to 180.
    // Without the added half, a product just below a whole number would lose a frame.
    void Seconds(float seconds) { app->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void Frames(int count) { app->RunFrames(count); }

    // The harness runs the application, and the pointers below only borrow from it; they are
    // invalid once TearDown has closed it.
    GameHarness harness;
    engine::Application* app = nullptr;
    DataConfigManager* tables = nullptr;
    RaidFlowStandIn* raid = nullptr;
    BattleManager* battle = nullptr;
};
