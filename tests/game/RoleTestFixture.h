// A role object (numbers and buffs) in a fresh scene, with buff definitions that tests set up.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Role/Buff/BuffBase.h"
#include "Role/Buff/BuffInfo.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

// Counts its applications; stands in for an effect whose work does not matter to the test.
class CountingEffect : public BuffBase {
  public:
    void Apply(BuffInfo& buffInfo, const AttackInfo* attackInfo) override {
        ++count;
        lastStack = buffInfo.curStack;
        hadAttack = attackInfo != nullptr;
    }
    int count = 0;
    int lastStack = 0;
    bool hadAttack = false;
};

class RoleFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        role = scene.CreateObject("role");
        property = role->AddComponent<RoleProperty>();
        buffs = role->AddComponent<BuffMoudle>();
        property->TestOriginalRoleConfig();
        configs.buffConfigs.reserve(16);  // buffs keep pointers to their definitions
        scene.GameServices().Put(&configs);
    }

    BuffConfig& AddConfig(int32_t id, int32_t priority = 0) {
        BuffConfig config;
        config.buffId = id;
        config.buffName = "buff" + std::to_string(id);
        config.priority = priority;
        config.duration = 10.0f;
        configs.buffConfigs.push_back(config);
        return configs.buffConfigs.back();
    }

    // The debuff ids 1, 3, 4 and 5 with no effects, to see which the rolls give.
    void AddDebuffConfigs() {
        for (int32_t id : {1, 3, 4, 5}) AddConfig(id, id);
    }

    // Outlives the scene: roles still undo their buffs while the scene tears down.
    DataConfigManager configs;
    engine::Scene scene;
    engine::GameObject* role = nullptr;
    RoleProperty* property = nullptr;
    BuffMoudle* buffs = nullptr;
};
