// Roles from the game's own templates in a running headless application, with the battle and
// raid-flow stand-ins installed and the rig clips loaded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Grid/WeaponPropertyData.h"
#include "Role/Enemy.h"
#include "Role/MainPlayer.h"
#include "Role/RoleController.h"
#include "Role/RoleProperty.h"
#include "Role/Teammate.h"
#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "scene/BattleManagerStandIn.h"
#include "scene/RaidFlowStandIn.h"
#include "scene/RoleTemplates.h"
#include "support/GameHarness.h"

// SetUp starts the harness, whose build callback registers the templates, creates the service
// object and fills in raid and battle. Tests then spawn roles from template paths and advance the
// application by frames or seconds.
class RoleWorldFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("role-test");
        GameHarnessOptions options;
        // No frame runs during the start, so the first one comes below, once app is set.
        options.startFrames = 0;
        options.build = [this](engine::Scene& scene) {
            RegisterRoleTemplates(scene);
            // The flag is read during SetUp, so a test class has to change it earlier, for
            // instance in its constructor.
            if (isLootBoxTemplateWanted) RegisterLootBoxTemplate(scene);
            engine::GameObject* services = scene.CreateObject("GameManager");
            SetRoleAnimationClips(*AddService<AssetManager>(*services));
            AddService<ObjectPoolManager>(*services);
            raid = services->AddComponent<RaidFlowStandIn>();
            battle = services->AddComponent<BattleManagerStandIn>();
        };
        harness.Start(options);
        app = &harness.App();
        app->RunFrame();
    }
    void TearDown() override { harness.Close(); }

    engine::GameObject* Spawn(const std::string& path, engine::Vector3 at = {}) {
        engine::GameObject* role = app->GetScene().Instantiate(path);
        // The position is set before the frame, so the role already stands there when it wakes and
        // starts.
        role->transform()->SetPosition(at);
        app->RunFrame();  // wake and start
        return role;
    }
    engine::GameObject* SpawnPlayer(engine::Vector3 at = {}) {
        engine::GameObject* player = Spawn("Prefabs/Role/MainPlayer", at);
        // The raid learns of the player only after Spawn has run its frame, so the player wakes
        // and starts before this is set. A second call replaces the first player.
        raid->mainPlayerRole = player;
        return player;
    }
    static RoleController* Controller(engine::GameObject* role) {
        return role->GetComponent<RoleController>();
    }
    static RoleProperty* Property(engine::GameObject* role) { return role->GetComponent<RoleProperty>(); }
    static RoleBase* Kind(engine::GameObject* role) { return role->GetComponent<RoleBase>(); }

    // A gun of the given fire rate, clip and reload time.
    static WeaponPropertyData Gun(float attackRate = 600.0f, int clip = 30, float reload = 2.0f) {
        WeaponPropertyData gun;
        gun.weaponId = 4;
        gun.weaponType = WeaponType::冲锋枪;
        gun.attackType = AttackType::自动;
        gun.bodyAttack = 30;
        gun.armorAttack = 15;
        gun.attackRate = attackRate;
        gun.attackRange = 20.0f;
        gun.scatteringAngle = 10.0f;
        gun.clipCapacity = clip;
        gun.basicLoadBulletTime = reload;
        // A factor of 1 leaves the reload time unscaled, so a test can count on the value it
        // passed.
        gun.loadBulletSpeed = 1.0f;
        gun.attackAnimationName = "attack_1";
        gun.walkArmAnimationName = "walk_arm1";
        gun.weaponSkeletonAssetName = "role/gun_7";
        return gun;
    }
    static WeaponPropertyData Sabre() {
        // Only the type is set; all other fields keep the defaults of WeaponPropertyData.
        WeaponPropertyData sabre;
        sabre.weaponType = WeaponType::军刀;
        return sabre;
    }

    // Physics steps of 0.02 s: a frame of 1/60 s runs about 0.83 of one.
    void Seconds(float seconds) { app->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Use this where the exact number of frames matters, since Seconds rounds to the nearest one:
    // 0.03 s is 1.8 frames, plus 0.5 is 2.3, cut to 2.
    void Frames(int count) { app->RunFrames(count); }

    bool isLootBoxTemplateWanted = true;
    GameHarness harness;
    // These three point to objects owned elsewhere and are set only by SetUp, so they must not be
    // used after the harness closes.
    engine::Application* app = nullptr;
    RaidFlowStandIn* raid = nullptr;
    BattleManagerStandIn* battle = nullptr;
};
