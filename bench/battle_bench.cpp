// Cost of the fight's physics step: 20 enemies and the two player-side roles exchanging fire with
// 200 bullets in flight among 30 barriers. One iteration is one physics step: the bullets' flights,
// their hit areas following them, overlap detection, the hit rules and the damage. The roles stand
// with their controllers off (BM_RoleStep measures those); the rest of the frame (animators,
// skeletons, effects going back to their pools) and the refill of bullets run outside the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Battle/BattleManager.h"
#include "Role/Control/AIControl.h"
#include "Role/Control/PlayerControl.h"
#include "Role/Enemy.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Services/AssetManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "Weapon/Bullet/BulletBase.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "scene/BattleLayers.h"
#include "scene/BattleTemplates.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleTemplates.h"
#include "support/BarrierStandIn.h"

// Sets up two player-side roles facing a block of enemies across a grid of barriers, then
// alternates a timed physics step with untimed upkeep. Bullets come from the object pool, and the
// refill tops up those still active before each step, so the timed work starts from a similar
// load. Sixty warm-up frames come first, which leaves the pool filled and the fight under way when
// timing starts. The shot counter runs through warm-up and timing alike and decides who fires at
// whom.
static void BM_BattleStep(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    engine::Random::Seed(11);
    char pattern[] = "/tmp/battle-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::DataFolder::SetRoot(folder);
    {
        engine::ApplicationConfig config;
        // A frame advances the clock by exactly one physics step's length.
        config.frameTime = engine::Time::fixedDeltaTime();
        auto app = std::make_unique<engine::Application>(config);
        RaidFlowStandIn* raid = nullptr;
        BattleManager* battle = nullptr;
        app->LoadScene([&](engine::Scene& scene) {
            RegisterRoleTemplates(scene);
            RegisterLootBoxTemplate(scene);
            RegisterBattleTemplates(scene);
            engine::GameObject* services = scene.CreateObject("GameManager");
            SetRoleAnimationClips(*AddService<AssetManager>(*services));
            AddService<ObjectPoolManager>(*services);
            raid = services->AddComponent<RaidFlowStandIn>();
            battle = AddService<BattleManager>(*services);
        });
        app->RunFrame();
        engine::Scene& scene = app->GetScene();
        ObjectPoolManager& pools = *ObjectPoolManager::Instance();
        std::vector<engine::GameObject*> players;
        for (const char* path : {"Prefabs/Role/MainPlayer", "Prefabs/Role/Teammate"}) {
            engine::GameObject* role = scene.Instantiate(path);
            // The list is still empty for the first role, which puts it at y = -3; the second
            // finds one entry and goes to y = 3.
            role->transform()->SetPosition({-12.0f, players.empty() ? -3.0f : 3.0f, 0.0f});
            players.push_back(role);
        }
        raid->mainPlayerRole = players[0];
        raid->teammateRole = players[1];
        std::vector<engine::GameObject*> enemies;
        for (int i = 0; i < 20; ++i) {
            engine::GameObject* enemy = pools.GetEnemy("基敌人");
            EnemyConfig record;
            record.level = 3;
            // Far more health than the bullets' body attack of 10 can soon use up, so enemies stay
            // in the fight however many iterations run.
            record.hp = 1000000;
            enemy->GetComponent<Enemy>()->Init(&record);
            enemy->transform()->SetPosition({4.0f + (i % 5) * 2.0f, -6.0f + (i / 5) * 3.0f, 0.0f});
            battle->PutEnemy(enemy);
            enemies.push_back(enemy);
        }
        for (int i = 0; i < 30; ++i) {
            engine::GameObject* barrier = scene.CreateObject("Barrier");
            barrier->tag = "Barrier";
            barrier->layer = BattleLayers::kBarrier;
            // Six columns from x = -6 to 4 and five rows from y = -7 to 7: i = 8 is column 2, row
            // 1, at (-2, -3.5).
            barrier->transform()->SetPosition({-6.0f + (i % 6) * 2.0f, -7.0f + (i / 6) * 3.5f, 0.0f});
            engine::Collider2D::AddBox(*barrier, {0.8f, 0.6f}, false);
            barrier->AddComponent<BarrierStandIn>()->hp = 1000000;
            raid->barrierList.emplace_back(barrier);
        }
        app->RunFrame();
        // Roles stand and get hit: their controllers and routines are the role step's cost.
        auto standStill = [](engine::GameObject* role) {
            // The list holds base pointers because the three lookups return different types; a
            // role without one of the components yields null, which is skipped.
            for (engine::Component* c : std::initializer_list<engine::Component*>{
                     role->GetComponent<RoleController>(), role->GetComponent<AIControl>(),
                     role->GetComponent<PlayerControl>()})
                if (c) {
                    c->SetEnabled(false);
                    c->StopAllRoutines();
                }
        };
        for (engine::GameObject* role : players) standStill(role);
        for (engine::GameObject* role : enemies) standStill(role);
        // One physics step as the application runs it in a frame.
        auto physicsStep = [&scene] {
            // The flag covers all three calls and is lowered before ordinary frame code runs
            // again. Fixed updates come ahead of the physics step, so it works on the positions
            // they have just set.
            engine::Time::SetInFixedStep(true);
            scene.RunFixedUpdate();
            scene.Service<engine::Physics2D>().Step(engine::Time::fixedDeltaTime());
            scene.Routines().ResumeFixedStep();
            engine::Time::SetInFixedStep(false);
        };
        // Keeps 200 bullets in flight: each step refills the ones that hit or ran out.
        int shot = 0;
        auto refill = [&] {
            int flying = 0;
            // The pool may not exist before the first bullet is asked for; the count then stays 0
            // and all 200 are fired.
            if (ObjectPool* pool = pools.FindPool("子弹"))
                for (const auto& ref : pool->AllObjects())
                    if (ref && ref->activeSelf()) ++flying;
            for (; flying < 200; ++flying, ++shot) {
                // One shot in four comes from the player side, 50 of the first 200. Dividing by 4
                // moves that side's target on by one enemy a shot: shot 0 aims at enemy 0, shot 4
                // at enemy 1, and shot 80 is back at enemy 0.
                bool isPlayerSide = shot % 4 == 0;
                engine::GameObject* from = isPlayerSide ? players[shot % 2] : enemies[shot % 20];
                engine::GameObject* to = isPlayerSide ? enemies[(shot / 4) % 20] : players[shot % 2];
                BulletShot s;
                s.belonger = from;
                s.startPos = from->transform()->position() + engine::Vector3{0.0f, 1.3f, 0.0f};
                engine::Vector3 d = to->transform()->position() - from->transform()->position();
                // The spread is added before normalising, so it narrows with distance: 1.5 up over
                // 16 across is about 5 degrees, over 24 less than 4.
                d.y += engine::Random::Range(-1.5f, 1.5f);
                s.direction = d.Normalized();
                s.bodyAttack = 10;
                s.armorAttack = 5;
                s.range = 20.0f;
                pools.GetProjectile("子弹")->GetComponent<BulletBase>()->Shoot(s);
            }
        };
        for (int i = 0; i < 60; ++i) {
            refill();
            app->RunFrame();
        }
        for (auto _ : state) {
            state.PauseTiming();
            refill();
            // Players have no outsized health like the enemies, so it is restored before every
            // timed step.
            for (engine::GameObject* p : players) p->GetComponent<RoleProperty>()->currentHp = 100;
            state.ResumeTiming();
            physicsStep();
            state.PauseTiming();
            app->RunFrame();
            state.ResumeTiming();
        }
        state.counters["bullets"] = 200;
        // Counts warm-up shots too, while the bullets figure above is the fixed target, not a
        // measurement.
        state.counters["shots"] = shot;
    }
    // The folder goes only after the block above has destroyed the application that uses it.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);
