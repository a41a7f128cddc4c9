// Cost of the AI: 20 enemies on the raid's play area all taking their decision in the same second
// and asking for paths. One iteration is that second: 50 physics steps of every AI with the path
// answers between them (the roles' own controllers and drawing are not part of it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Grid/WeaponPropertyData.h"
#include "Role/Control/AIControl.h"
#include "Role/RoleBase.h"
#include "Role/RoleProperty.h"
#include "Services/AssetManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/nav/PathService.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/BattleManagerStandIn.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleTemplates.h"
#include "support/ControlWorldStandIn.h"

static void BM_AiDecisions(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    engine::Random::Seed(7);
    // mkdtemp writes the unique suffix into this array and returns a pointer to it, so the
    // template must be writable memory, not a string literal.
    char pattern[] = "/tmp/ai-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::DataFolder::SetRoot(folder);
    {
        engine::ApplicationConfig config;
        config.frameTime = engine::Time::fixedDeltaTime();
        auto app = std::make_unique<engine::Application>(config);
        ControlWorldStandIn* world = nullptr;
        app->LoadScene([&](engine::Scene& scene) {
            RegisterRoleTemplates(scene);
            engine::GameObject* services = scene.CreateObject("GameManager");
            SetRoleAnimationClips(*AddService<AssetManager>(*services));
            AddService<ObjectPoolManager>(*services);
            services->AddComponent<RaidFlowStandIn>();
            services->AddComponent<BattleManagerStandIn>();
            world = services->AddComponent<ControlWorldStandIn>();
        });
        app->RunFrame();
        engine::Scene& scene = app->GetScene();
        engine::PathService* paths = &scene.Service<engine::PathService>();
        // The raid's play area in cells of 0.25, with a few barriers blocking cells.
        paths->AddGraph(engine::GridGraph("raid", {-16.0f, -8.0f}, 128, 64, 0.25f));
        const engine::Vector3 barrierAt[] = {{-8.0f, -1.0f, 0.0f}, {-2.0f, -4.0f, 0.0f}, {1.0f, 0.5f, 0.0f}};
        engine::GridGraph& graph = paths->Graphs()[0];
        for (engine::Vector3 at : barrierAt) {
            engine::GameObject* b = scene.CreateObject("Barrier");
            b->transform()->SetPosition(at);
            b->AddComponent<engine::SpriteRenderer>()->size = {1.5f, 1.0f};
            world->barrierList.emplace_back(b);
            // A cell is blocked by its centre's distance from the barrier, not by the sprite's
            // size: a radius of 0.8 makes a disc 1.6 across, about six cells of 0.25.
            for (int node = 0; node < graph.NodeCount(); ++node)
                if (engine::Vector2::Distance(graph.NodeCenter(node), at.XY()) < 0.8f)
                    graph.SetWalkable(node, false);
        }
        engine::GameObject* player = scene.Instantiate("Prefabs/Role/MainPlayer");
        player->transform()->SetPosition({-12.0f, -2.0f, 0.0f});
        WeaponPropertyData gun;
        gun.weaponId = 4;
        gun.weaponType = WeaponType::冲锋枪;
        gun.attackType = AttackType::自动;
        gun.attackRate = 600.0f;
        gun.attackRange = 20.0f;
        gun.scatteringAngle = 10.0f;
        gun.clipCapacity = 30;
        gun.attackAnimationName = "attack_1";
        gun.walkArmAnimationName = "walk_arm1";
        gun.weaponSkeletonAssetName = "role/gun_7";
        std::vector<AIControl*> ais;
        for (int i = 0; i < 20; ++i) {
            engine::GameObject* role =
                scene.Instantiate(i % 4 == 3 ? "Prefabs/Enemy/盾兵" : "Prefabs/Enemy/基敌人");
            // Rows of five: i = 7 gives column 2 and row 1, so x = 2 * 3.5 - 10 = -3 and y = 1.8 -
            // 5.5 = -3.7.
            role->transform()->SetPosition({(i % 5) * 3.5f - 10.0f, (i / 5) * 1.8f - 5.5f, 0.0f});
            ais.push_back(role->GetComponent<AIControl>());
        }
        // The last application frame: the new roles get it with their AI still on, and afterwards
        // only the loop below moves them.
        app->RunFrame();
        for (AIControl* ai : ais) {
            ai->gameObject()->GetComponent<RoleBase>()->UseWeapon(gun);
            ai->ResetStatus();
            ai->AddTarget(player);
            // Decisions here are driven by the benchmark, not the frame.
            ai->SetEnabled(false);
        }
        int requests = 0;
        for (auto _ : state) {
            for (AIControl* ai : ais) {
                ai->behaviorTimer = ai->behaviorInterval;  // every AI decides in this second's first step
                // requests grows across iterations and the divisions are whole-number ones, so the
                // ammunition goes by past requests: 0 to 19 leave every AI empty, 20 to 59 give 30
                // bullets, and 60 to 79 empty them again.
                ai->roleProperty->bulletCount = (requests / 20) % 3 == 0 ? 0 : 30;
            }
            int before = 0;
            // pathRequestCount is a running total, so one second's requests are the difference
            // between the sums before and after its steps.
            for (AIControl* ai : ais) before += ai->pathRequestCount;
            for (int step = 0; step < 50; ++step) {
                // All AIs step before any answer is given, so requests made in one step are
                // answered together ahead of the next.
                for (AIControl* ai : ais) ai->PhysicsStep(engine::Time::fixedDeltaTime());
                paths->AnswerPending(true);
            }
            int after = 0;
            for (AIControl* ai : ais) after += ai->pathRequestCount;
            requests += after - before;
        }
        state.counters["ais"] = static_cast<double>(ais.size());
        // The second here is the simulated one: the value is requests per iteration, with no rate
        // flag to divide it by elapsed time.
        state.counters["pathsPerSecond"] =
            benchmark::Counter(static_cast<double>(requests) / static_cast<double>(state.iterations()));
    }
    // The application is destroyed at the end of the block above, before its data folder is
    // removed.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AiDecisions)->Unit(benchmark::kMicrosecond);
