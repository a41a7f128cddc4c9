// Cost of a raid's roles: 30 roles (a player, a teammate, 28 enemies) moving and firing. One
// iteration is one frame of one physics step: the roles' controllers and numbers (and the bullets
// they fire, pooled), their routines, then one frame of their animators and skeletons.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "Grid/WeaponPropertyData.h"
#include "Role/RoleBase.h"
#include "Role/RoleController.h"
#include "Services/AssetManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "scene/BattleManagerStandIn.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleTemplates.h"

static void BM_RoleStep(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    engine::Random::Seed(7);
    char pattern[] = "/tmp/role-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    engine::DataFolder::SetRoot(folder);
    {
        engine::ApplicationConfig config;
        config.frameTime = engine::Time::fixedDeltaTime();  // exactly one physics step a frame
        auto app = std::make_unique<engine::Application>(config);
        app->LoadScene([](engine::Scene& scene) {
            RegisterRoleTemplates(scene);
            engine::GameObject* services = scene.CreateObject("GameManager");
            SetRoleAnimationClips(*AddService<AssetManager>(*services));
            AddService<ObjectPoolManager>(*services);
            services->AddComponent<RaidFlowStandIn>();
            services->AddComponent<BattleManagerStandIn>();
        });
        app->RunFrame();
        WeaponPropertyData gun;
        gun.weaponId = 4;
        gun.weaponType = WeaponType::冲锋枪;
        gun.attackType = AttackType::自动;
        gun.bodyAttack = 30;
        gun.attackRate = 600.0f;
        gun.attackRange = 20.0f;
        gun.scatteringAngle = 10.0f;
        gun.clipCapacity = 100000;
        gun.attackAnimationName = "attack_1";
        gun.walkArmAnimationName = "walk_arm1";
        gun.weaponSkeletonAssetName = "role/gun_7";
        std::vector<RoleController*> controllers;
        for (int i = 0; i < 30; ++i) {
            const char* path = i == 0   ? "Prefabs/Role/MainPlayer"
                               : i == 1 ? "Prefabs/Role/Teammate"
                                        : "Prefabs/Enemy/基敌人";
            engine::GameObject* role = app->GetScene().Instantiate(path);
            role->transform()->SetPosition({(i % 6) * 3.0f - 8.0f, (i / 6) * 2.0f - 4.0f, 0.0f});
            controllers.push_back(role->GetComponent<RoleController>());
        }
        app->RunFrame();
        for (size_t i = 0; i < controllers.size(); ++i) {
            controllers[i]->gameObject()->GetComponent<RoleBase>()->UseWeapon(gun);
            controllers[i]->SetMovingDir({i % 2 ? 1.0f : -1.0f, 0.0f});
            controllers[i]->SetInputAttack(false, true);
        }
        app->RunFrames(100);  // firing routines running, bullets pooled and coming back
        int frame = 0;
        for (auto _ : state) {
            // Turn round now and then so the walk keeps to the sample's ground.
            if (++frame % 100 == 0)
                for (RoleController* c : controllers)
                    c->SetMovingDir({-c->locomotion.movingDir.x, c->locomotion.movingDir.y});
            app->RunFrame();
        }
        state.counters["roles"] = static_cast<double>(controllers.size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RoleStep);
