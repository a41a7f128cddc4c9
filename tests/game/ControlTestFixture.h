// Roles from the templates with their drivers, the control stand-in for battle, map and game
// controller, and an open path graph over the raid's play area.
#pragma once

#include "Role/Control/AIControl.h"
#include "Role/Control/PlayerControl.h"
#include "RoleWorldFixture.h"
#include "engine/input/Input.h"
#include "engine/nav/PathService.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ControlWorldStandIn.h"

class ControlFixture : public RoleWorldFixture {
  protected:
    void SetUp() override {
        engine::Input::Reset();
        RoleWorldFixture::SetUp();
        engine::Scene& scene = app->GetScene();
        world = scene.CreateObject("ControlWorld")->AddComponent<ControlWorldStandIn>();
        paths = &scene.Service<engine::PathService>();
        // 36 x 20 units in cells of 0.25, covering the whole box of the AI and its edges.
        paths->AddGraph(engine::GridGraph("open", {-18.0f, -10.0f}, 144, 80, 0.25f));
        app->RunFrame();
    }
    void TearDown() override {
        engine::Input::Reset();
        RoleWorldFixture::TearDown();
    }

    static AIControl* AI(engine::GameObject* role) { return role->GetComponent<AIControl>(); }
    static PlayerControl* Control(engine::GameObject* role) { return role->GetComponent<PlayerControl>(); }

    // An enemy of a template with a gun, full numbers and the AI's decisions allowed.
    engine::GameObject* SpawnAI(const std::string& path, engine::Vector3 at, WeaponPropertyData gun = Gun()) {
        engine::GameObject* role = Spawn(path, at);
        Kind(role)->UseWeapon(gun);
        Property(role)->bulletCount = Property(role)->clipCapacity;
        AI(role)->ResetStatus();
        return role;
    }
    // From the enemy pool, so it can go back to it.
    engine::GameObject* SpawnPooled(const std::string& name, engine::Vector3 at) {
        engine::GameObject* role = ObjectPoolManager::Instance()->GetEnemy(name);
        role->transform()->SetPosition(at);
        app->RunFrame();
        Kind(role)->UseWeapon(Gun());
        AI(role)->ResetStatus();
        return role;
    }
    engine::GameObject* Barrier(engine::Vector3 at, float height = 1.0f, float pivotY = 0.5f) {
        engine::GameObject* b = app->GetScene().CreateObject("Barrier");
        b->tag = "Barrier";
        b->transform()->SetPosition(at);
        auto* sprite = b->AddComponent<engine::SpriteRenderer>();
        sprite->size = {1.0f, height};
        sprite->pivot = {0.5f, pivotY};
        world->barrierList.emplace_back(b);
        return b;
    }
    static void Hold(const char* key, bool isDown = true) { engine::Input::QueueKey(key, isDown); }

    ControlWorldStandIn* world = nullptr;
    engine::PathService* paths = nullptr;
};
