// The AI teammate and three enemies fight on an open map, headless, from a script with a fixed
// seed, until one side is down; two runs leave the same roles in dump-state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Role/Control/AIControl.h"
#include "Role/Enemy.h"
#include "Role/RoleProperty.h"
#include "Role/RoleStateProvider.h"
#include "Role/RoleWorld.h"
#include "Role/Teammate.h"
#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "Tools/Frame/ScenePort.h"
#include "Tools/Obj/PoolReturnHook.h"
#include "Weapon/Bullet/IBulletBase.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/PathService.h"
#include "scene/BattleManagerStandIn.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleTemplates.h"
#include "support/ControlWorldStandIn.h"
#include "support/GameHarness.h"

namespace {

// Until the real bullets land, the bullet of this fight hits the first role of the other side it
// flies through, through the battle manager like any hit.
class HittingBullet : public engine::ComponentOf<HittingBullet>, public IBulletBase, public PoolReturnHook {
  public:
    BulletShot shot;
    // Distance covered since the last Shoot, compared with the shot's range.
    float flown = 0.0f;

    // Resets everything a former flight left behind, so the same object can be fired again. It
    // does not activate the object; the caller has to see to that.
    void Shoot(const BulletShot& newShot) override {
        shot = newShot;
        flown = 0.0f;
        transform()->SetPosition(shot.startPos);
    }
    // Moves first, then tests for a hit at the new point, and checks the range last, so the final
    // step can still hit. Only the end point of each step is tested. If several roles overlap
    // there, the first one in the scene's search order is hit, not the nearest.
    void FixedUpdate() override {
        float step = 30.0f * engine::Time::fixedDeltaTime();
        transform()->Translate(shot.direction * step);
        flown += step;
        engine::GameObject* shooter = shot.belonger.Get();
        engine::Vector3 at = transform()->position();
        for (RoleProperty* role : gameObject()->scene()->FindObjectsOfType<RoleProperty>()) {
            engine::GameObject* target = role->gameObject();
            // Roles with the shooter's tag count as its own side. Once the shooter is gone there
            // is no side to compare with, so every role is skipped and the bullet flies on to its
            // range.
            if (!shooter || target->tag == shooter->tag || role->IsDeadEntirely()) continue;
            engine::Vector3 p = target->transform()->position();
            // The hit box is 0.6 wide and reaches from 0.3 below the role's position to 1.4 above
            // it. A role at (2, -3) is hit for x from 1.7 to 2.3 and y from -3.3 to -1.6.
            if (std::fabs(at.x - p.x) > 0.3f || at.y < p.y - 0.3f || at.y > p.y + 1.4f) continue;
            AttackInfo hit;
            hit.attacker = shot.belonger;
            hit.target = engine::Ref<engine::GameObject>(target);
            hit.attackBodyPart = shot.bodyPart;
            hit.bulletLevel = shot.bulletLevel;
            hit.bodyAttack = shot.bodyAttack;
            hit.armorAttack = shot.armorAttack;
            if (RoleWorld* battle = FindPort<RoleWorld>(*this)) battle->TakeDamage(hit);
            // The bullet ends even when no RoleWorld was found to take the damage. Returning at
            // once limits it to one hit and skips the range check.
            gameObject()->SetActive(false);
            return;
        }
        if (flown >= shot.range) gameObject()->SetActive(false);
    }
    // A hit and a spent range both end in deactivation, so this one hook serves both ways a flight
    // can finish.
    void OnDisable() override { RunDisableAction(); }
};

struct FightOutcome {
    nlohmann::json roles;
    bool isTeammateDown = false;
    bool isEnemySideDown = false;
    double seconds = 0.0;
};

// The null and active checks must come first, because the property lookup is dereferenced without
// a check. A role that has been deactivated counts as down, whatever its hit points say.
bool IsDown(engine::GameObject* role) {
    if (!role || !role->activeInHierarchy()) return true;
    return role->GetComponent<RoleProperty>()->IsDead();
}

// Plays one whole fight in its own harness and returns what is left of it. The order matters:
// build the services, run a frame, place the roles, run another frame, seed, Init, then fight in
// blocks of 60 frames. Checks in here are EXPECT, since ASSERT cannot be used in a function that
// returns a value.
FightOutcome RunFight(uint64_t seed) {
    GameHarness harness;
    harness.OpenDataFolder("ai-fight");
    std::string folder = harness.Folder().string();
    FightOutcome outcome;
    {
        // Raw pointers into the scene, used only inside this block. The build callback fills raid
        // and world by reference, so they are declared before it.
        engine::GameObject* mate = nullptr;
        std::vector<engine::GameObject*> enemies;
        RaidFlowStandIn* raid = nullptr;
        ControlWorldStandIn* world = nullptr;
        GameHarnessOptions options;
        options.startFrames = 0;
        options.build = [&](engine::Scene& scene) {
            RegisterRoleTemplates(scene);
            RegisterLootBoxTemplate(scene);
            scene.CreateTemplate("Prefabs/Projectile/子弹", "子弹")->AddComponent<HittingBullet>();
            engine::GameObject* services = scene.CreateObject("GameManager");
            SetRoleAnimationClips(*AddService<AssetManager>(*services));
            // The tables must be loaded before the GetEnemyConfig calls below.
            AddService<DataConfigManager>(*services)->LoadAllDataConfig();
            AddService<ObjectPoolManager>(*services);
            raid = services->AddComponent<RaidFlowStandIn>();
            raid->isInBattle = false;  // no raid to lose: the fight alone is watched
            services->AddComponent<BattleManagerStandIn>();
            services->AddComponent<RoleStateProvider>();
            world = services->AddComponent<ControlWorldStandIn>();
            // The open map: one walkable graph over the whole play area, nothing in the way.
            scene.Service<engine::PathService>().AddGraph(
                engine::GridGraph("open", {-16.0f, -8.0f}, 128, 64, 0.25f));
        };
        harness.Start(options);
        engine::Application* app = &harness.App();
        // Runs the scene once before ObjectPoolManager::Instance() and the role templates are
        // used.
        app->RunFrame();
        {
            engine::Scene& scene = app->GetScene();
            mate = scene.Instantiate("Prefabs/Role/Teammate");
            mate->transform()->SetPosition({-12.0f, -2.0f, 0.0f});
            raid->teammateRole = mate;
            // All three starts, like the teammate's, lie within the graph, which covers 128 x 0.25
            // = 32 by 64 x 0.25 = 16 units from (-16, -8).
            const struct {
                const char* name;
                engine::Vector3 at;
            } placements[] = {{"基敌人", {2.0f, -3.0f, 0.0f}},
                              {"基敌人", {3.0f, 0.5f, 0.0f}},
                              {"盾兵", {0.0f, -5.0f, 0.0f}}};
            for (const auto& p : placements) {
                engine::GameObject* enemy = ObjectPoolManager::Instance()->GetEnemy(p.name);
                enemy->transform()->SetPosition(p.at);
                enemies.push_back(enemy);
                // Pooled enemies are listed by hand, so the control world knows the same enemies
                // this function watches.
                world->enemyList.emplace_back(enemy);
            }
        }
        app->RunFrame();
        engine::Driver& driver = harness.Drive();
        std::string error;
        // Seeded before Init and the first fight frame, so that random draws in either repeat from
        // run to run.
        EXPECT_TRUE(driver.RunLine("seed " + std::to_string(seed), error)) << error;
        auto* tables = DataConfigManager::Instance();
        mate->GetComponent<Teammate>()->Init(tables->GetEnemyConfig(8));
        // Matched to placements by index: 2 goes to the enemy at (2, -3), 3 to the one at (3,
        // 0.5), 13 to the one at (0, -5). The loop runs over enemies, so a new placement needs an
        // id here too, or the read goes past the end.
        const int enemyIds[] = {2, 3, 13};
        for (size_t i = 0; i < enemies.size(); ++i) {
            enemies[i]->GetComponent<Enemy>()->Init(tables->GetEnemyConfig(enemyIds[i]));
            // Targets are given in both directions, so neither side has to find the other first.
            enemies[i]->GetComponent<AIControl>()->AddTarget(mate);
            mate->GetComponent<AIControl>()->AddTarget(enemies[i]);
        }
        // At most 180 x 60 = 10800 frames. The sides are looked at only after each block, so a
        // role that falls in frame 61 is reported as 2 seconds, and both sides can be down at
        // once. If nobody falls, both flags stay false and seconds ends at 180.
        for (int second = 0; second < 180; ++second) {
            EXPECT_TRUE(driver.RunLine("frames 60", error)) << error;
            outcome.isTeammateDown = IsDown(mate);
            outcome.isEnemySideDown = std::all_of(enemies.begin(), enemies.end(), IsDown);
            outcome.seconds = second + 1;
            if (outcome.isTeammateDown || outcome.isEnemySideDown) break;
        }
        std::string dump = folder + "/state.json";
        EXPECT_TRUE(driver.RunLine("dump-state " + dump, error)) << error;
        outcome.roles = driver.State()["roles"];
        // The time scale is static and outlives this harness, so it is put back to 1 for the next
        // run.
        engine::Time::SetTimeScale(1.0f);
    }
    // Closed only after the block above has ended, when no scene pointer is left in scope.
    harness.Close();
    return outcome;
}

}  // namespace

TEST(AiFightPlayTest, TeammateAndThreeEnemiesFightUntilOneSideIsDownTheSameWayTwice) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    FightOutcome first = RunFight(20240611);
    FightOutcome second = RunFight(20240611);
    EXPECT_TRUE(first.isTeammateDown || first.isEnemySideDown) << "no side down after " << first.seconds;
    // Two empty dumps would be equal, so the comparison below proves something only once this
    // holds.
    ASSERT_FALSE(first.roles.empty());
    EXPECT_EQ(first.roles, second.roles);
    EXPECT_EQ(first.seconds, second.seconds);
    // Someone was hurt: the roles really fought.
    bool isHurt = false;
    for (const auto& role : first.roles) isHurt = isHurt || role["hp"] < role["maxHp"];
    // A downed enemy side is accepted as well, because IsDown also counts deactivated roles, which
    // need not show up as hurt in the dump.
    EXPECT_TRUE(isHurt || first.isEnemySideDown);
    std::cout << "fight over after " << first.seconds
              << " s: " << (first.isTeammateDown ? "teammate down" : "enemies down") << "\n";
}
