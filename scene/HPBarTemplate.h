// The overhead bar's object template, the buff icon it lays out (until the interface's fight templates
// register theirs) and the battle canvas that holds both pools.
#pragma once

#include "engine/core/Scene.h"

class ObjectPoolManager;

class HPBarTemplate {
  public:
    static constexpr const char* kHPBar = "Prefabs/BattleUI/HPBar";
    static constexpr const char* kBuffUI = "Prefabs/BattleUI/BuffUI";
    // Draws beneath the in-raid HUD.
    static constexpr int kBattleCanvasOrder = 0;

    static void Register(engine::Scene& scene);
    // The screen-space canvas of the fight; the pools put their bars and icons under it.
    static engine::GameObject* CreateBattleCanvas(engine::Scene& scene, ObjectPoolManager& pools);
};
