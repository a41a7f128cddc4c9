// Cost of the damage model: one bullet on an armoured torso, debuff roll included.
#include <benchmark/benchmark.h>

#include "Role/Buff/BuffConfigLoader.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

static void BM_TakeDamageBulletOnArmouredTorso(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    engine::Random::Seed(7);
    DataConfigManager configs;  // outlives the scene, whose roles undo their buffs on the way out
    engine::Scene scene;
    scene.GameServices().Put(&configs);
    BuffConfigLoader::LoadInto(configs);
    engine::GameObject* role = scene.CreateObject("enemy");
    RoleProperty* property = role->AddComponent<RoleProperty>();
    role->AddComponent<BuffMoudle>();
    property->TestOriginalRoleConfig();
    property->armorLevel = 4;
    property->maxArmor = 80;

    AttackInfo attack;
    attack.attackEntityType = AttackEntityType::bullet;
    attack.attackBodyPart = HumanBodyPart::躯干;
    attack.bulletLevel = 4;  // equal to the armour: both bars drop, so the debuff roll runs
    attack.bodyAttack = 40;
    attack.armorAttack = 30;
    for (auto _ : state) {
        property->currentHp = 100;
        property->currentArmor = 80;
        benchmark::DoNotOptimize(property->TakeDamage(attack));
    }
}
BENCHMARK(BM_TakeDamageBulletOnArmouredTorso);
